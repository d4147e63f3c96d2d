#pragma once
// The message-box seam: every message box of the program goes through
// AfxShowMessageBox. By default that shows a real MessageBoxW; a responder
// installed in its place (tests) receives each request and gives the answer.

#include <windows.h>

#include <functional>

#include "framework/String.h"

struct MessageBoxRequest {
    HWND owner;
    CString text;
    CString caption;
    UINT type; // MB_* flags
};

// Returns the button pressed (IDOK, IDYES, IDNO, ...).
using MessageBoxResponder = std::function<int(const MessageBoxRequest&)>;

// Shows a message box, or hands it to the installed responder. Safe to call
// from any thread.
int AfxShowMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);

// How many message boxes the calling thread has asked for so far, shown or
// answered by a responder. Two readings tell whether a box came in between:
// its modal loop may have taken the mouse and the button's release.
unsigned AfxMessageBoxCount();

// Ends every message box shown through the seam, on any thread, as its
// Cancel button would (No without one, OK when it is alone), and answers
// every later request that way at once (an installed responder still
// answers): the program is closing and nobody is left to answer.
// AfxResumeMessageBoxes shows them again.
void AfxEndMessageBoxes();
void AfxResumeMessageBoxes();

// Installs a responder (an empty one restores the real message box) and
// returns the one it replaces.
MessageBoxResponder AfxSetMessageBoxResponder(MessageBoxResponder responder);

// Installs a responder for its lifetime, then puts the previous one back.
class CMessageBoxResponderScope {
public:
    explicit CMessageBoxResponderScope(MessageBoxResponder responder);
    ~CMessageBoxResponderScope();

    CMessageBoxResponderScope(const CMessageBoxResponderScope&) = delete;
    CMessageBoxResponderScope& operator=(const CMessageBoxResponderScope&) = delete;

private:
    MessageBoxResponder m_previous;
};

// The application's message box: the application's name as caption, owned by
// the calling thread's active window. A type without an icon gets the usual
// one: the exclamation mark for MB_OK and MB_OKCANCEL, the question mark for
// MB_YESNO and MB_YESNOCANCEL. The help id is accepted for compatibility; the
// program has no help file.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// The same with string `promptId` in the selected UI language.
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
