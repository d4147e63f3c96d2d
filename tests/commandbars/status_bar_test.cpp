// Message-bar and status-bar parts: content rectangles, fills, buttons,
// pane borders, switch panes and pane text.

#include <gtest/gtest.h>

#include "bar_parts_fixture.h"
#include "toolkit/commandbars/DockBar.h"
#include "toolkit/commandbars/MessageBarWnd.h"
#include "toolkit/commandbars/StatusBar.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIconImage.h"

namespace {

// Each state's icon has its own strong channel, so a single pixel read from the canvas tells which
// of the three images was drawn.
constexpr COLORREF kNormalIcon = RGB(220, 0, 0);
constexpr COLORREF kDisabledIcon = RGB(0, 220, 0);
constexpr COLORREF kCheckedIcon = RGB(0, 0, 220);

// An opaque 16 x 16 icon image of one colour.
void SetSolidIcon(CKTKImageManager& manager, UINT nCommand, COLORREF clr, int nState)
{
    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, 16, 16, &pBits);
    auto* pPixel = static_cast<DWORD*>(pBits);
    // A 32-bit DIB holds a pixel as 0xAARRGGBB, while a COLORREF is 0x00BBGGRR, so the channels
    // have to be put together anew. RGB(220, 0, 0), which is 0x000000DC as a COLORREF, becomes
    // 0xFFDC0000 here. The top byte 0xFF keeps the icon opaque; with alpha 0 the background could
    // show through and the pixel tests would fail.
    for (int i = 0; i < 16 * 16; ++i)
        pPixel[i] = 0xFF000000 | GetRValue(clr) << 16 | GetGValue(clr) << 8 | GetBValue(clr);
    CKTKImageManagerIconImage image;
    image.SetBitmap(hBitmap);
    EXPECT_TRUE(manager.SetIcon(image, nCommand, CSize(16, 16), nState));
}

// Gives the look a fixed tooltip background, so the expected content colour does not depend on the
// desktop's settings.
class MessageBarTest : public BarPartsFixture {
protected:
    MessageBarTest()
    {
        const int indexes[] = {COLOR_INFOBK};
        const COLORREF colors[] = {kInfoBack};
        look.SetColors(1, indexes, colors);
    }

    CKTKMessageBarWnd bar;
};

// The content is the client area less the borders, and a close button moves its right edge to that
// button's left side, still less the right border. In the 200 x 30 window, borders 2, 3, 4, 5 give
// right = 200 - 4 = 196 and bottom = 30 - 5 = 25; with the close button at 182 the right edge
// becomes 182 - 4 = 178.
TEST_F(MessageBarTest, ContentStopsBeforeTheCloseButton)
{
    struct Case {
        CRect borders;
        bool bClose;
        CRect expected;
    } cases[] = {
        {{0, 0, 0, 0}, false, {0, 0, 200, 30}},
        {{2, 3, 4, 5}, false, {2, 3, 196, 25}},
        {{2, 3, 4, 5}, true, {2, 3, 178, 25}},
        {{0, 0, 0, 0}, true, {0, 0, 182, 30}},
    };
    for (const Case& c : cases) {
        // A new bar for each case, because buttons added for one case would still be there for the
        // next.
        CKTKMessageBarWnd messageBar;
        WindowFor messageWindow(messageBar, 200, 30);
        messageBar.m_rcBorders = c.borders;
        // An ordinary button in the middle of the bar is there in every case and must not shorten
        // the content; just the SC_CLOSE one does.
        messageBar.AddButton(1, CRect(100, 5, 140, 25));
        if (c.bClose)
            messageBar.AddButton(SC_CLOSE, CRect(182, 8, 196, 22));
        EXPECT_EQ(messageBar.GetContentRect(), c.expected) << c.borders.left << " " << c.bClose;
    }
}

// Ids need not be unique, and the search goes by the order of adding. An unknown id gives null,
// and so does SC_CLOSE as long as no close button was added.
TEST_F(MessageBarTest, FindButtonGivesTheFirstWithTheId)
{
    CKTKMessageBarButton* pFirst = bar.AddButton(7, CRect(0, 0, 10, 10));
    bar.AddButton(7, CRect(20, 0, 30, 10));
    EXPECT_EQ(bar.FindButton(7), pFirst);
    EXPECT_EQ(bar.FindButton(8), nullptr);
    EXPECT_EQ(bar.FindButton(SC_CLOSE), nullptr);
}

// Checks three layers: the face over the whole client area, a one-pixel shadow frame on the
// content's edge, and the info colour inside it. With these borders the content is (4, 3, 54, 18),
// 50 x 15 pixels, so 48 x 13 = 624 pixels are left for the info colour.
TEST_F(MessageBarTest, FillFramesTheContent)
{
    WindowFor window(bar, 60, 20);
    bar.m_rcBorders = CRect(4, 3, 6, 2);
    Canvas canvas(60, 20, kBack);
    look.FillMessageBar(&canvas.Dc(), &bar);
    const CRect content = bar.GetContentRect();
    EXPECT_EQ(canvas.At(1, 1), kFace);
    EXPECT_EQ(canvas.At(59, 19), kFace);
    EXPECT_EQ(canvas.At(content.left, content.top), kShadow);
    // Right and bottom of a CRect lie just outside it, so the last framed pixel is one less on
    // both axes.
    EXPECT_EQ(canvas.At(content.right - 1, content.bottom - 1), kShadow);
    EXPECT_EQ(canvas.At(content.left + 1, content.top + 1), kInfoBack);
    EXPECT_EQ(Count(canvas, kInfoBack), (content.Width() - 2) * (content.Height() - 2));
}

// An idle ordinary button gets a shadow frame around the face colour, while an idle close button
// leaves the background alone and shows its cross only. Hot or pressed buttons of either kind are
// filled through the look's DrawRectangle, which the flat kRectangle colour reveals.
TEST_F(MessageBarTest, ButtonsAndTheCloseCross)
{
    // The cross is drawn with whatever pen the caller has selected, so a colour used nowhere else
    // makes its pixels easy to find.
    constexpr COLORREF kPen = RGB(9, 99, 199);
    const CRect rc(4, 4, 24, 24);
    struct Case {
        UINT nId;
        BOOL bHot;
        BOOL bPressed;
        COLORREF corner;
        COLORREF inside;
        bool bCross;
    } cases[] = {
        {1, FALSE, FALSE, kShadow, kFace, false},
        {1, TRUE, FALSE, TestLook::kRectangle, TestLook::kRectangle, false},
        {1, FALSE, TRUE, TestLook::kRectangle, TestLook::kRectangle, false},
        {SC_CLOSE, FALSE, FALSE, kBack, kBack, true},
        {SC_CLOSE, TRUE, FALSE, TestLook::kRectangle, TestLook::kRectangle, true},
    };
    for (const Case& c : cases) {
        CKTKMessageBarButton button;
        button.nId = c.nId;
        button.rcButton = rc;
        button.bHot = c.bHot;
        button.bPressed = c.bPressed;
        Canvas canvas(28, 28, kBack);
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, kPen);
        CPen* pOld = canvas.Dc().SelectObject(&pen);
        look.DrawMessageBarButton(&canvas.Dc(), &button);
        // The old pen goes back before the end of the pass, because pen is destroyed before canvas
        // and GDI does not delete a pen that is still selected into a DC.
        canvas.Dc().SelectObject(pOld);
        const CPoint centre = rc.CenterPoint();
        EXPECT_EQ(canvas.At(rc.left, rc.top), c.corner) << c.nId << c.bHot << c.bPressed;
        EXPECT_EQ(canvas.At(rc.left + 2, rc.top + 2), c.inside) << c.nId << c.bHot << c.bPressed;
        // The centre is (14, 14), so the points are (10, 11), (11, 11), (10, 17) and (17, 11): two
        // neighbours in the cross's top row and the ends of its other diagonal. On a button
        // without a cross none of them may have the pen's colour.
        for (CPoint pt : {CPoint(centre.x - 4, centre.y - 3), CPoint(centre.x - 3, centre.y - 3),
                          CPoint(centre.x - 4, centre.y + 3), CPoint(centre.x + 3, centre.y - 3)})
            EXPECT_EQ(canvas.At(pt.x, pt.y) == kPen, c.bCross) << c.nId << " " << pt.x << "," << pt.y;
        EXPECT_EQ(CountOutside(canvas, rc, kBack), 0);
    }
}

// Supplies a bar whose image manager knows command 1 in three states, and one pane belonging to
// that bar.
class StatusBarTest : public BarPartsFixture {
protected:
    StatusBarTest()
    {
        auto* pImages = new CKTKImageManager;
        SetSolidIcon(*pImages, 1, kNormalIcon, ktkImageNormal);
        SetSolidIcon(*pImages, 1, kDisabledIcon, ktkImageDisabled);
        SetSolidIcon(*pImages, 1, kCheckedIcon, ktkImageChecked);
        statusBar.SetImageManager(pImages);
    }

    CKTKStatusBar statusBar;
    // Declared after statusBar because it takes that bar's address, and therefore also destroyed
    // before it.
    CKTKStatusPane pane{&statusBar};
};

// Both canvases are larger than the windows, so a fill sized by the canvas instead of the client
// area would give a wrong count: 800 pixels are expected for the status bar and 300 for the dock
// bar.
TEST_F(StatusBarTest, BarAndDockBarFillTheirClientArea)
{
    WindowFor window(statusBar, 40, 20);
    Canvas canvas(50, 30, kBack);
    look.FillStatusBar(&canvas.Dc(), &statusBar);
    EXPECT_EQ(Count(canvas, kFace), 40 * 20);
    EXPECT_EQ(CountOutside(canvas, CRect(0, 0, 40, 20), kBack), 0);

    CKTKDockBar dockBar;
    WindowFor dockWindow(dockBar, 30, 10);
    Canvas dock(50, 30, kBack);
    look.FillDockBar(&dock.Dc(), &dockBar);
    EXPECT_EQ(Count(dock, kFace), 30 * 10);
}

// A sunken edge is dark at the top left and light at the bottom right, with the inside left
// untouched. The rectangle (2, 2, 28, 18) has its last pixel at (27, 17). A pane that acts as a
// button gets no edge here.
TEST_F(StatusBarTest, PaneEntryIsSunkenUnlessAButton)
{
    for (BOOL bButton : {FALSE, TRUE}) {
        pane.m_bButton = bButton;
        Canvas canvas(30, 20, kBack);
        look.DrawStatusBarPaneEntry(&canvas.Dc(), CRect(2, 2, 28, 18), &pane, FALSE);
        EXPECT_EQ(canvas.At(2, 2), bButton ? kBack : kShadow);
        EXPECT_EQ(canvas.At(27, 17), bButton ? kBack : kLight);
        EXPECT_EQ(canvas.At(10, 10), kBack);
    }
}

// Any one of the three states is enough for a border. TestLook::DrawRectangle paints nothing when
// no state is set, so the idle case expects the bare background.
TEST_F(StatusBarTest, PaneBorderOnlyForHotPressedOrChecked)
{
    struct Case {
        bool bHot;
        BOOL bPressed;
        BOOL bChecked;
        bool bDrawn;
    } cases[] = {
        {false, FALSE, FALSE, false}, {true, FALSE, FALSE, true}, {false, TRUE, FALSE, true}, {false, FALSE, TRUE, true}};
    for (const Case& c : cases) {
        // The bar, not the pane, remembers which pane is hot, so it has to be set or cleared for
        // each case.
        statusBar.SetHotPane(c.bHot ? &pane : nullptr);
        pane.m_bPressed = c.bPressed;
        pane.m_bChecked = c.bChecked;
        Canvas canvas(20, 10, kBack);
        look.DrawStatusBarPaneBorder(&canvas.Dc(), CRect(0, 0, 20, 10), &pane);
        EXPECT_EQ(canvas.At(5, 5), c.bDrawn ? TestLook::kRectangle : kBack) << c.bHot << c.bPressed << c.bChecked;
    }
}

// With a null DC the call only measures: it returns 18 pixels per switch, 3 x 18 = 54, and nothing
// for an empty pane. The ids 101 to 103 have no icon in the fixture's manager, so no image covers
// the counted pixels.
TEST_F(StatusBarTest, SwitchPaneGivesEachSwitch18Pixels)
{
    CKTKStatusSwitchPane switches(&statusBar);
    EXPECT_EQ(look.DrawStatusBarSwitchPane(nullptr, CRect(0, 0, 100, 20), &switches), 0);
    switches.AddSwitch(101);
    switches.AddSwitch(102).bChecked = TRUE;
    switches.AddSwitch(103).bHot = TRUE;
    EXPECT_EQ(look.DrawStatusBarSwitchPane(nullptr, CRect(0, 0, 100, 20), &switches), 54);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(switches.GetSwitch(i).nWidth, 18);
    Canvas canvas(70, 20, kBack);
    EXPECT_EQ(look.DrawStatusBarSwitchPane(&canvas.Dc(), CRect(10, 0, 70, 20), &switches), 54);
    // From x = 10 the bands are 10 to 28, 28 to 46 and 46 to 64. The first switch is idle and
    // stays bare, the second is checked and the third hot, so each of those two fills its band of
    // 18 x 20 = 360 pixels.
    EXPECT_EQ(Count(canvas, TestLook::kRectangle, CRect(10, 0, 28, 20)), 0);
    EXPECT_EQ(Count(canvas, TestLook::kRectangle, CRect(28, 0, 46, 20)), 18 * 20);
    EXPECT_EQ(Count(canvas, TestLook::kRectangle, CRect(46, 0, 64, 20)), 18 * 20);
    // The total equals the two bands together, so nothing is filled beyond them.
    EXPECT_EQ(Count(canvas, TestLook::kRectangle), 2 * 18 * 20);
}

// All three switches share command 1, so only their state chooses the image. Disabled wins over
// checked, as the last case shows. The icon's own colours are expected, not the kImage that
// TestLook::DrawImage would paint.
TEST_F(StatusBarTest, SwitchIconsShowTheirState)
{
    CKTKStatusSwitchPane switches(&statusBar);
    struct Case {
        BOOL bEnabled;
        BOOL bChecked;
        COLORREF expected;
    } cases[] = {{TRUE, FALSE, kNormalIcon}, {TRUE, TRUE, kCheckedIcon}, {FALSE, TRUE, kDisabledIcon}};
    for (const Case& c : cases) {
        KTKStatusSwitch& item = switches.AddSwitch(1);
        item.bEnabled = c.bEnabled;
        item.bChecked = c.bChecked;
    }
    // Without a DC nothing is painted, so an empty rectangle will do for this measuring pass.
    look.DrawStatusBarSwitchPane(nullptr, CRect(), &switches);
    for (int nPaneEnabled = 0; nPaneEnabled <= 1; ++nPaneEnabled) {
        switches.m_bEnabled = nPaneEnabled;
        Canvas canvas(80, 20, kBack);
        look.DrawStatusBarSwitchPane(&canvas.Dc(), CRect(0, 0, 80, 20), &switches);
        // A disabled pane disables every switch.
        for (int i = 0; i < 3; ++i) {
            // A 16 x 16 icon centred in an 18 x 20 band.
            const COLORREF expected = nPaneEnabled ? cases[i].expected : kDisabledIcon;
            // The margins are (18 - 16) / 2 = 1 and (20 - 16) / 2 = 2. Switch 2 therefore has its
            // icon from x = 37 to 52 and y = 2 to 17, and the two opposite corners prove both
            // place and size.
            EXPECT_EQ(canvas.At(i * 18 + 1, 2), expected) << i << " " << nPaneEnabled;
            EXPECT_EQ(canvas.At(i * 18 + 16, 17), expected) << i << " " << nPaneEnabled;
        }
    }
}

TEST_F(StatusBarTest, PaneIconStandsLeftOfTheText)
{
    // Both text colours are the same black, so one count finds the text whether the pane is
    // enabled or not.
    look.m_clrText = RGB(0, 0, 0);
    look.m_clrDisabledText = RGB(0, 0, 0);
    pane.m_nIconId = 1;
    pane.m_strText = L"Ready";
    for (BOOL bEnabled : {TRUE, FALSE}) {
        pane.m_bEnabled = bEnabled;
        Canvas canvas(80, 20, kBack);
        look.DrawStatusBarPane(&canvas.Dc(), CRect(0, 0, 80, 20), &pane);
        const COLORREF icon = bEnabled ? kNormalIcon : kDisabledIcon;
        EXPECT_EQ(canvas.At(0, 2), icon);
        EXPECT_EQ(canvas.At(15, 17), icon);
        EXPECT_EQ(canvas.At(16, 10), kBack);
        EXPECT_EQ(canvas.At(17, 10), kBack);
        // The text starts two pixels after the icon.
        EXPECT_EQ(Count(canvas, RGB(0, 0, 0), CRect(0, 0, 18, 20)), 0);
        // How many pixels the glyphs cover depends on the font, so the test asks only that there
        // are some.
        EXPECT_GT(Count(canvas, RGB(0, 0, 0), CRect(18, 0, 80, 20)), 0);
    }
}

// A pane's own colour comes first, even over the hot button's colour, and the look's colour fills
// in where none is set. The own colour for enabled text is not used for disabled text: the third
// case falls back to the look's grey.
TEST_F(StatusBarTest, PaneTextColourAndVisibility)
{
    constexpr COLORREF kOwn = RGB(0, 130, 0);
    constexpr COLORREF kOwnDisabled = RGB(130, 0, 0);
    look.m_clrText = RGB(10, 10, 10);
    look.m_clrDisabledText = RGB(140, 140, 140);
    struct Case {
        const char* name;
        BOOL bEnabled;
        BOOL bShowDisabled;
        // CLR_INVALID here means that the pane has no colour of its own; as the expected colour it
        // means that no text is drawn at all.
        COLORREF own;
        COLORREF ownDisabled;
        BOOL bButton;
        bool bHot;
        COLORREF expected;
    } cases[] = {
        {"enabled", TRUE, TRUE, CLR_INVALID, CLR_INVALID, FALSE, false, RGB(10, 10, 10)},
        {"own colour", TRUE, TRUE, kOwn, kOwnDisabled, FALSE, false, kOwn},
        {"disabled", FALSE, TRUE, kOwn, CLR_INVALID, FALSE, false, RGB(140, 140, 140)},
        {"own disabled colour", FALSE, TRUE, kOwn, kOwnDisabled, FALSE, false, kOwnDisabled},
        {"disabled text hidden", FALSE, FALSE, kOwn, kOwnDisabled, FALSE, false, CLR_INVALID},
        {"hot button", TRUE, TRUE, CLR_INVALID, CLR_INVALID, TRUE, true, TestLook::kRectangleText},
        {"hot button, own colour", TRUE, TRUE, kOwn, CLR_INVALID, TRUE, true, kOwn},
    };
    for (const Case& c : cases) {
        pane.m_strText = L"Ready";
        pane.m_bEnabled = c.bEnabled;
        pane.m_clrText = c.own;
        pane.m_clrTextDisabled = c.ownDisabled;
        pane.m_bButton = c.bButton;
        statusBar.SetDrawDisabledText(c.bShowDisabled);
        statusBar.SetHotPane(c.bHot ? &pane : nullptr);
        Canvas canvas(80, 20, kBack);
        look.DrawStatusBarPane(&canvas.Dc(), CRect(0, 0, 80, 20), &pane);
        if (c.expected == CLR_INVALID) {
            EXPECT_EQ(Count(canvas, kBack), 80 * 20) << c.name;
            continue;
        }
        EXPECT_GT(Count(canvas, c.expected), 0) << c.name;
    }
}

// A pane with borders fills its background one pixel in from the edge, so (0, 0) keeps the canvas
// colour and (1, 1) has the fill. SBPS_NOBORDERS lets the fill reach the corner. Alignment 0 puts
// the text left, 1 in the centre and 2 right, which is read back from the outermost ink columns.
TEST_F(StatusBarTest, PaneBackgroundAndAlignment)
{
    constexpr COLORREF kFill = RGB(0, 200, 200);
    constexpr COLORREF kInk = RGB(0, 0, 0);
    look.m_clrText = kInk;
    pane.m_strText = L"Ready";
    pane.m_clrBackground = kFill;
    struct Case {
        UINT nStyle;
        int nAlignment;
        COLORREF corner;
    } cases[] = {{0, 0, kBack}, {SBPS_NOBORDERS, 1, kFill}, {0, 2, kBack}};
    int textLeft[3] = {};
    int textRight[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        pane.m_nStyle = c.nStyle;
        pane.m_nAlignment = c.nAlignment;
        Canvas canvas(120, 20, kBack);
        look.DrawStatusBarPane(&canvas.Dc(), CRect(0, 0, 120, 20), &pane);
        EXPECT_EQ(canvas.At(0, 0), c.corner) << i;
        EXPECT_EQ(canvas.At(1, 1), kFill) << i;
        // Starts at the far edge so that any ink lowers it; textRight starts at 0 and can only
        // grow.
        textLeft[i] = 120;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 120; ++x)
                if (canvas.At(x, y) == kInk) {
                    textLeft[i] = std::min(textLeft[i], x);
                    // One past the last ink column, so that 120 - textRight is the number of empty
                    // columns on the right.
                    textRight[i] = std::max(textRight[i], x + 1);
                }
    }
    EXPECT_LT(textLeft[0], 3);
    // Centred text has nearly equal margins; the tolerance leaves room for rounding and for the
    // space beside the glyphs.
    EXPECT_NEAR(textLeft[1], 120 - textRight[1], 3);
    EXPECT_GT(textRight[2], 116);
}

} // namespace
