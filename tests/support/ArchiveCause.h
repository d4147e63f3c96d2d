#pragma once
// The cause of the CArchiveException an action throws, for tests of
// stored data.

#include <functional>

#include "framework/Exceptions.h"

// -1 when the action throws none.
inline int ArchiveCause(const std::function<void()>& action)
{
    try {
        action();
    } catch (CArchiveException* e) {
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return -1;
}
