// Installs the crash handlers as the program does at start-up, answers the
// notice by appending its text to "notice.txt" in the current folder, then
// fails the way its argument names: "access" (write through a null pointer)
// or "terminate" (std::terminate).

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <exception>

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
    }
    return 2;
}
