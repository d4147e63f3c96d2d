// The tool bar's own controls: the expand button at its end and the close
// button on its floating caption.

#include "toolkit/commandbars/ToolBar.h"

#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/PopupBar.h"

namespace {

// The expand popup takes over the site's popup bar when the site makes
// one; any other bar it answers goes back with the reference handed over.
CKTKPopupBar* PopupBarFromSite(CKTKCommandBar* pBar)
{
    CWnd* pSite = pBar->GetSite();
    // Without a site window there is nobody to ask; null makes the caller create its own popup.
    if (!pSite || !pSite->GetSafeHwnd())
        return nullptr;
    KTK_CREATEBAR request;
    if (!pSite->SendMessage(WM_KTK_CREATECOMMANDBAR, 0, reinterpret_cast<LPARAM>(&request)) || !request.pCommandBar)
        return nullptr;
    // A popup bar is passed on as it came, with its reference. The release below is reached only
    // for another kind of bar, which the button cannot open.
    if (auto* pPopup = dynamic_cast<CKTKPopupBar*>(request.pCommandBar))
        return pPopup;
    request.pCommandBar->InternalRelease();
    return nullptr;
}

} // namespace

CKTKToolBar::CControlButtonExpand::CControlButtonExpand()
{
    m_nId = kExpandButtonId;
    m_controlType = ktkControlButtonPopup;
    m_dwFlags = 0x1C;
    // The button answers as a popup (hover, keyboard selection,
    // accessibility) before it first opens; opening replaces this bar.
    SetCommandBar(CKTKPopupBar::CreatePopupBar(nullptr));
}

void CKTKToolBar::CControlButtonExpand::SetRect(CRect rc)
{
    CKTKControlPopup::SetRect(rc);
    // The flag is worked out afresh on each placement, so it is only as recent as the last
    // SetRect. A control counts only when ktkHideWrap is its whole hide value; one that is hidden
    // for a second reason as well does not.
    m_bHiddenControls = FALSE;
    if (!m_pParent)
        return;
    CKTKControls* pControls = m_pParent->GetControls();
    for (int i = 0; i < pControls->GetCount(); i++)
        if (pControls->GetAt(i)->GetHideFlags() == ktkHideWrap)
            m_bHiddenControls = TRUE;
}

CSize CKTKToolBar::CControlButtonExpand::GetSize(CDC*)
{
    // The layout decides the size: the button reports the rectangle it was last given and measures
    // nothing itself.
    return m_rcControl.Size();
}

void CKTKToolBar::CControlButtonExpand::Draw(CDC* pDC)
{
    const KTKSpecialControl nKind =
        m_pParent->GetPosition() == ktkBarFloating ? ktkSpecialFloatingCustomize : ktkSpecialToolBarExpand;
    GetPaintManager()->DrawSpecialControl(pDC, nKind, this, m_pParent, TRUE, m_bHiddenControls);
}

BOOL CKTKToolBar::CControlButtonExpand::OnSetPopup(BOOL bPopup)
{
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return FALSE;
    if (!bPopup) {
        const BOOL bResult = CKTKControlPopup::OnSetPopup(FALSE);
        RedrawParent(FALSE);
        return bResult;
    }
    // The cast is unchecked, so this button may only be a child of a CKTKToolBar.
    auto* pBar = static_cast<CKTKToolBar*>(m_pParent);
    CKTKCommandBarsCollection* pCommandBars = pBar->GetCommandBars();
    // The bar of the previous opening is let go before the site is asked, so each opening obtains
    // its popup anew.
    SetCommandBar(nullptr);
    CKTKPopupBar* pPopup = PopupBarFromSite(pBar);
    if (!pPopup)
        pPopup = CKTKPopupToolBar::CreatePopupToolBar(pCommandBars);
    if (!pPopup->IsFreeSizeBar())
        pPopup->SetCustomizable(FALSE);
    SetCommandBar(pPopup);
    // A bar without a collection, or one inside a dialog, offers just copies of its own hidden
    // controls. Otherwise the collection decides on the content.
    if (!pCommandBars || !pBar->GetDockContext())
        FillExpandPopup(pBar, pPopup);
    else
        FillFromCollection(pBar, pPopup);
    const BOOL bResult = CKTKControlPopup::OnSetPopup(TRUE);
    RedrawParent(FALSE);
    return bResult;
}

void CKTKToolBar::CControlButtonExpand::FillExpandPopup(CKTKToolBar* pBar, CKTKPopupBar* pPopup)
{
    CKTKControls* pControls = pBar->GetControls();
    for (int i = 0; i < pControls->GetCount(); i++) {
        CKTKControl* pControl = pControls->GetAt(i);
        // The same exact comparison as in SetRect, so the controls copied here are the kind that
        // raise the hidden-controls flag.
        if (pControl->GetHideFlags() != ktkHideWrap)
            continue;
        CKTKControl* pCopy = pPopup->GetControls()->AddCopy(pControl);
        if (!pCopy)
            continue;
        // Cleared so that a hide flag taken over from the source cannot keep the copy out of sight
        // in the popup. The copies also start no groups of their own.
        pCopy->SetHideFlags(0);
        pCopy->SetBeginGroup(FALSE);
    }
}

void CKTKToolBar::CControlButtonExpand::FillFromCollection(CKTKToolBar* pBar, CKTKPopupBar* pPopup)
{
    CKTKCommandBarsCollection* pCommandBars = pBar->GetCommandBars();
    pCommandBars->FillExpandPopupBar(pBar, pPopup);
    // The entry listing the bars needs one of two conditions: the option that always shows the
    // expand button, or a site that handles customizing.
    if (!pCommandBars->GetCommandBarsOptions()->bShowExpandButtonAlways && !pCommandBars->IsSiteCustomizeHandled())
        return;
    CKTKControls* pControls = pPopup->GetControls();
    // Counted before the entry is added: after two or more controls it starts a group, after one
    // or none it does not.
    const BOOL bBeginGroup = pControls->GetCount() > 1;
    auto* pBars = static_cast<CKTKControlPopup*>(pControls->AddByType(ktkControlPopup, kBarsControlId));
    pBars->SetFlags(ktkFlagManualUpdate);
    if (bBeginGroup)
        pBars->SetBeginGroup(TRUE);
    pCommandBars->FillExpandBarsControl(pBar, pBars);
}

CKTKToolBar::CControlButtonHide::CControlButtonHide()
{
    m_nId = kHideButtonId;
    m_dwFlags = 0x1A;
}

void CKTKToolBar::CControlButtonHide::OnExecute()
{
    // Goes through the bar's virtual SetVisible, so hiding from the caption takes the same path as
    // hiding from code.
    if (m_pParent)
        m_pParent->SetVisible(FALSE);
}

CSize CKTKToolBar::CControlButtonHide::GetSize(CDC*)
{
    return m_rcControl.Size();
}

void CKTKToolBar::CControlButtonHide::Draw(CDC* pDC)
{
    GetPaintManager()->DrawSpecialControl(pDC, ktkSpecialFloatingHide, this, m_pParent, TRUE, 0);
}
