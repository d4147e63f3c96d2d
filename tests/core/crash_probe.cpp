// Installs the crash handlers as the program does at start-up, answers the
// notice by appending its text to "notice.txt" in the current folder, then
// fails the way its argument names: "access" (write through a null pointer),
// "terminate" (std::terminate), "abort" (std::abort), "illegal" (an undefined
// instruction) or "allocation" (two allocations the system cannot satisfy,
// each caught; the probe then ends with exit code 3).

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "core/CrashHandler.h"
#include "framework/Encoding.h"
#include "framework/MessageBox.h"

int main(int argc, char** argv)
{
    CCrashHandler handler;
    handler.InstallProcessHandlers();
    handler.InstallThreadHandlers();
    AfxSetMessageBoxResponder([](const MessageBoxRequest& request) {
        if (FILE* notice = std::fopen("notice.txt", "ab")) {
            const CStringA text = Encoding::ToUtf8(request.text);
            std::fprintf(notice, "%s\n", text.GetString());
            std::fclose(notice);
        }
        return IDOK;
    });
    const char* failure = argc > 1 ? argv[1] : "";
    if (std::strcmp(failure, "access") == 0) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    } else if (std::strcmp(failure, "terminate") == 0) {
        std::terminate();
    } else if (std::strcmp(failure, "abort") == 0) {
        std::abort();
    } else if (std::strcmp(failure, "illegal") == 0) {
        __builtin_trap();
    } else if (std::strcmp(failure, "allocation") == 0) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                volatile size_t huge = size_t{1} << 60;
                delete[] new char[huge];
            } catch (const std::bad_alloc&) {
            }
        }
        return 3;
    }
    return 2;
}
