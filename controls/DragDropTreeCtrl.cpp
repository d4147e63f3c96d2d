#include "controls/DragDropTreeCtrl.h"

#include <algorithm>
#include <utility>

#include "framework/Gdi.h"

namespace {

// The drag image trails the pointer by this much, right and down.
constexpr int kDragImageOffset = 5;

bool KeyDown(int virtualKey)
{
    return ::GetKeyState(virtualKey) < 0;
}

// The Ctrl and Shift flags of a mouse message, from the keys held now.
UINT ModifierFlags()
{
    return (KeyDown(VK_CONTROL) ? MK_CONTROL : 0) | (KeyDown(VK_SHIFT) ? MK_SHIFT : 0);
}

} // namespace

BEGIN_MESSAGE_MAP(CDragDropTreeCtrl, CTreeCtrlCh)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_CAPTURECHANGED()
    ON_NOTIFY_REFLECT(NM_CLICK, &CDragDropTreeCtrl::OnClick)
    ON_NOTIFY_REFLECT_EX(TVN_DELETEITEMA, &CDragDropTreeCtrl::OnDeleteItem)
    ON_NOTIFY_REFLECT_EX(TVN_DELETEITEMW, &CDragDropTreeCtrl::OnDeleteItem)
    ON_NOTIFY_REFLECT_EX(TVN_SELCHANGEDA, &CDragDropTreeCtrl::OnSelChanged)
    ON_NOTIFY_REFLECT_EX(TVN_SELCHANGEDW, &CDragDropTreeCtrl::OnSelChanged)
END_MESSAGE_MAP()

CDragDropTreeCtrl::~CDragDropTreeCtrl()
{
    delete m_pDragImage;
}

void CDragDropTreeCtrl::EnableDrag(bool enable)
{
    m_bEnableDrag = enable;
}

void CDragDropTreeCtrl::AddDragEventListener(CDragEventListener* pListener)
{
    m_listeners.push_back(pListener);
}

std::vector<HTREEITEM> CDragDropTreeCtrl::GetSelectedItems() const
{
    return m_selection;
}

// --- Selection -------------------------------------------------------------------

void CDragDropTreeCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    // Only a plain click on one of several selected items names an item.
    m_hClickItem = nullptr;
    UINT flags = 0;
    HTREEITEM hItem = HitTest(point, &flags);

    // Only the expand buttons reach the control: its own click selection
    // and drag never run.
    if (flags & TVHT_ONITEMBUTTON) {
        if (hItem && ItemHasChildren(hItem))
            CTreeCtrlCh::OnLButtonDown(nFlags, point);
        return;
    }
    if (!hItem)
        return;
    if (KeyDown(VK_CONTROL)) {
        ToggleItemSelection(hItem);
        return;
    }
    if (m_selection.empty()) {
        AddToSelection(hItem);
        SelectItem(hItem);
        return;
    }
    if (KeyDown(VK_SHIFT)) {
        ExtendSelection(hItem);
        return;
    }
    // A plain click on one of several selected items may start a drag of
    // them all, so the selection collapses only when the button comes up.
    m_hClickItem = hItem;
    if (m_selection.size() == 1) {
        ClearSelection();
        SelectItem(m_hClickItem);
        AddToSelection(m_hClickItem);
    }
}

void CDragDropTreeCtrl::ToggleItemSelection(HTREEITEM hItem)
{
    if (!m_selection.empty() && !HasSameParent(hItem))
        return;
    // The item's own state decides, not membership of the selection.
    if (GetItemState(hItem, TVIS_SELECTED) & TVIS_SELECTED) {
        SetItemState(hItem, 0, TVIS_SELECTED);
        RemoveFromSelection(hItem);
    } else {
        AddToSelection(hItem);
    }
}

void CDragDropTreeCtrl::ExtendSelection(HTREEITEM hItem)
{
    if (!m_selection.empty() && !HasSameParent(hItem))
        return;
    HTREEITEM hAnchor = m_selection.front();
    SetItemState(hItem, TVIS_SELECTED, TVIS_SELECTED);
    SelectRange(hAnchor, hItem);
}

void CDragDropTreeCtrl::SelectRange(HTREEITEM hFirst, HTREEITEM hSecond)
{
    CRect first;
    CRect second;
    GetItemRect(hFirst, &first, FALSE);
    GetItemRect(hSecond, &second, FALSE);
    HTREEITEM hStart = first.top <= second.top ? hFirst : hSecond;
    HTREEITEM hEnd = hStart == hFirst ? hSecond : hFirst;

    ClearSelection();
    for (HTREEITEM hItem = hStart; hItem; hItem = GetNextVisibleItem(hItem)) {
        AddToSelection(hItem);
        if (hItem == hEnd)
            break;
    }
}

bool CDragDropTreeCtrl::HasSameParent(HTREEITEM hItem) const
{
    HTREEITEM hParent = GetParentItem(hItem);
    return std::all_of(m_selection.begin(), m_selection.end(),
                       [&](HTREEITEM hSelected) { return GetParentItem(hSelected) == hParent; });
}

void CDragDropTreeCtrl::AddToSelection(HTREEITEM hItem)
{
    SetItemState(hItem, TVIS_SELECTED, TVIS_SELECTED);
    m_selection.push_back(hItem);
}

void CDragDropTreeCtrl::RemoveFromSelection(HTREEITEM hItem)
{
    const auto found = std::find(m_selection.begin(), m_selection.end(), hItem);
    if (found != m_selection.end())
        m_selection.erase(found);
}

void CDragDropTreeCtrl::ClearSelection()
{
    for (HTREEITEM hItem : m_selection)
        SetItemState(hItem, 0, TVIS_SELECTED);
    m_selection.clear();
}

bool CDragDropTreeCtrl::IsInSelection(HTREEITEM hItem) const
{
    return std::find(m_selection.begin(), m_selection.end(), hItem) != m_selection.end();
}

void CDragDropTreeCtrl::ShowSelectionState(HTREEITEM hItem)
{
    if (hItem)
        SetItemState(hItem, IsInSelection(hItem) ? TVIS_SELECTED : 0, TVIS_SELECTED);
}

void CDragDropTreeCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (HTREEITEM hItem = HitTest(point))
        SelectItem(hItem);
    CTreeCtrlCh::OnRButtonDown(nFlags, point);
}

void CDragDropTreeCtrl::OnClick(NMHDR*, LRESULT*)
{
    ClearSelection();
}

BOOL CDragDropTreeCtrl::OnSelChanged(NMHDR* pNMHDR, LRESULT*)
{
    // The control moved the highlight with its caret: the item it left and
    // the item it reached show their place in the multi-selection again.
    const auto* change = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    ShowSelectionState(change->itemOld.hItem);
    ShowSelectionState(change->itemNew.hItem);
    return FALSE;
}

BOOL CDragDropTreeCtrl::OnDeleteItem(NMHDR* pNMHDR, LRESULT*)
{
    // A deleted item's handle may come back for a new item: forget it.
    HTREEITEM hItem = reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemOld.hItem;
    RemoveFromSelection(hItem);
    if (m_hClickItem == hItem)
        m_hClickItem = nullptr;
    return FALSE;
}

// --- Drag and drop ---------------------------------------------------------------

void CDragDropTreeCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    EndPress(nFlags, point);
    CTreeCtrlCh::OnLButtonUp(nFlags, point);
}

void CDragDropTreeCtrl::EndPress(UINT nFlags, CPoint point)
{
    // The end of a plain click on one of several selected items. Without
    // such a click the selection was built by Ctrl or Shift clicks whose
    // keys were let go first: it stays.
    const HTREEITEM clicked = std::exchange(m_hClickItem, nullptr);
    if (!(nFlags & (MK_CONTROL | MK_SHIFT)) && m_selection.size() > 1 && clicked) {
        ClearSelection();
        AddToSelection(clicked);
    }

    if (m_bDragging && m_pDragImage) {
        m_bDragging = FALSE;
        ::ReleaseCapture();
        EndDrag();
        HTREEITEM hHit = HitTest(point);
        for (CDragEventListener* pListener : m_listeners)
            pListener->OnDrop(point.x, point.y, hHit);
    }
}

void CDragDropTreeCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        CPoint screen = point;
        ClientToScreen(&screen);
        CImageList::DragMove(screen);
        for (CDragEventListener* pListener : m_listeners)
            pListener->OnDragMove(point.x, point.y);
        return;
    }
    // The system waits for the gesture only while the button is down, and
    // takes the button-up itself when the pointer stays near: that ends the
    // press here. A tree that cannot drag does not ask, so a click whose
    // pointer jitters ends as a click.
    if ((nFlags & MK_LBUTTON) && CanStartDrag()) {
        if (::DragDetect(m_hWnd, point))
            BeginDrag(point);
        else
            EndPress(ModifierFlags(), point);
    }
    CTreeCtrlCh::OnMouseMove(nFlags, point);
}

bool CDragDropTreeCtrl::CanStartDrag() const
{
    return m_bEnableDrag && !m_selection.empty();
}

void CDragDropTreeCtrl::BeginDrag(CPoint point)
{
    if (!CanStartDrag())
        return;
    CImageList* pImage = BuildDragImage();
    if (!pImage)
        return;
    m_bDragging = TRUE;
    m_pDragImage = pImage;

    CRect label;
    if (HTREEITEM hItem = HitTest(point))
        GetItemRect(hItem, &label, TRUE);
    CPoint where(label.left + kDragImageOffset, label.top + kDragImageOffset);
    ClientToScreen(&where);
    m_pDragImage->BeginDrag(0, CPoint(-kDragImageOffset, -kDragImageOffset));
    CImageList::DragEnter(nullptr, where);

    SetCapture();
    for (CDragEventListener* pListener : m_listeners)
        pListener->OnDragBegin();
}

void CDragDropTreeCtrl::EndDrag()
{
    m_bDragging = FALSE;
    CImageList::DragLeave(nullptr);
    CImageList::EndDrag();
    SelectDropTarget(nullptr);
    delete m_pDragImage;
    m_pDragImage = nullptr;
}

void CDragDropTreeCtrl::OnCaptureChanged(CWnd* pWnd)
{
    // The release will not come here (Alt+Tab, a message box): the drag
    // ends where it is, with no drop to report.
    if (m_bDragging)
        EndDrag();
    CTreeCtrlCh::OnCaptureChanged(pWnd);
}
