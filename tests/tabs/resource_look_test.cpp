// The image-set look: the factory's id, where the set's colours land, the
// menu bar's text colour, and the status bar, message bar and workspace
// with and without an image set.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "resource_look_fixture.h"
#include "toolkit/commandbars/CommandBarTypes.h"
#include "toolkit/commandbars/MessageBarWnd.h"
#include "toolkit/commandbars/StatusBar.h"
#include "toolkit/themes/ControlGalleryResourceTheme.h"
#include "toolkit/themes/ImageFrameTheme.h"
#include "toolkit/themes/ProgressResourceTheme.h"
#include "toolkit/themes/SliderResourceTheme.h"
#include "toolkit/themes/ThemeFactory.h"

namespace resource_look_test {

// Builds looks over a chosen image set, has them draw on an off-screen canvas and compares single
// pixels and pixel counts with the colours that set holds. The image set is process-wide: a
// ResourceLook switches it, reads the metrics and puts the full set back when it goes, so two
// looks over different sets must not overlap. Bars measured by their client rectangle get a hidden
// window before they are drawn. The pointer here refers to the factory's registration object, so
// the linker must bring in the unit that defines it; the attribute keeps this otherwise unread
// pointer.
[[gnu::used]] static const int* const s_pThemeFactory = &KTKThemeFactoryRegistration;

namespace {

// Canvases start out in this colour. No expected paint shares it, so a pixel that still holds it
// was left alone, and CountOther against it counts what was drawn.
constexpr COLORREF kBack = RGB(1, 2, 3);
// All bits set. RGB leaves the top byte zero, so this can never equal a colour made by RGB, and
// the checks below use it to mean that an entry holds no colour.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Compares channel by channel, for gradient samples that may lie a step away from the exact end
// colour. The BYTE channels are promoted to int before the subtraction, so a negative difference
// is possible and abs is needed. With the default tolerance, 240 against 228 passes and 240
// against 227 fails.
bool Near(COLORREF a, COLORREF b, int nTolerance = 12)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// No ResourceImageSet is made here, so the look works over whichever set the process has at that
// moment. The picture frame expected further down needs a set with a module, as the next test
// shows.
TEST(ResourceLook, FactoryMakesItForId5WithItsOwnPainters)
{
    CKTKPaintManager* pLook = KTKCreatePaintManagerTheme(5);
    ASSERT_NE(pLook, nullptr);
    EXPECT_NE(dynamic_cast<CKTKResourceTheme*>(pLook), nullptr);
    EXPECT_EQ(pLook->GetBaseTheme(), 5);
    EXPECT_NE(dynamic_cast<CKTKControlGalleryResourceTheme*>(pLook->GetGalleryPaintManager()), nullptr);
    EXPECT_NE(dynamic_cast<CKTKSliderResourceTheme*>(pLook->GetSliderPaintManager()), nullptr);
    auto* pProgress = dynamic_cast<CKTKProgressResourceTheme*>(pLook->GetProgressPaintManager());
    ASSERT_NE(pProgress, nullptr);
    // The literal pins the height itself and the next check ties it to the constant, so changing
    // the constant alone makes this line fail.
    EXPECT_EQ(pProgress->m_cyProgress, 12);
    EXPECT_EQ(pProgress->m_cyProgress, CKTKProgressResourceTheme::kProgressHeight);
    // Its frame is the picture frame, made once.
    CKTKFramePaintManager* pFrame = pLook->GetFramePaintManager();
    EXPECT_NE(dynamic_cast<CKTKImageFrameTheme*>(pFrame), nullptr);
    EXPECT_EQ(pLook->GetFramePaintManager(), pFrame);
    EXPECT_EQ(pFrame->GetPaintManager(), pLook);
    // Gives back the reference the factory returned. The frame and the other painters were
    // obtained from the look, so their checks have to come before this.
    pLook->InternalRelease();
}

// The same look lives through both steps while the process-wide set changes under it, and
// RefreshMetrics is not called in between. GetFramePaintManager therefore has to notice by itself
// that pictures have become available and replace a plain frame it made earlier.
TEST(ResourceLook, AFrameMadeBeforeTheSetIsLoadedBecomesThePictureFrame)
{
    ResourceLook look(ResourceImageSet::kNone);
    const struct {
        const char* name;
        HMODULE hModule;
        bool bPictureFrame;
    } steps[] = {
        {"drawn before the set is loaded", nullptr, false},
        {"the set loaded", ::GetModuleHandleW(nullptr), true},
    };
    // The order matters: the first pass makes the look create a plain frame, and the second proves
    // that this frame does not stick. The pointer is fetched anew in each pass, because the one
    // from the first pass may be gone once the frame is replaced.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        KTKGetResourceImages()->SetHandle(s.hModule, nullptr);
        CKTKFramePaintManager* pFrame = look->GetFramePaintManager();
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(dynamic_cast<CKTKImageFrameTheme*>(pFrame) != nullptr, s.bPictureFrame);
        EXPECT_EQ(pFrame->GetPaintManager(), look.Get());
        EXPECT_EQ(look->GetFramePaintManager(), pFrame) << "made once";
    }
}

// The lambdas read the look when the loop runs, after the ResourceLook constructor has refreshed
// the metrics. Wrapping the reads in functions lets one table cover numbered entries, plain colour
// members and the two ends of gradients. They hold a bare pointer, so the table must not outlive
// the look.
TEST(ResourceLook, TheSetsColoursLandWhereTheLookKeepsThem)
{
    ResourceLook look;
    CKTKResourceTheme* p = look.Get();
    const struct {
        const char* name;
        std::function<COLORREF()> actual;
        COLORREF expected;
    } cases[] = {
        {"MenuPopupBorder", [p] { return p->GetColor(43); }, RGB(166, 167, 168)},
        {"ToolbarGripper", [p] { return p->GetColor(38); }, RGB(169, 170, 171)},
        {"WindowFrame", [p] { return p->GetColor(54); }, RGB(134, 135, 136)},
        {"ButtonFace", [p] { return p->GetColor(51); }, RGB(125, 126, 127)},
        {"ToolbarFace", [p] { return p->GetColor(30); }, RGB(172, 173, 174)},
        {"ToolbarSeparator", [p] { return p->GetColor(39); }, RGB(175, 176, 177)},
        {"HighlightSelected", [p] { return p->GetColor(31); }, RGB(131, 132, 133)},
        {"HighlightSelectedBorder", [p] { return p->GetColor(32); }, RGB(196, 197, 198)},
        {"HighlightPressed", [p] { return p->GetColor(33); }, RGB(199, 200, 201)},
        {"HighlightPressedBorder", [p] { return p->GetColor(50); }, RGB(202, 203, 204)},
        {"HighlightChecked", [p] { return p->GetColor(36); }, RGB(128, 129, 130)},
        {"ControlLabel", [p] { return p->GetColor(56); }, RGB(178, 179, 180)},
        {"AppWorkspace", [p] { return p->GetColor(12); }, RGB(205, 206, 207)},
        {"tool-bar shadow into 52", [p] { return p->GetColor(52); }, RGB(160, 161, 162)},
        {"fixed 41", [p] { return p->GetColor(41); }, RGB(246, 246, 246)},
        {"fixed 44", [p] { return p->GetColor(44); }, RGB(0, 0, 0)},
        {"fixed 47", [p] { return p->GetColor(47); }, RGB(0, 0, 0)},
        {"fixed 35", [p] { return p->GetColor(35); }, RGB(141, 141, 141)},
        {"fixed 60", [p] { return p->GetColor(60); }, RGB(141, 141, 141)},
        {"MenuBarText", [p] { return p->m_clrMenuBarText; }, RGB(163, 164, 165)},
        {"StatusBarText", [p] { return p->m_clrText; }, RGB(140, 141, 142)},
        {"StatusBarTextGray", [p] { return p->m_clrDisabledText; }, RGB(143, 144, 145)},
        {"MessageBarText", [p] { return p->m_clrInfoText; }, RGB(211, 212, 213)},
        {"StatusBarShadow", [p] { return p->m_clrStatusBarShadow; }, RGB(146, 147, 148)},
        {"StatusBarFaceTopLight", [p] { return COLORREF(p->m_grcStatusBarTop.clrLight); }, RGB(250, 240, 230)},
        {"StatusBarFaceTopDark", [p] { return COLORREF(p->m_grcStatusBarTop.clrDark); }, RGB(200, 190, 180)},
        {"DockBarFace light", [p] { return COLORREF(p->m_grcDockBar.clrLight); }, RGB(151, 152, 153)},
        {"DockBarFace dark", [p] { return COLORREF(p->m_grcDockBar.clrDark); }, RGB(151, 152, 153)},
        {"ToolbarFaceLight", [p] { return COLORREF(p->m_grcToolBar.clrLight); }, RGB(157, 158, 159)},
        {"ToolbarFaceDark", [p] { return COLORREF(p->m_grcToolBar.clrDark); }, RGB(154, 155, 156)},
        {"HighlightSelectedLight", [p] { return COLORREF(p->m_grcHot.clrLight); }, RGB(255, 244, 204)},
        {"HighlightSelectedDark", [p] { return COLORREF(p->m_grcHot.clrDark); }, RGB(255, 208, 145)},
        {"HighlightPressedDark", [p] { return COLORREF(p->m_grcPressed.clrDark); }, RGB(250, 150, 70)},
        {"round glyph from the open button", [p] { return COLORREF(p->m_grcRoundGlyph.clrLight); },
         RGB(193, 194, 195)},
        {"WorkspaceClientMiddle", [p] { return p->m_clrWorkspaceMiddle; }, RGB(110, 120, 130)},
        {"MessageBar", [p] { return p->m_clrMessageBar; }, RGB(214, 215, 216)},
    };
    // The two DockBarFace rows expect one colour at both ends, so a single key gives a flat
    // gradient there, while the tool bar and status bar have separate light and dark keys.
    for (const auto& c : cases)
        EXPECT_EQ(c.actual(), c.expected) << c.name;
    // Keys the set lacks keep the gradient look's colours.
    EXPECT_NE(p->GetColor(40), kNone);
    EXPECT_NE(p->GetColor(61), kNone);
    EXPECT_NE(static_cast<COLORREF>(p->m_clrFloatingCaption), kNone);
    EXPECT_FLOAT_EQ(p->m_grcToolBar.fGradientFactor, 0.75f);
    EXPECT_FLOAT_EQ(p->m_grcDockBar.fGradientFactor, 0.5f);
    EXPECT_TRUE(p->m_bPaletteApplied);

    // A user's colour outlives a refresh.
    p->GetColorEntry(43).SetCustomValue(RGB(9, 8, 7));
    // The refresh reads the set again, and its MenuPopupBorder is RGB(166, 167, 168). Entry 43
    // must still answer with the custom value, so a refresh may replace the look's own value but
    // not the one set by the user.
    p->RefreshMetrics();
    EXPECT_EQ(p->GetColor(43), RGB(9, 8, 7));
}

// System colours differ from one machine to the next, so the checks compare with the look's own
// COLOR_ entries, or merely ask that a colour is present. Literal values are expected just for the
// entry that the look fixes itself.
TEST(ResourceLook, WithoutAnImageSetTheColoursAreTheSystems)
{
    ResourceLook look(ResourceImageSet::kNone);
    EXPECT_NE(look->GetColor(43), kNone);
    EXPECT_NE(look->GetColor(31), kNone);
    EXPECT_NE(static_cast<COLORREF>(look->m_grcToolBar.clrLight), kNone);
    EXPECT_NE(static_cast<COLORREF>(look->m_grcHot.clrDark), kNone);
    EXPECT_EQ(look->m_clrMenuBarText, look->GetColor(COLOR_MENUTEXT));
    EXPECT_EQ(look->m_clrMessageBar, look->GetColor(COLOR_INFOBK));
    EXPECT_EQ(look->m_clrWorkspaceTop, look->GetColor(COLOR_APPWORKSPACE));
    // The fixed entries are the look's own.
    EXPECT_EQ(look->GetColor(41), RGB(246, 246, 246));
    // Check and radio boxes keep a frame that stands out from the bars.
    EXPECT_EQ(look->GetColor(52), look->GetColor(COLOR_BTNSHADOW));
    // Entry 30 is the tool-bar face in the table above. A box frame drawn in entry 52 would
    // disappear on a bar if the two were equal.
    EXPECT_NE(look->GetColor(52), look->GetColor(30));
}

TEST(ResourceLook, MenuBarTextOnlyForAnEnabledPlainControlOnAMenuBar)
{
    ResourceLook look;
    const struct {
        const char* name;
        // The fields run selected, pressed, enabled, checked, open, then bar type and bar
        // position. The rows from "disabled" to "tool bar" each change one field of the plain row,
        // so a failure points at the condition that was missed.
        KTKControlDrawState state;
        bool menuBarText;
    } cases[] = {
        {"plain on a menu bar", {FALSE, FALSE, TRUE, FALSE, FALSE, ktkBarTypeMenuBar, ktkBarTop}, true},
        {"menu bar at the bottom", {FALSE, FALSE, TRUE, FALSE, FALSE, ktkBarTypeMenuBar, ktkBarBottom}, true},
        {"disabled", {FALSE, FALSE, FALSE, FALSE, FALSE, ktkBarTypeMenuBar, ktkBarTop}, false},
        {"selected", {TRUE, FALSE, TRUE, FALSE, FALSE, ktkBarTypeMenuBar, ktkBarTop}, false},
        {"pressed", {FALSE, TRUE, TRUE, FALSE, FALSE, ktkBarTypeMenuBar, ktkBarTop}, false},
        {"checked", {FALSE, FALSE, TRUE, TRUE, FALSE, ktkBarTypeMenuBar, ktkBarTop}, false},
        {"open", {FALSE, FALSE, TRUE, FALSE, TRUE, ktkBarTypeMenuBar, ktkBarTop}, false},
        {"tool bar", {FALSE, FALSE, TRUE, FALSE, FALSE, ktkBarTypeNormal, ktkBarTop}, false},
        {"popup", {FALSE, FALSE, TRUE, FALSE, FALSE, ktkBarTypePopup, ktkBarPopup}, false},
    };
    for (const auto& c : cases) {
        // Where the menu-bar colour does not apply, the result has to be what the base look gives.
        // The qualified call below bypasses virtual dispatch and reaches the base version on the
        // same object, so both answers come from the same colour table.
        const COLORREF clr = look->GetRectangleTextColor(c.state);
        if (c.menuBarText)
            EXPECT_EQ(clr, RGB(163, 164, 165)) << c.name;
        else
            EXPECT_EQ(clr, look->CKTKOffice2003Theme::GetRectangleTextColor(c.state)) << c.name;
    }
}

TEST(ResourceLook, StatusBarShowsItsBottomBandOnlyAboveNinePixels)
{
    ResourceLook look;
    const COLORREF clrShadow = RGB(146, 147, 148);
    // The heights surround the limit of nine rows. Row 0 is the shadow, rows 1 to 8 the top band,
    // and the rest the bottom band: 24 gives 1 + 8 + 15 rows, 10 gives 1 + 8 + 1, and 9 gives 1 +
    // 8 with no bottom band. A height of 1 leaves just the shadow.
    for (int cy : {1, 5, 9, 10, 24}) {
        CKTKStatusBar bar;
        // Declared after the bar so that it is destroyed first: its destructor calls DestroyWindow
        // on the bar, which must still exist then.
        HiddenWindow window(bar, 30, cy);
        // Taller than most of the bars, so that paint running past the client rectangle's bottom
        // lands on the canvas and is seen by the last check.
        Canvas canvas(30, 30, kBack);
        look->FillStatusBar(&canvas.Dc(), &bar);
        int nTopRows = 0;
        int nBottomRows = 0;
        for (int y = 1; y < cy; ++y) {
            // Red alone tells the bands apart. The top band runs between 250 and 200, and the
            // bottom band stays within 20 to 60, while the shadow's 146 and the canvas's 1 fall in
            // neither range.
            const int r = GetRValue(canvas.At(10, y));
            nTopRows += r >= 200 && r <= 250;
            nBottomRows += r >= 20 && r <= 60;
        }
        EXPECT_EQ(canvas.At(10, 0), clrShadow) << cy;
        EXPECT_EQ(nTopRows, std::min(cy, 9) - 1) << cy;
        EXPECT_EQ(nBottomRows, std::max(cy - 9, 0)) << cy;
        // The top band is light at its top.
        if (cy > 2) {
            EXPECT_GT(GetGValue(canvas.At(10, 1)), GetGValue(canvas.At(10, std::min(cy, 9) - 1))) << cy;
        }
        EXPECT_EQ(CountOther(canvas, CRect(0, cy, 30, 30), kBack), 0) << cy;
    }
}

TEST(ResourceLook, PanesGetADividerExceptTheGripperPane)
{
    ResourceLook look;
    const COLORREF clrSeparator = RGB(175, 176, 177);
    for (const bool bLast : {false, true}) {
        Canvas canvas(40, 24, kBack);
        // The pane argument is null, so the divider has to come from the rectangle and the
        // last-pane flag alone.
        look->DrawStatusBarPaneEntry(&canvas.Dc(), CRect(10, 2, 30, 22), nullptr, bLast);
        if (bLast) {
            EXPECT_EQ(CountOther(canvas, CRect(0, 0, 40, 24), kBack), 0);
            continue;
        }
        // Two columns from the top down to 2 pixels above the bottom.
        EXPECT_EQ(CountColour(canvas, CRect(29, 2, 30, 20), clrSeparator), 18);
        // The white column lies at x 30, one pixel outside the pane's rectangle, whose right edge
        // is exclusive. Rows 2 to 19 make 18 pixels a column, and the total of 36 shows that
        // nothing else was drawn.
        EXPECT_EQ(CountColour(canvas, CRect(30, 2, 31, 20), kWhite), 18);
        EXPECT_EQ(CountOther(canvas, CRect(0, 0, 40, 24), kBack), 36);
    }
}

// The dots form a triangle of 3, 2 and 1, six in all. A dot has 4 pixels; it covers one pixel of
// the white square behind it, leaving 3 visible. That gives 24 dot-coloured and 18 white pixels.
TEST(ResourceLook, GripperHasThreeRowsOfDots)
{
    ResourceLook look;
    const COLORREF clrDot = RGB(175, 176, 177);
    Canvas canvas(40, 40, kBack);
    look->DrawStatusBarGripper(&canvas.Dc(), CRect(0, 0, 30, 30));
    // Each dot: a 2 x 2 square over a white one a pixel down-right.
    EXPECT_EQ(CountColour(canvas, CRect(0, 0, 40, 40), clrDot), 6 * 4);
    EXPECT_EQ(CountColour(canvas, CRect(0, 0, 40, 40), kWhite), 6 * 3);
    const struct {
        int x;
        int y;
        bool dot;
    } samples[] = {
        {27, 27, true}, {23, 27, true}, {19, 27, true}, // bottom row: 3
        {27, 23, true}, {23, 23, true}, {19, 23, false}, // then 2
        {27, 19, true}, {23, 19, false},                 // then 1
    };
    // Dots are 4 pixels apart. The one sampled at 27, 27 covers 27 to 28 and its white square 28
    // to 29, which ends on the last pixel of the 30-pixel rectangle. Two pixels down-right of a
    // sample is thus the far corner of the white square.
    for (const auto& s : samples) {
        EXPECT_EQ(canvas.At(s.x, s.y) == clrDot, s.dot) << s.x << "," << s.y;
        if (s.dot) {
            EXPECT_EQ(canvas.At(s.x + 2, s.y + 2), kWhite) << s.x << "," << s.y;
        }
    }
}

TEST(ResourceLook, MessageBarFramesAGradientContent)
{
    ResourceLook look;
    CKTKMessageBarWnd bar;
    HiddenWindow window(bar, 100, 30);
    // The four numbers are margins, not a rectangle's corners. In a client area of 100 by 30 they
    // leave a content area from 4, 3 to 96, 27, so its frame has its first pixel at 4, 3 and its
    // last at 95, 26, and the gradient fills rows 4 to 25.
    bar.m_rcBorders = CRect(4, 3, 4, 3);
    Canvas canvas(100, 30, kBack);
    look->FillMessageBar(&canvas.Dc(), &bar);
    EXPECT_EQ(canvas.At(1, 1), RGB(214, 215, 216));
    EXPECT_EQ(canvas.At(4, 3), RGB(208, 209, 210));
    EXPECT_EQ(canvas.At(95, 26), RGB(208, 209, 210));
    // Light at the top of the content, dark at its bottom.
    EXPECT_TRUE(Near(canvas.At(50, 4), RGB(240, 240, 200)));
    EXPECT_TRUE(Near(canvas.At(50, 25), RGB(200, 200, 160)));
}

// The close button shows its pressed colours without being hot, while another button that is
// pressed but not hot keeps its plain white face and frame. The fills and frames differ in red by
// one, so a mix-up between them is caught by the exact comparisons.
TEST(ResourceLook, MessageBarButtonsByStateAndTheCloseGlyph)
{
    constexpr COLORREF kPressedFill = RGB(60, 0, 0);
    constexpr COLORREF kPressedFrame = RGB(61, 0, 0);
    constexpr COLORREF kHotFill = RGB(62, 0, 0);
    constexpr COLORREF kHotFrame = RGB(63, 0, 0);
    constexpr COLORREF kGlyph = RGB(210, 40, 40);
    constexpr COLORREF kFrame = RGB(208, 209, 210);
    const struct {
        const char* name;
        ResourceImageSet::Kind set;
        UINT nId;
        BOOL bPressed;
        BOOL bHot;
        COLORREF fill;  // kBack: no background
        COLORREF frame; // kBack: none
        bool glyph;
        bool cross; // the lines drawn in the text colour without the set
    } cases[] = {
        {"close, pressed", ResourceImageSet::kFull, SC_CLOSE, TRUE, FALSE, kPressedFill, kPressedFrame, true, false},
        {"close, hot", ResourceImageSet::kFull, SC_CLOSE, FALSE, TRUE, kHotFill, kHotFrame, true, false},
        {"close, plain", ResourceImageSet::kFull, SC_CLOSE, FALSE, FALSE, kBack, kBack, true, false},
        {"other, plain", ResourceImageSet::kFull, 7, FALSE, FALSE, kWhite, kFrame, false, false},
        {"other, hot", ResourceImageSet::kFull, 7, FALSE, TRUE, kHotFill, kHotFrame, false, false},
        {"other, pressed only", ResourceImageSet::kFull, 7, TRUE, FALSE, kWhite, kFrame, false, false},
        {"no set: close, pressed", ResourceImageSet::kNone, SC_CLOSE, TRUE, FALSE, kPressedFill, kPressedFrame, false,
         true},
        {"no set: close, hot", ResourceImageSet::kNone, SC_CLOSE, FALSE, TRUE, kHotFill, kHotFrame, false, true},
        {"no set: close, plain", ResourceImageSet::kNone, SC_CLOSE, FALSE, FALSE, kBack, kBack, false, true},
    };
    for (const auto& c : cases) {
        ResourceLook look(c.set);
        // Entries 33 and 50 are the pressed fill and border, 31 and 32 the hot ones. Setting them
        // as custom values gives the same expectations with and without an image set.
        const int indexes[] = {33, 50, 31, 32};
        const COLORREF colors[] = {kPressedFill, kPressedFrame, kHotFill, kHotFrame};
        for (int i = 0; i < 4; ++i)
            look->GetColorEntry(indexes[i]).SetCustomValue(colors[i]);
        CKTKMessageBarButton button;
        button.nId = c.nId;
        button.rcButton = CRect(10, 5, 40, 35);
        button.bPressed = c.bPressed;
        button.bHot = c.bHot;
        Canvas canvas(50, 40, kBack);
        look->DrawMessageBarButton(&canvas.Dc(), &button);
        EXPECT_EQ(canvas.At(12, 7), c.fill) << c.name;
        EXPECT_EQ(canvas.At(10, 5), c.frame) << c.name;
        // The glyph: slice 0, at its own size, centred; its key-coloured
        // corners let the background through.
        EXPECT_EQ(CountColour(canvas, CRect(0, 0, 50, 40), kGlyph), c.glyph ? 17 * 17 - 4 - 17 : 0) << c.name;
        // The 17-pixel glyph is centred in the 30-pixel button: 10 + 6 = 16 across and 5 + 6 = 11
        // down, so it spans 16, 11 to 32, 27. Of its 289 pixels, 4 corners are transparent and 17
        // are not in the full glyph colour, which leaves 268. The sample at 17, 12 is one of those
        // 17, at half strength.
        if (c.glyph) {
            EXPECT_EQ(canvas.At(16, 11), c.fill) << c.name;
            EXPECT_EQ(canvas.At(32, 27), c.fill) << c.name;
            EXPECT_EQ(canvas.At(17, 12), RGB(105, 20, 20)) << c.name;
            EXPECT_EQ(canvas.At(17, 13), kGlyph) << c.name;
            EXPECT_EQ(canvas.At(31, 26), kGlyph) << c.name;
        }
        EXPECT_EQ(canvas.At(45, 20), kBack) << c.name;
        // The cross's arms meet at the button's centre.
        EXPECT_EQ(canvas.At(25, 20) == look->m_clrInfoText, c.cross) << c.name;
        // A point further out on one arm, so that a lone mark at the centre does not pass for a
        // cross. Comparing with c.cross also proves that the lines are absent where the picture is
        // drawn.
        EXPECT_EQ(canvas.At(21, 17) == look->m_clrInfoText, c.cross) << c.name;
    }
}

TEST(ResourceLook, WorkspacePictureThenTwoGradientsInsideTheRectangle)
{
    constexpr COLORREF kPicture = RGB(90, 140, 190);
    {
        ResourceLook look;
        Canvas canvas(80, 80, kBack);
        // The samples fit a picture 12 rows high in a rectangle of 60. Of the 48 rows below it,
        // two thirds are 32, so the first gradient covers rows 12 to 43 and the second rows 44 to
        // 59. Rows 43 and 44 both lie next to the middle colour.
        look->FillWorkspace(&canvas.Dc(), CRect(0, 0, 60, 60));
        // The picture's last column stretches across the rectangle.
        EXPECT_EQ(canvas.At(5, 5), kPicture);
        EXPECT_EQ(canvas.At(55, 5), kPicture);
        // Below it two thirds run from the top to the middle colour, the
        // rest on to the bottom colour.
        EXPECT_TRUE(Near(canvas.At(30, 12), RGB(10, 20, 30)));
        EXPECT_TRUE(Near(canvas.At(30, 43), RGB(110, 120, 130)));
        EXPECT_TRUE(Near(canvas.At(30, 44), RGB(110, 120, 130)));
        EXPECT_TRUE(Near(canvas.At(30, 59), RGB(210, 220, 230)));
        EXPECT_EQ(CountOther(canvas, CRect(60, 0, 80, 80), kBack), 0);
        EXPECT_EQ(CountOther(canvas, CRect(0, 60, 60, 80), kBack), 0);
    }
    {
        // Narrower than the picture: it is cut at the rectangle.
        ResourceLook look;
        Canvas canvas(80, 80, kBack);
        look->FillWorkspace(&canvas.Dc(), CRect(10, 10, 30, 70));
        EXPECT_EQ(canvas.At(15, 15), kPicture);
        // Column 32 is just past the rectangle's right edge at 30. A picture drawn at its full
        // width from column 10 would show here.
        EXPECT_EQ(canvas.At(32, 15), kBack);
        EXPECT_EQ(CountOther(canvas, CRect(30, 0, 80, 80), kBack), 0);
    }
    {
        // Without a set the system's workspace colour fills it.
        ResourceLook look(ResourceImageSet::kNone);
        Canvas canvas(80, 80, kBack);
        look->FillWorkspace(&canvas.Dc(), CRect(0, 0, 60, 60));
        // Opposite corners hold the same colour, so neither the picture nor a gradient was drawn.
        EXPECT_EQ(canvas.At(5, 5), look->GetColor(COLOR_APPWORKSPACE));
        EXPECT_EQ(canvas.At(55, 55), look->GetColor(COLOR_APPWORKSPACE));
        EXPECT_EQ(CountOther(canvas, CRect(60, 0, 80, 80), kBack), 0);
    }
}

} // namespace

} // namespace resource_look_test
