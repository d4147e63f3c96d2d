/*
 * Lays out, scrolls, paints and hit-tests the items of a gallery control. RepositionItems writes
 * item rectangles to m_arrPositions in unscrolled coordinates, and GetVisibleItemRect subtracts
 * m_nScrollOffset when painting or hit-testing needs the place on the bar. A new rectangle,
 * action, margin or display flag goes through Reposition, which rebuilds the layout and then pulls
 * the offset back into range. Scroll commands enter at DoScroll and end in SetScrollPos, which
 * jumps, or in AnimateScroll, which moves in steps through OnAnimate on a timer of the parent
 * window. When IsShownAsButton is true, layout and hit-testing do nothing, and drawing and
 * measuring go to the popup base class.
 */
#include "toolkit/commandbars/ControlGallery.h"

#include <algorithm>

#include "framework/Archive.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/ControlComboBoxGalleryPopupBar.h"
#include "toolkit/commandbars/ControlGalleryPaintManager.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/GalleryItems.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/PropExchange.h"

IMPLEMENT_SERIAL(CKTKControlGallery, CKTKControlPopup, VERSIONABLE_SCHEMA | 38)

CKTKControlGallery::CKTKControlGallery()
{
    m_controlType = ktkControlGallery;
    m_dwFlags = ktkFlagShowPopupBarToolTip;
    m_nWidth = 120;
    m_nHeight = 60;
}

CKTKControlGallery::~CKTKControlGallery()
{
    // The timer belongs to the parent's window, not to this object, so it would go on ticking
    // after the gallery is gone.
    if (m_bAnimation && m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->KillTimer(kAnimationTimerId);
}

CKTKGalleryItems* CKTKControlGallery::GetItems() const
{
    return m_pAction ? m_pAction->GetGalleryItems() : nullptr;
}

int CKTKControlGallery::GetItemCount() const
{
    CKTKGalleryItems* pItems = GetItems();
    return pItems ? pItems->GetItemCount() : 0;
}

CKTKGalleryItem* CKTKControlGallery::GetItem(int nIndex) const
{
    CKTKGalleryItems* pItems = GetItems();
    return pItems ? pItems->GetItem(nIndex) : nullptr;
}

CString CKTKControlGallery::GetItemText(int nIndex) const
{
    CKTKGalleryItem* pItem = GetItem(nIndex);
    return pItem ? pItem->GetCaption() : CString();
}

int CKTKControlGallery::GetItemHeight() const
{
    CKTKGalleryItems* pItems = GetItems();
    return pItems ? pItems->GetItemSize().cy : 0;
}

BOOL CKTKControlGallery::IsItemChecked(CKTKGalleryItem* pItem) const
{
    // Items are matched by id, not by pointer or index, so the check survives a rebuilt item list,
    // and items that share an id all show as checked.
    return pItem && pItem->GetID() == m_nCheckedId;
}

const GALLERYITEM_POSITION* CKTKControlGallery::GetItemPosition(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrPositions.GetSize())
        return nullptr;
    // This points into m_arrPositions, which the next layout resizes, so callers must not keep it
    // past a change to the gallery.
    return &m_arrPositions[nIndex];
}

BOOL CKTKControlGallery::IsShownAsButton() const
{
    return m_parentStyle == ktkButtonIconAndCaptionBelow || GetStyle() == ktkButtonIcon;
}

BOOL CKTKControlGallery::IsFocused() const
{
    return IsShownAsButton() ? FALSE : GetSelected() != 0;
}

void CKTKControlGallery::SetRect(CRect rc)
{
    // An unchanged rectangle skips the layout, so a change to anything else that affects it has to
    // call Reposition itself.
    if (m_rcControl == rc)
        return;
    m_rcControl = rc;
    Reposition();
}

void CKTKControlGallery::SetAction(CKTKControlAction* pAction)
{
    // The base class goes first because Reposition reads the items through the control's action.
    CKTKControlPopup::SetAction(pAction);
    Reposition();
}

void CKTKControlGallery::OnItemsChanged()
{
    // The old places name items that may be gone; a gallery that cannot lay
    // out now (no bar, shown as a button) keeps none.
    m_arrPositions.RemoveAll();
    m_nHighlighted = -1;
    m_nScrollOffset = 0;
    Reposition();
    // The flag is cleared before the site is told, so a handler that leads back here sends no
    // second cancel. The notification comes last, when the new layout is already in place.
    if (m_bPreview) {
        m_bPreview = FALSE;
        NotifySite(ktkGalleryPreviewCancel);
    }
}

void CKTKControlGallery::ShowLabels(BOOL bShow)
{
    m_bShowLabels = bShow;
    Reposition();
}

void CKTKControlGallery::ShowScrollBar(BOOL bShow)
{
    m_bShowScrollBar = bShow;
    Reposition();
}

void CKTKControlGallery::ShowBorders(BOOL bShow)
{
    m_bShowBorders = bShow;
    Reposition();
}

void CKTKControlGallery::SetGalleryMargin(CRect rc)
{
    m_rcMargin = rc;
    Reposition();
}

void CKTKControlGallery::SetAutoScrollBar(BOOL bAuto)
{
    m_bAutoScrollBar = bAuto;
    Reposition();
}

void CKTKControlGallery::SetCheckedItem(int nId)
{
    if (m_nCheckedId == nId)
        return;
    // The check does not alter any item rectangle, so a redraw is enough and no layout is run.
    m_nCheckedId = nId;
    RedrawParent(FALSE);
}

CKTKControlGalleryPaintManager* CKTKControlGallery::GetGalleryPaintManager() const
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager ? pPaintManager->GetGalleryPaintManager() : nullptr;
}

CKTKScrollBarPaintManager* CKTKControlGallery::GetScrollBarPaintManager() const
{
    return GetGalleryPaintManager();
}

int CKTKControlGallery::GetScrollAreaWidth() const
{
    const CKTKControlGalleryPaintManager* pPainter = GetGalleryPaintManager();
    // With a popup bar of its own the gallery reserves the width of the button column, otherwise
    // that of a scroll bar. Each has a fallback for when there is no paint manager.
    if (GetCommandBar())
        return pPainter ? pPainter->m_cxPopup : CKTKControlGalleryPaintManager::kButtonColumnWidth;
    return pPainter ? pPainter->m_cxVScroll : ::GetSystemMetrics(SM_CXVSCROLL);
}

BOOL CKTKControlGallery::HasControlsBelow() const
{
    if (!m_pParent || m_pParent->GetType() != ktkBarTypePopup || m_bShowBorders)
        return FALSE;
    CKTKControls* pControls = m_pParent->GetControls();
    for (int i = m_nIndex + 1; i < pControls->GetCount(); i++) {
        if (pControls->GetAt(i)->IsVisible())
            return TRUE;
    }
    return FALSE;
}

CRect CKTKControlGallery::GetBorders() const
{
    CRect rc = m_bShowBorders ? CRect(1, 1, 1, 1) : CRect(0, 0, 0, 0);
    if (m_pParent && m_bShowScrollBar)
        rc.right += GetScrollAreaWidth();
    // HasControlsBelow is true only without borders, so this assignment replaces a 0 and not the 1
    // pixel border. The margin is added afterwards and is kept.
    if (m_pParent && HasControlsBelow())
        rc.bottom = 2;
    rc.left += m_rcMargin.left;
    rc.top += m_rcMargin.top;
    rc.right += m_rcMargin.right;
    rc.bottom += m_rcMargin.bottom;
    return rc;
}

CRect CKTKControlGallery::GetItemsRect() const
{
    const CRect rcBorders = GetBorders();
    return CRect(m_rcControl.left + rcBorders.left, m_rcControl.top + rcBorders.top,
                 m_rcControl.right - rcBorders.right, m_rcControl.bottom - rcBorders.bottom);
}

// Fills rows from left to right, starting at the corner of the item area. In an area 100 wide at x
// 0, tiles of 40 by 30 land at x 0 and 40; the third would end at 120, so it opens a new row at y
// 30, and the content height becomes 60.
void CKTKControlGallery::RepositionItems(BOOL bStopWhenFull)
{
    const int nCount = GetItemCount();
    m_arrPositions.SetSize(nCount);
    const CRect rcItems = GetItemsRect();
    int x = rcItems.left;
    int y = rcItems.top;
    int nRowHeight = 0;
    BOOL bFirstInRow = TRUE;
    for (int i = 0; i < nCount; i++) {
        GALLERYITEM_POSITION& pos = m_arrPositions[i];
        pos.pItem = GetItem(i);
        pos.bBeginRow = FALSE;
        pos.rcItem.SetRectEmpty();
        if (pos.pItem->IsLabel()) {
            // A hidden label keeps its entry, so positions and items share one index, but its
            // rectangle stays empty and it takes no space.
            if (!m_bShowLabels)
                continue;
            // A label first closes the open row by moving below its tallest tile. It then spans
            // the full width and leaves a 1 pixel gap: a label 20 high at y 30 puts the next row
            // at y 51.
            y += nRowHeight;
            const int nLabelHeight = pos.pItem->GetSize().cy;
            pos.rcItem = CRect(rcItems.left, y, rcItems.right, y + nLabelHeight);
            pos.bBeginRow = TRUE;
            nRowHeight = 0;
            bFirstInRow = TRUE;
            y += nLabelHeight + 1;
            x = rcItems.left;
        } else {
            CSize sz = pos.pItem->GetSize();
            // An item width of 0 stands for the whole width of the area, which gives one item per
            // row.
            if (sz.cx == 0)
                sz.cx = rcItems.Width();
            // The first tile of a row is placed without the width test, so a tile wider than the
            // area does not leave an empty row above it.
            if (bFirstInRow) {
                pos.bBeginRow = TRUE;
            } else if (x + sz.cx > rcItems.right) {
                y += nRowHeight;
                x = rcItems.left;
                pos.bBeginRow = TRUE;
                nRowHeight = 0;
            }
            pos.rcItem = CRect(x, y, x + sz.cx, y + sz.cy);
            bFirstInRow = FALSE;
            nRowHeight = std::max(nRowHeight, static_cast<int>(sz.cy));
            x += sz.cx;
        }
        // Entries after this break are not filled in. The height stored below then exceeds the
        // area, and Reposition uses exactly that test to run the full layout, so the two
        // conditions must stay the same.
        if (bStopWhenFull && y + nRowHeight - rcItems.top > rcItems.Height())
            break;
    }
    m_nContentHeight = y + nRowHeight - rcItems.top;
}

void CKTKControlGallery::Reposition()
{
    if (!m_pParent || IsShownAsButton())
        return;
    if (!m_bAutoScrollBar) {
        RepositionItems(FALSE);
    } else {
        // GetBorders depends on this flag, so the trial layout gets the full width. If the items
        // do not fit, the flag is set and they are laid out again in the narrower area, which can
        // make more rows.
        m_bShowScrollBar = FALSE;
        RepositionItems(TRUE);
        if (m_nContentHeight > GetItemsRect().Height()) {
            m_bShowScrollBar = TRUE;
            RepositionItems(FALSE);
        }
    }
    // New content may be shorter than the old, so the offset is clamped once the new height is
    // known and before the scroll info is set up.
    m_nScrollOffset = std::min(m_nScrollOffset, MaxScrollOffset());
    SetupScrollInfo();
}

int CKTKControlGallery::MaxScrollOffset() const
{
    // Content 200 high in an area of 60 gives 140. Content that fits gives 0, so the result also
    // serves as a valid upper bound for std::clamp.
    return std::max(m_nContentHeight - GetItemsRect().Height(), 0);
}

CRect CKTKControlGallery::GetVisibleItemRect(int nIndex) const
{
    // The index is not checked here; callers must stay within m_arrPositions.
    CRect rc = m_arrPositions[nIndex].rcItem;
    rc.OffsetRect(0, -m_nScrollOffset);
    return rc;
}

BOOL CKTKControlGallery::IsScrollBarEnabled() const
{
    return GetEnabled();
}

CWnd* CKTKControlGallery::GetParentWindow() const
{
    return m_pParent;
}

CRect CKTKControlGallery::GetScrollBarRect()
{
    if (!m_bShowScrollBar)
        return CRect(0, 0, 0, 0);
    CRect rc = m_rcControl;
    rc.left = rc.right - GetScrollAreaWidth();
    // Moves the area inside the 1 pixel border. The gallery margin is not applied here; GetBorders
    // adds it to the scroll width, so a right margin falls between the items and the scroll area.
    if (m_bShowBorders) {
        rc.OffsetRect(-1, 0);
        rc.top += 1;
        rc.bottom -= 1;
    }
    if (HasControlsBelow())
        rc.bottom -= 2;
    return rc;
}

void CKTKControlGallery::GetScrollInfo(SCROLLINFO* pScrollInfo)
{
    pScrollInfo->nMin = 0;
    // Win32 counts nMax as inclusive and lets the position reach nMax - nPage + 1. Content 200 and
    // page 60 give 199 - 60 + 1 = 140, the same limit as MaxScrollOffset.
    pScrollInfo->nMax = std::max(m_nContentHeight - 1, 0);
    pScrollInfo->nPage = static_cast<UINT>(std::max(static_cast<int>(GetItemsRect().Height()), 0));
    pScrollInfo->nPos = m_nScrollOffset;
}

void CKTKControlGallery::CalcScrollBarPosInfo(LPRECT lpRect, SCROLLBAR_POSINFO* pSBInfo, SCROLLINFO* pSI)
{
    if (!GetCommandBar()) {
        CKTKScrollBase::CalcScrollBarPosInfo(lpRect, pSBInfo, pSI);
        return;
    }
    const CKTKControlGalleryPaintManager* pPainter = GetGalleryPaintManager();
    const int cyUp = pPainter ? pPainter->m_cyPopupUp : CKTKControlGalleryPaintManager::kScrollButtonHeight;
    const int cyDown = pPainter ? pPainter->m_cyPopupDown : CKTKControlGalleryPaintManager::kScrollButtonHeight;
    SCROLLBAR_POSINFO& spi = *pSBInfo;
    spi.rc = *lpRect;
    spi.fVert = TRUE;
    spi.pxTop = lpRect->top;
    spi.pxBottom = lpRect->bottom;
    spi.pxLeft = lpRect->left;
    spi.pxRight = lpRect->right;
    spi.posMin = pSI->nMin;
    spi.posMax = pSI->nMax;
    spi.page = static_cast<int>(pSI->nPage);
    spi.pos = pSI->nPos;
    // The up button ends where the down button begins, so there is no track between them and the
    // thumb is empty. With the top at 0 and both heights 20, the down button runs from 20 to 40
    // and the popup button takes the rest.
    spi.pxUpArrow = spi.pxTop + cyUp;
    spi.pxDownArrow = spi.pxUpArrow;
    spi.pxPopup = spi.pxUpArrow + cyDown;
    spi.pxMin = spi.pxUpArrow;
    spi.cpx = 0;
    spi.cpxThumb = 0;
    spi.pxThumbTop = spi.pxThumbBottom = spi.pxUpArrow;
}

void CKTKControlGallery::DoScroll(int nCode, int nPos)
{
    if (GetItemCount() == 0)
        return;
    const int nItemHeight = GetItemHeight();
    const int nPage = GetItemsRect().Height();
    // During a smooth scroll, steps count from its target and not from the offset reached so far,
    // so quick clicks add up: at offset 5 on the way to 20, another line down of 20 aims for 40.
    const int nFrom = m_bAnimation ? m_nAnimationTarget : m_nScrollOffset;
    int nOffset = nFrom;
    switch (nCode) {
    case SB_LINEUP:
        nOffset = nFrom - nItemHeight;
        break;
    case SB_LINEDOWN:
        nOffset = nFrom + nItemHeight;
        break;
    case SB_PAGEUP:
        nOffset = nFrom - nPage;
        break;
    case SB_PAGEDOWN:
        nOffset = nFrom + nPage;
        break;
    case SB_THUMBTRACK:
        nOffset = nPos;
        break;
    case SB_TOP:
        nOffset = 0;
        break;
    case SB_BOTTOM:
        // This lies past the last valid offset; the clamp in SetScrollPos brings it back.
        nOffset = m_nContentHeight;
        break;
    default:
        break;
    }
    // SB_ENDSCROLL leaves the offset at the running target, so AnimateScroll returns at once and
    // the movement goes on. Sent to SetScrollPos, it would stop the animation when the button is
    // released.
    if (GetCommandBar() && (nCode == SB_LINEUP || nCode == SB_LINEDOWN || nCode == SB_ENDSCROLL))
        AnimateScroll(nOffset);
    else
        SetScrollPos(nOffset);
}

void CKTKControlGallery::SetScrollPos(int nOffset)
{
    nOffset = std::clamp(nOffset, 0, MaxScrollOffset());
    // The animation is stopped before the test for an unchanged offset, so a call with the current
    // offset still ends it.
    if (m_bAnimation) {
        m_bAnimation = FALSE;
        if (m_pParent && m_pParent->GetSafeHwnd())
            m_pParent->KillTimer(kAnimationTimerId);
        m_nAnimationTarget = m_nScrollOffset;
    }
    if (nOffset == m_nScrollOffset)
        return;
    m_nScrollOffset = nOffset;
    Reposition();
    UpdateScrollBar();
    RedrawParent(FALSE);
}

void CKTKControlGallery::AnimateScroll(int nOffset)
{
    nOffset = std::clamp(nOffset, 0, MaxScrollOffset());
    // Nothing to do when the gallery rests at this offset or is already moving towards it.
    if ((!m_bAnimation && nOffset == m_nScrollOffset) || (m_bAnimation && nOffset == m_nAnimationTarget))
        return;
    m_bAnimation = TRUE;
    m_nAnimationTarget = nOffset;
    const double d = m_nTimerElapse <= 200 ? 3.0 : 8.0;
    // With a divisor of 3, a distance of 20 gives a step of 6.67, which OnAnimate truncates to 6:
    // the offsets are 6, 12, 18 and then 20.
    m_dAnimationStep = (m_nAnimationTarget - m_nScrollOffset) / d;
    // A step smaller than 1 would truncate to 0 in OnAnimate and the offset would never move, so
    // it is raised to one pixel in its direction.
    if (m_dAnimationStep > 0 && m_dAnimationStep < 1)
        m_dAnimationStep = 1;
    else if (m_dAnimationStep < 0 && m_dAnimationStep > -1)
        m_dAnimationStep = -1;
    if (m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->SetTimer(kAnimationTimerId, kAnimationPeriod);
    // Takes the first step now instead of waiting for the first timer tick.
    OnAnimate();
}

void CKTKControlGallery::OnAnimate()
{
    // A timer message already queued when the timer was killed can still arrive; it must not move
    // the offset.
    if (!m_bAnimation)
        return;
    // While more than one step remains, the truncated step cannot pass the target. The last move
    // sets the target itself, so rounding leaves no error.
    if (std::abs(m_nScrollOffset - m_nAnimationTarget) > std::abs(m_dAnimationStep)) {
        m_nScrollOffset += static_cast<int>(m_dAnimationStep);
    } else {
        m_nScrollOffset = m_nAnimationTarget;
        m_bAnimation = FALSE;
        if (m_pParent && m_pParent->GetSafeHwnd())
            m_pParent->KillTimer(kAnimationTimerId);
    }
    Reposition();
    UpdateScrollBar();
    RedrawParent(FALSE);
    // Paint messages have low priority, so the bar is painted at once to make each step visible.
    if (m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->UpdateWindow();
}

void CKTKControlGallery::UpdateScrollBar()
{
    SetupScrollInfo();
}

void CKTKControlGallery::RedrawScrollBar()
{
    RedrawParent(FALSE);
}

int CKTKControlGallery::ScrollToItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_arrPositions.GetSize())
        return -1;
    // Positions include the top of the item area, which is subtracted to get an offset.
    // SetScrollPos clamps it, so an item near the end may stop below the top.
    SetScrollPos(m_arrPositions[nIndex].rcItem.top - GetItemsRect().top);
    return 0;
}

int CKTKControlGallery::HitTestItem(CPoint point, CRect* pRect) const
{
    if (!GetEnabled() || IsShownAsButton())
        return -1;
    const CRect rcItems = GetItemsRect();
    for (int i = 0; i < m_arrPositions.GetSize(); i++) {
        const GALLERYITEM_POSITION& pos = m_arrPositions[i];
        if (!pos.pItem || !pos.pItem->GetEnabled())
            continue;
        const CRect rc = GetVisibleItemRect(i);
        // Positions run from top to bottom, so once an item starts below the area no later one can
        // be hit.
        if (rc.top >= rcItems.bottom)
            break;
        if (rc.PtInRect(point)) {
            if (pos.pItem->IsLabel())
                return -1;
            if (pRect)
                *pRect = rc;
            return i;
        }
    }
    return -1;
}

BOOL CKTKControlGallery::CanScroll(int nButton) const
{
    if (!GetEnabled())
        return FALSE;
    if (!GetCommandBar())
        return TRUE;
    if (nButton == htFirstArrow)
        return m_nScrollOffset > 0;
    // When the content fits, the right side is 0 or less and the button is off. Content 200 in an
    // area of 60 keeps it on until the offset reaches 140.
    if (nButton == htSecondArrow)
        return m_nScrollOffset < m_nContentHeight - GetItemsRect().Height();
    return TRUE;
}

void CKTKControlGallery::FillControl(CDC* pDC, CRect rc)
{
    if (CKTKControlGalleryPaintManager* pPainter = GetGalleryPaintManager())
        pPainter->FillControl(pDC, this, rc);
}

void CKTKControlGallery::Draw(CDC* pDC)
{
    if (IsShownAsButton()) {
        CKTKControlPopup::Draw(pDC);
        return;
    }
    FillControl(pDC, m_rcControl);
    // Items are clipped to their own area and go over the background; the scroll buttons or bar
    // come last.
    DrawItems(pDC);
    if (!m_bShowScrollBar)
        return;
    CKTKControlGalleryPaintManager* pPainter = GetGalleryPaintManager();
    if (!pPainter)
        return;
    if (GetCommandBar())
        pPainter->DrawScrollButtons(pDC, this);
    else
        pPainter->DrawScrollBar(pDC, this);
}

void CKTKControlGallery::DrawItems(CDC* pDC)
{
    CKTKGalleryItems* pItems = GetItems();
    if (!pItems || m_arrPositions.GetSize() == 0)
        return;
    const CRect rcItems = GetItemsRect();
    CRect rcClip = rcItems;
    const CPoint ptOrigin = pDC->GetViewportOrg();
    // Clip regions are in device coordinates, while the item area is in logical ones, so the
    // viewport origin has to be added when the device context is shifted.
    rcClip.OffsetRect(ptOrigin);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rcClip);
    pDC->SelectClipRgn(&rgn);
    // Hiding only affects painting; m_nHighlighted keeps its index.
    const int nHighlighted = m_bHideSelection ? -1 : m_nHighlighted;
    const BOOL bControlEnabled = GetEnabled();
    for (int i = 0; i < m_arrPositions.GetSize(); i++) {
        const GALLERYITEM_POSITION& pos = m_arrPositions[i];
        const CRect rc = GetVisibleItemRect(i);
        if (rc.bottom < rcItems.top)
            continue;
        // An empty rectangle belongs to a label that is not shown.
        if (!rc.IsRectEmpty()) {
            const BOOL bEnabled = pos.pItem->GetEnabled() && bControlEnabled;
            const BOOL bSelected = i == nHighlighted;
            const BOOL bPressed = bSelected && m_bPressed;
            const BOOL bChecked = IsItemChecked(pos.pItem);
            // The item collection gets the first chance to paint; the item draws itself only when
            // PreDrawItem returns FALSE.
            if (!pItems->PreDrawItem(pDC, this, pos.pItem, rc, bEnabled, bSelected, bPressed, bChecked))
                pos.pItem->Draw(pDC, this, rc, bEnabled, bSelected, bPressed, bChecked);
        }
        if (rc.top > rcItems.bottom)
            break;
    }
    // Lifts the clipping, so that the scroll area which Draw paints next is not cut off.
    pDC->SelectClipRgn(nullptr);
}

CSize CKTKControlGallery::GetSize(CDC* pDC)
{
    if (IsShownAsButton()) {
        const int nWidth = m_nWidth;
        const int nHeight = m_nHeight;
        // The gallery's own size is cleared during the call, so the base class measures a button
        // without it, and is restored for when the gallery is shown in full again.
        m_nWidth = m_nHeight = 0;
        const CSize sz = CKTKControlPopup::GetSize(pDC);
        m_nWidth = nWidth;
        m_nHeight = nHeight;
        return sz;
    }
    const int nWidth = m_bResizable && GetItemCount() > 0 ? std::max(m_nWidth, GetCustomizeMinWidth()) : m_nWidth;
    return CSize(nWidth, m_nHeight);
}

void CKTKControlGallery::OnCalcDynamicSize(DWORD dwMode)
{
    CKTKControlPopup::OnCalcDynamicSize(dwMode);
    m_bHideSelection = FALSE;
    m_bPressed = FALSE;
    // A combo box's drop-down keeps the item the combo box chose.
    if (!m_pParent || !m_pParent->IsKindOf(RUNTIME_CLASS(CKTKControlComboBoxGalleryPopupBar)))
        m_nHighlighted = -1;
}

int CKTKControlGallery::GetCustomizeMinWidth() const
{
    CKTKGalleryItems* pItems = GetItems();
    if (!m_pParent || !pItems || pItems->GetItemCount() == 0)
        return 0;
    if (m_pParent->GetType() == ktkBarTypePopup) {
        auto* pPopupBar = static_cast<CKTKPopupBar*>(m_pParent);
        // A gallery in a popup opened by another gallery is at least as wide as its opener. The
        // cast gives null for an opener of another kind or for none, and the tile width below
        // decides.
        if (auto* pOpener = dynamic_cast<CKTKControlGallery*>(pPopupBar->GetControlPopup()))
            return pOpener->GetWidth();
    }
    const CRect rcBorders = GetBorders();
    // The floor of 16 applies to the tile alone: side borders of 1 and 16 with a tile 40 wide give
    // 57. In GetCustomizeMinHeight the floor of 32 applies to the whole sum.
    return static_cast<int>(rcBorders.left + rcBorders.right) + std::max(static_cast<int>(pItems->GetItemSize().cx), 16);
}

int CKTKControlGallery::GetCustomizeMinHeight() const
{
    CKTKGalleryItems* pItems = GetItems();
    if (!m_pParent || !pItems || pItems->GetItemCount() == 0)
        return 0;
    const CRect rcBorders = GetBorders();
    return std::max(static_cast<int>(pItems->GetItemSize().cy + rcBorders.top + rcBorders.bottom), 32);
}

BOOL CKTKControlGallery::IsCustomizeResizeAllowed() const
{
    if (IsShownAsButton() || GetItemCount() == 0)
        return FALSE;
    return m_bResizable;
}

void CKTKControlGallery::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    if (IsShownAsButton()) {
        CKTKControlPopup::AdjustExcludeRect(rc, bVertical);
        return;
    }
    // An empty rectangle keeps none of the gallery clear, so the popup may cover it.
    rc = CRect(m_rcControl.left - 1, m_rcControl.top, m_rcControl.left - 1, m_rcControl.top);
}

void CKTKControlGallery::Copy(CKTKControl* pControl, BOOL bRecursive)
{
    CKTKControlPopup::Copy(pControl, bRecursive);
    // A source of another type passes on only what the base class copied. The highlight, checked
    // id and scroll offset are not taken over.
    auto* pGallery = dynamic_cast<CKTKControlGallery*>(pControl);
    if (!pGallery || pGallery == this)
        return;
    m_bShowLabels = pGallery->m_bShowLabels;
    m_bShowBorders = pGallery->m_bShowBorders;
    m_bShowScrollBar = pGallery->m_bShowScrollBar;
    m_rcMargin = pGallery->m_rcMargin;
    m_bResizable = pGallery->m_bResizable;
}

void CKTKControlGallery::DoPropExchange(CKTKPropExchange* pPX)
{
    CKTKControlPopup::DoPropExchange(pPX);
    PX_Bool(pPX, L"ShowLabels", m_bShowLabels, TRUE);
    PX_Bool(pPX, L"ShowBorders", m_bShowBorders, TRUE);
    PX_Bool(pPX, L"ShowScrollBar", m_bShowScrollBar, TRUE);
    PX_Rect(pPX, L"GalleryMargin", m_rcMargin, CRect(0, 0, 0, 0));
    // Data of an older schema does not carry this value, so the member keeps what it has. It is
    // exchanged as an int because a popup tells the values 1 to 3 apart.
    if (pPX->m_dwSchema >= 24)
        PX_Int(pPX, L"Resizable", m_bResizable, 0);
}
