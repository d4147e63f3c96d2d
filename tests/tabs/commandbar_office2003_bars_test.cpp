// The gradient look's bar backgrounds beyond the top tool bar: tool bars
// docked at the sides, flat floating bars, dock bars by their style bits and
// the dialog bar's gripper, drawn into 32-bit memory DCs and read back.

#include <gtest/gtest.h>

#include <cstdlib>

#include "canvas.h"
#include "framework/ControlBarStyles.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/DialogBar.h"
#include "toolkit/commandbars/DockBar.h"
#include "toolkit/themes/Office2003Theme.h"

// Named, not anonymous: the sources of this program compile in batches.
namespace office2003_bars_look {

constexpr COLORREF kUntouched = RGB(1, 2, 3);

// The blue palette (scheme 1) or none (scheme 0), on a display of many
// colours whatever the test machine has.
class BlueLook : public CKTKOffice2003Theme {
public:
    explicit BlueLook(int nScheme = 1)
    {
        m_nColorScheme = nScheme;
        RefreshMetrics();
    }

protected:
    BOOL IsLowColor() override { return FALSE; }
    int GetSystemTheme() override { return 1; }
};

bool Close(COLORREF a, COLORREF b, int nTolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

TEST(Office2003Bars, SideToolBarsTurnTheGradientAndKeepItToTheFirstColumn)
{
    BlueLook look;
    ASSERT_TRUE(look.m_bPaletteApplied);
    const COLORREF light = look.m_grcToolBar.clrLight;
    const COLORREF dark = look.m_grcToolBar.clrDark;
    const COLORREF shadow = look.m_clrToolBarShadow;
    for (const KTKBarPosition position : {ktkBarLeft, ktkBarRight}) {
        // Two columns: the second starts where a control wraps.
        CKTKCommandBar bar;
        bar.SetPosition(position);
        bar.SetClientSize(CSize(50, 100));
        CKTKControl* pFirst = bar.GetControls()->AddByType(ktkControlButton, 1);
        pFirst->SetRect(CRect(2, 5, 24, 27));
        CKTKControl* pSecond = bar.GetControls()->AddByType(ktkControlButton, 2);
        pSecond->SetRect(CRect(25, 5, 47, 27));
        pSecond->SetFlags(ktkFlagWrapRow);
        Canvas canvas(50, 100, kUntouched);
        look.FillCommandBarEntry(&canvas.Dc(), &bar);

        // The gradient runs across, light at the left, over the first
        // column (to its right end + 1); the rest is the dark colour.
        EXPECT_TRUE(Close(canvas.At(2, 50), light, 16)) << position;
        EXPECT_FALSE(Close(canvas.At(2, 50), dark, 16)) << position;
        EXPECT_EQ(canvas.At(2, 50), canvas.At(2, 90)) << position;
        EXPECT_NE(canvas.At(2, 50), canvas.At(20, 50)) << position;
        for (int x : {25, 35, 48})
            EXPECT_EQ(canvas.At(x, 50), dark) << position << " " << x;
        // The shadow line down the right edge from top + 5, 7 shorter.
        EXPECT_EQ(canvas.At(49, 5), shadow) << position;
        EXPECT_EQ(canvas.At(49, 97), shadow) << position;
        EXPECT_NE(canvas.At(49, 4), shadow) << position;
        EXPECT_NE(canvas.At(49, 98), shadow) << position;
        // The top three rows and the left column are left to the dock
        // background; the body's corners are rounded off.
        EXPECT_TRUE(Close(canvas.At(10, 1), look.m_grcDockBar.clrLight, 8)) << position;
        EXPECT_TRUE(Close(canvas.At(0, 50), look.m_grcDockBar.clrLight, 8)) << position;
        EXPECT_TRUE(Close(canvas.At(1, 3), look.m_grcDockBar.clrLight, 8)) << position;
        EXPECT_TRUE(Close(canvas.At(1, 4), light, 16)) << position;
        EXPECT_FALSE(Close(canvas.At(1, 4), look.m_grcDockBar.clrLight, 8)) << position;
    }
}

TEST(Office2003Bars, SideBarsUnderAParentWithTheStyleBitsHaveAPlainBackground)
{
    BlueLook look;
    const COLORREF light = look.m_grcDockBar.clrLight;
    const COLORREF dark = look.m_grcDockBar.clrDark;
    struct Case {
        const char* name;
        KTKBarPosition position;
        DWORD parentBits;
        bool plain;
    };
    const Case cases[] = {
        {"left", ktkBarLeft, 0, false},
        {"left, parent bit 0x4000", ktkBarLeft, 0x4000, true},
        {"right, parent bit 0x100", ktkBarRight, 0x100, true},
        {"top, parent bit 0x4000", ktkBarTop, 0x4000, false},
    };
    for (const Case& c : cases) {
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 120, nullptr, nullptr)) << c.name;
        parent.ModifyStyle(0, c.parentBits);
        const bool vertical = c.position == ktkBarLeft || c.position == ktkBarRight;
        const CSize size = vertical ? CSize(30, 100) : CSize(100, 30);
        // A plain child window lent to the bar, so the bar has a parent.
        HWND hChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, size.cx, size.cy, parent.GetSafeHwnd(),
                                        nullptr, nullptr, nullptr);
        ASSERT_NE(hChild, nullptr) << c.name;
        CKTKCommandBar bar;
        bar.SetPosition(c.position);
        ASSERT_TRUE(bar.Attach(hChild)) << c.name;
        Canvas canvas(size.cx, size.cy, kUntouched);
        look.FillCommandBarEntry(&canvas.Dc(), &bar);
        // A pixel the body leaves to the background.
        const COLORREF background = vertical ? canvas.At(10, 1) : canvas.At(1, 10);
        if (c.plain) {
            EXPECT_EQ(background, dark) << c.name;
        } else {
            EXPECT_TRUE(Close(background, light, 8)) << c.name;
            EXPECT_NE(background, dark) << c.name;
        }
        ::DestroyWindow(bar.Detach());
        parent.DestroyWindow();
    }
}

TEST(Office2003Bars, FlatFloatingBarShowsTheDockBackgroundInADoubleFrame)
{
    BlueLook look;
    look.m_bFlatToolBar = TRUE;
    CKTKCommandBar bar;
    bar.SetPosition(ktkBarFloating);
    bar.SetClientSize(CSize(60, 30));
    Canvas canvas(60, 30, kUntouched);
    look.FillCommandBarEntry(&canvas.Dc(), &bar);
    const COLORREF frame = look.GetColor(61);
    for (const CPoint pt : {CPoint(0, 15), CPoint(1, 15), CPoint(59, 15), CPoint(58, 15), CPoint(30, 0),
                            CPoint(30, 1), CPoint(30, 29), CPoint(30, 28), CPoint(2, 2), CPoint(57, 2),
                            CPoint(2, 27), CPoint(57, 27)})
        EXPECT_EQ(canvas.At(pt.x, pt.y), frame) << pt.x << "," << pt.y;
    // Inside: the dock background, not the tool-bar gradient.
    EXPECT_TRUE(Close(canvas.At(3, 15), look.m_grcDockBar.clrLight, 8));
    EXPECT_TRUE(Close(canvas.At(30, 15), look.m_grcDockBar.clrLight, 8));
    EXPECT_EQ(canvas.At(3, 15), canvas.At(3, 25));
    EXPECT_NE(canvas.At(3, 3), frame);
}

TEST(Office2003Bars, DockBarsAreAGradientUnlessTheirWindowStyleAsksForAPlainFill)
{
    BlueLook look;
    CKTKCommandBarsCollection commandBars;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    struct Case {
        const char* name;
        DWORD align;
        // Bits added to the dock bar's window style after it is made.
        DWORD windowBits;
        bool plain;
    };
    const Case cases[] = {
        {"top", CBRS_ALIGN_TOP, 0, false},
        {"right", CBRS_ALIGN_RIGHT, 0, false},
        {"left, window bit 0x4000", CBRS_ALIGN_LEFT, 0x4000, true},
        {"bottom, window bit 0x100", CBRS_ALIGN_BOTTOM, 0x100, true},
        {"top, other window bits", CBRS_ALIGN_TOP, 0x0200, false},
    };
    const COLORREF light = look.m_grcDockBar.clrLight;
    const COLORREF dark = look.m_grcDockBar.clrDark;
    ASSERT_FALSE(Close(light, dark, 8));
    for (const Case& c : cases) {
        CKTKDockBar dockBar(&commandBars);
        ASSERT_TRUE(dockBar.CreateDockBar(&parent, WS_CHILD | c.align, 0xE900)) << c.name;
        dockBar.ModifyStyle(0, c.windowBits);
        dockBar.MoveWindow(0, 0, 60, 20);
        Canvas canvas(60, 20, kUntouched);
        look.FillDockBar(&canvas.Dc(), &dockBar);
        if (c.plain) {
            EXPECT_EQ(canvas.At(0, 10), dark) << c.name;
            EXPECT_EQ(canvas.At(59, 10), dark) << c.name;
        } else {
            // Light at the left, spread over at least half the screen, so a
            // short bar stays near the light end.
            EXPECT_TRUE(Close(canvas.At(0, 10), light, 4)) << c.name;
            EXPECT_TRUE(Close(canvas.At(59, 10), light, 12)) << c.name;
            EXPECT_FALSE(Close(canvas.At(59, 10), dark, 4)) << c.name;
            EXPECT_EQ(canvas.At(30, 0), canvas.At(30, 19)) << c.name;
        }
        dockBar.DestroyWindow();
    }
    parent.DestroyWindow();
}

// A dialog bar whose caption is active at will.
class ActiveDialogBar : public CKTKDialogBar {
public:
    void SetActiveCaption(BOOL bActive) { m_bActive = bActive; }
};

TEST(Office2003Bars, DialogBarGripperFillsByTheActiveCaption)
{
    struct Case {
        const char* name;
        int scheme;
        BOOL active;
    };
    const Case cases[] = {
        {"inactive", 1, FALSE},
        {"active", 1, TRUE},
        {"active, no palette", 0, TRUE},
    };
    for (const Case& c : cases) {
        BlueLook look(c.scheme);
        ActiveDialogBar bar;
        bar.SetActiveCaption(c.active);
        bar.SetClientSize(CSize(60, 80));
        const CSize size = look.DrawDialogBarGripper(nullptr, &bar, FALSE);
        EXPECT_EQ(size.cx, 8) << c.name;
        EXPECT_GE(size.cy, 25) << c.name;
        Canvas canvas(60, 80, kUntouched);
        EXPECT_EQ(look.DrawDialogBarGripper(&canvas.Dc(), &bar, TRUE), size) << c.name;
        // The client deflated by 3, as high as the gripper.
        const CRect rc(3, 3, 57, 3 + size.cy);
        const COLORREF top = canvas.At(40, rc.top);
        const COLORREF bottom = canvas.At(40, rc.bottom - 1);
        if (!c.active) {
            EXPECT_TRUE(Close(top, look.m_grcToolBar.clrLight, 16)) << c.name;
            EXPECT_TRUE(Close(bottom, look.m_grcToolBar.clrDark, 16)) << c.name;
        } else if (c.scheme) {
            EXPECT_TRUE(Close(top, look.m_grcChecked.clrLight, 16)) << c.name;
            EXPECT_TRUE(Close(bottom, look.m_grcChecked.clrDark, 16)) << c.name;
        } else {
            EXPECT_EQ(top, look.GetColor(36)) << c.name;
            EXPECT_EQ(bottom, look.GetColor(36)) << c.name;
        }
        EXPECT_EQ(canvas.At(40, rc.bottom), kUntouched) << c.name;
        EXPECT_EQ(canvas.At(2, 10), kUntouched) << c.name;
        // Dots every 4 pixels from top + 4, each over a light dot.
        for (int y = rc.top + 4; y < rc.bottom - 5; y += 4) {
            EXPECT_EQ(canvas.At(5, y), look.GetColor(38)) << c.name << " " << y;
            EXPECT_EQ(canvas.At(7, y + 2), look.GetColor(COLOR_WINDOW)) << c.name << " " << y;
        }
    }
}

} // namespace office2003_bars_look
