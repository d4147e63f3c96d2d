// Combo boxes on a bar: editable and list kinds, inline completion, the
// hint, Escape, the drop-down list's size, keys and mouse, the order of
// the combo notifications, the layout hooks and the frame of the list.

#include <cwctype>
#include <initializer_list>
#include <vector>

#include "bar_site_fixture.h"
#include "canvas.h"
#include "tool_bar_fixture.h"

#include "toolkit/commandbars/CommandBarMessages.h"

#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlComboBoxEditCtrl.h"
#include "toolkit/commandbars/ControlComboBoxList.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"

namespace {

// Fixture for combos on the test bar. The base class supplies the bar, its site and the look; the
// helpers here build a combo, type into it and read back its edit and list windows. Tests that
// open a drop-down by index count on the combo being control 0.
class ComboBoxTest : public BarSiteTest {
protected:
    // This body runs before the base fixture is torn down, so the mouse manager drops its tracking
    // while the bar and the site still exist.
    ~ComboBoxTest() override { KTKGetMouseManager()->SendTrackLost(); }

    // A combo box on the bar at (4, 4, 154, 26) holding the items.
    CKTKControlComboBox* AddCombo(BOOL bEditable, std::initializer_list<const wchar_t*> items)
    {
        // The cast holds because the control type asked for is the combo box. The id 200 is also
        // the command the site records when an item is chosen.
        auto* pCombo = static_cast<CKTKControlComboBox*>(bar.GetControls()->AddByType(ktkControlComboBox, 200));
        // TRUE makes the combo editable, with an edit window of its own; FALSE leaves a plain list
        // to pick from.
        pCombo->SetDropDown(bEditable);
        for (const wchar_t* pszItem : items)
            pCombo->AddString(pszItem);
        // Placing the control by hand spares the tests a layout pass and fixes the coordinates
        // they use: 150 wide, with the right edge at 154.
        pCombo->SetRect(CRect(4, 4, 154, 26));
        return pCombo;
    }
    // Null for a list combo, so the helpers that send messages to the edit window are for editable
    // combos.
    static HWND Edit(CKTKControlComboBox* pCombo) { return pCombo->GetEditHwnd(); }
    // Each key as the bar hands it to the focused combo box first, then
    // its character to the edit window.
    static void Type(CKTKControlComboBox* pCombo, const wchar_t* pszText)
    {
        // Handles letters and backspace, whose key codes follow directly from the character;
        // punctuation would need a real keyboard mapping.
        for (const wchar_t* p = pszText; *p; p++) {
            // Letter keys have the code of the capital letter, so 'a' goes out as key 0x41.
            // Backspace is 8 both as a key and as a character, which lets a test type "\b".
            const UINT nKey = *p == VK_BACK ? VK_BACK : ::towupper(*p);
            // A result of 2 passes the key on to the edit window. On any other result the
            // character is dropped, as it would be for a key the combo kept for itself. The
            // character is sent, not posted, so the edit window has dealt with it before the next
            // key.
            if (pCombo->OnHookKeyDown(nKey, 1) == 2)
                ::SendMessageW(Edit(pCombo), WM_CHAR, *p, 1);
        }
    }
    static CString WindowText(HWND hWnd)
    {
        // Zeroed, so a window without text reads as an empty string. Texts are cut at 255
        // characters.
        wchar_t sz[256] = {};
        ::GetWindowTextW(hWnd, sz, 256);
        return sz;
    }
    static std::pair<DWORD, DWORD> Selection(HWND hWnd)
    {
        // EM_GETSEL fills these two in full; its return value packs both ends into 16 bits each.
        DWORD dwStart = 0;
        DWORD dwEnd = 0;
        ::SendMessageW(hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
        return {dwStart, dwEnd};
    }
    // The text colour the edit window gives new text.
    static COLORREF EditTextColor(HWND hWnd)
    {
        // EM_GETCHARFORMAT is a rich edit message, and cbSize tells the control which version of
        // the structure it is to fill. SCF_DEFAULT asks for the default format, not that of the
        // selection.
        CHARFORMAT2W cf{};
        cf.cbSize = sizeof(cf);
        ::SendMessageW(hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
        return cf.crTextColor;
    }
    static CKTKControlComboBoxList* List(CKTKControlComboBox* pCombo) { return pCombo->GetList(); }
    // The rectangle is in screen coordinates and takes in the frame, so its height is more than
    // that of the rows.
    CRect ListWindowRect(CKTKControlComboBox* pCombo) const
    {
        CRect rc;
        List(pCombo)->GetWindowRect(&rc);
        return rc;
    }
};

TEST_F(ComboBoxTest, NewComboIsAListAndTakesAnEditWindowWhenEditable)
{
    // This combo is on no bar, so the values read here are those its constructor sets.
    CKTKControlComboBox combo;
    EXPECT_FALSE(combo.GetDropDown());
    EXPECT_EQ(combo.GetWidth(), 100);
    EXPECT_EQ(combo.GetDropDownItemCount(), 12);
    EXPECT_EQ(combo.GetCurSel(), -1);

    // Both combos get the same id and rectangle, which does no harm as they are looked at only
    // through their pointers.
    CKTKControlComboBox* pList = AddCombo(FALSE, {L"one"});
    EXPECT_EQ(Edit(pList), nullptr);
    CKTKControlComboBox* pEditable = AddCombo(TRUE, {L"one"});
    ASSERT_NE(Edit(pEditable), nullptr);
    EXPECT_EQ(::GetParent(Edit(pEditable)), bar.m_hWnd);
    EXPECT_TRUE(::IsWindowVisible(Edit(pEditable)));
    // Going back to a list must drop the edit control too, not just hide it.
    pEditable->SetDropDown(FALSE);
    EXPECT_EQ(pEditable->GetEditCtrl(), nullptr);
}

TEST_F(ComboBoxTest, OpeningAnEditableComboFocusesItsEdit)
{
    CKTKControlComboBox* pCombo = AddCombo(TRUE, {L"one", L"two"});
    // Opens the drop-down of the control at index 0, the only one on the bar.
    ASSERT_TRUE(bar.SetPopupedControl(0));
    EXPECT_EQ(::GetFocus(), Edit(pCombo));
    EXPECT_TRUE(pCombo->IsFocused());
    EXPECT_TRUE(pCombo->GetPopuped());
    // The bar still tracks with a popup open.
    EXPECT_EQ(bar.GetTrackingMode(), 2);
    EXPECT_TRUE(List(pCombo)->IsWindowVisible());
}

TEST_F(ComboBoxTest, TypingCompletesFromTheFirstMatchInListOrder)
{
    // "xab" holds the typed "ab" but does not start with it, so it must be passed over. "abd" then
    // wins over "abc" because it comes first in the list, not in the alphabet.
    const struct {
        const char* name;
        std::initializer_list<const wchar_t*> items;
        const wchar_t* typed;
        const wchar_t* shown;
    } cases[] = {
        {"two matches", {L"abc", L"abd"}, L"ab", L"abc"},
        {"first item not matching", {L"xab", L"abd", L"abc"}, L"ab", L"abd"},
        {"one letter", {L"Projector 0001", L"Projector 0002"}, L"P", L"Projector 0001"},
        {"one match", {L"abc"}, L"ab", L"abc"},
        {"no match", {L"xyz"}, L"ab", L"ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts with an empty bar, so no items or text carry over from the round
        // before.
        bar.GetControls()->RemoveAll();
        CKTKControlComboBox* pCombo = AddCombo(TRUE, c.items);
        pCombo->SetAutoComplete(TRUE);
        // The edit window needs the focus first, as it would have when a user types.
        FocusAndSettle(Edit(pCombo));
        Type(pCombo, c.typed);
        EXPECT_EQ(WindowText(Edit(pCombo)), CString(c.shown));
        // The completed part is selected, so typing on replaces it.
        EXPECT_EQ(Selection(Edit(pCombo)).first, static_cast<DWORD>(CString(c.typed).GetLength()));
        // After "P" the selection runs from 1 to 14, the length of "Projector 0001". With no match
        // both ends are 2: a bare caret after the typed text.
        EXPECT_EQ(Selection(Edit(pCombo)).second, static_cast<DWORD>(CString(c.shown).GetLength()));
        // Takes the focus off the edit window before the next round removes its combo.
        FocusAndSettle(site.m_hWnd);
    }
}

// A completion longer than the box shows its start, where the typing goes
// on, not its end.
TEST_F(ComboBoxTest, ACompletionLongerThanTheBoxShowsItsStart)
{
    CKTKControlComboBox* pCombo =
        AddCombo(TRUE, {L"Projector 0001 of the north wall, second row, left of the main screen"});
    pCombo->SetAutoComplete(TRUE);
    FocusAndSettle(Edit(pCombo));
    Type(pCombo, L"Pr");
    ASSERT_EQ(Selection(Edit(pCombo)).first, 2u);
    // Starts at -1, so a message that is not answered fails the check below instead of passing as
    // position 0.
    POINTL ptFirst{-1, -1};
    ::SendMessageW(Edit(pCombo), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&ptFirst), 0);
    // The point is that of character 0. If the edit window had scrolled to the end of the long
    // text, the first character would lie left of the window and x would be negative.
    EXPECT_GE(ptFirst.x, 0);
    CRect rcEdit;
    ::GetClientRect(Edit(pCombo), &rcEdit);
    EXPECT_LT(ptFirst.x, rcEdit.Width() / 2);
}

TEST_F(ComboBoxTest, AnItemLongerThanTheBoxPickedByKeyShowsItsStart)
{
    CKTKControlComboBox* pCombo = AddCombo(
        TRUE, {L"Projector 0001 of the north wall, second row", L"Projector 0002 of the north wall, second row"});
    ASSERT_TRUE(bar.SetPopupedControl(0));
    // The same check as for a long completion: the first character must lie inside the left half
    // of the edit window.
    const auto startShown = [&] {
        POINTL ptFirst{-1, -1};
        ::SendMessageW(Edit(pCombo), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&ptFirst), 0);
        CRect rcEdit;
        ::GetClientRect(Edit(pCombo), &rcEdit);
        return ptFirst.x >= 0 && ptFirst.x < rcEdit.Width() / 2;
    };
    // Nothing is selected at first (-1), so the first Down gives item 0 and the second gives item
    // 1. The second step shows that replacing one long text by another does not leave the window
    // scrolled.
    for (int nItem : {0, 1}) {
        SCOPED_TRACE(nItem);
        pCombo->OnHookKeyDown(VK_DOWN, 0);
        ASSERT_EQ(pCombo->GetCurSel(), nItem);
        EXPECT_TRUE(startShown());
    }
}

TEST_F(ComboBoxTest, BackspaceCompletesNothing)
{
    CKTKControlComboBox* pCombo = AddCombo(TRUE, {L"abc"});
    pCombo->SetAutoComplete(TRUE);
    FocusAndSettle(Edit(pCombo));
    Type(pCombo, L"ab");
    // The typed "ab" has become "abc" with the "c" selected, so the Backspace below has a
    // selection to delete.
    ASSERT_EQ(WindowText(Edit(pCombo)), CString(L"abc"));
    // Backspace deletes the completed part and nothing comes back.
    Type(pCombo, L"\b");
    EXPECT_EQ(WindowText(Edit(pCombo)), CString(L"ab"));
    // The combo's own text must follow the window, not keep the completed item.
    EXPECT_EQ(pCombo->GetText(), CString(L"ab"));
}

TEST_F(ComboBoxTest, HintIsGreyUntilTheEditHasTheFocus)
{
    CKTKControlComboBox* pCombo = AddCombo(TRUE, {L"one"});
    pCombo->SetEditHint(L"Search");
    // The hint stands in the edit window as ordinary text, so the window and GetText have to be
    // read separately: one shows "Search", the other is empty.
    EXPECT_EQ(WindowText(Edit(pCombo)), CString(L"Search"));
    EXPECT_TRUE(pCombo->GetText().IsEmpty());
    EXPECT_EQ(EditTextColor(Edit(pCombo)), ::GetSysColor(COLOR_GRAYTEXT));

    FocusAndSettle(Edit(pCombo));
    // Taking the focus must clear the hint, or the user would type into it.
    EXPECT_TRUE(WindowText(Edit(pCombo)).IsEmpty());
    EXPECT_EQ(EditTextColor(Edit(pCombo)), ::GetSysColor(COLOR_WINDOWTEXT));

    FocusAndSettle(site.m_hWnd);
    EXPECT_EQ(WindowText(Edit(pCombo)), CString(L"Search"));
    EXPECT_EQ(EditTextColor(Edit(pCombo)), ::GetSysColor(COLOR_GRAYTEXT));

    // A text equal to the hint reads empty; a new hint replaces a shown
    // one and leaves a real text alone.
    pCombo->SetText(L"Search");
    // The combo tells a hint from a text by comparing them, so a real text with the same wording
    // cannot be read back.
    EXPECT_TRUE(pCombo->GetText().IsEmpty());
    pCombo->SetEditHint(L"Find");
    EXPECT_EQ(WindowText(Edit(pCombo)), CString(L"Find"));
    pCombo->SetText(L"other");
    pCombo->SetEditHint(L"Look");
    EXPECT_EQ(pCombo->GetText(), CString(L"other"));
    EXPECT_EQ(EditTextColor(Edit(pCombo)), ::GetSysColor(COLOR_WINDOWTEXT));

    // A hint given before the edit window exists shows in the new window.
    auto* pEarly = static_cast<CKTKControlComboBox*>(bar.GetControls()->AddByType(ktkControlComboBox, 201));
    pEarly->SetDropDown(TRUE);
    pEarly->SetEditHint(L"Early");
    pEarly->SetRect(CRect(160, 4, 260, 26));
    EXPECT_EQ(WindowText(Edit(pEarly)), CString(L"Early"));
    EXPECT_EQ(EditTextColor(Edit(pEarly)), ::GetSysColor(COLOR_GRAYTEXT));
}

TEST_F(ComboBoxTest, EscapeRestoresSelectionAndTextOfFocusTime)
{
    CKTKControlComboBox* pCombo = AddCombo(TRUE, {L"one", L"two", L"three"});
    // Selected before the focus arrives, so item 1 and "two" are what Escape has to bring back.
    pCombo->SetCurSel(1);
    FocusAndSettle(Edit(pCombo));
    ASSERT_TRUE(pCombo->IsFocused());
    // Selection and text are both changed while focused, so that restoring just one of them would
    // fail the test.
    pCombo->SetCurSel(2);
    Type(pCombo, L"x");
    ASSERT_NE(pCombo->GetText(), CString(L"two"));
    // On a tool bar the bar sees the key afterwards.
    EXPECT_EQ(pCombo->OnHookKeyDown(VK_ESCAPE, 0), 0);
    EXPECT_EQ(pCombo->GetCurSel(), 1);
    EXPECT_EQ(pCombo->GetText(), CString(L"two"));
    EXPECT_FALSE(pCombo->IsFocused());
    EXPECT_NE(::GetFocus(), Edit(pCombo));
}

TEST_F(ComboBoxTest, ClosingAListWithoutAChoiceRestoresTheSelection)
{
    CKTKControlComboBox* pCombo = AddCombo(FALSE, {L"one", L"two", L"three"});
    pCombo->SetCurSel(0);
    ASSERT_TRUE(bar.SetPopupedControl(0));
    // Moves the selection in the open list as hovering or the arrow keys would, without choosing
    // the item.
    List(pCombo)->SetCurSel(2);
    // Drops the codes sent so far, so the CBN_SELCHANGE expected below can come only from the
    // close, when the selection goes back from 2 to 0.
    site.m_notifyCodes.clear();
    // An index of -1 closes whichever drop-down is open.
    bar.SetPopupedControl(-1);
    EXPECT_EQ(pCombo->GetCurSel(), 0);
    EXPECT_EQ(site.m_notifyCodes, (std::vector<UINT>{CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_FALSE(List(pCombo)->IsWindowVisible());
    // Closing hides the list window but keeps it, and with it the items it holds.
    EXPECT_NE(List(pCombo)->m_hWnd, nullptr);
}

TEST_F(ComboBoxTest, NotificationsComeInTheComboBoxOrder)
{
    // Each case runs its steps through a plain function pointer, so the lambdas can capture
    // nothing and get the bar and the combo as arguments.
    const struct {
        const char* name;
        BOOL bEditable;
        void (*run)(CKTKCommandBar& bar, CKTKControlComboBox* pCombo);
        std::vector<UINT> codes;
    } cases[] = {
        {"opened and closed", FALSE,
         [](CKTKCommandBar& bar, CKTKControlComboBox*) {
             bar.SetPopupedControl(0);
             bar.SetPopupedControl(-1);
         },
         {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}},
        {"item chosen by the mouse", FALSE,
         [](CKTKCommandBar& bar, CKTKControlComboBox* pCombo) {
             bar.SetPopupedControl(0);
             pCombo->GetList()->SetCurSel(1);
             // The button goes up without ever having gone down in the list, and that alone
             // chooses the item. The command code comes last, after the list has closed.
             pCombo->GetList()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
         },
         {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP, ktkControlNotifyExecute}},
        {"focus taken and left", FALSE,
         [](CKTKCommandBar&, CKTKControlComboBox* pCombo) {
             pCombo->SetFocused(TRUE);
             pCombo->SetFocused(FALSE);
         },
         {CBN_SETFOCUS, CBN_SELENDCANCEL, CBN_KILLFOCUS}},
        {"arrow and Enter on a focused list", FALSE,
         [](CKTKCommandBar&, CKTKControlComboBox* pCombo) {
             pCombo->SetFocused(TRUE);
             pCombo->OnHookKeyDown(VK_DOWN, 0);
             // Stands for Enter: the selection the arrow key made is accepted, so CBN_SELENDOK
             // comes and no CBN_SELENDCANCEL.
             pCombo->OnExecute();
         },
         // Running the command ends the bar's tracking and so the focus.
         {CBN_SETFOCUS, CBN_SELCHANGE, CBN_SELENDOK, CBN_KILLFOCUS, ktkControlNotifyExecute}},
        {"typing", TRUE,
         [](CKTKCommandBar&, CKTKControlComboBox* pCombo) {
             ::SetFocus(pCombo->GetEditHwnd());
             Type(pCombo, L"t");
             ::SetFocus(pCombo->GetParent()->GetSite()->m_hWnd);
         },
         {CBN_SETFOCUS, CBN_EDITCHANGE, CBN_KILLFOCUS}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar.GetControls()->RemoveAll();
        CKTKControlComboBox* pCombo = AddCombo(c.bEditable, {L"one", L"two", L"three"});
        // Forgets what setting up the combo may have sent, so that only the steps of the case
        // count.
        site.m_notifyCodes.clear();
        c.run(bar, pCombo);
        // Codes that arrive through posted messages have to be in before the comparison.
        PumpSiteMessages();
        EXPECT_EQ(site.m_notifyCodes, c.codes);
        // Ends any tracking the case left on, as a bar still tracking would change what the next
        // case sends.
        bar.SetTrackingMode(FALSE);
    }
}

TEST_F(ComboBoxTest, WheelMovesTheSelectionOfAFocusedClosedCombo)
{
    const struct {
        const char* name;
        BOOL bFocused;
        BOOL bOpen;
        int nHandled;
        int nSel;
    } cases[] = {
        {"focused and closed", TRUE, FALSE, TRUE, 1},
        {"not focused", FALSE, FALSE, FALSE, 0},
        {"drop-down open", TRUE, TRUE, FALSE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar.GetControls()->RemoveAll();
        CKTKControlComboBox* pCombo = AddCombo(FALSE, {L"one", L"two", L"three"});
        pCombo->SetCurSel(0);
        pCombo->SetFocused(c.bFocused);
        if (c.bOpen)
            bar.SetPopupedControl(0);
        // The wheel distance is in the high word. A negative one means a turn towards the user,
        // which moves down the list: one notch takes the selection from 0 to 1. FALSE leaves the
        // message to others, such as an open list.
        EXPECT_EQ(pCombo->OnHookMouseWheel(MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0), c.nHandled);
        EXPECT_EQ(pCombo->GetCurSel(), c.nSel);
        bar.SetTrackingMode(FALSE);
    }
}

TEST_F(ComboBoxTest, DropDownIsItemCountHighAndMruWide)
{
    // The list shows as many rows as it has items, but at least 1 and at most the default of 12:
    // 30 items give 12 rows, 3 give 3 and none gives 1.
    const struct {
        const char* name;
        int nItems;
        int nMRUWidth;
        int nRows;
        int nWidth;
    } cases[] = {
        {"long list", 30, 0, 12, 150},
        {"short list", 3, 0, 3, 150},
        {"empty list", 0, 0, 1, 150},
        {"MRU width", 3, 300, 3, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar.GetControls()->RemoveAll();
        CKTKControlComboBox* pCombo = AddCombo(FALSE, {});
        pCombo->SetWidth(150);
        for (int i = 0; i < c.nItems; i++)
            pCombo->AddString(L"item");
        // A width of 0 leaves the list as wide as the combo, 150; a width of 300 takes its place.
        List(pCombo)->SetMRUWidth(c.nMRUWidth);
        ASSERT_TRUE(bar.SetPopupedControl(0));
        // Asked of the list itself, because the row height depends on the font.
        const int nItemHeight = static_cast<int>(List(pCombo)->SendMessage(LB_GETITEMHEIGHT));
        // The 4 is what the window adds above and below the rows. With rows 16 high, 12 of them
        // would make 12 * 16 + 4 = 196.
        EXPECT_EQ(ListWindowRect(pCombo).Height(), nItemHeight * c.nRows + 4);
        EXPECT_EQ(ListWindowRect(pCombo).Width(), c.nWidth);
        bar.SetPopupedControl(-1);
    }
}

TEST_F(ComboBoxTest, AListClosedByItsKeyLeavesTheNextDropDownClosed)
{
    CKTKControlComboBox* pCombo = AddCombo(TRUE, {L"one", L"two"});
    auto* pPopup = static_cast<CKTKControlPopup*>(bar.GetControls()->AddByType(ktkControlButtonPopup, 300));
    // Gives the popup something to show, so that staying closed later is the bar's decision and
    // not for want of content.
    pPopup->GetCommandBar()->GetControls()->AddByType(ktkControlButton, 301);
    pPopup->SetRect(CRect(160, 4, 200, 26));
    pCombo->SetFocused(TRUE);
    // The same key opens the list on the first press and closes it on the second.
    for (const BOOL bOpen : {TRUE, FALSE}) {
        pCombo->OnHookKeyDown(VK_F4, 0);
        ASSERT_EQ(pCombo->GetPopuped(), bOpen);
    }
    // The bar tracks the keyboard again, as after Escape out of a
    // drop-down: Tab selects the next control without opening it.
    EXPECT_EQ(bar.GetTrackingMode(), 1);
    bar.OnHookKeyDown(VK_TAB, 0);
    // Index 1 is the popup added after the combo. It is selected, yet no drop-down is open on the
    // bar.
    EXPECT_EQ(bar.GetSelected(), 1);
    EXPECT_EQ(bar.GetPopuped(), -1);
}

TEST_F(ComboBoxTest, TypingALetterInAnOpenListSelectsTheNextMatch)
{
    CKTKControlComboBox* pCombo = AddCombo(FALSE, {L"apple", L"banana", L"berry", L"cherry"});
    ASSERT_TRUE(bar.SetPopupedControl(0));
    // The search starts after the current item: from "banana" at 1, 'B' must find "berry" at 2 and
    // not stay where it is.
    List(pCombo)->SetCurSel(1);
    EXPECT_EQ(List(pCombo)->OnHookKeyDown('B', 0), 1);
    EXPECT_EQ(pCombo->GetCurSel(), 2);
    EXPECT_EQ(pCombo->GetDisplayText(), CString(L"berry"));
    // The list keeps the key (result 1) and goes on from the item just found, so 'C' reaches
    // "cherry".
    EXPECT_EQ(List(pCombo)->OnHookKeyDown('C', 0), 1);
    EXPECT_EQ(pCombo->GetDisplayText(), CString(L"cherry"));
}

TEST_F(ComboBoxTest, ButtonUpOnAnItemChoosesIt)
{
    CKTKControlComboBox* pCombo = AddCombo(FALSE, {L"one", L"two", L"three"});
    ASSERT_TRUE(bar.SetPopupedControl(0));
    const int nItemHeight = static_cast<int>(List(pCombo)->SendMessage(LB_GETITEMHEIGHT));
    // The middle of the second row: with rows 16 high, y is 16 + 8 = 24, which lies in item 1.
    const CPoint ptItem(10, nItemHeight + nItemHeight / 2);
    // The move hot-tracks the item; no button went down in the list.
    List(pCombo)->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptItem.x, ptItem.y));
    EXPECT_EQ(List(pCombo)->GetCurSel(), 1);
    List(pCombo)->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptItem.x, ptItem.y));
    EXPECT_EQ(pCombo->GetCurSel(), 1);
    EXPECT_EQ(pCombo->GetDisplayText(), CString(L"two"));
    EXPECT_FALSE(pCombo->GetPopuped());
    // Exactly one command, with the combo's id: the choice must not run it twice.
    EXPECT_EQ(site.m_commands, std::vector<UINT>{200});
}

using ComboToolBarTest = ToolBarTest;

TEST_F(ComboToolBarTest, HiddenWhileTheBarIsDockedVertically)
{
    auto* pCombo = static_cast<CKTKControlComboBox*>(pBar->GetControls()->AddByType(ktkControlComboBox, 300));
    pCombo->SetDropDown(TRUE);
    AddButtons(2);
    // The order matters: docking left sets the hide flag, and docking at the top again must clear
    // it.
    const struct {
        const char* name;
        DWORD dwMode;
        BOOL bShown;
    } cases[] = {
        {"docked left", LM_VERTDOCK | LM_COMMIT, FALSE},
        {"docked at the top again", LM_HORZ | LM_HORZDOCK | LM_COMMIT, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pBar->CalcDockingLayout(32000, c.dwMode);
        // Looks at the docking flag by itself, so a combo hidden for some other reason would not
        // pass.
        EXPECT_EQ((pCombo->GetHideFlags() & ktkHideDock) == 0, c.bShown != FALSE);
        EXPECT_EQ(pCombo->IsVisible(), c.bShown);
        // The button beside the combo stays in both cases; it is the combo that gives way, not the
        // bar's whole content.
        EXPECT_EQ(Shown(200), TRUE);
        // The edit window is a real window and does not vanish with the control's drawing, so it
        // has to be hidden and shown along with it. When there is none, there is nothing to check.
        if (const HWND hWndEdit = pCombo->GetEditHwnd()) {
            EXPECT_EQ(::IsWindowVisible(hWndEdit) != FALSE, c.bShown != FALSE);
        }
    }
}

TEST_F(ComboBoxTest, CustomizeMinimumWidthIsLabelButtonAndFive)
{
    CKTKControlComboBox* pCombo = AddCombo(FALSE, {});
    pCombo->SetLabelWidth(40);
    pCombo->SetThumbWidth(15);
    // 40 for the label, 15 for the button and 5 more make 60.
    EXPECT_EQ(pCombo->GetCustomizeMinWidth(), 60);
    EXPECT_TRUE(pCombo->IsCustomizeResizeAllowed());
}

TEST_F(ComboBoxTest, CopyTakesSettingsTextAndItemsIntoItsOwnList)
{
    CKTKControlComboBox* pSource = AddCombo(TRUE, {L"one", L"two"});
    pSource->SetEditHint(L"hint");
    pSource->SetAutoComplete(TRUE);
    pSource->SetDropDownItemCount(5);
    pSource->SetText(L"typed");
    CKTKControl* pClone = pSource->Clone();
    // Checked before the cast below, which does not verify the type itself.
    ASSERT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(CKTKControlComboBox)));
    auto* pCopy = static_cast<CKTKControlComboBox*>(pClone);
    EXPECT_TRUE(pCopy->GetDropDown());
    EXPECT_TRUE(pCopy->GetAutoComplete());
    EXPECT_EQ(pCopy->GetDropDownItemCount(), 5);
    EXPECT_EQ(pCopy->GetEditHint(), CString(L"hint"));
    EXPECT_EQ(pCopy->GetText(), CString(L"typed"));
    EXPECT_EQ(pCopy->GetCount(), 2);
    // The copy has both items in a separate list, so changing one combo's items leaves the other's
    // alone.
    EXPECT_NE(pCopy->GetList(), pSource->GetList());
    // The clone was never put on a bar, so the test gives up its reference itself.
    pCopy->InternalRelease();
}

TEST_F(ComboBoxTest, ListComboPaintsItsTextArea)
{
    // With no selection the hint is drawn, but only while the combo lacks the focus; a focused one
    // shows an empty highlighted area.
    const struct {
        const char* name;
        BOOL bFocused;
        int nSel;
        BOOL bHighlighted;
        BOOL bText;
    } cases[] = {
        {"focused with a selection", TRUE, 1, TRUE, TRUE},
        {"selection", FALSE, 1, FALSE, TRUE},
        {"hint without a selection", FALSE, -1, FALSE, TRUE},
        {"focused without a selection", TRUE, -1, TRUE, FALSE},
    };
    const COLORREF clrBack = RGB(1, 2, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar.GetControls()->RemoveAll();
        CKTKControlComboBox* pCombo = AddCombo(FALSE, {L"one", L"WWWW"});
        // The hint has the same wide letters as item 1, so the text pixels are equally easy to
        // find whichever of the two is drawn.
        pCombo->SetEditHint(L"WWWW");
        pCombo->SetCurSel(c.nSel);
        pCombo->SetFocused(c.bFocused);
        Canvas canvas(100, 20, clrBack);
        pCombo->DrawEditText(&canvas.Dc(), CRect(0, 0, 100, 20));
        const COLORREF clrFill = c.bHighlighted ? look.GetColor(COLOR_HIGHLIGHT) : clrBack;
        // This point lies above the rows scanned for text, so it shows the fill alone.
        EXPECT_EQ(canvas.At(50, 1), clrFill);
        int nTextPixels = 0;
        // Counts the pixels that differ from the fill, leaving out the outer rows and the right
        // edge. Any count above 0 means a text was drawn, whatever the font.
        for (int y = 2; y < 18; y++)
            for (int x = 0; x < 90; x++)
                nTextPixels += canvas.At(x, y) != clrFill;
        EXPECT_EQ(nTextPixels > 0, c.bText != FALSE);
        // Gives up the focus before the next round removes the combo.
        pCombo->SetFocused(FALSE);
    }
}

TEST_F(ComboBoxTest, DropDownButtonIsHotUnderThePointerAndPressedWhileOpen)
{
    CKTKControlComboBox* pCombo = AddCombo(FALSE, {L"one"});
    pCombo->SetThumbWidth(15);
    bar.SetSelected(0, 0);
    // The button takes the last 15 pixels of the combo, from 139 to 154, so x = 150 is on it and x
    // = 20 is on the text.
    const CPoint ptButton(150, 15);
    const CPoint ptText(20, 15);
    // The cases share one combo and run in order. The open list comes last, as nothing closes it
    // between rounds, and the pointer is still on the button then: pressed must win over hot.
    const struct {
        const char* name;
        CPoint point;
        BOOL bOpen;
        int nSelected;
        COLORREF clrButton;
    } cases[] = {
        {"over the text", ptText, FALSE, 1, TestLook::kSpin},
        {"over the button", ptButton, FALSE, ktkComboPartButton, TestLook::kSpinHot},
        {"list open", ptButton, TRUE, ktkComboPartButton, TestLook::kSpinPressed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bOpen) {
            ASSERT_TRUE(bar.SetPopupedControl(0));
        }
        pCombo->OnMouseMove(c.point);
        EXPECT_EQ(pCombo->GetSelected(), c.nSelected);
        Canvas canvas(160, 30);
        look.DrawControlComboBox(&canvas.Dc(), pCombo, TRUE);
        // 146 is about the middle of the button. The pixel at 100 below lies in the text area,
        // which must look the same in all three states.
        EXPECT_EQ(canvas.At(146, 15), c.clrButton);
        EXPECT_EQ(canvas.At(100, 15), RGB(1, 2, 3));
    }
}

TEST_F(ComboBoxTest, ListFrameIsColour43WithWindowColourInside)
{
    CKTKControlComboBox* pCombo = AddCombo(FALSE, {L"one", L"two"});
    ASSERT_TRUE(bar.SetPopupedControl(0));
    // Repaints the frame at once; without RDW_FRAME only the inside of the list would be drawn
    // again.
    List(pCombo)->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    PumpSiteMessages();
    const CRect rc = ListWindowRect(pCombo);
    // The frame lies outside the client area, so its pixels are read from the screen, at the
    // list's screen coordinates.
    HDC hdc = ::GetDC(nullptr);
    const COLORREF clrOuter = ::GetPixel(hdc, rc.left, rc.top + rc.Height() / 2);
    // One pixel in from the left edge: the coloured line is a single pixel wide and the window
    // colour starts right after it.
    const COLORREF clrInner = ::GetPixel(hdc, rc.left + 1, rc.top + rc.Height() / 2);
    const COLORREF clrBottom = ::GetPixel(hdc, rc.left + rc.Width() / 2, rc.bottom - 1);
    ::ReleaseDC(nullptr, hdc);
    EXPECT_EQ(clrOuter, look.GetColor(43));
    EXPECT_EQ(clrBottom, look.GetColor(43));
    EXPECT_EQ(clrInner, look.GetColor(COLOR_WINDOW));
}

} // namespace
