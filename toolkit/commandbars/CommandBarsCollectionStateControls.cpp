// The saved controls ("Controls"): every bar to store with its controls,
// written through an archive into a compressed memory file and kept in the
// profile or, when large, in a hidden file; read back, re-linked and merged
// into the collection's bars.

#include "toolkit/commandbars/CommandBarsCollection.h"

#include <cstdlib>
#include <memory>

#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "toolkit/commandbars/BarStateProfile.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarList.h"
#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/foundation/PropExchangeArchive.h"
#include "toolkit/foundation/PropExchangeSection.h"
#include "toolkit/foundation/ZipMemFile.h"

namespace {

constexpr wchar_t kControlsSection[] = L"%s-Controls";
constexpr wchar_t kControlsEntry[] = L"Controls";
constexpr wchar_t kLoadFromFileEntry[] = L"LoadFromFile";
constexpr wchar_t kBarSection[] = L"Bar";
// Larger saved controls go to a file: the registry and INI files hold
// values of limited size.
constexpr DWORD kMaxProfileBytes = 16000;
constexpr UINT kArchiveBufferSize = 4096;
// Ids handed to bars without one of their own (popup bars); tool-bar ids
// stay below.
constexpr DWORD kFirstGeneratedBarID = 0x1000000;

CString ControlsSection(LPCTSTR lpszProfileName)
{
    CString strSection;
    strSection.Format(kControlsSection, lpszProfileName);
    return strSection;
}

struct ReleaseExchange {
    void operator()(CKTKPropExchange* pPX) const { pPX->InternalRelease(); }
};
using ExchangePtr = std::unique_ptr<CKTKPropExchange, ReleaseExchange>;

struct FreeBlock {
    void operator()(BYTE* pData) const { std::free(pData); }
};
using BlockPtr = std::unique_ptr<BYTE, FreeBlock>;

} // namespace

void CKTKCommandBarsCollection::GenerateCommandBarList(CKTKCommandBarList* pCommandBarList,
                                                       KTK_BARSTATE_EXCHANGE_PARAM* pParam)
{
    DWORD nCounter = kFirstGeneratedBarID;
    for (int i = 0; i < GetCount(); i++) {
        auto* pToolBar = dynamic_cast<CKTKToolBar*>(GetAt(i));
        if (!pToolBar)
            continue;
        // Asked of every bar: the menu bar marks its changed document menus.
        const BOOL bCustomized = pToolBar->ShouldSaveControls();
        if (pParam->bBarListWord2 && pToolBar->IsBuiltIn() && !bCustomized)
            continue;
        pToolBar->GenerateBarList(nCounter, pCommandBarList, pParam);
    }
}

BOOL CKTKCommandBarsCollection::SaveCommandBarList(CKTKPropExchange* pPX, CKTKCommandBarList* pCommandBarList)
{
    const int nCount = pCommandBarList->GetCount();
    if (nCount == 0)
        return FALSE;
    pPX->ExchangeSchema();
    std::unique_ptr<CKTKPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(kBarSection));
    POSITION pos = pEnumerator->GetPosition(static_cast<DWORD>(nCount));
    for (int i = 0; i < nCount && pos; i++) {
        ExchangePtr pSection(pEnumerator->GetNext(pos));
        CObject* pObject = pCommandBarList->GetAt(i);
        if (!pSection->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CKTKCommandBar)))
            return FALSE;
        pCommandBarList->GetAt(i)->DoPropExchange(pSection.get());
    }
    return TRUE;
}

BOOL CKTKCommandBarsCollection::LoadCommandBarList(CKTKPropExchange* pPX, CKTKCommandBarList* pCommandBarList)
{
    pPX->ExchangeSchema();
    std::unique_ptr<CKTKPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(kBarSection));
    POSITION pos = pEnumerator->GetPosition();
    // The count is data: every bar must still be read, so a damaged count
    // ends at the end of the data.
    while (pos) {
        ExchangePtr pSection(pEnumerator->GetNext(pos));
        CObject* pObject = nullptr;
        if (!pSection->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CKTKCommandBar)) || !pObject)
            return FALSE;
        auto* pBar = static_cast<CKTKCommandBar*>(pObject);
        // The list holds the reference the bar was created with.
        pCommandBarList->Add(pBar);
        pBar->DoPropExchange(pSection.get());
    }
    return pCommandBarList->GetCount() > 0;
}

void CKTKCommandBarsCollection::RestoreCommandBarList(CKTKCommandBarList* pCommandBarList, BOOL bSilent)
{
    for (int i = 0; i < pCommandBarList->GetCount(); i++)
        pCommandBarList->GetAt(i)->RestoreCommandBarLinks(pCommandBarList);
    // A ring of popups is damaged data like any other: the bars stay as
    // they are, and the ring is cut so that its bars go with the list.
    if (pCommandBarList->HasPopupCycle()) {
        pCommandBarList->UnlinkPopups();
        return;
    }

    for (int i = 0; i < pCommandBarList->GetCount(); i++) {
        auto* pLoaded = dynamic_cast<CKTKToolBar*>(pCommandBarList->GetAt(i));
        if (!pLoaded)
            continue;
        if (CKTKToolBar* pToolBar = GetToolBar(pLoaded->GetBarID())) {
            if (pToolBar != pLoaded)
                pToolBar->MergeToolBar(pLoaded, bSilent);
            continue;
        }
        if (pLoaded->IsBuiltIn() || FindIndex(pLoaded) != -1)
            continue;
        // A bar the user made: it joins the collection where it was.
        pLoaded->InternalAddRef();
        AddCommandBar(pLoaded);
        const KTKBarPosition position = pLoaded->GetPosition();
        if (position == ktkBarFloating)
            FloatCommandBar(pLoaded);
        else
            DockCommandBar(pLoaded, position >= ktkBarTop && position <= ktkBarRight ? position : ktkBarTop);
    }
}

void CKTKCommandBarsCollection::LoadControls(CFile* pFile, KTK_BARSTATE_EXCHANGE_PARAM* pParam)
{
    CKTKCommandBarList list;
    BOOL bLoaded = FALSE;
    CArchive ar(pFile, CArchive::load, kArchiveBufferSize);
    try {
        CKTKPropExchangeArchive px(ar);
        px.m_pContext = pParam;
        bLoaded = LoadCommandBarList(&px, &list);
        ar.Close();
    } catch (CException* e) {
        // Profile input: damaged data must leave the bars as they are.
        e->Delete();
        ar.Abort();
        bLoaded = FALSE;
    }
    if (bLoaded)
        RestoreCommandBarList(&list, pParam->bSilent);
}

void CKTKCommandBarsCollection::SaveControlsData(LPCTSTR lpszProfileName, const BYTE* pData, DWORD nBytes)
{
    const KTKBarStateProfile profile(ControlsSection(lpszProfileName));
    if (nBytes <= kMaxProfileBytes) {
        profile.WriteBinary(kControlsEntry, pData, nBytes);
        profile.WriteInt(kLoadFromFileEntry, 0);
        return;
    }
    CString strFileName;
    GetControlsFileName(strFileName, lpszProfileName);
    ::DeleteFileW(strFileName);
    try {
        CFile file;
        if (!file.Open(strFileName, CFile::modeCreate | CFile::modeWrite))
            return;
        file.Write(pData, nBytes);
        profile.WriteString(kControlsEntry, strFileName);
        profile.WriteInt(kLoadFromFileEntry, 1);
        file.Close();
        ::SetFileAttributesW(strFileName, FILE_ATTRIBUTE_HIDDEN);
    } catch (CFileException* e) {
        e->Delete();
    }
}

void CKTKCommandBarsCollection::SaveControlsToProfile(LPCTSTR lpszProfileName, BOOL bFlag)
{
    KTK_BARSTATE_EXCHANGE_PARAM param;
    param.bBarListWord2 = bFlag;
    param.bSaveOriginalControls = TRUE;
    param.bBarListWord7 = TRUE;
    param.pCommandBars = this;

    CKTKCommandBarList list;
    GenerateCommandBarList(&list, &param);

    CKTKZipMemFile file;
    CArchive ar(&file, CArchive::store, kArchiveBufferSize);
    CKTKPropExchangeArchive px(ar);
    px.m_pContext = &param;
    BOOL bSaved = FALSE;
    try {
        bSaved = SaveCommandBarList(&px, &list);
        ar.Flush();
    } catch (CException* e) {
        // A control of a class that cannot be stored: the saved controls
        // stay as they were, and saving goes on.
        e->Delete();
        ar.Abort();
        return;
    }
    if (!bSaved) {
        ar.Abort();
        KTKBarStateProfile(ControlsSection(lpszProfileName)).DeleteSection();
        return;
    }
    BYTE* pData = nullptr;
    DWORD nBytes = 0;
    file.DetachCompressedBuffer(pData, nBytes);
    const BlockPtr pBlock(pData);
    SaveControlsData(lpszProfileName, pData, nBytes);
    ar.Abort();
    file.Close();
}

void CKTKCommandBarsCollection::LoadControlsFromProfile(LPCTSTR lpszProfileName, BOOL bSilent)
{
    KTK_BARSTATE_EXCHANGE_PARAM param;
    param.bBarListWord2 = TRUE;
    param.bSilent = bSilent;
    param.bSaveOriginalControls = TRUE;
    param.bBarListWord7 = TRUE;
    param.pCommandBars = this;

    const CString strSection = ControlsSection(lpszProfileName);
    const KTKBarStateProfile profile(strSection);
    if (profile.GetInt(kLoadFromFileEntry, 0) != 0) {
        const CString strFileName = profile.GetString(kControlsEntry);
        CKTKZipMemFile file;
        if (!strFileName.IsEmpty() && file.OpenCompressedFile(strFileName))
            LoadControls(&file, &param);
        return;
    }
    CKTKPropExchangeSectionPtr section(TRUE, strSection);
    BYTE* pData = nullptr;
    DWORD nBytes = 0;
    if (!PX_Blob(section, kControlsEntry, pData, nBytes))
        return;
    const BlockPtr pBlock(pData);
    CKTKZipMemFile file(pData, nBytes);
    LoadControls(&file, &param);
    file.Close();
}
