#include "framework/DebugOutput.h"

#include <windows.h>

bool IsDebugOutputWatched()
{
    if (::IsDebuggerPresent())
        return true;
    // The monitor's buffer exists exactly while a monitor runs.
    HANDLE buffer = ::OpenFileMappingW(FILE_MAP_READ, FALSE, L"DBWIN_BUFFER");
    if (!buffer)
        return false;
    ::CloseHandle(buffer);
    return true;
}
