#pragma once
// A program started with arguments it is to refuse, run until it ends by
// itself: how it ended and what it wrote to its error output.

#include <windows.h>

#include <string>

namespace test_support {

struct RefusedRun {
    DWORD dwExitCode = 0;
    std::string errors;
};

// Runs `program` with `arguments` from `folder`, its error output going to
// a file there, until it ends; false, with the reason, when it does not
// start or still runs after `timeoutMs` (it is ended then).
bool RunUntilRefused(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder,
                     DWORD timeoutMs, RefusedRun* run, std::string* problem);

} // namespace test_support
