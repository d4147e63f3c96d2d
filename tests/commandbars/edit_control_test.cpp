/*
 * Drives an edit control on a command bar through its public calls, key hooks and window messages,
 * then compares its text, the codes and commands the site recorded, and the state of the bar and
 * the mouse manager. A pressed spin or buddy button runs its own message loop inside OnClick, so
 * the tests post the messages that loop will read before they make the click. Scripted clock
 * readings stand in for elapsed time. The last part lets the site delete the bar while such a loop
 * runs, and file-level flags tell when the bar was really destroyed.
 */
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <algorithm>
#include <climits>

#include "edit_fixture.h"
#include "framework/ModuleState.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"

namespace {

// Reads the raw text of the edit window, which includes a shown hint. GetEditText leaves the hint
// out, so comparing the two tells a hint from real text.
CString WindowText(RecordingEdit* pEdit)
{
    CString strText;
    pEdit->GetEditCtrl()->GetWindowText(strText);
    return strText;
}

} // namespace

TEST_F(EditControlTest, HintShowsWhileEmptyAndReadsAsEmpty)
{
    RecordingEdit* pEdit = AddEdit();
    ASSERT_TRUE(pEdit->GetEditCtrl() && pEdit->GetEditCtrl()->GetSafeHwnd());
    pEdit->SetEditHint(L"Search");
    EXPECT_EQ(WindowText(pEdit), L"Search");
    EXPECT_TRUE(pEdit->IsHintShown());
    // The window holds "Search" at this point, yet the control reports no text: the hint must not
    // be taken for input.
    EXPECT_EQ(pEdit->GetEditText(), L"");

    pEdit->SetEditText(L"abc");
    EXPECT_EQ(pEdit->GetEditText(), L"abc");
    EXPECT_FALSE(pEdit->IsHintShown());
    // A new hint replaces a shown old one only.
    pEdit->SetEditText(L"");
    pEdit->SetEditHint(L"Find");
    EXPECT_EQ(WindowText(pEdit), L"Find");
    // This text equals the first hint, which "Find" has replaced. It must be read back as typed
    // text and not be dropped as a hint.
    pEdit->SetEditText(L"Search");
    EXPECT_EQ(pEdit->GetEditText(), L"Search");
}

TEST_F(EditControlTest, TextOutlivesTheWindow)
{
    RecordingEdit* pEdit = AddEdit();
    pEdit->SetEditText(L"kept");
    // Taking the parent away destroys the edit window, so the text read next can only come from
    // the control itself.
    pEdit->SetParent(nullptr);
    EXPECT_FALSE(pEdit->GetEditCtrl()->GetSafeHwnd());
    EXPECT_EQ(pEdit->GetEditText(), L"kept");
    pEdit->SetParent(&bar);
    // The window is back once the control has a parent and a rectangle again, and it must be
    // filled with the kept text.
    pEdit->SetRect(CRect(4, 4, 130, 26));
    EXPECT_EQ(WindowText(pEdit), L"kept");
}

// The expected values fit adding the step first and then rounding on in the same direction to a
// multiple of it: 12 + 5 = 17 gives 20, 12 - 5 = 7 gives 5, and -3 - 5 = -8 gives -10. Results
// stop at the ends of the int range, so 2147483640 with step 20 gives 2147483647. Empty text
// counts as 0, and for "7 apples" the leading number is used.
TEST_F(EditControlTest, SpinStepMovesToTheNextMultipleWithinTheIntRange)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* text;
        int nStep;
        int nDirection;
        const wchar_t* expected;
    } cases[] = {
        {L"step 5 up", L"12", 5, 1, L"20"},
        {L"step 5 down", L"12", 5, -1, L"5"},
        {L"step 1 up", L"12", 1, 1, L"13"},
        {L"step 1 down", L"12", 1, -1, L"11"},
        {L"negative", L"-3", 5, -1, L"-10"},
        {L"empty text", L"", 1, 1, L"1"},
        {L"number then words", L"7 apples", 1, -1, L"6"},
        {L"largest int up", L"2147483647", 1, 1, L"2147483647"},
        {L"largest int, step 20", L"2147483640", 20, 1, L"2147483647"},
        {L"smallest int down", L"-2147483648", 1, -1, L"-2147483648"},
        {L"beyond the int range", L"99999999999999999999", 1, 1, L"2147483647"},
    };
    RecordingEdit* pEdit = AddEdit();
    for (const Case& c : cases) {
        site.m_codes.clear();
        pEdit->SetEditText(c.text);
        pEdit->OnSpin(c.nStep, c.nDirection);
        EXPECT_EQ(pEdit->GetEditText(), c.expected) << c.name;
        // The site hears of each step twice: first the direction, while it can still take the step
        // over, then that the spin is done. The second code comes even when the value was already
        // at its limit.
        const UINT nAsked = c.nDirection > 0 ? ktkEditNotifySpinUp : ktkEditNotifySpinDown;
        EXPECT_EQ(site.m_codes, (std::vector<UINT>{nAsked, ktkEditNotifySpinned})) << c.name;
    }
}

TEST_F(EditControlTest, SiteCanTakeTheSpinStep)
{
    RecordingEdit* pEdit = AddEdit();
    pEdit->SetEditText(L"12");
    // A nonzero answer to the spin-up code means the site has handled the step. The edit then
    // leaves its text alone and does not send the closing ktkEditNotifySpinned.
    site.m_spinAnswer = 1;
    pEdit->OnSpin(5, 1);
    EXPECT_EQ(pEdit->GetEditText(), L"12");
    EXPECT_EQ(site.m_codes, std::vector<UINT>{ktkEditNotifySpinUp});
    EXPECT_EQ(site.m_pNotifyControl, pEdit);
}

// The control spans x from 100 to 200. With no buttons the box ends 3 inside, at 197. The spin
// buttons take 17 off that (180), the buddy 18 (179) and both 35 (162). Alone, either button ends
// at 199; together the spin keeps that place and the buddy moves left to end at 182, where the
// spin begins.
TEST_F(EditControlTest, ButtonsAndBoxShareTheRightEnd)
{
    struct Case {
        const wchar_t* name;
        BOOL bSpin;
        int nBuddy;
        int nBoxRight;
        CRect rcSpin;
        CRect rcBuddy;
    } cases[] = {
        {L"plain", FALSE, 0, 200 - 3, CRect(0, 0, 0, 0), CRect(0, 0, 0, 0)},
        {L"spin", TRUE, 0, 200 - 20, CRect(182, 11, 199, 31), CRect(0, 0, 0, 0)},
        {L"buddy", FALSE, 7, 200 - 21, CRect(0, 0, 0, 0), CRect(181, 11, 199, 31)},
        {L"spin and buddy", TRUE, 7, 200 - 38, CRect(182, 11, 199, 31), CRect(164, 11, 182, 31)},
    };
    for (const Case& c : cases) {
        CKTKControlEdit edit;
        edit.ShowSpinButtons(c.bSpin);
        edit.SetBuddyButtonId(c.nBuddy);
        edit.SetLabelWidth(30);
        // The qualified call picks the base class's SetRect, not an override. This edit was never
        // put on a bar, so only the computed rectangles are under test.
        edit.CKTKControl::SetRect(CRect(100, 10, 200, 32));
        const CRect rcBox = edit.GetEditWindowRect();
        EXPECT_EQ(rcBox, CRect(134, 13, c.nBoxRight, 29)) << c.name;
        EXPECT_EQ(edit.GetSpinButtonsRect(), c.rcSpin) << c.name;
        EXPECT_EQ(edit.GetBuddyButtonRect(), c.rcBuddy) << c.name;
    }
}

TEST_F(EditControlTest, TypingNotifiesAndSettingTheTextDoesNot)
{
    RecordingEdit* pEdit = AddEdit();
    // A focus event of the display still pending for the new windows would
    // take the focus away while typing: the window typed into would then
    // be unfocused, and its changes no typing.
    FocusAndSettle(pEdit);
    // Gaining the focus has already sent a code, so the record is emptied to leave only what
    // setting and typing the text cause.
    site.m_codes.clear();
    pEdit->SetEditText(L"set");
    EXPECT_TRUE(site.m_codes.empty());
    // Each typed character gives its own EN_CHANGE, hence two codes for "xy". The characters land
    // after the text that was set.
    Type(pEdit, L"xy");
    EXPECT_EQ(site.m_codes, (std::vector<UINT>{EN_CHANGE, EN_CHANGE}));
    EXPECT_EQ(pEdit->GetEditText(), L"setxy");
}

TEST_F(EditControlTest, FocusComesAndGoesOnce)
{
    RecordingEdit* pEdit = AddEdit();
    pEdit->SetEditHint(L"hint");
    // The focus starts on the site's window, which is where it is expected to return when the
    // control gives it up.
    site.SetFocus();
    pEdit->SetFocused(TRUE);
    EXPECT_TRUE(pEdit->IsFocused());
    EXPECT_EQ(::GetFocus(), pEdit->GetEditCtrl()->m_hWnd);
    EXPECT_EQ(WindowText(pEdit), L"") << "the hint makes room for typing";
    EXPECT_EQ(bar.GetTrackingMode(), 1);
    // The control holds the mouse lock for as long as it has the focus. The checks after
    // SetFocused(FALSE) make sure that the lock is given back.
    EXPECT_TRUE(KTKGetMouseManager()->IsMouseLocked());

    pEdit->SetFocused(FALSE);
    EXPECT_FALSE(pEdit->IsFocused());
    EXPECT_EQ(::GetFocus(), site.m_hWnd);
    EXPECT_EQ(WindowText(pEdit), L"hint");
    EXPECT_FALSE(KTKGetMouseManager()->IsMouseLocked());
    // Exactly one code for each direction: the control's own focus change and the window's focus
    // messages must not both reach the site.
    EXPECT_EQ(site.m_codes, (std::vector<UINT>{EN_SETFOCUS, EN_KILLFOCUS}));
}

// Escape puts back the text held when the focus came and gives up the focus on both kinds of bar.
// Only the result differs: 0 on a normal bar, 1 on a popup.
TEST_F(EditControlTest, EscapeRestoresTheTextOfFocusTime)
{
    struct Case {
        KTKBarType barType;
        int nResult;
    } cases[] = {{ktkBarTypeNormal, 0}, {ktkBarTypePopup, 1}};
    for (const Case& c : cases) {
        SiteTestBar host{c.barType, &commandBars};
        host.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 50, 290, 80), &site, 2);
        auto* pEdit = new RecordingEdit;
        host.GetControls()->AddControl(pEdit);
        pEdit->SetRect(CRect(4, 4, 124, 26));
        pEdit->SetEditText(L"before");
        FocusAndSettle(pEdit);
        Type(pEdit, L"!");
        EXPECT_EQ(pEdit->GetEditText(), L"before!");
        EXPECT_EQ(pEdit->OnHookKeyDown(VK_ESCAPE, 0), c.nResult);
        EXPECT_EQ(pEdit->GetEditText(), L"before");
        EXPECT_FALSE(pEdit->IsFocused());
        // Tracking is ended by hand before the window goes, since the host is a local object that
        // dies at the end of each pass.
        host.SetTrackingMode(0);
        host.DestroyWindow();
    }
}

TEST_F(EditControlTest, ArrowsSpinOnlyAnEnabledWritableEdit)
{
    RecordingEdit* pEdit = AddEdit();
    pEdit->ShowSpinButtons(TRUE);
    pEdit->SetEditText(L"3");
    pEdit->SetFocused(TRUE);
    EXPECT_EQ(pEdit->OnHookKeyDown(VK_UP, 0), 1);
    EXPECT_EQ(pEdit->GetEditText(), L"4");
    EXPECT_EQ(pEdit->OnHookKeyDown(VK_DOWN, 0), 1);
    EXPECT_EQ(pEdit->GetEditText(), L"3");

    pEdit->SetReadOnly(TRUE);
    pEdit->OnHookKeyDown(VK_UP, 0);
    // The point lies 2 pixels inside the top left corner of the spin rectangle, which is the up
    // button. Key and click are both tried on the read-only edit.
    pEdit->OnClick(FALSE, pEdit->GetSpinButtonsRect().TopLeft() + CPoint(2, 2));
    EXPECT_EQ(pEdit->GetEditText(), L"3");
    // Only the two steps made while the edit was writable are recorded. The unchanged text alone
    // would not show that no step was attempted.
    EXPECT_EQ(pEdit->m_steps, (std::vector<int>{1, -1}));
}

TEST_F(EditControlTest, EnterAndTabGoToTheBarAndEditingKeysToTheWindow)
{
    RecordingEdit* pEdit = AddEdit();
    // Without the focus even an editing key gives 0, the same result that Enter and Tab give with
    // the focus. So the focus must be set before the remaining checks mean anything.
    EXPECT_EQ(pEdit->OnHookKeyDown(VK_LEFT, 0), 0) << "not focused";
    pEdit->SetFocused(TRUE);
    EXPECT_EQ(pEdit->OnHookKeyDown(VK_RETURN, 0), 0);
    EXPECT_EQ(pEdit->OnHookKeyDown(VK_TAB, 0), 0);
    EXPECT_EQ(pEdit->OnHookKeyDown(VK_LEFT, 0), 1);
    EXPECT_EQ(pEdit->OnHookKeyDown('A', 0), 2);
}

TEST_F(EditControlTest, EnterInTheWindowRunsTheControl)
{
    RecordingEdit* pEdit = AddEdit();
    pEdit->SetFocused(TRUE);
    // The key goes straight to the window and not through OnHookKeyDown, which returns 0 for
    // Enter. The window itself must therefore turn it into the control's command.
    pEdit->GetEditCtrl()->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(site.m_commands, std::vector<UINT>{200});
}

TEST_F(EditControlTest, HeldSpinButtonSpeedsUpWithTime)
{
    RecordingEdit* pEdit = AddEdit();
    pEdit->ShowSpinButtons(TRUE);
    pEdit->SetRect(CRect(4, 4, 130, 26));
    pEdit->SetEditText(L"0");
    // The start, then one reading per tick.
    clock.m_times = {0, 530, 2047, 2048, 5119, 5120};
    // The ticks and the button release are queued up front because OnClick does not return until
    // its loop has read the release.
    for (int i = 0; i < 5; ++i)
        bar.PostMessage(WM_TIMER, CKTKControlEdit::kSpinTimer);
    bar.PostMessage(WM_LBUTTONUP);
    ArmLoopGuard();
    pEdit->OnClick(FALSE, pEdit->GetSpinButtonsRect().TopLeft() + CPoint(2, 2));
    DisarmLoopGuard();
    // The click itself steps once by 1, before any tick. The ticks then step by 1 at 530 and 2047,
    // by 5 at 2048 and 5119, and by 20 at 5120. The readings sit on both sides of each threshold,
    // so a comparison that is off by one shows up here.
    EXPECT_EQ(pEdit->m_steps, (std::vector<int>{1, 1, 1, 5, 5, 20}));
    // The timer starts with a long first interval of 530 and is then set once to 100. It is not
    // set again on the later ticks.
    EXPECT_EQ(clock.m_intervals, (std::vector<UINT>{530, 100}));
    EXPECT_EQ(pEdit->GetPressed(), 0);
    EXPECT_NE(::GetCapture(), bar.m_hWnd);
}

// A button's loop that meets WM_QUIT must stop and put the message back, or the program's outer
// loop would never learn that it should end.
TEST_F(EditControlTest, LoopsEndOnQuitAndLeaveItQueued)
{
    struct Case {
        const wchar_t* name;
        BOOL bBuddy;
    } cases[] = {{L"spin", FALSE}, {L"buddy", TRUE}};
    RecordingEdit* pEdit = AddEdit();
    pEdit->ShowSpinButtons(TRUE);
    pEdit->SetBuddyButtonId(7);
    pEdit->SetRect(CRect(4, 4, 140, 26));
    for (const Case& c : cases) {
        site.m_codes.clear();
        const CRect rc = c.bBuddy ? pEdit->GetBuddyButtonRect() : pEdit->GetSpinButtonsRect();
        ::PostQuitMessage(7);
        ArmLoopGuard();
        pEdit->OnClick(FALSE, rc.TopLeft() + CPoint(2, 2));
        DisarmLoopGuard();
        MSG msg;
        // The quit message is removed as well as checked, so that the next case starts without
        // one. Its exit code must still be the 7 that was posted.
        ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << c.name;
        EXPECT_EQ(msg.wParam, 7u) << c.name;
        EXPECT_NE(::GetCapture(), bar.m_hWnd) << c.name;
        EXPECT_EQ(pEdit->GetPressed(), 0) << c.name;
        // Ending by WM_QUIT is no release over the button, so the buddy must not notify.
        EXPECT_EQ(std::count(site.m_codes.begin(), site.m_codes.end(), ktkEditNotifyBuddy), 0) << c.name;
    }
}

// The buddy acts on release, not on press. If the pointer has left the button by then, the press
// counts for nothing.
TEST_F(EditControlTest, BuddyNotifiesOnlyWhenReleasedOverIt)
{
    struct Case {
        const wchar_t* name;
        BOOL bMoveAway;
        size_t nNotified;
    } cases[] = {{L"released over", FALSE, 1}, {L"moved away", TRUE, 0}};
    RecordingEdit* pEdit = AddEdit();
    pEdit->SetBuddyButtonId(7);
    pEdit->SetRect(CRect(4, 4, 140, 26));
    for (const Case& c : cases) {
        site.m_codes.clear();
        if (c.bMoveAway)
            bar.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
        bar.PostMessage(WM_LBUTTONUP);
        ArmLoopGuard();
        pEdit->OnClick(FALSE, pEdit->GetBuddyButtonRect().TopLeft() + CPoint(2, 2));
        DisarmLoopGuard();
        EXPECT_EQ(static_cast<size_t>(std::count(site.m_codes.begin(), site.m_codes.end(), ktkEditNotifyBuddy)),
                  c.nNotified)
            << c.name;
        // The click marks the buddy part while the button is held. Afterwards the hot part must be
        // the box again, however the press ended.
        EXPECT_EQ(pEdit->GetSelected(), ktkEditPartBox) << c.name;
    }
}

TEST_F(EditControlTest, MouseMarksTheHotPart)
{
    RecordingEdit* pEdit = AddEdit();
    pEdit->ShowSpinButtons(TRUE);
    pEdit->SetBuddyButtonId(7);
    pEdit->SetRect(CRect(4, 4, 140, 26));
    // The control starts out hot on its box, so each move below only has to change the part.
    pEdit->SetSelected(ktkEditPartBox);
    const CRect rcSpin = pEdit->GetSpinButtonsRect();
    struct Case {
        CPoint point;
        int nPart;
    } cases[] = {
        {CPoint(rcSpin.left + 2, rcSpin.top + 1), ktkEditPartSpinUp},
        {CPoint(rcSpin.left + 2, rcSpin.bottom - 2), ktkEditPartSpinDown},
        {pEdit->GetBuddyButtonRect().CenterPoint(), ktkEditPartBuddy},
        {CPoint(10, 10), ktkEditPartBox},
    };
    for (const Case& c : cases) {
        pEdit->OnMouseMove(c.point);
        EXPECT_EQ(pEdit->GetSelected(), c.nPart);
    }
}

// The pointer over the edit window makes the control hot, as over its
// frame: the bar draws the hot box.
TEST_F(EditControlTest, PointerOverTheWindowMakesTheControlHot)
{
    RecordingEdit* pEdit = AddEdit();
    ASSERT_NE(pEdit->GetEditCtrl(), nullptr);
    ASSERT_TRUE(pEdit->GetEditCtrl()->GetSafeHwnd());
    ::FocusAndSettle(site.m_hWnd);
    // The control must not be hot yet, or the check after the mouse move would pass without the
    // move doing anything.
    ASSERT_EQ(pEdit->GetSelected(), 0);
    pEdit->GetEditCtrl()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(pEdit->GetSelected(), ktkEditPartBox);
    EXPECT_FALSE(pEdit->IsFocused());
}

// Cut needs a selection and a writable edit, copy needs only the selection, and paste needs only a
// writable edit.
TEST_F(EditControlTest, EditCommandsFollowSelectionAndWritability)
{
    struct Case {
        const wchar_t* name;
        BOOL bReadOnly;
        BOOL bSelection;
        BOOL bCut, bCopy, bPaste;
    } cases[] = {
        {L"writable, selection", FALSE, TRUE, TRUE, TRUE, TRUE},
        {L"writable, no selection", FALSE, FALSE, FALSE, FALSE, TRUE},
        {L"read-only, selection", TRUE, TRUE, FALSE, TRUE, FALSE},
        {L"read-only, no selection", TRUE, FALSE, FALSE, FALSE, FALSE},
    };
    RecordingEdit* pEdit = AddEdit();
    CKTKControlEditCtrl* pWnd = pEdit->GetEditCtrl();
    pEdit->SetEditText(L"clip");
    pWnd->SetSel(0, -1);
    // Copying puts text on the clipboard first. With an empty clipboard a disabled paste could not
    // be told from one that is disabled because the edit is read-only.
    pWnd->SendMessage(WM_COPY);
    ASSERT_TRUE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
    for (const Case& c : cases) {
        pEdit->SetReadOnly(c.bReadOnly);
        // SetSel(0, 0) leaves an empty selection, while SetSel(0, 2) selects two characters.
        pWnd->SetSel(0, c.bSelection ? 2 : 0);
        EXPECT_EQ(pWnd->IsCommandEnabled(CKTKCommandBarEditCtrl::kCommandCut), c.bCut) << c.name;
        EXPECT_EQ(pWnd->IsCommandEnabled(CKTKCommandBarEditCtrl::kCommandCopy), c.bCopy) << c.name;
        EXPECT_EQ(pWnd->IsCommandEnabled(CKTKCommandBarEditCtrl::kCommandPaste), c.bPaste) << c.name;
    }
}

TEST_F(EditControlTest, ContextMenuOffersTheEditCommands)
{
    RecordingEdit* pEdit = AddEdit();
    pEdit->SetReadOnly(TRUE);
    pEdit->SetEditText(L"text");
    pEdit->SetFocused(TRUE);
    pEdit->GetEditCtrl()->SetSel(0, 2);
    std::vector<std::pair<int, BOOL>> items;
    // ShowContextMenu returns only when the menu has closed, so this callback must be arranged
    // beforehand. It reads the items while the popup is still being tracked.
    AfterTracking([&] {
        CKTKMouseManager::CTrackArray& tracked = KTKGetMouseManager()->GetTrackArray();
        // The popup opened last is at the end of the track array. If that is the bar itself or
        // nothing at all, no menu came up, and tracking is ended so that the test fails instead of
        // hanging.
        CKTKCommandBar* pPopup = tracked.GetSize() ? tracked[tracked.GetSize() - 1] : nullptr;
        if (!pPopup || pPopup == &bar) {
            KTKGetMouseManager()->SendTrackLost();
            return;
        }
        for (int i = 0; i < pPopup->GetControls()->GetCount(); ++i) {
            CKTKControl* pItem = pPopup->GetControls()->GetAt(i);
            items.emplace_back(pItem->GetID(), pItem->GetEnabled());
        }
        // Closing the popup is what lets ShowContextMenu return.
        pPopup->OnTrackingLost();
    });
    EXPECT_TRUE(pEdit->GetEditCtrl()->ShowContextMenu(pEdit, CPoint(2, 2)));
    // With a selection in a read-only edit the states are off, on, off, as in the matching row of
    // EditCommandsFollowSelectionAndWritability.
    EXPECT_EQ(items, (std::vector<std::pair<int, BOOL>>{{0xE123, FALSE}, {0xE122, TRUE}, {0xE125, FALSE}}));
    EXPECT_TRUE(KTKGetMouseManager()->IsMouseLocked()) << "the focused control's lock is back";
}

TEST_F(EditControlTest, NoContextMenuWithoutTheCutString)
{
    RecordingEdit* pEdit = AddEdit();
    // Strings come from the resource handle, else the instance: neither
    // has it now.
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    // The whole module state is saved because later tests load their resources through it.
    const AFX_MODULE_STATE saved = *pState;
    pState->m_hCurrentInstanceHandle = pState->m_hCurrentResourceHandle = ::GetModuleHandleW(L"kernel32.dll");
    // A menu shown by mistake closes again.
    AfterTracking([] { KTKGetMouseManager()->SendTrackLost(); });
    // The result is kept and checked only after the state is restored, so no check runs while the
    // module handles are replaced.
    const BOOL bShown = pEdit->GetEditCtrl()->ShowContextMenu(pEdit, CPoint(2, 2));
    *pState = saved;
    // The guard must not wait on into a later test's popup.
    CancelAfterTracking();
    EXPECT_FALSE(bShown);
}

TEST_F(EditControlTest, CopyTakesTheEditPropertiesButTheIcon)
{
    CKTKControlEdit source;
    source.SetEditStyle(ES_NUMBER);
    source.SetHasLabel(TRUE);
    source.SetReadOnly(TRUE);
    source.SetEditHint(L"hint");
    source.SetEditText(L"text");
    source.ShowSpinButtons(TRUE);
    source.SetTextLimit(9);
    source.SetBuddyButtonId(7);
    source.SetEditIconId(5);
    CKTKControl* pClone = source.Clone();
    ASSERT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(CKTKControlEdit)));
    auto* pCopy = static_cast<CKTKControlEdit*>(pClone);
    EXPECT_EQ(pCopy->GetEditStyle(), static_cast<DWORD>(ES_NUMBER));
    EXPECT_TRUE(pCopy->GetHasLabel());
    EXPECT_TRUE(pCopy->GetReadOnly());
    EXPECT_EQ(pCopy->GetEditHint(), L"hint");
    EXPECT_EQ(pCopy->GetEditText(), L"text");
    EXPECT_TRUE(pCopy->IsSpinButtonsVisible());
    EXPECT_EQ(pCopy->GetTextLimit(), 9);
    EXPECT_EQ(pCopy->GetBuddyButtonId(), 7);
    // The icon id stays 0 in the copy although the source has 5.
    EXPECT_EQ(pCopy->GetEditIconId(), 0);
    // Compare must therefore leave the icon out as well, or a fresh copy would differ from its
    // source.
    EXPECT_TRUE(pCopy->Compare(&source));
    // The clone belongs to the caller and is given up through its reference count, unlike the
    // source, which is a local object.
    pClone->InternalRelease();
}

TEST_F(EditControlTest, ShellAutoCompleteListensWhileFocused)
{
    RecordingEdit* pEdit = AddEdit();
    // Nonzero flags create the auto-complete object at once, tied to the edit window. It becomes
    // the active one only while the edit has the focus, and setting the flags to 0 removes it.
    pEdit->SetShellAutoComplete(SHACF_FILESYSTEM);
    CKTKControlComboBoxAutoCompleteWnd* pAutoComplete = pEdit->GetAutoCompleteWnd();
    ASSERT_NE(pAutoComplete, nullptr) << "the shell's auto-complete is there";
    EXPECT_EQ(pAutoComplete->GetEditWindow(), pEdit->GetEditCtrl()->m_hWnd);
    pEdit->SetFocused(TRUE);
    EXPECT_EQ(CKTKControlComboBoxAutoCompleteWnd::GetActive(), pAutoComplete);
    pEdit->SetFocused(FALSE);
    EXPECT_EQ(CKTKControlComboBoxAutoCompleteWnd::GetActive(), nullptr);
    pEdit->SetShellAutoComplete(0);
    EXPECT_EQ(pEdit->GetAutoCompleteWnd(), nullptr);
}

TEST_F(EditControlTest, FocusLeavesATrackingBarInItsMode)
{
    RecordingEdit* pEdit = AddEdit();
    // The bar is already tracking in mode 2. Focusing an edit on a bar that is not tracking sets
    // mode 1, which must not overwrite the mode here.
    bar.SetTrackingMode(2, FALSE);
    pEdit->SetFocused(TRUE);
    EXPECT_EQ(bar.GetTrackingMode(), 2);
    EXPECT_EQ(bar.GetSelected(), pEdit->GetIndex());
}

TEST_F(EditControlTest, AFocusedEditDiesWithoutTellingTheSite)
{
    // Placed on the bar but in no control list, so the control itself
    // still owns its window when it goes.
    auto* pEdit = new RecordingEdit;
    pEdit->SetParent(&bar);
    pEdit->SetRect(CRect(4, 4, 124, 26));
    const HWND hWndEdit = pEdit->GetEditCtrl()->GetSafeHwnd();
    ASSERT_NE(hWndEdit, nullptr);
    FocusAndSettle(pEdit);
    ASSERT_TRUE(KTKGetMouseManager()->IsMouseLocked());
    // The code sent for gaining the focus is cleared away, so anything recorded from here on comes
    // from the destruction.
    site.m_codes.clear();

    // This drops the last reference while the edit still has the focus. The window and the mouse
    // lock must go with it, but no EN_KILLFOCUS may reach the site from a control that is being
    // destroyed.
    pEdit->InternalRelease();

    EXPECT_FALSE(::IsWindow(hWndEdit));
    EXPECT_TRUE(site.m_codes.empty());
    EXPECT_FALSE(KTKGetMouseManager()->IsMouseLocked());
}

namespace edit_teardown_test {

namespace {

// A site that deletes the edit's bar on the message (and notification
// code) it is told; the bar says when it went.
bool g_bInDeletingHandler = false;
// Set by the bar's destructor and reset for every case, so that one case cannot pass on the result
// of another.
bool g_bBarGone = false;
bool g_bBarGoneInHandler = false;

// Its destructor copies the state of g_bInDeletingHandler, which records whether the bar died
// inside the site's handler or later.
class DoomedBar : public SiteTestBar {
public:
    using SiteTestBar::SiteTestBar;
    ~DoomedBar() override
    {
        g_bBarGone = true;
        g_bBarGoneInHandler = g_bInDeletingHandler;
    }
};

// Deletes the bar from within its own message handling, at a moment when the edit's OnClick is
// still on the call stack. Which message triggers this, and how many matches pass first, is set
// per case.
class BarDeletingSite : public EditSite {
public:
    CKTKCommandBar* m_pDoomed = nullptr;
    UINT m_nMessage = 0;
    UINT m_nCode = 0;
    // Matching messages let through before the one that deletes.
    int m_nSpared = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // lParam is read as a notification only once the message is known to be
        // WM_KTK_CONTROLNOTIFY; for other messages the code is ignored.
        const bool bMatch = message == m_nMessage &&
                            (message != WM_KTK_CONTROLNOTIFY ||
                             reinterpret_cast<const NMKTKCONTROL*>(lParam)->hdr.code == m_nCode);
        // The counter goes down only on a match while a bar is still set. With 1, the first match
        // passes and leaves 0, and the second one deletes.
        if (bMatch && m_pDoomed && m_nSpared-- == 0) {
            CKTKCommandBar* pBar = m_pDoomed;
            // The pointer is cleared before the bar is destroyed, so a matching message sent
            // during the destruction cannot start a second deletion.
            m_pDoomed = nullptr;
            g_bInDeletingHandler = true;
            pBar->DestroyBar();
            // This gives up the test's own reference. The running loop has to keep the bar alive
            // beyond this point, until it has ended.
            pBar->InternalRelease();
            g_bInDeletingHandler = false;
        }
        return EditSite::WindowProc(message, wParam, lParam);
    }
};

TEST(EditTeardownTest, ASiteDeletingTheBarDuringAHeldButtonEndsTheLoopFirst)
{
    const struct {
        const char* name;
        BOOL bBuddy;
        UINT nMessage;
        UINT nCode;
        // With 0 spared, the step made by the click itself deletes the bar. With 1, that step
        // passes and the one from the posted timer tick deletes it.
        int nSpared;
    } cases[] = {
        {"the spin's first step", FALSE, WM_KTK_CONTROLNOTIFY, ktkEditNotifySpinUp, 0},
        {"a held spin's step", FALSE, WM_KTK_CONTROLNOTIFY, ktkEditNotifySpinUp, 1},
        {"a message the buddy's loop dispatches", TRUE, WM_APP, 0, 0},
    };
    ScriptedSpinClock clock;
    KTKSetEditSpinClock(&clock);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestLook look;
        SiteTestCollection commandBars;
        BarDeletingSite site;
        OpenSite(look, commandBars, site);
        g_bBarGone = false;
        g_bBarGoneInHandler = false;
        // The bar is on the heap because the site releases it during the click; the test does not
        // delete it.
        auto* pBar = new DoomedBar(ktkBarTypeNormal, &commandBars);
        ASSERT_TRUE(pBar->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 40), &site, 1));
        auto* pEdit = new RecordingEdit;
        pBar->GetControls()->AddControl(pEdit);
        pEdit->ShowSpinButtons(!c.bBuddy);
        pEdit->SetBuddyButtonId(c.bBuddy ? 7 : 0);
        pEdit->SetRect(CRect(4, 4, 140, 26));
        // The rectangle is copied before the click because the edit may no longer exist
        // afterwards.
        const CRect rcButton = c.bBuddy ? pEdit->GetBuddyButtonRect() : pEdit->GetSpinButtonsRect();
        site.m_pDoomed = pBar;
        site.m_nMessage = c.nMessage;
        site.m_nCode = c.nCode;
        site.m_nSpared = c.nSpared;
        // The buddy case needs a message that its loop hands on to the site; the spin cases need a
        // timer tick that makes a held step.
        if (c.nMessage == WM_APP)
            site.PostMessage(WM_APP);
        else
            pBar->PostMessage(WM_TIMER, CKTKControlEdit::kSpinTimer);
        pBar->PostMessage(WM_LBUTTONUP);

        // From here on neither pBar nor pEdit may be used; the checks below look only at the
        // flags, the site and the capture.
        pEdit->OnClick(FALSE, rcButton.TopLeft() + CPoint(2, 2));

        EXPECT_TRUE(g_bBarGone);
        // The bar is gone after the click but did not go inside the handler: the loop ended first
        // and the last reference was dropped after that.
        EXPECT_FALSE(g_bBarGoneInHandler);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(std::count(site.m_codes.begin(), site.m_codes.end(), ktkEditNotifyBuddy), 0);
        site.DestroyWindow();
    }
    // The installed clock is a local object, so the pointer to it must not outlive this test.
    KTKSetEditSpinClock(nullptr);
}

} // namespace

} // namespace edit_teardown_test
