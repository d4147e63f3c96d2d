#pragma once
// Counts the access faults of this thread while it lives, also those a
// window procedure's caller swallows: a test that reads freed, guarded
// storage inside a message sees it only here.

#include <windows.h>

class AccessFaultCount {
public:
    AccessFaultCount()
        : m_hHandler(::AddVectoredExceptionHandler(1, Count))
    {
        s_nFaults = 0;
    }
    ~AccessFaultCount() { ::RemoveVectoredExceptionHandler(m_hHandler); }
    AccessFaultCount(const AccessFaultCount&) = delete;
    AccessFaultCount& operator=(const AccessFaultCount&) = delete;

    int Get() const { return s_nFaults; }

private:
    static LONG CALLBACK Count(EXCEPTION_POINTERS* pInfo)
    {
        if (pInfo->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
            s_nFaults++;
        return EXCEPTION_CONTINUE_SEARCH;
    }

    static inline thread_local int s_nFaults = 0;
    PVOID m_hHandler;
};
