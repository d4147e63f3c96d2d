/*
 * Asks Windows and the framework for process-wide and per-thread facts; a failed code page query
 * is remembered as -1.
 */
#include "toolkit/foundation/SystemHelpers.h"

#include "framework/WinApp.h"

int KTKGetOEMMaxCharSize()
{
    static const int nMaxCharSize = [] {
        CPINFO info{};
        return ::GetCPInfo(::GetOEMCP(), &info) ? static_cast<int>(info.MaxCharSize) : -1;
    }();
    return nMaxCharSize;
}

CWinThread* KTKGetCurrentThreadOrApp()
{
    CWinThread* pThread = AfxGetThread();
    return pThread ? pThread : AfxGetApp();
}
