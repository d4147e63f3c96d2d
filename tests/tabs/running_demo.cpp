/*
 * Runs a copy of tabs_demo.exe as a separate process and drives it with real mouse and keyboard
 * input. Start launches the copy, finds its main window, sets up the input hold and brings the
 * window to the foreground; the input methods, Alive and Close depend on the window and process it
 * recorded. Waiting is done by polling or with a time limit, so a demo that hangs or ends turns
 * into a failed result. RunToEnd stands apart and leaves that recorded state alone. Whatever is
 * still running when the object goes is terminated by the destructor.
 */
#include "running_demo.h"

#include <cstdlib>
#include <sstream>

#include "RealInput.h"
#include "RefusedRun.h"

namespace demo_test {

namespace {

constexpr DWORD kPollMs = 20;
// Wine starts a program slowly on a loaded machine.
constexpr DWORD kStartMs = 60000;
// A demo that answers nothing, or does not hold still, this long hangs.
constexpr DWORD kAnswerMs = 10000;
constexpr DWORD kEndMs = 10000;
// After this many moves MoveTo returns without reporting that the pointer is elsewhere.
constexpr int kMoveTries = 5;

// Carries the filter and the results through the LPARAM of EnumWindows. A null pszClass accepts
// every class.
struct Search {
    DWORD dwProcessId;
    const wchar_t* pszClass;
    std::vector<ShownWindow> found;
};

// Returns TRUE for skipped windows too, because FALSE would stop the enumeration before the
// remaining windows were seen.
BOOL CALLBACK CollectWindow(HWND hWnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<Search*>(lParam);
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    if (dwProcessId != pSearch->dwProcessId || !::IsWindowVisible(hWnd))
        return TRUE;
    wchar_t szClass[128] = {};
    ::GetClassNameW(hWnd, szClass, 128);
    if (pSearch->pszClass && std::wcscmp(szClass, pSearch->pszClass) != 0)
        return TRUE;
    // For a window of another process this reads the stored caption without sending a message, so
    // a hung demo can't block it. Text beyond 255 characters is cut.
    wchar_t szText[256] = {};
    ::GetWindowTextW(hWnd, szText, 256);
    ShownWindow shown{hWnd, szText, {}};
    ::GetWindowRect(hWnd, &shown.rc);
    pSearch->found.push_back(shown);
    return TRUE;
}

// The point matters just for moves; button events leave it at zero and act where the pointer
// already is.
void SendMouse(DWORD dwFlags, POINT pt = {})
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute moves use a 0 to 65535 scale over the primary screen. At a width of 1920, x = 1919
    // gives 65535 and x = 960 gives 32784, the fraction being dropped.
    input.mi.dx = pt.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = pt.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = dwFlags;
    ::SendInput(1, &input, sizeof(input));
}

std::wstring DemoPath()
{
    wchar_t szPath[MAX_PATH] = {};
    const DWORD nLength = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring path(szPath, nLength);
    // Keeps the folder with its trailing backslash: C:\out\tests.exe becomes C:\out\tabs_demo.exe.
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"tabs_demo.exe";
}

} // namespace

RunningDemo::~RunningDemo()
{
    // A null handle means that no process was launched, so there is nothing to end or close.
    if (!m_process.hProcess)
        return;
    // Termination is asynchronous, hence the second wait. Members such as m_folder are destroyed
    // after this body, when the copy should no longer be running from that folder.
    if (::WaitForSingleObject(m_process.hProcess, 0) != WAIT_OBJECT_0) {
        ::TerminateProcess(m_process.hProcess, 1);
        ::WaitForSingleObject(m_process.hProcess, kEndMs);
    }
    ::CloseHandle(m_process.hThread);
    ::CloseHandle(m_process.hProcess);
}

bool RunningDemo::CopyDemo(std::wstring* copy, std::string* problem) const
{
    *copy = std::wstring(m_folder.Path().GetString()) + L"\\tabs_demo.exe";
    // FALSE lets the copy replace one left in the folder by an earlier call.
    if (::CopyFileW(DemoPath().c_str(), copy->c_str(), FALSE))
        return true;
    *problem = "tabs_demo.exe is not beside the test program";
    return false;
}

bool RunningDemo::Launch(const std::wstring& options, std::string* problem)
{
    std::wstring copy;
    if (!CopyDemo(&copy, problem))
        return false;
    // The quotes keep a path with spaces together as the first argument. CreateProcessW may write
    // to the command line, so it gets the string's own buffer and not a constant.
    std::wstring command = L"\"" + copy + L"\" " + options;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (!::CreateProcessW(copy.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          m_folder.Path().GetString(), &startup, &m_process)) {
        *problem = "the demo does not start";
        return false;
    }
    return true;
}

// Meant for options that make the demo end by itself. The exit code and error text are written
// only when the run succeeds, and m_process stays untouched, so Alive and Close know nothing of
// this run.
bool RunningDemo::RunToEnd(const std::wstring& options, DWORD* pdwExitCode, std::string* errors,
                           std::string* problem)
{
    std::wstring copy;
    test_support::RefusedRun run;
    if (!CopyDemo(&copy, problem) ||
        !test_support::RunUntilRefused(copy, options, m_folder.Path().GetString(), kStartMs, &run, problem))
        return false;
    *pdwExitCode = run.dwExitCode;
    *errors = run.errors;
    return true;
}

bool RunningDemo::Start(const std::wstring& options, std::string* problem)
{
    if (!Launch(options, problem))
        return false;
    // The main window is one without an owner and with a title, which leaves out owned dialogs and
    // popups. If several qualify, the last one enumerated wins.
    const auto findMain = [&] {
        Search search{m_process.dwProcessId, nullptr, {}};
        ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
        for (const ShownWindow& shown : search.found)
            if (!::GetWindow(shown.hWnd, GW_OWNER) && !shown.text.empty())
                m_hMain = shown.hWnd;
        return m_hMain != nullptr;
    };
    if (!WaitFor(findMain, kStartMs)) {
        *problem = "the demo shows no main window";
        return false;
    }
    // The frame shows before the demo has built its bars; it takes input
    // once it answers.
    if (!Answers(kStartMs)) {
        *problem = "the demo does not answer within " + std::to_string(kStartMs) + " ms of showing its frame";
        return false;
    }
    // Needs the thread of the main window, so it can't be made before that window is found.
    // DoubleClick and Key send through it.
    m_hold = std::make_unique<held_input::InputHold>(m_process.dwProcessId, ::GetWindowThreadProcessId(m_hMain, nullptr));
    if (!m_hold->Problem().empty()) {
        *problem = m_hold->Problem();
        return false;
    }
    // Keys go to the foreground window.
    ::SetForegroundWindow(m_hMain);
    // The request may be refused or take effect late, so the actual foreground window is polled
    // instead.
    if (!WaitFor([&] { return ::GetForegroundWindow() == m_hMain; })) {
        *problem = "the demo does not come to the foreground";
        return false;
    }
    return Alive(problem);
}

std::vector<ShownWindow> RunningDemo::Windows(const wchar_t* pszClass) const
{
    Search search{m_process.dwProcessId, pszClass, {}};
    ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The condition is tested before the exit and time checks, so it runs at least once even with a
// timeout of 0, and a change during the last sleep still counts. An ended process stops the wait
// early.
bool RunningDemo::WaitFor(const std::function<bool()>& condition, DWORD dwTimeout) const
{
    const ULONGLONG nStart = ::GetTickCount64();
    for (;;) {
        if (condition())
            return true;
        if (::WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0 || ::GetTickCount64() - nStart > dwTimeout)
            return false;
        ::Sleep(kPollMs);
    }
}

void RunningDemo::Settle() const
{
    ::WaitForInputIdle(m_process.hProcess, kAnswerMs);
}

// Tells an ended demo from one that hangs, so that the problem text names the right cause.
bool RunningDemo::Alive(std::string* problem) const
{
    DWORD dwCode = 0;
    if (::WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0) {
        ::GetExitCodeProcess(m_process.hProcess, &dwCode);
        std::ostringstream text;
        // Hexadecimal makes exception codes recognisable: 3221225477 is printed as 0xc0000005.
        text << "the demo ended with code 0x" << std::hex << dwCode;
        *problem = text.str();
        return false;
    }
    if (!Answers(kAnswerMs)) {
        *problem = "the demo does not answer";
        return false;
    }
    return true;
}

// WM_NULL asks nothing of the window, so a reply shows just that its thread is handling messages.
// The call returns 0 on a timeout or a failed send.
bool RunningDemo::Answers(DWORD dwTimeout) const
{
    DWORD_PTR nResult = 0;
    // Not SMTO_ABORTIFHUNG: the system takes a thread that has not looked
    // at its queue for five seconds, as a starved one on a loaded machine,
    // for hung at once.
    return ::SendMessageTimeoutW(m_hMain, WM_NULL, 0, 0, SMTO_NORMAL, dwTimeout, &nResult) != 0;
}

// The message is posted, so a demo that is stuck can't block the caller. True takes both an exit
// within kEndMs and exit code 0; a demo that stays open is left to the destructor.
bool RunningDemo::Close()
{
    ::PostMessageW(m_hMain, WM_CLOSE, 0, 0);
    DWORD dwCode = 1;
    return ::WaitForSingleObject(m_process.hProcess, kEndMs) == WAIT_OBJECT_0 &&
           ::GetExitCodeProcess(m_process.hProcess, &dwCode) && dwCode == 0;
}

void RunningDemo::MoveTo(POINT pt) const
{
    // The display may still report where the pointer was when the demo's
    // window appeared, and put it back there: the move is sent again then.
    for (int i = 0; i < kMoveTries; ++i) {
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt);
        Settle();
        POINT ptNow{};
        ::GetCursorPos(&ptNow);
        // One pixel of difference is accepted on each axis, since scaling to the absolute range
        // rounds down.
        if (std::abs(ptNow.x - pt.x) <= 1 && std::abs(ptNow.y - pt.y) <= 1)
            return;
    }
}

void RunningDemo::Click(POINT pt) const
{
    MoveTo(pt);
    // Neither event carries a position, so the pointer has to be in place before them.
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

// Needs a successful Start, which creates m_hold. The problem text is dropped and the caller
// learns only whether the send succeeded.
bool RunningDemo::DoubleClick(POINT pt) const
{
    MoveTo(pt);
    std::string problem;
    return m_hold->Send(m_hMain, [pt] { real_input::DoubleClickAt(pt); }, kAnswerMs, &problem);
}

bool RunningDemo::Key(WORD wKey, WORD wHeld) const
{
    std::string problem;
    return m_hold->Send(
        m_hMain,
        [wKey, wHeld] {
            // A wHeld of 0 means that the key is pressed alone.
            if (wHeld)
                real_input::PressKeyWith(wHeld, wKey);
            else
                real_input::PressKey(wKey);
        },
        kAnswerMs, &problem);
}

} // namespace demo_test
