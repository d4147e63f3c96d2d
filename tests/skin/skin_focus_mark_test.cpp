// The dotted focus mark of skinned push buttons as the screen shows it, in
// windows whose focus moves while they come up: a message box whose default
// is its second button, and a dialog whose initialisation gives the focus
// to its second button. Exactly the button with the keyboard focus shows the
// mark, as they come up and as Tab moves the focus, and Space answers that
// button.

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "framework/MessageBox.h"
#include "skin_hook_support.h"
#include "skin_window_test_ids.h"

namespace skin_focus_mark_test {

namespace {

using skin_test::HookedSkinTest;

// Whether the button's image holds a dotted line: along some row or column
// of its inner edge band the colour changes at nearly every pixel, which
// nothing but the focus mark draws on a button face.
bool ShowsFocusMark(const ui_test::WindowImage& image)
{
    const int band = 6;
    const auto alternating = [&](int length, auto at) {
        int changes = 0;
        for (int i = band + 1; i < length - band; ++i)
            changes += at(i) != at(i - 1);
        return changes * 3 > (length - 2 * band) * 2;
    };
    for (int d = 1; d <= band; ++d) {
        if (alternating(image.Width(), [&](int x) { return image.At(x, d); }) ||
            alternating(image.Width(), [&](int x) { return image.At(x, image.Height() - 1 - d); }) ||
            alternating(image.Height(), [&](int y) { return image.At(d, y); }))
            return true;
    }
    return false;
}

// One look at the buttons: which has the keyboard focus, which show the
// mark on the screen.
struct Look {
    int focused = 0;
    std::vector<int> marked;

    bool operator==(const Look&) const = default;
};

void PrintTo(const Look& look, std::ostream* os)
{
    *os << "focus " << look.focused << ", marked {";
    for (int button : look.marked)
        *os << " " << button;
    *os << " }";
}

// What the screen shows of the buttons once the window is up, read inside
// the window's own modal loop: as it came up, after Tab and after a second
// Tab (the focus moved by the dialog manager); then Space goes to the
// focused button.
struct MarksSeen {
    HWND window = nullptr;
    std::vector<int> buttons;
    std::vector<Look> looks;
};

constexpr size_t kLooks = 3;

MarksSeen* g_seen = nullptr;

void PostKey(HWND target, UINT key)
{
    const UINT scan = ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    ::PostMessageW(target, WM_KEYDOWN, key, 1 | (scan << 16));
    ::PostMessageW(target, WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000);
}

void CALLBACK LookAtTheButtons(HWND, UINT, UINT_PTR id, DWORD)
{
    MarksSeen& seen = *g_seen;
    if (!seen.window || !::IsWindowVisible(seen.window) || seen.looks.size() == kLooks)
        return;
    ::KillTimer(nullptr, id);
    // What the last key started is drawn before the look (a bounded pump:
    // a pointer moving over the display never lets the queue fall quiet).
    ui_test::PumpUntil([] { return false; }, 100);
    Look look;
    for (int button : seen.buttons) {
        HWND hWnd = ::GetDlgItem(seen.window, button);
        if (ShowsFocusMark(ui_test::CaptureScreen(hWnd)))
            look.marked.push_back(button);
        if (::GetFocus() == hWnd)
            look.focused = button;
    }
    seen.looks.push_back(look);
    PostKey(::GetFocus(), seen.looks.size() == kLooks ? VK_SPACE : VK_TAB);
    if (seen.looks.size() < kLooks)
        ::SetTimer(nullptr, 0, 50, &LookAtTheButtons);
}

// Notes the window of the box or dialog about to show.
HHOOK g_creationHook = nullptr;

LRESULT CALLBACK NoteDialogWindow(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && g_seen && !g_seen->window) {
        wchar_t name[16] = {};
        const HWND window = reinterpret_cast<HWND>(wParam);
        if (!(reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->style & WS_CHILD) && ::GetClassNameW(window, name, 16) &&
            std::wstring(name) == L"#32770")
            g_seen->window = window;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Answers, with Enter, the question about to show: once its window is up,
// the key goes to the button with the focus, its default.
void CALLBACK PressEnterInTheQuestion(HWND, UINT, UINT_PTR id, DWORD)
{
    const HWND focus = ::GetFocus();
    if (!focus || !::IsWindowVisible(::GetAncestor(focus, GA_ROOT)))
        return;
    ::KillTimer(nullptr, id);
    PostKey(focus, VK_RETURN);
}

// A dialog that gives the focus to its second button itself.
INT_PTR CALLBACK SecondButtonFirst(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        ::SendMessageW(hDlg, DM_SETDEFID, IDC_SKIN_TEST_SECOND, 0);
        ::SetFocus(::GetDlgItem(hDlg, IDC_SKIN_TEST_SECOND));
        return FALSE;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            ::EndDialog(hDlg, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

class SkinFocusMark : public HookedSkinTest {
protected:
    // Runs `show`, which opens a modal box or dialog, while the buttons are
    // looked at; its answer.
    int Watch(std::vector<int> buttons, const std::function<int()>& show)
    {
        seen_.buttons = std::move(buttons);
        g_seen = &seen_;
        g_creationHook = ::SetWindowsHookExW(WH_CBT, &NoteDialogWindow, nullptr, ::GetCurrentThreadId());
        ::SetTimer(nullptr, 0, 50, &LookAtTheButtons);
        const int answer = show();
        ::UnhookWindowsHookEx(g_creationHook);
        g_seen = nullptr;
        return answer;
    }

    MarksSeen seen_;
};

// The fusion page's question is such a box, owned by the main window whose
// button was pressed; when no output is mapped, it comes straight after a
// question whose default is its first button, answered with Enter. The
// reconnect question has no owner.
TEST_F(SkinFocusMark, AMessageBoxMarksItsDefaultSecondButtonOnlyAndSpaceAnswersIt)
{
    const MessageBoxResponder previous = AfxSetMessageBoxResponder({});
    skin_test::PlainWindow owner(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 400, 300);
    HWND pressed = ::CreateWindowExW(0, L"Button", L"Apply", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 25,
                                     owner.hwnd(), nullptr, nullptr, nullptr);
    const struct {
        const char* name;
        HWND owner;
        bool afterAQuestionAnsweredWithEnter;
    } cases[] = {{"owned by the active window", owner.hwnd(), false},
                 {"without an owner", nullptr, false},
                 {"right after a question answered with Enter", owner.hwnd(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetForegroundWindow(owner.hwnd());
        ::SetFocus(pressed);
        ui_test::PumpPending();
        if (c.afterAQuestionAnsweredWithEnter) {
            ::SetTimer(nullptr, 0, 50, &PressEnterInTheQuestion);
            EXPECT_EQ(IDYES, AfxShowMessageBox(c.owner, L"All unmapped items detected, do you want to continue?",
                                               L"Focus mark", MB_YESNO | MB_ICONQUESTION));
        }
        seen_ = MarksSeen();
        const int answer = Watch({IDYES, IDNO}, [&c] {
            return AfxShowMessageBox(c.owner, L"Applying closes every window open on the wall.\n\nApply the layout anyway?",
                                     L"Focus mark", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
        });
        EXPECT_EQ((std::vector<Look>{{IDNO, {IDNO}}, {IDYES, {IDYES}}, {IDNO, {IDNO}}}), seen_.looks);
        EXPECT_EQ(IDNO, answer);
    }
    AfxSetMessageBoxResponder(previous);
}

TEST_F(SkinFocusMark, ADialogThatMovesTheFocusAtStartMarksOnlyTheButtonGivenIt)
{
    const INT_PTR answer = Watch({IDC_SKIN_TEST_FIRST, IDC_SKIN_TEST_SECOND}, [] {
        return static_cast<int>(::DialogBoxParamW(::GetModuleHandleW(nullptr),
                                                  MAKEINTRESOURCEW(IDD_SKIN_TEST_CHOICE), nullptr,
                                                  &SecondButtonFirst, 0));
    });

    EXPECT_EQ((std::vector<Look>{{IDC_SKIN_TEST_SECOND, {IDC_SKIN_TEST_SECOND}},
                                 {IDC_SKIN_TEST_FIRST, {IDC_SKIN_TEST_FIRST}},
                                 {IDC_SKIN_TEST_SECOND, {IDC_SKIN_TEST_SECOND}}}),
              seen_.looks);
    EXPECT_EQ(IDC_SKIN_TEST_SECOND, answer);
}

} // namespace

} // namespace skin_focus_mark_test
