#include "framework/MessageBox.h"

#include <mutex>
#include <utility>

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
    MessageBoxResponder responder;
    {
        std::lock_guard lock(Slot().mutex);
        responder = Slot().responder;
    }
    if (responder)
        return responder(MessageBoxRequest{owner, CString(text), CString(caption), type});
    return ::MessageBoxW(owner, text, caption, type);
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
