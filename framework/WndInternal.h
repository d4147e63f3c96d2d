#pragma once
// Shared between the window layer's source files; not for other code.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/HandleMap.h"

class CException;
class CWnd;

namespace afx_wnd_detail {

struct WndMapTraits {
    using Object = CWnd;
    using Handle = HWND;
    static CWnd* NewTemp(HWND hWnd);
    static HWND GetHandle(CWnd* pWnd);
    static void DeleteTemp(CWnd* pWnd);
};

using WndMap = CHandleMap<WndMapTraits>;

// How many framework window procedures are running on this thread; idle
// clean-up waits for zero so that no handler holds a temporary wrapper.
int& WndProcDepth();

// Case-insensitive class-name test.
bool HasClassName(HWND hWnd, LPCWSTR className);

// Dispatches the entries whose handlers take device contexts or menus.
BOOL DispatchGdiMsg(CWnd* pWnd, const AFX_MSGMAP_ENTRY& entry, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

// Owner-drawn menu items go to the permanent CMenu object of their menu;
// FALSE when there is none.
BOOL MeasureMenuItem(CWnd* pWnd, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
BOOL DrawMenuItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

// Shows the exception's text (a generic one when it has none) in a message
// box of the given type. A report that fails itself is dropped: it is made
// where nothing may unwind any further.
void ReportException(CException* e, UINT type) noexcept;

// From inside a catch handler of a window or dialog procedure: reports the
// exception being handled (validation failures were reported already),
// deletes it and gives the result that answers msg as failed.
LRESULT ProcessCurrentException(const MSG& msg) noexcept;

// Hides and forgets the thread's tool tip when it belongs to pWnd.
void ForgetToolTipOf(CWnd* pWnd);

// Raises the visible owned windows of a top-level window above it, and
// theirs above them, without activating them, as Windows keeps them.
void KeepOwnedWindowsAbove(HWND owner);
// From now on, a moment after the focus goes into a top-level window of this
// thread or it is activated, its owned windows are raised above it, where
// the display does not keep them there.
void WatchFocusForOwnedWindows();

// Spans the handling of a message that tells of an up-down's step: when a
// message box was opened meanwhile, the control's auto-repeat is ended.
class CUpDownStepScope {
public:
    CUpDownStepScope(UINT message, LPARAM lParam);
    ~CUpDownStepScope();
    CUpDownStepScope(const CUpDownStepScope&) = delete;
    CUpDownStepScope& operator=(const CUpDownStepScope&) = delete;

private:
    HWND m_upDown;
    unsigned m_boxes;
};

} // namespace afx_wnd_detail
