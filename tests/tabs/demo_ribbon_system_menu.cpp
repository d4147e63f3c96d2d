/*
 * Builds the content of a demo application's system menu and its list of recent files.
 * MakeDemoSystemMenu adds the entries in the order they are to stand, each through AddEntry, and
 * hangs a page of two entries on Save As. InstallDemoRecentFiles is separate and replaces the list
 * held by the application object.
 */
#include "demo_ribbon_system_menu.h"

#include "framework/WinApp.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/ribbon/RecentFileItem.h"
#include "toolkit/ribbon/RibbonSystemPopupBar.h"
#include "toolkit/ribbon/RibbonSystemRecentFileList.h"

namespace {

// The standard file commands.
constexpr int kNewId = 57600;
constexpr int kOpenId = 57601;
constexpr int kCloseId = 57602;
constexpr int kSaveId = 57603;
constexpr int kSaveAsId = 57604;
constexpr int kExitId = 57665;
constexpr int kOptionsId = 3102;
constexpr int kSaveDocumentId = 3103;
constexpr int kSaveTemplateId = 3104;
constexpr int kRecentFiles = 9;

// The demo frame handles few of the commands; the entries stay enabled
// all the same.
CKTKControl* AddEntry(CKTKControls* pControls, CKTKControl* pControl, const wchar_t* pszCaption, int nId)
{
    pControl->SetCaption(pszCaption);
    pControl->SetID(nId);
    // The flag is added to those the control already has, so none set by its constructor is lost.
    pControl->SetFlags(pControl->GetFlags() | ktkFlagManualUpdate);
    return pControls->AddControl(pControl);
}

} // namespace

CKTKRibbonSystemPopupBar* MakeDemoSystemMenu(CKTKCommandBarsCollection* pCommandBars)
{
    auto* pMenu = new CKTKRibbonSystemPopupBar(pCommandBars);
    CKTKControls* pControls = pMenu->GetControls();
    AddEntry(pControls, new CKTKControlButton, L"&New", kNewId);
    AddEntry(pControls, new CKTKControlButton, L"&Open...", kOpenId);
    AddEntry(pControls, new CKTKControlButton, L"&Save", kSaveId);
    // The cast relies on AddControl handing back the control it was given, here a
    // CKTKControlPopup.
    auto* pSaveAs = static_cast<CKTKControlPopup*>(AddEntry(pControls, new CKTKControlPopup, L"Save &As", kSaveAsId));
    auto* pPage = new CKTKRibbonSystemPopupBarPage(pCommandBars);
    AddEntry(pPage->GetControls(), new CKTKControlButton, L"&Document", kSaveDocumentId);
    AddEntry(pPage->GetControls(), new CKTKControlButton, L"&Template", kSaveTemplateId);
    // The page is filled first and then becomes the bar that this entry opens.
    pSaveAs->SetCommandBar(pPage);
    AddEntry(pControls, new CKTKControlButton, L"&Backstage View", kDemoBackstageCommand);
    AddEntry(pControls, new CKTKControlButton, L"&Close", kCloseId);
    AddEntry(pControls, new CKTKRibbonControlSystemRecentFileList, L"Recent Documents", 0);
    AddEntry(pControls, new CKTKRibbonControlSystemPopupBarButton, L"Options", kOptionsId);
    AddEntry(pControls, new CKTKRibbonControlSystemPopupBarButton, L"E&xit", kExitId);
    return pMenu;
}

void InstallDemoRecentFiles(CWinApp& app)
{
    // Has room for nine files, of which five are added.
    auto* pFiles = new CKTKPinableRecentFileList(0, L"File%d", kRecentFiles);
    // Oldest first: the last one added heads the list.
    for (const wchar_t* pszPath : {L"C:\\Shows\\Lobby wall.qdl", L"C:\\Shows\\R&D demo.qdl", L"C:\\Shows\\Dome.qdl",
                                   L"C:\\Shows\\Planetarium.qdl", L"C:\\Shows\\Stage left & right.qdl"})
        pFiles->Add(pszPath);
    pFiles->GetItem(0)->bPinned = TRUE;
    // Indexes count from the newest: Stage left & right is 0, Planetarium 1 and Dome 2, so this
    // caption belongs to the Dome path.
    pFiles->GetItem(2)->strCaption = L"Dome (the big one)";
    // The old list goes before its pointer is overwritten, as nothing else here refers to it.
    delete app.m_pRecentFileList;
    app.m_pRecentFileList = pFiles;
}
