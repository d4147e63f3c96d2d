#pragma once
// CKTKScrollBase: a scroll bar without a window, mixed into a host that
// draws on a command bar (a gallery, a zoom slider). It turns a rectangle
// and a SCROLLINFO into pixel geometry, hit-tests the parts and, while the
// left button is held on the bar, runs its own message loop with arrow
// auto-repeat and thumb dragging as the system scroll bar does. The host
// supplies the range and scrolls; its scroll-bar painter draws and gives
// the arrow sizes.

#include <windows.h>

#include <memory>
#include <vector>

#include "framework/GeometryTypes.h"
#include "toolkit/markup/MarkupScrollBar.h"

class CWnd;
class CKTKCaptureMessagePump;
class CKTKScrollBarPaintManager;

// Values along the range at which a slider draws tick marks.
struct KTKScrollTickMarks {
    std::vector<double> values;
};

class CKTKScrollBase {
public:
    // Hit codes of the parts; 0 is outside the bar.
    enum HitCode {
        htNone = 0,
        htFirstArrow = 60,
        htSecondArrow = 61,
        htPageBefore = 62,
        htPageAfter = 63,
        htThumb = 64,
        htPopup = 65,
    };
    // Scroll-bar styles; 0 follows the look, and any other style draws
    // classic.
    enum Style {
        styleAutomatic = 0,
        styleFlat = 2,
        styleSystemTheme = 3,
        styleResource = 5,
    };
    // Timers on the tracking window: arrow and page auto-repeat, and the
    // host's smooth scrolling.
    static constexpr UINT_PTR kRepeatTimerId = 23345;
    static constexpr UINT_PTR kAnimationTimerId = 23346;

    CKTKScrollBase();
    virtual ~CKTKScrollBase();
    CKTKScrollBase(const CKTKScrollBase&) = delete;
    CKTKScrollBase& operator=(const CKTKScrollBase&) = delete;

    // Virtual operations, in slot order; the host supplies all but
    // OnAnimate and CalcScrollBarPosInfo.
    virtual BOOL IsScrollBarEnabled() const = 0;
    // The host window (the painter asks it for the scroll-bar brush).
    virtual CWnd* GetParentWindow() const = 0;
    // A tick of the host's smooth scroll (timer 23346).
    virtual void OnAnimate() {}
    virtual CRect GetScrollBarRect() = 0;
    virtual void GetScrollInfo(SCROLLINFO* pScrollInfo) = 0;
    // An SB_ code with the position of SB_THUMBTRACK and SB_THUMBPOSITION.
    virtual void DoScroll(int nCode, int nPos) = 0;
    virtual void RedrawScrollBar() = 0;
    // Arrows, thumb and track of a bar over the rectangle.
    virtual void CalcScrollBarPosInfo(LPRECT lpRect, SCROLLBAR_POSINFO* pSBInfo, SCROLLINFO* pSI);
    virtual CKTKScrollBarPaintManager* GetScrollBarPaintManager() const = 0;

    // Lays the bar out from the host's rectangle and range; hosts call it
    // after every layout or scroll.
    void SetupScrollInfo();
    int HitTestScrollBar(POINT point) const;
    // Tracks a press at a client point of the window until the button is
    // released or the window loses the capture. With bDirect (Shift held)
    // a press on a page area drags the thumb, centred under the pointer.
    // Nothing is tracked without a window.
    void PerformTrackInit(HWND hWnd, POINT point, SCROLLBAR_POSINFO* pSBInfo, BOOL bDirect);
    // The style set, else by the look of the painter's owner: 2 flat for
    // the classic look, 5 for the resource and ribbon looks, else 3 (the
    // visual style).
    int GetScrollBarStyle() const;
    void SetScrollBarStyle(int nStyle) { m_nScrollBarStyle = nStyle; }

    SCROLLBAR_POSINFO* GetScrollBarPosInfo() { return &m_spi; }
    const SCROLLBAR_POSINFO* GetScrollBarPosInfo() const { return &m_spi; }
    // The running tracking loop's record; null while idle.
    const SCROLLBAR_TRACKINFO* GetScrollBarTrackInfo() const { return m_pSBTrack.get(); }
    // The ticks a slider painter draws; null without them. An empty list
    // drops the set.
    const KTKScrollTickMarks* GetTickMarks() const { return m_pTickMarks.get(); }
    void SetTickMarks(const double* pValues, int nCount);

    // The period in milliseconds of the last repeat timer started.
    UINT m_nTimerElapse = 0;
    // Set and cleared by the host while it scrolls smoothly; tracking
    // keeps pumping its animation timer until it is cleared.
    BOOL m_bAnimation = FALSE;

    // The double-click time the repeat periods derive from, and the
    // pointer a repeat looks at; tests set them.
    static UINT (*m_pfnGetDoubleClickTime)();
    static BOOL(WINAPI* m_pfnGetCursorPos)(LPPOINT lpPoint);

protected:
    SCROLLBAR_POSINFO m_spi;
    std::unique_ptr<SCROLLBAR_TRACKINFO> m_pSBTrack;
    int m_nScrollBarStyle = 0;
    std::unique_ptr<KTKScrollTickMarks> m_pTickMarks;

private:
    void OnTrackButtonMessage(UINT nMessage, POINT point);
    void OnTrackThumbMessage(UINT nMessage, POINT point);
    void OnRepeatTimer();
    void MoveThumb(int px);
    void EndTracking();
    // Hands the tracked messages to the part until the capture goes.
    void RunTrackingLoop(CKTKCaptureMessagePump& pump);
    // Pumps the host's smooth scroll to its end, or until the host goes.
    void WaitForAnimation(HWND hWnd, const BOOL* pbHostGone);
    void StartRepeatTimer(UINT nPeriod);
    // A rectangle of the bar over its whole cross extent, from start to
    // end along the axis.
    static RECT BarRect(const SCROLLBAR_POSINFO& spi, int nAlongStart, int nAlongEnd);
    static int Along(const SCROLLBAR_POSINFO& spi, POINT point) { return spi.fVert ? point.y : point.x; }
    // The pointer in client coordinates of the window.
    static POINT GetClientCursor(HWND hWnd);
    BOOL HasFixedThumb() const;

    // Set while a tracking loop runs: the destructor marks it, so a loop
    // whose host was destroyed by a dispatched message touches it no more.
    BOOL* m_pbHostGone = nullptr;
};
