// The image-set look's painters: progress bars (chunk and glow by the
// filled width), sliders (track, ticks, buttons and thumb by state) and
// galleries (background, labels, the button column and the light and dark
// scroll bars with their fall-backs), and the ordinary forms without the
// set's pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "resource_look_fixture.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/GalleryItems.h"
#include "toolkit/commandbars/ScrollBase.h"
#include "toolkit/themes/ControlGalleryResourceTheme.h"
#include "toolkit/themes/ProgressResourceTheme.h"
#include "toolkit/themes/SliderResourceTheme.h"

namespace resource_painters_test {

namespace {

// Calls the look's progress, slider and gallery painters directly on a canvas and samples pixels
// to learn which picture slice they chose. Small host classes take the place of real controls:
// they pass a rectangle, values and a painter to the toolkit's base classes, which work out the
// layout. A test then sets the thumb, the part under the pointer and the tracking state, in that
// layout, before it draws. Sample points are often read from the same layout, so they follow the
// parts. Tests without pictures check instead that something was drawn and that no picture colour
// appears.
constexpr COLORREF kBack = RGB(1, 2, 3);

// The colours of the test set's images, slice by slice.
COLORREF Slice(COLORREF first, int nSlice)
{
    // Slices of one image differ by one step in each channel, so a single pixel identifies the
    // slice: Slice(kSliderUp, 2) is RGB(73, 33, 133). RGB keeps one byte a channel, so the sums
    // must stay below 256.
    return RGB(GetRValue(first) + nSlice, GetGValue(first) + nSlice, GetBValue(first) + nSlice);
}
COLORREF Glyph(int n)
{
    // Glyphs are numbered from 1 and differ in red alone: Glyph(1) has red 200 and Glyph(13) red
    // 212.
    return RGB(200 + n - 1, 100, 30);
}
// These are the colours of slice 0 of their images, except where noted; other slices are reached
// through Slice.
constexpr COLORREF kProgressTrack = RGB(121, 181, 121);
constexpr COLORREF kChunk = RGB(51, 171, 51);
constexpr COLORREF kGlow = RGB(221, 251, 221);
constexpr COLORREF kSliderUp = RGB(71, 31, 131);
constexpr COLORREF kSliderDown = RGB(31, 131, 71);
constexpr COLORREF kSliderThumb = RGB(191, 91, 191);
constexpr COLORREF kSliderTrack = RGB(161, 161, 91);
constexpr COLORREF kSliderTick = RGB(91, 61, 31);
constexpr COLORREF kArrowsLight = RGB(141, 51, 171);
constexpr COLORREF kArrowsDark = RGB(41, 151, 71);
// Equal to Slice(kArrowsLight, 4): the horizontal arrows follow the four slices that the vertical
// ones use.
constexpr COLORREF kArrowsHorizontal = RGB(145, 55, 175);
constexpr COLORREF kBackgroundLight = RGB(181, 201, 221);
constexpr COLORREF kBackgroundDark = RGB(61, 81, 101);
// Equal to Slice(kBackgroundLight, 2), after the plain and pressed slices of the vertical bar.
constexpr COLORREF kBackgroundHorizontal = RGB(183, 203, 223);
constexpr COLORREF kThumb = RGB(231, 121, 11);
constexpr COLORREF kGripper = RGB(21, 221, 121);
constexpr COLORREF kGalleryUp = RGB(101, 11, 11);
constexpr COLORREF kGalleryDown = RGB(11, 101, 11);
constexpr COLORREF kGalleryPopup = RGB(11, 11, 101);

// kNone means no button is held and there is no tracking record. kActive is a press with the
// pointer still on the pressed part, and kInactive a press whose pointer has moved off it.
enum class Track { kNone, kActive, kInactive };

// Sets the part under the pointer and the tracking record as the scroll
// base's loop would.
void SetPointerState(std::unique_ptr<SCROLLBAR_TRACKINFO>& pTrack, SCROLLBAR_POSINFO& spi, int nHit, Track track)
{
    // As the tables below use them, 60 is the up or minus button, 61 the down or plus button, 62
    // and 63 the page areas before and after the thumb, 64 the thumb, and 0 no part.
    spi.ht = nHit;
    // Cleared first, so that kNone also ends a tracking state left by an earlier call.
    pTrack.reset();
    if (track == Track::kNone)
        return;
    pTrack = std::make_unique<SCROLLBAR_TRACKINFO>();
    pTrack->fHitOld = track == Track::kActive;
    // The record points back to the caller's layout and does not own it. Both belong to the same
    // host, so the record must not be moved to another one.
    pTrack->pSBInfo = &spi;
}

// Answers the scroll base's questions from its constructor arguments, so a bar can be laid out and
// drawn without a window. The layout is made once, in the constructor; SetThumb, SetThumbEdges and
// SetPointer then change it in place and have to be called before drawing.
class ScrollHost : public CKTKScrollBase {
public:
    ScrollHost(CKTKScrollBarPaintManager* pPainter, CRect rc, int nStyle, int nMin = 0, int nMax = 99, int nPage = 20,
               int nPos = 30)
        : m_pPainter(pPainter)
        , m_rc(rc)
    {
        // Filled before SetupScrollInfo, which gets these values through the GetScrollInfo
        // override. The casts are needed because a braced list does not allow a narrowing
        // conversion from int to UINT.
        m_si = {static_cast<UINT>(sizeof(SCROLLINFO)), SIF_ALL, nMin, nMax, static_cast<UINT>(nPage), nPos, 0};
        // The direction follows the rectangle's shape, and a square counts as horizontal. It has
        // to be known before the layout is computed.
        m_spi.fVert = rc.Height() > rc.Width();
        SetScrollBarStyle(nStyle);
        SetupScrollInfo();
    }

    BOOL IsScrollBarEnabled() const override { return m_bEnabled; }
    CWnd* GetParentWindow() const override { return nullptr; }
    CRect GetScrollBarRect() override { return m_rc; }
    void GetScrollInfo(SCROLLINFO* pScrollInfo) override { *pScrollInfo = m_si; }
    // The tests call the painter themselves, so scrolling and redraw requests have nothing to do.
    void DoScroll(int, int) override {}
    void RedrawScrollBar() override {}
    CKTKScrollBarPaintManager* GetScrollBarPaintManager() const override { return m_pPainter; }

    void SetPointer(int nHit, Track track) { SetPointerState(m_pSBTrack, m_spi, nHit, track); }
    // The thumb this far into the track, this long.
    void SetThumb(int nOffset, int nLength)
    {
        // Measured from the end of the first button. This replaces the place computed from the
        // scroll position, so the gallery samples do not depend on that arithmetic.
        m_spi.pxThumbTop = m_spi.pxUpArrow + nOffset;
        m_spi.pxThumbBottom = m_spi.pxThumbTop + nLength;
    }
    // The thumb between the two edges, anywhere on the int range; the
    // track reaches past its end.
    void SetThumbEdges(int nTop, int nBottom)
    {
        m_spi.pxThumbTop = nTop;
        m_spi.pxThumbBottom = nBottom;
        // Moves the end of the track out if the thumb would pass it, so the thumb still lies
        // before the second button. For a thumb at the low end of the range the track's end stays
        // where it was.
        m_spi.pxDownArrow = std::max(m_spi.pxDownArrow, nBottom);
    }
    const SCROLLBAR_POSINFO& Layout() const { return m_spi; }

    // Read through IsScrollBarEnabled, so a test can change it after construction and before
    // drawing.
    BOOL m_bEnabled = TRUE;

private:
    CKTKScrollBarPaintManager* m_pPainter;
    CRect m_rc;
    SCROLLINFO m_si{};
};

// Supplies a rectangle and a painter to the progress base, with no window behind them.
class ProgressHost : public CKTKProgressBase {
public:
    ProgressHost(CKTKProgressPaintManager* pPainter, CRect rc)
        : m_pPainter(pPainter)
        , m_rc(rc)
    {
    }
    CRect GetProgressRect() override { return m_rc; }
    void RedrawProgress() override {}
    CKTKProgressPaintManager* GetProgressPaintManager() override { return m_pPainter; }
    // As given, even outside the range.
    void Set(int nLower, int nUpper, int nPos)
    {
        // Written straight to the fields, so that a position of 400 in a range of 0 to 100, or a
        // range of 100 to 0, reaches the painter unchanged and its own limits are tested.
        m_nMin = nLower;
        m_nMax = nUpper;
        m_nPos = nPos;
    }

private:
    CKTKProgressPaintManager* m_pPainter;
    CRect m_rc;
};

// A gallery without a bar whose pointer part the test sets.
class ColumnGallery : public CKTKControlGallery {
public:
    void SetPointer(int nHit, Track track) { SetPointerState(m_pSBTrack, m_spi, nHit, track); }
};

TEST(ResourceProgress, ChunkAndGlowFollowThePosition)
{
    ResourceLook look;
    constexpr int y = 8; // a middle row of the bar
    // The inside of the 60-pixel bar runs from x 2 to 57, 56 pixels. Position 50 fills 28 of them,
    // so the chunk ends at 30. Position 96 gives 53.76, rounded to 54, and ends at 56; 98 gives
    // 54.88, rounded to 55, and ends at 57. The glow is 4 pixels wide, cut at 58, and is left out
    // when one pixel remains.
    const struct {
        const char* name;
        int lower, upper, pos;
        int chunkEnd; // the chunk covers x 2 to chunkEnd - 1
        int glowEnd;  // the glow covers x chunkEnd to glowEnd - 1
    } cases[] = {
        {"at the lower bound", 0, 100, 0, 2, 6},
        {"half", 0, 100, 50, 30, 34},
        {"nearly full: rounded to a pixel short, no room for a glow", 0, 100, 98, 57, 57},
        {"short of full by more than a pixel: a short glow", 0, 100, 96, 56, 58},
        {"at the upper bound: no glow", 0, 100, 100, 58, 58},
        {"equal bounds: no chunk", 7, 7, 7, 2, 6},
        {"inverted range: no chunk", 100, 0, 50, 2, 6},
        {"above the range: full", 0, 100, 400, 58, 58},
        {"below the range: empty", 0, 100, -400, 2, 6},
    };
    for (const auto& c : cases) {
        ProgressHost progress(look->GetProgressPaintManager(), CRect(0, 0, 60, 16));
        progress.Set(c.lower, c.upper, c.pos);
        Canvas canvas(70, 20, kBack);
        look->GetProgressPaintManager()->DrawProgress(&canvas.Dc(), &progress);
        EXPECT_EQ(canvas.At(1, y), kProgressTrack) << c.name;
        for (int x = 2; x < 58; ++x) {
            // The order of the tests mirrors the drawing: chunk, then glow, then bare track.
            // Columns 1 and 58 are checked apart, since the chunk and glow must stay between them
            // even for positions outside the range.
            const COLORREF expected = x < c.chunkEnd ? kChunk : x < c.glowEnd ? kGlow : kProgressTrack;
            EXPECT_EQ(canvas.At(x, y), expected) << c.name << " x " << x;
        }
        EXPECT_EQ(canvas.At(58, y), kProgressTrack) << c.name;
        EXPECT_EQ(CountOther(canvas, CRect(60, 0, 70, 20), kBack), 0) << c.name;
    }
}

TEST(ResourceSlider, ButtonsTakeTheMinusImagesSize)
{
    // The look is made inside the loop, so each pass measures a new slider painter under its own
    // set, and the full set is back before the next pass.
    for (const auto kind : {ResourceImageSet::kFull, ResourceImageSet::kNone}) {
        ResourceLook look(kind);
        CKTKSliderPaintManager* pSlider = look->GetSliderPaintManager();
        const int nButton = kind == ResourceImageSet::kFull ? 14 : 16;
        // Width and height both come from the same button size: 14 with the picture and 16
        // without. The thumb's length of 11 does not depend on the set.
        EXPECT_EQ(pSlider->m_cxHScroll, nButton);
        EXPECT_EQ(pSlider->m_cyHScroll, nButton);
        EXPECT_EQ(pSlider->m_cThumb, 11);
    }
}

// Slice 0 is idle, 1 is hot and 2 is pressed. The page areas have no picture of their own, so
// pointing at one, or pressing it, shows the thumb as hot. Once the pointer leaves a pressed
// button, that button goes back to idle.
TEST(ResourceSlider, ButtonAndThumbSlicesByPointerAndTracking)
{
    ResourceLook look;
    const struct {
        const char* name;
        int hit;
        Track track;
        int left, right, thumb;
    } cases[] = {
        {"idle", 0, Track::kNone, 0, 0, 0},
        {"over the minus button", 60, Track::kNone, 1, 0, 0},
        {"pressing the minus button", 60, Track::kActive, 2, 0, 0},
        {"pressed, pointer off the button", 60, Track::kInactive, 0, 0, 0},
        {"pressing the plus button", 61, Track::kActive, 0, 2, 0},
        {"over the thumb", 64, Track::kNone, 0, 0, 1},
        {"dragging the thumb", 64, Track::kActive, 0, 0, 2},
        {"over a page area", 63, Track::kNone, 0, 0, 1},
        {"pressing a page area", 62, Track::kActive, 0, 0, 1},
    };
    for (const auto& c : cases) {
        ScrollHost slider(look->GetSliderPaintManager(), CRect(0, 0, 120, 20), 0, 0, 100, 0, 50);
        slider.SetPointer(c.hit, c.track);
        Canvas canvas(120, 20, kBack);
        look->GetSliderPaintManager()->DrawScrollBar(&canvas.Dc(), &slider);
        const SCROLLBAR_POSINFO& spi = slider.Layout();
        // The buttons are 14 wide at the two ends of 120 pixels, so their centres are at 7 and 106
        // + 7 = 113.
        EXPECT_EQ(canvas.At(7, 10), Slice(kSliderUp, c.left)) << c.name;
        EXPECT_EQ(canvas.At(113, 10), Slice(kSliderDown, c.right)) << c.name;
        const int xThumb = (spi.pxThumbTop + spi.pxThumbBottom) / 2;
        EXPECT_EQ(canvas.At(xThumb, 10), Slice(kSliderThumb, c.thumb)) << c.name;
        // The thumb keeps its image's size: 15 high, centred.
        EXPECT_EQ(canvas.At(xThumb, 3), Slice(kSliderThumb, c.thumb)) << c.name;
        // The thumb covers rows 2 to 16 of 20, since (20 - 15) / 2 is 2. Row 1 must still hold the
        // canvas colour, which also shows that the painter does not fill the slider's background
        // there.
        EXPECT_EQ(canvas.At(xThumb, 1), kBack) << c.name;
        EXPECT_EQ(canvas.At(20, 10), kSliderTrack) << c.name;
    }
}

TEST(ResourceSlider, TicksAtTheirValuesAndTheThumbOnlyWhenEnabled)
{
    ResourceLook look;
    const struct {
        const char* name;
        std::vector<double> ticks; // empty: no tick list
        std::vector<int> columns;  // tick centres
        int nMin = 0;
        int nMax = 100;
        int nPos = 50;
        // Rows that leave this at -1 draw a disabled slider, whose missing thumb cannot hide the
        // middle tick.
        int nThumbCentre = -1; // -1: disabled, no thumb
    } cases[] = {
        {"no tick list: one in the middle", {}, {60}},
        {"ends and middle; outside values dropped", {0, 50, 100, -10, 150}, {20, 60, 100}},
        {"a quarter", {25}, {40}},
        // A quarter into the range, as 25 of 0..100: the thumb starts 20
        // of the 81 pixels into the track (14..106, less the thumb's 11),
        // between the first two ticks.
        {"a range wider than an int", {-2000000000, 0, 2000000000}, {20, 60, 100}, -2000000000, 2000000000,
         -1000000000, 39},
    };
    // Ticks run from x 20 for the lowest value to x 100 for the highest, so 25 of 0 to 100 lies at
    // 20 + 80 / 4 = 40. The last row's span is 4000000000, more than an int holds, so its
    // differences must be taken in a wider type. Its thumb covers 14 + 20 = 34 to 45, whose
    // centre, rounded down, is 39.
    for (const auto& c : cases) {
        ScrollHost slider(look->GetSliderPaintManager(), CRect(0, 0, 120, 20), 0, c.nMin, c.nMax, 0, c.nPos);
        slider.m_bEnabled = c.nThumbCentre >= 0;
        // An empty list is not passed on, so the painter sees a slider that was never given ticks.
        // The values live in the table and outlast the slider.
        if (!c.ticks.empty())
            slider.SetTickMarks(c.ticks.data(), static_cast<int>(c.ticks.size()));
        Canvas canvas(120, 20, kBack);
        look->GetSliderPaintManager()->DrawScrollBar(&canvas.Dc(), &slider);
        const SCROLLBAR_POSINFO& spi = slider.Layout();
        if (c.nThumbCentre < 0) {
            EXPECT_EQ(CountColour(canvas, CRect(0, 0, 120, 20), kSliderThumb), 0) << c.name;
        } else {
            // On the track, where the position puts it, and nowhere else.
            EXPECT_EQ(c.nThumbCentre, (spi.pxThumbTop + spi.pxThumbBottom) / 2) << c.name;
            EXPECT_EQ(canvas.At(c.nThumbCentre, 10), kSliderThumb) << c.name;
            EXPECT_GT(CountColour(canvas, CRect(spi.pxThumbTop, 0, spi.pxThumbBottom, 20), kSliderThumb), 0) << c.name;
            EXPECT_EQ(CountColour(canvas, CRect(0, 0, spi.pxThumbTop, 20), kSliderThumb), 0) << c.name;
            EXPECT_EQ(CountColour(canvas, CRect(spi.pxThumbBottom, 0, 120, 20), kSliderThumb), 0) << c.name;
        }
        // Each tick is 3 wide on the track's middle row.
        EXPECT_EQ(CountColour(canvas, CRect(0, 11, 120, 12), kSliderTick), 3 * static_cast<int>(c.columns.size()))
            << c.name;
        // Both outer pixels of a tick are checked, and the total above allows 3 a tick, so
        // together they fix width and place: the tick at 60 covers 59 to 61.
        for (int x : c.columns) {
            EXPECT_EQ(canvas.At(x - 1, 11), kSliderTick) << c.name << " " << x;
            EXPECT_EQ(canvas.At(x + 1, 11), kSliderTick) << c.name << " " << x;
        }
    }
}

// A thumb at an end of the int range lies there, out of sight, seen from
// 40 pixels left of the slider to its right end.
TEST(ResourceSlider, AThumbAtAnEndOfTheIntRangeIsDrawnThere)
{
    ResourceLook look;
    constexpr int kLeftOfIt = 40;
    // Both thumbs are 11 long, the slider's usual length. The sum of the high thumb's edges does
    // not fit an int, so this test counts pixels instead of sampling a midpoint as the others do.
    const struct {
        const char* name;
        int nTop;
        int nBottom;
    } cases[] = {
        {"at the low end", INT_MIN, INT_MIN + 11},
        {"at the high end", INT_MAX - 11, INT_MAX},
    };
    for (const auto& c : cases) {
        ScrollHost slider(look->GetSliderPaintManager(), CRect(0, 0, 120, 20), 0, 0, 100, 0, 50);
        slider.SetThumbEdges(c.nTop, c.nBottom);
        // Wider by 40, and the origin moves right by as much, so x -40 of the slider falls on the
        // canvas's first column. A thumb whose position had wrapped or been cut to just left of
        // the slider would be counted.
        Canvas canvas(kLeftOfIt + 120, 20, kBack);
        ::SetViewportOrgEx(canvas.Handle(), kLeftOfIt, 0, nullptr);
        look->GetSliderPaintManager()->DrawScrollBar(&canvas.Dc(), &slider);
        EXPECT_EQ(CountColour(canvas, CRect(0, 0, canvas.Width(), 20), kSliderThumb), 0) << c.name;
    }
}

TEST(ResourceSlider, AVerticalSliderDrawsNothing)
{
    ResourceLook look;
    // The tall rectangle makes the host vertical. It is enabled and has a thumb, so the direction
    // is the reason that the canvas stays untouched.
    ScrollHost slider(look->GetSliderPaintManager(), CRect(0, 0, 20, 120), 0, 0, 100, 0, 50);
    Canvas canvas(20, 120, kBack);
    look->GetSliderPaintManager()->DrawScrollBar(&canvas.Dc(), &slider);
    EXPECT_EQ(CountOther(canvas, CRect(0, 0, 20, 120), kBack), 0);
}

class ResourceGalleryBar : public testing::Test {
protected:
    // The vertical bar 17 wide, its thumb 30 into the track and 15 long.
    struct Samples {
        // Samples at x 2 hit the plain part of a button or thumb, and those at x 8 its middle,
        // where the glyph or gripper lies.
        COLORREF upArrow;
        COLORREF upGlyph;
        COLORREF pageBefore;
        COLORREF thumbEdge;
        COLORREF thumbCentre;
    };

    // Draws one bar and returns its sampled pixels. The host and canvas are local, so calls do not
    // affect one another, and a test can share one look among its rows.
    static Samples DrawVertical(ResourceLook& look, int nStyle, int nHit = 0, Track track = Track::kNone,
                                BOOL bEnabled = TRUE, int nThumb = 15)
    {
        ScrollHost bar(look->GetGalleryPaintManager(), CRect(0, 0, 17, 120), nStyle);
        bar.m_bEnabled = bEnabled;
        bar.SetThumb(30, nThumb);
        bar.SetPointer(nHit, track);
        Canvas canvas(17, 120, kBack);
        look->GetGalleryPaintManager()->DrawScrollBar(&canvas.Dc(), &bar);
        const SCROLLBAR_POSINFO& spi = bar.Layout();
        const int yThumb = spi.pxThumbTop + nThumb / 2;
        // The values must stay in the order of the fields of Samples. The page sample is 12 pixels
        // into the track, clear of the thumb, which begins at 30.
        return {canvas.At(2, spi.pxUpArrow / 2), canvas.At(8, spi.pxUpArrow / 2), canvas.At(8, spi.pxUpArrow + 12),
                canvas.At(2, yThumb), canvas.At(8, yThumb)};
    }
};

TEST_F(ResourceGalleryBar, LightVerticalPartsByPointerAndTracking)
{
    ResourceLook look;
    // An arrow uses slice 1 when the pointer is on another part of the bar, 2 when it is on the
    // arrow and 3 when pressed. Unlike the slider's button, it stays pressed after the pointer
    // leaves it. Its glyph goes from 1 to 2 as soon as the pointer is on the bar, and is 4 when
    // disabled.
    const struct {
        const char* name;
        int hit;
        Track track;
        BOOL enabled;
        int arrow, glyph, page, thumb; // thumb -1: none
    } cases[] = {
        {"idle", 0, Track::kNone, TRUE, 0, 1, 0, 0},
        {"over the up arrow", 60, Track::kNone, TRUE, 2, 2, 0, 0},
        {"pressing the up arrow", 60, Track::kActive, TRUE, 3, 2, 0, 0},
        {"pressed, pointer off the arrow", 60, Track::kInactive, TRUE, 3, 2, 0, 0},
        {"over the thumb", 64, Track::kNone, TRUE, 1, 2, 0, 1},
        {"dragging the thumb", 64, Track::kActive, TRUE, 1, 2, 0, 2},
        {"over the page above", 62, Track::kNone, TRUE, 1, 2, 0, 0},
        {"pressing the page above", 62, Track::kActive, TRUE, 1, 2, 1, 0},
        {"disabled", 0, Track::kNone, FALSE, 0, 4, 0, -1},
    };
    for (const auto& c : cases) {
        const Samples s = DrawVertical(look, CKTKScrollBase::styleResource, c.hit, c.track, c.enabled);
        EXPECT_EQ(s.upArrow, Slice(kArrowsLight, c.arrow)) << c.name;
        EXPECT_EQ(s.upGlyph, Glyph(c.glyph)) << c.name;
        EXPECT_EQ(s.pageBefore, Slice(kBackgroundLight, c.page)) << c.name;
        // A disabled bar has no thumb, so both thumb samples must show the plain track instead of
        // an idle or greyed thumb.
        EXPECT_EQ(s.thumbEdge, c.thumb < 0 ? kBackgroundLight : Slice(kThumb, c.thumb)) << c.name;
        EXPECT_EQ(s.thumbCentre, c.thumb < 0 ? kBackgroundLight : Slice(kGripper, c.thumb)) << c.name;
    }
}

TEST_F(ResourceGalleryBar, TheGripperNeedsAThumbLongerThanTenPixels)
{
    ResourceLook look;
    for (int nThumb : {10, 11}) {
        const Samples s = DrawVertical(look, CKTKScrollBase::styleResource, 0, Track::kNone, TRUE, nThumb);
        // Without a gripper the centre sample shows the thumb's own colour, so the same pixel
        // tells both outcomes apart.
        EXPECT_EQ(s.thumbCentre, nThumb > 10 ? kGripper : kThumb) << nThumb;
    }
}

// In the full set the dark style has its own arrows and vertical background, while the glyph and
// thumb come from the light images. The mix has to work part by part, without giving up the dark
// bar.
TEST_F(ResourceGalleryBar, DarkStyleFallsBackToLightGlyphsAndThumb)
{
    ResourceLook look;
    const Samples s = DrawVertical(look, CKTKControlGalleryResourceTheme::kStyleDark);
    EXPECT_EQ(s.upArrow, kArrowsDark);
    EXPECT_EQ(s.pageBefore, kBackgroundDark);
    EXPECT_EQ(s.upGlyph, Glyph(1));
    EXPECT_EQ(s.thumbEdge, kThumb);
}

TEST_F(ResourceGalleryBar, HorizontalBarsAndTheOrdinaryDrawing)
{
    // Picture colours that must not appear once the painter has turned to the ordinary scroll bar;
    // finding one would mean a bar drawn half from pictures.
    const COLORREF imageColours[] = {kArrowsHorizontal, kBackgroundHorizontal, kArrowsLight, kBackgroundLight,
                                     kBackgroundDark, kThumb};
    const struct {
        const char* name;
        int style;
        bool images; // else the ordinary scroll bar
    } cases[] = {
        {"light", CKTKScrollBase::styleResource, true},
        {"dark, without a dark horizontal background", CKTKControlGalleryResourceTheme::kStyleDark, false},
        {"visual style", CKTKScrollBase::styleSystemTheme, false},
    };
    for (const auto& c : cases) {
        ResourceLook look;
        ScrollHost bar(look->GetGalleryPaintManager(), CRect(0, 0, 120, 17), c.style);
        bar.SetThumb(30, 15);
        Canvas canvas(120, 17, kBack);
        look->GetGalleryPaintManager()->DrawScrollBar(&canvas.Dc(), &bar);
        const SCROLLBAR_POSINFO& spi = bar.Layout();
        // Needed beside the colour counts below, which a painter that draws nothing would also
        // meet.
        EXPECT_GT(CountOther(canvas, CRect(0, 0, 120, 17), kBack), 0) << c.name;
        if (c.images) {
            EXPECT_EQ(canvas.At(1, 8), kArrowsHorizontal) << c.name;
            // The idle left and right glyphs are 9 and 13, where the vertical up arrow uses 1.
            EXPECT_EQ(canvas.At(spi.pxUpArrow / 2, 8), Glyph(9)) << c.name;
            EXPECT_EQ(canvas.At(spi.pxDownArrow + 8, 8), Glyph(13)) << c.name;
            EXPECT_EQ(canvas.At(spi.pxUpArrow + 12, 8), kBackgroundHorizontal) << c.name;
            // Equal to Slice(kThumb, 3), the first slice after the three vertical thumb states.
            // Two pixels in from the thumb's start keeps clear of the gripper at its middle.
            EXPECT_EQ(canvas.At(spi.pxThumbTop + 2, 8), RGB(234, 124, 14)) << c.name;
            continue;
        }
        for (COLORREF clr : imageColours)
            EXPECT_EQ(CountColour(canvas, CRect(0, 0, 120, 17), clr), 0) << c.name;
    }
}

// A set without a painter's pictures leaves nothing out: the progress bar,
// the slider, the gallery's button column and its scroll bars draw in the
// system's colours instead.
TEST(ResourcePainters, WithoutTheSetsPicturesTheOrdinaryForms)
{
    const COLORREF imageColours[] = {kProgressTrack, kChunk,         kSliderTrack,     kSliderUp,
                                     kArrowsLight,   kArrowsDark,    kBackgroundLight, kThumb,
                                     kGalleryUp,     kGalleryDown,   kGalleryPopup};
    const struct {
        const char* name;
        ResourceImageSet::Kind set;
        // Each function builds its own host, draws once and lets the host go, so nothing that
        // refers to the look is left when the pass ends.
        std::function<void(CKTKResourceTheme*, CDC*)> draw;
    } cases[] = {
        {"progress bar", ResourceImageSet::kNone,
         [](CKTKResourceTheme* pLook, CDC* pDC) {
             ProgressHost progress(pLook->GetProgressPaintManager(), CRect(0, 0, 120, 16));
             progress.Set(0, 100, 50);
             pLook->GetProgressPaintManager()->DrawProgress(pDC, &progress);
         }},
        {"slider", ResourceImageSet::kNone,
         [](CKTKResourceTheme* pLook, CDC* pDC) {
             ScrollHost slider(pLook->GetSliderPaintManager(), CRect(0, 0, 120, 20), CKTKScrollBase::styleResource);
             pLook->GetSliderPaintManager()->DrawScrollBar(pDC, &slider);
         }},
        {"gallery button column", ResourceImageSet::kNone,
         [](CKTKResourceTheme* pLook, CDC* pDC) {
             // The gallery is reference-counted, so it is made with new and given up with
             // InternalRelease, never deleted or placed on the stack.
             auto* pGallery = new ColumnGallery;
             pGallery->SetRect(CRect(0, 0, 100, 60));
             pLook->GetGalleryPaintManager()->DrawScrollButtons(pDC, pGallery);
             pGallery->InternalRelease();
         }},
        {"gallery scroll bar", ResourceImageSet::kNone,
         [](CKTKResourceTheme* pLook, CDC* pDC) {
             ScrollHost bar(pLook->GetGalleryPaintManager(), CRect(0, 0, 17, 60), CKTKScrollBase::styleResource);
             pLook->GetGalleryPaintManager()->DrawScrollBar(pDC, &bar);
         }},
        {"dark vertical bar without its background", ResourceImageSet::kSparse,
         [](CKTKResourceTheme* pLook, CDC* pDC) {
             ScrollHost bar(pLook->GetGalleryPaintManager(), CRect(0, 0, 17, 60),
                            CKTKControlGalleryResourceTheme::kStyleDark);
             pLook->GetGalleryPaintManager()->DrawScrollBar(pDC, &bar);
         }},
    };
    for (const auto& c : cases) {
        ResourceLook look(c.set);
        Canvas canvas(120, 60, kBack);
        c.draw(look.Get(), &canvas.Dc());
        // The two checks belong together: something has to be drawn, and none of it may come from
        // the pictures. The dark arrows are in the list, so the sparse set must not yield picture
        // arrows over an ordinary track.
        EXPECT_GT(CountOther(canvas, CRect(0, 0, 120, 60), kBack), 0) << c.name;
        for (COLORREF clr : imageColours)
            EXPECT_EQ(CountColour(canvas, CRect(0, 0, 120, 60), clr), 0) << c.name;
    }
}

TEST(ResourceGallery, ButtonColumnSlicesByState)
{
    ResourceLook look;
    // Slices are 0 idle, 1 another part active, 2 hot, 3 pressed and 4 disabled. A selection of 2
    // lights the more button as if the pointer were on it, while a selection of 1 leaves the
    // column idle. Being disabled outweighs the pointer: its row has the pointer on the down
    // button and still expects 4 throughout.
    const struct {
        const char* name;
        int hit;
        Track track;
        int selected;
        BOOL enabled;
        int up, down, popup;
    } cases[] = {
        {"idle", 0, Track::kNone, 0, TRUE, 0, 0, 0},
        {"over the down button", 61, Track::kNone, 0, TRUE, 1, 2, 1},
        {"pressing the up button", 60, Track::kActive, 0, TRUE, 3, 1, 1},
        {"from the keyboard, no item", 0, Track::kNone, 2, TRUE, 1, 1, 2},
        {"selected by the mouse", 0, Track::kNone, 1, TRUE, 0, 0, 0},
        {"disabled", 61, Track::kNone, 0, FALSE, 4, 4, 4},
    };
    for (const auto& c : cases) {
        auto* pGallery = new ColumnGallery;
        pGallery->SetRect(CRect(0, 0, 100, 60));
        pGallery->SetEnabled(c.enabled);
        pGallery->SetSelected(c.selected);
        pGallery->SetPointer(c.hit, c.track);
        Canvas canvas(100, 60, kBack);
        look->GetGalleryPaintManager()->DrawScrollButtons(&canvas.Dc(), pGallery);
        // 15 wide at the right: up 21 high, down 19, the more button below.
        EXPECT_EQ(canvas.At(92, 10), Slice(kGalleryUp, c.up)) << c.name;
        // The column takes x 85 to 99, so 92 is its middle and 84 the first pixel outside. The up
        // button ends at row 20 and the down button at row 39, which puts row 30 inside the down
        // button and row 50 inside the more button.
        EXPECT_EQ(canvas.At(92, 30), Slice(kGalleryDown, c.down)) << c.name;
        EXPECT_EQ(canvas.At(92, 50), Slice(kGalleryPopup, c.popup)) << c.name;
        EXPECT_EQ(canvas.At(84, 30), kBack) << c.name;
        // Drops the tracking record, which points into the gallery's own layout, before the
        // reference is given up.
        pGallery->SetPointer(0, Track::kNone);
        pGallery->InternalRelease();
    }
}

TEST(ResourceGallery, BackgroundByStateAndBorder)
{
    constexpr COLORREF kSelected = RGB(181, 182, 183);
    constexpr COLORREF kNormal = RGB(184, 185, 186);
    constexpr COLORREF kBorder = RGB(187, 188, 189);
    ResourceLook look;
    constexpr COLORREF kPopupFace = RGB(246, 246, 246);
    enum Bar { kNoBar, kPopupBar, kPopupToolBar };
    // The selected colour needs an enabled gallery. A popup's face takes precedence over
    // selection, and transparency leaves out the fill but not the border.
    const struct {
        const char* name;
        Bar bar;
        int selected;
        BOOL enabled;
        BOOL transparent;
        BOOL borders;
        COLORREF inside;
        COLORREF edge;
    } cases[] = {
        {"plain", kNoBar, 0, TRUE, FALSE, FALSE, kNormal, kNormal},
        {"selected", kNoBar, 1, TRUE, FALSE, FALSE, kSelected, kSelected},
        {"selected, disabled", kNoBar, 1, FALSE, FALSE, FALSE, kNormal, kNormal},
        {"with borders", kNoBar, 0, TRUE, FALSE, TRUE, kNormal, kBorder},
        {"transparent with borders", kNoBar, 0, TRUE, TRUE, TRUE, kBack, kBorder},
        {"selected in a popup", kPopupBar, 1, TRUE, FALSE, FALSE, kPopupFace, kPopupFace},
        {"on a popup tool bar", kPopupToolBar, 0, TRUE, FALSE, FALSE, kNormal, kNormal},
    };
    for (const auto& c : cases) {
        // Both kinds of bar stand at the popup position and differ in type alone, so the popup
        // face has to depend on the type. The bar is also made for rows that do not attach it.
        CKTKCommandBar bar(c.bar == kPopupBar ? ktkBarTypePopup : ktkBarTypeNormal);
        bar.SetPosition(ktkBarPopup);
        auto* pGallery = new ColumnGallery;
        if (c.bar != kNoBar)
            pGallery->SetParent(&bar);
        pGallery->SetEnabled(c.enabled);
        pGallery->SetSelected(c.selected);
        pGallery->SetTransparent(c.transparent);
        pGallery->ShowBorders(c.borders);
        Canvas canvas(60, 40, kBack);
        look->GetGalleryPaintManager()->FillControl(&canvas.Dc(), pGallery, CRect(0, 0, 60, 40));
        EXPECT_EQ(canvas.At(30, 20), c.inside) << c.name;
        EXPECT_EQ(canvas.At(0, 20), c.edge) << c.name;
        // The last pixel of the rectangle, which shows that the border reaches the exclusive right
        // and bottom edges without leaving a gap.
        EXPECT_EQ(canvas.At(59, 39), c.edge) << c.name;
        // The bar is a local that ends with this pass, so the gallery is detached from it before
        // its reference is given up.
        pGallery->SetParent(nullptr);
        pGallery->InternalRelease();
    }
}

TEST(ResourceGallery, LabelOnTheLabelColourAboveALine)
{
    ResourceLook look;
    CKTKGalleryItem label;
    label.SetCaption(L"Group");
    Canvas canvas(100, 24, kBack);
    // The canvas is 4 rows taller than the label's rectangle, so paint below the line is noticed.
    // The line takes row 19, the rectangle's last, and the text counts stop above it.
    look->GetGalleryPaintManager()->DrawLabel(&canvas.Dc(), &label, CRect(0, 0, 100, 20));
    EXPECT_EQ(canvas.At(2, 2), RGB(178, 179, 180));
    EXPECT_EQ(canvas.At(50, 19), RGB(197, 197, 197));
    // Black text (entry 44), kept 10 pixels from the left end.
    EXPECT_GT(CountColour(canvas, CRect(10, 0, 90, 19), RGB(0, 0, 0)), 0);
    EXPECT_EQ(CountColour(canvas, CRect(0, 0, 10, 19), RGB(0, 0, 0)), 0);
    EXPECT_EQ(CountOther(canvas, CRect(0, 20, 100, 24), kBack), 0);
}

} // namespace

} // namespace resource_painters_test
