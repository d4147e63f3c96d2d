#pragma once
// CKTKTabClientWnd::CWorkspace: one tab group of the tabbed workspace. Its
// items stand for MDI children (the item data holds the child's HWND); it
// asks its owner, the tab client, for the paint manager, the items' icons,
// colours and tips, and for its layout; a click activates the child, and a
// tab dragged out of the strip is offered to the other groups.

#include "toolkit/tabs/TabClientWnd.h"
#include "toolkit/tabs/TabManager.h"

class CKTKTabClientWnd::CWorkspace : public CKTKTabManager {
public:
    CWorkspace() = default;
    ~CWorkspace() override;

    CKTKTabClientWnd* GetOwner() const { return m_pTabClientWnd; }
    void SetOwner(CKTKTabClientWnd* pOwner) { m_pTabClientWnd = pOwner; }
    // The extent along the grouping direction.
    double GetSize() const { return m_dSize; }
    void SetSize(double dSize) { m_dSize = dSize; }
    CKTKTabManagerItem* GetNewDocumentItem() const { return m_pNewDocumentItem; }
    // The tabs of children, without the new-document tab.
    int GetChildItemCount() const;
    // The first item of the child.
    CKTKTabManagerItem* FindItem(HWND hWnd) const;

    // The window that shows the strip.
    virtual CWnd* GetHostWindow() const;
    virtual void RequestLayout() {}
    // The new-document tab at the end, when the owner shows one and the
    // group has none yet.
    virtual void AddNewDocumentItem();

    void Reposition() override;
    HICON GetItemIcon(const CKTKTabManagerItem* pItem) const override;
    COLORREF GetItemColor(const CKTKTabManagerItem* pItem) const override;
    CString GetItemTooltip(const CKTKTabManagerItem* pItem) const override;
    // The new-document tab hands the selection to the item at the last
    // index.
    void SetSelectedItem(CKTKTabManagerItem* pItem) override;
    // Selects the item as it is; under the owner's update lock the tab is
    // brought into view once the put-off layout has run.
    void SelectItem(CKTKTabManagerItem* pItem);
    CKTKTabPaintManager* GetPaintManager() const override;
    void RedrawControl(LPCRECT lpRect, BOOL bAnimate) override;
    BOOL IsReorderAllowed() const override;
    void SetReorderAllowed(BOOL bAllow) override;
    BOOL IsDrawStaticFrame() const override;
    BOOL DrawIcon(CDC* pDC, CPoint pt, CKTKTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const override;
    BOOL DrawParentBackground(CDC* pDC, CRect rc) override;
    CKTKMarkupContext* GetMarkupContext() const override;
    void OnItemClick(CKTKTabManagerItem* pItem) override;
    BOOL OnBeforeItemClick(CKTKTabManagerItem* pItem) override;
    // Reorders within the strip while the pointer stays over the header;
    // outside it the tab is dragged to another group.
    void TrackClick(HWND hWnd, CPoint pt, CKTKTabManagerItem* pItem) override;
    void OnNavigateButtonClick(CKTKTabManagerNavigateButton* pButton) override;
    BOOL IsMouseLocked() const override;

    // The tab client's layout stores the group's band here.
    CRect m_rcWorkspace;

protected:
    CKTKTabClientWnd* m_pTabClientWnd = nullptr;
    double m_dSize = 100.0;
    CKTKTabManagerItem* m_pNewDocumentItem = nullptr;

private:
    friend class CKTKTabClientWnd;

    // Set when the selection changed under the owner's update lock: the
    // tab rectangles then are not yet the ones the tab will get.
    BOOL m_bEnsureSelectedVisible = FALSE;

    // Swaps the dragged item with the first other item whose rectangle at
    // the start of the drag holds the point.
    void SwapUnder(CKTKTabManagerItem* pItem, const CArray<CRect, const CRect&>& arrStartRects, CPoint pt);
};
