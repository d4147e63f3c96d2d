#pragma once
// CKTKControlSelector: a grid of cells in a popup from which the user
// picks a number of columns by rows by pointing (a table size, say). The
// grid grows while the left button is held past its right or bottom edge;
// releasing over a highlighted block runs the control with that block as
// its result.

#include "toolkit/commandbars/Control.h"

class CKTKControlSelector : public CKTKControl {
    DECLARE_SERIAL(CKTKControlSelector)

public:
    // Of type 0, as the hyperlink: not a button.
    CKTKControlSelector();

    // The grid times the cell size.
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    // Each popup layout starts from ItemsCount with nothing highlighted,
    // unless the grid is growing.
    void OnCalcDynamicSize(DWORD dwMode) override;
    void DoPropExchange(CKTKPropExchange* pPX) override;
    void Copy(CKTKControl* pControl, BOOL bRecursive = FALSE) override;
    // Runs the control when a block is highlighted.
    void OnLButtonUp(CPoint point) override;
    // Highlights the cells up to the pointer.
    void OnMouseMove(CPoint point) override;
    // Leaving the control with the button held past an edge grows the
    // grid; otherwise the highlight goes.
    BOOL OnSetSelected(int nSelected) override;
    // Draws into one cell after its fill and frame; clrText is the colour
    // that fits the cell's state. Nothing here.
    virtual void DrawCell(CDC* pDC, CRect rcCell, COLORREF clrText);

    // A change (or bForce) redraws and notifies the site.
    void SetSelection(CSize szSelection, BOOL bForce = FALSE);
    CSize GetSelection() const { return m_szSelection; }
    CSize GetGrid() const { return m_szGrid; }
    // The block highlighted when the control last ran.
    CSize GetResult() const { return m_szResult; }
    CSize GetItemsCount() const { return m_szItemsCount; }
    void SetItemsCount(CSize sz) { m_szItemsCount = sz; }
    CSize GetItemsMax() const { return m_szItemsMax; }
    void SetItemsMax(CSize sz) { m_szItemsMax = sz; }
    CSize GetItemSize() const { return m_szItemSize; }
    void SetItemSize(CSize sz) { m_szItemSize = sz; }

private:
    CSize m_szItemsCount{5, 4};
    CSize m_szItemsMax{12, 12};
    CSize m_szSelection{0, 0};
    CSize m_szItemSize{28, 28};
    CSize m_szResult{0, 0};
    CSize m_szGrid{0, 0};
    BOOL m_bExpanding = FALSE;
};
