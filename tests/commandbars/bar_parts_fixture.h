#pragma once
// What the bar-part tests share: flat colours, pixel counting and a hidden
// window that gives a record its client rectangle.

#include <gtest/gtest.h>

#include <algorithm>

#include "canvas.h"
#include "framework/Wnd.h"
#include "test_look.h"
#include "toolkit/commandbars/Control.h"

class BarPartsFixture : public testing::Test {
protected:
    static constexpr COLORREF kBack = RGB(1, 2, 3);
    static constexpr COLORREF kCaption = RGB(30, 60, 90);
    static constexpr COLORREF kCaptionText = RGB(240, 230, 10);
    static constexpr COLORREF kInfoBack = RGB(255, 250, 200);
    static constexpr COLORREF kInfoText = RGB(20, 20, 120);
    static constexpr COLORREF kGrayText = RGB(128, 129, 130);
    static constexpr COLORREF kFace = RGB(200, 201, 202);
    static constexpr COLORREF kShadow = RGB(90, 91, 92);
    static constexpr COLORREF kLight = RGB(250, 251, 252);

    BarPartsFixture()
    {
        look.RefreshMetrics();
        const int indexes[] = {COLOR_3DFACE, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT};
        const COLORREF colors[] = {kFace, kShadow, kLight};
        look.SetColors(3, indexes, colors);
    }

    static int Count(const Canvas& canvas, COLORREF clr, CRect rc = CRect(0, 0, 0, 0))
    {
        if (rc.IsRectEmpty())
            rc = CRect(0, 0, Width(canvas), Height(canvas));
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += canvas.At(x, y) == clr;
        return n;
    }

    // Pixels outside rc that are not clr.
    static int CountOutside(const Canvas& canvas, CRect rc, COLORREF clr)
    {
        int n = 0;
        for (int y = 0; y < Height(canvas); ++y)
            for (int x = 0; x < Width(canvas); ++x)
                n += !rc.PtInRect(CPoint(x, y)) && canvas.At(x, y) != clr;
        return n;
    }

    static int Width(const Canvas& canvas) { return canvas.Width(); }
    static int Height(const Canvas& canvas) { return canvas.Height(); }

    TestLook look;
};

// A control in a selected state (the test look fills selected backgrounds).
class SelectedControl : public CKTKControl {
public:
    explicit SelectedControl(int nSelected) { m_nSelected = nSelected; }
};

// A hidden popup window for a record that reads its client rectangle.
class WindowFor {
public:
    WindowFor(CWnd& wnd, int cx, int cy)
        : m_wnd(wnd)
    {
        EXPECT_TRUE(m_wnd.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, cx, cy, nullptr, nullptr));
    }
    ~WindowFor() { m_wnd.DestroyWindow(); }

    WindowFor(const WindowFor&) = delete;
    WindowFor& operator=(const WindowFor&) = delete;

private:
    CWnd& m_wnd;
};
