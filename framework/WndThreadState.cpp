#include "framework/WndThreadState.h"

namespace {

struct ThreadStateHolder {
    _AFX_THREAD_STATE state;

    ~ThreadStateHolder()
    {
        if (state.m_hHookOldCbtFilter)
            ::UnhookWindowsHookEx(state.m_hHookOldCbtFilter);
        if (state.m_hToolTip && ::IsWindow(state.m_hToolTip))
            ::DestroyWindow(state.m_hToolTip);
    }
};

} // namespace

_AFX_THREAD_STATE* AfxGetThreadState()
{
    static thread_local ThreadStateHolder holder;
    return &holder.state;
}
