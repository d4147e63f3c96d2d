// The demo pane's live windows: they move together, and the pane repaints
// where its glyph row goes below them.

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "demo_live_windows.h"

namespace {

class DemoLiveWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        hPane = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(hPane, nullptr);
        for (const RECT& rc : {RECT{10, 100, 110, 150}, RECT{150, 60, 250, 180}})
            ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, rc.left, rc.top, rc.right - rc.left,
                              rc.bottom - rc.top, hPane, nullptr, nullptr, nullptr);
        ::ValidateRect(hPane, nullptr);
    }
    void TearDown() override { ::DestroyWindow(hPane); }

    bool NeedsPaint(POINT pt) const
    {
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        const bool bIn = ::GetUpdateRgn(hPane, hRgn, FALSE) != ERROR && ::PtInRegion(hRgn, pt.x, pt.y);
        ::DeleteObject(hRgn);
        return bIn;
    }

    std::vector<int> ChildTops() const
    {
        std::vector<int> tops;
        for (HWND hChild = ::GetWindow(hPane, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            RECT rc;
            ::GetWindowRect(hChild, &rc);
            ::MapWindowPoints(nullptr, hPane, reinterpret_cast<POINT*>(&rc), 2);
            tops.push_back(rc.top);
        }
        return tops;
    }

    HWND hPane = nullptr;
};

TEST_F(DemoLiveWindowsTest, WindowsMoveTogetherAndThePaneRepaintsBelowThem)
{
    EXPECT_EQ(GetLiveBottom(hPane), 180);
    MoveLiveWindows(hPane, 40);
    EXPECT_EQ(ChildTops(), (std::vector<int>{140, 100}));
    EXPECT_EQ(GetLiveBottom(hPane), 220);
    // Where the glyph row now goes, below the lowest window: no window
    // left that place, yet it has to be drawn anew.
    EXPECT_TRUE(NeedsPaint(POINT{60, 240}));
    EXPECT_TRUE(NeedsPaint(POINT{300, 390}));
}

TEST_F(DemoLiveWindowsTest, APaneWithoutWindowsHasNoLiveBottom)
{
    ::DestroyWindow(::GetWindow(hPane, GW_CHILD));
    ::DestroyWindow(::GetWindow(hPane, GW_CHILD));
    EXPECT_EQ(GetLiveBottom(hPane), 0);
}

} // namespace
