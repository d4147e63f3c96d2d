#pragma once
// CKTKTabPaintManagerAppearanceSet: the exchangeable shape of a tab paint
// manager's strips: header and client geometry, row height, the outline of
// each item and the frame of the client area. It holds no colour; colours
// come from the paint manager's colour set.

#include <windows.h>

#include <vector>

#include "framework/Gdi.h"
#include "framework/String.h"
#include "toolkit/tabs/TabManagerTypes.h"

class CKTKTabManager;
class CKTKTabManagerItem;
class CKTKTabPaintManager;
class CKTKTabPaintManagerColorSet;

class CKTKTabPaintManagerAppearanceSet {
public:
    CKTKTabPaintManagerAppearanceSet() = default;
    virtual ~CKTKTabPaintManagerAppearanceSet() = default;

    CKTKTabPaintManagerAppearanceSet(const CKTKTabPaintManagerAppearanceSet&) = delete;
    CKTKTabPaintManagerAppearanceSet& operator=(const CKTKTabPaintManagerAppearanceSet&) = delete;

    // The text height from the paint manager's normal font.
    virtual void RefreshMetrics();
    // The strip's side of the rectangle, as high as its rows.
    virtual CRect GetHeaderRect(CRect rc, const CKTKTabManager* pManager) const;
    virtual CRect GetHeaderClipRect(CDC* pDC, const CKTKTabManager* pManager) const;
    // The rest of the rectangle, overlapping the header by one pixel.
    virtual CRect GetClientRect(CRect rc, const CKTKTabManager* pManager) const;
    virtual CRect GetHeaderMargin() const { return m_rcHeaderMargin; }
    virtual CRect GetClientMargin() const;
    virtual int GetItemWidth(CDC* pDC, CKTKTabManagerItem* pItem);
    virtual int GetRowHeight(const CKTKTabManager* pManager) const;
    // The item rectangle with room for the outline, for redraws and clipping.
    virtual CRect GetButtonDrawRect(const CKTKTabManagerItem* pItem) const;
    virtual void DrawTabControl(CKTKTabManager* pManager, CDC* pDC, CRect rcControl);
    // Draws the client frame and the header band; returns the header.
    virtual CRect FillClient(CKTKTabManager* pManager, CDC* pDC, CRect rcControl);
    virtual void RepositionTabControl(CKTKTabManager* pManager, CDC* pDC, CRect rcClient);
    virtual void AdjustClientRect(CKTKTabManager* pManager, CRect& rcClient);
    // The item's shape, then its contents.
    virtual void DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem);
    // The surroundings a host draws around a strip: 0 frame, 1 client
    // rectangle, 2 and 3 splitter bands.
    virtual void DrawWorkspacePart(CDC* pDC, CRect& rc, int nPart);
    // Colour ids this look can be drawn in, and its own.
    virtual int GetSupportedColors() const { return 95; }
    virtual int GetDefaultColor() const { return 1; }
    virtual void DrawText(CDC* pDC, CKTKTabManager* pManager, const CString& strText, LPRECT lpRect, UINT nFormat);

    void SetPaintManager(CKTKTabPaintManager* pPaintManager) { m_pPaintManager = pPaintManager; }
    CKTKTabPaintManager* GetPaintManager() const { return m_pPaintManager; }
    int GetRowSpacing() const { return m_nRowSpacing; }
    BOOL IsDrawLeftToRight() const { return m_bLeftToRight; }

    // One-pixel lines and pixels, left out in colour -1.
    static void HorizontalLine(CDC* pDC, int x, int y, int nLength, COLORREF clr);
    static void VerticalLine(CDC* pDC, int x, int y, int nLength, COLORREF clr);
    static void Pixel(CDC* pDC, int x, int y, COLORREF clr);
    // A 3D rectangle whose edges in colour -1 are left out.
    static void Rect3D(CDC* pDC, const CRect& rc, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // The line along the side of rc that faces a strip at the position:
    // the top or left side in the first colour, the bottom or right side
    // in the second.
    static void EdgeLine(CDC* pDC, const CRect& rc, TabPosition side, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // Connected one-pixel lines through the points (the last point left
    // out), none in colour -1.
    static void PolylineColor(CDC* pDC, COLORREF clr, const std::vector<CPoint>& points);

    // Smallest height of a row's text.
    static constexpr int kMinTextHeight = 18;

    // The header height of the strip's rows, 0 with tabs hidden.
    int GetHeaderHeight(const CKTKTabManager* pManager) const;

protected:
    CKTKTabPaintManagerColorSet* GetColorSet() const;
    // The item's face painted inside the polygon; the face colour.
    COLORREF FillPolygonTab(CDC* pDC, CKTKTabManagerItem* pItem, const std::vector<CPoint>& points);

    CRect m_rcHeaderMargin;
    int m_nRowSpacing = -2;
    int m_nTextHeight = kMinTextHeight;
    CKTKTabPaintManager* m_pPaintManager = nullptr;
    BOOL m_bLeftToRight = FALSE;
};
