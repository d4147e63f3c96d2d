// Ribbon groups: where their option and popup buttons go and which hide
// bits they carry, the position of a control within its group, copies of
// groups, and what a group stores.

#include <gtest/gtest.h>

#include <windows.h>

#include "TempFolder.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/foundation/PropExchangeIniFile.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace ribbon_groups_test {

namespace {

constexpr int kCaption = TestRibbonPainter::kGroupCaptionHeight;

class RibbonGroupsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 2, 2, 2);
        pRibbon->GetControlTab()->SetCurSel(0);
        pGroup = pRibbon->FindGroup(101);
    }

    RibbonFrame frame;
    CKTKRibbonBar* pRibbon = nullptr;
    CKTKRibbonGroup* pGroup = nullptr;
};

TEST_F(RibbonGroupsTest, TheButtonsFollowTheGroupsState)
{
    const CRect rcGroup(10, 5, 110, 95);
    struct Case {
        const char* name;
        BOOL bShowOption;
        BOOL bReduced;
        DWORD dwOption;
        DWORD dwPopup;
        CRect rcOption;
    };
    const Case cases[] = {
        {"no option button", FALSE, FALSE, ktkRibbonHideGeneric, ktkRibbonHideNoRoom, CRect()},
        {"option button", TRUE, FALSE, 0, ktkRibbonHideNoRoom,
         CRect(110 - kCaption - 1, 95 - kCaption, 110 - 3, 95 - 3)},
        {"collapsed", TRUE, TRUE, ktkRibbonHideNoRoom, 0, CRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pGroup->ShowOptionButton(c.bShowOption);
        pGroup->SetReduced(c.bReduced);
        pGroup->SetRect(rcGroup);
        CKTKControl* pOption = pGroup->GetControlGroupOption();
        CKTKControl* pPopup = pGroup->GetControlGroupPopup();
        EXPECT_EQ(pOption->GetHideFlags(), c.dwOption);
        EXPECT_EQ(pPopup->GetHideFlags(), c.dwPopup);
        EXPECT_EQ(pOption->GetControls(), pRibbon->GetControls());
        if (!c.rcOption.IsRectEmpty()) {
            EXPECT_EQ(pOption->GetRect(), c.rcOption);
        }
        if (c.bReduced) {
            EXPECT_EQ(pPopup->GetRect(), rcGroup);
        }
        EXPECT_EQ(pGroup->IsOptionButtonVisible(), c.bShowOption && !c.bReduced);
    }
}

TEST_F(RibbonGroupsTest, GroupsOfTheShownTabOnly)
{
    CKTKRibbonGroup* pOther = pRibbon->FindGroup(201);
    EXPECT_TRUE(pGroup->IsVisible());
    EXPECT_FALSE(pOther->IsVisible());
    EXPECT_EQ(pGroup->GetAt(0)->GetHideFlags() & ktkRibbonHideGroup, 0u);
    EXPECT_EQ(pOther->GetAt(0)->GetHideFlags() & ktkRibbonHideGroup, ktkRibbonHideGroup);

    pRibbon->GetControlTab()->SetCurSel(1);
    EXPECT_EQ(pGroup->GetAt(0)->GetHideFlags() & ktkRibbonHideGroup, ktkRibbonHideGroup);
    EXPECT_EQ(pOther->GetControlGroupOption()->GetHideFlags() & ktkRibbonHideGroup, 0u);
}

TEST_F(RibbonGroupsTest, IndexWithinTheGroup)
{
    CKTKRibbonGroup* pSecond = pRibbon->FindGroup(102);
    struct Case {
        const char* name;
        CKTKRibbonGroup* pAsked;
        CKTKControl* pControl;
        int nIndex;
    };
    const Case cases[] = {
        {"first of its group", pGroup, pGroup->GetAt(0), 0},
        {"second of its group", pSecond, pSecond->GetAt(1), 1},
        {"another group's control", pGroup, pSecond->GetAt(0), -1},
        {"a free control", pGroup, pRibbon->GetControlQuickAccess(), -1},
        {"no control", pGroup, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.pAsked->IndexOf(c.pControl), c.nIndex);
    }

    // A copy inserted in the middle lands between the two in the list too.
    CKTKControlButton button;
    button.SetCaption(L"Middle");
    CKTKControl* pMiddle = pGroup->AddCopy(&button, 1);
    EXPECT_EQ(pGroup->IndexOf(pMiddle), 1);
    EXPECT_EQ(pMiddle->GetIndex(), pGroup->GetAt(0)->GetIndex() + 1);
    EXPECT_EQ(pGroup->GetAt(2)->GetIndex(), pMiddle->GetIndex() + 1);

    // Removing a control of another group changes nothing.
    pGroup->Remove(pSecond->GetAt(0));
    EXPECT_EQ(pSecond->GetCount(), 2);
    EXPECT_EQ(pGroup->GetCount(), 3);
}

// A group made but not yet on a tab has no list to put a copy in.
TEST_F(RibbonGroupsTest, AGroupNotOnATabTakesNoCopy)
{
    auto* pLoose = new CKTKRibbonGroup;
    CKTKControlButton button;
    button.SetCaption(L"Loose");
    EXPECT_EQ(pLoose->AddCopy(&button), nullptr);
    EXPECT_EQ(pLoose->GetCount(), 0);
    pLoose->InternalRelease();
}

TEST_F(RibbonGroupsTest, ACopyShowsItsControlsWhateverTabIsShown)
{
    CKTKRibbonGroup* pHidden = pRibbon->FindGroup(201);
    ASSERT_FALSE(pHidden->IsVisible());
    CKTKRibbonTab* pTab = pRibbon->GetTab(0);
    auto* pCopy = new CKTKRibbonGroup;
    pTab->GetGroups()->InsertAt(-1, pCopy);
    pCopy->Copy(pHidden);
    ASSERT_EQ(pCopy->GetCount(), 2);
    EXPECT_EQ(pCopy->GetCaption(), L"T2a");
    for (int i = 0; i < pCopy->GetCount(); ++i)
        EXPECT_EQ(pCopy->GetAt(i)->GetHideFlags() & ktkRibbonHideGroup, 0u) << i;
    EXPECT_EQ(pCopy->GetControlGroupOption()->GetHideFlags() & ktkRibbonHideGroup, 0u);
    // A copy keeps pointing to its source's collection, so its tab is the
    // source's.
    EXPECT_EQ(pCopy->GetRibbonTab(), pRibbon->GetTab(1));
    EXPECT_EQ(pCopy->IndexOf(pCopy->GetAt(1)), 1);
}

TEST_F(RibbonGroupsTest, StoredGroupsLeaveOutTemporaryControlsAndLoadMissingIdsAsZero)
{
    test_support::TempFolder folder;
    const CString strPath = folder.Path() + L"\\groups.ini";
    pGroup->GetAt(1)->SetTemporary(TRUE);
    {
        CKTKPropExchangeIniFile px(FALSE, nullptr, L"Groups");
        px.SetFileName(strPath);
        pRibbon->GetTab(0)->GetGroups()->DoPropExchange(&px);
    }
    ::WritePrivateProfileStringW(L"Groups\\Group0", L"Id", nullptr, strPath);

    auto* pTab = pRibbon->AddTab(L"Loaded");
    CKTKPropExchangeIniFile px(TRUE, nullptr, L"Groups");
    px.SetFileName(strPath);
    pTab->GetGroups()->DoPropExchange(&px);
    ASSERT_EQ(pTab->GetGroups()->GetCount(), 2);
    CKTKRibbonGroup* pLoaded = pTab->GetGroups()->GetAt(0);
    EXPECT_EQ(pLoaded->GetCount(), 1);
    EXPECT_EQ(pLoaded->GetAt(0)->GetCaption(), L"T1a.1");
    EXPECT_EQ(pLoaded->GetID(), 0);
    EXPECT_EQ(CKTKRibbonGroup().GetID(), -1);
    EXPECT_EQ(pTab->GetGroups()->GetAt(1)->GetID(), 102);
    EXPECT_EQ(pLoaded->IndexOf(pLoaded->GetAt(0)), 0);
    EXPECT_EQ(pLoaded->GetAt(0)->GetRibbonGroup(), pLoaded);
}

} // namespace

} // namespace ribbon_groups_test
