#pragma once
// CKTKDockBar: one side of the site (top, bottom, left or right) on which
// tool bars are docked in rows. The bar array is the docking state: index
// 0 is always empty, and each row is a run of bars ended by an empty
// entry, e.g. [empty, A, B, empty, C, empty]. Rows are laid out along the
// side from the bars' preferred positions; a row that is too long shrinks
// its bars or, only for that layout, wraps its last bars to rows of their
// own, so a wider site lets them come back.

#include <windows.h>

#include <algorithm>
#include <vector>

#include "framework/CollectionsArray.h"
#include "framework/FrameWnd.h"
#include "framework/Wnd.h"

class CKTKCommandBarsCollection;
class CKTKToolBar;

class CKTKDockBar : public CWnd {
    DECLARE_DYNAMIC(CKTKDockBar)

public:
    // One bar while its row is laid out.
    struct DOCK_INFO {
        CKTKToolBar* pBar;
        CRect rcBar; // worked on
        CRect rcPreferred; // as first computed
        int nIndex; // in the row
        int nMinLength;
        int nTotalMinLength; // of the bars before it
    };
    using CDockInfoArray = std::vector<DOCK_INFO>;

    explicit CKTKDockBar(CKTKCommandBarsCollection* pCommandBars = nullptr);

    // The window on its side of the parent ("ktkBarTop" ...), empty until
    // laid out; dwStyle carries the CBRS_ alignment and border bits.
    BOOL CreateDockBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    CKTKCommandBarsCollection* GetCommandBars() const { return m_pCommandBars; }
    // The CBRS_ bits it was created with.
    DWORD GetBarStyle() const { return m_dwStyle; }
    // ktkBarTop, ktkBarBottom, ktkBarLeft or ktkBarRight.
    int GetPosition() const;
    // Top and bottom dock bars lay their rows out horizontally.
    BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }

    // The bar array, empty entries (null) included.
    int GetCount() const { return static_cast<int>(m_arrBars.GetSize()); }
    CKTKToolBar* GetAt(int nIndex) const { return m_arrBars[nIndex]; }

    // Takes the bar: at a screen rectangle (inserted where its centre
    // falls, the rectangle becoming its preferred place) or, without one,
    // as a new last row. Nothing when the bar is here already and there is
    // no new rectangle.
    void DockBar(CKTKToolBar* pBar, LPCRECT lpRect);
    // Puts the bar into the row its centre (client coordinates) falls in,
    // or into a new row; returns its index.
    int InsertBar(CKTKToolBar* pBar, CPoint ptCentre);
    // FALSE when the bar is not here (nIndexSkip is not looked at).
    BOOL RemoveBar(CKTKToolBar* pBar, int nIndexSkip = -1);
    int FindBar(CKTKToolBar* pBar, int nIndexSkip = -1) const;
    // A bar that stretches over its row gets the row to itself.
    void IsolateStretchedBars();

    // --- Bar state: the array as a saved layout lists it --------------------
    // Puts a bar, or a row end (null), at the index (the end when beyond).
    void InsertEntry(int nIndex, CKTKToolBar* pBar)
    {
        m_arrBars.InsertAt(std::clamp(nIndex, 0, GetCount()), pBar);
    }

    // The size of the rows for a side of nLength; with a layout that
    // positions windows, the bars are moved to their places as well.
    CSize CalcDockBarLayout(int nLength, DWORD dwMode, AFX_SIZEPARENTPARAMS* pLayout = nullptr);
    // How a bar lays out in a row.
    DWORD GetDockMode(BOOL bHorizontal, CKTKToolBar* pBar) const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // The bars' moves of a layout that places them: one deferred batch,
    // begun when the first bar moves.
    struct CBarMoves {
        BOOL bPlacing = FALSE;
        HDWP hDWP = nullptr;
    };
    // Lays out the row, wrapping the bars that must leave it into further
    // rows; the thickness of them all.
    int LayoutRowWithWrap(const std::vector<CKTKToolBar*>& arrRow, int nOffset, int nLength, BOOL bHorizontal,
                          CBarMoves& moves);
    // The row's thickness, or -1 with the index (in arrRow) of the bar that
    // must leave the row.
    int LayoutRow(const std::vector<CKTKToolBar*>& arrRow, int nOffset, int nLength, BOOL bHorizontal,
                  CBarMoves& moves, int& nLeaving);

    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // Removes the entry and, when two empty entries meet, one of them.
    void RemoveEntry(int nIndex);

    CArray<CKTKToolBar*, CKTKToolBar*> m_arrBars;
    DWORD m_dwStyle = 0;
    CKTKCommandBarsCollection* m_pCommandBars;
};
