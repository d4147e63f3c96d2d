/*
 * Builds a backstage view with a command at each end and five page tabs between them, each tab
 * showing a small dialog made from a template in memory. A tab receives only the dialog's window
 * handle, while the CDialog objects travel in the returned DemoBackstage, so the caller has to
 * keep that struct for as long as the view is in use.
 */
#include "demo_ribbon_backstage.h"

#include <windows.h>

#include "toolkit/commandbars/Controls.h"
#include "toolkit/ribbon/RibbonBackstageView.h"

namespace {

constexpr int kSaveId = 57603;
constexpr int kCloseId = 57602;
constexpr int kFirstPageId = 3001;
// Dialog units of a page and of its label.
constexpr short kPageWidth = 300;
constexpr short kPageHeight = 200;

// A popup page with one label, from a template in memory.
std::unique_ptr<CDialog> MakePage(const wchar_t* pszName, CWnd* pSite)
{
    // Follows the memory layout Windows reads: the three zero words mean no menu, the default
    // dialog class and an empty title. An item must start on a 4-byte boundary, which holds here
    // because 18 + 6 = 24.
    struct alignas(4) Template {
        DLGTEMPLATE dlg;
        WORD menu, cls, title;
        DLGITEMTEMPLATE item;
        WORD itemClass[2];
        WORD itemTitle, itemData;
    } tpl{};
    tpl.dlg.style = WS_POPUP | DS_CONTROL;
    tpl.dlg.cdit = 1;
    tpl.dlg.cx = kPageWidth;
    tpl.dlg.cy = kPageHeight;
    tpl.item.style = WS_CHILD | WS_VISIBLE | SS_LEFT;
    tpl.item.x = 10;
    tpl.item.y = 10;
    tpl.item.cx = kPageWidth - 20;
    tpl.item.cy = 12;
    tpl.item.id = 100;
    // 0xFFFF announces a predefined class, and 0x0082 is the static control.
    tpl.itemClass[0] = 0xFFFF;
    tpl.itemClass[1] = 0x0082;
    auto pPage = std::make_unique<CDialog>();
    if (!pPage->CreateIndirect(&tpl.dlg, pSite))
        return nullptr;
    CString strText;
    strText.Format(L"The %s page of the backstage view.", pszName);
    pPage->SetDlgItemText(100, strText);
    return pPage;
}

// The demo frame handles none of the commands; the entries stay enabled
// all the same.
CKTKControl* AddEntry(CKTKRibbonBackstageView* pView, CKTKControl* pEntry, const wchar_t* pszCaption, int nId)
{
    pEntry->SetCaption(pszCaption);
    pEntry->SetID(nId);
    pEntry->SetFlags(pEntry->GetFlags() | ktkFlagManualUpdate);
    return pView->GetControls()->AddControl(pEntry);
}

} // namespace

DemoBackstage MakeDemoBackstage(CKTKCommandBarsCollection* pCommandBars, CWnd* pSite)
{
    DemoBackstage backstage;
    backstage.pView = new CKTKRibbonBackstageView(pCommandBars);
    AddEntry(backstage.pView, new CKTKRibbonBackstageCommand, L"Save", kSaveId);
    int nId = kFirstPageId;
    for (const wchar_t* pszName : {L"Info", L"Recent", L"New", L"Print", L"Share"}) {
        std::unique_ptr<CDialog> pPage = MakePage(pszName, pSite);
        CKTKControl* pEntry =
            AddEntry(backstage.pView, new CKTKRibbonBackstageTab(pPage ? pPage->m_hWnd : nullptr), pszName, nId++);
        // nId has already moved on: for Info it is 3002, which equals kFirstPageId + 1, so only
        // the first page becomes the default.
        pEntry->SetItemDefault(nId == kFirstPageId + 1);
        if (pPage)
            backstage.pages.push_back(std::move(pPage));
    }
    AddEntry(backstage.pView, new CKTKRibbonBackstageCommand, L"Close", kCloseId);
    return backstage;
}
