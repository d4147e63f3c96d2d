#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/MessageBox.h"

// The database the build ships beside the executable.
std::filesystem::path ShippedDatabasePath();

// Runs each test in a fresh, empty current directory and records the
// message boxes it shows (answered with OK).
class TimingFolderTest : public testing::Test {
protected:
    TimingFolderTest();
    ~TimingFolderTest() override;

    // Puts a copy of the shipped database into the folder as `name`.
    void CopyShippedDatabase(const wchar_t* name = L"tzq71x.db");
    void WriteFile(const wchar_t* name, const std::string& bytes);
    std::string ReadFile(const wchar_t* name);

    std::vector<std::wstring> boxes;

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_folder;
    CMessageBoxResponderScope m_responder{[this](const MessageBoxRequest& request) {
        boxes.emplace_back(request.text.GetString());
        return IDOK;
    }};
};

// The same with a copy of the shipped database as ".\\tzq71x.db", in place
// before any member of a derived fixture is built.
class ShippedDatabaseTest : public TimingFolderTest {
protected:
    ShippedDatabaseTest() { CopyShippedDatabase(); }
};
