// The main window's text carries the program file's version, read from the
// file wherever it lies. This test program carries a version of its own;
// copies of it stand in for the program file.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "CStringPrinter.h"
#include "TempFolder.h"
#include "connection/QUADRELLEDlg.h"
#include "framework/ModuleState.h"

namespace {

TEST(ProgramVersionText, IsTheProgramFilesVersionAtAnyPathLength)
{
    EXPECT_EQ(CString(L"7.8.9.10"), GetProgramVersionText());

    const struct {
        const char* name;
        int folderDepth; // folders of 100 characters between the temporary folder and the copy
    } cases[] = {
        {"short path", 0},
        {"path past 260 characters", 3},
    };
    const std::filesystem::path program(AfxGetModuleFilePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder folder;
        const std::filesystem::path beside(folder.Nested(c.folderDepth));
        const std::filesystem::path copy = beside / L"versioned.exe";
        std::filesystem::copy_file(program, copy);
        const HMODULE loaded = ::LoadLibraryExW(copy.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(CString(L"7.8.9.10"), GetProgramVersionText(loaded));
        ::FreeLibrary(loaded);
    }
}

} // namespace
