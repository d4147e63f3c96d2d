#include "framework/MessageBox.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/WinApp.h"

namespace {

// Function-local so that message boxes shown while globals are constructed
// find it ready.
struct ResponderSlot {
    std::mutex mutex;
    MessageBoxResponder responder;
};

ResponderSlot& Slot()
{
    static ResponderSlot slot;
    return slot;
}

// The message boxes open now, each with its type, so that the end of the
// program can close them.
struct OpenBox {
    HWND window = nullptr;
    UINT type = 0;
};

struct OpenBoxes {
    std::mutex mutex;
    std::vector<OpenBox> boxes;
    bool ended = false;
};

OpenBoxes& Boxes()
{
    static OpenBoxes boxes;
    return boxes;
}

// The answer a box gives when it is closed without a person.
int DismissAnswer(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDCANCEL;
    }
}

void Dismiss(const OpenBox& box)
{
    ::PostMessageW(box.window, WM_COMMAND, MAKEWPARAM(DismissAnswer(box.type), BN_CLICKED), 0);
}

// The box a call of this thread is about to show, until its window exists.
struct PendingBox {
    OpenBox box;
    HHOOK hook = nullptr;
};

thread_local PendingBox* t_pending = nullptr;

thread_local unsigned t_boxCount = 0;

LRESULT CALLBACK CatchBoxWindow(int code, WPARAM wParam, LPARAM lParam)
{
    PendingBox* pending = t_pending;
    if (code == HCBT_CREATEWND && pending && !pending->box.window) {
        const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        wchar_t name[16] = {};
        const HWND window = reinterpret_cast<HWND>(wParam);
        if (!(create->style & WS_CHILD) && ::GetClassNameW(window, name, 16) && std::wstring_view(name) == L"#32770") {
            pending->box.window = window;
            std::lock_guard lock(Boxes().mutex);
            Boxes().boxes.push_back(pending->box);
            if (Boxes().ended)
                Dismiss(pending->box);
        }
    }
    // The system's box may leave MB_TOPMOST to its window manager; the box
    // is put above every other window before it first shows.
    if (code == HCBT_ACTIVATE && pending && (pending->box.type & MB_TOPMOST) &&
        reinterpret_cast<HWND>(wParam) == pending->box.window &&
        !(::GetWindowLongW(pending->box.window, GWL_EXSTYLE) & WS_EX_TOPMOST))
        ::SetWindowPos(pending->box.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A task-modal box disables the thread's windows until it has gone, so as it
// closes none of them can take the activation; the window that was active
// before it gets it back.
class ActivationGivenBack {
public:
    ActivationGivenBack(HWND owner, UINT type)
        : m_active(!owner && (type & MB_TASKMODAL) ? ::GetActiveWindow() : nullptr)
    {
    }
    ~ActivationGivenBack()
    {
        if (m_active && ::IsWindow(m_active) && ::IsWindowEnabled(m_active) && ::GetActiveWindow() != m_active)
            ::SetActiveWindow(m_active);
    }
    ActivationGivenBack(const ActivationGivenBack&) = delete;
    ActivationGivenBack& operator=(const ActivationGivenBack&) = delete;

private:
    HWND m_active;
};

int ShowTrackedMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    const ActivationGivenBack activation(owner, type);
    PendingBox pending;
    pending.box.type = type;
    PendingBox* const outer = std::exchange(t_pending, &pending);
    pending.hook = ::SetWindowsHookExW(WH_CBT, &CatchBoxWindow, nullptr, ::GetCurrentThreadId());
    const int answer = ::MessageBoxW(owner, text, caption, type);
    if (pending.hook)
        ::UnhookWindowsHookEx(pending.hook);
    t_pending = outer;
    if (pending.box.window) {
        std::lock_guard lock(Boxes().mutex);
        auto& boxes = Boxes().boxes;
        boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                                   [&](const OpenBox& box) { return box.window == pending.box.window; }),
                    boxes.end());
    }
    return answer;
}

bool BoxesEnded()
{
    std::lock_guard lock(Boxes().mutex);
    return Boxes().ended;
}

UINT WithDefaultIcon(UINT type)
{
    if (type & MB_ICONMASK)
        return type;
    switch (type & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
        return type | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return type | MB_ICONQUESTION;
    default:
        return type;
    }
}

HWND ActiveOwner()
{
    HWND owner = ::GetActiveWindow();
    // A popup cannot be owned by a child window.
    while (owner && (::GetWindowLongW(owner, GWL_STYLE) & WS_CHILD))
        owner = ::GetParent(owner);
    return owner ? ::GetLastActivePopup(owner) : nullptr;
}

} // namespace

int AfxShowMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    ++t_boxCount;
    MessageBoxResponder responder;
    {
        std::lock_guard lock(Slot().mutex);
        responder = Slot().responder;
    }
    if (responder)
        return responder(MessageBoxRequest{owner, CString(text), CString(caption), type});
    if (BoxesEnded())
        return DismissAnswer(type);
    return ShowTrackedMessageBox(owner, text, caption, type);
}

unsigned AfxMessageBoxCount()
{
    return t_boxCount;
}

void AfxEndMessageBoxes()
{
    std::lock_guard lock(Boxes().mutex);
    Boxes().ended = true;
    for (const OpenBox& box : Boxes().boxes)
        Dismiss(box);
}

void AfxResumeMessageBoxes()
{
    std::lock_guard lock(Boxes().mutex);
    Boxes().ended = false;
}

MessageBoxResponder AfxSetMessageBoxResponder(MessageBoxResponder responder)
{
    std::lock_guard lock(Slot().mutex);
    return std::exchange(Slot().responder, std::move(responder));
}

CMessageBoxResponderScope::CMessageBoxResponderScope(MessageBoxResponder responder)
    : m_previous(AfxSetMessageBoxResponder(std::move(responder)))
{
}

CMessageBoxResponderScope::~CMessageBoxResponderScope()
{
    AfxSetMessageBoxResponder(std::move(m_previous));
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT)
{
    return AfxShowMessageBox(ActiveOwner(), text, AfxGetAppName(), WithDefaultIcon(type));
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId)
{
    CString prompt;
    prompt.LoadString(promptId);
    return AfxMessageBox(prompt, type, helpId);
}
