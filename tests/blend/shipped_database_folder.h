#pragma once
// A copy of the shipped database in a folder of the test's own, which holds
// the program's files while the object lives.
#include <windows.h>

#include <filesystem>

#include "TempFolder.h"

namespace blend_test {

class ShippedDatabaseFolder {
public:
    // The database the program opens beside itself.
    std::filesystem::path Database() const { return std::filesystem::path(folder_.Path().GetString()) / L"tzq71x.db"; }

private:
    static CString CopyInto(const test_support::TempFolder& folder)
    {
        wchar_t module[MAX_PATH];
        ::GetModuleFileNameW(nullptr, module, MAX_PATH);
        std::filesystem::copy_file(
            (std::filesystem::path(module).parent_path() / SHIPPED_DATABASE_FROM_TESTS).lexically_normal(),
            std::filesystem::path(folder.Path().GetString()) / L"tzq71x.db");
        return folder.Path();
    }

    test_support::TempFolder folder_;
    test_support::ProgramFolderScope programFolder_{CopyInto(folder_)};
};

} // namespace blend_test
