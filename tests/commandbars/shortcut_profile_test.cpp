// The accelerator table in the application profile: an INI file in a
// folder of the test's own, or a registry key deleted afterwards.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "framework/WinApp.h"
#include "toolkit/commandbars/ShortcutManager.h"

// Found by the comparisons of the standard containers (the record's own
// namespace).
static bool operator==(const KTK_SHORTCUTMANAGER_ACCEL& a, const KTK_SHORTCUTMANAGER_ACCEL& b)
{
    // Comparing bytes works because the record has no padding: 4 bytes of command and two
    // keystrokes of 4 bytes make 12.
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

namespace shortcut_profile_test {

namespace {

constexpr LPCTSTR kSection = L"Shortcuts";

// The middle byte of each keystroke is set to zero because the comparison of records covers it
// too.
KTK_SHORTCUTMANAGER_ACCEL Accel(DWORD cmd, BYTE fVirt, WORD key, BYTE fVirt2 = 0, WORD key2 = 0)
{
    KTK_SHORTCUTMANAGER_ACCEL accel = {};
    accel.cmd = cmd;
    accel.key[0] = {fVirt, 0, key};
    accel.key[1] = {fVirt2, 0, key2};
    return accel;
}

// Copies the entries in table order, so one comparison of vectors checks count, order and content.
std::vector<KTK_SHORTCUTMANAGER_ACCEL> TableOf(const CKTKShortcutManager& manager)
{
    std::vector<KTK_SHORTCUTMANAGER_ACCEL> records;
    for (int i = 0; i < manager.GetDefaultAccelTable()->GetCount(); i++)
        records.push_back(manager.GetDefaultAccelTable()->GetAt(i)->GetAccel());
    return records;
}

// The table in place before a load; finding it unchanged shows that the load read nothing.
const KTK_SHORTCUTMANAGER_ACCEL kOriginal = Accel(9, FVIRTKEY, VK_F1);

} // namespace

class ShortcutProfileTest : public testing::Test {
protected:
    ShortcutProfileTest()
    {
        // The name is a heap string held by the application, so the old one is freed and the new
        // one must be a heap copy too. A full path keeps the INI file inside the test's folder.
        free(const_cast<LPWSTR>(m_app.m_pszProfileName));
        m_app.m_pszProfileName = _wcsdup(m_folder.Path() + L"\\shortcuts.ini");
        m_manager.SetAccelerators(&kOriginal, 1);
    }

    // Declared first so that the folder exists before the application and is removed after it.
    test_support::TempFolder m_folder;
    CWinApp m_app{L"Shortcut profile"};
    CKTKShortcutManager m_manager{nullptr};
};

TEST_F(ShortcutProfileTest, StoredBytesReadAsRecordsOfTheirVersion)
{
    // 18 bytes: three ACCEL records, or one 12-byte record and a partial
    // one that is dropped.
    const std::vector<BYTE> bytes = {FVIRTKEY | FCONTROL, 0, 'O', 0, 0x01, 0xE1, //
                                     FVIRTKEY, 0, VK_F2, 0, 0x34, 0x12, //
                                     0, 0, 'q', 0, 7, 0};
    // The same bytes read as one newer record. The first four, 09 00 4F 00, form the command
    // 0x004F0009 with the lowest byte first; the next eight fill the two keystrokes, and the last
    // six are too few for another record.
    const KTK_SHORTCUTMANAGER_ACCEL firstTwelve = {0x004F'0009, {{0x01, 0xE1, FVIRTKEY}, {VK_F2, 0, 0x1234}}};
    struct Case {
        const char* name;
        LPCTSTR version;
        std::vector<KTK_SHORTCUTMANAGER_ACCEL> table;
    };
    const Case cases[] = {
        {"no version: ACCEL records", nullptr,
         {Accel(0xE101, FVIRTKEY | FCONTROL, 'O'), Accel(0x1234, FVIRTKEY, VK_F2), Accel(7, 0, 'q')}},
        {"version 0: ACCEL records", L"0",
         {Accel(0xE101, FVIRTKEY | FCONTROL, 'O'), Accel(0x1234, FVIRTKEY, VK_F2), Accel(7, 0, 'q')}},
        {"version 1: 12-byte records", L"1", {firstTwelve}},
        {"an unknown version reads nothing", L"2", {kOriginal}},
    };
    // Written once: the cases change only the version, and with it the way these bytes are read.
    m_app.WriteProfileBinary(kSection, L"Accelerators", bytes.data(), static_cast<UINT>(bytes.size()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_manager.SetAccelerators(&kOriginal, 1);
        // A null string removes the entry, which gives the case without a version.
        m_app.WriteProfileString(kSection, L"AcceleratorsVersion", c.version);
        m_manager.LoadShortcuts(kSection);
        EXPECT_EQ(TableOf(m_manager), c.table);
    }
}

TEST_F(ShortcutProfileTest, ATableSavedLoadsTheSame)
{
    // Command 0x10001 does not fit into the 16 bits of an ACCEL, and a chord has no place there
    // either, so this table survives only in the newer format.
    const std::vector<KTK_SHORTCUTMANAGER_ACCEL> table = {Accel(0x10001, FVIRTKEY | FCONTROL, 'K', FVIRTKEY, 'C'),
                                                          Accel(3, 0, 'x'), Accel(4, FVIRTKEY | KTK_FWINKEY, 'E')};
    m_manager.SetAccelerators(table.data(), 3);
    m_manager.SaveShortcuts(kSection);
    EXPECT_EQ(m_app.GetProfileInt(kSection, L"AcceleratorsVersion", 0), 1u);

    // A fresh manager, so its entries can come only from the profile.
    CKTKShortcutManager loaded(nullptr);
    loaded.LoadShortcuts(kSection);
    EXPECT_EQ(TableOf(loaded), table);

    // Switched off, neither saving nor loading touches anything.
    loaded.EnableSaveLoad(FALSE);
    loaded.SetAccelerators(nullptr, 0);
    loaded.LoadShortcuts(kSection);
    EXPECT_TRUE(TableOf(loaded).empty());
    // Had this call written the empty table, the load after switching on again would no longer
    // find the saved one.
    loaded.SaveShortcuts(kSection);
    loaded.EnableSaveLoad(TRUE);
    loaded.LoadShortcuts(kSection);
    EXPECT_EQ(TableOf(loaded), table);
}

TEST_F(ShortcutProfileTest, AMissingOrDamagedValueLeavesTheTable)
{
    struct Case {
        const char* name;
        LPCTSTR text;
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"empty", L""},
        {"not two letters per byte", L"ABC"},
        {"letters out of range", L"ZZZZZZZZZZZZZZZZZZZZZZZZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_app.WriteProfileString(kSection, L"Accelerators", c.text);
        m_manager.LoadShortcuts(kSection);
        // The table is not reset between cases, so a load that changed it would make the later
        // cases fail too.
        EXPECT_EQ(TableOf(m_manager), std::vector<KTK_SHORTCUTMANAGER_ACCEL>{kOriginal});
    }
}

TEST_F(ShortcutProfileTest, ARegistryProfileHoldsTheTableAsBinary)
{
    // The process id keeps test runs that overlap from sharing a key.
    const std::wstring key = L"QuadrelleTests\\ShortcutManager" + std::to_wstring(::GetCurrentProcessId());
    // Deletes the key in its destructor, so it goes even when an ASSERT leaves the test early.
    struct KeyRemoval {
        std::wstring path;
        ~KeyRemoval() { ::RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str()); }
    } removal{L"Software\\" + key};
    // From here on the profile lives in the registry and no longer in the INI file.
    m_app.SetRegistryKey(key.c_str());
    m_manager.SaveShortcuts(kSection);

    HKEY hKey = nullptr;
    DWORD dwType = 0;
    DWORD cbData = 0;
    const std::wstring section = removal.path + L"\\" + m_app.m_pszProfileName + L"\\" + kSection;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, section.c_str(), 0, KEY_READ, &hKey), ERROR_SUCCESS);
    // Without a data buffer the query returns just the type and size, which is all that is
    // checked.
    EXPECT_EQ(::RegQueryValueExW(hKey, L"Accelerators", nullptr, &dwType, nullptr, &cbData), ERROR_SUCCESS);
    ::RegCloseKey(hKey);
    EXPECT_EQ(dwType, static_cast<DWORD>(REG_BINARY));
    // The fixture's table has a single entry, so the value is exactly one record long.
    EXPECT_EQ(cbData, sizeof(KTK_SHORTCUTMANAGER_ACCEL));

    CKTKShortcutManager loaded(nullptr);
    loaded.LoadShortcuts(kSection);
    EXPECT_EQ(TableOf(loaded), std::vector<KTK_SHORTCUTMANAGER_ACCEL>{kOriginal});
}

} // namespace shortcut_profile_test
