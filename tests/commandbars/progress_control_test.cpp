/*
 * Checks progress bars from the stored value to the pixels: a host keeps range and position and
 * counts redraws, and a painter turns them into a filled width and draws it. The classic bar is
 * drawn into a canvas and read back by pixel, while the styled bar is drawn through a theme
 * function table whose functions record the calls. Those functions share global variables, which a
 * test must set and clear before each drawing. The last test covers the command bar control built
 * on the same value handling.
 */
#include <gtest/gtest.h>

#include <vssym32.h>

#include <climits>
#include <vector>

#include "test_look.h"
#include "toolkit/commandbars/ControlProgress.h"
#include "toolkit/foundation/WinThemeWrapper.h"
#include "canvas.h"

namespace {

// A host that counts its redraws and draws into a rectangle of its own.
class CountingProgress : public CKTKProgressBase {
public:
    // The default rectangle is 104 wide, which leaves 100 pixels inside a frame of 2 on each side,
    // so one percent is one pixel in the classic bar. Tests that draw nothing need no painter.
    explicit CountingProgress(CKTKProgressPaintManager* pPainter = nullptr, CRect rc = CRect(0, 0, 104, 20))
        : m_pPainter(pPainter)
        , m_rc(rc)
    {
    }
    CRect GetProgressRect() override { return m_rc; }
    // Only the count goes up and nothing is painted, so a test can tell a changed value from a
    // repeated one.
    void RedrawProgress() override { m_nRedraws++; }
    CKTKProgressPaintManager* GetProgressPaintManager() override { return m_pPainter; }

    int m_nRedraws = 0;
    CKTKProgressPaintManager* m_pPainter;
    CRect m_rc;
};

// The visual style's calls as the painter makes them.
struct ThemeCall {
    int nPart;
    CRect rc;
};
// These are globals because the theme table holds plain function pointers, which cannot carry a
// test's own state.
std::vector<ThemeCall> g_themeCalls;
int g_nChunkSize = 0;
int g_nSpaceSize = 2;
// The value only has to be non-null to count as an open theme. The functions here never look
// behind it.
HTHEME const kProgressTheme = reinterpret_cast<HTHEME>(static_cast<ULONG_PTR>(7));

HTHEME WINAPI OpenProgress(HWND, LPCWSTR)
{
    return kProgressTheme;
}

HRESULT WINAPI CloseProgress(HTHEME)
{
    return S_OK;
}

BOOL WINAPI Themed()
{
    return TRUE;
}

// Only the chunk and space sizes are answered. For other properties the call fails and leaves the
// output untouched.
HRESULT WINAPI ProgressInt(HTHEME, int, int, int nProp, int* pnValue)
{
    if (nProp == TMT_PROGRESSCHUNKSIZE)
        *pnValue = g_nChunkSize;
    else if (nProp == TMT_PROGRESSSPACESIZE)
        *pnValue = g_nSpaceSize;
    else
        return E_FAIL;
    return S_OK;
}

// Calls are kept in drawing order, so the bar's background and the chunks can be told apart by
// position. The clip rectangle is ignored, so a chunk must arrive already cut to size.
HRESULT WINAPI RecordBackground(HTHEME, HDC, int nPart, int, const RECT* pRect, const RECT*)
{
    g_themeCalls.push_back({nPart, CRect(*pRect)});
    return S_OK;
}

CKTKWinThemeFunctionTable* MakeProgressTheme()
{
    auto* pTable = new CKTKWinThemeFunctionTable(nullptr, 0x60000);
    pTable->SetFunction(CKTKWinThemeFunctionTable::fnOpenThemeData, reinterpret_cast<void*>(&OpenProgress));
    pTable->SetFunction(CKTKWinThemeFunctionTable::fnCloseThemeData, reinterpret_cast<void*>(&CloseProgress));
    pTable->SetFunction(CKTKWinThemeFunctionTable::fnIsAppThemed, reinterpret_cast<void*>(&Themed));
    pTable->SetFunction(CKTKWinThemeFunctionTable::fnGetThemeInt, reinterpret_cast<void*>(&ProgressInt));
    pTable->SetFunction(CKTKWinThemeFunctionTable::fnDrawThemeBackground, reinterpret_cast<void*>(&RecordBackground));
    return pTable;
}

// A host whose range and position a test sets as a loaded state would,
// without the setters' checks.
class RawProgress : public CountingProgress {
public:
    using CountingProgress::CountingProgress;
    // Writing the fields directly skips both the clamping and the redraw, so the painter can be
    // given a position outside its range.
    void SetRaw(int nMin, int nMax, int nPos)
    {
        m_nMin = nMin;
        m_nMax = nMax;
        m_nPos = nPos;
    }
};

class StyledLook : public TestLook {
public:
    int GetBaseTheme() override { return 2; }
};

} // namespace

TEST(ProgressBaseTest, PositionStaysInRangeAndRedrawsOnChangeOnly)
{
    struct Case {
        int nPos;
        int nStored;
    } cases[] = {{150, 100}, {-5, 0}, {50, 50}, {100, 100}};
    for (const Case& c : cases) {
        CountingProgress progress;
        progress.SetPos(c.nPos);
        EXPECT_EQ(progress.GetPos(), c.nStored) << c.nPos;
        // The count is taken after the first SetPos, so only the second call with the same value
        // is tested, and it must not redraw.
        const int nRedraws = progress.m_nRedraws;
        progress.SetPos(c.nPos);
        EXPECT_EQ(progress.m_nRedraws, nRedraws) << c.nPos;
    }
    CountingProgress progress;
    // A new bar already has the range 0 to 100, so setting it again changes nothing and causes no
    // redraw.
    progress.SetRange(0, 100);
    EXPECT_EQ(progress.m_nRedraws, 0);
    progress.SetRange(10, 20);
    EXPECT_EQ(progress.m_nRedraws, 1);
    // The position is limited to the new range at its lower end too: 0 becomes 10.
    progress.SetPos(0);
    EXPECT_EQ(progress.GetPos(), 10);
}

TEST(ProgressBaseTest, ANewRangeTakesThePositionWithIt)
{
    const struct {
        const char* name;
        int nPos;
        int nMin, nMax;
        // The lower bound wins when the range is inverted: position 40 with the range 60 to 30
        // ends at 60.
        int nStored;
    } cases[] = {
        {"above the new range", 80, 0, 50, 50},
        {"below the new range", 20, 30, 60, 30},
        {"within the new range", 40, 30, 60, 40},
        {"inverted range", 40, 60, 30, 60},
    };
    for (const auto& c : cases) {
        CountingProgress progress;
        progress.SetPos(c.nPos);
        progress.SetRange(c.nMin, c.nMax);
        EXPECT_EQ(progress.GetPos(), c.nStored) << c.name;
    }
}

TEST(ProgressPaintTest, FilledWidthIsRoundedAndStaysWithinTheBar)
{
    const struct {
        const char* name;
        int width, min, max, pos;
        // The width is width * (pos - min) / (max - min), rounded to the nearest pixel: 56 * 98 /
        // 100 is 54.88 and gives 55, while 100 * 1 / 3 gives 33. Equal or inverted bounds give 0,
        // so nothing is divided by zero. From INT_MIN to INT_MAX the span no longer fits an int,
        // yet position 0 must still give 28.
        int expected;
    } cases[] = {
        {"at the lower bound", 56, 0, 100, 0, 0},
        {"half", 56, 0, 100, 50, 28},
        {"at the upper bound", 56, 0, 100, 100, 56},
        {"offset range", 56, 100, 200, 150, 28},
        {"a fraction of a half or more rounds up", 56, 0, 100, 98, 55},
        {"less than half rounds down", 100, 0, 3, 1, 33},
        {"two thirds round up", 100, 0, 3, 2, 67},
        {"equal bounds", 56, 5, 5, 5, 0},
        {"inverted range", 56, 100, 0, 50, 0},
        {"below the range", 56, 0, 100, -50, 0},
        {"above the range", 56, 0, 100, 150, 56},
        {"widest range", 56, INT_MIN, INT_MAX, 0, 28},
        {"widest range, full", 56, INT_MIN, INT_MAX, INT_MAX, 56},
        {"no width", 0, 0, 100, 50, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CKTKProgressPaintManager::CalcFilledWidth(c.width, c.min, c.max, c.pos), c.expected) << c.name;
}

TEST(ProgressPaintTest, ClassicBarNeverFillsPastItsFrame)
{
    // A loaded state the setters would not allow: the filling still ends
    // at the inner area's right edge, and nothing is drawn beside the bar.
    const struct {
        const char* name;
        int nMin, nMax, nPos;
        // The inner area runs from 2 to 102, so a full bar ends at 102 and an empty one at 2.
        int nFilledRight;
    } cases[] = {
        {"position above the range", 0, 50, 80, 102},
        {"position below the range", 0, 50, -80, 2},
        {"range wider than an int", INT_MIN, INT_MAX, INT_MAX, 102},
    };
    // The background differs from the fill colour, so any pixel drawn beside the bar shows up.
    constexpr COLORREF kBack = RGB(1, 2, 3);
    CKTKProgressPaintManager painter(nullptr);
    painter.RefreshMetrics();
    const COLORREF clrFill = ::GetSysColor(COLOR_HIGHLIGHT);
    for (const auto& c : cases) {
        RawProgress progress(&painter);
        progress.SetRaw(c.nMin, c.nMax, c.nPos);
        Canvas canvas(140, 24, kBack);
        painter.DrawProgress(&canvas.Dc(), &progress);
        for (int x = 2; x < 102; ++x)
            EXPECT_EQ(canvas.At(x, 10) == clrFill, x < c.nFilledRight) << c.name << " x " << x;
        // The canvas is wider than the bar, whose rectangle ends at 104. The columns from there on
        // must keep the background.
        for (int x = 104; x < 140; ++x)
            EXPECT_EQ(canvas.At(x, 10), kBack) << c.name << " x " << x;
    }
}

TEST(ProgressPaintTest, ClassicBarFillsItsShareOfTheInnerAreaWithOrWithoutALook)
{
    struct Case {
        const wchar_t* name;
        int nMin, nMax, nPos;
        int nFilledRight;
    } cases[] = {
        {L"half", 0, 100, 50, 2 + 50},
        {L"full", 0, 100, 100, 2 + 100},
        {L"empty range", 40, 40, 40, 2},
    };
    TestLook look;
    look.RefreshMetrics();
    // A painter without its look takes the system's colours.
    for (CKTKPaintManager* pLook : {static_cast<CKTKPaintManager*>(&look), static_cast<CKTKPaintManager*>(nullptr)}) {
        SCOPED_TRACE(pLook ? "with its look" : "without a look");
        // The expected colours come from the same source as the painter's: the look if there is
        // one, otherwise the system.
        auto color = [pLook](int nIndex) { return pLook ? pLook->GetColor(nIndex) : ::GetSysColor(nIndex); };
        CKTKProgressPaintManager painter(pLook);
        painter.RefreshMetrics();
        for (const Case& c : cases) {
            CountingProgress progress(&painter);
            progress.SetRange(c.nMin, c.nMax);
            progress.SetPos(c.nPos);
            Canvas canvas(110, 24);
            painter.DrawProgress(&canvas.Dc(), &progress);
            const COLORREF clrFill = color(COLOR_HIGHLIGHT);
            const COLORREF clrFace = color(COLOR_BTNFACE);
            EXPECT_EQ(canvas.At(0, 0), color(COLOR_BTNSHADOW)) << c.name;
            // For an empty bar the pixel before the end would be column 1, which belongs to the
            // frame.
            if (c.nFilledRight > 2) {
                EXPECT_EQ(canvas.At(c.nFilledRight - 1, 10), clrFill) << c.name;
            }
            // The first pixel after the filling has the face colour even when the bar is full,
            // since column 102 already lies outside the inner area.
            EXPECT_EQ(canvas.At(c.nFilledRight, 10), clrFace) << c.name;
            EXPECT_EQ(canvas.At(2, 10), c.nFilledRight > 2 ? clrFill : clrFace) << c.name;
        }
    }
}

TEST(ProgressPaintTest, StyledBarDrawsChunksOverTheFilledPart)
{
    struct Case {
        const wchar_t* name;
        int nChunkSize;
        int nSpaceSize;
        int nPos;
        size_t nChunks;
        // With chunks of 7 and spaces of 2, they start at 4, 13 and so on up to 94, which makes
        // 11. The last would end at 101 and is cut to 99. A chunk wider than the bar runs from 4
        // to 99 and so is 95 wide.
        int nChunkWidth;
        int nLastRight;
    } cases[] = {
        // Inner area 4..100: 48 filled pixels in chunks of 1 + 2 space.
        {L"chunk 0 is one pixel", 0, 2, 50, 16, 1, 4 + 15 * 3 + 1},
        // Chunks of 7 + 2: the last one stops a pixel before the end.
        {L"last chunk cut", 7, 2, 100, 11, 7, 99},
        // A broken style's sizes count as the bar's width at most.
        {L"chunk wider than any bar", INT_MAX, 2, 100, 1, 95, 99},
        {L"space wider than any bar", 7, INT_MAX, 100, 1, 7, 11},
    };
    StyledLook look;
    look.RefreshMetrics();
    CKTKProgressPaintManager painter(&look, MakeProgressTheme());
    painter.RefreshMetrics();
    for (const Case& c : cases) {
        g_themeCalls.clear();
        // The sizes change after the painter's RefreshMetrics, so it has to ask the theme for them
        // when it draws.
        g_nChunkSize = c.nChunkSize;
        g_nSpaceSize = c.nSpaceSize;
        CountingProgress progress(&painter);
        progress.SetPos(c.nPos);
        Canvas canvas(110, 24);
        painter.DrawProgress(&canvas.Dc(), &progress);
        // The extra call is the bar's background, which has to come first so that the chunks lie
        // on top of it.
        ASSERT_EQ(g_themeCalls.size(), c.nChunks + 1) << c.name;
        EXPECT_EQ(g_themeCalls[0].nPart, PP_BAR) << c.name;
        EXPECT_EQ(g_themeCalls[0].rc, CRect(0, 0, 104, 20)) << c.name;
        EXPECT_EQ(g_themeCalls[1].nPart, PP_CHUNK) << c.name;
        EXPECT_EQ(g_themeCalls[1].rc, CRect(4, 3, 4 + c.nChunkWidth, 17)) << c.name;
        EXPECT_EQ(g_themeCalls.back().rc.right, c.nLastRight) << c.name;
    }
}

TEST(ProgressControlTest, MeasuresCopiesAndRegistersByName)
{
    CKTKControlProgress progress;
    // Range and position differ from those of a new bar, so a clone that copied nothing would
    // fail. The range is set first because a position is limited to the range in force.
    progress.SetRange(5, 50);
    progress.SetPos(20);
    CKTKControl* pClone = progress.Clone();
    // The class is checked before the static_cast below, which does no check of its own.
    ASSERT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(CKTKControlProgress)));
    auto* pCopy = static_cast<CKTKControlProgress*>(pClone);
    int nMin = 0;
    int nMax = 0;
    pCopy->GetRange(nMin, nMax);
    EXPECT_EQ(nMin, 5);
    EXPECT_EQ(nMax, 50);
    EXPECT_EQ(pCopy->GetPos(), 20);
    // The clone is reference counted, so it is given up with a release and not with delete.
    pClone->InternalRelease();

    TestLook look;
    look.RefreshMetrics();
    EXPECT_EQ(look.GetProgressPaintManager()->m_cyProgress, 16);
    // The lookup by text works only if the class is registered under exactly this name.
    EXPECT_EQ(CRuntimeClass::FromName(L"CKTKControlProgress"), RUNTIME_CLASS(CKTKControlProgress));
}
