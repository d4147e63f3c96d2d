#pragma once
// On an unexpected failure (unhandled exception, runtime error, fatal signal,
// allocation failure) a minidump of the process is written to "crashdump.dmp"
// in the program's folder (GetProgramFolder), and the operator is told that
// an error log is recorded. Handlers are installed once at start-up and never
// removed.

#include <windows.h>

// "Sorry for the software error. We are recording the error log."
constexpr UINT kStringCrashNotice = 321;
inline constexpr const wchar_t* kCrashDumpFileName = L"crashdump.dmp";

class CCrashHandler {
public:
    CCrashHandler() = default;
    virtual ~CCrashHandler() = default;

    // Unhandled structured exceptions, pure virtual calls, allocation
    // failures, invalid runtime arguments, and the signals abort, interrupt
    // and termination.
    void InstallProcessHandlers();
    // Terminate, and the signals illegal instruction, floating-point error
    // and segment violation, for the calling thread. These end the process
    // (exit code 1) once the dump is written.
    void InstallThreadHandlers();
};

// Writes the dump with `exception` as the failing thread's exception, then
// shows the notice. Every failure on the way ends it silently; a failure
// while the notice is open (the same thread again) ends the process with the
// dump already written. A failure on another thread meanwhile waits until
// this report has ended, however it ends (an exception thrown inside it
// too).
void WriteCrashDump(EXCEPTION_POINTERS* exception);

// Exception pointers for a failure that came without them: the caller's
// control registers and an exception record with `code` at the caller's
// return address. Never freed; the process is ending.
EXCEPTION_POINTERS* CaptureExceptionContext(DWORD code);
