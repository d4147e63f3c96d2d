#pragma once
// The records of a windowless scroll bar (geometry and one tracking loop),
// shared by the markup scroll bar and the command bars' scroll base, and
// the markup scroll bar, viewer and corner gripper. The bar lays out arrows,
// track and thumb as the system scroll bar does and, while the left button
// is held on it, runs its own message loop with auto-repeat; a thumb drag
// stays active while the pointer is within the drag area. Every scroll
// action goes to the viewer that owns the bar, which moves its content.

#include "toolkit/markup/MarkupPanel.h"

#include <windows.h>

#include <memory>

struct SCROLLBAR_POSINFO {
    int posMin;
    int posMax;
    int page;
    int pos;
    int pxTop;
    int pxBottom;
    int pxLeft;
    int pxRight;
    int cpxThumb;
    int pxUpArrow;
    int pxDownArrow;
    int pxStart;
    int pxThumbBottom;
    int pxThumbTop;
    // The start of a third button after the second arrow; 0 without one.
    int pxPopup;
    int cpx;
    int pxMin;
    RECT rc;
    int ht;
    BOOL fVert;
};

struct SCROLLBAR_TRACKINFO {
    BOOL fHitOld;
    RECT rcTrack;
    int cmdSB;
    UINT_PTR hTimerSB;
    int dpxThumb;
    int pxOld;
    int posOld;
    int posNew;
    HWND hWndTrack;
    BOOL bTrackThumb;
    SCROLLBAR_POSINFO* pSBInfo;
};

// The scroll position that a thumb starting at pixel px stands for.
int KTKScrollPosFromThumb(const SCROLLBAR_POSINFO& spi, int px);

// n * nNumerator / nDenominator rounded half away from zero, as MulDiv
// rounds, over 64-bit operands: a range between two ints, or a position's
// distance from its minimum, needs 33 bits. Each product of the scroll
// geometry (33 bits by 32) fits; -1 for a zero denominator, as MulDiv.
long long KTKScrollMulDiv(long long n, long long nNumerator, long long nDenominator);

// A thumb's length for a page over a range on a track, before the bar's
// minimum: in proportion, and no longer than the track, since a page longer
// than the range (far past an int for a huge page) would make it longer.
int KTKScrollThumbLength(int nTrack, int nPage, long long nRange);

class CKTKMarkupScrollViewer;

class CKTKMarkupScrollBar : public CKTKMarkupControl {
    DECLARE_MARKUPCLASS(CKTKMarkupScrollBar)

public:
    // Hit-test results and hot or pressed parts.
    enum Part {
        partNone = 0,
        partFirstArrow = 60,
        partSecondArrow = 61,
        partPageBefore = 62,
        partPageAfter = 63,
        partThumb = 64,
    };
    // The repeat timer of the tracking loop, on the tracking window.
    static constexpr UINT_PTR kRepeatTimerId = 63345;

    CKTKMarkupScrollBar();
    ~CKTKMarkupScrollBar() override;

    void OnMouseLeave(CKTKMarkupMouseEventArgs* pArgs) override;
    void OnMouseMove(CKTKMarkupMouseEventArgs* pArgs) override;
    void OnMouseLeftButtonUp(CKTKMarkupMouseButtonEventArgs* pArgs) override;
    void OnMouseLeftButtonDown(CKTKMarkupMouseButtonEventArgs* pArgs) override;
    void OnRender(CKTKMarkupDrawingContext* pDC) override;
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight) override;

    BOOL IsVertical() const { return m_bVertical; }
    void SetVertical(BOOL bVertical) { m_bVertical = bVertical; }
    // Stores the values and re-lays the bar out at its next arrange, unless
    // maximum, page and position are unchanged.
    void SetScrollInfo(const SCROLLINFO& info);
    const SCROLLINFO& GetScrollInfo() const { return m_scrollInfo; }
    const SCROLLBAR_POSINFO& GetLayout() const { return m_spi; }
    // The part under the point (element coordinates).
    int HitTest(POINT pt) const;
    BOOL IsScrollable() const;

    // Sets the record's rectangle to the thumb-drag area of its bar: eight
    // thicknesses to either side, two system thumb lengths past each end.
    static void CalcTrackDragRect(SCROLLBAR_TRACKINFO* pSBTrack);
    // The double-click time the repeat delays derive from; tests set it.
    static UINT (*m_pfnGetDoubleClickTime)();

private:
    void CalcLayout(const RECT& rcBar);
    void Track(POINT pt, BOOL bShift);
    void TrackPart(UINT nMessage, POINT pt);
    void TrackThumb(UINT nMessage, POINT pt);
    void RepeatStep();
    void MoveThumb(int px);
    void EndTracking();
    void Notify(int nCommand, int nPosition);
    // The owner window's client point in this bar's coordinates.
    POINT ClientToElement(POINT pt) const;
    // The cursor in this bar's coordinates.
    POINT GetCursorPoint() const;
    int Along(POINT pt) const { return m_spi.fVert ? pt.y : pt.x; }
    // A rectangle across the full cross extent from along start to end.
    RECT BarRect(int nAlongStart, int nAlongEnd) const;

    BOOL m_bVertical = TRUE;
    SCROLLBAR_POSINFO m_spi{};
    std::unique_ptr<SCROLLBAR_TRACKINFO> m_pSBTrack;
    SCROLLINFO m_scrollInfo{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
};

// Fills the corner between the two bars of a scroll viewer.
class CKTKMarkupScrollBarGripper : public CKTKMarkupUIElement {
    DECLARE_MARKUPCLASS(CKTKMarkupScrollBarGripper)

public:
    void OnRender(CKTKMarkupDrawingContext* pDC) override;
    // Sits where it is arranged (a bare UI element leaves its offset to
    // the caller).
    void ArrangeCore(const RECT& rcFinal) override;
};

class CKTKMarkupScrollViewer : public CKTKMarkupContentControl {
    DECLARE_MARKUPCLASS(CKTKMarkupScrollViewer)

public:
    enum Visibility { visibilityDisabled = 0, visibilityAuto = 1, visibilityVisible = 2 };

    CKTKMarkupScrollViewer();
    ~CKTKMarkupScrollViewer() override;

    void OnMouseWheel(CKTKMarkupMouseWheelEventArgs* pArgs) override;
    int GetVisualChildrenCount() const override;
    CKTKMarkupVisual* GetVisualChild(int nIndex) const override;
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight) override;

    // A scroll action of the bar of that direction (SB_ commands).
    virtual void Scroll(BOOL bVertical, int nCommand, int nPosition);
    void SetVerticalOffset(int nOffset);
    void SetHorizontalOffset(int nOffset);
    int GetVerticalOffset() const { return m_nVerticalOffset; }
    int GetHorizontalOffset() const { return m_nHorizontalOffset; }
    // Borrowed; null while the bar is not shown.
    CKTKMarkupScrollBar* GetVerticalScrollBar() const { return m_pVerticalBar; }
    CKTKMarkupScrollBar* GetHorizontalScrollBar() const { return m_pHorizontalBar; }
    CKTKMarkupScrollBarGripper* GetGripper() const { return m_pGripper; }

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pVerticalScrollBarVisibilityProperty;
    static CKTKMarkupDependencyProperty* m_pHorizontalScrollBarVisibilityProperty;

private:
    CKTKMarkupUIElement* GetContent() const;
    CKTKMarkupScrollBar* EnsureBar(CKTKMarkupScrollBar*& pBar, BOOL bVertical);
    // The largest offset the bar allows; 0 without the bar.
    static int GetMaxOffset(const CKTKMarkupScrollBar* pBar);
    void SetOffset(int& nOffset, const CKTKMarkupScrollBar* pBar, int nValue);

    CKTKMarkupScrollBar* m_pVerticalBar = nullptr;
    CKTKMarkupScrollBar* m_pHorizontalBar = nullptr;
    CKTKMarkupScrollBarGripper* m_pGripper = nullptr;
    int m_nHorizontalOffset = 0;
    int m_nVerticalOffset = 0;
};
