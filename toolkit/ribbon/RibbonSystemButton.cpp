// The ribbon's system button: its size and drawing, the popup it opens
// (popup bar or backstage view) and its double click.

#include "toolkit/ribbon/RibbonSystemButton.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/ribbon/RibbonBackstageView.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonSystemPopupBar.h"

// The flags only state that the button cannot be moved and that its updates are manual; a new
// button has no view, so it opens its popup bar until SetBackstageView gives it one.
CKTKRibbonControlSystemButton::CKTKRibbonControlSystemButton()
{
    SetFlags(ktkFlagNoMovable | ktkFlagManualUpdate);
    // The button is drawn over its own popup, so the popup casts no shadow
    // beside it.
    SetShadow(FALSE);
}

// Setting a null view closes a view that is still open and gives back the button's reference.
CKTKRibbonControlSystemButton::~CKTKRibbonControlSystemButton()
{
    SetBackstageView(nullptr);
}

// The new view gains its reference before the old one loses its own, so setting the same view
// again cannot drop its last reference in between.
void CKTKRibbonControlSystemButton::SetBackstageView(CKTKRibbonBackstageView* pView)
{
    if (pView)
        pView->InternalAddRef();
    // An open view closes before it goes, so nothing is left thinking it
    // shows.
    if (m_pBackstageView && m_bBackstageOpen) {
        // Cleared before Close, so a call back into OnSetPopup(FALSE) finds nothing left to do and
        // does not close the view twice.
        m_bBackstageOpen = FALSE;
        m_pBackstageView->Close();
    }
    CKTKRibbonBackstageView* pOld = m_pBackstageView;
    m_pBackstageView = pView;
    if (pOld)
        pOld->InternalRelease();
}

CKTKCommandBar* CKTKRibbonControlSystemButton::GetCommandBar() const
{
    return m_pBackstageView ? m_pBackstageView : CKTKControlPopup::GetCommandBar();
}

// With a view set, the button's own flag is the answer, because the popup state of the base class
// is not touched on that path.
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
        // Set before Popup runs, so GetPopuped already answers TRUE while the view is opening; a
        // failed Popup takes it back.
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
    // The copy shares the view and takes a reference of its own. Whether the view is open is not
    // copied.
    const auto* pButton = static_cast<CKTKRibbonControlSystemButton*>(pControl);
    m_bCloseOnDoubleClick = pButton->m_bCloseOnDoubleClick;
    SetBackstageView(pButton->m_pBackstageView);
}

CSize CKTKRibbonControlSystemButton::GetSize(CDC* pDC)
{
    CSize sz = CKTKControlPopup::GetSize(pDC);
    // A base size of 40 by 22 becomes 56 by 23 in a style of its own; an automatic button keeps
    // the base size.
    if (GetStyle() != ktkButtonAutomatic) {
        sz.cx = std::max<LONG>(sz.cx, kMinStyledWidth);
        sz.cy = std::max<LONG>(sz.cy, kMinStyledHeight);
    }
    return sz;
}

void CKTKRibbonControlSystemButton::Draw(CDC* pDC)
{
    KTKGetSystemPopupPaintManager(this)->DrawSystemButton(pDC, this, GetRect());
}

BOOL CKTKRibbonControlSystemButton::OnLButtonDblClk(CPoint)
{
    if (CKTKCommandBarsCollection* pCommandBars = GetCollection())
        pCommandBars->ClosePopups();
    CWnd* pSite = GetCollection() ? GetCollection()->GetSite() : nullptr;
    // A site that is a child window is not closed; the double click then executes the button.
    const BOOL bTopLevel = pSite && pSite->GetSafeHwnd() && !(pSite->GetStyle() & WS_CHILD);
    if (GetStyle() != ktkButtonAutomatic || !bTopLevel || !m_bCloseOnDoubleClick)
        OnExecute();
    else
        pSite->SendMessage(WM_SYSCOMMAND, kCloseByDoubleClick, 0);
    return TRUE;
}

// Changes the area the popup must keep clear of. Shortening its bottom by 18, say from 60 to 42,
// lets the system popup bar start higher, over the lower part of the button. On a ribbon bar, a
// button of its own style leaves the rectangle as it came.
void CKTKRibbonControlSystemButton::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    auto* pRibbonBar = dynamic_cast<CKTKRibbonBar*>(GetParent());
    if (!pRibbonBar) {
        CKTKControlPopup::AdjustExcludeRect(rc, bVertical);
        return;
    }
    if (GetStyle() != ktkButtonAutomatic)
        return;
    // Asks the base class for the bar, since this class's GetCommandBar would return the backstage
    // view when one is set.
    if (pRibbonBar->IsCaptionVisible() && pRibbonBar->IsTabsVisible() &&
        dynamic_cast<CKTKRibbonSystemPopupBar*>(CKTKControlPopup::GetCommandBar()))
        rc.bottom -= kPopupOverlap;
    else
        CKTKControlPopup::AdjustExcludeRect(rc, bVertical);
}
