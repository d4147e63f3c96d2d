/*
 * Tracks one press through three states: Press arms it, Start turns it into a drag or drops it,
 * and End resets it from any state.
 */
#include "controls/MouseDrag.h"

#include "framework/MessageBox.h"

void CMouseDrag::Press(CWnd& window)
{
    window.SetCapture();
    m_window = window.GetSafeHwnd();
    m_boxesAtPress = AfxMessageBoxCount();
    m_state = State::Pressed;
}

bool CMouseDrag::Start()
{
    if (m_state != State::Pressed)
        return IsDragging();
    if (AfxMessageBoxCount() != m_boxesAtPress) {
        m_state = State::Idle;
        // The capture may have moved on by now; releasing it then would take the mouse from
        // another window.
        if (m_window && ::GetCapture() == m_window)
            ::ReleaseCapture();
        return false;
    }
    m_state = State::Dragging;
    return true;
}

void CMouseDrag::End()
{
    m_state = State::Idle;
}
