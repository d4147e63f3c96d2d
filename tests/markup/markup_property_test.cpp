// Dependency properties: look-up by name along the base types, local
// values, inheritance along the logical tree and change notification.

#include "markup_test_support.h"
#include "markup_test_types.h"

#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

namespace {

using markup_test::CTestPanel;

class MarkupProperty : public ::testing::Test {
protected:
    // Runs before each test body with its result dropped; the tables below read static type and
    // property pointers and do not fetch the context themselves.
    void SetUp() override { markup_test::GetContext(); }
};

TEST_F(MarkupProperty, FindsPropertiesByTheirExactNameAlongTheBaseTypes)
{
    struct Case {
        CKTKMarkupType* pType;
        LPCWSTR lpszName;
        CKTKMarkupDependencyProperty* pExpected;
    };
    // The name is accepted with and without the "x:" prefix and leads to the same record, but a
    // change of case in either part finds nothing. A null type or a null name is answered with
    // null.
    const Case cases[] = {
        {CKTKMarkupObject::type, L"x:Name", CKTKMarkupObject::m_pNameProperty},
        {CKTKMarkupObject::type, L"Name", CKTKMarkupObject::m_pNameProperty},
        {CKTKMarkupObject::type, L"X:Name", nullptr},
        {CKTKMarkupObject::type, L"name", nullptr},
        {CKTKMarkupObject::type, L"x:Key", CKTKMarkupObject::m_pKeyProperty},
        // Registered on a base type, found from a derived one, not the reverse.
        {CTestPanel::type, L"x:Name", CKTKMarkupObject::m_pNameProperty},
        {CTestPanel::type, L"Background", CTestPanel::m_pBackgroundProperty},
        {CKTKMarkupFrameworkElement::type, L"Background", nullptr},
        {nullptr, L"Name", nullptr},
        {CKTKMarkupObject::type, nullptr, nullptr},
    };
    // Streaming a null string pointer is not allowed, so the message puts a text in its place for
    // the last case.
    for (const Case& c : cases)
        EXPECT_EQ(c.pExpected, CKTKMarkupDependencyProperty::FindProperty(c.pType, c.lpszName))
            << (c.lpszName ? c.lpszName : L"(null)");
}

TEST_F(MarkupProperty, AValueOfTheWrongTypeChangesNothingAndIsReleased)
{
    CKTKMarkupPtr<CTestPanel> panel(new CTestPanel);
    panel->SetValue(CTestPanel::m_pTitleProperty, CKTKMarkupString::CreateValue(L"kept"));
    // Setting the title above was itself recorded as a change; clearing the list leaves it to the
    // refused value alone.
    panel->m_changes.clear();

    // Taken while the panel and its title exist and before the refused value is made, so an equal
    // number later means that this value has been destroyed again.
    const int nLive = markup_test::g_nLiveObjects;
    // A test panel is no string: the title refuses it.
    panel->SetValue(CTestPanel::m_pTitleProperty, new CTestPanel);
    EXPECT_STREQ(L"kept", markup_test::TextOf(panel->GetValue(CTestPanel::m_pTitleProperty)));
    // SetValue takes over the reference even when it refuses the value. A collection's Add behaves
    // differently and leaves a refused item's reference with the caller.
    EXPECT_EQ(nLive, markup_test::g_nLiveObjects) << "the refused value stayed alive";
    EXPECT_TRUE(panel->m_changes.empty());
}

TEST_F(MarkupProperty, SettingTheSameValueTwiceNotifiesTwice)
{
    CKTKMarkupPtr<CTestPanel> panel(new CTestPanel);
    CKTKMarkupPtr<CKTKMarkupInt> value(new CKTKMarkupInt(7));
    // SetValue consumes one reference per call, so each of the two calls is given its own and the
    // smart pointer keeps the original one.
    value->AddRef();
    panel->SetValue(CTestPanel::m_pCountProperty, value.Get());
    value->AddRef();
    panel->SetValue(CTestPanel::m_pCountProperty, value.Get());

    ASSERT_EQ(2u, panel->m_changes.size());
    // The first change comes from an unset property and reports null as the old value; the second
    // reports the same object as old and new.
    EXPECT_EQ(nullptr, panel->m_changes[0].pOldValue);
    EXPECT_EQ(value.Get(), panel->m_changes[1].pOldValue);
    EXPECT_EQ(value.Get(), panel->m_changes[1].pNewValue);
    // Old and new value are one object here. Were the old value's parent cleared after the new
    // one's was set, the number would end up without a parent.
    EXPECT_EQ(panel.Get(), value->GetLogicalParent());

    // Setting null removes the local value: the number loses its parent, but lives on through the
    // reference the test holds.
    panel->SetValue(CTestPanel::m_pCountProperty, nullptr);
    EXPECT_EQ(nullptr, value->GetLogicalParent());
    EXPECT_EQ(nullptr, panel->GetValue(CTestPanel::m_pCountProperty));
}

TEST_F(MarkupProperty, ClearingAnInheritedValueShowsTheAncestorsAndNotifiesChildren)
{
    // root > middle > leaf, all test panels, and a text element beside leaf.
    markup_test::BuildResult built = markup_test::Build(
        "<TestPanel><TestPanel><TestPanel/><TestText/></TestPanel></TestPanel>");
    ASSERT_TRUE(built.root) << built.error;
    // The casts are unchecked and rely on the markup above. The leaf is the middle panel's first
    // child, the text element its second.
    auto* pRoot = static_cast<CTestPanel*>(built.root.Get());
    auto* pMiddle = static_cast<CTestPanel*>(pRoot->GetLogicalChild(0));
    auto* pLeaf = static_cast<CTestPanel*>(pMiddle->GetLogicalChild(0));
    CKTKMarkupDependencyProperty* pInherited = CTestPanel::m_pInheritedProperty;

    pRoot->SetValue(pInherited, CKTKMarkupString::CreateValue(L"root"));
    pMiddle->SetValue(pInherited, CKTKMarkupString::CreateValue(L"middle"));
    // The leaf has no value of its own, so it sees the nearest ancestor's: the middle panel hides
    // the root.
    EXPECT_STREQ(L"middle", markup_test::TextOf(pLeaf->GetValue(pInherited)));
    EXPECT_EQ(pMiddle, pLeaf->FindValueSource(pInherited));
    // A property that is not set and gets nothing from an ancestor has no source, which is
    // reported as null.
    EXPECT_EQ(nullptr, pLeaf->FindValueSource(CTestPanel::m_pTitleProperty));

    // The two values set above were recorded as well, so the lists are emptied to count what the
    // clearing alone causes.
    pMiddle->m_changes.clear();
    pLeaf->m_changes.clear();
    pMiddle->SetValue(pInherited, nullptr);
    EXPECT_STREQ(L"root", markup_test::TextOf(pMiddle->GetValue(pInherited)));
    EXPECT_STREQ(L"root", markup_test::TextOf(pLeaf->GetValue(pInherited)));
    EXPECT_EQ(pRoot, pLeaf->FindValueSource(pInherited));
    for (const CTestPanel* pNotified : {pMiddle, pLeaf}) {
        ASSERT_EQ(1u, pNotified->m_changes.size());
        EXPECT_STREQ(L"Inherited", pNotified->m_changes[0].lpszProperty);
        // Listeners are told the value that now applies, the root's text, and not the null that
        // was passed to SetValue.
        EXPECT_STREQ(L"root", markup_test::TextOf(pNotified->m_changes[0].pNewValue));
    }
    // The one entry is from setting the root's own value. A change in the middle travels down the
    // tree, never up to the parent.
    EXPECT_TRUE(pRoot->m_changes.size() == 1) << "only its own value was set";
}

TEST_F(MarkupProperty, AddOwnerSharesTheRecordAndItsSlot)
{
    // The static pointer keeps the type for the rest of the process, as the registry goes on
    // referring to it after the test.
    static CKTKMarkupType* const pOwner = new CKTKMarkupType(nullptr, L"CSecondOwner",
        &KTKCreateMarkupObject<CKTKMarkupObject>, &KTKMarkupTypeOf<CKTKMarkupObject>, &KTKRegisterNoMarkupProperties);
    // The answer is the original record and not a copy, so a value set through either owner's name
    // goes to the same property. The new owner derives from the object base alone, so without this
    // call it would have no "Title" to find.
    CKTKMarkupDependencyProperty* pShared = CTestPanel::m_pTitleProperty->AddOwner(pOwner);
    EXPECT_EQ(CTestPanel::m_pTitleProperty, pShared);
    EXPECT_EQ(pShared, CKTKMarkupDependencyProperty::FindProperty(pOwner, L"Title"));
}

} // namespace
