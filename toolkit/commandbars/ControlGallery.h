#pragma once
// CKTKControlGallery: a grid of tiles on a bar or in a popup bar. Items
// flow left to right in rows, group labels start rows of their own, the
// area scrolls vertically, and one item is highlighted by mouse or keys;
// moving the highlight tells the owner, so it can preview the choice.
// With a popup bar of its own the gallery shows a column of three buttons
// (up, down, open the popup) instead of a scroll bar.

#include "framework/Collections.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ScrollBase.h"

class CKTKControlGalleryPaintManager;
class CKTKGalleryItem;
class CKTKGalleryItems;

// Where the layout put one item, in content coordinates (not yet shifted
// by the scroll offset).
struct GALLERYITEM_POSITION {
    CRect rcItem;
    CKTKGalleryItem* pItem;
    BOOL bBeginRow;
};

// Codes the gallery notifies its owner with.
enum KTKGalleryNotify : UINT {
    ktkGalleryPreviewStart = 4112,
    ktkGalleryPreviewCancel = 4113,
    ktkGalleryPreviewApply = 4114,
    ktkGalleryPreviewChange = 4115,
    ktkGalleryItemDrag = 4116,
    ktkGallerySelectionChanged = 4117,
};

class CKTKControlGallery : public CKTKControlPopup, public CKTKScrollBase {
    DECLARE_SERIAL(CKTKControlGallery)

public:
    CKTKControlGallery();
    ~CKTKControlGallery() override;

    // Control operations.
    BOOL IsFocused() const override;
    void SetRect(CRect rc) override;
    BOOL IsTransparent() const override { return m_bTransparent; }
    void OnExecute() override;
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnCalcDynamicSize(DWORD dwMode) override;
    void DoPropExchange(CKTKPropExchange* pPX) override;
    void SetAction(CKTKControlAction* pAction) override;
    void Copy(CKTKControl* pControl, BOOL bRecursive = FALSE) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    int OnHookMouseWheel(WPARAM wParam, LPARAM lParam) override;
    BOOL OnSetPopup(BOOL bPopup) override;
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    void OnMouseHover() override;
    BOOL OnSetSelected(int nSelected) override;
    BOOL IsCustomizeResizeAllowed() const override;
    int GetCustomizeMinWidth() const override;
    int GetCustomizeMinHeight() const override;
    // The popup opens over the gallery's top-left corner.
    void AdjustExcludeRect(CRect& rc, BOOL bVertical) override;
    // The tip of the item under the point: its tool id, 0 over no item.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    // Screen readers see a list whose children (1 ... item count) are the
    // items.
    HRESULT get_accChildCount(LONG* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    // An item's caption without mnemonic marks, else its tooltip.
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    // An item is focusable and selectable, focused while highlighted and
    // selected while checked.
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    // An item highlights.
    HRESULT accSelect(LONG flagsSelect, VARIANT varChild) override;
    // An item's visible rectangle on the screen.
    HRESULT accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild) override;
    // The item under a screen point, else the gallery.
    HRESULT accHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

    // The gallery's own operations.
    // The items of the control's action; null without an action.
    virtual CKTKGalleryItems* GetItems() const;
    virtual BOOL IsItemChecked(CKTKGalleryItem* pItem) const;
    virtual CRect GetBorders() const;
    // Tells the owner the highlight moved (4117).
    virtual void OnSelectedItemChanged();
    // The items changed: no highlight, back at the top, laid out again.
    virtual void OnItemsChanged();
    virtual void FillControl(CDC* pDC, CRect rc);
    virtual void UpdateScrollBar();

    // Scroll-base operations.
    BOOL IsScrollBarEnabled() const override;
    CWnd* GetParentWindow() const override;
    void OnAnimate() override;
    CRect GetScrollBarRect() override;
    void GetScrollInfo(SCROLLINFO* pScrollInfo) override;
    void DoScroll(int nCode, int nPos) override;
    void RedrawScrollBar() override;
    void CalcScrollBarPosInfo(LPRECT lpRect, SCROLLBAR_POSINFO* pSBInfo, SCROLLINFO* pSI) override;
    CKTKScrollBarPaintManager* GetScrollBarPaintManager() const override;
    CKTKControlGalleryPaintManager* GetGalleryPaintManager() const;

    // The forced icon-and-caption-below style of the parent, or the icon
    // style, shows the gallery as a plain popup button.
    BOOL IsShownAsButton() const;
    int GetSelectedIndex() const { return m_nHighlighted; }
    // Highlights from the keyboard or the program, scrolled into view.
    // FALSE when the site told of it took the gallery off its bar.
    BOOL SetSelectedItem(int nIndex);
    int GetItemCount() const;
    CKTKGalleryItem* GetItem(int nIndex) const;
    CString GetItemText(int nIndex) const;
    // The next item after nStart (wrapping) whose caption is the text
    // (bExact) or starts with it, case ignored; -1 when none.
    int FindItem(int nStart, LPCTSTR lpszText, BOOL bExact) const;
    // The item's row at the top of the items; -1 outside the items.
    int ScrollToItem(int nIndex);
    // The enabled, non-label item under a client point of the bar.
    int HitTestItem(CPoint point, CRect* pRect = nullptr) const;
    // In a popup bar, without borders, above another visible control.
    BOOL HasControlsBelow() const;
    // Always without a popup; the up and down buttons while there is
    // content that way.
    BOOL CanScroll(int nButton) const;
    CRect GetItemsRect() const;
    // Lays the items out again for the rectangle and the scroll area.
    void Reposition();
    // Clamped; a smooth scroll stops.
    void SetScrollPos(int nOffset);
    // Clamped; steps towards the offset every 40 ms.
    void AnimateScroll(int nOffset);
    // FALSE when the site told of it took the gallery off its bar.
    BOOL HideSelection();

    BOOL IsShowLabels() const { return m_bShowLabels; }
    void ShowLabels(BOOL bShow);
    BOOL IsShowScrollBar() const { return m_bShowScrollBar; }
    void ShowScrollBar(BOOL bShow);
    BOOL IsShowBorders() const { return m_bShowBorders; }
    void ShowBorders(BOOL bShow);
    CRect GetGalleryMargin() const { return m_rcMargin; }
    void SetGalleryMargin(CRect rc);
    // In customization a flag; in a popup also the resize gripper's kind
    // (1 width, 2 height, 3 both).
    BOOL IsResizable() const { return m_bResizable; }
    void SetResizable(BOOL bResizable) { m_bResizable = bResizable; }
    // The scroll area only while the items do not fit.
    BOOL IsAutoScrollBar() const { return m_bAutoScrollBar; }
    void SetAutoScrollBar(BOOL bAuto);
    void SetTransparent(BOOL bTransparent) { m_bTransparent = bTransparent; }
    int GetCheckedItem() const { return m_nCheckedId; }
    void SetCheckedItem(int nId);

    int GetScrollOffset() const { return m_nScrollOffset; }
    int GetContentHeight() const { return m_nContentHeight; }
    const GALLERYITEM_POSITION* GetItemPosition(int nIndex) const;
    BOOL IsHighlightHidden() const { return m_bHideSelection; }
    BOOL IsPreviewActive() const { return m_bPreview; }

    static constexpr UINT_PTR kHoverTimer = 112223;
    static constexpr UINT kHoverDelay = 200;
    static constexpr UINT kAnimationPeriod = 40;

private:
    void RepositionItems(BOOL bStopWhenFull);
    void DrawItems(CDC* pDC);
    // The shifted rectangle of the item's position.
    CRect GetVisibleItemRect(int nIndex) const;
    void RedrawItem(int nIndex);
    // FALSE when the site told of it took the gallery off its bar.
    BOOL UpdateHotItem(CPoint point);
    void PressItem();
    void EnsureVisible(int nIndex);
    int GetScrollAreaWidth() const;
    int MaxScrollOffset() const;
    int FindNextSelectable(int nIndex, int nDirection) const;
    int FindItemVert(int nIndex, int nDirection) const;
    int FindItemPage(int nIndex, int nDirection) const;
    int FindItemHorz(int nIndex, int nDirection) const;
    BOOL IsSelectable(int nIndex) const;
    int GetItemHeight() const;

    BOOL m_bShowLabels = TRUE;
    BOOL m_bShowScrollBar = TRUE;
    BOOL m_bShowBorders = FALSE;
    CRect m_rcMargin{0, 0, 0, 0};
    BOOL m_bResizable = FALSE;
    BOOL m_bAutoScrollBar = FALSE;
    BOOL m_bTransparent = FALSE;
    int m_nCheckedId = -1;
    int m_nHighlighted = -1;
    BOOL m_bHideSelection = FALSE;
    BOOL m_bKeyboardSelected = FALSE;
    BOOL m_bPressed = FALSE;
    CPoint m_ptPressed{0, 0};
    BOOL m_bPreview = FALSE;
    int m_nScrollOffset = 0;
    int m_nContentHeight = 0;
    int m_nAnimationTarget = 0;
    double m_dAnimationStep = 0;
    CArray<GALLERYITEM_POSITION, const GALLERYITEM_POSITION&> m_arrPositions;
};
