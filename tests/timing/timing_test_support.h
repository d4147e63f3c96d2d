#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/MessageBox.h"
#include "timing/TimingRecord.h"

// 1920 x 1080 at 60 Hz, CEA-861: totals 2200 x 1125, 148.5 MHz, with the
// given sync polarities.
__st_timing__ Timing1080p60(int hPolarity, int vPolarity);

// The database the build ships beside the executable.
std::filesystem::path ShippedDatabasePath();

// Runs each test in a fresh, empty folder, current and holding the
// program's files, and records the message boxes it shows (answered with
// OK).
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
    std::wstring m_previousProgramFolder;
    std::filesystem::path m_folder;
    CMessageBoxResponderScope m_responder{[this](const MessageBoxRequest& request) {
        boxes.emplace_back(request.text.GetString());
        return IDOK;
    }};
};

// The same with a copy of the shipped database as tzq71x.db there, in place
// before any member of a derived fixture is built.
class ShippedDatabaseTest : public TimingFolderTest {
protected:
    ShippedDatabaseTest() { CopyShippedDatabase(); }
};
