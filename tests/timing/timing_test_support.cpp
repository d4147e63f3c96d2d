/*
 * Gives timing tests a private working folder and a ready-made timing record. The fixture's
 * constructor creates the folder, then points both the current directory and the program-files
 * folder at it; the destructor puts both back before deleting. The file helpers join their names
 * to that folder, so what a test writes disappears with its fixture.
 */
#include "tests/timing/timing_test_support.h"

#include <windows.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "framework/ModuleState.h"

std::filesystem::path ShippedDatabasePath()
{
    wchar_t module[MAX_PATH];
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    return (std::filesystem::path(module).parent_path() / TIMING_SHIPPED_DATABASE_FROM_TESTS).lexically_normal();
}

TimingFolderTest::TimingFolderTest() : m_previous(std::filesystem::current_path())
{
    static std::atomic<int> counter{0};
    m_folder = std::filesystem::temp_directory_path() /
               (L"timing_tests_" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++counter));
    // Windows reuses process ids, so a folder of this name may be left from an earlier run.
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    std::filesystem::current_path(m_folder);
    m_previousProgramFolder = AfxSetProgramFilesFolder(m_folder.wstring());
}

TimingFolderTest::~TimingFolderTest()
{
    AfxSetProgramFilesFolder(m_previousProgramFolder);
    // Windows won't remove a process's current directory, so leaving it must come before
    // remove_all.
    std::filesystem::current_path(m_previous);
    // The error-code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

void TimingFolderTest::CopyShippedDatabase(const wchar_t* name)
{
    ASSERT_TRUE(std::filesystem::copy_file(ShippedDatabasePath(), m_folder / name));
}

void TimingFolderTest::WriteFile(const wchar_t* name, const std::string& bytes)
{
    std::ofstream(m_folder / name, std::ios::binary) << bytes;
}

std::string TimingFolderTest::ReadFile(const wchar_t* name)
{
    std::ifstream stream(m_folder / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

__st_timing__ Timing1080p60(int hPolarity, int vPolarity)
{
    __st_timing__ t{};
    // In units of 10 kHz: 2200 x 1125 x 60 = 148,500,000 Hz, stored as 14850.
    t.m_PixelRate = 14850;
    t.m_Hactive = 1920;
    // Blanking includes porch and sync: 280 - 88 - 44 leaves a back porch of 148.
    t.m_HBlank = 280;
    t.m_Vactive = 1080;
    t.m_VBlank = 45;
    t.m_HFrontPorch = 88;
    t.m_HSyncTime = 44;
    t.m_VFrontPorch = 4;
    t.m_VSyncTime = 5;
    t.m_HPolarity = hPolarity;
    t.m_VPolarity = vPolarity;
    t.m_Hz = 60;
    return t;
}
