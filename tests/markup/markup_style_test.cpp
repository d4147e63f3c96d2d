// Styles, setters, triggers and resource dictionaries as markup builds
// them, and resources found along the tree.

#include "markup_test_support.h"
#include "markup_test_types.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupResourceDictionary.h"
#include "toolkit/markup/MarkupStyle.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestPanel;

// A test panel whose resources hold the given entries.
std::string WithResources(const std::string& entries)
{
    return "<TestPanel><TestPanel.Resources>" + entries + "</TestPanel.Resources></TestPanel>";
}

// Reads the root's own dictionary only and does not climb the tree as FindResource does. Null
// means either that the root has no dictionary or that the key is not in it. Callers cast the
// result unchecked, so the key must name an entry of the kind they expect, and they do not release
// it.
CKTKMarkupObject* Resource(const BuildResult& built, LPCWSTR lpszKey)
{
    auto* pResources = static_cast<CKTKMarkupResourceDictionary*>(
        built.root->GetValue(CKTKMarkupInputElement::m_pResourcesProperty));
    CKTKMarkupPtr<CKTKMarkupString> key(CKTKMarkupString::CreateValue(lpszKey));
    return pResources ? pResources->Lookup(key.Get()) : nullptr;
}

// The two setters name their properties in both ways a style allows: a bare name, found through
// TargetType, and a name qualified by its type. Both must end up as the registered property
// object.
TEST(MarkupStyle, ConvertsSetterValuesWhenTheSetterIsAdded)
{
    BuildResult built = Build(WithResources("<Style x:Key='s' TargetType='TestPanel'>"
                                            "<Setter Property='Background' Value='Red'/>"
                                            "<Setter Property='TestPanel.Title' Value='owned'/></Style>"));
    ASSERT_TRUE(built.root) << built.error;
    auto* pStyle = static_cast<CKTKMarkupStyle*>(Resource(built, L"s"));
    ASSERT_TRUE(pStyle);
    // The style is still open here, so the conversions checked below happened during the build and
    // not in Seal.
    EXPECT_FALSE(pStyle->IsSealed());
    ASSERT_EQ(2, pStyle->GetSetters()->GetCount());
    const CKTKMarkupSetter* pSetter = pStyle->GetSetters()->GetItem(0);
    EXPECT_EQ(CTestPanel::m_pBackgroundProperty, pSetter->GetValue(CKTKMarkupSetter::m_pPropertyProperty));
    CKTKMarkupObject* pValue = pSetter->GetValue(CKTKMarkupSetter::m_pValueProperty);
    // Background is registered with the brush type, so the text 'Red' has become a solid colour
    // brush by now; the cast below depends on it.
    ASSERT_TRUE(pValue->IsKindOf(CKTKMarkupSolidColorBrush::type));
    EXPECT_EQ(RGB(255, 0, 0), static_cast<CKTKMarkupBrush*>(pValue)->GetBrushColor());
    EXPECT_EQ(CTestPanel::m_pTitleProperty,
              pStyle->GetSetters()->GetItem(1)->GetValue(CKTKMarkupSetter::m_pPropertyProperty));
}

// The base sets Title and Count, the derived style only Title. Once sealed, the derived style must
// answer 'derived' for Title, fall back to the base's 1 for Count, and answer null for Background,
// which neither of them sets.
TEST(MarkupStyle, ADerivedStyleWinsOverItsBase)
{
    BuildResult built = Build(WithResources(
        "<Style x:Key='base' TargetType='TestPanel'><Setter Property='Title' Value='base'/>"
        "<Setter Property='Count' Value='1'/></Style>"
        "<Style x:Key='derived' TargetType='{x:Type TestPanel}' BasedOn='{StaticResource base}'>"
        "<Setter Property='Title' Value='derived'/></Style>"));
    ASSERT_TRUE(built.root) << built.error;
    auto* pDerived = static_cast<CKTKMarkupStyle*>(Resource(built, L"derived"));
    auto* pBase = static_cast<CKTKMarkupStyle*>(Resource(built, L"base"));
    ASSERT_TRUE(pDerived && pBase);
    // The derived style does have a setter for Title, yet the answer is null until it is sealed. A
    // null from FindSetterValue therefore does not prove that the setter is missing.
    EXPECT_EQ(nullptr, pDerived->FindSetterValue(CTestPanel::m_pTitleProperty)) << "read before sealing";

    // Sealing reaches the base as well. The base is read further down without a Seal call of its
    // own, so that read depends on this one.
    pDerived->Seal();
    EXPECT_TRUE(pBase->IsSealed());
    EXPECT_STREQ(L"derived", markup_test::TextOf(pDerived->FindSetterValue(CTestPanel::m_pTitleProperty)));
    EXPECT_EQ(1, int(*static_cast<CKTKMarkupInt*>(pDerived->FindSetterValue(CTestPanel::m_pCountProperty))));
    // The override must not write through to the base, which other styles could share.
    EXPECT_STREQ(L"base", markup_test::TextOf(pBase->FindSetterValue(CTestPanel::m_pTitleProperty)));
    EXPECT_EQ(nullptr, pDerived->FindSetterValue(CTestPanel::m_pBackgroundProperty));
}

TEST(MarkupStyle, ResolvesTriggersAndTheirSetters)
{
    BuildResult built = Build(WithResources(
        "<Style TargetType='TestPanel'><Style.Triggers><Trigger Property='Count' Value='2'><Trigger.Setters>"
        "<Setter Property='Background' Value='#0000FF'/></Trigger.Setters></Trigger></Style.Triggers></Style>"));
    ASSERT_TRUE(built.root) << built.error;
    auto* pResources = static_cast<CKTKMarkupResourceDictionary*>(
        built.root->GetValue(CKTKMarkupInputElement::m_pResourcesProperty));
    // Without a key, a style is filed under its target type.
    auto* pStyle = static_cast<CKTKMarkupStyle*>(pResources->Lookup(CTestPanel::type));
    ASSERT_TRUE(pStyle);
    auto* pTriggers = static_cast<CKTKMarkupTriggerCollection*>(pStyle->GetValue(CKTKMarkupStyle::m_pTriggersProperty));
    ASSERT_EQ(1, pTriggers->GetCount());
    const CKTKMarkupTrigger* pTrigger = pTriggers->GetItem(0);
    EXPECT_EQ(CTestPanel::m_pCountProperty, pTrigger->GetValue(CKTKMarkupTrigger::m_pPropertyProperty));
    // The trigger's Value '2' was converted by the type of Count, the property the trigger
    // watches. Without that conversion it would still be a string and this cast would be wrong.
    EXPECT_EQ(2, int(*static_cast<CKTKMarkupInt*>(pTrigger->GetValue(CKTKMarkupTrigger::m_pValueProperty))));
    const CKTKMarkupSetter* pSetter = pTrigger->GetSetters()->GetItem(0);
    EXPECT_TRUE(pSetter->GetValue(CKTKMarkupSetter::m_pValueProperty)->IsKindOf(CKTKMarkupBrush::type));
}

// Here the style is put together in code instead of markup, and Seal is not called by the test.
// FindSetterValue can answer only because SetTypeStyle sealed the style.
TEST(MarkupStyle, TypeStylesAreSealedWhenSet)
{
    // A type of its own keeps the style away from the types that the other tests share.
    auto* pType = new CKTKMarkupType(nullptr, L"CStyledType", &KTKCreateMarkupObject<CKTKMarkupObject>,
                                     &KTKMarkupTypeOf<CKTKMarkupObject>, &KTKRegisterNoMarkupProperties);
    auto* pStyle = new CKTKMarkupStyle;
    pStyle->GetSetters()->Add(new CKTKMarkupSetter(CTestPanel::m_pTitleProperty, CKTKMarkupString::CreateValue(L"t")));
    pType->SetTypeStyle(pStyle);
    EXPECT_TRUE(pStyle->IsSealed());
    EXPECT_EQ(pStyle, pType->GetTypeStyle());
    EXPECT_STREQ(L"t", markup_test::TextOf(pStyle->FindSetterValue(CTestPanel::m_pTitleProperty)));
    // Taken off last, because the raw style pointer may not be valid after this call.
    pType->SetTypeStyle(nullptr);
}

// A lookup starts at an element and climbs through its parents. The grandchild finds 'b' two
// levels up at the root, but not 'own', which belongs to its parent's sibling.
TEST(MarkupResources, AreFoundFromDescendantsOnly)
{
    BuildResult built = Build(
        "<TestPanel>"
        "<TestPanel.Resources><SolidColorBrush x:Key='b' Color='Red'/></TestPanel.Resources>"
        "<TestPanel><TestPanel Background='{StaticResource b}'/></TestPanel>"
        "<TestPanel><TestPanel.Resources><SolidColorBrush x:Key='own' Color='Blue'/></TestPanel.Resources>"
        "</TestPanel>"
        "</TestPanel>");
    ASSERT_TRUE(built.root) << built.error;
    // Index 0 is the first nested panel, not the dictionary: resources are set as a property and
    // do not count as logical children.
    CKTKMarkupObject* pGrandchild = built.root->GetLogicalChild(0)->GetLogicalChild(0);
    auto* pBackground = static_cast<CKTKMarkupBrush*>(pGrandchild->GetValue(CTestPanel::m_pBackgroundProperty));
    ASSERT_TRUE(pBackground);
    EXPECT_EQ(RGB(255, 0, 0), pBackground->GetBrushColor());

    CKTKMarkupPtr<CKTKMarkupString> own(CKTKMarkupString::CreateValue(L"own"));
    CKTKMarkupObject* pSibling = built.root->GetLogicalChild(1);
    // The second child holds 'own' itself, so the search includes the element it starts from.
    EXPECT_TRUE(CKTKMarkupResourceDictionary::FindResource(pSibling, own.Get()));
    EXPECT_EQ(nullptr, CKTKMarkupResourceDictionary::FindResource(pGrandchild, own.Get()));
    CKTKMarkupPtr<CKTKMarkupString> b(CKTKMarkupString::CreateValue(L"b"));
    // Comparing pointers shows that StaticResource hands out the very brush in the dictionary, not
    // a copy.
    EXPECT_EQ(pBackground, CKTKMarkupResourceDictionary::FindResource(pGrandchild, b.Get()));

    // The same rule seen from the build: 'b' now lives in a sibling of the panel that asks for it,
    // so the whole build fails and leaves no root.
    BuildResult sibling = Build(
        "<TestPanel>"
        "<TestPanel><TestPanel.Resources><SolidColorBrush x:Key='b' Color='Red'/></TestPanel.Resources></TestPanel>"
        "<TestPanel Background='{StaticResource b}'/>"
        "</TestPanel>");
    EXPECT_FALSE(sibling.root);
    // Up to and including the quote that closes the Background value, the text has 11 + 106 + 42 =
    // 159 characters, so position 160, counted from one, is the slash after it. Editing the markup
    // above moves this number.
    EXPECT_EQ(L"Cannot find resource named 'b'. Resource names are case sensitive. Line 1, position 160",
              sibling.error);
}

struct StyleErrorCase {
    const char* name;
    std::string entries;
    // The message alone, without the line and position that the builder appends.
    std::wstring error;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it the struct would be shown as raw bytes.
void PrintTo(const StyleErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarkupStyleErrors : public ::testing::TestWithParam<StyleErrorCase> {};

TEST_P(MarkupStyleErrors, ReportsTheMessage)
{
    // Taken before the build so that the last check can tell whether a failed build let go of the
    // panel it had begun.
    const int nLive = markup_test::g_nLiveObjects;
    BuildResult built = Build(WithResources(GetParam().entries));
    EXPECT_FALSE(built.root);
    EXPECT_EQ(GetParam().error, built.error.substr(0, built.error.find(L". Line")));
    // Only the line is fixed, since the position differs from case to case.
    EXPECT_NE(std::wstring::npos, built.error.find(L". Line 1, position ")) << built.error;
    EXPECT_EQ(nLive, markup_test::g_nLiveObjects);
}

// Most style cases carry an x:Key or a TargetType so that the missing key is not what gets
// reported. TwoStylesOfOneType has no x:Key at all: both styles are filed under TestPanel and
// collide just like two equal keys. In the last case the trigger stands directly inside the style,
// where setters are accepted but triggers have to go through Style.Triggers.
INSTANTIATE_TEST_SUITE_P(Markup, MarkupStyleErrors, ::testing::Values(
    StyleErrorCase{"PropertyWithoutTargetType", "<Style x:Key='s'><Setter Property='Background' Value='Red'/></Style>",
                   L"Cannot find the Style Property 'Background'"},
    StyleErrorCase{"UnknownStyleProperty", "<Style x:Key='s' TargetType='TestPanel'><Setter Property='Nope' Value='1'/>"
                   "</Style>",
                   L"Cannot find the Style Property 'Nope'"},
    StyleErrorCase{"SetterWithoutValue", "<Style x:Key='s' TargetType='TestPanel'><Setter Property='Title'/></Style>",
                   L"Must specify both Property and Value for Setter."},
    StyleErrorCase{"SetterWithoutProperty", "<Style x:Key='s'><Setter Value='1'/></Style>",
                   L"Must specify both Property and Value for Setter."},
    StyleErrorCase{"SetterValueThatDoesNotConvert", "<Style x:Key='s' TargetType='TestPanel'>"
                   "<Setter Property='Background' Value='nocolour'/></Style>",
                   L"Cannot convert string in attribute 'Background' to object of type 'CKTKMarkupBrush'"},
    StyleErrorCase{"UnknownTargetType", "<Style x:Key='s' TargetType='Nothing'/>",
                   L"Cannot convert string in attribute 'TargetType' to object of type 'CKTKMarkupType'"},
    StyleErrorCase{"TwoEntriesOfOneKey", "<SolidColorBrush x:Key='k' Color='Red'/><SolidColorBrush x:Key='k' Color='Blue'/>",
                   L"Dictionary key is already used. Key attributes must be unique."},
    StyleErrorCase{"EntryWithoutKey", "<SolidColorBrush Color='Red'/>",
                   L"Objects added to Dictionary must have Key attribute or some other type of associated Key"},
    StyleErrorCase{"TwoStylesOfOneType", "<Style TargetType='TestPanel'/><Style TargetType='TestPanel'/>",
                   L"Dictionary key is already used. Key attributes must be unique."},
    StyleErrorCase{"TriggerAsStyleContent", "<Style x:Key='s' TargetType='TestPanel'>"
                   "<Trigger Property='Count' Value='1'/></Style>",
                   L"Cannot add content to an object of type 'CKTKMarkupStyle'"}));

} // namespace
