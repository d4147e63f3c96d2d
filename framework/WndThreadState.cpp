/*
 * Gives each thread its own window-layer state through AfxGetThreadState, and removes a remaining
 * hook and tool-tip window when the holder of that state is destroyed.
 */
#include "framework/WndThreadState.h"

#include "framework/ThreadLocal.h"

namespace {

struct ThreadStateHolder : CNoTrackObject {
    _AFX_THREAD_STATE state;

    ~ThreadStateHolder() override
    {
        if (state.m_hHookOldCbtFilter)
            ::UnhookWindowsHookEx(state.m_hHookOldCbtFilter);
        if (state.m_hToolTip && ::IsWindow(state.m_hToolTip))
            ::DestroyWindow(state.m_hToolTip);
    }
};

constinit CThreadLocal<ThreadStateHolder> t_threadState;

} // namespace

_AFX_THREAD_STATE* AfxGetThreadState()
{
    return &t_threadState.GetData()->state;
}
