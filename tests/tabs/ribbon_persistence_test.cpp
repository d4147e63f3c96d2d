// A ribbon stored and loaded through the INI and the archive exchanges over
// temporary files: the flags older data holds by schema, the subset a
// ribbon that is not customizable keeps, the system button, stored classes,
// where a stored list ends, and a whole ribbon of tabs, groups and controls.

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ArchiveCause.h"
#include "TempFolder.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/CommandBarList.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/PropExchangeArchive.h"
#include "toolkit/foundation/PropExchangeIniFile.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonSystemButton.h"
#include "toolkit/ribbon/RibbonTab.h"

namespace {

using Exchange = std::function<void(CKTKPropExchange*)>;

// The two file back ends behind one interface.
class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;
    virtual void Store(const Exchange& exchange) = 0;
    virtual void Load(const Exchange& exchange, DWORD dwSchema) = 0;
};

class IniBackend : public Backend {
public:
    explicit IniBackend(const CString& strPath) : m_strPath(strPath) {}
    const char* Name() const override { return "INI file"; }
    void Store(const Exchange& exchange) override
    {
        ::DeleteFileW(m_strPath);
        CKTKPropExchangeIniFile px(FALSE, nullptr, L"Ribbon");
        px.SetFileName(m_strPath);
        exchange(&px);
    }
    void Load(const Exchange& exchange, DWORD dwSchema) override
    {
        CKTKPropExchangeIniFile px(TRUE, nullptr, L"Ribbon");
        px.SetFileName(m_strPath);
        px.m_dwSchema = dwSchema;
        exchange(&px);
    }
    CString m_strPath;
};

class ArchiveBackend : public Backend {
public:
    explicit ArchiveBackend(const CString& strPath) : m_strPath(strPath) {}
    const char* Name() const override { return "archive file"; }
    void Store(const Exchange& exchange) override
    {
        CFile file(m_strPath, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        CKTKPropExchangeArchive px(ar);
        exchange(&px);
        ar.Close();
    }
    void Load(const Exchange& exchange, DWORD dwSchema) override
    {
        CFile file(m_strPath, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        CKTKPropExchangeArchive px(ar);
        px.m_dwSchema = dwSchema;
        exchange(&px);
    }
    CString m_strPath;
};

// The archive's cause of an exchange that throws one, else -1.
class RibbonPersistenceTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
        ini = std::make_unique<IniBackend>(folder.Path() + L"\\ribbon.ini");
        archive = std::make_unique<ArchiveBackend>(folder.Path() + L"\\ribbon.bin");
        param.pCommandBars = frame.m_pCommandBars;
    }

    Exchange ExchangeOf(CKTKRibbonBar* pBar)
    {
        return [this, pBar](CKTKPropExchange* pPX) {
            pPX->m_pContext = &param;
            pBar->DoPropExchange(pPX);
        };
    }
    void AddQuickAccess(CKTKRibbonBar* pBar, const wchar_t* pszCaption, int nId)
    {
        CKTKControlButton button;
        button.SetCaption(pszCaption);
        button.SetID(nId);
        pBar->GetQuickAccessControls()->AddCopy(&button);
    }
    Backend* Backends(int i) { return i == 0 ? static_cast<Backend*>(ini.get()) : archive.get(); }

    test_support::TempFolder folder;
    RibbonFrame frame;
    CKTKRibbonBar* pRibbon = nullptr;
    std::unique_ptr<IniBackend> ini;
    std::unique_ptr<ArchiveBackend> archive;
    KTK_BARSTATE_EXCHANGE_PARAM param;
};

TEST_F(RibbonPersistenceTest, OlderDataKeepsTheFlagsItDoesNotHold)
{
    struct Case {
        const char* name;
        DWORD dwSchema;
        BOOL bMinimizedLoaded;
        BOOL bCustomizableLoaded;
    };
    const Case cases[] = {
        {"schema 18", 18, FALSE, FALSE},
        {"schema 19", 19, TRUE, FALSE},
        {"schema 23", 23, TRUE, FALSE},
        {"schema 24", 24, TRUE, TRUE},
    };
    pRibbon->ShowQuickAccessBelowRibbon(TRUE);
    pRibbon->SetRibbonMinimized(TRUE);
    for (int b = 0; b < 2; ++b) {
        Backend* pBackend = Backends(b);
        pBackend->Store(ExchangeOf(pRibbon));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pBackend->Name()) + ", " + c.name);
            CKTKRibbonBar* pLoaded = NewLooseRibbon(frame);
            // The loaded ribbon's own values differ from the stored ones.
            pLoaded->SetCustomizable(TRUE);
            pLoaded->SetRibbonMinimized(FALSE);
            // The archive holds every value in order: what an older schema
            // does not read cannot be there either.
            if (b == 1 && c.dwSchema != 24) {
                pLoaded->InternalRelease();
                continue;
            }
            pBackend->Load(ExchangeOf(pLoaded), c.dwSchema);
            EXPECT_TRUE(pLoaded->IsQuickAccessBelowRibbon());
            EXPECT_EQ(pLoaded->IsRibbonMinimized(), c.bMinimizedLoaded);
            EXPECT_EQ(pLoaded->IsCustomizable(), c.bCustomizableLoaded ? FALSE : TRUE);
            pLoaded->InternalRelease();
        }
    }
}

TEST_F(RibbonPersistenceTest, ARibbonThatIsNotCustomizableKeepsOnlyItsFlagsAndQuickAccess)
{
    AddTabs(pRibbon, 2, 1, 1);
    AddQuickAccess(pRibbon, L"Save", 1);
    AddQuickAccess(pRibbon, L"Undo", 2);
    ini->Store(ExchangeOf(pRibbon));
    EXPECT_EQ(::GetPrivateProfileIntW(L"Ribbon\\Tabs", L"Count", -1, ini->m_strPath), -1);
    EXPECT_EQ(::GetPrivateProfileIntW(L"Ribbon\\SystemButton", L"SystemButton", -1, ini->m_strPath), -1);

    for (int b = 0; b < 2; ++b) {
        Backend* pBackend = Backends(b);
        SCOPED_TRACE(pBackend->Name());
        pBackend->Store(ExchangeOf(pRibbon));
        CKTKRibbonBar* pLoaded = NewLooseRibbon(frame);
        pLoaded->AddTab(L"Own");
        pBackend->Load(ExchangeOf(pLoaded), 38);
        EXPECT_EQ(pLoaded->GetTabCount(), 1);
        EXPECT_EQ(DescribeControls(pLoaded), "Save Undo > < qat more tabs");
        pLoaded->InternalRelease();
    }
}

TEST_F(RibbonPersistenceTest, AStoredFalseKeepsTheCurrentSystemButton)
{
    pRibbon->SetCustomizable(TRUE);
    ini->Store(ExchangeOf(pRibbon));
    EXPECT_EQ(::GetPrivateProfileIntW(L"Ribbon\\SystemButton", L"SystemButton", -1, ini->m_strPath), 0);

    CKTKRibbonBar* pLoaded = NewLooseRibbon(frame);
    auto* pButton = new CKTKControlPopup;
    pButton->SetCaption(L"Current");
    pLoaded->SetSystemButton(pButton);
    ini->Load(ExchangeOf(pLoaded), 38);
    EXPECT_EQ(pLoaded->GetSystemButton(), pButton);

    // A stored button replaces it, at the front.
    auto* pStored = new CKTKRibbonControlSystemButton;
    pStored->SetCaption(L"Stored");
    pRibbon->SetSystemButton(pStored);
    ini->Store(ExchangeOf(pRibbon));
    ini->Load(ExchangeOf(pLoaded), 38);
    ASSERT_NE(pLoaded->GetSystemButton(), nullptr);
    EXPECT_EQ(pLoaded->GetSystemButton()->GetCaption(), L"Stored");
    EXPECT_EQ(pLoaded->GetSystemButton()->GetRuntimeClass(), RUNTIME_CLASS(CKTKRibbonControlSystemButton));
    EXPECT_EQ(pLoaded->GetControls()->GetAt(0), pLoaded->GetSystemButton());

    // Any other control class stored as the system button is refused:
    // the current button stays.
    CKTKControl* pCurrent = pLoaded->GetSystemButton();
    auto* pPopup = new CKTKControlPopup;
    pPopup->SetCaption(L"Not a system button");
    pRibbon->SetSystemButton(pPopup);
    ini->Store(ExchangeOf(pRibbon));
    ini->Load(ExchangeOf(pLoaded), 38);
    EXPECT_EQ(pLoaded->GetSystemButton(), pCurrent);
    EXPECT_EQ(pLoaded->GetSystemButton()->GetCaption(), L"Stored");
    pLoaded->InternalRelease();
}

// Stored controls that are refused while the bar's own controls load
// leave no reference on the system button behind, and the exchange's
// save option as it was.
TEST_F(RibbonPersistenceTest, ARefusedLoadLeavesTheSystemButtonAndTheSaveOptionAsTheyWere)
{
    pRibbon->SetCustomizable(TRUE);
    auto* pFree = new CKTKControlButton;
    pFree->SetCaption(L"Free");
    pRibbon->GetControls()->AddControl(pFree);
    ini->Store(ExchangeOf(pRibbon));
    ::WritePrivateProfileStringW(L"Ribbon\\Controls\\Control0", L"Class", L"CNoSuchControl", ini->m_strPath);

    CKTKRibbonBar* pLoaded = NewLooseRibbon(frame);
    pLoaded->SetCustomizable(TRUE);
    auto* pButton = new CKTKRibbonControlSystemButton;
    pLoaded->SetSystemButton(pButton);
    pButton->InternalAddRef();
    CKTKPropExchangeIniFile px(TRUE, nullptr, L"Ribbon");
    px.SetFileName(ini->m_strPath);
    px.m_dwSchema = 38;
    px.m_bUseDefaultOnSave = TRUE;
    EXPECT_EQ(ArchiveCause([&] { ExchangeOf(pLoaded)(&px); }), CArchiveException::badClass);
    EXPECT_TRUE(px.m_bUseDefaultOnSave);
    pLoaded->InternalRelease();
    // The test's own reference is the last one.
    EXPECT_EQ(pButton->InternalRelease(), 0u);
}

TEST_F(RibbonPersistenceTest, StoredClassesComeBackAndUnknownOnesAreRefused)
{
    pRibbon->SetCustomizable(TRUE);
    AddTabs(pRibbon, 1, 1, 1);
    CKTKRibbonGroup* pGroup = pRibbon->FindGroup(101);
    CKTKControlPopup popup;
    popup.SetCaption(L"Popup");
    pGroup->AddCopy(&popup);
    ini->Store(ExchangeOf(pRibbon));

    CKTKRibbonBar* pLoaded = NewLooseRibbon(frame);
    ini->Load(ExchangeOf(pLoaded), 38);
    CKTKRibbonGroup* pLoadedGroup = pLoaded->FindGroup(101);
    ASSERT_NE(pLoadedGroup, nullptr);
    ASSERT_EQ(pLoadedGroup->GetCount(), 2);
    EXPECT_EQ(pLoadedGroup->GetAt(1)->GetRuntimeClass(), RUNTIME_CLASS(CKTKControlPopup));
    EXPECT_EQ(pLoaded->GetTab(0)->GetRuntimeClass(), RUNTIME_CLASS(CKTKRibbonTab));

    struct Case {
        const char* name;
        const wchar_t* pszSection;
        const wchar_t* pszClass;
    };
    const Case cases[] = {
        {"control", L"Ribbon\\Tabs\\Tab0\\Groups\\Group0\\Controls\\Control1", L"CNoSuchControl"},
        {"control of a bar class", L"Ribbon\\Tabs\\Tab0\\Groups\\Group0\\Controls\\Control1", L"CKTKPopupBar"},
        {"group", L"Ribbon\\Tabs\\Tab0\\Groups\\Group0", L"CNoSuchGroup"},
        {"tab", L"Ribbon\\Tabs\\Tab0", L"CNoSuchTab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ini->Store(ExchangeOf(pRibbon));
        ::WritePrivateProfileStringW(c.pszSection, L"Class", c.pszClass, ini->m_strPath);
        EXPECT_EQ(ArchiveCause([&] { ini->Load(ExchangeOf(pLoaded), 38); }), CArchiveException::badClass);
    }
    pLoaded->InternalRelease();
}

// An INI file answers for sections it does not hold: a stored list whose
// count says more than it holds ends at its last stored entry, rather than
// making default tabs, groups or controls for the rest.
TEST_F(RibbonPersistenceTest, AListEndsAtItsLastStoredEntryWhateverItsCountSays)
{
    pRibbon->SetCustomizable(TRUE);
    AddTabs(pRibbon, 1, 1, 1);
    const struct Case {
        const char* name;
        const wchar_t* pszList;
    } cases[] = {
        {"tabs", L"Ribbon\\Tabs"},
        {"groups", L"Ribbon\\Tabs\\Tab0\\Groups"},
        {"controls", L"Ribbon\\Tabs\\Tab0\\Groups\\Group0\\Controls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ini->Store(ExchangeOf(pRibbon));
        ::WritePrivateProfileStringW(c.pszList, L"Count", L"3", ini->m_strPath);
        CKTKRibbonBar* pLoaded = NewLooseRibbon(frame);
        ini->Load(ExchangeOf(pLoaded), 38);
        ASSERT_EQ(pLoaded->GetTabCount(), 1);
        ASSERT_EQ(pLoaded->GetTab(0)->GetGroups()->GetCount(), 1);
        EXPECT_EQ(pLoaded->FindGroup(101)->GetCount(), 1);
        pLoaded->InternalRelease();
    }
}

// A plain tab, of the base class with no caption, id or groups, stores no
// value a back end would leave out as its default; it and the tabs after
// it come back all the same.
TEST_F(RibbonPersistenceTest, APlainTabAndTheTabsAfterItComeBack)
{
    pRibbon->SetCustomizable(TRUE);
    pRibbon->AddTab(L"", 0);
    AddTabs(pRibbon, 1, 1, 1);
    for (int b = 0; b < 2; ++b) {
        Backend* pBackend = Backends(b);
        SCOPED_TRACE(pBackend->Name());
        pBackend->Store(ExchangeOf(pRibbon));
        CKTKRibbonBar* pLoaded = NewLooseRibbon(frame);
        pBackend->Load(ExchangeOf(pLoaded), 38);
        ASSERT_EQ(pLoaded->GetTabCount(), 2);
        EXPECT_EQ(pLoaded->GetTab(0)->GetCaption(), L"");
        EXPECT_EQ(pLoaded->GetTab(1)->GetCaption(), L"T1");
        EXPECT_EQ(DescribeControls(pLoaded), DescribeControls(pRibbon));
        pLoaded->InternalRelease();
    }
}

TEST_F(RibbonPersistenceTest, AWholeRibbonRoundTrips)
{
    pRibbon->SetCustomizable(TRUE);
    AddTabs(pRibbon, 3, 2, 4);
    pRibbon->GetControlTab()->SetCurSel(1);
    pRibbon->FindGroup(202)->ShowOptionButton(TRUE);
    pRibbon->GetTab(2)->SetContextColor(ktkRibbonTabContextColorOrange);
    pRibbon->GetTab(2)->SetContextCaption(L"Picture");
    AddQuickAccess(pRibbon, L"Save", 1);
    for (int b = 0; b < 2; ++b) {
        Backend* pBackend = Backends(b);
        SCOPED_TRACE(pBackend->Name());
        pBackend->Store(ExchangeOf(pRibbon));
        CKTKRibbonBar* pLoaded = NewLooseRibbon(frame);
        pBackend->Load(ExchangeOf(pLoaded), 38);
        EXPECT_EQ(DescribeControls(pLoaded), DescribeControls(pRibbon));
        EXPECT_EQ(pLoaded->GetControlTab()->GetCurSel(), 1);
        EXPECT_TRUE(pLoaded->FindGroup(202)->IsShowOptionButton());
        EXPECT_EQ(pLoaded->GetTab(2)->GetContextCaption(), L"Picture");
        EXPECT_EQ(pLoaded->GetTab(2)->GetContextColor(), ktkRibbonTabContextColorOrange);
        for (int i = 0; i < pRibbon->GetControls()->GetCount(); ++i) {
            CKTKControl* pStored = pRibbon->GetControls()->GetAt(i);
            CKTKControl* pControl = pLoaded->GetControls()->GetAt(i);
            EXPECT_EQ(pControl->GetID(), pStored->GetID()) << i;
            EXPECT_EQ(pControl->GetHideFlags(), pStored->GetHideFlags()) << i;
        }
        pLoaded->InternalRelease();
    }
}

// Profiles written before every tab stored its id: a plain tab (of the base
// class, with no caption, id or groups) stored nothing at all, so its
// section is missing from the file. It loads again with the tabs after it
// when a tab after it stored something, or when a tab stored values but no
// id (a list that old keeps its count). Plain tabs at the end of a list
// whose tabs all stored ids are not shown: nothing tells them from entries
// the profile lost, and they do not load.
TEST_F(RibbonPersistenceTest, OlderProfilesWithPlainTabsLoadWhole)
{
    // The bar's own values as that version wrote them, ahead of each list.
    const char* const pszBar = "[Ribbon]\r\nCustomizable=1\r\nType=0\r\nPosition=0\r\nBarID=1\r\nFlags=1088\r\n"
                               "Style=0\r\nTitle=\r\nMRUWidth=32767\r\nIconSize=0, 0\r\nButtonSize=0, 0\r\n"
                               "ShowTextBelowIcons=2\r\nEnableAnimation=1\r\nDefaultButtonStyle=0\r\nBuiltIn=1\r\n"
                               "TearOff=0\r\nCloseable=0\r\nContextMenuPresent=1\r\nCustomizeDialogPresent=1\r\n"
                               "ResourceId=0\r\nCount=0\r\n\r\n[Ribbon\\Controls]\r\nCount=0\r\nOriginalControls=0\r\n"
                               "CustomizedControls=0\r\n\r\n[Ribbon\\SystemButton]\r\nSystemButton=0\r\n\r\n";
    // A tab Home, of id 0, with the group Clipboard holding Paste.
    const char* const pszHome = "Caption=Home\r\nSelected=1\r\n\r\n"
                                "[Ribbon\\Tabs\\Tab1\\Groups]\r\nCount=1\r\n\r\n"
                                "[Ribbon\\Tabs\\Tab1\\Groups\\Group0]\r\nId=5\r\nIconId=-1\r\nCaption=Clipboard\r\n\r\n"
                                "[Ribbon\\Tabs\\Tab1\\Groups\\Group0\\Controls]\r\nCount=1\r\n\r\n"
                                "[Ribbon\\Tabs\\Tab1\\Groups\\Group0\\Controls\\Control0]\r\n"
                                "Class=CKTKControlButton\r\nId=57637\r\nCaption=Paste\r\n\r\n"
                                "[Ribbon\\Tabs\\Tab1\\Groups\\Group0\\ControlGroupOption]\r\n"
                                "Id=5\r\nFlags=16\r\nHideFlags=1\r\n\r\n"
                                "[Ribbon\\Tabs\\Tab1\\Groups\\Group0\\ControlGroupPopup]\r\n"
                                "Type=3\r\nId=0\r\nFlags=24\r\nHideFlags=2\r\nCaption=Clipboard\r\n\r\n";
    const struct Case {
        const char* name;
        std::string strTabs;
        std::vector<CString> captions;
        std::vector<int> ids;
        // Home, selected, second with its group.
        bool bHome;
    } cases[] = {
        {"plain tabs around a tab without an id",
         std::string("[Ribbon\\Tabs]\r\nCount=3\r\n\r\n[Ribbon\\Tabs\\Tab1]\r\n") + pszHome,
         {L"", L"Home", L""},
         {0, 0, 0},
         true},
        {"a plain tab between tabs with ids",
         "[Ribbon\\Tabs]\r\nCount=3\r\n\r\n[Ribbon\\Tabs\\Tab0]\r\nCaption=A\r\nId=7\r\n\r\n"
         "[Ribbon\\Tabs\\Tab2]\r\nCaption=B\r\nId=8\r\n\r\n",
         {L"A", L"", L"B"},
         {7, 0, 8},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            CFile file(ini->m_strPath, CFile::modeCreate | CFile::modeWrite);
            const std::string strProfile = pszBar + c.strTabs;
            file.Write(strProfile.data(), static_cast<UINT>(strProfile.size()));
        }
        CKTKRibbonBar* pLoaded = NewLooseRibbon(frame);
        ini->Load(ExchangeOf(pLoaded), 38);
        ASSERT_EQ(pLoaded->GetTabCount(), static_cast<int>(c.captions.size()));
        for (int i = 0; i < pLoaded->GetTabCount(); ++i) {
            EXPECT_EQ(pLoaded->GetTab(i)->GetCaption(), c.captions[i]) << i;
            EXPECT_EQ(pLoaded->GetTab(i)->GetID(), c.ids[i]) << i;
        }
        if (c.bHome) {
            EXPECT_EQ(pLoaded->GetControlTab()->GetCurSel(), 1);
            CKTKRibbonGroup* pGroup = pLoaded->GetTab(1)->FindGroup(5);
            ASSERT_NE(pGroup, nullptr);
            ASSERT_EQ(pGroup->GetCount(), 1);
            EXPECT_EQ(pGroup->GetAt(0)->GetCaption(), L"Paste");
        }
        pLoaded->InternalRelease();
    }
}

} // namespace
