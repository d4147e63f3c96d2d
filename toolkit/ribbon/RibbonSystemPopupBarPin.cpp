// The pinable list entry of the system popup: the pin at its right end,
// hot on its own, toggles the entry's pinned (checked) state.

#include "toolkit/ribbon/RibbonSystemPopupBar.h"

#include "resources/toolkit/tabs_ids.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ImageManager.h"

namespace {

// The pin bitmap's images under the ids 1 to 3 (an id 0 would be a gap).
constexpr UINT kPinImageIds[CKTKRibbonControlSystemPopupBarPinableListItem::kPinImageCount] = {1, 2, 3};

} // namespace

CKTKRibbonControlSystemPopupBarPinableListItem::CKTKRibbonControlSystemPopupBarPinableListItem()
    : m_pPinImages(new CKTKImageManager)
{
    // If the bitmap can't be loaded, the manager is released at once and the pointer nulled. A
    // null m_pPinImages is therefore an ordinary state: the entry still works and is drawn without
    // a pin image.
    if (!m_pPinImages->SetIconsFromBitmapResource(IDB_KTK_RIBBON_PINS, kPinImageIds, kPinImageCount,
                                                  CSize(kPinImageSize, kPinImageSize))) {
        m_pPinImages->InternalRelease();
        m_pPinImages = nullptr;
    }
}

CKTKRibbonControlSystemPopupBarPinableListItem::~CKTKRibbonControlSystemPopupBarPinableListItem()
{
    if (m_pPinImages)
        m_pPinImages->InternalRelease();
}

CRect CKTKRibbonControlSystemPopupBarPinableListItem::GetPinRect() const
{
    CRect rc = GetRect();
    // The strip runs the full height of the entry. Drawing, hit testing and the hot state all take
    // it from here, so they agree on where the pin is.
    rc.left = rc.right - kPinWidth;
    return rc;
}

void CKTKRibbonControlSystemPopupBarPinableListItem::Draw(CDC* pDC)
{
    KTKControlDrawState state;
    state.bSelected = GetSelected() != 0;
    state.bPressed = GetPressed() != 0;
    state.bEnabled = GetEnabled();
    if (CKTKCommandBar* pBar = GetParent()) {
        state.barType = pBar->GetType();
        state.barPosition = pBar->GetPosition();
    }
    // With the pin hot the highlight covers the pin strip alone, otherwise the whole entry.
    GetPaintManager()->DrawRectangle(pDC, GetSelected() == kPinHot ? GetPinRect() : GetRect(), state);
    const CRect rc = GetRect();
    DrawText(pDC, rc.right - kPinWidth);
    if (!m_pPinImages)
        return;
    const UINT nImage = kPinImageIds[IsPinned() ? kPinnedImage : kUnpinnedImage];
    if (CKTKImageManagerIcon* pPin = m_pPinImages->GetImage(nImage, kPinImageSize)) {
        const CPoint pt(rc.right - kPinImageInset, rc.CenterPoint().y - kPinImageSize / 2);
        pPin->Draw(pDC, pt, CSize(kPinImageSize, kPinImageSize));
    }
}

void CKTKRibbonControlSystemPopupBarPinableListItem::OnLButtonUp(CPoint point)
{
    // A release over the pin toggles the state and doesn't reach the base handler, so pinning
    // isn't handled as a click on the entry.
    if (GetPinRect().PtInRect(point))
        SetChecked(!IsPinned());
    else
        CKTKRibbonControlSystemPopupBarListItem::OnLButtonUp(point);
}

void CKTKRibbonControlSystemPopupBarPinableListItem::OnMouseMove(CPoint point)
{
    const BOOL bInPin = GetPinRect().PtInRect(point);
    // Moves between the two hot states, 1 for the whole entry and kPinHot for the pin. An
    // unselected entry is left alone, and a redraw is asked for just when the state changes.
    if (m_nSelected != 0 && m_nSelected != kPinHot && bInPin) {
        m_nSelected = kPinHot;
        RedrawParent(FALSE);
    } else if (m_nSelected == kPinHot && !bInPin && GetRect().PtInRect(point)) {
        m_nSelected = 1;
        RedrawParent(FALSE);
    }
}

BOOL CKTKRibbonControlSystemPopupBarPinableListItem::OnSetSelected(int nSelected)
{
    if (!CKTKRibbonControlSystemPopupBarListItem::OnSetSelected(nSelected))
        return FALSE;
    CKTKCommandBar* pBar = GetParent();
    // The pointer may already be over the pin when the entry becomes selected. Without this check
    // the whole entry would count as hot until the next mouse move. GetCursorPos answers in screen
    // coordinates, hence the conversion.
    if (nSelected == 1 && pBar && pBar->GetSafeHwnd()) {
        CPoint point;
        ::GetCursorPos(&point);
        pBar->ScreenToClient(&point);
        if (GetPinRect().PtInRect(point))
            m_nSelected = kPinHot;
    }
    return TRUE;
}
