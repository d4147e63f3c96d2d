// The bars list in menus: numbered captions, one item per listed bar made
// afresh at every layout, items that show and hide their bar, the bars
// context menu, and what the collection puts into a tool bar's expand
// popup.

#include <gtest/gtest.h>

#include "bar_site_fixture.h"
#include "framework/ToolBar.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlToolbars.h"
#include "toolkit/commandbars/CustomizeDropSource.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"

// A button whose class can be named but not made.
class UnmadeWrappedButton : public CKTKControlButton {
    // DECLARE_DYNAMIC gives the class run-time type information but, unlike DECLARE_DYNCREATE, no
    // creation function. A copy that makes its object from the run-time class therefore gets none.
    DECLARE_DYNAMIC(UnmadeWrappedButton)
};
IMPLEMENT_DYNAMIC(UnmadeWrappedButton, CKTKControlButton)

// A popup bar whose class can be named but not made.
class UnmadePopupBar : public CKTKPopupBar {
    // As above, the class can be recognised at run time but not created from its run-time class.
    DECLARE_DYNAMIC(UnmadePopupBar)

public:
    using CKTKPopupBar::CKTKPopupBar;
};
IMPLEMENT_DYNAMIC(UnmadePopupBar, CKTKPopupBar)

namespace {

TEST(NumberCaptionTest, AmpersandsAreDoubledAndTheNumberIsTheMnemonic)
{
    // The number 0 adds nothing. From 1 to 9 the digit is the mnemonic, for 10 it is the 0, and
    // from 11 on the number stands without one. Ampersands of the text are doubled so that they
    // show as characters.
    struct Case {
        const wchar_t* text;
        int n;
        const wchar_t* expected;
    } cases[] = {
        {L"Tools & Help", 0, L"Tools && Help"},
        {L"Standard", 1, L"&1 Standard"},
        {L"A&B", 9, L"&9 A&&B"},
        {L"Tenth", 10, L"1&0 Tenth"},
        {L"Eleventh", 11, L"11 Eleventh"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KTKNumberCaption(c.text, c.n), CString(c.expected)) << c.n;
}

class BarsMenuTest : public BarSiteTest {
protected:
    // Four tool bars: shown, hidden, not closeable, not in the menu.
    BarsMenuTest()
    {
        // The index in toolBars is what the tests go by: 0 is shown, 1 hidden, 2 not closeable and
        // 3 kept out of the menu. The ampersand in the second title shows that captions are
        // escaped.
        const wchar_t* titles[] = {L"Standard", L"Format & Style", L"Fixed", L"Private"};
        for (const wchar_t* title : titles) {
            auto* pToolBar = new CKTKToolBar(&commandBars);
            pToolBar->SetTitle(title);
            commandBars.AddCommandBar(pToolBar);
            toolBars.push_back(pToolBar);
        }
        toolBars[1]->SetVisible(FALSE);
        toolBars[2]->SetCloseable(FALSE);
        toolBars[3]->SetContextMenuPresent(FALSE);
    }
    ~BarsMenuTest() override
    {
        // The menu has to leave tracking while its window and the collection still exist.
        menu.SetTrackingMode(FALSE);
        menu.DestroyWindow();
        // Deleting a bar shrinks the collection, so taking the first one each time reaches them
        // all. The pointers in toolBars must not be used after this.
        while (commandBars.GetCount() > 0)
            commandBars.DeleteCommandBar(commandBars.GetAt(0));
    }

    CKTKControls* Items() { return menu.GetControls(); }

    std::vector<CKTKToolBar*> toolBars;
    CKTKPopupBar menu{&commandBars};
};

TEST_F(BarsMenuTest, TheToolBarIdMakesTheBarsList)
{
    struct Case {
        const char* name;
        int nId;
        BOOL bTemporary;
        bool bList;
    } cases[] = {
        {"tool-bar id", AFX_IDW_TOOLBAR, FALSE, true},
        {"temporary", AFX_IDW_TOOLBAR, TRUE, false},
        {"other id", 100, FALSE, false},
    };
    for (const Case& c : cases) {
        CKTKControl* pControl = Items()->AddByType(ktkControlButton, c.nId, CString(), -1, c.bTemporary);
        // A plain button is asked for, but the id alone turns it into the bars list. Temporary
        // controls are excepted; the items the list makes have this same id and are temporary.
        EXPECT_EQ(pControl->IsKindOf(RUNTIME_CLASS(CKTKControlToolbars)), c.bList) << c.name;
        Items()->RemoveAll();
    }
}

TEST_F(BarsMenuTest, TheBarsListIsDroppedOnlyOntoPopupBars)
{
    CKTKControl* pList = Items()->AddByType(ktkControlButton, AFX_IDW_TOOLBAR);
    struct Case {
        CKTKCommandBar* pBar;
        BOOL bAccepted;
        int nEffect;
    } cases[] = {{&menu, TRUE, -1}, {toolBars[0], FALSE, ktkDropNone}};
    for (const Case& c : cases) {
        // Starting from -1 shows whether the call wrote the effect: an accepted drop leaves it as
        // it was, a refused one sets ktkDropNone.
        int nEffect = -1;
        EXPECT_EQ(pList->IsCustomizeDragOverAvail(c.pBar, CPoint(5, 5), nEffect), c.bAccepted) << c.bAccepted;
        EXPECT_EQ(nEffect, c.nEffect) << c.bAccepted;
    }
}

TEST_F(BarsMenuTest, EachLayoutListsTheShowableBarsAfterTheHiddenList)
{
    Items()->AddByType(ktkControlButton, 100)->SetCaption(L"Before");
    CKTKControl* pList = Items()->AddByType(ktkControlButton, AFX_IDW_TOOLBAR);
    // The list is hidden in a layout, so its group start has to pass to the first item, or the
    // separator would be lost.
    pList->SetBeginGroup(TRUE);
    Items()->AddByType(ktkControlButton, 101)->SetCaption(L"After");

    // The second pass shows that the items of the first are replaced: the count stays at 5, made
    // up of Before, the hidden list, two items and After.
    for (int nPass = 0; nPass < 2; nPass++) {
        menu.CalcDynamicLayout(0, 0);
        ASSERT_EQ(Items()->GetCount(), 5) << nPass;
        EXPECT_FALSE(pList->IsVisible()) << nPass;
        struct Item {
            const wchar_t* caption;
            int nBar;
            BOOL bChecked;
            BOOL bBeginGroup;
        } expected[] = {
            {L"Standard", 0, TRUE, TRUE},
            {L"Format && Style", 1, FALSE, FALSE},
        };
        for (int i = 0; i < 2; i++) {
            // Index 0 is Before and index 1 the hidden list, so the items start at 2.
            CKTKControl* pItem = Items()->GetAt(2 + i);
            // RUNTIME_CLASS pastes the class name into a member name, which does not work for a
            // qualified name, so the member is written out.
            ASSERT_TRUE(pItem->IsKindOf(&CKTKControlToolbars::CKTKControlToolbar::classCKTKControlToolbar)) << i;
            EXPECT_EQ(pItem->GetCaption(), CString(expected[i].caption)) << i;
            // The tag holds the index of the bar, by which an item finds the bar it stands for.
            EXPECT_EQ(static_cast<int>(pItem->GetTag()), expected[i].nBar) << i;
            EXPECT_EQ(pItem->GetChecked(), expected[i].bChecked) << i;
            EXPECT_EQ(pItem->GetBeginGroup(), expected[i].bBeginGroup) << i;
            EXPECT_EQ(pItem->GetID(), AFX_IDW_TOOLBAR) << i;
            EXPECT_EQ(pItem->GetFlags(), static_cast<DWORD>(ktkFlagManualUpdate)) << i;
            EXPECT_TRUE(pItem->IsTemporary()) << i;
            EXPECT_EQ(pItem->GetParameter(), CString(L"CKTKControlToolbar")) << i;
        }
        EXPECT_EQ(Items()->GetAt(4)->GetCaption(), CString(L"After")) << nPass;
    }

    // In customize mode the list stands for itself.
    commandBars.SetCustomizeMode(TRUE);
    menu.CalcDynamicLayout(0, 0);
    commandBars.SetCustomizeMode(FALSE);
    // Before, the list and After: the temporary items of the last layout are gone and no new ones
    // are made.
    EXPECT_EQ(Items()->GetCount(), 3);
    EXPECT_TRUE(pList->IsVisible());
}

TEST_F(BarsMenuTest, AnItemShowsOrHidesItsBar)
{
    Items()->AddByType(ktkControlButton, AFX_IDW_TOOLBAR);
    // Bar 1 is shown, bar 0 is hidden and bar 1 is hidden again, so both directions are covered,
    // one of them on a bar that was switched before.
    for (int nBar : {1, 0, 1}) {
        const BOOL bVisible = toolBars[nBar]->IsBarVisible();
        // Cleared in each pass, so the flag found below comes from this item.
        commandBars.GetCommandBarsOptions()->bDirty = FALSE;
        menu.CalcDynamicLayout(0, 0);
        // The hidden list is at index 0, so the item for bar 0 is at 1 and that for bar 1 at 2.
        // The layout just before has made them anew, so an item must not be kept between passes.
        Items()->GetAt(1 + nBar)->OnExecute();
        EXPECT_EQ(toolBars[nBar]->IsBarVisible(), !bVisible) << nBar;
        EXPECT_TRUE(commandBars.GetCommandBarsOptions()->bDirty) << nBar;
    }
}

TEST_F(BarsMenuTest, TheContextMenuListsTheBarsAtThePoint)
{
    CKTKPopupBar* pShown = nullptr;
    int nItems = 0;
    CRect rcShown;
    // The menu is tracked inside ShowBarsContextMenu, so what is to happen while it is open has to
    // be set up before that call.
    AfterTracking([&] {
        CKTKMouseManager* pMouseManager = commandBars.GetMouseManager();
        ASSERT_EQ(pMouseManager->GetTrackArray().GetSize(), 1);
        pShown = static_cast<CKTKPopupBar*>(pMouseManager->GetTrackArray()[0]);
        nItems = pShown->GetControls()->GetCount();
        pShown->GetWindowRect(&rcShown);
        // Hiding "Standard" closes the menu.
        pShown->GetControls()->GetAt(1)->OnExecute();
    });
    commandBars.ShowBarsContextMenu(toolBars[0], CPoint(120, 90));
    // A failed ASSERT in the lambda leaves only the lambda. pShown is then still null, and this
    // stops the test itself. The pointer is only compared here; the count and the rectangle were
    // read while the menu was open.
    ASSERT_NE(pShown, nullptr);
    // The hidden list and the items for Standard and Format & Style.
    EXPECT_EQ(nItems, 3);
    EXPECT_EQ(rcShown.TopLeft(), CPoint(120, 90));
    EXPECT_FALSE(toolBars[0]->IsBarVisible());

    // With nothing to list no menu shows.
    toolBars[0]->SetCloseable(FALSE);
    // Fixed and Private are left out from the start, so without these two bars the list is empty.
    toolBars[1]->SetContextMenuPresent(FALSE);
    commandBars.ShowBarsContextMenu(nullptr, CPoint(120, 90));
    EXPECT_FALSE(commandBars.GetMouseManager()->IsTracking());
}

TEST_F(BarsMenuTest, TheExpandPopupGetsTheHiddenControlsAndTheBarsEntry)
{
    CKTKToolBar* pToolBar = toolBars[0];
    struct Control {
        DWORD dwHideFlags;
        BOOL bBeginGroup;
    } controls[] = {{0, FALSE}, {ktkHideWrap, TRUE}, {ktkHideWrap | ktkHideApplication, FALSE}, {ktkHideWrap, FALSE}};
    // Of the ids 200 to 203, the first is not hidden and the third is also hidden by the
    // application. Only 201 and 203 are hidden by wrapping alone, and only they go to the popup.
    for (int i = 0; i < 4; i++) {
        CKTKControl* pControl = pToolBar->GetControls()->AddByType(ktkControlButton, 200 + i);
        pControl->SetHideFlags(controls[i].dwHideFlags);
        pControl->SetBeginGroup(controls[i].bBeginGroup);
    }
    commandBars.FillExpandPopupBar(pToolBar, &menu);
    ASSERT_EQ(Items()->GetCount(), 2);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(Items()->GetAt(i)->GetID(), i == 0 ? 201 : 203);
        // The copies must lose the wrap flag, or they would be hidden in the popup too. The group
        // start of 201 is not taken over either.
        EXPECT_EQ(Items()->GetAt(i)->GetHideFlags(), 0u);
        EXPECT_FALSE(Items()->GetAt(i)->GetBeginGroup());
    }

    auto* pEntry = static_cast<CKTKControlPopup*>(Items()->AddByType(ktkControlPopup, 9122));
    // The entry comes in without a caption or a popup; this call gives it both, and the popup
    // holds just the bars list.
    commandBars.FillExpandBarsControl(pToolBar, pEntry);
    EXPECT_EQ(pEntry->GetCaption(), CString(L"Show or Hide &Bars"));
    CKTKCommandBar* pSubPopup = pEntry->GetCommandBar();
    ASSERT_NE(pSubPopup, nullptr);
    ASSERT_EQ(pSubPopup->GetControls()->GetCount(), 1);
    EXPECT_TRUE(pSubPopup->GetControls()->GetAt(0)->IsKindOf(RUNTIME_CLASS(CKTKControlToolbars)));
    // Filling it again does not add a second list.
    commandBars.FillExpandBarsControl(pToolBar, pEntry);
    EXPECT_EQ(pEntry->GetCommandBar()->GetControls()->GetCount(), 1);
}

// A recursive copy of a popup control leaves out a popup bar whose class
// cannot be made: the copy has no popup instead of a missing one.
TEST_F(BarsMenuTest, ARecursiveCopyLeavesOutAPopupBarWhoseClassCannotBeMade)
{
    CKTKToolBar* pToolBar = toolBars[0];
    auto* pPopup = static_cast<CKTKControlPopup*>(pToolBar->GetControls()->AddByType(ktkControlPopup, 300));
    pPopup->SetCommandBar(new UnmadePopupBar(&commandBars));
    // TRUE asks for the control's popup bar to be copied along with it.
    CKTKControl* pCopy = pToolBar->GetControls()->AddCopy(pPopup, -1, TRUE);
    // The control itself can be made, so the copy has to exist; only its popup is left out.
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetCommandBar(), nullptr);
}

// A wrapped control whose class cannot be made has no copy in the popup.
TEST_F(BarsMenuTest, TheExpandPopupLeavesOutAControlWhoseClassCannotBeMade)
{
    CKTKToolBar* pToolBar = toolBars[0];
    // The object is made directly here, which needs no creation function. Only copying it into the
    // popup does.
    CKTKControl* pUnmade = pToolBar->GetControls()->AddControl(new UnmadeWrappedButton);
    pUnmade->SetHideFlags(ktkHideWrap);
    pToolBar->GetControls()->AddByType(ktkControlButton, 201)->SetHideFlags(ktkHideWrap);
    commandBars.FillExpandPopupBar(pToolBar, &menu);
    // The button after it is still copied, so a control that cannot be made is skipped and does
    // not end the filling.
    ASSERT_EQ(Items()->GetCount(), 1);
    EXPECT_EQ(Items()->GetAt(0)->GetID(), 201);
}

} // namespace
