// A section of the application's profile as a property exchange: the
// registry below the application's key when it has one, else its INI file;
// blocks written by the application's profile calls read back through it.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "TempFolder.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "toolkit/foundation/PropExchangeIniFile.h"
#include "toolkit/foundation/PropExchangeRegistry.h"
#include "toolkit/foundation/PropExchangeSection.h"

namespace {

constexpr LPCWSTR kRegistryKey = L"QuadrelleTests\\BarStateSection";

struct ProfileKind {
    const char* name;
    bool bRegistry;
};

// An application standing in for the program's, with its profile in the
// registry (a test key, deleted afterwards) or in an INI file of a
// temporary folder.
class SectionPtrTest : public testing::TestWithParam<ProfileKind> {
protected:
    void SetUp() override
    {
        DeleteTestKey();
        if (GetParam().bRegistry) {
            m_app.SetRegistryKey(kRegistryKey);
        } else {
            free(const_cast<LPWSTR>(m_app.m_pszProfileName));
            m_app.m_pszProfileName = _wcsdup(m_folder.Path() + L"\\profile.ini");
        }
    }
    void TearDown() override { DeleteTestKey(); }
    static void DeleteTestKey() { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\QuadrelleTests\\BarStateSection"); }

    test_support::TempFolder m_folder;
    CWinApp m_app{L"Section App"};
};

TEST_P(SectionPtrTest, OpensTheBackEndOfTheApplicationsProfile)
{
    CKTKPropExchangeSectionPtr section(FALSE, L"Layout-Options");
    if (GetParam().bRegistry)
        EXPECT_TRUE(section->IsKindOf(RUNTIME_CLASS(CKTKPropExchangeRegistry)));
    else
        EXPECT_STREQ(static_cast<CKTKPropExchangeIniFile*>(static_cast<CKTKPropExchange*>(section))->GetFileName(),
                     m_app.m_pszProfileName);
    EXPECT_FALSE(section->m_bLoading);
    CKTKPropExchangeSectionPtr loading(TRUE, L"Layout-Options");
    EXPECT_TRUE(loading->m_bLoading);
}

TEST_P(SectionPtrTest, ValuesLandInTheApplicationsProfileSection)
{
    {
        CKTKPropExchangeSectionPtr section(FALSE, L"Layout-Options");
        int nValue = 42;
        CString strValue = L"Two words";
        EXPECT_TRUE(PX_Int(section, L"Number", nValue, 0));
        EXPECT_TRUE(PX_String(section, L"Text", strValue, L""));
    }
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(L"Layout-Options", L"Number", 0)), 42);
    EXPECT_STREQ(m_app.GetProfileString(L"Layout-Options", L"Text"), L"Two words");

    CKTKPropExchangeSectionPtr section(TRUE, L"Layout-Options");
    int nValue = 0;
    CString strValue;
    EXPECT_TRUE(PX_Int(section, L"Number", nValue, 0));
    EXPECT_TRUE(PX_String(section, L"Text", strValue, L""));
    EXPECT_EQ(nValue, 42);
    EXPECT_STREQ(strValue, L"Two words");
}

TEST_P(SectionPtrTest, BlocksOfTheProfileCallsReadBackAsBlobs)
{
    std::vector<BYTE> block;
    for (int i = 0; i < 300; ++i)
        block.push_back(static_cast<BYTE>(i * 7));
    ASSERT_TRUE(m_app.WriteProfileBinary(L"Layout-Controls", L"Controls", block.data(),
                                         static_cast<UINT>(block.size())));

    CKTKPropExchangeSectionPtr section(TRUE, L"Layout-Controls");
    BYTE* pData = nullptr;
    DWORD nBytes = 0;
    ASSERT_TRUE(PX_Blob(section, L"Controls", pData, nBytes));
    EXPECT_EQ(std::vector<BYTE>(pData, pData + nBytes), block);
    std::free(pData);
}

// A profile file that does not take the values: the holder learns it from
// Commit and tells the user, naming the file. The registry always takes them.
TEST_P(SectionPtrTest, AProfileThatKeepsNothingIsToldToTheUser)
{
    // Another program holds the profile file: it cannot be read or written.
    HANDLE hHeld = INVALID_HANDLE_VALUE;
    if (!GetParam().bRegistry) {
        ::WritePrivateProfileStringW(L"Other", L"Kept", L"1", m_app.m_pszProfileName);
        hHeld = ::CreateFileW(m_app.m_pszProfileName, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    }
    std::vector<MessageBoxRequest> boxes;
    CMessageBoxResponderScope responder([&](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return IDOK;
    });
    {
        CKTKPropExchangeSectionPtr section(FALSE, L"Layout-Options");
        section->EmptySection();
        int nValue = 42;
        PX_Int(section, L"Number", nValue, 0);
        const BOOL bStored = section.Commit();
        EXPECT_EQ(bStored, GetParam().bRegistry);
        if (!bStored)
            section.TellNotStored();
    }
    if (GetParam().bRegistry) {
        EXPECT_TRUE(boxes.empty());
        return;
    }
    ::CloseHandle(hHeld);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find(m_app.m_pszProfileName), -1);
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(L"Layout-Options", L"Number", 0)), 0);
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(L"Other", L"Kept", 0)), 1);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SectionPtrTest,
                         testing::Values(ProfileKind{"Registry", true}, ProfileKind{"IniFile", false}),
                         [](const testing::TestParamInfo<ProfileKind>& info) { return info.param.name; });

} // namespace
