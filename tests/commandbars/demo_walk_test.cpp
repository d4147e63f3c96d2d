// The command bars demo walked with real input in every look it offers:
// every menu and every bar control is reached by the mouse and by the
// keyboard, and every drop-down opened and closed again. A crash, a hang or
// a drop-down that does not open fails the walk. The demo runs as a program
// of its own from a folder of the test's, so that its stored layout starts
// afresh; where its controls are it tells through demo_walk_probe.h. Keys go
// in while it holds still (HeldInput.h).

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "HeldInput.h"
#include "RealInput.h"
#include "TempFolder.h"
#include "demo_walk_probe.h"
#include "toolkit/commandbars/CommandBarTypes.h"

namespace {

using namespace demo_walk;

// Wine starts a program slowly on a loaded machine.
constexpr DWORD kStartMs = 60000;
// A demo that answers nothing, or leaves input unread, this long hangs.
constexpr DWORD kAnswerMs = 10000;
// A drop-down opens, and a cascade opens on hovering, within this.
constexpr DWORD kPopupMs = 5000;
constexpr DWORD kPollMs = 2;
// Escape closes one level of open popups at a time.
constexpr int kMostPopupLevels = 4;
// Down goes row by row through a gallery in a popup.
constexpr int kMostGalleryRows = 64;
// The frame's pane (AFX_IDW_PANE_FIRST).
constexpr int kPaneId = 0xE900;
// The system's menus, the window menu among them.
constexpr wchar_t kMenuClass[] = L"#32768";

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

std::wstring WindowText(HWND hWnd)
{
    wchar_t szText[128] = L"";
    ::GetWindowTextW(hWnd, szText, 128);
    return szText;
}

POINT Centre(const RECT& rc)
{
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// The demo as a running program.
class RunningDemo {
public:
    RunningDemo(const std::wstring& strProgram, int nLook)
    {
        std::wstring strCommand = L"\"" + strProgram + L"\" --look " + std::to_wstring(nLook);
        const std::wstring strFolder = strProgram.substr(0, strProgram.find_last_of(L'\\'));
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        m_bStarted = ::CreateProcessW(strProgram.c_str(), strCommand.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                      strFolder.c_str(), &startup, &m_process);
    }
    ~RunningDemo()
    {
        if (!m_bStarted)
            return;
        if (!WaitForExit(0)) {
            ::TerminateProcess(m_process.hProcess, 1);
            WaitForExit(kAnswerMs);
        }
        ::CloseHandle(m_process.hThread);
        ::CloseHandle(m_process.hProcess);
    }
    RunningDemo(const RunningDemo&) = delete;
    RunningDemo& operator=(const RunningDemo&) = delete;

    bool Started() const { return m_bStarted; }
    // STILL_ACTIVE while it runs.
    DWORD ExitCode() const
    {
        DWORD dwCode = STILL_ACTIVE;
        ::GetExitCodeProcess(m_process.hProcess, &dwCode);
        return dwCode;
    }
    bool WaitForExit(DWORD dwMs) const { return ::WaitForSingleObject(m_process.hProcess, dwMs) == WAIT_OBJECT_0; }
    DWORD ThreadId() const { return m_process.dwThreadId; }
    DWORD ProcessId() const { return m_process.dwProcessId; }

    // Its visible top-level windows, the top one first.
    std::vector<HWND> Windows() const
    {
        struct Search {
            DWORD dwProcess;
            std::vector<HWND> windows;
        } search{m_process.dwProcessId, {}};
        ::EnumWindows(
            [](HWND hWnd, LPARAM lParam) {
                auto* pSearch = reinterpret_cast<Search*>(lParam);
                DWORD dwProcess = 0;
                ::GetWindowThreadProcessId(hWnd, &dwProcess);
                if (dwProcess == pSearch->dwProcess && ::IsWindowVisible(hWnd))
                    pSearch->windows.push_back(hWnd);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.windows;
    }
    HWND FindFrame(const wchar_t* pszTitle) const
    {
        for (HWND hWnd : Windows())
            if (WindowText(hWnd) == pszTitle && !::GetWindow(hWnd, GW_OWNER))
                return hWnd;
        return nullptr;
    }

private:
    PROCESS_INFORMATION m_process{};
    BOOL m_bStarted = FALSE;
};

// One control of a bar as the probe tells it.
struct Control {
    int nIndex = -1;
    LRESULT nKind = 0;
    RECT rc{};

    KTKControlType Type() const { return static_cast<KTKControlType>(nKind & 0xFF); }
    bool Visible() const { return (nKind & kVisible) != 0; }
    // Opening it shows a popup: an enabled control that drops down.
    bool DropsDown() const { return (nKind & (kDropsDown | kEnabled)) == (kDropsDown | kEnabled); }
    // It opens a popup of commands (a menu, not a list).
    bool OpensMenu() const
    {
        return DropsDown() && (Type() == ktkControlPopup || Type() == ktkControlButtonPopup ||
                               Type() == ktkControlSplitButtonPopup);
    }
    std::string Describe() const
    {
        return "control " + std::to_string(nIndex) + " (kind " + std::to_string(Type()) + ")";
    }
};

// The walk through one run of the demo. Each step says what it does; the
// first one that fails ends the walk with the failure.
class Walk {
public:
    explicit Walk(RunningDemo& demo)
        : m_demo(demo)
        , m_hold(demo.ProcessId(), demo.ThreadId())
    {
    }

    const std::string& Failure() const { return m_strFailure; }

    // The frame is there and answers.
    bool Start()
    {
        m_strStep = "starting";
        const ULONGLONG nStart = ::GetTickCount64();
        while (!(m_hFrame = m_demo.FindFrame(L"Command bars"))) {
            if (!Alive())
                return false;
            if (::GetTickCount64() - nStart > kStartMs)
                return Fail("no frame within " + std::to_string(kStartMs) + " ms");
            ::Sleep(kPollMs);
        }
        return Settle();
    }

    // Alt, then the arrows through the menus, each opened with Down and
    // closed with Escape; Ctrl+Tab through the other bars and Tab through
    // their controls, each drop-down opened with its key, and in each
    // drop-down its cascades.
    bool WalkByKeyboard(const wchar_t* pszFrame)
    {
        const HWND hFrame = m_demo.FindFrame(pszFrame);
        const std::string strFrame = Narrow(pszFrame);
        if (!Activate(hFrame, strFrame))
            return false;
        m_strStep = strFrame + ": Alt";
        HWND hBar = nullptr;
        if (!Press(VK_MENU) || !TrackingBar(hBar))
            return false;
        if (!hBar)
            return Fail("no bar tracks");
        std::set<HWND> visited;
        while (hBar && visited.insert(hBar).second) {
            if (!WalkBarByKeyboard(hBar))
                return false;
            m_strStep = strFrame + ": Ctrl+Tab after " + Name(hBar);
            if (!PressWith(VK_CONTROL, VK_TAB) || !TrackingBar(hBar))
                return false;
        }
        return EscapeOutOfBars(strFrame);
    }

    // Every bar in the frame and floating over it, control by control:
    // drop-downs open, and their cascades, the rest is clicked. Buttons
    // that hide their bar go last.
    bool WalkByMouse(const wchar_t* pszFrame)
    {
        const HWND hFrame = m_demo.FindFrame(pszFrame);
        if (!Activate(hFrame, Narrow(pszFrame)))
            return false;
        std::vector<HWND> bars;
        if (!Bars(hFrame, bars))
            return false;
        for (HWND hBar : bars) {
            // Wine puts a frame above the bars floating over it whenever the
            // focus goes into one of its edit boxes, which Windows never
            // does: the bar comes back on top before it is clicked.
            if (::GetWindow(hBar, GW_OWNER))
                ::SetWindowPos(hBar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            std::vector<Control> controls;
            if (!Controls(hBar, controls))
                return false;
            for (const Control& control : controls)
                if (!WalkControlByMouse(hBar, control))
                    return false;
        }
        return true;
    }

    // The pane's context menu, by the right button and by Shift+F10 once a
    // click has put the keyboard in the pane. Either way the frame is left
    // in no menu mode, whose loop would take the keys: Down then opens no
    // window menu.
    bool OpenContextMenu()
    {
        RECT rc;
        ::GetWindowRect(::GetDlgItem(m_hFrame, kPaneId), &rc);
        const POINT pt{rc.right - 20, rc.top + (rc.bottom - rc.top) * 3 / 4};
        const struct {
            const char* name;
            std::function<bool()> open;
        } ways[] = {
            {"the right button",
             [&] {
                 real_input::RightClickAt(pt);
                 return true;
             }},
            {"Shift+F10",
             [&] {
                 real_input::ClickAt(pt);
                 return Settle() && PressWith(VK_SHIFT, VK_F10);
             }},
        };
        for (const auto& way : ways) {
            m_strStep = std::string("the pane's context menu by ") + way.name;
            if (!ExpectPopup(way.open) || !CloseAllPopups() || !OpensNoWindowMenu())
                return false;
        }
        return true;
    }

    // Shift+F10 where no window answers with a context menu, no bar
    // tracking, leaves the frame in no menu mode either.
    bool ShiftF10ForNoContextMenu(const wchar_t* pszFrame)
    {
        const std::string strFrame = Narrow(pszFrame);
        if (!Activate(m_demo.FindFrame(pszFrame), strFrame) || !EscapeOutOfBars(strFrame))
            return false;
        m_strStep = strFrame + ": Shift+F10";
        LRESULT nPopups = 0;
        if (!PressWith(VK_SHIFT, VK_F10) || !OpenPopups(nPopups))
            return false;
        return (!nPopups || Fail("a popup opened")) && OpensNoWindowMenu();
    }

    // Alt+F4 closes the demo, which ends well.
    bool Close()
    {
        if (!Activate(m_hFrame, "the frame"))
            return false;
        m_strStep = "Alt+F4";
        if (!PressWith(VK_MENU, VK_F4))
            return false;
        if (!m_demo.WaitForExit(kAnswerMs)) {
            GUITHREADINFO info{};
            info.cbSize = sizeof(info);
            ::GetGUIThreadInfo(m_demo.ThreadId(), &info);
            std::string strWindows;
            for (HWND hTop : m_demo.Windows())
                strWindows += " [" + Narrow(WindowText(hTop)) + "]";
            return Fail("the demo is still running, " + State() + ", active: " + Narrow(WindowText(info.hwndActive)) +
                        ", foreground: " + Narrow(WindowText(::GetForegroundWindow())) + ", windows:" + strWindows);
        }
        return Alive(0);
    }

private:
    bool Fail(const std::string& strWhat)
    {
        if (m_strFailure.empty())
            m_strFailure = m_strStep + ": " + strWhat;
        return false;
    }

    // The demo runs, or ended with the exit code expected.
    bool Alive(DWORD dwExpected = STILL_ACTIVE)
    {
        const DWORD dwCode = m_demo.ExitCode();
        if (dwCode == dwExpected)
            return true;
        char szCode[16];
        std::snprintf(szCode, sizeof(szCode), "0x%08lx", dwCode);
        return Fail(dwCode == STILL_ACTIVE ? std::string("the demo still runs")
                                           : std::string("the demo ended with exit code ") + szCode);
    }

    static UINT ProbeMessage()
    {
        static const UINT nProbe = ::RegisterWindowMessageW(kProbeMessageName);
        return nProbe;
    }

    // The key pressed, or pressed with the modifier held, while the demo
    // holds still.
    bool Press(WORD wKey)
    {
        return WhileHeld([wKey] { real_input::PressKey(wKey); });
    }
    bool PressWith(WORD wModifier, WORD wKey)
    {
        return WhileHeld([wModifier, wKey] { real_input::PressKeyWith(wModifier, wKey); });
    }
    bool WhileHeld(const std::function<void()>& send)
    {
        std::string strProblem;
        return m_hold.Send(m_hFrame, send, kAnswerMs, &strProblem) || (Alive() && Fail(strProblem));
    }

    // The probe's answer once the demo has read the input sent to it.
    bool Ask(Question question, HWND hBar, int nControl, LRESULT& nAnswer)
    {
        const ULONGLONG nStart = ::GetTickCount64();
        for (;;) {
            DWORD_PTR nResult = 0;
            if (!::SendMessageTimeoutW(m_hFrame, ProbeMessage(), MAKEWPARAM(question, nControl),
                                       reinterpret_cast<LPARAM>(hBar), SMTO_NORMAL, kAnswerMs, &nResult))
                return Alive() && Fail("the demo answers nothing for " + std::to_string(kAnswerMs) + " ms");
            nAnswer = static_cast<LRESULT>(nResult);
            if (nAnswer != kBusy)
                return true;
            if (::GetTickCount64() - nStart > kAnswerMs)
                return Fail("input waits unread for " + std::to_string(kAnswerMs) + " ms");
            ::Sleep(kPollMs);
        }
    }
    bool Settle()
    {
        LRESULT nPopups = 0;
        return OpenPopups(nPopups);
    }
    bool OpenPopups(LRESULT& nPopups) { return Ask(kOpenPopups, nullptr, 0, nPopups); }
    bool TrackingBar(HWND& hBar)
    {
        LRESULT nBar = 0;
        const bool bAnswered = Ask(kTrackingBar, nullptr, 0, nBar);
        hBar = reinterpret_cast<HWND>(nBar);
        return bAnswered;
    }

    std::string Name(HWND hBar) const
    {
        const std::wstring strTitle = WindowText(hBar);
        return strTitle.empty() ? "an untitled bar" : "\"" + Narrow(strTitle) + "\"";
    }

    // The bar that tracks, with its selection, and where the focus is.
    std::string State()
    {
        std::string strState = "no bar tracks";
        HWND hBar = nullptr;
        LRESULT nSelected = 0;
        if (TrackingBar(hBar) && hBar && Ask(kSelected, hBar, 0, nSelected))
            strState = Name(hBar) + " tracks at " + std::to_string(SelectedIndex(nSelected));
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        wchar_t szClass[64] = L"no window";
        if (::GetGUIThreadInfo(m_demo.ThreadId(), &info) && info.hwndFocus)
            ::GetClassNameW(info.hwndFocus, szClass, 64);
        return strState + ", the focus in " + Narrow(szClass);
    }

    // The window comes to the front as the user's switching to it would
    // bring it; the pointer rests over nothing that reacts: in the screen's
    // far corner, where no drop-down the keys open comes up under it and
    // moves the selection the keys made, else in the window's own corner.
    bool Activate(HWND hWindow, const std::string& strWindow)
    {
        m_strStep = strWindow + ": to the front";
        if (!hWindow)
            return Fail("no such window");
        ::SetForegroundWindow(hWindow);
        RECT rc;
        ::GetWindowRect(hWindow, &rc);
        const POINT ptCorner{::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1};
        real_input::MoveTo(::PtInRect(&rc, ptCorner) ? POINT{rc.right - 4, rc.bottom - 4} : ptCorner);
        return CloseAllPopups();
    }

    // The displayed bars (not popups) in the frame, and then those
    // floating over it.
    bool Bars(HWND hFrame, std::vector<HWND>& bars)
    {
        std::vector<HWND> candidates;
        ::EnumChildWindows(
            hFrame,
            [](HWND hChild, LPARAM lParam) {
                if (::IsWindowVisible(hChild))
                    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hChild);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&candidates));
        for (HWND hTop : m_demo.Windows())
            if (::GetWindow(hTop, GW_OWNER) == hFrame)
                candidates.push_back(hTop);
        for (HWND hCandidate : candidates) {
            LRESULT nKind = 0;
            if (!Ask(kBarKind, hCandidate, 0, nKind))
                return false;
            if ((nKind & (kIsBar | kIsPopup | kIsDisplayed)) == (kIsBar | kIsDisplayed))
                bars.push_back(hCandidate);
        }
        return true;
    }

    bool Controls(HWND hBar, std::vector<Control>& controls)
    {
        LRESULT nCount = 0;
        if (!Ask(kControlCount, hBar, 0, nCount))
            return false;
        for (int i = 0; i < nCount; i++) {
            LRESULT nControl = 0;
            if (!Ask(kControl, hBar, i, nControl))
                return false;
            controls.push_back({i, ControlKind(nControl), ControlRect(nControl)});
        }
        std::stable_partition(controls.begin(), controls.end(),
                              [](const Control& control) { return !(control.nKind & kHidesBar); });
        return true;
    }

    // The action opens one more popup.
    bool ExpectPopup(const std::function<bool()>& action)
    {
        LRESULT nBefore = 0;
        if (!OpenPopups(nBefore) || !action())
            return false;
        const ULONGLONG nStart = ::GetTickCount64();
        for (;;) {
            LRESULT nNow = 0;
            if (!OpenPopups(nNow))
                return false;
            if (nNow > nBefore)
                return true;
            if (::GetTickCount64() - nStart > kPopupMs)
                return Fail("no popup opened; " + State());
            ::Sleep(kPollMs);
        }
    }

    // Escape, twice at most, ends the bars' tracking.
    bool EscapeOutOfBars(const std::string& strFrame)
    {
        m_strStep = strFrame + ": Escape out of the bars";
        HWND hBar = nullptr;
        if (!TrackingBar(hBar))
            return false;
        for (int i = 0; i < 2 && hBar; i++) {
            if (!Press(VK_ESCAPE) || !TrackingBar(hBar))
                return false;
        }
        return !hBar || Fail("a bar still tracks");
    }

    // Down, pressed where nothing takes it, opens no window menu.
    bool OpensNoWindowMenu()
    {
        if (!Press(VK_DOWN) || !Settle())
            return false;
        for (HWND hTop : m_demo.Windows()) {
            wchar_t szClass[16] = L"";
            ::GetClassNameW(hTop, szClass, 16);
            if (std::wcscmp(szClass, kMenuClass) == 0)
                return Fail("Down opens the window menu");
        }
        return true;
    }

    bool CloseAllPopups()
    {
        for (int i = 0; i <= kMostPopupLevels; i++) {
            LRESULT nPopups = 0;
            if (!OpenPopups(nPopups))
                return false;
            if (!nPopups)
                return true;
            if (!Press(VK_ESCAPE))
                return false;
        }
        return Fail("popups stay open after Escape");
    }

    bool WalkControlByMouse(HWND hBar, const Control& control)
    {
        m_strStep = Name(hBar) + ", " + control.Describe() + " by the mouse";
        if (!control.Visible())
            return true;
        // A link opens the system's browser: the pointer only rests on it.
        if (control.nKind & kOpensLink) {
            real_input::MoveTo(Centre(control.rc));
            return Settle();
        }
        if (!control.DropsDown()) {
            real_input::ClickAt(Centre(control.rc));
            return CloseAllPopups();
        }
        // Split buttons and combo boxes drop down from their right end.
        POINT pt = Centre(control.rc);
        if (control.Type() == ktkControlSplitButtonPopup || control.Type() == ktkControlComboBox)
            pt.x = control.rc.right - 4;
        LRESULT nPopup = 0;
        return ExpectPopup([&] {
                   real_input::ClickAt(pt);
                   return true;
               }) &&
               Ask(kTopPopup, nullptr, 0, nPopup) &&
               OpenCascades(reinterpret_cast<HWND>(nPopup)) && CloseAllPopups();
    }

    // Each item of the popup that drops down opens its own popup when
    // clicked (resting on it would open it only after a delay).
    bool OpenCascades(HWND hPopup)
    {
        std::vector<Control> items;
        if (!Controls(hPopup, items))
            return false;
        const std::string strMenu = m_strStep;
        for (const Control& item : items) {
            if (!item.Visible() || !item.DropsDown())
                continue;
            m_strStep = strMenu + ", cascade " + std::to_string(item.nIndex);
            if (!ExpectPopup([&] {
                    real_input::ClickAt(Centre(item.rc));
                    return true;
                }))
                return false;
        }
        m_strStep = strMenu;
        return true;
    }

    // The arrow goes through the popup's items until the one asked for is
    // selected; a gallery takes one for each of its rows.
    bool SelectByArrow(HWND hPopup, WORD wNext, int nItem, int nItems)
    {
        const int nMostPresses = 4 * nItems + kMostGalleryRows;
        for (int nPress = 0; nPress <= nMostPresses; nPress++) {
            Control selected;
            if (!Selected(hPopup, selected))
                return false;
            if (selected.nIndex == nItem)
                return true;
            if (!Press(wNext))
                return false;
        }
        return Fail("the arrows never select it; " + State());
    }

    // Each item of the popup that opens a menu opens it by its key once the
    // arrows select it, and Escape closes that menu alone. A menu goes on
    // with Down and opens with Right; a popup tool bar, as a bar, goes on
    // with Right and opens with Down.
    bool OpenCascadesByKeyboard(HWND hPopup)
    {
        std::vector<Control> items;
        LRESULT nPopupKind = 0;
        if (!Controls(hPopup, items) || !Ask(kBarKind, hPopup, 0, nPopupKind))
            return false;
        const bool bToolBar = (nPopupKind & kIsPopupToolBar) != 0;
        const WORD wNext = bToolBar ? VK_RIGHT : VK_DOWN;
        const WORD wOpen = bToolBar ? VK_DOWN : VK_RIGHT;
        const std::string strMenu = m_strStep;
        for (const Control& item : items) {
            if (!item.Visible() || !item.OpensMenu())
                continue;
            m_strStep = strMenu + ", cascade " + std::to_string(item.nIndex);
            LRESULT nTop = 0;
            if (!SelectByArrow(hPopup, wNext, item.nIndex, static_cast<int>(items.size())) ||
                !ExpectPopup([&] { return Press(wOpen); }) || !Press(VK_ESCAPE) || !Ask(kTopPopup, nullptr, 0, nTop))
                return false;
            if (reinterpret_cast<HWND>(nTop) != hPopup)
                return Fail("Escape closed more than the cascade; " + State());
        }
        m_strStep = strMenu;
        return true;
    }

    bool Selected(HWND hBar, Control& control)
    {
        LRESULT nSelected = 0;
        if (!Ask(kSelected, hBar, 0, nSelected))
            return false;
        control.nIndex = SelectedIndex(nSelected);
        control.nKind = SelectedKind(nSelected);
        return true;
    }

    // Opens the selected control's drop-down with its key, and in it every
    // cascade, and closes it again, the bar still tracking: Down opens a
    // menu bar's or a horizontal bar's drop-down, Right a vertical bar's,
    // and Escape closes it. A combo box opens and closes on F4, as Escape
    // leaves its bar.
    bool DropDownByKeyboard(HWND hBar, LRESULT nBarKind, const Control& control)
    {
        const bool bComboBox = control.Type() == ktkControlComboBox;
        const WORD wOpen = bComboBox ? VK_F4 : (nBarKind & kIsVertical) ? VK_RIGHT : VK_DOWN;
        LRESULT nPopup = 0;
        if (!ExpectPopup([&] { return Press(wOpen); }) || !Ask(kTopPopup, nullptr, 0, nPopup))
            return false;
        if (!bComboBox && !OpenCascadesByKeyboard(reinterpret_cast<HWND>(nPopup)))
            return false;
        LRESULT nPopups = 0;
        HWND hTracking = nullptr;
        if (!Press(bComboBox ? VK_F4 : VK_ESCAPE) || !OpenPopups(nPopups) || !TrackingBar(hTracking))
            return false;
        if (nPopups)
            return Fail("the drop-down stays open");
        return hTracking == hBar || Fail("closing the drop-down left the bar");
    }

    // From the bar's first control Tab (Right on a menu bar) goes through
    // the others and comes back.
    bool WalkBarByKeyboard(HWND hBar)
    {
        LRESULT nBarKind = 0;
        LRESULT nCount = 0;
        Control first;
        if (!Ask(kBarKind, hBar, 0, nBarKind) || !Ask(kControlCount, hBar, 0, nCount) || !Selected(hBar, first))
            return false;
        const WORD wNext = nBarKind & kIsMenuBar ? VK_RIGHT : VK_TAB;
        Control control = first;
        for (int nStep = 0; nStep <= nCount; nStep++) {
            m_strStep = Name(hBar) + ", " + control.Describe() + " by the keyboard";
            if (control.nIndex >= 0 && control.DropsDown() && !DropDownByKeyboard(hBar, nBarKind, control))
                return false;
            // Tab goes through a gallery's items before it leaves it: End
            // goes to the last one.
            if (control.Type() == ktkControlGallery && !Press(VK_END))
                return false;
            const int nLeft = control.nIndex;
            if (!Press(wNext) || !Selected(hBar, control))
                return false;
            // Back at the start, or staying where a dialog bar's Tab goes
            // into its window: the bar is done.
            if (control.nIndex == first.nIndex || control.nIndex == nLeft)
                return true;
            if (control.nIndex < 0)
                return Fail("the selection left the bar");
        }
        return Fail("Tab never came back to the first control");
    }

    RunningDemo& m_demo;
    const held_input::InputHold m_hold;
    HWND m_hFrame = nullptr;
    std::string m_strStep;
    std::string m_strFailure;
};

// A copy of the demo in the folder, where it keeps its layout.
std::wstring CopyDemo(const test_support::TempFolder& folder)
{
    wchar_t szTest[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, szTest, MAX_PATH);
    std::wstring strDemo = szTest;
    strDemo = strDemo.substr(0, strDemo.find_last_of(L'\\') + 1) + L"commandbars_demo.exe";
    const std::wstring strCopy = std::wstring(folder.Path().GetString()) + L"\\commandbars_demo.exe";
    return ::CopyFileW(strDemo.c_str(), strCopy.c_str(), FALSE) ? strCopy : std::wstring();
}

TEST(DemoWalkTest, EveryMenuAndBarControlWorksByMouseAndKeyboardInEveryLook)
{
    const struct {
        int nLook;
        const char* name;
    } looks[] = {
        {0, "default"},         {1, "Office"},
        {2, "Office 2003"},     {3, "native XP"},
        {4, "Whidbey"},         {5, "resource"},
        {6, "ribbon"},          {7, "Visual Studio 2008"},
        {8, "Visual Studio 6"}, {9, "Visual Studio 2010"},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        test_support::TempFolder folder;
        const std::wstring strDemo = CopyDemo(folder);
        ASSERT_FALSE(strDemo.empty());
        RunningDemo demo(strDemo, look.nLook);
        ASSERT_TRUE(demo.Started());
        Walk walk(demo);
        // The keyboard goes first: the mouse hides bars by their buttons.
        const bool bWalked = walk.Start() && walk.WalkByKeyboard(L"Command bars") &&
                             walk.WalkByMouse(L"Command bars") && walk.OpenContextMenu() &&
                             walk.WalkByKeyboard(L"Lists") && walk.WalkByMouse(L"Lists") &&
                             walk.ShiftF10ForNoContextMenu(L"Lists") && walk.Close();
        EXPECT_TRUE(bWalked) << walk.Failure();
    }
}

} // namespace
