/*
 * Draws five scroll bars and sliders inside a single child window and lets the mouse work them.
 * The window passes pointer positions and button presses to its DemoScrollBar objects, which hold
 * range and position and answer the base class through their overrides. A change of position or of
 * the hot part only invalidates the bar's rectangle, and the next WM_PAINT draws all bars again. A
 * left press is handed to the tracking of the first bar that it hits.
 */
#include "demo_scroll.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/Wnd.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/ScrollBarPaintManager.h"
#include "toolkit/commandbars/ScrollBase.h"

namespace scroll_demo_parts {

// One bar of the demo window, scrolling a range of its own.
class DemoScrollBar : public CKTKScrollBase {
public:
    // The position starts in the middle of the range. SetupScrollInfo comes last, when the members
    // that GetScrollInfo reads have their values.
    DemoScrollBar(CWnd* pWnd, CKTKScrollBarPaintManager* pPainter, CRect rc, int nMax, int nPage, int nStyle)
        : m_pWnd(pWnd)
        , m_pPainter(pPainter)
        , m_rc(rc)
        , m_nMax(nMax)
        , m_nPage(nPage)
        , m_nPos(nMax / 2)
    {
        // The shape decides the direction: a rectangle taller than it is wide makes a vertical
        // bar.
        m_spi.fVert = rc.Height() > rc.Width();
        SetScrollBarStyle(nStyle);
        SetupScrollInfo();
    }

    BOOL IsScrollBarEnabled() const override { return TRUE; }
    CWnd* GetParentWindow() const override { return m_pWnd; }
    CRect GetScrollBarRect() override { return m_rc; }
    // Fills in range, page and position only; the structure's other fields stay as the caller set
    // them.
    void GetScrollInfo(SCROLLINFO* pScrollInfo) override
    {
        pScrollInfo->nMin = 0;
        pScrollInfo->nMax = m_nMax;
        pScrollInfo->nPage = static_cast<UINT>(m_nPage);
        pScrollInfo->nPos = m_nPos;
    }
    void DoScroll(int nCode, int nPos) override
    {
        // A zoom slider without a page steps by a tenth.
        const int nPage = m_nPage ? m_nPage : m_nMax / 10;
        switch (nCode) {
        case SB_LINEUP: m_nPos--; break;
        case SB_LINEDOWN: m_nPos++; break;
        case SB_PAGEUP: m_nPos -= nPage; break;
        case SB_PAGEDOWN: m_nPos += nPage; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: m_nPos = nPos; break;
        // Other codes, such as SB_ENDSCROLL, move nothing and cause no redraw.
        default: return;
        }
        // With a page, the last position is the one where the page ends at the end of the range:
        // 99 - 10 + 1 = 90 for the vertical bars. Without one the whole range counts, up to 100
        // for the sliders.
        m_nPos = std::clamp(m_nPos, 0, m_nPage ? m_nMax - m_nPage + 1 : m_nMax);
        // The base's scroll data is set up again from the new position before the redraw is
        // requested.
        SetupScrollInfo();
        RedrawScrollBar();
    }
    void RedrawScrollBar() override { m_pWnd->InvalidateRect(m_rc, FALSE); }
    CKTKScrollBarPaintManager* GetScrollBarPaintManager() const override { return m_pPainter; }

    // The hot part follows the pointer; TRUE when it changed.
    BOOL SetHot(POINT point)
    {
        const int nHot = HitTestScrollBar(point);
        // Pointer moves within the same part end here, so they cause no repainting.
        if (nHot == m_spi.ht)
            return FALSE;
        m_spi.ht = nHot;
        RedrawScrollBar();
        return TRUE;
    }
    void Draw(CDC* pDC) { m_pPainter->DrawScrollBar(pDC, this); }

private:
    // Neither the window nor the painter is owned by the bar; both have to outlive it.
    CWnd* m_pWnd;
    CKTKScrollBarPaintManager* m_pPainter;
    CRect m_rc;
    int m_nMax;
    // 0 for the zoom sliders, which changes both the page step and the upper limit in DoScroll.
    int m_nPage;
    int m_nPos;
};

constexpr int kBarLength = 110;
constexpr int kSliderLength = 150;

} // namespace scroll_demo_parts

class ScrollDemo::Window : public CWnd {
public:
    explicit Window(CKTKPaintManager* pLook)
        : m_pLook(pLook)
        , m_painter(pLook)
    {
        // Create takes the bars' width from m_cxVScroll, so the metrics are refreshed before that.
        m_painter.RefreshMetrics();
    }

    void Create(HWND hParent, POINT ptTopLeft)
    {
        CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, ptTopLeft.x, ptTopLeft.y, 300, scroll_demo_parts::kBarLength + 20,
                 hParent, nullptr);
        const int cx = m_painter.m_cxVScroll;
        const int nStyles[] = {CKTKScrollBase::styleFlat, 1, CKTKScrollBase::styleSystemTheme};
        for (int i = 0; i < 3; ++i) {
            // Bars stand 14 pixels apart: with a cx of 17 they start at 10, 41 and 72.
            const CRect rc(10 + i * (cx + 14), 10, 10 + i * (cx + 14) + cx, 10 + scroll_demo_parts::kBarLength);
            m_bars.push_back(std::make_unique<scroll_demo_parts::DemoScrollBar>(this, &m_painter, rc, 99, 10, nStyles[i]));
        }
        CKTKSliderPaintManager* pSlider = m_pLook->GetSliderPaintManager();
        const int cy = pSlider->m_cyHScroll;
        for (int i = 0; i < 2; ++i) {
            const CRect rc(130, 30 + i * 50, 130 + scroll_demo_parts::kSliderLength, 30 + i * 50 + cy);
            // With a range of 100 and no page, a page step moves these sliders by 10.
            m_bars.push_back(std::make_unique<scroll_demo_parts::DemoScrollBar>(this, pSlider, rc, 100, 0, 0));
        }
        const double ticks[] = {0, 25, 50, 75, 100};
        // The last bar added is the second slider, so the first one keeps no tick marks.
        m_bars.back()->SetTickMarks(ticks, 5);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The casts to short keep positions left of or above the window negative: 0xFFFF becomes
        // -1 and not 65535. Only the mouse messages below use the point.
        const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        // A request for WM_MOUSELEAVE is used up when the message comes, so each move makes it
        // again; otherwise a part could stay hot after the pointer has gone.
        case WM_MOUSEMOVE: {
            TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&tme);
            // Every bar gets the point, so that the one the pointer has just left loses its hot
            // part as well.
            for (auto& pBar : m_bars)
                pBar->SetHot(point);
            return 0;
        }
        case WM_MOUSELEAVE:
            // This point lies outside all the bars' rectangles, which begin at 10 or further in,
            // so no part stays hot.
            for (auto& pBar : m_bars)
                pBar->SetHot({-1, -1});
            return 0;
        case WM_LBUTTONDOWN:
            for (auto& pBar : m_bars) {
                if (pBar->HitTestScrollBar(point) != CKTKScrollBase::htNone) {
                    pBar->PerformTrackInit(m_hWnd, point, pBar->GetScrollBarPosInfo(), (wParam & MK_SHIFT) != 0);
                    break;
                }
            }
            return 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

private:
    void Paint()
    {
        PAINTSTRUCT ps;
        CDC dc;
        dc.Attach(::BeginPaint(m_hWnd, &ps));
        CRect rcClient;
        GetClientRect(&rcClient);
        dc.FillSolidRect(rcClient, m_pLook->GetColor(COLOR_BTNFACE));
        for (auto& pBar : m_bars)
            pBar->Draw(&dc);
        // The device context belongs to BeginPaint and EndPaint, so dc lets go of it before
        // EndPaint.
        dc.Detach();
        ::EndPaint(m_hWnd, &ps);
    }

    CKTKPaintManager* m_pLook;
    CKTKScrollBarPaintManager m_painter;
    // Declared after m_painter, so the bars are destroyed before the painter that three of them
    // point to.
    std::vector<std::unique_ptr<scroll_demo_parts::DemoScrollBar>> m_bars;
};

ScrollDemo::ScrollDemo() = default;

ScrollDemo::~ScrollDemo()
{
    // The pointer is null when Create was not called, and a null handle means there is no window
    // left to destroy; deleting a null pointer does nothing.
    if (m_pWindow && m_pWindow->m_hWnd)
        m_pWindow->DestroyWindow();
    delete m_pWindow;
}

void ScrollDemo::Create(HWND hParent, POINT ptTopLeft, CKTKPaintManager* pLook)
{
    m_pWindow = new Window(pLook);
    m_pWindow->Create(hParent, ptTopLeft);
}
