// The ribbon's model: the order of its control list as it is built, what
// survives clearing it, what copying its list takes, the quick-access
// mirrors, the controls a backstage view disables, the heights the frame
// reads, copies of a minimized ribbon, and copies of tabs and groups.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "ribbon_frame.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/ribbon/RibbonBackstageView.h"
#include "toolkit/ribbon/RibbonBarControls.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPopupToolBars.h"
#include "toolkit/ribbon/RibbonSystemButton.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"

// A group and a tab of classes that only the program makes, not a copy.
class FixedGroup : public CKTKRibbonGroup {
    // DECLARE_DYNAMIC gives a class its run-time type but no creation function, so
    // CRuntimeClass::CreateObject returns null for it. The tests on left-out copies rest on that;
    // with DECLARE_DYNCREATE here and in the two classes below they would have nothing to leave
    // out.
    DECLARE_DYNAMIC(FixedGroup)
};
IMPLEMENT_DYNAMIC(FixedGroup, CKTKRibbonGroup)

class FixedTab : public CKTKRibbonTab {
    DECLARE_DYNAMIC(FixedTab)
};
IMPLEMENT_DYNAMIC(FixedTab, CKTKRibbonTab)

class FixedButton : public CKTKControlButton {
    DECLARE_DYNAMIC(FixedButton)
};
IMPLEMENT_DYNAMIC(FixedButton, CKTKControlButton)

// A group that takes a control as the program made it, not as a copy.
class HandFilledGroup : public CKTKRibbonGroup {
    // Unlike the classes above, this one can be created at run time, so a copied ribbon keeps the
    // group itself and only the control inside it is left out.
    DECLARE_DYNCREATE(HandFilledGroup)

public:
    // Puts the control in both lists that know it: the ribbon's and the group's own. The group
    // must already stand in a tab of a ribbon, since the parent bar is used without a check.
    void Take(CKTKControl* pControl)
    {
        // Inserting at the option button's index pushes that button back by one, so the new
        // control stands last among the group's controls and just before the option button, the
        // order the ribbon's list keeps for each group.
        GetParentBar()->GetControls()->InsertControl(pControl, GetControlGroupOption()->GetIndex());
        Adopt(pControl, GetCount());
        pControl->SetRibbonGroup(this);
    }
};
IMPLEMENT_DYNCREATE(HandFilledGroup, CKTKRibbonGroup)

namespace {

// Google Test makes a new fixture for each test, so every test starts with a frame and ribbon of
// its own. A failed assertion in SetUp keeps the test body from running with a null ribbon.
class RibbonModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
    }

    // A free button of the caption at the end of the ribbon's list.
    CKTKControl* AddFree(const wchar_t* pszCaption)
    {
        // The list takes this very object, not a copy, so it is made with new and the pointer
        // returned can be used to change it later, as the temporary control below is.
        auto* pButton = new CKTKControlButton;
        pButton->SetCaption(pszCaption);
        return pRibbon->GetControls()->AddControl(pButton);
    }
    // A copy of a button of the caption on the quick-access bar.
    CKTKControl* AddQuickAccess(const wchar_t* pszCaption, int nId)
    {
        // Only a pattern for the copy: it goes out of scope here, and the pointer returned is the
        // mirror, which stands both on the quick-access bar and in the ribbon's list.
        CKTKControlButton button;
        button.SetCaption(pszCaption);
        button.SetID(nId);
        return pRibbon->GetQuickAccessControls()->AddCopy(&button);
    }
    CKTKControl* AddSystemButton()
    {
        // A plain popup is enough for the tests on order. The backstage tests make a
        // CKTKRibbonControlSystemButton instead, as only that takes a view.
        auto* pButton = new CKTKControlPopup;
        pButton->SetCaption(L"File");
        pRibbon->SetSystemButton(pButton);
        return pButton;
    }

    RibbonFrame frame;
    // The ribbon the helpers above work on. A test can point it at the ribbon of another frame to
    // have them fill that one.
    CKTKRibbonBar* pRibbon = nullptr;
};

TEST_F(RibbonModelTest, ControlsStandInTheirPlaces)
{
    EXPECT_EQ(DescribeControls(pRibbon), "> < qat more tabs");
    EXPECT_EQ(pRibbon->GetControlQuickAccess()->GetID(), ktkIdRibbonQuickAccessCustomize);
    EXPECT_EQ(pRibbon->GetControlQuickAccessMore()->GetID(), ktkIdRibbonQuickAccessMore);
    EXPECT_EQ(pRibbon->GetControlTab()->GetID(), ktkIdRibbonTabControl);
    // The list holds just the ribbon's own five controls at this point. Their temporary mark
    // matters to copying: a temporary control is left out when a list is copied.
    for (int i = 0; i < pRibbon->GetControls()->GetCount(); ++i)
        EXPECT_TRUE(pRibbon->GetControls()->GetAt(i)->IsTemporary()) << i;

    // One tab of two groups with two controls each. Every group adds its controls, then its option
    // and popup buttons, so eight entries follow the tabs control: 2 * (2 + 2).
    AddTabs(pRibbon, 1, 2, 2);
    AddQuickAccess(L"Save", 1);
    AddQuickAccess(L"Undo", 2);
    EXPECT_EQ(DescribeControls(pRibbon), "Save Undo > < qat more tabs T1a.1 T1a.2 opt:T1a pop:T1a T1b.1 T1b.2 "
                                         "opt:T1b pop:T1b");

    // The system button goes first, the quick-access commands after it.
    AddSystemButton();
    // Third on the quick-access bar but at index 3 of the ribbon's list. An insertion that forgot
    // the system button would use index 2 and put Redo between Save and Undo.
    AddQuickAccess(L"Redo", 3);
    EXPECT_EQ(DescribeControls(pRibbon), "sys Save Undo Redo > < qat more tabs T1a.1 T1a.2 opt:T1a pop:T1a T1b.1 "
                                         "T1b.2 opt:T1b pop:T1b");
}

TEST_F(RibbonModelTest, QuickAccessMirrorsStandOneFurtherBehindASystemButton)
{
    struct Case {
        const char* name;
        bool bSystemButton;
        // How many entries stand before the first quick-access command in the ribbon's list.
        int nOffset;
    };
    const Case cases[] = {{"without a system button", false, 0}, {"with a system button", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A frame for each case keeps the first case free of a system button, and pointing pRibbon
        // at it makes the fixture's helpers build there.
        RibbonFrame other;
        ASSERT_TRUE(other.CreateFrame());
        pRibbon = other.m_pRibbon;
        if (c.bSystemButton)
            AddSystemButton();
        AddQuickAccess(L"Save", 1);
        CKTKControl* pUndo = AddQuickAccess(L"Undo", 2);
        CKTKRibbonQuickAccessControls* pQuickAccess = pRibbon->GetQuickAccessControls();
        EXPECT_EQ(pQuickAccess->IndexOf(pUndo), 1);
        // A control's own index counts in the ribbon's list, not on the quick-access bar. Undo is
        // at 1 on the bar in both cases, but at 1 or 2 in the ribbon.
        EXPECT_EQ(pUndo->GetIndex(), 1 + c.nOffset);
        EXPECT_EQ(pRibbon->GetControls()->GetAt(1 + c.nOffset), pUndo);
        EXPECT_TRUE(pRibbon->IsQuickAccessControl(pUndo));

        // Taken off the quick-access bar, the mirror leaves the ribbon.
        pQuickAccess->Remove(pUndo);
        EXPECT_EQ(pQuickAccess->GetCount(), 1);
        EXPECT_EQ(DescribeControls(pRibbon), std::string(c.bSystemButton ? "sys " : "") + "Save > < qat more tabs");
    }
}

TEST_F(RibbonModelTest, ClearingTheListKeepsTheRibbonsOwnControls)
{
    // Two tabs of one group each, T1a and T2a, so the option and popup buttons of a group on a tab
    // that is not the first are checked as well.
    AddTabs(pRibbon, 2, 1, 2);
    AddFree(L"Free");
    AddQuickAccess(L"Save", 1);
    // Takes out the free control, the quick-access mirror and the groups' four controls, but must
    // spare the option and popup buttons, which the groups still need.
    pRibbon->GetControls()->RemoveAll();
    EXPECT_EQ(DescribeControls(pRibbon), "> < qat more tabs opt:T1a pop:T1a opt:T2a pop:T2a");
    // The groups' controls left their groups too.
    EXPECT_EQ(pRibbon->GetTab(0)->FindGroup(101)->GetCount(), 0);
    // The quick-access bar keeps its own count, so it is checked apart from the ribbon's list: a
    // mirror removed from one must leave the other too.
    EXPECT_EQ(pRibbon->GetQuickAccessControls()->GetCount(), 0);
}

TEST_F(RibbonModelTest, ACopyOfTheListTakesOnlyFreeControls)
{
    // The source holds one of each kind that must stay behind: group controls, a system button, a
    // quick-access mirror and a temporary control.
    AddTabs(pRibbon, 1, 1, 2);
    AddSystemButton();
    AddQuickAccess(L"Save", 1);
    AddFree(L"Free");
    CKTKControl* pTemporary = AddFree(L"Temporary");
    pTemporary->SetTemporary(TRUE);

    CKTKRibbonBar* pOther = NewLooseRibbon(frame);
    pOther->GetControls()->Copy(pRibbon->GetControls());
    // The other ribbon already has its own five controls, so the source's five must not come over
    // as well; only Free is added at the end.
    EXPECT_EQ(DescribeControls(pOther), "> < qat more tabs Free");
    pOther->InternalRelease();

    // A list copied onto itself stays as it was.
    const std::string before = DescribeControls(pRibbon);
    // A copy that emptied its target first would here empty its source too, and have nothing left
    // to read.
    pRibbon->GetControls()->Copy(pRibbon->GetControls());
    EXPECT_EQ(DescribeControls(pRibbon), before);
    EXPECT_EQ(pRibbon->GetQuickAccessControls()->GetCount(), 1);
}

TEST_F(RibbonModelTest, AnOpenBackstageViewDisablesAllButItsOwnControls)
{
    AddTabs(pRibbon, 1, 1, 1);
    CKTKControl* pFree = AddFree(L"Free");
    CKTKControl* pManual = AddFree(L"Manual");
    pManual->SetFlags(ktkFlagManualUpdate);
    auto* pCaption = new CKTKRibbonBarControlCaptionButton;
    pCaption->SetID(SC_CLOSE);
    pRibbon->GetControls()->AddControl(pCaption);
    CKTKRibbonGroup* pGroup = pRibbon->GetTab(0)->FindGroup(101);

    struct Case {
        const char* name;
        CKTKControl* pControl;
        // The expected state while the view is open; before opening and after closing, every
        // control must be enabled.
        BOOL bEnabledWhileOpen;
    };
    // Not const, because the system button is made only after the table and is filled into the
    // first entry below.
    Case cases[] = {
        {"system button", nullptr, TRUE},
        {"caption button", pCaption, TRUE},
        {"manual-update control", pManual, TRUE},
        {"free control", pFree, FALSE},
        {"group control", pGroup->GetAt(0), FALSE},
        {"group popup button", pGroup->GetControlGroupPopup(), FALSE},
        {"customise button", pRibbon->GetControlQuickAccess(), FALSE},
        {"more button", pRibbon->GetControlQuickAccessMore(), FALSE},
    };
    auto* pView = new CKTKRibbonBackstageView(frame.m_pCommandBars);
    auto* pButton = new CKTKRibbonControlSystemButton;
    pButton->SetBackstageView(pView);
    // Drops the reference from new. The button holds the view from here on, which is why pView can
    // still be used in the loop.
    pView->InternalRelease();
    pRibbon->SetSystemButton(pButton);
    cases[0].pControl = pButton;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.pControl->GetEnabled());
        // The view is opened and closed anew for each control, so the same view must also work
        // when opened again.
        ASSERT_TRUE(pButton->OnSetPopup(TRUE));
        EXPECT_EQ(c.pControl->GetEnabled(), c.bEnabledWhileOpen);
        pView->Close();
        EXPECT_TRUE(c.pControl->GetEnabled());
    }
}

// However the open view goes, the ribbon's controls come back.
TEST_F(RibbonModelTest, AnOpenBackstageViewThatGoesLeavesTheRibbonEnabled)
{
    AddTabs(pRibbon, 1, 1, 1);
    CKTKControl* pGroupControl = pRibbon->FindGroup(101)->GetAt(0);
    struct Case {
        const char* name;
        // The lambdas below capture nothing and so convert to this plain function pointer; each
        // gets all three objects and uses the one it needs.
        void (*close)(CKTKRibbonBar* pRibbon, CKTKRibbonControlSystemButton* pButton, CKTKRibbonBackstageView* pView);
    };
    const Case cases[] = {
        {"closed", [](CKTKRibbonBar*, CKTKRibbonControlSystemButton*, CKTKRibbonBackstageView* pView) { pView->Close(); }},
        {"its window destroyed",
         [](CKTKRibbonBar*, CKTKRibbonControlSystemButton*, CKTKRibbonBackstageView* pView) { pView->DestroyWindow(); }},
        {"the button's popup closed",
         [](CKTKRibbonBar*, CKTKRibbonControlSystemButton* pButton, CKTKRibbonBackstageView*) {
             pButton->OnSetPopup(FALSE);
         }},
        {"the button given another view",
         [](CKTKRibbonBar*, CKTKRibbonControlSystemButton* pButton, CKTKRibbonBackstageView*) {
             pButton->SetBackstageView(nullptr);
         }},
        {"the system button removed",
         [](CKTKRibbonBar* pRibbon, CKTKRibbonControlSystemButton*, CKTKRibbonBackstageView*) {
             pRibbon->SetSystemButton(nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view and button for each case, since some of the ways to close destroy the view's
        // window or take the button away.
        auto* pView = new CKTKRibbonBackstageView(frame.m_pCommandBars);
        auto* pButton = new CKTKRibbonControlSystemButton;
        pButton->SetBackstageView(pView);
        pView->InternalRelease();
        pRibbon->SetSystemButton(pButton);
        ASSERT_TRUE(pButton->OnSetPopup(TRUE));
        ASSERT_TRUE(pRibbon->IsBackstageViewVisible());
        // Without this check the last one could pass on a control that was never disabled.
        ASSERT_FALSE(pGroupControl->GetEnabled());

        // After this only the ribbon and the group's control are read, as the button or the view
        // may be gone.
        c.close(pRibbon, pButton, pView);
        EXPECT_FALSE(pRibbon->IsBackstageViewVisible());
        EXPECT_TRUE(pGroupControl->GetEnabled());
        pRibbon->SetSystemButton(nullptr);
    }
}

TEST_F(RibbonModelTest, HeightsTheFrameReads)
{
    struct Case {
        const char* name;
        BOOL bTabsVisible;
        int nTabsHeight;
    };
    // With the tab row hidden, 2 pixels of its height remain rather than none.
    const Case cases[] = {{"tab row shown", TRUE, TestRibbonPainter::kTabsHeight}, {"tab row hidden", FALSE, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pRibbon->SetTabsVisible(c.bTabsVisible);
        EXPECT_EQ(pRibbon->GetTabsHeight(), c.nTabsHeight);
    }
    // Three controls, the caption strip and 10.
    EXPECT_EQ(pRibbon->GetGroupsHeight(), 3 * 22 + TestRibbonPainter::kGroupCaptionHeight + 10);
    pRibbon->SetGroupsClientHeight(50);
    // The client height replaces only the 66 pixels of the three controls; the caption strip and
    // the 10 are still added.
    EXPECT_EQ(pRibbon->GetGroupsHeight(), 50 + TestRibbonPainter::kGroupCaptionHeight + 10);
    // This sets the whole height, so nothing is added to it, and it wins over the client height
    // set before.
    pRibbon->SetGroupsHeight(90);
    EXPECT_EQ(pRibbon->GetGroupsHeight(), 90);
    EXPECT_TRUE(pRibbon->IsRibbonType());
}

TEST_F(RibbonModelTest, ACopyOfAMinimizedRibbonSelectsNoTab)
{
    struct Case {
        const char* name;
        BOOL bMinimized;
        int nSelected;
    };
    const Case cases[] = {{"restored", FALSE, 1}, {"minimized", TRUE, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RibbonFrame source;
        ASSERT_TRUE(source.CreateFrame());
        source.m_pRibbon->SetCustomizable(TRUE);
        AddTabs(source.m_pRibbon, 2, 1, 1);
        // The second tab is selected before minimizing, so the restored copy must report 1 and not
        // merely the first tab, while the minimized one reports -1.
        source.m_pRibbon->GetControlTab()->SetCurSel(1);
        source.m_pRibbon->SetRibbonMinimized(c.bMinimized);

        CKTKRibbonBar* pCopy = NewLooseRibbon(frame);
        pCopy->Copy(source.m_pRibbon);
        EXPECT_EQ(pCopy->GetTabCount(), 2);
        EXPECT_EQ(pCopy->IsRibbonMinimized(), c.bMinimized);
        EXPECT_EQ(pCopy->GetControlTab()->GetCurSel(), c.nSelected);
        pCopy->InternalRelease();
    }
}

// A copy of a ribbon leaves out a control whose class cannot be made, in a
// group and on the quick-access bar, and keeps the controls around it.
TEST_F(RibbonModelTest, ACopyOfARibbonLeavesOutControlsWhoseClassCannotBeMade)
{
    enum Place { inGroup, onQuickAccess };
    const struct Case {
        const char* name;
        Place place;
    } cases[] = {{"in a group", inGroup}, {"on the quick-access bar", onQuickAccess}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RibbonFrame source;
        ASSERT_TRUE(source.CreateFrame());
        CKTKRibbonBar* pSource = source.m_pRibbon;
        pSource->SetCustomizable(TRUE);
        AddTabs(pSource, 1, 1, 1);
        auto* pGroup = new HandFilledGroup;
        pGroup->SetCaption(L"Hand");
        // The group must be in the tab before it takes a control, since Take reaches the ribbon's
        // list through the group's parent bar.
        pSource->GetTab(0)->GetGroups()->InsertAt(1, pGroup);
        CKTKControlButton kept;
        kept.SetCaption(L"Kept");
        auto* pFixed = new FixedButton;
        pFixed->SetCaption(L"Fixed");
        if (c.place == inGroup) {
            // The control that cannot be made goes in first, so a copy that stopped at it would
            // lose Kept as well.
            pGroup->Take(pFixed);
            pGroup->AddCopy(&kept);
        } else {
            // AddControl places the object itself on the bar, where AddCopy would have to make
            // another of its class.
            pSource->GetQuickAccessControls()->AddControl(pFixed);
            pSource->GetQuickAccessControls()->AddCopy(&kept);
        }

        CKTKRibbonBar* pCopy = NewLooseRibbon(frame);
        pCopy->Copy(pSource);
        ASSERT_EQ(pCopy->GetTabCount(), 1);
        // Both groups come over in either case; when the controls are on the quick-access bar, the
        // hand-filled group is copied empty.
        ASSERT_EQ(pCopy->GetTab(0)->GetGroups()->GetCount(), 2);
        CKTKRibbonGroup* pCopiedGroup = pCopy->GetTab(0)->GetGroups()->GetAt(1);
        const CKTKControls* pQuickAccess = pCopy->GetQuickAccessControls();
        ASSERT_EQ(pCopiedGroup->GetCount(), c.place == inGroup ? 1 : 0);
        ASSERT_EQ(pQuickAccess->GetCount(), c.place == onQuickAccess ? 1 : 0);
        const CKTKControl* pKept = c.place == inGroup ? pCopiedGroup->GetAt(0) : pQuickAccess->GetAt(0);
        EXPECT_EQ(pKept->GetCaption(), L"Kept");
        pCopy->InternalRelease();
    }
}

// A tab's groups or the tab strip copied onto themselves stay as they were;
// a copy leaves out a group or tab whose class cannot be made, and a popup
// of such a group or tab shows nothing.
TEST_F(RibbonModelTest, CopiesOfTabsAndGroupsKeepTheirSourceAndLeaveOutClassesThatCannotBeMade)
{
    AddTabs(pRibbon, 2, 2, 2);
    CKTKRibbonTab* pFirst = pRibbon->GetTab(0);
    auto* pFixedGroup = new FixedGroup;
    pFixedGroup->SetCaption(L"Fixed");
    // The tab now holds T1a, Fixed and T1b. Standing in the middle, the fixed group shows whether
    // the copy closes the gap it leaves.
    pFirst->GetGroups()->InsertAt(1, pFixedGroup);
    auto* pFixedTab = new FixedTab;
    pFixedTab->SetCaption(L"Fixed");
    pFixedTab->SetOwners(pRibbon, pRibbon);
    pRibbon->GetControlTab()->InsertItem(1, pFixedTab);
    pRibbon->GetControlTab()->SetCurSel(0);
    const std::string before = DescribeControls(pRibbon);

    // The count must stay 3: making the groups again from their classes would lose the fixed one,
    // as the copy into another tab below does.
    pFirst->GetGroups()->Copy(pFirst->GetGroups());
    EXPECT_EQ(pFirst->GetGroups()->GetCount(), 3);
    pRibbon->GetControlTab()->Copy(pRibbon->GetControlTab());
    EXPECT_EQ(pRibbon->GetTabCount(), 3);
    EXPECT_EQ(DescribeControls(pRibbon), before);

    CKTKRibbonTab* pCopyTab = pRibbon->AddTab(L"Copy", 9);
    pCopyTab->GetGroups()->Copy(pFirst->GetGroups());
    ASSERT_EQ(pCopyTab->GetGroups()->GetCount(), 2);
    EXPECT_EQ(pCopyTab->GetGroups()->GetAt(0)->GetCaption(), L"T1a");
    EXPECT_EQ(pCopyTab->GetGroups()->GetAt(1)->GetCaption(), L"T1b");
    // T1b was at index 2 in the source; the copy numbers its groups anew, without a hole for the
    // one left out.
    EXPECT_EQ(pCopyTab->GetGroups()->GetAt(1)->GetIndex(), 1);

    CKTKRibbonBar* pOther = NewLooseRibbon(frame);
    pOther->GetControlTab()->Copy(pRibbon->GetControlTab());
    // The strip has four tabs by now, T1, Fixed, T2 and Copy. Three come over, and T2 moves up to
    // index 1.
    ASSERT_EQ(pOther->GetTabCount(), 3);
    EXPECT_EQ(pOther->GetTab(1)->GetCaption(), L"T2");
    pOther->InternalRelease();

    auto* pGroupPopup = new CKTKRibbonGroupPopupToolBar(pFixedGroup);
    EXPECT_EQ(pGroupPopup->GetShownGroup(), nullptr);
    pGroupPopup->InternalRelease();
    auto* pTabPopup = new CKTKRibbonTabPopupToolBar(pFixedTab);
    EXPECT_EQ(pTabPopup->GetShownTab(), nullptr);
    pTabPopup->InternalRelease();
}

} // namespace
