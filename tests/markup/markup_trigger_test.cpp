// Styles applied to elements: the order in which reads find values, the
// styles elements pick up after a build, and triggers switching with the
// properties they watch.

#include "markup_test_support.h"
#include "markup_test_types.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupStyle.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestBox;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// The markup name Green stands for 008000, so the expected colour has 128 in its green byte, not
// 255.
constexpr COLORREF kGreen = RGB(0, 128, 0);

// Reads through GetValue, so the answer is whichever source wins at that moment: a local value, a
// trigger or a plain setter. CLR_INVALID means that no source supplies a brush; it cannot be
// mistaken for a colour built with RGB, whose top byte is zero. The cast is unchecked and relies
// on the property holding brushes.
COLORREF Foreground(const CKTKMarkupObject* pElement)
{
    const auto* pBrush = static_cast<const CKTKMarkupBrush*>(pElement->GetValue(CTestBox::m_pForegroundProperty));
    return pBrush ? pBrush->GetBrushColor() : CLR_INVALID;
}

// Switches the hover state directly on the property, with no host window or mouse message
// involved. Leaving is done by clearing the local value with null, not by storing False.
void SetMouseOver(CKTKMarkupInputElement* pElement, BOOL bOver)
{
    pElement->SetValue(CKTKMarkupInputElement::m_pIsMouseOverProperty,
                       bOver ? CKTKMarkupBool::CreateTrueValue() : nullptr);
}

// The plain setter gives Blue and the trigger gives Red, so the foreground colour alone tells
// whether the trigger is on. The style has a key, so an element has to name it to get it.
const char kHoverStyle[] = "<Style x:Key='hover' TargetType='TestBox'><Setter Property='Foreground' Value='Blue'/>"
                           "<Style.Triggers><Trigger Property='IsMouseOver' Value='True'>"
                           "<Trigger.Setters><Setter Property='Foreground' Value='Red'/></Trigger.Setters></Trigger></Style.Triggers></Style>";

// The resources are written ahead of the child so that the child's StaticResource references find
// them already read. The child becomes logical child 0 of the root, which is where the tests fetch
// it from.
std::string WithResources(const std::string& resources, const std::string& child)
{
    return "<TestBox><TestBox.Resources>" + resources + "</TestBox.Resources>" + child + "</TestBox>";
}

// The second round of hovering shows that switching off leaves the trigger able to switch on
// again.
TEST(MarkupTriggers, AHoverTriggerSwitchesOnAndOff)
{
    BuildResult built = Build(WithResources(kHoverStyle, "<TestBox Style='{StaticResource hover}'/>"));
    ASSERT_TRUE(built.root) << built.error;
    auto* pBox = static_cast<CTestBox*>(built.root->GetLogicalChild(0));
    EXPECT_EQ(kBlue, Foreground(pBox));
    SetMouseOver(pBox, TRUE);
    EXPECT_EQ(kRed, Foreground(pBox));
    SetMouseOver(pBox, FALSE);
    EXPECT_EQ(kBlue, Foreground(pBox));
    SetMouseOver(pBox, TRUE);
    EXPECT_EQ(kRed, Foreground(pBox));
}

TEST(MarkupTriggers, TheHostsMouseDrivesTheTriggerAndItsNotification)
{
    BuildResult built = Build(WithResources(kHoverStyle, "<TestBox Style='{StaticResource hover}' BoxWidth='20' "
                                                         "BoxHeight='20'/>"));
    ASSERT_TRUE(built.root) << built.error;
    // The mouse moves below are resolved by position, so the box needs its place before the first
    // of them.
    built.root->Arrange({0, 0, 100, 100});
    auto* pBox = static_cast<CTestBox*>(built.root->GetLogicalChild(0));
    // Declared after the built tree, so it is destroyed first and does not outlive the root it is
    // given.
    markup_test::CTestHostWindow host(markup_test::GetContext());
    host.SetRoot(built.root.Get());
    // (5, 5) lies inside the 20 by 20 box, which has no Left or Top of its own; (50, 50) is over
    // the root alone, so the second move takes the hover away from the box.
    host.MoveTo(5, 5);
    EXPECT_EQ(kRed, Foreground(pBox));
    host.MoveTo(50, 50);
    EXPECT_EQ(kBlue, Foreground(pBox));
}

TEST(MarkupTriggers, ALocalValueBeatsATrigger)
{
    BuildResult built = Build(WithResources(kHoverStyle, "<TestBox Style='{StaticResource hover}' Foreground='Green'/>"));
    ASSERT_TRUE(built.root) << built.error;
    auto* pBox = static_cast<CTestBox*>(built.root->GetLogicalChild(0));
    SetMouseOver(pBox, TRUE);
    EXPECT_EQ(kGreen, Foreground(pBox));
    // Clearing the local value uncovers the next source. IsMouseOver is not touched again, so
    // getting Red and not the setter's Blue shows that the trigger had switched on while Green was
    // hiding it.
    pBox->SetValue(CTestBox::m_pForegroundProperty, nullptr);
    EXPECT_EQ(kRed, Foreground(pBox)) << "the trigger kept tracking its condition";
}

// Each row reaches its style by another route. The derived style has no setters or triggers of its
// own, so its Red can come only through BasedOn; the implicit one has no key and is picked by
// TargetType. In the row with two triggers, BoxWidth='7' meets the second condition from the build
// on and the hover meets the first one afterwards; the expected colour is Red, from the trigger
// written first but met last.
TEST(MarkupTriggers, StylesComeFromTheStyleTheDictionaryOrTheType)
{
    const struct {
        const char* lpszName;
        std::string text;
        bool bHover;
        COLORREF clrExpected;
    } cases[] = {
        {"based on", WithResources(std::string(kHoverStyle) + "<Style x:Key='derived' TargetType='TestBox' "
                                                              "BasedOn='{StaticResource hover}'/>",
                                   "<TestBox Style='{StaticResource derived}'/>"),
         true, kRed},
        {"implicit by type", WithResources("<Style TargetType='TestBox'><Style.Triggers>"
                                           "<Trigger Property='IsMouseOver' Value='True'>"
                                           "<Trigger.Setters><Setter Property='Foreground' Value='Red'/></Trigger.Setters></Trigger>"
                                           "</Style.Triggers></Style>",
                                           "<TestBox/>"),
         true, kRed},
        {"later trigger wins", WithResources("<Style x:Key='two' TargetType='TestBox'><Style.Triggers>"
                                             "<Trigger Property='IsMouseOver' Value='True'>"
                                             "<Trigger.Setters><Setter Property='Foreground' Value='Red'/></Trigger.Setters></Trigger>"
                                             "<Trigger Property='BoxWidth' Value='7'>"
                                             "<Trigger.Setters><Setter Property='Foreground' Value='Green'/></Trigger.Setters></Trigger>"
                                             "</Style.Triggers></Style>",
                                             "<TestBox Style='{StaticResource two}' BoxWidth='7'/>"),
         true, kRed},
    };
    for (const auto& entry : cases) {
        BuildResult built = Build(entry.text);
        ASSERT_TRUE(built.root) << entry.lpszName << ": " << std::string(built.error.begin(), built.error.end());
        auto* pBox = static_cast<CTestBox*>(built.root->GetLogicalChild(0));
        SetMouseOver(pBox, entry.bHover);
        EXPECT_EQ(entry.clrExpected, Foreground(pBox)) << entry.lpszName;
    }
}

TEST(MarkupTriggers, AnImplicitStyleStaysWithTheElementAfterItsDictionaryGoes)
{
    // The setter's value is a counted test object, alive while its style is.
    BuildResult built = Build(WithResources("<Style TargetType='TestText'><Setter Property='Tag'><Setter.Value>"
                                            "<TestText/></Setter.Value></Setter></Style>",
                                            "<TestText/>"));
    ASSERT_TRUE(built.root) << built.error;
    auto* pText = static_cast<CKTKMarkupInputElement*>(built.root->GetLogicalChild(0));
    // The build has already recorded the implicit style on the element, although the markup names
    // none.
    ASSERT_NE(nullptr, pText->GetStyle());
    // Taken as a baseline after the build, so that the checks below compare differences and not
    // absolute counts.
    const int nLive = markup_test::g_nLiveObjects;

    // Drops the root's hold on the dictionary. The element's own hold on the style has to keep the
    // setter's value alive, so the live count must not move.
    built.root->SetValue(CKTKMarkupInputElement::m_pResourcesProperty, nullptr);
    ASSERT_EQ(nLive, markup_test::g_nLiveObjects) << "the style went with the dictionary";
    const CKTKMarkupObject* pTag = pText->GetValue(CKTKMarkupFrameworkElement::m_pTagProperty);
    EXPECT_TRUE(pTag && pTag->IsKindOf(markup_test::CTestText::type));

    // With the root goes the text element, with that the last hold on the style, and with the
    // style its Tag value: three counted objects in all.
    built.root.Reset();
    EXPECT_EQ(nLive - 3, markup_test::g_nLiveObjects) << "the root, the text and the setter's value";
}

TEST(MarkupTriggers, AnElementReadsItsTypesStyleWithoutADictionary)
{
    CKTKMarkupStyle* pStyle = new CKTKMarkupStyle;
    pStyle->GetSetters()->Add(new CKTKMarkupSetter(CTestBox::m_pForegroundProperty,
                                                   new CKTKMarkupSolidColorBrush(kGreen)));
    // The style is set on the type object, which all boxes share, so it has to be taken off again
    // at the end or boxes in other tests would turn green as well.
    CTestBox::type->SetTypeStyle(pStyle);
    BuildResult built = Build("<TestBox/>");
    ASSERT_TRUE(built.root) << built.error;
    EXPECT_EQ(kGreen, Foreground(built.root.Get()));
    // The value is found by way of the type; the element itself records no style.
    EXPECT_EQ(nullptr, built.root->GetStyle());
    CTestBox::type->SetTypeStyle(nullptr);
    // The same element loses its colour without a rebuild, so the type's style is looked up on
    // reading and not copied into the element when it is built.
    EXPECT_EQ(CLR_INVALID, Foreground(built.root.Get()));
}

TEST(MarkupTriggers, ATriggerChangeNotifiesTheElement)
{
    BuildResult built = Build(WithResources("<Style x:Key='fill' TargetType='TestBox'><Style.Triggers>"
                                            "<Trigger Property='IsMouseOver' Value='True'>"
                                            "<Trigger.Setters><Setter Property='Fill' Value='Red'/></Trigger.Setters></Trigger></Style.Triggers></Style>",
                                            "<TestBox Style='{StaticResource fill}' BoxWidth='10' BoxHeight='10'/>"));
    ASSERT_TRUE(built.root) << built.error;
    built.root->Arrange({0, 0, 100, 100});
    // Created after the layout, so the redraw count starts with the first hover change. The host
    // is never given the root here; sharing the context is enough for the box's redraw request to
    // reach it. Each switch of the trigger, on or off, must add exactly one redraw.
    markup_test::CTestHostWindow host(markup_test::GetContext());
    auto* pBox = static_cast<CTestBox*>(built.root->GetLogicalChild(0));
    // "Fill" redraws when it changes; the trigger's value change says so.
    SetMouseOver(pBox, TRUE);
    EXPECT_EQ(1, host.m_nRedrawCount);
    SetMouseOver(pBox, FALSE);
    EXPECT_EQ(2, host.m_nRedrawCount);
}

// Tells of the trigger loops it hears of.
class LoopReportingContext : public CKTKMarkupContext {
public:
    void OnTriggerLoop(CKTKMarkupInputElement* pElement) override { m_loops.push_back(pElement); }
    // Elements in the order they were reported, one entry for each call. The pointers are not
    // owned and serve for comparison only.
    std::vector<CKTKMarkupInputElement*> m_loops;
};

// Gives "-" both for a missing tag and for one that is not a string, so that every state of the
// element can be compared as text.
std::wstring TagOf(const CKTKMarkupObject* pElement)
{
    const CKTKMarkupObject* pTag = pElement->GetValue(CKTKMarkupFrameworkElement::m_pTagProperty);
    return pTag && pTag->IsKindOf(CKTKMarkupString::type) ? std::wstring(*static_cast<const CKTKMarkupString*>(pTag))
                                                          : std::wstring(L"-");
}

// Triggers that loop only once the element is hovered: each hover is
// stopped at the nesting limit with the triggers switched for the value it
// stopped at, so hovering again ends in the same state; the context hears
// of the loop once.
TEST(MarkupTriggers, ALoopThatStartsOnHoverIsStoppedTheSameWayEachTimeAndReportedOnce)
{
    // A context of its own, so that the list holds only the loops of this test. The inner block
    // destroys the built tree before the context is released at the end.
    auto* pContext = new LoopReportingContext;
    {
        // Hovering sets Tag to 1, the second trigger turns 1 into 2 and the third turns 2 back
        // into 1, so no value ever settles. Without the hover Tag is unset and none of the three
        // conditions holds, which is why no loop is reported right after the build.
        BuildResult built = Build("<TestBox><TestBox.Style><Style TargetType='TestBox'><Style.Triggers>"
                                  "<Trigger Property='IsMouseOver' Value='True'><Trigger.Setters>"
                                  "<Setter Property='Tag' Value='1'/></Trigger.Setters></Trigger>"
                                  "<Trigger Property='Tag' Value='1'><Trigger.Setters>"
                                  "<Setter Property='Tag' Value='2'/></Trigger.Setters></Trigger>"
                                  "<Trigger Property='Tag' Value='2'><Trigger.Setters>"
                                  "<Setter Property='Tag' Value='1'/></Trigger.Setters></Trigger>"
                                  "</Style.Triggers></Style></TestBox.Style></TestBox>",
                                  pContext);
        ASSERT_TRUE(built.root) << built.error;
        auto* pBox = built.root.Get();
        EXPECT_FALSE(pBox->HasTriggerLoop());
        std::vector<std::wstring> tags;
        // Two rounds give four tags: indexes 0 and 2 are read while hovered, 1 and 3 after
        // leaving. The test does not fix which value the loop stops at, only that both rounds stop
        // at the same one.
        for (int nHover = 0; nHover < 2; ++nHover) {
            SetMouseOver(pBox, TRUE);
            tags.push_back(TagOf(pBox));
            SetMouseOver(pBox, FALSE);
            tags.push_back(TagOf(pBox));
        }
        EXPECT_TRUE(pBox->HasTriggerLoop());
        EXPECT_EQ(tags[0], tags[2]) << "hovered";
        EXPECT_EQ(tags[1], tags[3]) << "left";
        // One entry after two looping hovers: the second round is stopped again but not reported
        // again.
        EXPECT_EQ(pContext->m_loops, std::vector<CKTKMarkupInputElement*>{pBox});
    }
    pContext->Release();
}

} // namespace
