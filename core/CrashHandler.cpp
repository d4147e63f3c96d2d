#include "core/CrashHandler.h"

#include <dbghelp.h>
#include <signal.h>
#include <stdlib.h>

#include <atomic>
#include <exception>
#include <new>

#include "core/StartupFiles.h"
#include "framework/MessageBox.h"

namespace {

using MiniDumpWriteDumpFn = BOOL(WINAPI*)(HANDLE, DWORD, HANDLE, MINIDUMP_TYPE, PMINIDUMP_EXCEPTION_INFORMATION,
                                          PMINIDUMP_USER_STREAM_INFORMATION, PMINIDUMP_CALLBACK_INFORMATION);
using SymGetOptionsFn = DWORD(WINAPI*)();
using SymSetOptionsFn = DWORD(WINAPI*)(DWORD);

// The thread whose failure is being reported; 0 while none is.
std::atomic<DWORD> g_reportingThread{0};

// Whether this thread may report now. A failure inside the handler itself
// (the notice's loop, the dump writer) must not start it again on the same
// thread. Another thread's failure waits while the first is reported, so
// its dump is not replaced; the process ends with that report. Messages
// sent here meanwhile are answered, so the notice never waits on this
// thread.
bool TakeReport()
{
    const DWORD self = ::GetCurrentThreadId();
    for (;;) {
        DWORD reporting = 0;
        if (g_reportingThread.compare_exchange_strong(reporting, self))
            return true;
        if (reporting == self)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_SENDMESSAGE);
        MSG message;
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

// The report of a failure the process survives: taken at the start and
// freed for another thread however the report ends, by an exception too (an
// allocation that fails inside it).
class ReportHold {
public:
    ReportHold() : m_taken(TakeReport()) {}
    ~ReportHold()
    {
        if (m_taken)
            g_reportingThread = 0;
    }
    ReportHold(const ReportHold&) = delete;
    ReportHold& operator=(const ReportHold&) = delete;
    bool Taken() const { return m_taken; }

private:
    bool m_taken;
};

// This runtime turns processor faults into signals without keeping the
// fault's exception information, so the thread keeps a copy of its latest
// fault of the kinds that become signals.
struct FaultCopy {
    EXCEPTION_RECORD record;
    CONTEXT context;
    EXCEPTION_POINTERS pointers;
    bool valid;
};
thread_local FaultCopy t_lastFault{};

bool BecomesSignal(DWORD code)
{
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_STACK_CHECK:
        return true;
    default:
        return false;
    }
}

LONG WINAPI RememberFault(EXCEPTION_POINTERS* exception)
{
    if (BecomesSignal(exception->ExceptionRecord->ExceptionCode)) {
        t_lastFault.record = *exception->ExceptionRecord;
        t_lastFault.record.ExceptionRecord = nullptr;
        t_lastFault.context = *exception->ContextRecord;
        t_lastFault.pointers = {&t_lastFault.record, &t_lastFault.context};
        t_lastFault.valid = true;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

EXCEPTION_POINTERS* CurrentSignalException()
{
    if (auto* runtime = static_cast<EXCEPTION_POINTERS*>(_pxcptinfoptrs))
        return runtime;
    return t_lastFault.valid ? &t_lastFault.pointers : nullptr;
}

class LibraryHold {
public:
    explicit LibraryHold(const wchar_t* name) : m_module(::LoadLibraryW(name)) {}
    ~LibraryHold()
    {
        if (m_module)
            ::FreeLibrary(m_module);
    }
    LibraryHold(const LibraryHold&) = delete;
    LibraryHold& operator=(const LibraryHold&) = delete;
    HMODULE Get() const { return m_module; }

private:
    HMODULE m_module;
};

class FileHold {
public:
    explicit FileHold(HANDLE file) : m_file(file) {}
    ~FileHold()
    {
        if (m_file != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_file);
    }
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;
    HANDLE Get() const { return m_file; }

private:
    HANDLE m_file;
};

void WriteDumpFile(EXCEPTION_POINTERS* exception)
{
    LibraryHold library(L"dbghelp.dll");
    if (!library.Get())
        return;
    const CString path = GetProgramFolder() + kCrashDumpFileName;
    FileHold file(::CreateFileW(path.GetString(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE)
        return;
    auto write = reinterpret_cast<MiniDumpWriteDumpFn>(
        reinterpret_cast<void*>(::GetProcAddress(library.Get(), "MiniDumpWriteDump")));
    if (!write)
        return;
    // A dump writer that takes in the process's modules itself (Wine's) also
    // reads each module's debug information unless told to defer it, which
    // takes seconds a module; the dump holds none of it.
    auto getOptions = reinterpret_cast<SymGetOptionsFn>(
        reinterpret_cast<void*>(::GetProcAddress(library.Get(), "SymGetOptions")));
    auto setOptions = reinterpret_cast<SymSetOptionsFn>(
        reinterpret_cast<void*>(::GetProcAddress(library.Get(), "SymSetOptions")));
    if (getOptions && setOptions)
        setOptions(getOptions() | SYMOPT_DEFERRED_LOADS);
    MINIDUMP_EXCEPTION_INFORMATION info{::GetCurrentThreadId(), exception, FALSE};
    write(::GetCurrentProcess(), ::GetCurrentProcessId(), file.Get(), MiniDumpNormal, exception ? &info : nullptr,
          nullptr, nullptr);
}

// The dump first: the notice's message loop runs the thread's timers and
// paints, and a handler that fails there again ends the process.
void Report(EXCEPTION_POINTERS* exception)
{
    WriteDumpFile(exception);
    AfxMessageBox(kStringCrashNotice, MB_OK);
}

// The report of a failure that ends the process. It is never given up: a
// failure on another thread meanwhile waits until the process has ended,
// and cannot replace this dump in between. A report that fails part way
// still ends the process.
void ReportWithoutRelease(EXCEPTION_POINTERS* exception)
{
    if (!TakeReport())
        return;
    try {
        Report(exception);
    } catch (...) {
    }
}

void ReportAndEnd(EXCEPTION_POINTERS* exception)
{
    ReportWithoutRelease(exception);
    ::TerminateProcess(::GetCurrentProcess(), 1);
}

void OnRuntimeError()
{
    WriteCrashDump(CaptureExceptionContext(0));
}

// The system ends the process once this returns.
LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* exception)
{
    ReportWithoutRelease(exception);
    return EXCEPTION_EXECUTE_HANDLER;
}

void __cdecl OnPureCall()
{
    OnRuntimeError();
}

// Every failed allocation is reported, then reaches its caller as
// std::bad_alloc. An allocation that fails while the report is being made
// fails at once instead of reporting again.
void OnOutOfMemory()
{
    static thread_local bool reporting = false;
    if (!reporting) {
        reporting = true;
        struct EndReport {
            ~EndReport() { reporting = false; }
        } endReport;
        OnRuntimeError();
    }
    throw std::bad_alloc();
}

void __cdecl OnInvalidParameter(const wchar_t*, const wchar_t*, const wchar_t*, unsigned, uintptr_t)
{
    OnRuntimeError();
}

// Interrupt and termination requests: the process goes on after them.
void __cdecl OnSignal(int)
{
    OnRuntimeError();
}

// The runtime ends the process once this returns: the report is kept to the
// end, so that another thread's failure meanwhile cannot replace it.
void __cdecl OnAbort(int)
{
    ReportWithoutRelease(CaptureExceptionContext(0));
}

// Returning from a terminate handler would only lead to abort and a second
// report: the process ends here.
void OnTerminate()
{
    ReportAndEnd(CaptureExceptionContext(0));
}

// Returning would run the faulting instruction again and report the same
// failure a second time: the process ends here.
void __cdecl OnFatalSignal(int)
{
    EXCEPTION_POINTERS* exception = CurrentSignalException();
    ReportAndEnd(exception ? exception : CaptureExceptionContext(0));
}

} // namespace

void WriteCrashDump(EXCEPTION_POINTERS* exception)
{
    const ReportHold hold;
    if (hold.Taken())
        Report(exception);
}

// Not inlined, so that the return address is that of the caller.
__attribute__((noinline)) EXCEPTION_POINTERS* CaptureExceptionContext(DWORD code)
{
    void* const returnAddress = __builtin_return_address(0);
    auto* context = new CONTEXT{};
    ::RtlCaptureContext(context);
    context->ContextFlags = CONTEXT_CONTROL;
    context->Rip = reinterpret_cast<DWORD64>(returnAddress);
    // This function's frame: the caller's frame pointer, then the return
    // address; the caller's stack pointer is just above them.
    auto* const frame = static_cast<DWORD64*>(__builtin_frame_address(0));
    context->Rbp = frame[0];
    context->Rsp = reinterpret_cast<DWORD64>(frame + 2);

    auto* record = new EXCEPTION_RECORD{};
    record->ExceptionCode = code;
    record->ExceptionAddress = returnAddress;

    return new EXCEPTION_POINTERS{record, context};
}

void CCrashHandler::InstallProcessHandlers()
{
    ::SetUnhandledExceptionFilter(OnUnhandledException);
    _set_purecall_handler(OnPureCall);
    std::set_new_handler(OnOutOfMemory);
    _set_invalid_parameter_handler(OnInvalidParameter);
    // An abort is reported once, here, and the runtime then ends the process
    // with exit code 3. The runtime is not also asked to raise a fault report
    // on abort: that second pass would show the operator the notice again
    // for the same failure and write a second dump over the first. The
    // runtime this program links (msvcrt.dll) has no such request anyway.
    signal(SIGABRT, OnAbort);
    signal(SIGINT, OnSignal);
    signal(SIGTERM, OnSignal);
}

void CCrashHandler::InstallThreadHandlers()
{
    std::set_terminate(OnTerminate);
    ::AddVectoredExceptionHandler(0, RememberFault);
    // An illegal instruction cannot be resumed either: returning from its
    // signal would execute it again.
    signal(SIGILL, OnFatalSignal);
    signal(SIGFPE, OnFatalSignal);
    signal(SIGSEGV, OnFatalSignal);
}
