// The options' exchange with a profile: which values each schema holds,
// the command-id sets in INI sections and registry values, and the
// keyboard-cue setting against the system's.

#include <gtest/gtest.h>

#include <windows.h>
#include <shlwapi.h>

#include <memory>
#include <set>
#include <vector>

#include "TempFolder.h"
#include "test_look.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/foundation/PropExchangeIniFile.h"
#include "toolkit/foundation/PropExchangeRegistry.h"

namespace {

// Stores an options object to an INI file in a temporary folder or to a registry key, loads it
// into a second object, and compares the loaded values, the raw stored text and the keyboard-cue
// state of the command bars. The fixture's exchanges and raw reads share one file, so each case
// stores before it loads and a later store in the same test writes over an earlier one. Command-id
// maps have no defined order, so their keys are copied to sorted sets before they are compared.
std::set<UINT> Ids(const CKTKCommandSet& set)
{
    std::set<UINT> ids;
    UINT nId = 0;
    BOOL bValue = FALSE;
    for (POSITION pos = set.GetStartPosition(); pos;) {
        set.GetNextAssoc(pos, nId, bValue);
        ids.insert(nId);
    }
    return ids;
}

// Options whose system setting the test chooses.
class SystemCuesOptions : public CKTKCommandBarsOptions {
public:
    using CKTKCommandBarsOptions::CKTKCommandBarsOptions;
    BOOL m_bSystemShown = TRUE;

protected:
    // Takes the place of the system query, so the results do not depend on the machine's own
    // setting. The tests choose the answer before they set or load the cue option, since that is
    // when it is applied to the command bars.
    BOOL IsSystemKeyboardCuesShown() const override { return m_bSystemShown; }
};

class OptionsExchangeTest : public testing::Test {
protected:
    OptionsExchangeTest()
    {
        // The look is a member and not a heap object; the extra reference keeps a release by the
        // collection from bringing its count to zero and deleting it.
        look.InternalAddRef();
        commandBars.SetPaintManager(&look);
    }
    CString FilePath() const { return m_folder.Path() + L"\\profile.ini"; }
    std::unique_ptr<CKTKPropExchangeIniFile> Exchange(BOOL bLoading) const
    {
        // Each call makes a new exchange for the same file and section. The temporary it returns
        // lives to the end of the full statement, which is long enough for a DoPropExchange call
        // given its get().
        auto pPX = std::make_unique<CKTKPropExchangeIniFile>(bLoading, nullptr, L"App-Options");
        pPX->SetFileName(FilePath());
        return pPX;
    }
    CString ReadRaw(LPCTSTR section, LPCTSTR key) const
    {
        // The default text tells a key that is absent from one stored with an empty value.
        wchar_t buffer[256];
        ::GetPrivateProfileStringW(section, key, L"<missing>", buffer, 256, FilePath());
        return buffer;
    }
    // Every option away from its default, stored in full with the given
    // schema.
    void StoreAllWithSchema(DWORD dwSchema)
    {
        CKTKCommandBarsOptions stored(&commandBars);
        stored.nAnimationType = 3;
        stored.bDblClickFloat = TRUE;
        stored.nKeyboardCuesUse = 4;
        stored.mapUsedCommands.SetAt(100, TRUE);
        stored.mapHiddenCommands.SetAt(300, TRUE);
        stored.DoPropExchange(Exchange(FALSE).get(), FALSE);
        // Only the schema number is rewritten; the later values stay in the file. A value that a
        // load leaves alone was therefore skipped because of the schema and not because it was
        // absent.
        CString strSchema;
        strSchema.Format(L"%lu", dwSchema);
        ::WritePrivateProfileStringW(L"App-Options", L"Schema", strSchema, FilePath());
    }

    test_support::TempFolder m_folder;
    // Declared before the collection, so it is destroyed after the collection that uses it.
    TestLook look;
    CKTKCommandBarsCollection commandBars;
};

TEST_F(OptionsExchangeTest, OlderSchemasLackTheLaterValues)
{
    // The flags name what a load must take from the file. With schema 7 that is the animation
    // type, and only for a user-only load; schema 8 adds the used commands in both modes and the
    // double-click option in a full load; schema 9 adds the cue use.
    const struct {
        DWORD dwSchema;
        BOOL bUserOnly;
        BOOL bAnimation, bUsed, bDblClick, bCuesUse;
    } cases[] = {
        {7, TRUE, TRUE, FALSE, FALSE, FALSE},  {7, FALSE, FALSE, FALSE, FALSE, FALSE},
        {8, TRUE, TRUE, TRUE, FALSE, FALSE},   {8, FALSE, TRUE, TRUE, TRUE, FALSE},
        {9, FALSE, TRUE, TRUE, TRUE, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "schema " << c.dwSchema << " user only " << c.bUserOnly);
        StoreAllWithSchema(c.dwSchema);
        CKTKCommandBarsOptions loaded(&commandBars);
        // Id 1 marks the old content: {1} afterwards means the set was not read, {100} that it was
        // replaced, and {1, 100} would mean that it was merged.
        loaded.mapUsedCommands.SetAt(1, TRUE);
        loaded.DoPropExchange(Exchange(TRUE).get(), c.bUserOnly);
        EXPECT_EQ(loaded.nAnimationType, c.bAnimation ? 3u : 0u);
        // A set that is read starts empty.
        EXPECT_EQ(Ids(loaded.mapUsedCommands), c.bUsed ? std::set<UINT>{100} : std::set<UINT>{1});
        EXPECT_EQ(loaded.bDblClickFloat, c.bDblClick);
        EXPECT_EQ(loaded.nKeyboardCuesUse, c.bCuesUse ? 4u : 1u);
        // Hidden commands need both schema 8 and a full load: the row for schema 8 with user only
        // reads the used set but still expects no hidden id.
        EXPECT_EQ(Ids(loaded.mapHiddenCommands).size(), c.bUsed && !c.bUserOnly ? 1u : 0u);
    }
}

TEST_F(OptionsExchangeTest, SetsGoToSectionsAndEmptyOnesAreNotWritten)
{
    CKTKCommandBarsOptions stored(&commandBars);
    stored.DoPropExchange(Exchange(FALSE).get(), TRUE);
    EXPECT_EQ(ReadRaw(L"App-Options\\UsedCommands", L"Count"), CString(L"<missing>"));
    // Every value is written, defaults too.
    EXPECT_EQ(ReadRaw(L"App-Options", L"AlwaysShowFullMenus"), CString(L"1"));
    EXPECT_EQ(ReadRaw(L"App-Options", L"Schema"), CString(L"38"));

    stored.mapUsedCommands.SetAt(7, TRUE);
    stored.mapUsedCommands.SetAt(9, TRUE);
    stored.DoPropExchange(Exchange(FALSE).get(), TRUE);
    EXPECT_EQ(ReadRaw(L"App-Options\\UsedCommands", L"Count"), CString(L"2"));
    CKTKCommandBarsOptions loaded(&commandBars);
    loaded.DoPropExchange(Exchange(TRUE).get(), TRUE);
    EXPECT_EQ(Ids(loaded.mapUsedCommands), (std::set<UINT>{7, 9}));

    // A count beyond the stored items reads the items there are.
    ::WritePrivateProfileStringW(L"App-Options\\UsedCommands", L"Count", L"2000000000", FilePath());
    // The set must again hold exactly 7 and 9, so an entry that is named by the count but absent
    // may not add an id such as 0.
    loaded.DoPropExchange(Exchange(TRUE).get(), TRUE);
    EXPECT_EQ(Ids(loaded.mapUsedCommands), (std::set<UINT>{7, 9}));
}

TEST_F(OptionsExchangeTest, IconOptionsComeFromTheLookOrAreTheDefaults)
{
    // These writes change the look itself. Each is the opposite of the default expected without a
    // look, so the two cases cannot pass with the same values.
    BOOL* pLookOptions = look.GetIconOptions();
    pLookOptions[CKTKPaintManager::kIconsWithShadow] = TRUE;
    pLookOptions[CKTKPaintManager::kUseDisabledIcons] = FALSE;
    pLookOptions[CKTKPaintManager::kUseFadedIcons] = FALSE;
    const struct {
        const char* name;
        CKTKCommandBarsCollection* pCommandBars;
        const wchar_t* shadow;
        const wchar_t* disabled;
        const wchar_t* faded;
    } cases[] = {
        {"the look's options", &commandBars, L"1", L"0", L"0"},
        {"no look: the defaults", nullptr, L"0", L"1", L"1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKCommandBarsOptions stored(c.pCommandBars);
        stored.DoPropExchange(Exchange(FALSE).get(), FALSE);
        EXPECT_EQ(ReadRaw(L"App-Options", L"IconsWithShadow"), CString(c.shadow));
        EXPECT_EQ(ReadRaw(L"App-Options", L"UseDisabledIcons"), CString(c.disabled));
        EXPECT_EQ(ReadRaw(L"App-Options", L"UseFadedIcons"), CString(c.faded));
    }
}

TEST_F(OptionsExchangeTest, ARegistryProfileHoldsEachSetAsOneValue)
{
    CString strPath;
    // The process id keeps runs at the same time apart. They share the parent key, which
    // RegDeleteKeyW at the end does not remove while another run still has a key below it.
    strPath.Format(L"Software\\QuadrelleOptionsTests\\Run%lu", ::GetCurrentProcessId());
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, strPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    CKTKCommandBarsOptions stored(&commandBars);
    stored.mapUsedCommands.SetAt(5, TRUE);
    // An id above 65535 shows that the full width is kept: cut to 16 bits, 70000 would come back
    // as 4464.
    stored.mapUsedCommands.SetAt(70000, TRUE);
    stored.mapHiddenCommands.SetAt(8, TRUE);
    stored.szIcons = CSize(24, 24);
    {
        CKTKPropExchangeRegistry px(FALSE, hKey, L"App-Options");
        stored.DoPropExchange(&px, FALSE);
    }
    DWORD dwType = REG_NONE;
    // No buffer is passed, so only the type of the value is asked for.
    EXPECT_EQ(::RegGetValueW(hKey, L"App-Options", L"UsedCommands", RRF_RT_ANY, &dwType, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(dwType, static_cast<DWORD>(REG_BINARY));

    CKTKCommandBarsOptions loaded(&commandBars);
    {
        CKTKPropExchangeRegistry px(TRUE, hKey, L"App-Options");
        loaded.DoPropExchange(&px, FALSE);
    }
    EXPECT_EQ(Ids(loaded.mapUsedCommands), (std::set<UINT>{5, 70000}));
    EXPECT_EQ(Ids(loaded.mapHiddenCommands), (std::set<UINT>{8}));
    EXPECT_EQ(loaded.szIcons, CSize(24, 24));

    // A damaged value keeps what could be read and does not throw.
    const BYTE damaged[] = {9, 1, 0};
    ::RegSetKeyValueW(hKey, L"App-Options", L"UsedCommands", REG_BINARY, damaged, sizeof(damaged));
    {
        CKTKPropExchangeRegistry px(TRUE, hKey, L"App-Options");
        // Called directly, because the result of the single set is what is checked here.
        EXPECT_FALSE(PX_CommandSet(&px, L"UsedCommands", loaded.mapUsedCommands));
    }
    ::RegCloseKey(hKey);
    ::SHDeleteKeyW(HKEY_CURRENT_USER, strPath);
    ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QuadrelleOptionsTests");
}

TEST_F(OptionsExchangeTest, KeyboardCuesFollowTheSettingAndTheSystem)
{
    // Setting 0 shows the cues and 1 hides them, whatever the system says. With 2 the system
    // decides: if it shows them they are visible and not followed further, otherwise they are
    // hidden and the command bars follow the system.
    const struct {
        DWORD nShow;
        BOOL bSystemShown;
        BOOL bVisible, bFollowSystem;
    } cases[] = {
        {0, FALSE, TRUE, FALSE}, {1, TRUE, FALSE, FALSE}, {2, TRUE, TRUE, FALSE}, {2, FALSE, FALSE, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nShow << " system shown " << c.bSystemShown);
        // Both states start as the opposite of what is expected, so a call that left either one
        // unchanged would fail. For {2, TRUE, TRUE, FALSE} the start is hidden and following.
        commandBars.SetKeyboardCuesState(!c.bVisible, !c.bFollowSystem);
        SystemCuesOptions options(&commandBars);
        options.m_bSystemShown = c.bSystemShown;
        options.SetKeyboardCuesShow(c.nShow);
        EXPECT_EQ(options.nKeyboardCuesShow, c.nShow);
        EXPECT_EQ(commandBars.IsKeyboardCuesVisible(), c.bVisible);
        EXPECT_EQ(commandBars.IsKeyboardCuesFollowSystem(), c.bFollowSystem);
    }

    // Loading applies the stored value.
    CKTKCommandBarsOptions stored(&commandBars);
    // Set as a plain field and not through SetKeyboardCuesShow, so the value reaches the command
    // bars only through the load below.
    stored.nKeyboardCuesShow = 2;
    stored.DoPropExchange(Exchange(FALSE).get(), FALSE);
    // Visible and not following, the reverse of what setting 2 must give when the system hides the
    // cues.
    commandBars.SetKeyboardCuesState(TRUE, FALSE);
    SystemCuesOptions loaded(&commandBars);
    loaded.m_bSystemShown = FALSE;
    loaded.DoPropExchange(Exchange(TRUE).get(), FALSE);
    EXPECT_EQ(loaded.nKeyboardCuesShow, 2u);
    EXPECT_FALSE(commandBars.IsKeyboardCuesVisible());
    EXPECT_TRUE(commandBars.IsKeyboardCuesFollowSystem());
}

} // namespace
