#include "tests/timing/timing_test_support.h"

#include <windows.h>

#include <atomic>
#include <fstream>
#include <sstream>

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
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    std::filesystem::current_path(m_folder);
}

TimingFolderTest::~TimingFolderTest()
{
    std::filesystem::current_path(m_previous);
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
