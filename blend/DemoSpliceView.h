#pragma once
// CDemoSpliceView: the wall of the fusion layout page as rows x columns
// screens. The lines between screens stand for the blend bands: hovering
// marks one, a click selects it and tells the host its band-list index.
// Each line is drawn as wide as the zone the page holds for it. Output
// ports dragged from the host's tree onto a screen map them to it.
// Paints through an off-screen bitmap in one copy.

#include "blend/SpliceLayout.h"
#include "controls/DragEventListener.h"
#include "framework/View.h"

class CTreeCtrl;

// What the view asks of the page that holds it.
class ISpliceViewHost {
public:
    // A width the operator is still typing for the zone picked so far is
    // taken (before a click picks another).
    virtual void TakeBandWidthBeingTyped() = 0;
    virtual void ShowBandWidth(int bandIndex) = 0;
    virtual CTreeCtrl* GetOutputTree() = 0;

protected:
    ~ISpliceViewHost() = default;
};

class CDemoSpliceView : public CView, public CDragEventListener {
    DECLARE_DYNCREATE(CDemoSpliceView)

public:
    CDemoSpliceView() = default;

    // Set-or-get: with `set` the value is stored; the current value returns.
    int Rows(int value, bool set);
    int Columns(int value, bool set);
    int ScreenWidth(int value, bool set);
    int ScreenHeight(int value, bool set);

    // The page's band list; each line is drawn as wide as its zone.
    void SetBandWidths(const std::vector<int>& bands) { m_wall.bands = bands; }
    const std::vector<int>& GetBandWidths() const { return m_wall.bands; }

    void SetModified(bool modified) { m_modified = modified; }
    bool IsModified() const { return m_modified; }
    void SetHost(ISpliceViewHost* host) { m_pHost = host; }

    // Band-list index of the selected line; -1 for none.
    int GetSelectedBandIndex() const { return BandIndexOfLine(m_selected, m_wall.rows); }
    void SelectFirstBand();
    void ClearBandMarks();
    const SpliceLine& HoveredLine() const { return m_hovered; }
    const SpliceLine& SelectedLine() const { return m_selected; }
    CRect Canvas() const;
    // The two lines of a cell's label.
    CString CellLabel(int cell) const;

    void OnDraw(CDC* pDC) override;

    void OnDragMove(int, int) override {}
    void OnDrop(int x, int y, HTREEITEM hitItem) override;
    void OnDragBegin() override {}

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()

private:
    void DrawCellLabels(HDC dc, const CRect& canvas);

    bool m_modified = false;
    SpliceWall m_wall{2, 3, 0, 0, {}};
    SpliceLine m_hovered;
    SpliceLine m_selected;
    ISpliceViewHost* m_pHost = nullptr;
};
