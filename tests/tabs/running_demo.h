#pragma once
// The tab demo run as a process of its own, from a copy in a folder of its
// own (the ribbon keeps itself beside the demo), and driven as a person
// would: pointer and keys through the system's input queue. What it shows
// is read from outside: its visible windows by class, their texts and
// places, and whether it still runs and answers.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeldInput.h"
#include "TempFolder.h"

namespace demo_test {

// A visible top-level window of the demo.
struct ShownWindow {
    HWND hWnd;
    std::wstring text;
    RECT rc;
};

class RunningDemo {
public:
    RunningDemo() = default;
    // A demo still running is ended (the test has failed by then).
    ~RunningDemo();
    RunningDemo(const RunningDemo&) = delete;
    RunningDemo& operator=(const RunningDemo&) = delete;

    // Starts the demo with the options and waits until its main window
    // shows and takes the input; false, with the reason, when it does not.
    bool Start(const std::wstring& options, std::string* problem);
    // Starts the demo with options it is to refuse and waits until it ends
    // by itself: its exit code and what it wrote to its error output; false,
    // with the reason, when it does not end.
    bool RunToEnd(const std::wstring& options, DWORD* pdwExitCode, std::string* errors, std::string* problem);

    HWND Main() const { return m_hMain; }
    // The visible top-level windows of the class, in no order.
    std::vector<ShownWindow> Windows(const wchar_t* pszClass) const;
    // Waits (polling) until the condition holds; false when the time runs
    // out or the demo ends first.
    bool WaitFor(const std::function<bool()>& condition, DWORD dwTimeout = 15000) const;
    // Waits until the demo has handled its input and drawn what it showed.
    void Settle() const;
    // Runs and answers its messages; else why not (ended with a code, or
    // hung).
    bool Alive(std::string* problem) const;
    // Closes the main window; true when the demo then ends with code 0.
    bool Close();

    // Real input: the pointer moved to a screen point (the demo settles
    // after), a left click there, a left double click there and a key
    // pressed and released (with another, such as Ctrl, held when asked)
    // while the demo holds still (HeldInput.h); false when the demo does
    // not hold still.
    void MoveTo(POINT pt) const;
    void Click(POINT pt) const;
    [[nodiscard]] bool DoubleClick(POINT pt) const;
    [[nodiscard]] bool Key(WORD wKey, WORD wHeld = 0) const;

private:
    // The demo answers a message within the time.
    bool Answers(DWORD dwTimeout) const;
    // Copies the demo into the folder: the copy's path.
    bool CopyDemo(std::wstring* copy, std::string* problem) const;
    // Copies the demo into the folder and starts it there.
    bool Launch(const std::wstring& options, std::string* problem);

    test_support::TempFolder m_folder;
    PROCESS_INFORMATION m_process{};
    HWND m_hMain = nullptr;
    std::unique_ptr<held_input::InputHold> m_hold;
};

} // namespace demo_test
