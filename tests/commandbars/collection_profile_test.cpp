// The collection's part in the profile: its options section, commands of
// intelligent menus marked used when they run, and a dialog site that loads
// and saves options, bar layout and shortcuts under one profile name.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <set>

#include "TempFolder.h"
#include "framework/Dialog.h"
#include "framework/WinApp.h"
#include "test_look.h"
#include "toolkit/commandbars/DialogBase.h"
#include "toolkit/commandbars/ShortcutManager.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"

namespace collection_profile_test {

namespace {

// The default handed to the profile read, so that a key that is absent can be told from one stored
// as an empty string.
constexpr LPCWSTR kMissing = L"<missing>";

// An application whose profile is an INI file of a temporary folder.
class IniProfile {
public:
    IniProfile()
    {
        // The old name is freed and the new one comes from _wcsdup, so the pointer still refers to
        // memory that free can release. A pointer into a temporary CString would dangle.
        std::free(const_cast<LPWSTR>(m_app.m_pszProfileName));
        m_app.m_pszProfileName = _wcsdup(FilePath());
    }
    // A full path matters: given a bare file name, the Windows profile functions use the Windows
    // directory instead of the temporary folder.
    CString FilePath() const { return m_folder.Path() + L"\\profile.ini"; }
    CString Read(LPCWSTR section, LPCWSTR key) const
    {
        wchar_t buffer[256];
        ::GetPrivateProfileStringW(section, key, kMissing, buffer, 256, FilePath());
        return buffer;
    }
    void Write(LPCWSTR section, LPCWSTR key, LPCWSTR value) const
    {
        ::WritePrivateProfileStringW(section, key, value, FilePath());
    }
    // The file comes into being with the first write, so its absence proves that nothing was
    // saved.
    BOOL Exists() const { return ::GetFileAttributesW(FilePath()) != INVALID_FILE_ATTRIBUTES; }

    // SaveOptions and its kin get only a section name, so the file they use has to come from this
    // application object. The profile must therefore exist before a test saves or loads.
    CWinApp m_app{L"Profile App"};

private:
    test_support::TempFolder m_folder;
};

class PlainDialog : public CDialog {
public:
    // Takes the third argument that the dialog base passes to its base class and drops it, since
    // CDialog's constructor has no use for it.
    PlainDialog(UINT nIDTemplate, CWnd* pParentWnd, UINT)
        : CDialog(nIDTemplate, pParentWnd)
    {
    }
};

class SiteDialog : public CKTKDialogBase<PlainDialog> {
public:
    SiteDialog()
        : CKTKDialogBase<PlainDialog>(0)
    {
    }
    // Members are destroyed before base classes, so the window is taken down here, while the look
    // still exists.
    ~SiteDialog() override
    {
        if (m_hWnd)
            DestroyWindow();
    }
    // A window and, when asked, a collection with one tool bar.
    void Create(BOOL bCommandBars)
    {
        CreateEx(0, nullptr, L"dialog", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr);
        if (!bCommandBars)
            return;
        // A reference for the collection, because the look is a member of the dialog and is not to
        // be deleted through the count.
        look.InternalAddRef();
        InitCommandBars();
        GetCommandBars()->SetPaintManager(&look);
        auto* pBar = new CKTKToolBar(GetCommandBars());
        // The ID identifies the bar in the profile: the test reads it back as BarID, and a second
        // dialog builds a bar with the same ID before it loads.
        pBar->SetBarID(100);
        pBar->SetTitle(L"Standard");
        GetCommandBars()->AddCommandBar(pBar);
    }
    TestLook look;
};

TEST(CollectionProfileTest, OptionsKeepTheUserPartInTheirOwnSection)
{
    IniProfile profile;
    // A leftover key from an earlier save. It must be gone afterwards, so saving has to clear the
    // section and not just overwrite its own keys.
    profile.Write(L"App-Options", L"Stale", L"1");
    {
        // The saving collection ends with this block, so what the second one shows can come only
        // from the file or from its defaults.
        CKTKCommandBarsCollection commandBars;
        CKTKCommandBarsOptions* pOptions = commandBars.GetCommandBarsOptions();
        pOptions->bAlwaysShowFullMenus = FALSE;
        pOptions->nAnimationType = 3;
        // Changed but not part of what is saved: the key stays missing, and the new collection
        // below still has its default TRUE.
        pOptions->bSyncFloatingBars = FALSE;
        pOptions->mapUsedCommands.SetAt(5, TRUE);
        commandBars.SaveOptions(L"App");
    }
    EXPECT_EQ(profile.Read(L"App-Options", L"Stale"), CString(kMissing));
    EXPECT_EQ(profile.Read(L"App-Options", L"Schema"), CString(L"38"));
    EXPECT_EQ(profile.Read(L"App-Options", L"AlwaysShowFullMenus"), CString(L"0"));
    EXPECT_EQ(profile.Read(L"App-Options", L"SyncFloatingBars"), CString(kMissing));

    CKTKCommandBarsCollection commandBars;
    commandBars.LoadOptions(L"App");
    CKTKCommandBarsOptions* pOptions = commandBars.GetCommandBarsOptions();
    EXPECT_FALSE(pOptions->bAlwaysShowFullMenus);
    EXPECT_EQ(pOptions->nAnimationType, 3u);
    EXPECT_TRUE(pOptions->bSyncFloatingBars);
    BOOL bValue = FALSE;
    EXPECT_TRUE(pOptions->mapUsedCommands.Lookup(5, bValue));
}

TEST(CollectionProfileTest, ADialogSiteLoadsAndSavesOnlyWithACollection)
{
    IniProfile profile;
    {
        SiteDialog dialog;
        // With no collection, saving and loading must both do nothing, and the profile file must
        // not even be created.
        dialog.Create(FALSE);
        dialog.SaveCommandBars(L"App");
        dialog.LoadCommandBars(L"App");
        EXPECT_EQ(dialog.GetCommandBars(), nullptr);
    }
    EXPECT_FALSE(profile.Exists());

    {
        SiteDialog dialog;
        dialog.Create(TRUE);
        // The collection came with its dock bars.
        EXPECT_NE(dialog.GetCommandBars()->GetDockBar(0), nullptr);
        dialog.GetCommandBars()->GetCommandBarsOptions()->nAnimationType = 4;
        // Ctrl+K for command 500; the command ID is what the test looks for after loading.
        const ACCEL accel{FVIRTKEY | FCONTROL, 'K', 500};
        dialog.GetCommandBars()->GetShortcutManager()->SetAcceleratorsFromAccel(&accel, 1);
        dialog.SaveCommandBars(L"App");
    }
    EXPECT_EQ(profile.Read(L"App-Options", L"Animation"), CString(L"4"));
    EXPECT_EQ(profile.Read(L"App-Summary", L"Bars"), CString(L"1"));
    EXPECT_EQ(profile.Read(L"App-Bar0", L"BarID"), CString(L"100"));
    EXPECT_EQ(profile.Read(L"App", L"AcceleratorsVersion"), CString(L"1"));

    // Changed in the file between saving and loading. No bar was ever given a width of 77, so
    // finding it later proves that the value was read from the profile.
    profile.Write(L"App-Bar0", L"MRUWidth", L"77");
    SiteDialog dialog;
    dialog.Create(TRUE);
    dialog.LoadCommandBars(L"App", TRUE);
    EXPECT_EQ(dialog.GetCommandBars()->GetCommandBarsOptions()->nAnimationType, 4u);
    EXPECT_EQ(dialog.GetCommandBars()->GetAt(0)->GetMRUWidth(), 77);
    const CKTKShortcutManagerAccelTable* pTable = dialog.GetCommandBars()->GetShortcutManager()->GetDefaultAccelTable();
    // Asserted and not just expected, because the first entry is dereferenced next.
    ASSERT_EQ(pTable->GetCount(), 1);
    EXPECT_EQ(pTable->GetAt(0)->GetAccel().cmd, 500u);
}

// Collects the keys and ignores the stored values. A set makes the comparison independent of the
// map's order; the loop ends when GetNextAssoc sets the position to null.
std::set<UINT> UsedIds(const CKTKCommandBarsOptions* pOptions)
{
    std::set<UINT> ids;
    UINT nId = 0;
    BOOL bValue = FALSE;
    for (POSITION pos = pOptions->mapUsedCommands.GetStartPosition(); pos;) {
        pOptions->mapUsedCommands.GetNextAssoc(pos, nId, bValue);
        ids.insert(nId);
    }
    return ids;
}

TEST(CollectionProfileTest, RunningAHiddenCommandMarksItAndItsMenuUsed)
{
    // Commands 5 and 7 are hidden, 6 is not, and 7 is the ID of the menu itself. Running 6 from
    // the bar marks nothing, while running it from the menu marks only 7.
    const struct {
        int nId;
        BOOL bInMenu;
        std::set<UINT> used;
    } cases[] = {
        {5, FALSE, {5}},
        {6, FALSE, {}},
        // The hidden menu the command was chosen from counts too.
        {6, TRUE, {7}},
        {5, TRUE, {5, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.nId << " in menu " << c.bInMenu);
        TestLook look;
        look.InternalAddRef();
        CKTKCommandBarsCollection commandBars;
        commandBars.SetPaintManager(&look);
        CKTKCommandBarsOptions* pOptions = commandBars.GetCommandBarsOptions();
        pOptions->mapHiddenCommands.SetAt(5, TRUE);
        pOptions->mapHiddenCommands.SetAt(7, TRUE);

        auto* pBar = new CKTKToolBar(&commandBars);
        commandBars.AddCommandBar(pBar);
        auto* pMenu = static_cast<CKTKControlPopup*>(pBar->GetControls()->AddByType(ktkControlPopup, 7));
        auto* pPopupBar = static_cast<CKTKPopupBar*>(pMenu->GetCommandBar());
        // Links the popup bar back to the menu control, the way from a command in it to the menu
        // that must be marked as well.
        pPopupBar->SetControlPopup(pMenu);
        CKTKControls* pControls = c.bInMenu ? pPopupBar->GetControls() : pBar->GetControls();
        // The new control is the last of its list, which is how it is found again for the second
        // run below.
        pControls->AddByType(ktkControlButton, c.nId)->OnExecute();

        EXPECT_EQ(UsedIds(pOptions), c.used);
        // The options become dirty only if a command was newly marked; for command 6 on the bar
        // they must stay unchanged.
        EXPECT_EQ(pOptions->bDirty, !c.used.empty());
        // Used once, a command is no longer hidden: running it again changes
        // nothing.
        pOptions->bDirty = FALSE;
        pControls->GetAt(pControls->GetCount() - 1)->OnExecute();
        EXPECT_FALSE(pOptions->bDirty);
    }
}

} // namespace

} // namespace collection_profile_test
