// The backstage view's menu entries and the system button that opens the
// view.

#include "toolkit/ribbon/RibbonBackstageView.h"

#include "toolkit/ribbon/RibbonTypes.h"

void CKTKRibbonBackstageTab::Copy(CKTKControl* pControl, BOOL bRecursive)
{
    CKTKControl::Copy(pControl, bRecursive);
    if (!pControl->IsKindOf(RUNTIME_CLASS(CKTKRibbonBackstageTab)))
        return;
    const auto* pTab = static_cast<CKTKRibbonBackstageTab*>(pControl);
    m_hwndPage = pTab->m_hwndPage;
    m_nMinPageWidth = pTab->m_nMinPageWidth;
    m_nMinPageHeight = pTab->m_nMinPageHeight;
}

CKTKRibbonControlSystemButton::CKTKRibbonControlSystemButton()
{
    SetFlags(ktkFlagNoMovable | ktkFlagManualUpdate);
}

CKTKRibbonControlSystemButton::~CKTKRibbonControlSystemButton()
{
    SetBackstageView(nullptr);
}

void CKTKRibbonControlSystemButton::SetBackstageView(CKTKRibbonBackstageView* pView)
{
    if (pView)
        pView->InternalAddRef();
    if (m_pBackstageView)
        m_pBackstageView->InternalRelease();
    m_pBackstageView = pView;
}

CKTKCommandBar* CKTKRibbonControlSystemButton::GetCommandBar() const
{
    return m_pBackstageView ? m_pBackstageView : CKTKControlPopup::GetCommandBar();
}

BOOL CKTKRibbonControlSystemButton::GetPopuped() const
{
    return m_pBackstageView ? m_bBackstageOpen : CKTKControlPopup::GetPopuped();
}

BOOL CKTKRibbonControlSystemButton::OnSetPopup(BOOL bPopup)
{
    if (!m_pBackstageView)
        return CKTKControlPopup::OnSetPopup(bPopup);
    if (bPopup == m_bBackstageOpen)
        return TRUE;
    if (bPopup) {
        m_bBackstageOpen = TRUE;
        if (!m_pBackstageView->Popup(this)) {
            m_bBackstageOpen = FALSE;
            return FALSE;
        }
        return TRUE;
    }
    m_bBackstageOpen = FALSE;
    m_pBackstageView->Close();
    RedrawParent(FALSE);
    return TRUE;
}

void CKTKRibbonControlSystemButton::Copy(CKTKControl* pControl, BOOL bRecursive)
{
    CKTKControlPopup::Copy(pControl, bRecursive);
    if (!pControl->IsKindOf(RUNTIME_CLASS(CKTKRibbonControlSystemButton)))
        return;
    const auto* pButton = static_cast<CKTKRibbonControlSystemButton*>(pControl);
    m_bCloseOnDoubleClick = pButton->m_bCloseOnDoubleClick;
    SetBackstageView(pButton->m_pBackstageView);
}
