#pragma once
// Small process-wide helpers of the toolkit: a scope lock over a critical
// section, the OEM code page's character size and the current thread object.

#include <windows.h>

class CWinThread;

// Holds a critical section for its lifetime.
class CKTKCriticalSectionGuard {
public:
    explicit CKTKCriticalSectionGuard(CRITICAL_SECTION& cs)
        : m_cs(cs)
    {
        ::EnterCriticalSection(&m_cs);
    }
    ~CKTKCriticalSectionGuard() { ::LeaveCriticalSection(&m_cs); }

    CKTKCriticalSectionGuard(const CKTKCriticalSectionGuard&) = delete;
    CKTKCriticalSectionGuard& operator=(const CKTKCriticalSectionGuard&) = delete;

private:
    CRITICAL_SECTION& m_cs;
};

// The largest character of the OEM code page, in bytes; asked once.
int KTKGetOEMMaxCharSize();

// The framework's object of the calling thread, or the application object
// on a thread without one.
CWinThread* KTKGetCurrentThreadOrApp();
