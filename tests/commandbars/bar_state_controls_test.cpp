// The saved controls of the bar state: where they are kept by size, a
// layout of bars with popups, original lists and a custom icon saved and
// loaded again, controls of the program's own classes, and damaged or
// foreign saved controls that change nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "TempFolder.h"
#include "demo_labels.h"
#include "frame_site_fixture.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "framework/WinApp.h"
#include "toolkit/commandbars/CommandBarList.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIconImage.h"
#include "toolkit/foundation/PropExchange.h"
#include "toolkit/foundation/PropExchangeArchive.h"
#include "toolkit/foundation/ZipMemFile.h"

namespace {

// Returned by Read for an absent key, which tells it from a key holding empty text.
constexpr LPCWSTR kMissing = L"<missing>";

// A frame that handles the customize command, so that its collection keeps
// the bars' controls.
class CustomizingFrame : public FrameSite {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // Claims the command without running anything, which is enough for the check in SetUp;
        // other commands and codes go on to FrameSite.
        if (nID == kCustomizeCommand && nCode == 0)
            return TRUE;
        return FrameSite::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    static constexpr UINT kCustomizeCommand = 35001;
};

// The collection's storing step within reach of the tests.
class StateCollection : public CKTKCommandBarsCollection {
public:
    using CKTKCommandBarsCollection::SaveControlsData;
};

// Each test gets its own profile file and a frame site whose collection stores controls. Tests
// save, change the live bars, load, and then compare the stored text through Read and the live
// controls through Describe.
class SavedControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The application object frees its profile name with free, so the old name is released
        // that way and the new one comes from _wcsdup. This has to precede any save or load, which
        // would otherwise use another profile.
        free(const_cast<LPWSTR>(m_app.m_pszProfileName));
        m_app.m_pszProfileName = _wcsdup(m_folder.Path() + L"\\profile.ini");
        m_look.RefreshMetrics();
        m_pCollection = new StateCollection;
        ASSERT_TRUE(m_site.CreateSite(CRect(100, 100, 600, 400), &m_look, m_pCollection));
        ASSERT_TRUE(m_pCollection->IsSiteCustomizeHandled());
        // m_images is a member and must not be deleted through its reference count, so it gets an
        // extra reference before the collection takes it.
        m_images.InternalAddRef();
        m_pCollection->SetImageManager(&m_images);
    }
    void TearDown() override
    {
        // A large save leaves a hidden file, so the attributes are reset before deleting. Results
        // are ignored: a test may have made no file, and the folder goes only if it is empty.
        CString strFileName;
        m_pCollection->GetControlsFileName(strFileName, L"App");
        ::SetFileAttributesW(strFileName, FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(strFileName);
        ::RemoveDirectoryW(strFileName.Left(strFileName.ReverseFind(L'\\')));
    }

    CString Read(LPCWSTR section, LPCWSTR key) const
    {
        // The text has two characters a byte, so the 16000 bytes a profile may hold need 32000; a
        // buffer too small would cut the text without an error.
        std::wstring buffer(70000, L'\0');
        const DWORD nLength = ::GetPrivateProfileStringW(section, key, kMissing, buffer.data(),
                                                         static_cast<DWORD>(buffer.size()), m_app.m_pszProfileName);
        return CString(buffer.c_str(), static_cast<int>(nLength));
    }

    // A tool bar docked at a side, with buttons and (when asked) a popup
    // whose bar opens another popup.
    CKTKToolBar* AddToolBar(UINT nBarID, LPCWSTR title, std::initializer_list<int> ids, int nPosition)
    {
        auto* pBar = new CKTKToolBar(m_pCollection);
        pBar->SetBarID(nBarID);
        pBar->SetTitle(title);
        m_pCollection->AddCommandBar(pBar);
        for (int nId : ids)
            pBar->GetControls()->AddByType(ktkControlButton, nId);
        m_pCollection->DockCommandBar(pBar, nPosition);
        return pBar;
    }
    static CKTKControlPopup* AddPopup(CKTKControls* pControls, int nId, LPCWSTR caption)
    {
        auto* pPopup = static_cast<CKTKControlPopup*>(pControls->AddByType(ktkControlPopup, nId));
        pPopup->SetCaption(caption);
        return pPopup;
    }
    // Ids of a list (not the bar's own temporary buttons), a popup's bar in
    // brackets: "1 2 [3 [4]]".
    static std::string Describe(const CKTKControls* pControls)
    {
        // Recurses into the bar of each popup, so the lists must hold no ring or it would not end.
        // Popup 13 over button 131 gives "13 [131]"; with an empty bar it gives "13 []".
        std::string text;
        for (int i = 0; i < pControls->GetCount(); i++) {
            const CKTKControl* pControl = pControls->GetAt(i);
            if (pControl->IsTemporary())
                continue;
            if (!text.empty())
                text += ' ';
            text += std::to_string(pControl->GetID());
            if (const CKTKCommandBar* pPopupBar = pControl->GetCommandBar())
                text += " [" + Describe(pPopupBar->GetControls()) + "]";
        }
        return text;
    }

    // Members are destroyed from last to first, so the site goes before the images, the look and
    // the application object it was set up with.
    test_support::TempFolder m_folder;
    CWinApp m_app{L"Saved Controls App"};
    TestLook m_look;
    CKTKImageManager m_images;
    CustomizingFrame m_site;
    StateCollection* m_pCollection = nullptr;
};

TEST_F(SavedControlsTest, UpTo16000BytesStayInTheProfileMoreGoToAHiddenFile)
{
    CString strFileName;
    m_pCollection->GetControlsFileName(strFileName, L"App");
    // 16000 is the largest size kept in the profile, 16001 the first that goes to the file. 20
    // comes last to show that a small save after a large one sets LoadFromFile back to 0.
    for (const DWORD nBytes : {16000u, 16001u, 20u}) {
        SCOPED_TRACE(nBytes);
        const std::vector<BYTE> data(nBytes, 0x21);
        m_pCollection->SaveControlsData(L"App", data.data(), nBytes);
        if (nBytes <= 16000) {
            EXPECT_STREQ(Read(L"App-Controls", L"LoadFromFile"), L"0");
            EXPECT_EQ(Read(L"App-Controls", L"Controls").GetLength(), static_cast<int>(nBytes * 2));
            continue;
        }
        EXPECT_STREQ(Read(L"App-Controls", L"LoadFromFile"), L"1");
        EXPECT_STREQ(Read(L"App-Controls", L"Controls"), strFileName);
        const DWORD dwAttributes = ::GetFileAttributesW(strFileName);
        ASSERT_NE(dwAttributes, INVALID_FILE_ATTRIBUTES);
        EXPECT_NE(dwAttributes & FILE_ATTRIBUTE_HIDDEN, 0u);
        CKTKZipMemFile file;
        ASSERT_TRUE(file.OpenCompressedFile(strFileName));
        EXPECT_EQ(file.GetLength(), nBytes);
    }
}

TEST_F(SavedControlsTest, AFileThatCannotBeMadeLeavesTheProfileAsItWas)
{
    const std::vector<BYTE> data(20, 0x21);
    m_pCollection->SaveControlsData(L"App", data.data(), 20);
    // The parent folder does not exist, so the file cannot be made. 17000 bytes need the file, and
    // the 20 bytes saved first must survive as 40 characters.
    m_pCollection->SetCustomizationFile(m_folder.Path() + L"\\no such folder\\controls.bin");
    const std::vector<BYTE> large(17000, 0x22);
    m_pCollection->SaveControlsData(L"App", large.data(), 17000);
    EXPECT_STREQ(Read(L"App-Controls", L"LoadFromFile"), L"0");
    EXPECT_EQ(Read(L"App-Controls", L"Controls").GetLength(), 40);
}

TEST_F(SavedControlsTest, ALayoutOfBarsPopupsOriginalsAndIconsComesBackEqual)
{
    // Three bars in two rows; File holds a chain of popups, Edit a button
    // with a custom icon, Tools was customized after its originals.
    CKTKToolBar* pFile = AddToolBar(100, L"File", {11, 12}, ktkBarTop);
    CKTKControlPopup* pRecent = AddPopup(pFile->GetControls(), 13, L"Recent");
    pRecent->GetCommandBar()->GetControls()->AddByType(ktkControlButton, 131);
    CKTKControlPopup* pMore = AddPopup(pRecent->GetCommandBar()->GetControls(), 132, L"More");
    pMore->GetCommandBar()->GetControls()->AddByType(ktkControlButton, 1321);
    CKTKToolBar* pEdit = AddToolBar(200, L"Edit", {21}, ktkBarTop);
    CKTKControl* pIconButton = pEdit->GetControls()->AddByType(ktkControlButton, 22);
    pIconButton->SetCustomIconId(9000);
    CKTKImageManagerIconImage icon;
    // LoadIconW returns a shared system icon that must not be destroyed, so the image is given a
    // copy.
    icon.SetIcon(::CopyIcon(::LoadIconW(nullptr, IDI_APPLICATION)));
    ASSERT_TRUE(m_images.SetIcon(icon, 9000, CSize(16, 16)));
    CKTKToolBar* pTools = AddToolBar(300, L"Tools", {31, 32, 33}, ktkBarBottom);
    // The originals are taken while the list is 31 32 33. Removing index 1 drops 32 and 34 joins
    // at the end, so each list has an ID the other lacks and a mix-up would show.
    pTools->GetControls()->CreateOriginalControls();
    pTools->GetControls()->Remove(pTools->GetControls()->GetAt(1));
    pTools->GetControls()->AddByType(ktkControlButton, 34);
    const std::string file = Describe(pFile->GetControls());
    const std::string edit = Describe(pEdit->GetControls());
    ASSERT_EQ(file, "11 12 13 [131 132 [1321]]");
    ASSERT_EQ(Describe(pTools->GetControls()), "31 33 34");

    m_pCollection->SaveBarState(L"App");
    EXPECT_STREQ(Read(L"App-Controls", L"LoadFromFile"), L"0");

    // Everything undone: controls gone, the icon dropped.
    for (CKTKToolBar* pBar : {pFile, pEdit, pTools})
        pBar->GetControls()->RemoveAll();
    // An empty image manager replaces m_images, so HasImage(9000) below can be true only if the
    // load brought the icon back.
    CKTKImageManager fresh;
    fresh.InternalAddRef();
    m_pCollection->SetImageManager(&fresh);
    m_pCollection->LoadBarState(L"App", TRUE);

    EXPECT_EQ(Describe(pFile->GetControls()), file);
    EXPECT_EQ(Describe(pEdit->GetControls()), edit);
    EXPECT_EQ(Describe(pTools->GetControls()), "31 33 34");
    ASSERT_NE(pTools->GetControls()->GetOriginalControls(), nullptr);
    EXPECT_EQ(Describe(pTools->GetControls()->GetOriginalControls()), "31 32 33");
    EXPECT_EQ(pFile->GetControls()->GetAt(2)->GetCaption(), CString(L"Recent"));
    EXPECT_TRUE(fresh.HasImage(9000));
    // fresh is a local that ends with this test, so the collection is given m_images again first,
    // with a new reference as in SetUp.
    m_images.InternalAddRef();
    m_pCollection->SetImageManager(&m_images);
}

TEST_F(SavedControlsTest, ABarTheUserMadeComesBackABuiltInOneNoLongerThereDoesNot)
{
    CKTKToolBar* pMine = AddToolBar(400, L"Mine", {41, 42}, ktkBarLeft);
    // This flag decides what the load does with a stored bar that is gone: 400 is made again,
    // while 500, still built in, is skipped.
    pMine->SetBuiltIn(FALSE);
    CKTKToolBar* pGone = AddToolBar(500, L"Gone", {51}, ktkBarTop);
    // A bar left as the program made it is not stored: a newer program's
    // defaults show on it.
    CKTKToolBar* pAlone = AddToolBar(600, L"Alone", {61}, ktkBarTop);
    // The originals equal the live list, so the bar counts as unchanged when saved. Button 62,
    // added later, exposes a stored copy: had 61 alone been saved, the load would have removed 62.
    pAlone->GetControls()->CreateOriginalControls();
    m_pCollection->SaveBarState(L"App");
    m_pCollection->DeleteCommandBar(pMine);
    m_pCollection->DeleteCommandBar(pGone);
    pAlone->GetControls()->AddByType(ktkControlButton, 62);

    m_pCollection->LoadBarState(L"App", TRUE);
    EXPECT_EQ(Describe(pAlone->GetControls()), "61 62");

    // DeleteCommandBar ended the use of pMine, so the bar is looked up again by its ID.
    CKTKToolBar* pLoaded = m_pCollection->GetToolBar(400);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(Describe(pLoaded->GetControls()), "41 42");
    EXPECT_EQ(pLoaded->GetDockBar(), m_pCollection->GetDockBar(ktkBarLeft));
    EXPECT_TRUE(pLoaded->IsWindowVisible());
    EXPECT_EQ(m_pCollection->GetToolBar(500), nullptr);
}

// A control class the program registers comes back from the saved layout
// as itself, with what it keeps there: the demo's check boxes and radio
// button still check themselves when they run, and keep their checks.
TEST_F(SavedControlsTest, ControlsOfTheProgramsOwnClassesComeBackAsThemselves)
{
    CKTKToolBar* pBar = AddToolBar(107, L"Controls", {}, ktkBarTop);
    AddDemoLabels(pBar);
    // Searches by caption each time, because RemoveAll and the load replace the controls and
    // earlier pointers no longer hold. The cast on null gives both returns one type, which the
    // deduced return type needs.
    const auto find = [pBar](LPCWSTR caption) {
        CKTKControls* pControls = pBar->GetControls();
        for (int i = 0; i < pControls->GetCount(); i++)
            if (pControls->GetAt(i)->GetCaption() == caption)
                return pControls->GetAt(i);
        return static_cast<CKTKControl*>(nullptr);
    };
    const struct {
        LPCWSTR caption;
        int nChecked;
    } cases[] = {{L"Blend", 1}, {L"Warp", 1}, {L"Grid", 0}};
    ASSERT_NE(find(L"Blend"), nullptr);
    // Running Blend flips its check from 0 to 1, so the saved state includes a check set by use.
    find(L"Blend")->OnExecute();
    std::vector<std::string> classes;
    for (const auto& c : cases) {
        ASSERT_NE(find(c.caption), nullptr);
        ASSERT_EQ(find(c.caption)->GetChecked(), c.nChecked);
        classes.push_back(find(c.caption)->GetRuntimeClass()->m_lpszClassName);
    }

    m_pCollection->SaveBarState(L"App");
    pBar->GetControls()->RemoveAll();
    m_pCollection->LoadBarState(L"App", TRUE);

    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(classes[i]);
        CKTKControl* pControl = find(cases[i].caption);
        ASSERT_NE(pControl, nullptr);
        EXPECT_EQ(pControl->GetRuntimeClass()->m_lpszClassName, classes[i]);
        EXPECT_EQ(pControl->GetChecked(), cases[i].nChecked);
        // A second run must flip the check, 1 to 0 or 0 to 1, which shows that the class's own
        // behaviour is back and not just the stored value.
        pControl->OnExecute();
        EXPECT_EQ(pControl->GetChecked(), cases[i].nChecked ? 0 : 1);
    }
}

// A control class the archive cannot name (no stored schema).
class UnstorableButton : public CKTKControlButton {
    DECLARE_DYNAMIC(UnstorableButton)
};
IMPLEMENT_DYNAMIC(UnstorableButton, CKTKControlButton)

TEST_F(SavedControlsTest, AControlThatCannotBeStoredKeepsTheSavedControls)
{
    CKTKToolBar* pFile = AddToolBar(100, L"File", {11, 12}, ktkBarTop);
    m_pCollection->SaveBarState(L"App");
    const CString strSaved = Read(L"App-Controls", L"Controls");
    ASSERT_GT(strSaved.GetLength(), 0);

    pFile->GetControls()->AddControl(new UnstorableButton);
    m_pCollection->SaveBarState(L"App");
    // The failed store must leave the earlier text in place, although the live bar now holds one
    // more control.
    EXPECT_EQ(Read(L"App-Controls", L"Controls"), strSaved);
    EXPECT_EQ(Read(L"App-Summary", L"Bars"), CString(L"1"));
}

TEST_F(SavedControlsTest, SavedPopupsInARingAreRefusedAndFreed)
{
    // The live bar shares ID 100 with the saved one built below, so accepting the ring would
    // change it from "11 12 13 [131]".
    CKTKToolBar* pFile = AddToolBar(100, L"File", {11, 12}, ktkBarTop);
    AddPopup(pFile->GetControls(), 13, L"Recent")->GetCommandBar()->GetControls()->AddByType(ktkControlButton, 131);
    const std::string before = Describe(pFile->GetControls());

    // Saved: File's popup opens menu 1, whose popup opens menu 2, whose
    // popup names menu 1 again.
    constexpr UINT kMenu1 = 0x1000001;
    constexpr UINT kMenu2 = 0x1000002;
    {
        auto linkedPopup = [](CKTKCommandBar* pOwner, int nId, CKTKPopupBar* pTarget) {
            auto* pPopup = static_cast<CKTKControlPopup*>(pOwner->GetControls()->AddByType(ktkControlPopup, nId));
            pPopup->SetCommandBar(pTarget);
        };
        // This bar is never added to the collection, only to the list that is saved, so the live
        // count stays at 1.
        auto* pSavedFile = new CKTKToolBar(m_pCollection);
        pSavedFile->SetBarID(100);
        pSavedFile->GetControls()->AddByType(ktkControlButton, 11);
        auto* pMenu1 = new CKTKPopupBar;
        pMenu1->SetBarID(kMenu1);
        auto* pMenu2 = new CKTKPopupBar;
        pMenu2->SetBarID(kMenu2);
        // A second object with the ID of menu 1 closes the ring in the saved data only. Linking
        // pMenu1 itself would make the live bars hold each other in a circle of references.
        auto* pMenu1Again = new CKTKPopupBar;
        pMenu1Again->SetBarID(kMenu1);
        // Menu 1 is held by a popup and by the list below, so it needs a second reference, and so
        // does menu 2. pMenu1Again is held by its popup alone.
        pMenu1->InternalAddRef();
        linkedPopup(pSavedFile, 13, pMenu1);
        pMenu2->InternalAddRef();
        linkedPopup(pMenu1, 14, pMenu2);
        linkedPopup(pMenu2, 15, pMenu1Again);

        KTK_BARSTATE_EXCHANGE_PARAM param;
        param.pCommandBars = m_pCollection;
        CKTKCommandBarList list;
        list.Add(pSavedFile);
        list.Add(pMenu1);
        list.Add(pMenu2);
        CKTKZipMemFile file;
        CArchive ar(&file, CArchive::store);
        CKTKPropExchangeArchive px(ar);
        px.m_pContext = &param;
        ASSERT_TRUE(m_pCollection->SaveCommandBarList(&px, &list));
        // Bytes still buffered in the archive must reach the file before its buffer is detached,
        // or the end of the data would be missing.
        ar.Flush();
        BYTE* pData = nullptr;
        DWORD nBytes = 0;
        file.DetachCompressedBuffer(pData, nBytes);
        m_pCollection->SaveControlsData(L"App", pData, nBytes);
        std::free(pData);
        // The file has given its buffer away, so the archive is cut off from it here; otherwise
        // its destructor would close it and could write again.
        ar.Abort();
    }
    const CString strSaved = Read(L"App-Controls", L"Controls");

    // The ring must be refused in both modes, with the saved text kept and no bar of the refused
    // list left in the collection.
    for (BOOL bSilent : {TRUE, FALSE}) {
        SCOPED_TRACE(bSilent);
        m_pCollection->LoadBarState(L"App", bSilent);
        EXPECT_EQ(Describe(pFile->GetControls()), before);
        EXPECT_EQ(m_pCollection->GetCount(), 1);
        EXPECT_EQ(Read(L"App-Controls", L"Controls"), strSaved);
    }
}

TEST_F(SavedControlsTest, DamagedOrForeignSavedControlsChangeNothing)
{
    CKTKToolBar* pFile = AddToolBar(100, L"File", {11, 12}, ktkBarTop);
    AddPopup(pFile->GetControls(), 13, L"Recent")->GetCommandBar()->GetControls()->AddByType(ktkControlButton, 131);
    m_pCollection->SaveBarState(L"App");
    const CString strSaved = Read(L"App-Controls", L"Controls");
    ASSERT_GT(strSaved.GetLength(), 40);

    // A bar list whose only entry is a control, not a bar.
    std::vector<BYTE> foreign;
    {
        CMemFile memory;
        CArchive ar(&memory, CArchive::store);
        ar.WriteCount(1);
        ar.WriteClass(RUNTIME_CLASS(CKTKControlButton));
        // Close flushes the archive into memory. The length is read before Detach, which hands the
        // block to the test and leaves the file empty, hence the call to free.
        ar.Close();
        const UINT nLength = static_cast<UINT>(memory.GetLength());
        BYTE* pData = memory.Detach();
        foreign.assign(pData, pData + nLength);
        std::free(pData);
    }
    std::vector<BYTE> unknownClass = foreign;
    // The class name's first letter.
    unknownClass[unknownClass.size() - 12] = 'X';
    const std::vector<BYTE> random{0x13, 0x99, 0xFE, 0x00, 0x42, 0x42, 0x07, 0x80, 0xFF, 0xFF, 0xFF, 0x7F};
    // "ZIP!", a length of 1000 and no valid compressed data.
    const std::vector<BYTE> badZip{'Z', 'I', 'P', '!', 0xE8, 0x03, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

    struct Case {
        const char* name;
        CString text; // the profile's "Controls"
    };
    // TruncatedHalf is cut to an even length so that whole bytes remain: 102 characters would give
    // 102 / 4 * 2 = 50. TruncatedEnd loses one byte, and NotABlock has three characters, which
    // cannot be whole bytes.
    const Case cases[] = {
        {"TruncatedHalf", strSaved.Left(strSaved.GetLength() / 4 * 2)},
        {"TruncatedEnd", strSaved.Left(strSaved.GetLength() - 2)},
        {"ForeignClass", KTKBlobToText(foreign.data(), static_cast<DWORD>(foreign.size()))},
        {"UnknownClass", KTKBlobToText(unknownClass.data(), static_cast<DWORD>(unknownClass.size()))},
        {"Random", KTKBlobToText(random.data(), static_cast<DWORD>(random.size()))},
        {"BadCompressedData", KTKBlobToText(badZip.data(), static_cast<DWORD>(badZip.size()))},
        {"NotABlock", L"ABC"},
    };
    // Popup 13 is removed after the save, so the live bar reads "11 12" and differs from the
    // stored one. A load that applied the stored bar would bring 13 back and fail the comparison.
    pFile->GetControls()->Remove(pFile->GetControls()->GetAt(2));
    const std::string before = Describe(pFile->GetControls());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::WritePrivateProfileStringW(L"App-Controls", L"Controls", c.text, m_app.m_pszProfileName);
        // The bar is not reset between cases, so one that changes it makes the later ones fail
        // too; the first name reported is the one to look at.
        m_pCollection->LoadBarState(L"App", TRUE);
        EXPECT_EQ(Describe(pFile->GetControls()), before);
        EXPECT_EQ(m_pCollection->GetCount(), 1);
    }
}

} // namespace
