#pragma once
// CKTKTabManager: the window-less logic of one tab strip. It keeps the
// items, the selected, hot and pressed item, the scroll offset and the
// navigate buttons, hit-tests, takes the host's mouse and keys, runs the
// press and reorder loops and answers tooltip hit tests. It owns no window
// and draws nothing: the host gives it its window handle, forwards input,
// supplies the paint manager that lays the strip out and draws it, and
// implements the four pure operations.

#include <windows.h>
#include <commctrl.h>

#include "framework/Collections.h"
#include "framework/Gdi.h"
#include "framework/String.h"
#include "toolkit/tabs/TabLifeFlag.h"
#include "toolkit/tabs/TabManagerItem.h"
#include "toolkit/tabs/TabManagerNavigateButton.h"
#include "toolkit/tabs/TabManagerTypes.h"

class CKTKMarkupContext;
class CKTKTabPaintManager;

// The rows of a strip: per row its first and last item index. Always at
// least one row.
class CKTKTabManagerRows {
public:
    struct ROW {
        int nFirstItem;
        int nLastItem;
    };

    CKTKTabManagerRows() { Reset(0); }

    int GetCount() const { return static_cast<int>(m_arrRows.GetSize()); }
    ROW& GetAt(int nRow) { return m_arrRows.GetAt(nRow); }
    const ROW& GetAt(int nRow) const { return m_arrRows.GetAt(nRow); }
    // One row spanning every item.
    void Reset(int nItemCount);
    // nCount rows (at least one), row 0 starting at item 0.
    void SetCount(int nCount);

private:
    CArray<ROW, const ROW&> m_arrRows;
};

class CKTKTabManager : public CKTKTabManagerAtom {
public:
    class CNavigateButtonArrow;
    class CNavigateButtonArrowLeft;
    class CNavigateButtonArrowRight;
    class CNavigateButtonClose;
    class CNavigateButtonTabClose;

    // Pixels a scroll step moves the items.
    static constexpr int kScrollStep = 20;

    CKTKTabManager();
    ~CKTKTabManager() override;

    CKTKTabManager(const CKTKTabManager&) = delete;
    CKTKTabManager& operator=(const CKTKTabManager&) = delete;

    // Overridable operations; the host supplies the pure ones.
    virtual CString GetItemCaption(const CKTKTabManagerItem* pItem) const;
    virtual HICON GetItemIcon(const CKTKTabManagerItem* pItem) const;
    // Automatic colours map through the strip palette.
    virtual COLORREF GetItemColor(const CKTKTabManagerItem* pItem) const;
    // A palette index (0x1000000 to 0x1000007) as its colour; other values
    // unchanged.
    static COLORREF MapAutoColor(COLORREF clr);
    virtual CString GetItemTooltip(const CKTKTabManagerItem* pItem) const;
    // Renumbers the items, then repositions.
    virtual void OnItemsChanged();
    virtual void SetSelectedItem(CKTKTabManagerItem* pItem);
    // OnItemClick when OnBeforeItemClick allows it; that answer.
    virtual BOOL PerformSelectItem(CKTKTabManagerItem* pItem);
    // Fixed, minimum and maximum item width (heights 0).
    virtual void GetItemMetrics(CSize* pszItem, CSize* pszMin, CSize* pszMax) const;
    virtual int GetItemsLength() const;
    virtual CKTKTabPaintManager* GetPaintManager() const = 0;
    // A null rectangle redraws the whole strip.
    virtual void RedrawControl(LPCRECT lpRect, BOOL bAnimate) = 0;
    virtual BOOL IsReorderAllowed() const { return m_bAllowReorder; }
    virtual void SetReorderAllowed(BOOL bAllow) { m_bAllowReorder = bAllow; }
    virtual BOOL IsDrawStaticFrame() const;
    // With a null item: whether the strip shows icons at all (the size may
    // be changed). Otherwise whether the item has an icon, drawn when bDraw.
    virtual BOOL DrawIcon(CDC* pDC, CPoint pt, CKTKTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const = 0;
    virtual TabPosition GetPosition() const;
    virtual void Scroll(BOOL bForward);
    // The tool id, or -1 when the point has no tip.
    virtual INT_PTR PerformToolHitTest(HWND hWnd, CPoint point, TOOLINFO* pTI) const;
    // TRUE for the six navigation keys.
    virtual BOOL PerformKeyDown(HWND hWnd, UINT nChar);
    // FALSE: the paint manager fills the header itself.
    virtual BOOL DrawParentBackground(CDC* pDC, CRect rc);
    // The host's markup context for captions; null: captions are plain text.
    virtual CKTKMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }
    // Takes the caller's reference and releases the previous context.
    // Captions set from now on, and those of items inserted from now on,
    // are parsed in it; a caption that does not parse stays text.
    void SetMarkupContext(CKTKMarkupContext* pContext);
    virtual BOOL IsNavigateButtonNeeded(CKTKTabManagerNavigateButton* pButton);
    virtual BOOL IsNavigateButtonVisible(CKTKTabManagerNavigateButton* pButton);
    virtual void OnItemClick(CKTKTabManagerItem* pItem);
    virtual BOOL OnBeforeItemClick(CKTKTabManagerItem* pItem);
    // Drags the item to a new place while the left button is down.
    virtual void TrackClick(HWND hWnd, CPoint pt, CKTKTabManagerItem* pItem);
    virtual void OnItemSwapped(CKTKTabManagerItem* pItem, CKTKTabManagerItem* pOtherItem);
    virtual void OnItemReordered(CKTKTabManagerItem* pItem, int nOldIndex, int nNewIndex);
    virtual void OnNavigateButtonCommand(UINT nID);
    virtual void OnNavigateButtonClick(CKTKTabManagerNavigateButton* pButton);
    // TRUE suppresses hot tracking and tooltips.
    virtual BOOL IsMouseLocked() const { return FALSE; }
    // TRUE draws a focus rectangle on the selected item.
    virtual BOOL HasFocus() const { return FALSE; }

    // A null item makes a new one. An index below 0 or past the end appends.
    CKTKTabManagerItem* InsertItem(int nIndex, CKTKTabManagerItem* pItem = nullptr);
    BOOL DeleteItem(int nIndex);
    void DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(m_arrItems.GetSize()); }
    // Null outside the list.
    CKTKTabManagerItem* GetItem(int nIndex) const;
    // Compares pointers only: the item may be gone.
    BOOL Contains(const CKTKTabManagerItem* pItem) const;
    CKTKTabManagerItem* GetSelectedItem() const { return m_pSelected; }
    CKTKTabManagerItem* GetHighlightedItem() const { return m_pHighlighted; }
    CKTKTabManagerItem* GetPressedItem() const { return m_pPressed; }
    CKTKTabManagerNavigateButton* GetHighlightedNavigateButton() const { return m_pHighlightedNavigateButton; }
    // The index clamped into the list; none without items.
    void SetCurSel(int nIndex);
    int GetCurSel() const;
    // The first enabled, visible item whose rectangle holds the point.
    CKTKTabManagerItem* HitTest(CPoint point) const;
    // The strip's buttons first, then (unless bHeaderOnly) those of the
    // item under the point; a disabled button hits nothing.
    CKTKTabManagerNavigateButton* HitTestNavigateButton(CPoint point, BOOL bHeaderOnly, int* pnIndex = nullptr) const;
    // Steps from the index; the first visible, enabled item, or null when
    // the walk leaves the list.
    CKTKTabManagerItem* FindNextItem(int nIndex, int nStep) const;
    int GetScrollOffset() const { return m_nScrollDelta; }
    // Clamped to 0 or below; a change repositions.
    void SetScrollOffset(int nOffset);
    void EnsureVisible(CKTKTabManagerItem* pItem);
    BOOL IsHorizontal() const;
    BOOL IsActive() const { return m_bActive; }
    void SetActive(BOOL bActive);

    // The button-down entry point.
    BOOL PerformClick(HWND hWnd, CPoint pt, BOOL bButtonsOnly = FALSE);
    // Hover tracking of items and navigate buttons.
    void OnMouseMove(HWND hWnd, CPoint pt);
    // Holds the item pressed until the button comes up; a release over it
    // clicks it.
    void TrackPress(HWND hWnd, CPoint pt, CKTKTabManagerItem* pItem);

    // Every item inserted afterwards gets its own close button with this
    // display.
    void SetCloseButtonMode(NavigateButtonDisplay nMode) { m_nItemCloseButtonMode = nMode; }
    NavigateButtonDisplay GetCloseButtonMode() const { return m_nItemCloseButtonMode; }
    CKTKTabManagerNavigateButtons& GetNavigateButtons() { return m_arrNavigateButtons; }
    // Left arrow, right arrow, close.
    CKTKTabManagerNavigateButton* GetNavigateButton(NavigateButtonId nID) const;

    // What the last layout gave the strip.
    CRect GetHeaderRect() const { return m_rcHeaderRect; }
    CRect GetControlRect() const { return m_rcControl; }
    CRect GetClientRect() const { return m_rcClient; }
    void SetHeaderRect(const CRect& rc) { m_rcHeaderRect = rc; }
    void SetControlRect(const CRect& rc) { m_rcControl = rc; }
    void SetClientRect(const CRect& rc) { m_rcClient = rc; }
    CKTKTabManagerRows& GetRows() { return m_rows; }
    const CKTKTabManagerRows& GetRows() const { return m_rows; }
    // The offset straight, for the layout's own bounds.
    void SetScrollOffsetDirect(int nOffset) { m_nScrollDelta = nOffset; }

protected:
    CKTKTabManagerItem* m_pSelected = nullptr;
    CKTKTabManagerItem* m_pHighlighted = nullptr;
    CKTKTabManagerItem* m_pPressed = nullptr;
    CKTKTabManagerNavigateButton* m_pHighlightedNavigateButton = nullptr;
    int m_nScrollDelta = 0;
    BOOL m_bAllowReorder = TRUE;
    BOOL m_bActive = TRUE;
    NavigateButtonDisplay m_nItemCloseButtonMode = ktkTabNavigateButtonHidden;
    CRect m_rcHeaderRect;
    CRect m_rcControl;
    CRect m_rcClient;
    CArray<CKTKTabManagerItem*, CKTKTabManagerItem*> m_arrItems;
    CKTKTabManagerNavigateButtons m_arrNavigateButtons;
    CKTKTabManagerRows m_rows;
    int m_nScrollStep = kScrollStep;
    CKTKMarkupContext* m_pMarkupContext = nullptr;
    // Watched by the loops, which dispatch messages that may delete the
    // strip.
    CKTKTabLifeFlag m_lifeFlag;

private:
    friend class CKTKTabManagerNavigateButton;

    void SetHighlightedItem(CKTKTabManagerItem* pItem);
    // Tells the item it is out and lets it go.
    void ReleaseItem(CKTKTabManagerItem* pItem);
    // Moves the dragged item one place at a time to the place whose
    // rectangle, as it was when the drag began, holds the point.
    void DragTo(CKTKTabManagerItem* pItem, const CArray<CRect, const CRect&>& arrStartRects, CPoint pt);
    void SetHighlightedNavigateButton(CKTKTabManagerNavigateButton* pButton, HWND hWnd);
};

class CKTKTabManager::CNavigateButtonArrow : public CKTKTabManagerNavigateButton {
public:
    using CKTKTabManagerNavigateButton::CKTKTabManagerNavigateButton;
    // Only an arrow always shown takes its length in advance.
    void AdjustLength(int& nLength) override;

protected:
    // Sets the tooltip and enabled state, then places the arrow when the
    // items do not fit or are scrolled.
    void RepositionArrow(CRect& rcHeader, BOOL bLeft);
};

class CKTKTabManager::CNavigateButtonArrowLeft : public CNavigateButtonArrow {
public:
    explicit CNavigateButtonArrowLeft(CKTKTabManager* pManager);
    void Reposition(CRect& rcHeader) override;
    void DrawEntry(CDC* pDC, CRect rc) override;
    void OnExecute(BOOL bTick) override;
};

class CKTKTabManager::CNavigateButtonArrowRight : public CNavigateButtonArrow {
public:
    explicit CNavigateButtonArrowRight(CKTKTabManager* pManager);
    void Reposition(CRect& rcHeader) override;
    void DrawEntry(CDC* pDC, CRect rc) override;
    void OnExecute(BOOL bTick) override;
};

class CKTKTabManager::CNavigateButtonClose : public CKTKTabManagerNavigateButton {
public:
    explicit CNavigateButtonClose(CKTKTabManager* pManager,
                                  NavigateButtonDisplay nDisplay = ktkTabNavigateButtonHidden,
                                  CKTKTabManagerItem* pItem = nullptr);
    void DrawEntry(CDC* pDC, CRect rc) override;
    void OnExecute(BOOL bTick) override;
};

// An item's own close button.
class CKTKTabManager::CNavigateButtonTabClose : public CNavigateButtonClose {
public:
    CNavigateButtonTabClose(CKTKTabManager* pManager, CKTKTabManagerItem* pItem, NavigateButtonDisplay nDisplay);
};
