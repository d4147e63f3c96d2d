// The two Visual Studio looks: the menu bar's hot and open items, bar
// backgrounds, menu separators, the status bar and the borders, drawn into
// 32-bit memory DCs and read back.

#include <gtest/gtest.h>

#include <cstdlib>

#include "canvas.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/StatusBar.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/WinThemeWrapper.h"
#include "toolkit/themes/VisualStudio2008Theme.h"
#include "toolkit/themes/VisualStudio2010Theme.h"

// Named, not anonymous: the sources of this program compile in batches.
namespace visual_studio_bars_look {

// Passed to each canvas as its starting fill, so reading it back means the drawing left that pixel
// alone. No look under test may use this colour, or drawn and undrawn pixels could not be told
// apart.
constexpr COLORREF kUntouched = RGB(1, 2, 3);

// Compares channel by channel, so differences do not add up: with a tolerance of 3, a red of 203
// matches 200 and 204 does not, whatever green and blue do. The channel values widen to int before
// subtracting, so a negative difference reaches abs intact.
bool Near(COLORREF a, COLORREF b, int nTolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// The 2008 look on a system colour theme the test chooses (1 blue, 5 aero).
class Vs2008 : public CKTKVisualStudio2008Theme {
public:
    explicit Vs2008(int nSystemTheme)
        : m_nSystemTheme(nSystemTheme)
    {
        // Called from this constructor's body, where virtual calls already reach the overrides
        // below and m_nSystemTheme is set; during the base constructor neither holds. It comes
        // before SetColors so that the test's colours are laid over the refreshed ones.
        RefreshMetrics();
        // Colours of their own for the window colour and the hot ones.
        const int indexes[] = {COLOR_WINDOW, 31, 32, 33, 50};
        // Paired with indexes by position: 31 gets RGB(240, 200, 100), 32 gets RGB(20, 40, 160)
        // and so on. Both arrays must keep the length given to SetColors, 5.
        const COLORREF colors[] = {RGB(250, 250, 240), RGB(240, 200, 100), RGB(20, 40, 160), RGB(200, 90, 30),
                                   RGB(10, 10, 90)};
        SetColors(5, indexes, colors);
    }

protected:
    // Fixed answer, so the expected colours do not hang on the display the test runs on.
    BOOL IsLowColor() override { return FALSE; }
    int GetSystemTheme() override { return m_nSystemTheme; }

private:
    int m_nSystemTheme;
};

// Builds the state of an item on a bar docked at the top. The cases call an item hot when selected
// is nonzero, and open when bPopuped is set.
KTKControlDrawState ItemState(int barType, int selected, int pressed, BOOL enabled, BOOL open)
{
    KTKControlDrawState state;
    state.bSelected = selected;
    state.bPressed = pressed;
    state.bEnabled = enabled;
    state.bPopuped = open;
    state.barType = barType;
    state.barPosition = ktkBarTop;
    return state;
}

TEST(VisualStudio2008Bars, MenuBarItemsHotAndOpen)
{
    // HotRule is a window-coloured outline with the frame one pixel inside it, OpenFrame has the
    // frame on the outermost pixels, and Office shows neither.
    enum class Kind { HotRule, OpenFrame, Office };
    struct Case {
        const char* name;
        int systemTheme;
        KTKControlDrawState state;
        Kind kind;
        // The fill one pixel inside the hot rule, at the top.
        int fill; // 0 colour 31, 1 hot gradient, 2 open gradient
    };
    // Read together, the rows give the order of precedence: a pressed or disabled item is Office;
    // otherwise a hot item on a menu bar is HotRule, even when open; otherwise an open item is
    // OpenFrame. The fill of the Office rows is not read.
    const Case cases[] = {
        {"hot, no palette", 1, ItemState(ktkBarTypeMenuBar, 1, 0, TRUE, FALSE), Kind::HotRule, 0},
        {"hot, aero palette", 5, ItemState(ktkBarTypeMenuBar, 1, 0, TRUE, FALSE), Kind::HotRule, 1},
        {"hot and open", 1, ItemState(ktkBarTypeMenuBar, 1, 0, TRUE, TRUE), Kind::HotRule, 2},
        {"open, not hot", 1, ItemState(ktkBarTypeMenuBar, 0, 0, TRUE, TRUE), Kind::OpenFrame, 2},
        {"tool-bar button open", 1, ItemState(ktkBarTypeNormal, 1, 0, TRUE, TRUE), Kind::OpenFrame, 2},
        {"hot and pressed", 1, ItemState(ktkBarTypeMenuBar, 1, 1, TRUE, FALSE), Kind::Office, 0},
        {"disabled and hot", 1, ItemState(ktkBarTypeMenuBar, 1, 0, FALSE, FALSE), Kind::Office, 0},
    };
    for (const Case& c : cases) {
        Vs2008 look(c.systemTheme);
        const COLORREF window = look.GetColor(COLOR_WINDOW);
        const COLORREF frame = look.GetColor(32);
        Canvas canvas(40, 24, kUntouched);
        look.DrawRectangle(&canvas.Dc(), CRect(0, 0, 40, 24), c.state);
        // The order must match the numbers in Case::fill. The gradients are represented by their
        // light end, and since the pixel read lies a little way into the fill, the comparison
        // allows 12 per channel.
        const COLORREF fills[] = {look.GetColor(31), look.m_grcHot.clrLight, look.m_grcOpenButton.clrLight};
        switch (c.kind) {
        case Kind::HotRule: {
            // Lines of the window colour, one short at each end.
            EXPECT_EQ(canvas.At(0, 0), kUntouched) << c.name;
            // On a 40 x 24 canvas the last column is 39 and the last row 23. The outline therefore
            // starts at (1, 0) and (0, 1), leaving the corner (0, 0) as it was.
            EXPECT_EQ(canvas.At(1, 0), window) << c.name;
            EXPECT_EQ(canvas.At(0, 1), window) << c.name;
            EXPECT_EQ(canvas.At(39, 12), window) << c.name;
            EXPECT_EQ(canvas.At(20, 23), window) << c.name;
            // The frame one pixel in, its corners half frame, half window.
            EXPECT_EQ(canvas.At(20, 1), frame) << c.name;
            EXPECT_EQ(canvas.At(1, 12), frame) << c.name;
            EXPECT_EQ(canvas.At(38, 12), frame) << c.name;
            EXPECT_EQ(canvas.At(1, 1), CKTKColorManager::MixColorsWeighted(frame, window, 50)) << c.name;
            // The corner diagonally opposite (1, 1): one pixel in from 39 and 23.
            EXPECT_EQ(canvas.At(38, 22), CKTKColorManager::MixColorsWeighted(frame, window, 50)) << c.name;
            EXPECT_TRUE(Near(canvas.At(20, 2), fills[c.fill], 12)) << c.name;
            break;
        }
        case Kind::OpenFrame:
            // Unlike the hot rule, this frame includes its corner pixels, and the fill begins
            // directly below it in row 1.
            EXPECT_EQ(canvas.At(0, 0), frame) << c.name;
            EXPECT_EQ(canvas.At(39, 23), frame) << c.name;
            EXPECT_TRUE(Near(canvas.At(20, 1), fills[2], 12)) << c.name;
            break;
        case Kind::Office:
            // Only rules out the other two kinds: no window colour where the hot outline would
            // run, no frame colour where the inner frame would. The colours actually drawn are
            // left open.
            EXPECT_NE(canvas.At(1, 0), window) << c.name;
            EXPECT_NE(canvas.At(20, 1), frame) << c.name;
            break;
        }
    }
}

// The 2010 look before or since Vista.
class Vs2010 : public CKTKVisualStudio2010Theme {
public:
    explicit Vs2010(BOOL bVista)
        : m_bVista(bVista)
    {
        RefreshMetrics();
    }

    // The status bar's visual style answered by a table that opens every
    // class, or none.
    void SetStatusBarStyle(bool bStyled)
    {
        auto* pTable = new CKTKWinThemeFunctionTable(::GetModuleHandleA("UXTHEME.DLL"), 0x600);
        // The table stores plain pointers, so each replacement must keep the exact signature and
        // WINAPI convention of the function it stands in for. Open and OpenNone share one type,
        // which lets the conditional choose between them.
        pTable->SetFunction(CKTKWinThemeFunctionTable::fnOpenThemeData,
                            reinterpret_cast<void*>(bStyled ? &Open : &OpenNone));
        // Closing is replaced along with opening, because the handle from Open is made up and must
        // not reach the system's CloseThemeData.
        pTable->SetFunction(CKTKWinThemeFunctionTable::fnCloseThemeData, reinterpret_cast<void*>(&Close));
        // The old wrapper is deleted before its pointer is overwritten, so the method can be
        // called repeatedly on one look, as the gripper test does with false and then true.
        delete m_themeStatusBar;
        m_themeStatusBar = new CKTKWinThemeWrapper(FALSE, pTable);
        m_themeStatusBar->OpenThemeData(nullptr, L"STATUS");
    }

protected:
    BOOL IsLowColor() override { return FALSE; }
    BOOL IsVistaOrGreater() override { return m_bVista; }

private:
    // A non-null marker that only says the style was opened; it names no real theme data.
    static HTHEME WINAPI Open(HWND, LPCWSTR) { return reinterpret_cast<HTHEME>(static_cast<INT_PTR>(1)); }
    static HTHEME WINAPI OpenNone(HWND, LPCWSTR) { return nullptr; }
    static HRESULT WINAPI Close(HTHEME) { return S_OK; }

    BOOL m_bVista;
};

// A bar of the menu-bar type.
class Vs2010MenuBar : public CKTKCommandBar {
public:
    Vs2010MenuBar() { m_barType = ktkBarTypeMenuBar; }
};

TEST(VisualStudio2010Bars, MenuBarsAreAGradientSinceVistaElsePlain)
{
    struct Case {
        const char* name;
        BOOL vista;
        KTKBarPosition position;
        // Where the gradient's two ends are read.
        CPoint start;
        CPoint end;
    };
    // The bars are 60 x 60, so 59 is the last row or column. A top bar shades downwards and is
    // read at two heights in column 30; a left bar shades to the right and is read at two columns
    // in row 30.
    const Case cases[] = {
        {"top, since Vista", TRUE, ktkBarTop, CPoint(30, 0), CPoint(30, 59)},
        {"left, since Vista", TRUE, ktkBarLeft, CPoint(0, 30), CPoint(59, 30)},
        {"top, before Vista", FALSE, ktkBarTop, CPoint(30, 0), CPoint(30, 59)},
    };
    for (const Case& c : cases) {
        Vs2010 look(c.vista);
        Vs2010MenuBar bar;
        bar.SetPosition(c.position);
        // CreateEx is not called for this bar, so its size is supplied by hand, and both size and
        // position must be set before the fill.
        bar.SetClientSize(CSize(60, 60));
        Canvas canvas(60, 60, kUntouched);
        look.FillCommandBarEntry(&canvas.Dc(), &bar);
        if (c.vista) {
            EXPECT_TRUE(Near(canvas.At(c.start.x, c.start.y), RGB(200, 209, 224), 3)) << c.name;
            EXPECT_TRUE(Near(canvas.At(c.end.x, c.end.y), RGB(174, 185, 205), 3)) << c.name;
            // Even across the gradient's direction.
            const CPoint across = c.position == ktkBarLeft ? CPoint(0, 50) : CPoint(50, 0);
            // For the top bar this compares (50, 0) with (30, 0), for the left bar (0, 50) with
            // (0, 30). The match is exact because the shade may change along one axis only.
            EXPECT_EQ(canvas.At(across.x, across.y), canvas.At(c.start.x, c.start.y)) << c.name;
        } else {
            // The same exact colour at both ends shows that there is no gradient.
            EXPECT_EQ(canvas.At(c.start.x, c.start.y), RGB(173, 186, 206)) << c.name;
            EXPECT_EQ(canvas.At(c.end.x, c.end.y), RGB(173, 186, 206)) << c.name;
        }
    }

    // A floating menu bar is the gradient look's: a frame of colour 61.
    Vs2010 look(TRUE);
    Vs2010MenuBar floating;
    // Only the position differs from the docked cases since Vista, so the position alone selects
    // the framed drawing. The pixel read is halfway down the left edge.
    floating.SetPosition(ktkBarFloating);
    floating.SetClientSize(CSize(60, 30));
    Canvas canvas(60, 30, kUntouched);
    look.FillCommandBarEntry(&canvas.Dc(), &floating);
    EXPECT_EQ(canvas.At(0, 15), look.GetColor(61));
}

TEST(VisualStudio2010Bars, DockedToolBarsAreARoundedDarkBody)
{
    struct Case {
        KTKBarPosition position;
        CSize client;
        // The body's rectangle inside the client.
        CRect inner;
    };
    // The body is inset on its left and top only and reaches the client's far edges. The inset is
    // 2 along the bar's length and 1 across it, so the side bars swap the two numbers.
    const Case cases[] = {
        {ktkBarTop, CSize(60, 26), CRect(2, 1, 60, 26)},
        {ktkBarBottom, CSize(60, 26), CRect(2, 1, 60, 26)},
        {ktkBarLeft, CSize(26, 60), CRect(1, 2, 26, 60)},
        {ktkBarRight, CSize(26, 60), CRect(1, 2, 26, 60)},
    };
    for (const BOOL vista : {TRUE, FALSE}) {
        Vs2010 look(vista);
        // The expected colours come from the look itself, as this test is about where each one
        // lands. The outcome must be the same before and since Vista.
        const COLORREF body = look.m_grcToolBar.clrDark;
        const COLORREF border = look.m_clrToolBarShadow;
        const COLORREF dock = look.m_grcDockBar.clrLight;
        for (const Case& c : cases) {
            CKTKCommandBar bar;
            bar.SetPosition(c.position);
            bar.SetClientSize(c.client);
            Canvas canvas(c.client.cx, c.client.cy, kUntouched);
            look.FillCommandBarEntry(&canvas.Dc(), &bar);
            const CRect& r = c.inner;
            // For the top bar this is (31, 13), well clear of the rounded corners; for the left
            // bar it is (13, 31).
            const CPoint centre = r.CenterPoint();
            EXPECT_EQ(canvas.At(centre.x, centre.y), body) << c.position << " " << vista;
            // The rounded border: straight from 3 in, the corner pixel one in
            // diagonally at full strength.
            EXPECT_EQ(canvas.At(centre.x, r.top), border) << c.position << " " << vista;
            EXPECT_EQ(canvas.At(centre.x, r.bottom - 1), border) << c.position << " " << vista;
            EXPECT_EQ(canvas.At(r.left, centre.y), border) << c.position << " " << vista;
            EXPECT_EQ(canvas.At(r.right - 1, centre.y), border) << c.position << " " << vista;
            // For the top bar (3, 2) carries the full border colour while the corner itself, (2,
            // 1), must not. That pair of checks is what makes the corner round.
            EXPECT_EQ(canvas.At(r.left + 1, r.top + 1), border) << c.position << " " << vista;
            EXPECT_NE(canvas.At(r.left, r.top), border) << c.position << " " << vista;
            // Outside the body: the dock background.
            EXPECT_TRUE(Near(canvas.At(0, 0), dock, 2)) << c.position << " " << vista;
            // These points fall in the narrow strips beside and above the body, column 1 and row 0
            // for a top bar. The dock background is held as a gradient, hence the small tolerance.
            EXPECT_TRUE(Near(canvas.At(r.left - 1, centre.y), dock, 2)) << c.position << " " << vista;
            EXPECT_TRUE(Near(canvas.At(centre.x, r.top - 1), dock, 2)) << c.position << " " << vista;
        }
    }
}

TEST(VisualStudio2010Bars, MenuSeparatorIsOneLineInTheSeparatorColour)
{
    for (const BOOL vista : {TRUE, FALSE}) {
        Vs2010 look(vista);
        const COLORREF separator = look.m_clrSeparator;
        EXPECT_EQ(separator, vista ? RGB(190, 195, 203) : RGB(189, 195, 206));
        CKTKPopupBar popup;
        popup.SetClientSize(CSize(120, 80));
        CKTKControl item;
        item.SetRect(CRect(3, 30, 100, 50));
        // With FALSE as the last argument the call only measures, so a null DC will do.
        EXPECT_EQ(look.DrawCommandBarSeparator(nullptr, &popup, &item, FALSE), CSize(3, 3));
        Canvas line(120, 80, kUntouched);
        look.DrawCommandBarSeparator(&line.Dc(), &popup, &item, TRUE);
        // From past the icon column and the text gap of 10.
        const int x0 = 3 + look.GetPopupIconColumnWidth(&popup) + 10 - 1;
        // The item's top is 30 and the line lies 2 above it, in row 28. It starts at 12 plus the
        // icon column's width and ends at 100, the item's right edge, that pixel included.
        EXPECT_EQ(line.At(x0, 28), separator) << vista;
        EXPECT_EQ(line.At(100, 28), separator) << vista;
        // The neighbours beyond both ends and the rows above and below stay untouched, which fixes
        // the line's length and its thickness of one pixel.
        EXPECT_EQ(line.At(x0 - 1, 28), kUntouched) << vista;
        EXPECT_EQ(line.At(101, 28), kUntouched) << vista;
        EXPECT_EQ(line.At(50, 29), kUntouched) << vista;
        EXPECT_EQ(line.At(50, 27), kUntouched) << vista;

        CKTKControl column;
        column.SetRect(CRect(60, 3, 110, 20));
        column.SetRowRect(CRect(60, 3, 110, 70));
        // Wrapping turns the separator into a vertical line between columns. It stands at x = 58,
        // 2 left of the item, and runs from y = 2 down to 70, the bottom of the row rectangle
        // rather than the item's own 20.
        column.SetWrap(TRUE);
        Canvas broken(120, 80, kUntouched);
        look.DrawCommandBarSeparator(&broken.Dc(), &popup, &column, TRUE);
        EXPECT_EQ(broken.At(58, 2), separator) << vista;
        EXPECT_EQ(broken.At(58, 70), separator) << vista;
        EXPECT_EQ(broken.At(58, 71), kUntouched) << vista;
        EXPECT_EQ(broken.At(59, 30), kUntouched) << vista;
    }
}

TEST(VisualStudio2010Bars, StatusBarIsDarkAndItsStyledGripperIsTenDots)
{
    Vs2010 look(TRUE);
    CKTKStatusBar statusBar;
    // The fill is given a status bar with a real window, the same size as the canvas and never
    // shown. The assertion stops the test here if the window cannot be made.
    ASSERT_TRUE(statusBar.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 80, 22, nullptr, nullptr));
    Canvas filled(80, 22, kUntouched);
    look.FillStatusBar(&filled.Dc(), &statusBar);
    for (const CPoint pt : {CPoint(0, 0), CPoint(40, 11), CPoint(79, 21)})
        EXPECT_EQ(filled.At(pt.x, pt.y), RGB(41, 57, 85)) << pt.x << "," << pt.y;
    statusBar.DestroyWindow();

    // Without a style: the classic grip, none of the dots' colours.
    const CRect rc(0, 0, 40, 22);
    // The gripper takes only a DC and a rectangle, so the status bar window can already be gone.
    // The pixel checked, (36, 18), is where the first styled dot would have its brightest corner.
    look.SetStatusBarStyle(false);
    Canvas classic(40, 22, kUntouched);
    look.DrawStatusBarGripper(&classic.Dc(), rc);
    EXPECT_NE(classic.At(36, 18), RGB(248, 249, 250));

    look.SetStatusBarStyle(true);
    Canvas styled(40, 22, kUntouched);
    look.DrawStatusBarGripper(&styled.Dc(), rc);
    // The dots form a triangle in the bottom right corner. Row 0 is the lowest, with y = 18 and x
    // = 36, 33, 30 and 27; each row above has one dot fewer, so 4 + 3 + 2 + 1 make 10.
    int dots = 0;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const int x = rc.right - 4 - col * 3;
            const int y = rc.bottom - 4 - row * 3;
            if (col < 4 - row) {
                // Each dot is 2 x 2 pixels in four shades, lightest at its top left and darkest at
                // its bottom right. Steps of 3 leave a one-pixel gap between dots.
                EXPECT_EQ(styled.At(x, y), RGB(248, 249, 250)) << row << "," << col;
                EXPECT_EQ(styled.At(x + 1, y), RGB(198, 206, 221)) << row << "," << col;
                EXPECT_EQ(styled.At(x, y + 1), RGB(227, 231, 238)) << row << "," << col;
                EXPECT_EQ(styled.At(x + 1, y + 1), RGB(170, 183, 205)) << row << "," << col;
                ++dots;
            } else {
                EXPECT_EQ(styled.At(x, y), kUntouched) << row << "," << col;
            }
        }
    }
    EXPECT_EQ(dots, 10);
    // (24, 18) is where a fifth dot of the lowest row would start, and (38, 20) lies in the margin
    // just past the corner dot, which ends at (37, 19).
    EXPECT_EQ(styled.At(rc.right - 4 - 12, rc.bottom - 4), kUntouched);
    EXPECT_EQ(styled.At(rc.right - 2, rc.bottom - 2), kUntouched);
}

// A tool bar shown as a popup.
class Vs2010PopupToolBar : public CKTKCommandBar {
public:
    Vs2010PopupToolBar() { SetPosition(ktkBarPopup); }
};

TEST(VisualStudio2010Bars, BordersByBarTypeAndPosition)
{
    Vs2010 look(TRUE);
    CKTKPopupBar popup;
    CKTKPopupBar tornOff;
    tornOff.SetPosition(ktkBarFloating);
    CKTKCommandBar top;
    top.SetPosition(ktkBarTop);
    CKTKCommandBar left;
    left.SetPosition(ktkBarLeft);
    Vs2010PopupToolBar popupToolBar;
    struct Case {
        const char* name;
        CKTKCommandBar* pBar;
        CRect borders;
    };
    // Here a CRect carries four border widths, left, top, right and bottom, not an area: the top
    // tool bar has 4 on its left and 2 elsewhere. The two menus differ only in position, as do the
    // three tool bars.
    const Case cases[] = {
        {"menu shown as a popup", &popup, CRect(3, 3, 3, 3)},
        {"menu floating", &tornOff, CRect(2, 2, 2, 2)},
        {"tool bar shown as a popup", &popupToolBar, CRect(2, 2, 2, 2)},
        {"top tool bar", &top, CRect(4, 2, 2, 2)},
        {"left tool bar", &left, CRect(2, 2, 2, 2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(look.GetCommandBarBorders(c.pBar), c.borders) << c.name;
}

} // namespace visual_studio_bars_look
