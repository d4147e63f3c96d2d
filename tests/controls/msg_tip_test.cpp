// The message tip window: its size from the lines, its translucency, what
// it paints and hiding itself when the mouse moves over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "UiTestSupport.h"
#include "controls/MsgTipDlg.h"
#include "framework/Gdi.h"
#include "resources/controls_ids.h"

namespace {

// PaintsBackgroundHeadingBandAndGrid compares single pixels with these by equality, so each must
// match what the tip paints, channel for channel.
constexpr COLORREF kBackground = RGB(180, 250, 180);
constexpr COLORREF kHeadingBand = RGB(250, 250, 210);
constexpr COLORREF kGridLine = RGB(253, 245, 230);

_MSG_TIP Line(const wchar_t* label, const wchar_t* value, COLORREF color)
{
    _MSG_TIP line;
    line.strLabel = label;
    line.strValue = value;
    line.crColor = color;
    return line;
}

// The colour field doubles as the marker: kHeading in crColor is what makes the line a heading.
// The value text is there to be caught: if the tip measured it, the "heading only" width below
// would no longer be the heading's extent plus 5.
_MSG_TIP Heading(const wchar_t* text)
{
    return Line(text, L"ignored by headings", CMsgTipDlg::kHeading);
}

// Text extents in the tip's font, measured apart from the tip.
class TipFont {
public:
    // The expected widths are computed from this font, so face, height and weight must stay equal
    // to the tip's own; otherwise the size cases fail although the layout is right.
    TipFont()
    {
        m_font.CreateFont(16, 0, 0, 0, 600, FALSE, FALSE, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, FF_SWISS, L"Times New Roman");
        m_dc.CreateCompatibleDC(nullptr);
        m_dc.SelectObject(&m_font);
    }
    CSize Extent(const wchar_t* text) { return m_dc.GetTextExtent(CString(text)); }

private:
    // Declared before m_dc so that it is destroyed after it: GDI does not delete a font that is
    // still selected into a device context.
    CFont m_font;
    CDC m_dc;
};

class MsgTipTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_tip.Create(IDD_MSG_TIP)); }
    void TearDown() override { m_tip.DestroyWindow(); }

    // The loop copies each line because the array's argument type is a non-const reference, which
    // cannot bind to the elements of a const vector.
    CSize SetTips(const std::vector<_MSG_TIP>& lines)
    {
        CArray<_MSG_TIP, _MSG_TIP&> array;
        for (_MSG_TIP line : lines)
            array.Add(line);
        return m_tip.SetTips(array);
    }

    // Shows the tip at its size without activating it, and paints it.
    void ShowAt(CSize size)
    {
        // Put on top because the painting test reads the screen, where a window lying above the
        // tip would be captured in its place.
        m_tip.SetWindowPos(&CWnd::wndTop, 100, 100, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_tip.Redraw();
        ui_test::PumpPending();
    }

    CMsgTipDlg m_tip;
    TipFont m_font;
};

TEST_F(MsgTipTest, IsDrawnAtOpacity220)
{
    EXPECT_TRUE(m_tip.GetExStyle() & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    // This call succeeds only after the attributes were set with SetLayeredWindowAttributes; the
    // style bit alone, checked above, would not show that an opacity was given.
    ASSERT_TRUE(::GetLayeredWindowAttributes(m_tip.m_hWnd, &key, &alpha, &flags));
    EXPECT_EQ(220, alpha);
    EXPECT_EQ(static_cast<DWORD>(LWA_ALPHA), flags);
}

TEST_F(MsgTipTest, HasNoSizeWithoutLines)
{
    EXPECT_EQ(CSize(0, 0), SetTips({}));
}

TEST_F(MsgTipTest, SizeFollowsTheWidestColumns)
{
    const CSize wideHeading = m_font.Extent(L"A heading wider than lines");
    const CSize shortLabel = m_font.Extent(L"Gain");
    const CSize longLabel = m_font.Extent(L"Brightness");
    const CSize value = m_font.Extent(L"128");
    const CSize longValue = m_font.Extent(L"65535");
    // A row is the text height plus 4, so a tip of two lines is expected at exactly twice this.
    const int lineHeight = value.cy + 4;

    struct Case {
        const char* name;
        std::vector<_MSG_TIP> lines;
        int width;
        int height;
    };
    // The label column is the widest label plus 8, a value column that has text adds its widest
    // value plus 5, and the whole gets 5 more. "i" is narrower than the empty columns' 13, so that
    // tip is 13 + 5 = 18 wide. In the third case the widest label and the widest value stand on
    // different lines, so a width taken line by line would come out too small.
    const Case cases[] = {
        // A heading alone: the empty label column counts 8 + 0 + 5.
        {"heading only", {Heading(L"A heading wider than lines")}, static_cast<int>(wideHeading.cx) + 5, lineHeight},
        {"narrow heading", {Heading(L"i")}, 13 + 5, lineHeight},
        {"label column and widest value",
         {Line(L"Gain", L"65535", RGB(255, 0, 0)), Line(L"Brightness", L"128", RGB(0, 0, 255))},
         static_cast<int>(longLabel.cx) + 8 + static_cast<int>(longValue.cx) + 5 + 5, 2 * lineHeight},
        {"empty value adds no width",
         {Line(L"Gain", L"", RGB(255, 0, 0))},
         static_cast<int>(shortLabel.cx) + 8 + 5 + 5, lineHeight},
        {"wide heading over lines",
         {Heading(L"A heading wider than lines"), Line(L"Gain", L"128", 0)},
         std::max(static_cast<int>(shortLabel.cx + 8 + value.cx + 5), static_cast<int>(wideHeading.cx)) + 5,
         2 * lineHeight},
    };
    // All cases go through the same window. The wide heading comes before the narrow one, so a
    // maximum kept from the previous call would fail the second case.
    for (const Case& c : cases) {
        const CSize size = SetTips(c.lines);
        EXPECT_EQ(c.width, size.cx) << c.name;
        EXPECT_EQ(c.height, size.cy) << c.name;
    }
}

TEST_F(MsgTipTest, PaintsBackgroundHeadingBandAndGrid)
{
    const CSize size = SetTips({Heading(L"Channel 1"), Line(L"Gain", L"128", RGB(255, 0, 0)),
                                Line(L"Brightness", L"", RGB(255, 0, 0))});
    ShowAt(size);
    const ui_test::WindowImage image = ui_test::CaptureScreen(m_tip.m_hWnd);
    // Exact, since the tip has three lines of equal height.
    const int lineHeight = size.cy / 3;
    // The column ends after the widest label of the value lines; the heading has no part in it.
    const int labelColumn = static_cast<int>(m_font.Extent(L"Brightness").cx) + 8;

    // The heading band covers the first line, grid lines and all.
    EXPECT_EQ(kHeadingBand, image.At(size.cx - 2, 1));
    EXPECT_EQ(kHeadingBand, image.At(labelColumn, 1));
    // The column line and the boundary between the two value lines.
    EXPECT_EQ(kGridLine, image.At(labelColumn, lineHeight + lineHeight / 2));
    EXPECT_EQ(kGridLine, image.At(size.cx - 2, 2 * lineHeight + 2));
    EXPECT_EQ(kBackground, image.At(size.cx - 2, 2 * lineHeight + 4));
    // The line without a value leaves its value cell empty.
    const RECT emptyValue{labelColumn + 1, 2 * lineHeight + 3, size.cx, size.cy};
    // The rectangle starts one pixel right of the column line and one below the boundary line at +
    // 2, so a single pixel of text or grid is enough to fail.
    EXPECT_DOUBLE_EQ(1.0, image.ShareOf(kBackground, emptyValue));
    const RECT value{labelColumn + 1, lineHeight + 3, size.cx, 2 * lineHeight + 2};
    // Its left edge lies past the column line and its bottom edge stops before the boundary row,
    // so the pixels that differ come from the value text and not from the grid.
    EXPECT_LT(image.ShareOf(kBackground, value), 1.0);
}

TEST_F(MsgTipTest, HidesWhenTheMouseMovesOverIt)
{
    ShowAt(SetTips({Line(L"Gain", L"128", 0)}));
    ASSERT_TRUE(m_tip.IsWindowVisible());
    m_tip.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_TRUE(ui_test::PumpUntil([&] { return !m_tip.IsWindowVisible(); }, 2000));
}

} // namespace
