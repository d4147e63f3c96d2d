// A bar while it is customized: where a dragged control lands and the
// marker that shows it, the drag's feedback and the drop, the frame of the
// customize-selected control, Alt+drag and the resize cursor.

#include "toolkit/commandbars/CommandBar.h"

#include <cstdlib>

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/CustomizeDropSource.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/foundation/ResourceManager.h"

namespace {

constexpr int kMarkerThickness = 6;
// A drop on the dragged control itself changes its group only after the
// pointer moved further than this.
constexpr int kSelfDropSlop = 4;

// The next visible control after nIndex, else null.
CKTKControl* NextVisible(CKTKControls* pControls, int nIndex)
{
    for (int i = nIndex + 1; i < pControls->GetCount(); i++)
        if (pControls->GetAt(i)->IsVisible(0))
            return pControls->GetAt(i);
    return nullptr;
}

} // namespace

void CKTKCommandBar::FindDropIndex(CKTKControl* pDragged, CPoint point, CRect& rcMarker, int& nIndex, BOOL& bAfter)
{
    const BOOL bVertical = IsVerticalLayout();
    nIndex = -1;
    bAfter = FALSE;
    int nBest = 0;
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        if (!pControl->IsVisible(0) || !pControl->IsCustomizeMovable())
            continue;
        const CRect rc = pControl->GetRect();
        const int nPos = bVertical ? point.y : point.x;
        const int nCentre = bVertical ? rc.CenterPoint().y : rc.CenterPoint().x;
        const int nDistance = std::abs(nPos - nCentre);
        if (!m_bMultiColumn) {
            if (pControl->GetWrap()) {
                // The point lies before this row: the search is over.
                if (bVertical ? point.x > rc.right : point.y < rc.top)
                    break;
                nIndex = i;
                nBest = nDistance;
                bAfter = nPos > nCentre;
                continue;
            }
        } else if (bVertical ? point.x < rc.left || point.x > rc.right : point.y < rc.top || point.y > rc.bottom) {
            continue;
        }
        if (nIndex == -1 || nDistance < nBest) {
            nIndex = i;
            nBest = nDistance;
            bAfter = nPos > nCentre;
        }
    }

    if (nIndex == -1) {
        m_bVerticalDropMarker = FALSE;
        bAfter = TRUE;
        CRect rcClient;
        GetClientRect(&rcClient);
        if (IsRibbonType())
            rcMarker.SetRectEmpty();
        else
            rcMarker.SetRect(rcClient.left + 2, rcClient.top + 2, rcClient.left + 2 + kMarkerThickness,
                             rcClient.bottom - 2);
        return;
    }
    m_bVerticalDropMarker = bVertical;
    CKTKControl* pCandidate = m_pControls->GetAt(nIndex);
    if (pCandidate == pDragged) {
        rcMarker.SetRectEmpty();
        return;
    }
    const CRect rc = pCandidate->GetRect();
    // Before: inside the leading edge. After: just outside the trailing
    // edge when the next control follows in the same group and row, else
    // inside it.
    int nStart = bVertical ? rc.top : rc.left;
    if (bAfter) {
        CKTKControl* pNext = NextVisible(m_pControls, nIndex);
        const BOOL bOutside = pNext && !pNext->GetBeginGroup() && (bVertical || !pNext->GetWrap());
        const int nTrailing = bVertical ? rc.bottom : rc.right;
        nStart = bOutside ? nTrailing : nTrailing - kMarkerThickness;
    }
    if (bVertical)
        rcMarker.SetRect(rc.left, nStart, rc.right, nStart + kMarkerThickness);
    else
        rcMarker.SetRect(nStart, rc.top, nStart + kMarkerThickness, rc.bottom);
}

BOOL CKTKCommandBar::OnCustomizeDragEnter(CKTKControl* pDragged, CPoint point)
{
    m_rcDropMarker.SetRectEmpty();
    return OnCustomizeDragOver(pDragged, point) != 0;
}

void CKTKCommandBar::OnCustomizeDragLeave()
{
    m_rcDropMarker.SetRectEmpty();
    Redraw();
}

int CKTKCommandBar::OnCustomizeDragOver(CKTKControl* pDragged, CPoint point)
{
    if (!m_pCommandBars || (!IsCustomizable() && !m_pCommandBars->IsDesignMode()) || !m_hWnd || !IsWindowVisible())
        return 0;
    CRect rcMarker;
    int nIndex = -1;
    BOOL bAfter = FALSE;
    FindDropIndex(pDragged, point, rcMarker, nIndex, bAfter);

    int nDropEffect = -1;
    // Closing popups runs site code, which may delete this bar or take the
    // control under the pointer off it: nothing is dropped on either then.
    const CKTKHeldReference holdBar(this);
    if (CKTKControl* pUnder = HitTest(point)) {
        if (!GetParentBar() && pUnder->GetIndex() != m_nPopuped) {
            const CKTKHeldReference holdUnder(pUnder);
            m_pCommandBars->ClosePopups();
            if (holdBar.IsLast() || holdUnder.IsLast() || pUnder->GetParent() != this)
                return 0;
        }
        pUnder->ResetParentSelection(pDragged, point, nDropEffect);
        if (holdBar.IsLast())
            return 0;
    }
    if (!pDragged->IsCustomizeDragOverAvail(this, point, nDropEffect))
        return 0;
    m_rcDropMarker = rcMarker;
    Redraw(nullptr, TRUE);
    return nDropEffect;
}

void CKTKCommandBar::DropOnItself(CKTKControl* pDragged, BOOL bBeginGroup, CPoint ptDrop, CPoint ptDrag,
                                 int& nDropEffect)
{
    if (std::abs(ptDrop.x - ptDrag.x) > kSelfDropSlop || std::abs(ptDrop.y - ptDrag.y) > kSelfDropSlop)
        pDragged->SetBeginGroup(bBeginGroup);
    nDropEffect = ktkDropCancel;
}

void CKTKCommandBar::OnCustomizeDrop(CKTKControl* pDragged, int& nDropEffect, CPoint ptDrop, CPoint ptDrag)
{
    if (!m_pCommandBars)
        return;
    CRect rcMarker;
    int nIndex = -1;
    BOOL bAfter = FALSE;
    FindDropIndex(pDragged, ptDrop, rcMarker, nIndex, bAfter);
    CKTKControl* pTarget = m_pControls->GetAt(nIndex);
    // Closing popups and the selection runs site code, which may delete
    // this bar or change its controls: a bar gone takes no drop.
    const CKTKHeldReference holdBar(this);
    if (pTarget && pTarget == pDragged) {
        DropOnItself(pDragged, bAfter && nIndex > 0, ptDrop, ptDrag, nDropEffect);
    } else {
        m_pCommandBars->ClosePopups();
        if (!holdBar.IsLast())
            ClearSelection();
        if (holdBar.IsLast()) {
            nDropEffect = ktkDropCancel;
            return;
        }
        FindDropIndex(pDragged, ptDrop, rcMarker, nIndex, bAfter);
        pTarget = m_pControls->GetAt(nIndex);
        const int nBefore = bAfter ? nIndex + 1 : nIndex;
        CKTKControl* pCopy = m_pControls->AddCopy(pDragged, nBefore, FALSE);
        // A control whose class cannot be made has no copy to drop.
        if (!pCopy) {
            nDropEffect = ktkDropCancel;
            return;
        }
        if (pTarget && !bAfter) {
            pCopy->SetBeginGroup(pTarget->GetBeginGroup());
            pTarget->SetBeginGroup(FALSE);
        } else {
            pCopy->SetBeginGroup(FALSE);
        }
        m_pCommandBars->SetCustomizeSelected(pCopy);
    }
    RepositionBar();
    m_rcDropMarker.SetRectEmpty();
    Redraw();
}

void CKTKCommandBar::DrawCustomizeFeedback(CDC* pDC)
{
    CKTKControl* pSelected = m_pCommandBars ? m_pCommandBars->GetCustomizeSelected() : nullptr;
    if (pSelected && pSelected->GetParent() == this && pSelected->IsVisible()) {
        CRect rc = pSelected->GetRect();
        CBrush brush(RGB(0, 0, 0));
        for (int i = 0; i < 2; i++) {
            pDC->FrameRect(&rc, &brush);
            rc.DeflateRect(1, 1);
        }
    }
    if (m_rcDropMarker.IsRectEmpty())
        return;
    // An I: a two-pixel stem along the marker and bars across its ends.
    const CRect& rc = m_rcDropMarker;
    CBrush brush(GetPaintManager()->GetColor(COLOR_3DFACE));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    if (rc.Width() <= rc.Height()) {
        const int x = rc.left + rc.Width() / 2 - 1;
        pDC->PatBlt(x, rc.top + 2, 2, rc.Height() - 4, PATINVERT);
        pDC->PatBlt(rc.left, rc.top, rc.Width(), 2, PATINVERT);
        pDC->PatBlt(rc.left, rc.bottom - 2, rc.Width(), 2, PATINVERT);
    } else {
        const int y = rc.top + rc.Height() / 2 - 1;
        pDC->PatBlt(rc.left + 2, y, rc.Width() - 4, 2, PATINVERT);
        pDC->PatBlt(rc.left, rc.top, 2, rc.Height(), PATINVERT);
        pDC->PatBlt(rc.right - 2, rc.top, 2, rc.Height(), PATINVERT);
    }
    pDC->SelectObject(pOldBrush);
}

BOOL CKTKCommandBar::StartQuickCustomize(CKTKControl* pControl, CPoint point)
{
    CKTKCommandBarsCollection* pCommandBars = m_pCommandBars;
    if (!pCommandBars || pCommandBars->IsCustomizeMode() || ::GetKeyState(VK_MENU) >= 0)
        return FALSE;
    // Tool bars only: menu bars and popups keep Alt for their keys.
    if (!IsKindOf(RUNTIME_CLASS(CKTKToolBar)))
        return FALSE;
    if (!pControl->IsCustomizeMovable() || !pCommandBars->IsSiteCustomizeHandled() ||
        !pCommandBars->GetCommandBarsOptions()->bAltDragCustomization)
        return FALSE;
    pCommandBars->SetQuickCustomizeMode(TRUE);
    if (CloseForCustomize(pControl, FALSE))
        pControl->CustomizeStartDrag(point);
    pCommandBars->SetQuickCustomizeMode(FALSE);
    pCommandBars->RecalcFrameLayout(FALSE);
    pCommandBars->ClosePopups();
    return TRUE;
}

void CKTKCommandBar::SelectForCustomize(CKTKControl* pControl)
{
    if (!m_pCommandBars || (!IsCustomizable() && !m_pCommandBars->IsDesignMode()))
        return;
    if (!pControl->IsVisible() || !pControl->IsCustomizeMovable())
        return;
    if (CloseForCustomize(pControl, TRUE))
        m_pCommandBars->SetCustomizeSelected(pControl);
}

BOOL CKTKCommandBar::CloseForCustomize(CKTKControl* pControl, BOOL bAllPopups)
{
    // Closing popups runs site code, which may delete this bar or take the
    // control off it.
    const CKTKHeldReference holdBar(this);
    const CKTKHeldReference holdControl(pControl);
    if (bAllPopups)
        m_pCommandBars->ClosePopups();
    else
        SetPopupedControl(-1);
    if (!holdBar.IsLast() && !holdControl.IsLast())
        ClearSelection();
    return !holdBar.IsLast() && !holdControl.IsLast() && pControl->GetParent() == this;
}

void CKTKCommandBar::ShowCustomizeContextMenu(CPoint point)
{
    if (!m_pCommandBars || !m_pCommandBars->GetCustomizeSelected() || !m_pCommandBars->GetDropSource())
        return;
    ClientToScreen(&point);
    m_pCommandBars->GetDropSource()->ShowContextMenu(point);
}

void CKTKCommandBar::SetCustomizeCursor(CPoint point)
{
    CKTKControl* pSelected = m_pCommandBars ? m_pCommandBars->GetCustomizeSelected() : nullptr;
    if (pSelected && pSelected->GetParent() == this && pSelected->IsCustomizeResizeAllowed() &&
        pSelected->IsOnResizeEdge(point))
        ::SetCursor(KTKGetResourceManager()->LoadCursor(KTK_IDC_RESIZE_CONTROL));
}
