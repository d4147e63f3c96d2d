// The gallery's highlight: mouse, wheel and keys move it, previews follow
// it, and the searches the keys and the combo-box drop-down use.

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/GalleryItems.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/foundation/WindowHelpers.h"

namespace {

// Moves beyond this many pixels from the press drag the pressed item.
constexpr int kDragDistance = 4;

BOOL IsShiftDown()
{
    // The high bit says the key is down; the low bit, a toggle state, must not count.
    return (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

} // namespace

void CKTKControlGallery::RedrawItem(int nIndex)
{
    CKTKGalleryItems* pItems = GetItems();
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return;
    // An index without a position, such as the -1 of "no highlight", redraws the whole control.
    // Otherwise the item is clipped to the items rectangle, so a partly scrolled item does not
    // repaint what lies around it.
    if (!pItems || !pItems->IsRedrawChangedItemsOnly() || nIndex < 0 || nIndex >= m_arrPositions.GetSize()) {
        m_pParent->Redraw(&m_rcControl);
        return;
    }
    CRect rc = GetVisibleItemRect(nIndex);
    rc.IntersectRect(&rc, GetItemsRect());
    if (!rc.IsRectEmpty())
        m_pParent->Redraw(&rc);
}

void CKTKControlGallery::OnSelectedItemChanged()
{
    NotifySite(ktkGallerySelectionChanged);
}

void CKTKControlGallery::OnMouseMove(CPoint point)
{
    if (IsShownAsButton()) {
        CKTKControlPopup::OnMouseMove(point);
        return;
    }
    // The site told of the hot item may take the gallery off its bar.
    const CKTKHeldReference holdThis(this);
    // FALSE means the gallery left its bar during a notice, so the scroll bar state below must not
    // be touched.
    if (!UpdateHotItem(point))
        return;
    const int nHot = m_bShowScrollBar ? HitTestScrollBar(point) : 0;
    if (nHot != m_spi.ht) {
        m_spi.ht = nHot;
        RedrawScrollBar();
    }
}

BOOL CKTKControlGallery::UpdateHotItem(CPoint point)
{
    // Every notice may be the one on which the site takes the gallery away:
    // what follows it is skipped then.
    const CKTKHeldReference holdThis(this);
    CKTKCommandBar* const pBar = m_pParent;
    // Compares with the bar held at entry, so a gallery moved to another bar counts as gone just
    // like one that only holdThis keeps alive.
    auto stays = [&] { return !holdThis.IsLast() && m_pParent == pBar; };
    auto tellStays = [&](UINT nCode) {
        NotifySite(nCode);
        return stays();
    };
    const int nHit = HitTestItem(point);
    // Off the items, a highlight set by the keyboard stays. The point (-1, -1) only hides the
    // highlight and keeps its index; another point that hits no item goes on below and clears it
    // to -1.
    if (nHit == -1) {
        if (m_bKeyboardSelected)
            return TRUE;
        if (point == CPoint(-1, -1) && m_nHighlighted != -1)
            return HideSelection();
    }
    // The same item counts as new when its highlight was hidden or came from the keyboard, so the
    // mouse takes it over. Moving to another item also drops the press, so a release there does
    // not run it as a pressed item.
    if (nHit != m_nHighlighted || m_bHideSelection || m_bKeyboardSelected) {
        const int nOld = m_nHighlighted;
        m_nHighlighted = nHit;
        m_bHideSelection = FALSE;
        m_bKeyboardSelected = FALSE;
        m_bPressed = FALSE;
        RedrawItem(nOld);
        RedrawItem(nHit);
        // The timer is needed only until a preview runs. After that, each newly hot item is
        // announced at once, without a wait.
        if (!m_bPreview && m_nHighlighted != -1 && m_pParent && m_pParent->GetSafeHwnd())
            m_pParent->SetTimer(kHoverTimer, kHoverDelay);
        if (m_bPreview && m_nHighlighted != -1 && !tellStays(ktkGalleryPreviewChange))
            return FALSE;
        if (m_nHighlighted == -1 && m_bPreview) {
            m_bPreview = FALSE;
            if (!tellStays(ktkGalleryPreviewCancel))
                return FALSE;
        }
        OnSelectedItemChanged();
        if (!stays())
            return FALSE;
    }
    if (m_bPressed && m_ptPressed != CPoint(0, 0) && m_nHighlighted != -1 &&
        (std::abs(point.x - m_ptPressed.x) > kDragDistance || std::abs(point.y - m_ptPressed.y) > kDragDistance)) {
        // The zero point marks that no drag is pending. Setting it before the notice gives one
        // drag notice per press. For a press at (20, 10), a move to (24, 10) is still a click, and
        // one to (25, 10) is a drag.
        m_ptPressed = CPoint(0, 0);
        return tellStays(ktkGalleryItemDrag);
    }
    return TRUE;
}

void CKTKControlGallery::OnMouseHover()
{
    if (IsShownAsButton()) {
        CKTKControlPopup::OnMouseHover();
        return;
    }
    // The site may take the gallery off its bar, or delete the bar, while
    // told.
    const CKTKHeldReference holdThis(this);
    // A preview needs a visible highlight and a focused gallery. The flag is set before the site
    // is told, and the start notice precedes the first change notice, the same order
    // SetSelectedItem keeps.
    if (!m_bHideSelection && m_nHighlighted != -1 && !m_bPreview && IsFocused()) {
        m_bPreview = TRUE;
        NotifySite(ktkGalleryPreviewStart);
        NotifySite(ktkGalleryPreviewChange);
        if (holdThis.IsLast())
            return;
    }
    // Then as any popup control on a bar whose popups open on hover: its
    // own popup opens, another control's closes.
    if (m_pParent && m_pParent->IsHoverOpensPopup())
        CKTKControlPopup::OnMouseHover();
}

BOOL CKTKControlGallery::HideSelection()
{
    const CKTKHeldReference holdThis(this);
    CKTKCommandBar* const pBar = m_pParent;
    auto stays = [&] { return !holdThis.IsLast() && m_pParent == pBar; };
    auto tellStays = [&](UINT nCode) {
        NotifySite(nCode);
        return stays();
    };
    // Only the flag hides the highlight; m_nHighlighted keeps its index. The flag is set before
    // the notices, so a site asking during the change notice already finds the selection hidden.
    // FALSE tells the caller that the gallery has left its bar.
    m_bHideSelection = TRUE;
    m_bKeyboardSelected = FALSE;
    RedrawItem(m_nHighlighted);
    if (m_bPreview) {
        if (m_nHighlighted != -1 && !tellStays(ktkGalleryPreviewChange))
            return FALSE;
        m_bPreview = FALSE;
        if (!tellStays(ktkGalleryPreviewCancel))
            return FALSE;
    }
    OnSelectedItemChanged();
    return stays();
}

void CKTKControlGallery::PressItem()
{
    // A highlight set by the keyboard cannot be pressed, so callers have to look at m_bPressed
    // afterwards. The point starts at zero, which rules out a drag until OnClick stores the real
    // one.
    if (m_nHighlighted == -1 || m_bKeyboardSelected)
        return;
    m_bPressed = TRUE;
    m_ptPressed = CPoint(0, 0);
    RedrawItem(m_nHighlighted);
}

void CKTKControlGallery::OnClick(BOOL bKeyboard, CPoint point)
{
    if (IsShownAsButton()) {
        CKTKControlPopup::OnClick(bKeyboard, point);
        return;
    }
    CKTKCommandBar* pBar = m_pParent;
    if (!pBar)
        return;
    // The site may delete the bar, or take the gallery off it, as an open
    // popup closes or while told of the selection and the hot item.
    const CKTKHeldReference holdThis(this);
    const CKTKHeldReference holdBar(pBar);
    auto isGone = [&] { return holdBar.IsLast() || holdThis.IsLast() || m_pParent != pBar; };
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (pCommandBars && pCommandBars->IsCustomizeMode()) {
        pBar->SetPopupedControl(-1);
        if (isGone())
            return;
        pBar->SetSelected(-1);
        if (isGone())
            return;
        CustomizeStartDrag(point);
        return;
    }
    if (bKeyboard || !GetEnabled())
        return;
    pBar->SetPopupedControl(-1);
    if (isGone())
        return;
    pBar->SetSelected(m_nIndex);
    if (isGone())
        return;
    // Brings the highlight and m_spi.ht up to date for the click point, since the branches below
    // choose between popup button, scroll bar and item by them. Without it, a click with no move
    // before it would act on the part hit last.
    OnMouseMove(point);
    if (isGone())
        return;
    if (m_spi.ht == htPopup) {
        pBar->SetPopupedControl(m_nIndex);
    } else if (m_spi.ht != htNone) {
        PerformTrackInit(pBar->GetSafeHwnd(), point, &m_spi, IsShiftDown());
    } else {
        PressItem();
        if (m_bPressed)
            m_ptPressed = point;
    }
}

void CKTKControlGallery::OnLButtonUp(CPoint point)
{
    if (IsShownAsButton()) {
        CKTKControlPopup::OnLButtonUp(point);
        return;
    }
    // In a popup bar, a release over a highlighted item runs it even if the press began elsewhere,
    // as when a menu is opened and chosen from in one drag. On other bars the press must have been
    // on the item.
    const BOOL bPopupRelease = m_pParent && m_pParent->GetPosition() == ktkBarPopup && !m_bHideSelection &&
                               m_nHighlighted != -1;
    if (!m_bPressed && !bPopupRelease)
        return;
    m_bPressed = FALSE;
    RedrawItem(m_nHighlighted);
    OnExecute();
}

int CKTKControlGallery::OnHookMouseWheel(WPARAM wParam, LPARAM lParam)
{
    if (IsShownAsButton())
        return CKTKControlPopup::OnHookMouseWheel(wParam, lParam);
    if (GetItemCount() > 0) {
        const int nStep = 3 * GetItemHeight();
        // HIWORD is unsigned, so a turn of -120 arrives as 65416 and needs the cast to get its
        // sign back. Only the sign counts: with items 20 high, each message scrolls 60 pixels.
        const short nDelta = static_cast<short>(HIWORD(wParam));
        SetScrollPos(m_nScrollOffset + (nDelta < 0 ? nStep : -nStep));
    }
    return TRUE;
}

void CKTKControlGallery::OnExecute()
{
    // The site may take the gallery off its bar while told: it then runs no
    // command.
    const CKTKHeldReference holdThis(this);
    if (m_bPreview) {
        // Cleared before the apply notice, so that a later OnSetPopup or HideSelection does not
        // cancel the preview just applied.
        m_bPreview = FALSE;
        NotifySite(ktkGalleryPreviewApply);
        if (holdThis.IsLast())
            return;
    }
    if (CKTKGalleryItem* pItem = m_nHighlighted != -1 ? GetItem(m_nHighlighted) : nullptr) {
        // A nonzero result means the item dealt with the click itself, and the gallery's own
        // command is then not run.
        if (pItem->OnClick())
            return;
    }
    CKTKControlPopup::OnExecute();
}

BOOL CKTKControlGallery::OnSetPopup(BOOL bPopup)
{
    if (m_bPreview) {
        // The site told may take the gallery off its bar: no popup then.
        const CKTKHeldReference holdThis(this);
        CKTKCommandBar* const pBar = m_pParent;
        // A preview ends before the popup opens or closes. The flag goes first, so that a nested
        // call during the notice does not send a second cancel.
        m_bPreview = FALSE;
        NotifySite(ktkGalleryPreviewCancel);
        if (holdThis.IsLast() || m_pParent != pBar)
            return FALSE;
    }
    return CKTKControlPopup::OnSetPopup(bPopup);
}

BOOL CKTKControlGallery::OnSetSelected(int nSelected)
{
    if (IsShownAsButton())
        return CKTKControlPopup::OnSetSelected(nSelected);
    // The site told of the highlight may take the gallery off its bar: a
    // gallery gone is not selected.
    const CKTKHeldReference holdThis(this);
    if (nSelected == 0) {
        m_bPressed = FALSE;
        m_spi.ht = 0;
        if (!HideSelection())
            return FALSE;
    } else if ((nSelected == 2 || nSelected == 3) && (m_nHighlighted == -1 || m_bHideSelection)) {
        // Value 2 enters at the first selectable item and 3 at the last; a highlight already
        // visible is left alone. A gallery with a command bar of its own starts with no item, the
        // state in which OnHookKeyDown lets Enter or Space open the popup.
        if (!GetCommandBar()) {
            if (!SetSelectedItem(FindNextSelectable(-1, nSelected == 2 ? 1 : -1)))
                return FALSE;
        } else {
            m_nHighlighted = -1;
        }
    }
    return CKTKControl::OnSetSelected(nSelected);
}

int CKTKControlGallery::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (IsShownAsButton())
        return CKTKControlPopup::OnHookKeyDown(nChar, lParam);
    if (!IsFocused())
        return 0;
    // Returning 1 consumes the key and 0 leaves it to the caller. With no item highlighted, keys
    // other than Enter and Space are left, so the arrows can go on to the neighbouring controls.
    if (m_nHighlighted == -1 && GetCommandBar()) {
        if (nChar == VK_RETURN || nChar == VK_SPACE) {
            m_pParent->SetPopupedControl(m_nIndex, TRUE);
            return 1;
        }
        return 0;
    }
    KTKMirrorArrowKey(m_pParent, nChar);
    int nFound = -1;
    switch (nChar) {
    case VK_TAB: {
        const int nDirection = IsShiftDown() ? -1 : 1;
        nFound = FindNextSelectable(m_nHighlighted, nDirection);
        // Past either end the bar moves on.
        const BOOL bWrapped = m_nHighlighted != -1 &&
                              (nDirection > 0 ? nFound <= m_nHighlighted : nFound >= m_nHighlighted);
        // FindNextSelectable wraps round, so a result that is not further along means the end was
        // passed. From item 4 of items 0 to 4, Tab finds 0, and 0 <= 4 gives the key back. A sole
        // selectable item finds itself and does the same.
        if (nFound == -1 || bWrapped)
            return 0;
        break;
    }
    case VK_RETURN:
    case VK_SPACE:
        OnExecute();
        return 0;
    case VK_PRIOR:
    case VK_NEXT:
        nFound = FindItemPage(m_nHighlighted, nChar == VK_NEXT ? 1 : -1);
        break;
    case VK_HOME:
        nFound = FindNextSelectable(-1, 1);
        break;
    case VK_END:
        nFound = FindNextSelectable(-1, -1);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        nFound = FindItemHorz(m_nHighlighted, nChar == VK_RIGHT ? 1 : -1);
        break;
    case VK_UP:
    case VK_DOWN: {
        const int nDirection = nChar == VK_DOWN ? 1 : -1;
        nFound = FindItemVert(m_nHighlighted, nDirection);
        if (nFound != -1)
            break;
        CKTKControls* pControls = m_pParent->GetControls();
        // At the end of a column the key goes to the bar if it has another control to move to.
        // Only when there is none does the highlight wrap to the first or last item.
        const int nNext = pControls->GetNext(m_nIndex, nDirection);
        if (nNext != -1 && nNext != m_nIndex)
            return 0;
        nFound = FindNextSelectable(-1, nDirection);
        break;
    }
    default:
        return 0;
    }
    if (nFound == -1)
        return 0;
    SetSelectedItem(nFound);
    return 1;
}

BOOL CKTKControlGallery::SetSelectedItem(int nIndex)
{
    const int nOld = m_nHighlighted;
    m_nHighlighted = nIndex;
    m_bHideSelection = FALSE;
    m_bPressed = FALSE;
    m_bKeyboardSelected = TRUE;
    CKTKGalleryItems* pItems = GetItems();
    // Without this setting, the redraw of the new item below already covers the whole control, the
    // old item included.
    if (pItems && pItems->IsRedrawChangedItemsOnly())
        RedrawItem(nOld);
    // Scrolling comes before the redraw, because the item's visible rectangle depends on the
    // scroll offset.
    EnsureVisible(nIndex);
    RedrawItem(nIndex);
    // The child id is the index plus one, matching the numbering used by the accessibility
    // methods.
    if (nIndex >= 0 && nIndex < GetItemCount() && m_pParent && m_pParent->GetSafeHwnd())
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, m_pParent->GetSafeHwnd(), GetID(), nIndex + 1);
    // Every notice may be the one on which the site takes the gallery away:
    // what follows it is skipped then.
    const CKTKHeldReference holdThis(this);
    CKTKCommandBar* const pBar = m_pParent;
    auto stays = [&] { return !holdThis.IsLast() && m_pParent == pBar; };
    auto tellStays = [&](UINT nCode) {
        NotifySite(nCode);
        return stays();
    };
    // The first highlight sends start, change and selection changed; a move to a further item
    // sends only the last two. An index of -1 ends a running preview with a cancel.
    if (m_nHighlighted != -1 && !m_bPreview) {
        m_bPreview = TRUE;
        if (!tellStays(ktkGalleryPreviewStart))
            return FALSE;
    }
    if (m_bPreview && m_nHighlighted != -1 && !tellStays(ktkGalleryPreviewChange))
        return FALSE;
    if (m_nHighlighted == -1 && m_bPreview) {
        m_bPreview = FALSE;
        if (!tellStays(ktkGalleryPreviewCancel))
            return FALSE;
    }
    OnSelectedItemChanged();
    return stays();
}

void CKTKControlGallery::EnsureVisible(int nIndex)
{
    if (!m_pParent || !m_pParent->GetSafeHwnd() || nIndex < 0 || nIndex >= m_arrPositions.GetSize())
        return;
    const CRect rcItems = GetItemsRect();
    const CRect rc = GetVisibleItemRect(nIndex);
    int nOffset = m_nScrollOffset;
    if (rc.top < rcItems.top) {
        // Positions in m_arrPositions are unscrolled, so the difference is the offset itself. With
        // items shown from 10 to 70, an item at 110 to 130 below the view needs 130 - 70 = 60,
        // which puts it at 50 to 70.
        nOffset = m_arrPositions[nIndex].rcItem.top - rcItems.top;
        if (m_bShowLabels) {
            const int nBottom = m_arrPositions[nIndex].rcItem.bottom;
            for (int i = nIndex - 1; i >= 0; i--) {
                const GALLERYITEM_POSITION& pos = m_arrPositions[i];
                // When scrolling up, the group's label is brought along if label and item fit
                // together. In a view 60 high, a label at 70 and an item ending at 120 take 50, so
                // the label goes to the top.
                if (nBottom - pos.rcItem.top > rcItems.Height())
                    break;
                if (pos.pItem->IsLabel()) {
                    nOffset = pos.rcItem.top - rcItems.top;
                    break;
                }
            }
        }
    } else if (rc.bottom > rcItems.bottom) {
        nOffset = m_arrPositions[nIndex].rcItem.bottom - rcItems.bottom;
    } else {
        return;
    }
    SetScrollPos(nOffset);
}

BOOL CKTKControlGallery::IsSelectable(int nIndex) const
{
    const CKTKGalleryItem* pItem = GetItem(nIndex);
    return pItem && !pItem->IsLabel();
}

int CKTKControlGallery::FindNextSelectable(int nIndex, int nDirection) const
{
    const int nCount = GetItemCount();
    if (nCount == 0)
        return -1;
    // From -1 a forward search begins at item 0 and a backward one at the last item.
    int i = nIndex == -1 && nDirection < 0 ? nCount - 1 : nIndex + nDirection;
    // A search from outside the list gets one pass; from an item, one wrap.
    int nWraps = nIndex < 0 || nIndex >= nCount ? 1 : 0;
    for (;;) {
        if (i < 0 || i >= nCount) {
            if (++nWraps > 1)
                return -1;
            i = i < 0 ? nCount - 1 : 0;
        }
        if (IsSelectable(i))
            return i;
        // Reached only after a full round. The start item is tested just before, so a sole
        // selectable item is returned as its own successor.
        if (i == nIndex)
            return -1;
        i += nDirection;
    }
}

int CKTKControlGallery::FindItemVert(int nIndex, int nDirection) const
{
    if (nIndex < 0 || nIndex >= m_arrPositions.GetSize())
        return FindNextSelectable(-1, nDirection);
    const int nLeft = m_arrPositions[nIndex].rcItem.left;
    for (int i = nIndex + nDirection; i >= 0 && i < m_arrPositions.GetSize(); i += nDirection) {
        // Items with the same left edge form a column. If a shorter last row has nothing under the
        // item, the result is -1 and the caller decides whether to leave or wrap.
        if (IsSelectable(i) && m_arrPositions[i].rcItem.left == nLeft && !m_arrPositions[i].rcItem.IsRectEmpty())
            return i;
    }
    return -1;
}

int CKTKControlGallery::FindItemPage(int nIndex, int nDirection) const
{
    if (nIndex < 0 || nIndex >= m_arrPositions.GetSize())
        nIndex = FindNextSelectable(-1, nDirection);
    if (nIndex == -1)
        return -1;
    const int nPage = GetItemsRect().Height();
    const CRect rcStart = m_arrPositions[nIndex].rcItem;
    int nFound = nIndex;
    for (int i = nIndex + nDirection; i >= 0 && i < m_arrPositions.GetSize(); i += nDirection) {
        const CRect& rc = m_arrPositions[i].rcItem;
        // Like edges are compared, so the starting row stays within one page of the target. With a
        // page of 60 and rows of 20, moving down reaches 40 and stops before 60: two rows on, at
        // the last selectable item of that row.
        const int nDistance = nDirection > 0 ? rc.bottom - rcStart.bottom : rcStart.top - rc.top;
        if (nDistance >= nPage)
            break;
        if (IsSelectable(i))
            nFound = i;
    }
    return nFound;
}

int CKTKControlGallery::FindItemHorz(int nIndex, int nDirection) const
{
    const int nCount = static_cast<int>(m_arrPositions.GetSize());
    if (nIndex < 0 || nIndex >= nCount)
        return -1;
    CKTKGalleryItems* pItems = GetItems();
    const int cxItem = pItems ? pItems->GetItemSize().cx : 0;
    // Too narrow for two items side by side, the gallery is a single column, and left and right
    // step through the list. With items 40 wide, that holds up to a width of 79; from 80 on,
    // movement stays in the row.
    if (cxItem == 0 || GetItemsRect().Width() < 2 * cxItem)
        return FindNextSelectable(nIndex, nDirection);
    // The row of the item: from the item that begins it to the last before
    // the next row.
    int nRowStart = nIndex;
    while (nRowStart > 0 && !m_arrPositions[nRowStart].bBeginRow)
        nRowStart--;
    int nRowEnd = nIndex;
    while (nRowEnd + 1 < nCount && !m_arrPositions[nRowEnd + 1].bBeginRow)
        nRowEnd++;
    auto usable = [this](int i) { return !m_arrPositions[i].rcItem.IsRectEmpty() && IsSelectable(i); };
    if (nDirection < 0) {
        if (nIndex > nRowStart) {
            for (int i = nIndex - 1; i >= nRowStart; i--)
                if (usable(i))
                    return i;
        }
        // Wraps within the row: in a row of items 4 to 7, left from 4 lands on 7.
        for (int i = nRowEnd; i >= nRowStart; i--)
            if (usable(i))
                return i;
        return nIndex;
    }
    for (int i = nIndex + 1; i <= nRowEnd; i++)
        if (usable(i))
            return i;
    for (int i = nRowStart; i <= nRowEnd; i++)
        if (usable(i))
            return i;
    return nIndex;
}

int CKTKControlGallery::FindItem(int nStart, LPCTSTR lpszText, BOOL bExact) const
{
    const int nCount = GetItemCount();
    const CString strText = lpszText ? lpszText : L"";
    if (nCount == 0 || strText.IsEmpty())
        return -1;
    int i = nStart + 1;
    if (i >= nCount || i < 0)
        i = 0;
    // The starting item is tried last: from item 2 of 5 the order is 3, 4, 0, 1, 2. Repeating a
    // search therefore steps through the matches.
    for (int n = 0; n < nCount; n++, i = (i + 1) % nCount) {
        const CString strCaption = GetItemText(i);
        // Without bExact the text only has to begin the caption. The length test must come first,
        // because the comparison reads as many characters of the caption as the text has.
        if (bExact) {
            if (strCaption.CompareNoCase(strText) == 0)
                return i;
        } else if (strCaption.GetLength() >= strText.GetLength() &&
                   ::CompareStringW(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, strCaption, strText.GetLength(), strText,
                                    strText.GetLength()) == CSTR_EQUAL) {
            return i;
        }
    }
    return -1;
}
