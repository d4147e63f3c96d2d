// What tool bars do besides laying out: hiding, resetting to their
// default controls, loading a toolbar resource, making buttons from ids,
// tips, and passing Tab on inside a dialog.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "commandbars_test_resources.h"
#include "framework/MessageBox.h"
#include "resources/toolkit/commandbars_ids.h"
#include "tool_bar_fixture.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ToolTipHelpers.h"

namespace {

// Gives the ids of a bar's controls in order and passes over the temporary ones. The expand and
// hide buttons that a bar adds for itself are temporary, so expected lists need not mention them.
std::vector<int> Ids(const CKTKControls* pControls)
{
    std::vector<int> ids;
    for (int i = 0; i < pControls->GetCount(); i++)
        if (!pControls->GetAt(i)->IsTemporary())
            ids.push_back(pControls->GetAt(i)->GetID());
    return ids;
}

// The cast to int lets callers compare the count with plain integer literals without mixing signed
// and unsigned.
int CountReceived(const CommandSite& site, UINT message)
{
    return static_cast<int>(site.Received(message).size());
}

using ToolBarOperationsTest = ToolBarTest;

TEST_F(ToolBarOperationsTest, HidingRecalculatesDockedBarsAndDeletesTornOffOnes)
{
    struct Case {
        const char* name;
        KTKBarPosition position;
        BOOL bTearOff;
        // The expected value of m_nLayouts after the hide alone, since the counter is set to zero
        // once the window exists.
        int nLayouts;
        BOOL bDeleted;
    };
    const Case cases[] = {
        {"docked", ktkBarLeft, FALSE, 1, FALSE},
        {"floating", ktkBarFloating, FALSE, 0, FALSE},
        {"torn off", ktkBarFloating, TRUE, 1, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new bar that is given up through the collection: by DeleteCommandBar at
        // the end of the loop, or by the hide itself in the torn off row.
        auto* pToolBar = new CKTKToolBar(&commandBars);
        commandBars.AddCommandBar(pToolBar);
        pToolBar->SetPosition(c.position);
        pToolBar->SetTearOff(c.bTearOff);
        pToolBar->CreateBarWindow(&site, c.position == ktkBarFloating);
        // All that came before is setup, so the layout counter, the recorded messages and the
        // dirty flag are cleared to measure nothing but the hide.
        commandBars.m_nLayouts = 0;
        site.m_messages.clear();
        Options()->bDirty = FALSE;

        pToolBar->SetVisible(FALSE);
        // Deleting counts one more layout of the frame.
        EXPECT_EQ(commandBars.m_nLayouts, c.nLayouts);
        // The pointer is only compared here. In the torn off row the bar is gone by now, which is
        // why later uses of pToolBar are guarded by bDeleted.
        EXPECT_EQ(commandBars.FindIndex(pToolBar) == -1, c.bDeleted);
        ASSERT_EQ(CountReceived(site, WM_KTK_TOOLBARVISIBLECHANGED), 1);
        EXPECT_TRUE(Options()->bDirty);
        if (!c.bDeleted) {
            EXPECT_FALSE(pToolBar->IsWindowVisible());
            // Hiding a bar that is already hidden is no change, so the count stays at 1 instead of
            // rising to 2.
            pToolBar->SetVisible(FALSE);
            EXPECT_EQ(CountReceived(site, WM_KTK_TOOLBARVISIBLECHANGED), 1);
            commandBars.DeleteCommandBar(pToolBar);
        }
    }
}

// Hiding a torn off bar deletes it, so an explicit delete must not end in a second removal. The
// count has to drop by exactly one, and afterwards pBar is compared but not dereferenced.
TEST_F(ToolBarOperationsTest, DeletingATornOffBarDeletesItOnce)
{
    pBar->SetTearOff(TRUE);
    pBar->SetPosition(ktkBarFloating);
    pBar->CreateBarWindow(&site, TRUE);
    const int nCount = commandBars.GetCount();
    commandBars.DeleteCommandBar(pBar);
    EXPECT_EQ(commandBars.GetCount(), nCount - 1);
    EXPECT_EQ(commandBars.FindIndex(pBar), -1);
}

// Hiding through the collection is temporary and differs from SetVisible(FALSE): a torn off bar
// survives it, and each bar comes back to the visibility it had before. The three bars are a
// docked one, a torn off one and one hidden beforehand.
TEST_F(ToolBarOperationsTest, CollectionHidesBarsAndRestoresTheirOwnVisibility)
{
    pBar->CreateBarWindow(&site, FALSE);
    auto* pTornOff = new CKTKToolBar(&commandBars);
    commandBars.AddCommandBar(pTornOff);
    pTornOff->SetTearOff(TRUE);
    pTornOff->SetPosition(ktkBarFloating);
    pTornOff->CreateBarWindow(&site, TRUE);
    auto* pHidden = new CKTKToolBar(&commandBars);
    commandBars.AddCommandBar(pHidden);
    pHidden->CreateBarWindow(&site, FALSE);
    // Hidden on its own account before the collection hides everything, so this bar must stay
    // hidden when the others return.
    pHidden->SetVisible(FALSE);

    commandBars.HideCommandBars(TRUE);
    for (CKTKToolBar* pToolBar : {pBar, pTornOff, pHidden}) {
        EXPECT_FALSE(pToolBar->IsBarVisible());
        EXPECT_FALSE(pToolBar->IsWindowVisible());
    }
    // An ASSERT, because the lines below dereference pTornOff and must not run if the hide deleted
    // it.
    ASSERT_NE(commandBars.FindIndex(pTornOff), -1);
    commandBars.HideCommandBars(FALSE);
    EXPECT_TRUE(pBar->IsBarVisible() && pBar->IsWindowVisible());
    EXPECT_TRUE(pTornOff->IsBarVisible() && pTornOff->IsWindowVisible());
    EXPECT_FALSE(pHidden->IsBarVisible() || pHidden->IsWindowVisible());
    commandBars.DeleteCommandBar(pTornOff);
    commandBars.DeleteCommandBar(pHidden);
}

// Starts each test with a bar that differs from its defaults: the resource gives three controls,
// and the first is then removed. A test tells a reset from no reset by comparing the ids with
// m_loaded or m_changed.
class ToolBarResetTest : public ToolBarTest {
protected:
    ToolBarResetTest()
    {
        pBar->LoadToolBar(IDR_TEST_TOOLBAR, FALSE);
        // Comes after the load, because loading also records the default list. Removing the
        // control earlier would leave nothing to restore.
        pBar->GetControls()->Remove(pBar->GetControls()->GetAt(0));
    }
    // Answers every question with the button given and keeps its text.
    int Reset(int nAnswer)
    {
        // Cleared on each call, so the result counts the questions of this reset alone; 0 means
        // the bar gave up without asking.
        m_nAsked = 0;
        // The responder answers in place of a real message box, which would block the test. It is
        // installed only until the scope object is destroyed on return.
        CMessageBoxResponderScope scope([this, nAnswer](const MessageBoxRequest& request) {
            m_nAsked++;
            m_strAsked = request.text;
            m_nType = request.type;
            return nAnswer;
        });
        pBar->ResetBar(TRUE);
        return m_nAsked;
    }

    const std::vector<int> m_loaded{ID_TEST_FIRST, ID_TEST_SECOND, ID_TEST_THIRD};
    const std::vector<int> m_changed{ID_TEST_SECOND, ID_TEST_THIRD};
    int m_nAsked = 0;
    CString m_strAsked;
    UINT m_nType = 0;
};

// Each row breaks exactly one of the three conditions and leaves the other two met. The prepared
// answer is OK, so an unchanged list cannot be put down to a cancelled question.
TEST_F(ToolBarResetTest, OnlyBuiltInCustomizableBarsWithAnIdAreReset)
{
    struct Case {
        const char* name;
        BOOL bBuiltIn;
        UINT nBarID;
        BOOL bCustomizable;
    };
    const Case cases[] = {
        {"not built in", FALSE, IDR_TEST_TOOLBAR, TRUE},
        {"no bar id", TRUE, 0, TRUE},
        {"not customizable", TRUE, IDR_TEST_TOOLBAR, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pBar->SetBuiltIn(c.bBuiltIn);
        pBar->SetBarID(c.nBarID);
        pBar->SetCustomizable(c.bCustomizable);
        EXPECT_EQ(Reset(IDOK), 0);
        EXPECT_EQ(Ids(pBar->GetControls()), m_changed);
    }
}

// Cancel is tried first on the same changed bar, so the OK that follows still has something to
// restore. Cancelling must leave the list alone and send no reset message.
TEST_F(ToolBarResetTest, CancelKeepsTheControlsAndOkRestoresTheDefaults)
{
    EXPECT_EQ(Reset(IDCANCEL), 1);
    // Only the quoted name is searched for, so the wording around it can change without breaking
    // the test.
    EXPECT_NE(m_strAsked.Find(L"'Standard'"), -1);
    EXPECT_EQ(m_nType, static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING));
    EXPECT_EQ(Ids(pBar->GetControls()), m_changed);
    EXPECT_EQ(CountReceived(site, WM_KTK_TOOLBARRESET), 0);

    EXPECT_EQ(Reset(IDOK), 1);
    EXPECT_EQ(Ids(pBar->GetControls()), m_loaded);
    // The ids alone would not show a lost separator, so the group flag of the second control is
    // checked as well.
    EXPECT_TRUE(pBar->GetControls()->GetAt(1)->GetBeginGroup());
    EXPECT_EQ(CountReceived(site, WM_KTK_TOOLBARRESET), 1);
}

// This bar has a bar id but has never loaded anything, so it holds no default list. The reset must
// then find its controls through the id.
TEST_F(ToolBarResetTest, WithoutDefaultListTheResourceIsLoadedAgain)
{
    auto* pFresh = new CKTKToolBar(&commandBars);
    commandBars.AddCommandBar(pFresh);
    pFresh->SetBarID(IDR_TEST_TOOLBAR);
    pFresh->ResetBar(FALSE);
    EXPECT_EQ(Ids(pFresh->GetControls()), m_loaded);
}

TEST_F(ToolBarOperationsTest, TheBarsOwnButtonsStayPutAndTheCloseButtonHidesTheBar)
{
    pBar->SetPosition(ktkBarFloating);
    pBar->CreateBarWindow(&site, TRUE);
    pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
    // Design mode is switched on because moving and grouping controls belong to customization; the
    // bar's own buttons must refuse both even then.
    commandBars.SetDesignMode(TRUE);
    for (const int nId : {CKTKToolBar::kExpandButtonId, CKTKToolBar::kHideButtonId}) {
        SCOPED_TRACE(nId);
        CKTKControl* pControl = Control(nId);
        ASSERT_NE(pControl, nullptr);
        EXPECT_TRUE(pControl->IsTemporary());
        EXPECT_FALSE(pControl->IsCustomizeMovable());
        // The call is expected to have no effect, so the getter still answers FALSE.
        pControl->SetBeginGroup(TRUE);
        EXPECT_FALSE(pControl->GetBeginGroup());
    }
    commandBars.SetDesignMode(FALSE);
    // Design mode is off again by now, so the button does its normal work. The test has not marked
    // the bar as torn off, so hiding does not delete it and pBar can still be read.
    Control(CKTKToolBar::kHideButtonId)->OnExecute();
    EXPECT_FALSE(pBar->IsBarVisible());
    EXPECT_FALSE(pBar->IsWindowVisible());
}

TEST_F(ToolBarOperationsTest, TheExpandButtonIsAPopupBeforeItFirstOpens)
{
    pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
    CKTKControl* pExpand = Control(CKTKToolBar::kExpandButtonId);
    ASSERT_NE(pExpand, nullptr);
    // Hovering it or selecting it with the keyboard while another popup is
    // open needs a popup bar to open; so does its accessible menu role.
    ASSERT_NE(pExpand->GetCommandBar(), nullptr);
    EXPECT_EQ(pExpand->GetCommandBar()->GetType(), ktkBarTypePopup);
    // Starts at 0 so that a call that fails and leaves the variable alone cannot pass for the
    // expected 1.
    LONG nChildren = 0;
    pExpand->get_accChildCount(&nChildren);
    EXPECT_EQ(nChildren, 1);
}

// The steps build on each other: without a default list there is nothing to compare with, so the
// controls are saved; after the snapshot they match; after a removal they differ; and a bar that
// is not customizable is not saved in spite of that difference.
TEST_F(ToolBarOperationsTest, OnlyChangedOrUnlistedControlsAreWorthSaving)
{
    AddButtons(2);
    EXPECT_TRUE(pBar->ShouldSaveControls()) << "no default list";
    pBar->GetControls()->CreateOriginalControls();
    EXPECT_FALSE(pBar->ShouldSaveControls()) << "as loaded";
    pBar->GetControls()->Remove(pBar->GetControls()->GetAt(1));
    EXPECT_TRUE(pBar->ShouldSaveControls()) << "changed";
    pBar->SetCustomizable(FALSE);
    EXPECT_FALSE(pBar->ShouldSaveControls()) << "not customizable";
}

TEST_F(ToolBarOperationsTest, ToolBarResourceGivesIdsSeparatorsIconsAndIconSize)
{
    struct Case {
        const char* name;
        UINT nResource;
        BOOL bIcons;
        BOOL bResult;
        std::vector<int> ids;
        // (0, 0) stands for a size the load leaves unset; the check below then expects the bar's
        // automatic size.
        CSize szIcons;
    };
    // The failing rows stop at different points. With the bitmap missing, the control is still
    // made and just the result is FALSE; with the resource missing, the bar ends up empty. 0x10000
    // does not fit a 16-bit resource id: its low word is 0.
    const Case cases[] = {
        {"narrow icons", IDR_TEST_TOOLBAR, TRUE, TRUE, {ID_TEST_FIRST, ID_TEST_SECOND, ID_TEST_THIRD}, CSize(8, 16)},
        {"16 wide keeps the size", IDR_KTK_HEADER_ICONS, TRUE, TRUE,
         {ID_KTK_HEADER_SORT_ASCENDING, ID_KTK_HEADER_SORT_DESCENDING, ID_KTK_HEADER_ALIGN_LEFT,
          ID_KTK_HEADER_ALIGN_CENTER, ID_KTK_HEADER_ALIGN_RIGHT},
         CSize(0, 0)},
        {"no icons asked", IDR_TEST_TOOLBAR_NO_BITMAP, FALSE, TRUE, {ID_TEST_FIRST}, CSize(0, 0)},
        {"bitmap missing", IDR_TEST_TOOLBAR_NO_BITMAP, TRUE, FALSE, {ID_TEST_FIRST}, CSize(0, 0)},
        {"resource missing", 4999, TRUE, FALSE, {}, CSize(0, 0)},
        {"no id", 0x10000, TRUE, FALSE, {}, CSize(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the bar old controls, so each row shows that a load replaces them instead of
        // appending. The rows that expect no ids show that they go even when the load fails.
        AddButtons(2);
        // Undoes the size left by an earlier row; otherwise the 8 by 16 of the first row could
        // still be there in the second.
        pBar->SetIconSize(CSize(0, 0));
        EXPECT_EQ(pBar->LoadToolBar(c.nResource, c.bIcons), c.bResult);
        EXPECT_EQ(Ids(pBar->GetControls()), c.ids);
        EXPECT_EQ(pBar->GetIconSize(), c.szIcons != CSize(0, 0) ? c.szIcons : pBar->GetAutoIconSize(FALSE));
        if (c.bResult) {
            EXPECT_EQ(pBar->GetBarID(), c.nResource);
        }
    }
    pBar->LoadToolBar(IDR_TEST_TOOLBAR, TRUE);
    // A separator in the resource does not become a control of its own. It sets the group flag of
    // the button after it, here the second of three.
    EXPECT_TRUE(pBar->GetControls()->GetAt(1)->GetBeginGroup());
    EXPECT_FALSE(pBar->GetControls()->GetAt(2)->GetBeginGroup());
    EXPECT_NE(pBar->GetImageManager()->GetImage(ID_TEST_SECOND, 8), nullptr);
    // The load leaves a default list equal to the current controls; this is what a reset goes back
    // to and what ShouldSaveControls compares with.
    EXPECT_EQ(Ids(pBar->GetControls()->GetOriginalControls()), Ids(pBar->GetControls()));
}

TEST_F(ToolBarOperationsTest, SetButtonsAsksTheSiteAroundEveryButton)
{
    // Zeros are separators. The first marks 301 as a group start, and the two in a row mark 302
    // just once, so five entries give two controls and two messages of each kind.
    const UINT ids[] = {0, 301, 0, 0, 302};
    pBar->CreateBarWindow(&site, FALSE);
    EXPECT_TRUE(pBar->SetButtons(ids, 5));
    EXPECT_EQ(Ids(pBar->GetControls()), (std::vector<int>{301, 302}));
    EXPECT_TRUE(pBar->GetControls()->GetAt(0)->GetBeginGroup());
    EXPECT_TRUE(pBar->GetControls()->GetAt(1)->GetBeginGroup());
    EXPECT_EQ(CountReceived(site, WM_KTK_BEFORECREATECONTROL), 2);
    EXPECT_EQ(CountReceived(site, WM_KTK_AFTERCREATECONTROL), 2);
}

TEST_F(ToolBarOperationsTest, TipsFollowTheBarKindAndTheOptions)
{
    struct Case {
        const char* name;
        KTKBarType barType;
        CString strTip;
        DWORD dwFlags;
        BOOL bPopupTips;
        BOOL bAccelTips;
        BOOL bScreenTips;
        CString strExpected; // empty: no tip
    };
    // The shortcut is appended to plain text only, so the markup row keeps its text although the
    // option is on. A popup bar shows a tip if either the control's flag or the option asks for
    // it.
    const Case cases[] = {
        {"tool bar", ktkBarTypeNormal, L"Save", 0, FALSE, FALSE, TRUE, L"Save"},
        {"shortcut appended", ktkBarTypeNormal, L"Save", 0, FALSE, TRUE, TRUE, L"Save (Ctrl+S)"},
        {"markup left alone", ktkBarTypeNormal, L"<b>Save</b>", 0, FALSE, TRUE, TRUE, L"<b>Save</b>"},
        {"no tip text", ktkBarTypeNormal, L"", 0, FALSE, FALSE, TRUE, L""},
        {"screen tips off", ktkBarTypeNormal, L"Save", 0, FALSE, FALSE, FALSE, L""},
        {"popup without flag", ktkBarTypePopup, L"Save", 0, FALSE, FALSE, TRUE, L""},
        {"popup control flag", ktkBarTypePopup, L"Save", ktkFlagShowPopupBarToolTip, FALSE, FALSE, TRUE, L"Save"},
        {"popup option", ktkBarTypePopup, L"Save", 0, TRUE, FALSE, TRUE, L"Save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKCommandBar bar(c.barType, &commandBars);
        bar.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), &site, 1);
        CKTKControl* pControl = bar.GetControls()->AddByType(ktkControlButton, 401);
        // The rectangle is set by hand because no layout runs here. (10, 10) lies inside it, while
        // (100, 10) is on the 200 pixel wide bar but outside the control.
        pControl->SetRect(CRect(2, 2, 40, 24));
        pControl->SetTooltip(c.strTip);
        pControl->SetShortcutText(L"Ctrl+S");
        pControl->SetFlags(c.dwFlags);
        Options()->bShowPopupBarToolTips = c.bPopupTips;
        Options()->bToolBarAccelTips = c.bAccelTips;
        Options()->bToolBarScreenTips = c.bScreenTips;

        // The long record, whose extra part learns the control.
        KTK_TOOLINFO_EXTRA extra{};
        TOOLINFO ti{};
        ti.cbSize = KTK_TOOLINFO_EX_SIZE;
        ti.lParam = reinterpret_cast<LPARAM>(&extra);
        const INT_PTR nHit = bar.OnToolHitTest(CPoint(10, 10), &ti);
        if (c.strExpected.IsEmpty()) {
            EXPECT_EQ(nHit, -1);
            EXPECT_EQ(extra.pControl, nullptr);
        } else {
            EXPECT_EQ(nHit, 401);
            EXPECT_EQ(CString(ti.lpszText), c.strExpected);
            EXPECT_EQ(ti.hwnd, bar.m_hWnd);
            EXPECT_EQ(CRect(ti.rect), CRect(2, 2, 40, 24));
            EXPECT_EQ(extra.pControl, pControl);
        }
        // The caller owns the strings that the hit test hands out and releases them with free.
        // Both records start zeroed, so in rows without a tip these calls get null and do nothing.
        std::free(ti.lpszText);
        std::free(extra.lpszTitle);
        std::free(extra.lpszDescription);
        EXPECT_EQ(bar.OnToolHitTest(CPoint(100, 10), &ti), -1);
        bar.DestroyWindow();
    }
}

// Only the long record's lParam points to an extra record; a standard
// record's lParam is its caller's and stays untouched.
TEST_F(ToolBarOperationsTest, TipsFillTheExtraRecordOfTheLongRecordOnly)
{
    CKTKCommandBar bar(ktkBarTypeNormal, &commandBars);
    bar.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), &site, 1);
    CKTKControl* pControl = bar.GetControls()->AddByType(ktkControlButton, 401);
    pControl->SetRect(CRect(2, 2, 40, 24));
    pControl->SetTooltip(L"Save");
    pControl->SetDescription(L"Writes the file");
    struct Case {
        const char* name;
        UINT cbSize;
        bool bExtraFilled;
    };
    const Case cases[] = {
        {"standard record", TTTOOLINFOW_V2_SIZE, false},
        {"standard record of the latest size", TTTOOLINFOW_V3_SIZE, false},
        {"long record", KTK_TOOLINFO_EX_SIZE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KTK_TOOLINFO_EXTRA pointed{};
        TOOLINFO ti{};
        ti.cbSize = c.cbSize;
        // The pointer is valid in every row, so a bar that wrongly wrote through a standard
        // record's lParam would show up as a filled field instead of a crash.
        ti.lParam = reinterpret_cast<LPARAM>(&pointed);
        EXPECT_EQ(bar.OnToolHitTest(CPoint(10, 10), &ti), 401);
        EXPECT_EQ(pointed.pControl, c.bExtraFilled ? pControl : nullptr);
        EXPECT_EQ(pointed.lpszTitle != nullptr, c.bExtraFilled);
        std::free(ti.lpszText);
        std::free(pointed.lpszTitle);
        std::free(pointed.lpszDescription);
    }
    bar.DestroyWindow();
}

TEST_F(ToolBarOperationsTest, ABarInADialogPassesTabOn)
{
    CWnd dialog;
    dialog.CreateEx(WS_EX_CONTROLPARENT, nullptr, L"dialog", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr,
                    nullptr);
    // The three children are created in the order before, bar, after, and that order is their tab
    // order. Creating them differently would change which button Tab and Shift+Tab reach.
    CWnd before;
    before.CreateEx(0, L"BUTTON", L"before", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 50, 20, dialog.m_hWnd,
                    nullptr);
    // Without a dock context the bar acts as an ordinary control of the dialog.
    pBar->RemoveDockContext();
    pBar->CreateBarWindow(&dialog, FALSE);
    CWnd after;
    after.CreateEx(0, L"BUTTON", L"after", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 50, 50, 20, dialog.m_hWnd,
                   nullptr);
    struct Case {
        BOOL bShift;
        HWND hFocus;
    };
    for (const Case& c : {Case{FALSE, after.m_hWnd}, Case{TRUE, before.m_hWnd}}) {
        SCOPED_TRACE(c.bShift ? "Shift+Tab" : "Tab");
        BYTE saved[256];
        BYTE state[256];
        ::GetKeyboardState(saved);
        ::GetKeyboardState(state);
        // The key handler is called directly, so no real Shift press exists; 0x80 is the bit that
        // marks a key as down. The whole table is put back afterwards, so later code does not see
        // a held Shift.
        state[VK_SHIFT] = c.bShift ? 0x80 : 0;
        ::SetKeyboardState(state);
        pBar->SetFocus();
        pBar->SetTrackingMode(TRUE, TRUE, TRUE);
        // 1 means the bar has used the key. It must also leave tracking mode and move the focus
        // on: Tab goes to the button after the bar, Shift+Tab to the one before it.
        EXPECT_EQ(pBar->OnHookKeyDown(VK_TAB, 0), 1);
        ::SetKeyboardState(saved);
        EXPECT_EQ(::GetFocus(), c.hFocus);
        EXPECT_EQ(pBar->GetTrackingMode(), 0);
    }
    pBar->DestroyWindow();
    dialog.DestroyWindow();
}

} // namespace
