// Blocks of bytes in the application's profile: REG_BINARY values in the
// registry, two letters per byte in an INI file.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/WinApp.h"

namespace {

using Bytes = std::vector<BYTE>;

// Reads a block into a vector; empty when GetProfileBinary fails.
Bytes ReadBlock(CWinApp& app, LPCWSTR section, LPCWSTR entry, BOOL* pResult = nullptr)
{
    // Neither start value is a valid failure result, so the checks below prove that
    // GetProfileBinary itself resets both on failure.
    LPBYTE data = reinterpret_cast<LPBYTE>(1);
    UINT bytes = 99;
    const BOOL result = app.GetProfileBinary(section, entry, &data, &bytes);
    if (pResult)
        *pResult = result;
    if (!result) {
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(bytes, 0u);
        return {};
    }
    Bytes block(data, data + bytes);
    // The caller owns the array that GetProfileBinary allocates, so it is copied first and then
    // released with delete[].
    delete[] data;
    return block;
}

Bytes AllByteValues()
{
    Bytes block;
    // The counter is an int because a BYTE would wrap from 255 to 0 and the loop would not end.
    for (int i = 0; i < 256; ++i)
        block.push_back(static_cast<BYTE>(i));
    return block;
}

class ProfileBinaryRegistry : public testing::Test {
protected:
    static constexpr LPCWSTR kRegistryKey = L"QuadrelleTests\\BarStateProfileBinary";
    static constexpr LPCWSTR kAppName = L"Binary App";

    void SetUp() override
    {
        // Removes what an interrupted run may have left; the key is usually absent, so the result
        // is ignored.
        DeleteTestKey();
        m_app.SetRegistryKey(kRegistryKey);
    }
    void TearDown() override { DeleteTestKey(); }
    static void DeleteTestKey() { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\QuadrelleTests\\BarStateProfileBinary"); }
    static std::wstring SectionPath(LPCWSTR section)
    {
        // For "Blocks" this gives Software\QuadrelleTests\BarStateProfileBinary\Binary App\Blocks.
        return std::wstring(L"Software\\") + kRegistryKey + L"\\" + kAppName + L"\\" + section;
    }

    CWinApp m_app{kAppName};
};

TEST_F(ProfileBinaryRegistry, BlocksAreBinaryValuesAndReadBack)
{
    const Bytes large(40000, 0x5A);
    // All blocks go to the same entry, so each write also has to replace a value of another
    // length.
    for (const Bytes& block : {Bytes{0}, Bytes{1, 2, 3}, AllByteValues(), large}) {
        ASSERT_TRUE(m_app.WriteProfileBinary(L"Blocks", L"Value", block.data(), static_cast<UINT>(block.size())));
        EXPECT_EQ(ReadBlock(m_app, L"Blocks", L"Value"), block);

        DWORD type = 0;
        DWORD size = 0;
        // Without a data buffer the call reports just the type and the size.
        ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, SectionPath(L"Blocks").c_str(), L"Value", RRF_RT_ANY, &type,
                                 nullptr, &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
        EXPECT_EQ(size, block.size());
    }
}

TEST_F(ProfileBinaryRegistry, MissingEmptyOrOtherKindsReadNothing)
{
    ASSERT_TRUE(m_app.WriteProfileString(L"Blocks", L"Text", L"ABCD"));
    ASSERT_TRUE(m_app.WriteProfileInt(L"Blocks", L"Number", 7));
    // Writing an empty block succeeds, yet reading it back below counts as a failure.
    ASSERT_TRUE(m_app.WriteProfileBinary(L"Blocks", L"Empty", nullptr, 0));
    for (const LPCWSTR entry : {L"Missing", L"Text", L"Number", L"Empty"}) {
        BOOL result = TRUE;
        ReadBlock(m_app, L"Blocks", entry, &result);
        EXPECT_FALSE(result) << entry;
    }
    BOOL result = TRUE;
    ReadBlock(m_app, L"No Section", L"Value", &result);
    EXPECT_FALSE(result);
}

// SetRegistryKey is not called here, so the profile stays in an INI file.
class ProfileBinaryIni : public testing::Test {
protected:
    void SetUp() override
    {
        wchar_t folder[MAX_PATH];
        ::GetTempPathW(MAX_PATH, folder);
        // A full path is needed: the INI functions look for a bare file name in the Windows
        // directory.
        m_path = std::wstring(folder) + L"framework_profile_binary_test.ini";
        ::DeleteFileW(m_path.c_str());
        // The application owns this string, so the old one is freed and the replacement is
        // allocated with _wcsdup, which matches free.
        free(const_cast<LPWSTR>(m_app.m_pszProfileName));
        m_app.m_pszProfileName = _wcsdup(m_path.c_str());
    }
    void TearDown() override { ::DeleteFileW(m_path.c_str()); }

    std::wstring StoredText(LPCWSTR entry) const
    {
        // Large enough for the longest block, 20000 bytes or 40000 letters, so the text is not cut
        // off.
        std::wstring text(100000, L'\0');
        const DWORD length = ::GetPrivateProfileStringW(L"Blocks", entry, L"", text.data(),
                                                        static_cast<DWORD>(text.size()), m_path.c_str());
        text.resize(length);
        return text;
    }

    CWinApp m_app{L"Ini Binary App"};
    std::wstring m_path;
};

TEST_F(ProfileBinaryIni, BlocksAreTwoLettersPerByteLowHalfFirst)
{
    const Bytes block{0x00, 0x1F, 0xF1, 0xAB};
    ASSERT_TRUE(m_app.WriteProfileBinary(L"Blocks", L"Value", block.data(), static_cast<UINT>(block.size())));
    // Each half byte is a letter counted from 'A', low half first: 0x00 gives AA, 0x1F gives P
    // (15) and B (1), 0xF1 gives BP, and 0xAB gives L (11) and K (10).
    EXPECT_EQ(StoredText(L"Value"), L"AAPBBPLK");
    EXPECT_EQ(ReadBlock(m_app, L"Blocks", L"Value"), block);

    const Bytes all = AllByteValues();
    const Bytes large(20000, 0xC3);
    for (const Bytes& other : {all, large}) {
        ASSERT_TRUE(m_app.WriteProfileBinary(L"Blocks", L"Value", other.data(), static_cast<UINT>(other.size())));
        EXPECT_EQ(StoredText(L"Value").size(), other.size() * 2);
        EXPECT_EQ(ReadBlock(m_app, L"Blocks", L"Value"), other);
    }
}

TEST_F(ProfileBinaryIni, TextThatIsNoBlockReadsNothing)
{
    // Odd length, letters beyond 'P', lower case, empty, missing.
    for (const LPCWSTR text : {L"ABC", L"AQ", L"ab", L"", static_cast<LPCWSTR>(nullptr)}) {
        // A null text removes the entry left by the previous round, which produces the missing
        // case.
        if (text)
            ASSERT_TRUE(m_app.WriteProfileString(L"Blocks", L"Value", text));
        else
            m_app.WriteProfileString(L"Blocks", L"Value", nullptr);
        BOOL result = TRUE;
        // ReadBlock also checks that a rejected text yields a null pointer and a size of zero.
        ReadBlock(m_app, L"Blocks", L"Value", &result);
        EXPECT_FALSE(result) << (text ? text : L"(missing)");
    }
}

} // namespace
