// The step of an up-down control that opens a message box.
#include <commctrl.h>

#include "framework/MessageBox.h"
#include "framework/WndInternal.h"

namespace afx_wnd_detail {

namespace {

// The up-down whose step `message` tells its parent of, if it is one.
HWND StepSource(UINT message, LPARAM lParam)
{
    HWND source = nullptr;
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == UDN_DELTAPOS)
            source = header->hwndFrom;
    } else if (message == WM_HSCROLL || message == WM_VSCROLL) {
        source = reinterpret_cast<HWND>(lParam);
    }
    return source && HasClassName(source, UPDOWN_CLASSW) ? source : nullptr;
}

} // namespace

// An up-down tells its parent of a click's first step before it takes the
// mouse and starts repeating. A box opened by that step takes the button's
// release in its own loop, so the control, once the step returns, would
// repeat until the end of its range; the mode is cancelled after the step,
// when the control has entered it.
CUpDownStepScope::CUpDownStepScope(UINT message, LPARAM lParam)
    : m_upDown(StepSource(message, lParam))
    , m_boxes(m_upDown ? AfxMessageBoxCount() : 0)
{
}

CUpDownStepScope::~CUpDownStepScope()
{
    if (m_upDown && AfxMessageBoxCount() != m_boxes)
        ::PostMessageW(m_upDown, WM_CANCELMODE, 0, 0);
}

} // namespace afx_wnd_detail
