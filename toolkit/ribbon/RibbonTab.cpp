/*
 * Ties an item of the tab strip to the groups shown under it: the tab creates its group list, adds
 * and finds groups through it, and takes it along when copied, stored or removed. Hiding, copying
 * and loading can each move the selection, so they set the visibility first and select afterwards.
 * Loading also needs the owning strip, from which the tab learns its ribbon bar before its groups
 * are read.
 */
#include "toolkit/ribbon/RibbonTab.h"

#include <memory>

#include "toolkit/foundation/PropExchange.h"
#include "toolkit/ribbon/RibbonScopes.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/tabs/TabManager.h"

namespace {

using SectionPtr = KTKRibbonRef<CKTKPropExchange>;

} // namespace

CKTKRibbonTab::CKTKRibbonTab()
    : m_pGroups(new CKTKRibbonGroups(this))
{
}

CKTKRibbonTab::~CKTKRibbonTab()
{
    // Gives up the tab's reference instead of deleting, since the list is counted and may still be
    // held elsewhere.
    m_pGroups->InternalRelease();
}

BOOL CKTKRibbonTab::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == 1 && static_cast<UINT>(nCode) == CN_EVENT) {
        if (m_pRibbonBar)
            m_pRibbonBar->Redraw();
        return TRUE;
    }
    return CKTKTabManagerItem::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CKTKRibbonTab::SetVisible(BOOL bVisible)
{
    if (IsVisible() == bVisible)
        return;
    // Hide first, so that the search below, which starts before item 0, no longer finds this tab.
    CKTKTabManagerItem::SetVisible(bVisible);
    CKTKTabManager* pManager = GetTabManager();
    if (bVisible || !pManager || pManager->GetSelectedItem() != this)
        return;
    if (CKTKTabManagerItem* pFirst = pManager->FindNextItem(-1, +1))
        pFirst->Select();
}

void CKTKRibbonTab::OnRemoved()
{
    m_pGroups->RemoveAll();
}

CKTKRibbonGroup* CKTKRibbonTab::FindGroup(int nId) const
{
    return m_pGroups->FindGroup(nId);
}

CKTKRibbonGroup* CKTKRibbonTab::AddGroup(const CString& strCaption, int nId)
{
    return m_pGroups->Add(strCaption, nId);
}

void CKTKRibbonTab::Copy(const CKTKRibbonTab* pSource)
{
    SetCaption(pSource->GetCaption());
    m_nContextColor = pSource->m_nContextColor;
    m_strContextCaption = pSource->m_strContextCaption;
    m_nId = pSource->m_nId;
    // The base call goes past this class's override, which would select another tab when hiding.
    CKTKTabManagerItem::SetVisible(pSource->IsVisible());
    SetTooltip(pSource->GetTooltip());
    if (GetTabManager() && pSource->IsSelected())
        Select();
    m_pGroups->Copy(pSource->m_pGroups);
}

void CKTKRibbonTab::DoPropExchange(CKTKPropExchange* pPX)
{
    if (pPX->m_bLoading && pPX->m_pOwner) {
        auto* pStrip = static_cast<CKTKRibbonControlTab*>(pPX->m_pOwner);
        CKTKRibbonBar* pRibbonBar = KTKGetRibbonBar(pStrip->GetParent());
        SetOwners(pRibbonBar, pRibbonBar);
    }
    CString strCaption = GetCaption();
    CString strToolTip = GetTooltip();
    BOOL bVisible = IsVisible();
    // The selection is asked for only when storing; a load starts from FALSE and selects once the
    // visibility is set.
    BOOL bSelected = !pPX->m_bLoading && IsSelected();
    PX_String(pPX, L"Caption", strCaption, L"");
    PX_String(pPX, L"ToolTip", strToolTip, L"");
    PX_Int(pPX, L"ContextColor", m_nContextColor, 0);
    PX_String(pPX, L"ContextCaption", m_strContextCaption, L"");
    // The id is written even when 0: a back end that leaves out defaults
    // would otherwise store nothing the load finds the list's end by.
    if (pPX->m_bLoading)
        PX_Int(pPX, L"Id", m_nId, 0);
    else
        PX_Int(pPX, L"Id", m_nId);
    PX_Bool(pPX, L"Visible", bVisible, TRUE);
    PX_Bool(pPX, L"Selected", bSelected, FALSE);
    if (pPX->m_bLoading) {
        SetCaption(strCaption);
        SetTooltip(strToolTip);
        CKTKTabManagerItem::SetVisible(bVisible);
        if (bSelected)
            Select();
    }
    SectionPtr pSection(pPX->GetSection(L"Groups"));
    m_pGroups->DoPropExchange(pSection.get());
}
