#pragma once
// A tooltip tree with a multi-selection of its own (Ctrl+click toggles an
// item, Shift+click selects a range of siblings) and a drag of the whole
// selection that it reports to its listeners.
//
// The multi-selection is separate from the control's caret (its single
// selection), which moves on a first click, a plain click while one item is
// selected, a right-click and the keyboard. The control highlights the
// caret of its own; the tree keeps the highlight on the multi-selection
// alone, wherever the caret goes.

#include <vector>

#include "controls/DragEventListener.h"
#include "controls/TreeCtrlCh.h"
#include "framework/ImageList.h"

class CDragDropTreeCtrl : public CTreeCtrlCh {
public:
    CDragDropTreeCtrl() = default;
    ~CDragDropTreeCtrl() override;

    // Drags start only once enabled.
    void EnableDrag(bool enable);
    // Listeners are told in the order they were added; the tree does not
    // own them.
    void AddDragEventListener(CDragEventListener* pListener);
    // The selected items in the order they were selected; the first one is
    // the anchor of Shift+click.
    std::vector<HTREEITEM> GetSelectedItems() const;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    void ToggleItemSelection(HTREEITEM hItem);
    void ExtendSelection(HTREEITEM hItem);
    void SelectRange(HTREEITEM hFirst, HTREEITEM hSecond);
    bool HasSameParent(HTREEITEM hItem) const;
    void AddToSelection(HTREEITEM hItem);
    void RemoveFromSelection(HTREEITEM hItem);
    void ClearSelection();
    bool IsInSelection(HTREEITEM hItem) const;
    // The item is highlighted exactly when it is in the multi-selection.
    void ShowSelectionState(HTREEITEM hItem);

    // The left button came up at `point` (client coordinates): a plain
    // click on one of several selected items keeps that item alone, and a
    // drag drops there.
    void EndPress(UINT nFlags, CPoint point);
    bool CanStartDrag() const;
    void BeginDrag(CPoint point);
    // Hides the drag image and ends the drag, with no drop.
    void EndDrag();
    // The drag image of the selection: per item a tree line, its icon and
    // its framed text, on white that the mask makes transparent. Null when
    // it cannot be made; the caller owns it.
    CImageList* BuildDragImage();

    std::vector<CDragEventListener*> m_listeners;
    BOOL m_bDragging = FALSE;
    CImageList* m_pDragImage = nullptr;
    std::vector<HTREEITEM> m_selection;
    // The item of a plain press on one of several selected items, until
    // that press ends.
    HTREEITEM m_hClickItem = nullptr;
    bool m_bEnableDrag = false;
};
