// Ribbon groups: where their option and popup buttons go and which hide
// bits they carry, the position of a control within its group, copies of
// groups, and what a group stores.

#include <gtest/gtest.h>

#include <windows.h>

#include "TempFolder.h"
#include "ribbon_frame.h"
#include "framework/Archive.h"
#include "framework/ControlBarStyles.h"
#include "framework/MemFile.h"
#include "toolkit/commandbars/CommandBarList.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/foundation/PropExchangeArchive.h"
#include "toolkit/foundation/PropExchangeIniFile.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPopupToolBars.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace ribbon_groups_test {

namespace {

// Builds a ribbon in a fresh test frame for each check, changes its groups, and reads the outcome
// back from the controls, the ini file or the popup that opened. The fixture's tests share one
// setup of two tabs with two groups of two controls each, the first tab shown. The later tests
// build a new frame for each table row, because actions, loaded tabs and copied ribbons would
// otherwise carry over. Group ids join tab and group number: 101 and 102 are on the first tab, 201
// is the second tab's first.
constexpr int kCaption = TestRibbonPainter::kGroupCaptionHeight;

// Googletest makes a new fixture object for each test, so whatever a test adds, removes or marks
// is gone before the next. A fatal failure in SetUp skips the test body, so the pointers are not
// used unset.
class RibbonGroupsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 2, 2, 2);
        pRibbon->GetControlTab()->SetCurSel(0);
        // Borrowed from the ribbon and valid only as long as frame lives; the tests do not release
        // it.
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
        // An empty rectangle means the row does not check where the option button lies.
        CRect rcOption;
    };
    // With kCaption = k, the option button spans x from 109 - k to 107 and y from 95 - k to 92, so
    // it is k - 2 wide and k - 3 high, in the group's bottom right corner.
    const Case cases[] = {
        {"no option button", FALSE, FALSE, ktkRibbonHideGeneric, ktkRibbonHideNoRoom, CRect()},
        {"option button", TRUE, FALSE, 0, ktkRibbonHideNoRoom,
         CRect(110 - kCaption - 1, 95 - kCaption, 110 - 3, 95 - 3)},
        {"collapsed", TRUE, TRUE, ktkRibbonHideNoRoom, 0, CRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three rows run on the same group, so each sets both states anew. The rectangle comes
        // last, so the positions read below belong to this row's state.
        pGroup->ShowOptionButton(c.bShowOption);
        pGroup->SetReduced(c.bReduced);
        pGroup->SetRect(rcGroup);
        CKTKControl* pOption = pGroup->GetControlGroupOption();
        CKTKControl* pPopup = pGroup->GetControlGroupPopup();
        // The whole flag word is compared, not one bit, so a hide bit left over from the row
        // before fails too.
        EXPECT_EQ(pOption->GetHideFlags(), c.dwOption);
        EXPECT_EQ(pPopup->GetHideFlags(), c.dwPopup);
        // The option button belongs to the ribbon's control list in every row, even while it is
        // hidden.
        EXPECT_EQ(pOption->GetControls(), pRibbon->GetControls());
        if (!c.rcOption.IsRectEmpty()) {
            EXPECT_EQ(pOption->GetRect(), c.rcOption);
        }
        if (c.bReduced) {
            // A collapsed group is nothing but its popup button, which therefore fills the group's
            // whole rectangle.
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
    // Masked to the group bit, since a control may be hidden for other reasons that do not depend
    // on the shown tab.
    EXPECT_EQ(pGroup->GetAt(0)->GetHideFlags() & ktkRibbonHideGroup, 0u);
    EXPECT_EQ(pOther->GetAt(0)->GetHideFlags() & ktkRibbonHideGroup, ktkRibbonHideGroup);

    pRibbon->GetControlTab()->SetCurSel(1);
    EXPECT_EQ(pGroup->GetAt(0)->GetHideFlags() & ktkRibbonHideGroup, ktkRibbonHideGroup);
    // The group bit must reach the group's own buttons as well as its controls, so after the
    // switch the option button is asked here.
    EXPECT_EQ(pOther->GetControlGroupOption()->GetHideFlags() & ktkRibbonHideGroup, 0u);
}

TEST_F(RibbonGroupsTest, IndexWithinTheGroup)
{
    // On the same tab as pGroup, so a control of either group sits in the same ribbon list and
    // only its group tells them apart.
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
    // The group stores a copy and returns it; the local button stays the test's own, so later
    // checks must use pMiddle.
    CKTKControl* pMiddle = pGroup->AddCopy(&button, 1);
    EXPECT_EQ(pGroup->IndexOf(pMiddle), 1);
    // IndexOf counts within the group, GetIndex within the ribbon's whole list. If the first
    // control is at n in that list, the copy must be at n + 1 and the old second control at n + 2.
    EXPECT_EQ(pMiddle->GetIndex(), pGroup->GetAt(0)->GetIndex() + 1);
    EXPECT_EQ(pGroup->GetAt(2)->GetIndex(), pMiddle->GetIndex() + 1);

    // Removing a control of another group changes nothing.
    pGroup->Remove(pSecond->GetAt(0));
    EXPECT_EQ(pSecond->GetCount(), 2);
    // Two controls from the setup and the copy make three.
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
    // No tab took the group over, so the test drops the creator's reference itself.
    pLoose->InternalRelease();
}

TEST_F(RibbonGroupsTest, ACopyShowsItsControlsWhateverTabIsShown)
{
    CKTKRibbonGroup* pHidden = pRibbon->FindGroup(201);
    ASSERT_FALSE(pHidden->IsVisible());
    CKTKRibbonTab* pTab = pRibbon->GetTab(0);
    auto* pCopy = new CKTKRibbonGroup;
    // The empty group joins a tab before it is filled, since a group without a list takes no
    // copies.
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
    // The index is found among the copy's own controls, even though its collection is the
    // source's.
    EXPECT_EQ(pCopy->IndexOf(pCopy->GetAt(1)), 1);
}

TEST_F(RibbonGroupsTest, StoredGroupsLeaveOutTemporaryControlsAndLoadMissingIdsAsZero)
{
    test_support::TempFolder folder;
    // The profile functions look for a file named without a full path in the Windows directory,
    // hence the folder in front.
    const CString strPath = folder.Path() + L"\\groups.ini";
    // Leaves T1a.1 as the only control of the first group to be stored.
    pGroup->GetAt(1)->SetTemporary(TRUE);
    {
        // FALSE stores and TRUE loads. The block ends the storing exchange before the file is
        // edited and read back.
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
    // Writing a null value deletes the key, so Group0 has no Id when it is loaded. The result is
    // 0, not the -1 that a newly made group has.
    EXPECT_EQ(pLoaded->GetID(), 0);
    EXPECT_EQ(CKTKRibbonGroup().GetID(), -1);
    // The second group's key was left alone, so its id survives the round trip.
    EXPECT_EQ(pTab->GetGroups()->GetAt(1)->GetID(), 102);
    EXPECT_EQ(pLoaded->IndexOf(pLoaded->GetAt(0)), 0);
    // The loaded control must point to the group it was loaded into, not to the one it was stored
    // from.
    EXPECT_EQ(pLoaded->GetAt(0)->GetRibbonGroup(), pLoaded);
}

// With actions on, a group's buttons take the action of its id; an id that
// can have none (no id, a stored group without one, a popup's copy before
// it takes its source's) binds nothing, and the copy then takes its
// source's binding.
TEST(RibbonGroupActions, AGroupWhoseIdHasNoActionBindsNothing)
{
    constexpr DWORD kCommit = LM_HORZ | LM_HORZDOCK | LM_COMMIT;
    // Enough groups of three controls that at least one collapses at the width of 300 used below.
    constexpr int kGroups = 6;
    enum Act { addWithoutId, loadWithoutId, clickCollapsedGroup, clickMinimizedTab };
    const struct Case {
        const char* name;
        Act act;
    } cases[] = {
        {"a group added without an id", addWithoutId},
        {"a stored group loaded without an id", loadWithoutId},
        {"a collapsed group opened by a click", clickCollapsedGroup},
        {"a tab of the minimized ribbon opened by a click", clickMinimizedTab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RibbonFrame frame;
        ASSERT_TRUE(frame.CreateFrame());
        // Turned on before the tabs are added, so the groups get their ids with actions already
        // enabled.
        frame.m_pCommandBars->EnableActions();
        CKTKRibbonBar* pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 2, kGroups, 3);
        pRibbon->GetControlTab()->SetCurSel(0);
        CKTKRibbonGroup* pFirst = pRibbon->FindGroup(101);
        CKTKControlAction* pAction = pFirst->GetControlGroupPopup()->GetAction();
        ASSERT_NE(pAction, nullptr);
        EXPECT_EQ(pAction->GetID(), 101);
        EXPECT_EQ(pAction->GetCaption(), L"T1a");
        // Both buttons of a group share one action object, not two with equal ids.
        EXPECT_EQ(pFirst->GetControlGroupOption()->GetAction(), pAction);

        const HWND hRibbon = pRibbon->GetSafeHwnd();
        // Takes a point in the ribbon's client coordinates. SendMessage returns only after the
        // message is handled, so the popup can be looked for right after the call.
        const auto click = [&](CPoint pt) {
            ::SendMessageW(hRibbon, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
            ::SendMessageW(hRibbon, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        };
        switch (c.act) {
        case addWithoutId: {
            CKTKRibbonGroup* pLoose = pRibbon->GetTab(0)->AddGroup(L"Loose");
            EXPECT_EQ(pLoose->GetControlGroupPopup()->GetAction(), nullptr);
            EXPECT_EQ(pLoose->GetControlGroupOption()->GetAction(), nullptr);
            break;
        }
        case loadWithoutId: {
            test_support::TempFolder folder;
            const CString strPath = folder.Path() + L"\\groups.ini";
            {
                CKTKPropExchangeIniFile px(FALSE, nullptr, L"Groups");
                px.SetFileName(strPath);
                pRibbon->GetTab(0)->GetGroups()->DoPropExchange(&px);
            }
            ::WritePrivateProfileStringW(L"Groups\\Group0", L"Id", nullptr, strPath);
            CKTKPropExchangeIniFile px(TRUE, nullptr, L"Groups");
            px.SetFileName(strPath);
            CKTKRibbonTab* pLoaded = pRibbon->AddTab(L"Loaded");
            pLoaded->GetGroups()->DoPropExchange(&px);
            ASSERT_EQ(pLoaded->GetGroups()->GetCount(), kGroups);
            EXPECT_EQ(pLoaded->GetGroups()->GetAt(0)->GetID(), 0);
            // Only the group that lost its id goes without; its neighbour still finds the action
            // 102.
            EXPECT_EQ(pLoaded->GetGroups()->GetAt(1)->GetControlGroupPopup()->GetAction()->GetID(), 102);
            break;
        }
        case clickCollapsedGroup: {
            pRibbon->CalcDockingLayout(300, kCommit);
            CKTKRibbonGroup* pCollapsed = nullptr;
            // Stops at the first collapsed group, whichever that is, so the test does not depend
            // on the order of collapsing.
            for (int i = 0; i < pRibbon->GetTab(0)->GetGroups()->GetCount() && !pCollapsed; ++i)
                if (pRibbon->GetTab(0)->GetGroups()->GetAt(i)->IsReduced())
                    pCollapsed = pRibbon->GetTab(0)->GetGroups()->GetAt(i);
            ASSERT_NE(pCollapsed, nullptr);
            CKTKRibbonGroupControlPopup* pButton = pCollapsed->GetControlGroupPopup();
            click(pButton->GetRect().CenterPoint());
            // The cast gives null both when nothing opened and when a popup of another class did.
            auto* pPopup = dynamic_cast<CKTKRibbonGroupPopupToolBar*>(pButton->GetCommandBar());
            ASSERT_NE(pPopup, nullptr);
            EXPECT_TRUE(pPopup->GetTrackingMode());
            // The popup shows a copy of the group, with buttons of its own; these must end up with
            // the source's action.
            EXPECT_EQ(pPopup->GetShownGroup()->GetControlGroupPopup()->GetAction(), pButton->GetAction());
            break;
        }
        case clickMinimizedTab: {
            // Laid out at full size first, then minimized, so that the tab has a rectangle to
            // click.
            pRibbon->CalcDockingLayout(600, kCommit);
            pRibbon->SetRibbonMinimized(TRUE);
            click(pRibbon->GetTab(1)->GetRect().CenterPoint());
            auto* pPopup = dynamic_cast<CKTKRibbonTabPopupToolBar*>(pRibbon->GetControlTab()->GetCommandBar());
            ASSERT_NE(pPopup, nullptr);
            EXPECT_TRUE(pPopup->GetTrackingMode());
            CKTKRibbonGroup* pShown = pPopup->GetShownTab()->GetGroups()->GetAt(0);
            EXPECT_EQ(pShown->GetControlGroupPopup()->GetAction(),
                      pRibbon->FindGroup(201)->GetControlGroupPopup()->GetAction());
            break;
        }
        }
        // A popup opened by the click is still tracking and is closed before its frame goes.
        frame.m_pCommandBars->ClosePopups();
    }
}

// A ribbon copied through the collection, restored from its saved controls
// or cloned, with actions off: its groups' popup buttons have no command
// id, and each collapsed group still opens its own controls.
TEST(RibbonGroupCopies, ACollapsedGroupOfACopiedRibbonOpensItsOwnControls)
{
    constexpr DWORD kCommit = LM_HORZ | LM_HORZDOCK | LM_COMMIT;
    enum Act { restoreSavedControls, clone };
    const struct Case {
        const char* name;
        Act act;
    } cases[] = {
        {"restored from its saved controls", restoreSavedControls},
        {"a clone", clone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RibbonFrame frame;
        ASSERT_TRUE(frame.CreateFrame());
        CKTKCommandBarsCollection* pCommandBars = frame.m_pCommandBars;
        ASSERT_FALSE(pCommandBars->IsActionsEnabled());
        CKTKRibbonBar* pRibbon = frame.m_pRibbon;
        pRibbon->SetCustomizable(TRUE);
        AddTabs(pRibbon, 1, 4, 8);
        pRibbon->GetControlTab()->SetCurSel(0);

        // A restore refills the same ribbon, so pCopy stays the original there; only a clone is a
        // second bar.
        CKTKRibbonBar* pCopy = pRibbon;
        if (c.act == restoreSavedControls) {
            KTK_BARSTATE_EXCHANGE_PARAM param;
            param.pCommandBars = pCommandBars;
            CKTKCommandBarList list;
            pCommandBars->GenerateCommandBarList(&list, &param);
            CMemFile file;
            {
                CArchive ar(&file, CArchive::store);
                CKTKPropExchangeArchive px(ar);
                px.m_pContext = &param;
                ASSERT_TRUE(pCommandBars->SaveCommandBarList(&px, &list));
                // CArchive buffers its output, so it is closed before the memory file is read.
                ar.Close();
            }
            // The ribbon takes the loaded one's tabs in place of its own.
            pRibbon->GetControlTab()->DeleteAllItems();
            // Storing left the file position at the end of the data.
            file.SeekToBegin();
            pCommandBars->LoadControls(&file, &param);
        } else {
            pCopy = static_cast<CKTKRibbonBar*>(pRibbon->Clone(FALSE));
            auto* pPainter = new TestRibbonPainter;
            pCopy->SetRibbonPaintManager(pPainter);
            // Drops the creator's reference once the clone has the painter, which it goes on using
            // for layout.
            pPainter->InternalRelease();
            pCommandBars->AddCommandBar(pCopy);
            ASSERT_TRUE(pCommandBars->DockCommandBar(pCopy, ktkBarBottom));
        }
        ASSERT_EQ(pCopy->GetTabCount(), 1);
        CKTKRibbonGroups* pGroups = pCopy->GetTab(0)->GetGroups();
        ASSERT_EQ(pGroups->GetCount(), 4);
        // Narrow enough for all groups but the first to collapse.
        pCopy->CalcDockingLayout(260, kCommit);

        const HWND hCopy = pCopy->GetSafeHwnd();
        int nCollapsed = 0;
        for (int g = 0; g < pGroups->GetCount(); ++g) {
            CKTKRibbonGroup* pGroup = pGroups->GetAt(g);
            if (!pGroup->IsReduced())
                continue;
            SCOPED_TRACE(g);
            ++nCollapsed;
            CKTKRibbonGroupControlPopup* pButton = pGroup->GetControlGroupPopup();
            // With 0 on every such button, an id cannot tell the groups apart, so the popup has to
            // be matched to its button in another way.
            EXPECT_EQ(pButton->GetID(), 0);
            const CPoint pt = pButton->GetRect().CenterPoint();
            // Makes sure the click lands on this button, not on something lying over it.
            ASSERT_EQ(pCopy->HitTest(pt), pButton);
            ::SendMessageW(hCopy, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
            ::SendMessageW(hCopy, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
            auto* pPopup = dynamic_cast<CKTKRibbonGroupPopupToolBar*>(pButton->GetCommandBar());
            ASSERT_NE(pPopup, nullptr) << "a plain popup opened";
            EXPECT_TRUE(pPopup->GetTrackingMode());
            EXPECT_EQ(pPopup->GetSourceGroup(), pGroup);
            CKTKRibbonGroup* pShown = pPopup->GetShownGroup();
            ASSERT_NE(pShown, nullptr);
            ASSERT_EQ(pShown->GetCount(), pGroup->GetCount());
            for (int i = 0; i < pShown->GetCount(); ++i)
                EXPECT_EQ(pShown->GetAt(i)->GetCaption(), pGroup->GetAt(i)->GetCaption()) << i;
            pCommandBars->ClosePopups();
        }
        // With a single collapsed group, a popup showing the wrong group's controls could go
        // unnoticed.
        EXPECT_GT(nCollapsed, 1);
    }
}

} // namespace

} // namespace ribbon_groups_test
