// Painting of the colour-difference chart: frame, plot background and axes
// by view, title, the seven buttons, then the curve with its handles.
#include <algorithm>
#include <vector>

#include "blend/ChartDrawing.h"
#include "blend/ColorChartView.h"
#include "resources/colour_ids.h"

namespace {

// Of the 255-white and the two column tints, only the columns are repainted inside the plot; the
// title, labels and buttons around it rest on kWhite from the first fill in DrawChart.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kFrameColour = RGB(232, 224, 176);
constexpr COLORREF kAxisColour = RGB(26, 26, 26);
constexpr COLORREF kGridColour = RGB(220, 220, 197);
constexpr COLORREF kDarkColumn = RGB(238, 238, 227);
constexpr COLORREF kLightColumn = RGB(249, 249, 246);
constexpr COLORREF kModeButtonFrame = RGB(16, 16, 240);
constexpr COLORREF kSelectedHandle = RGB(0, 40, 30);
// Indexed by the selected colour, in the order red, green, blue, white. The white curve is drawn
// in RGB(100, 50, 80), since white itself would vanish on the chart's background.
constexpr COLORREF kCurveColours[kChartColourCount] = {RGB(255, 50, 50), RGB(50, 255, 50), RGB(50, 50, 255),
                                                       RGB(100, 50, 80)};
constexpr COLORREF kTitleColours[kChartColourCount] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                                       RGB(100, 50, 80)};
constexpr UINT kTitleStrings[kChartColourCount] = {IDS_CHART_RED_TITLE, IDS_CHART_GREEN_TITLE, IDS_CHART_BLUE_TITLE,
                                                   IDS_CHART_WHITE_TITLE};

constexpr int kAxisFontHeight = 10;
constexpr int kTitleFontHeight = 20;
constexpr int kTitleTop = 2;
constexpr int kStripWidth = 9;
constexpr int kMajorTick = 8;
constexpr int kMinorTick = 5;
constexpr int kMinorTicks = 4;
constexpr int kAxisOverhang = 5;
constexpr int kYLabelX = 25;
constexpr int kLabelRaise = 3;
constexpr int kLinearLabelShift = 3;
constexpr int kLinearLabelDrop = 10;
constexpr int kEvenLabelDrop = 9;
constexpr int kOddLabelDrop = 14;
constexpr int kSelectedRadius = 5;
constexpr int kHandleRadius = 3;
// The labels of the level scale: 0, 31, 63 ... 255.
constexpr int kScaleLabels[kLinearHandleCount] = {0, 31, 63, 95, 127, 159, 191, 223, 255};

// The subtraction cannot borrow from one channel into the next, because each byte is taken from
// 255: RGB(255, 50, 50) becomes RGB(0, 205, 205).
COLORREF Inverse(COLORREF colour)
{
    return RGB(255, 255, 255) - colour;
}

// The k-th minor tick's distance from its label: k fifths of 32 levels.
int MinorTickOffset(const CRect& plot, int k)
{
    // Both factors are fifths, hence the 25, and the division comes last so that rounding happens
    // once. With LevelFifths at 5, ticks 1 and 4 stand 6 and 25 pixels from the label (160 / 25
    // and 640 / 25).
    return k * 32 * LevelFifths(plot) / 25;
}

// The font is created in the caller's CFont, which has to outlive its selection: the callers put
// the previous font back before theirs goes out of scope.
void MakeFont(CFont& font, int height, int weight, BYTE underline)
{
    font.CreateFont(height, 0, 0, 0, weight, FALSE, underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
}

// Where the marks of the input scale stand: their x and level.
struct XMark {
    int x;
    int level;
};

// Segment view gives a mark for each level of the open segment, so with 32 levels segment 2 runs
// from 64 to 95; otherwise the marks are the scale labels. The levels rise from left to right, and
// the list is not empty, which DrawAxes relies on when it takes the last mark.
std::vector<XMark> XMarks(const CRect& plot, const ChartSelection& view)
{
    std::vector<XMark> marks;
    if (view.segmentMode) {
        for (int j = 0; j < kSegmentLevels; ++j)
            marks.push_back({SegmentX(plot, j), kSegmentLevels * view.segment + j});
    } else {
        for (int label : kScaleLabels)
            marks.push_back({LinearX(plot, label), label});
    }
    return marks;
}

// Columns between consecutive marks, alternately dark (from the first) and
// light.
void FillColumns(CDC& dc, const CRect& plot, const std::vector<XMark>& marks)
{
    // Written as k + 1 < size because size() - 1 would wrap round for an empty list. Nine marks
    // give eight columns, the first of them dark.
    for (size_t k = 0; k + 1 < marks.size(); ++k)
        dc.FillSolidRect(CRect(marks[k].x, plot.top, marks[k + 1].x, plot.bottom),
                         k % 2 == 0 ? kDarkColumn : kLightColumn);
}

} // namespace

// The order matters. The plot rectangle comes first because each later step measures from it, the
// buttons are placed before they are drawn, and the curve goes last so that its handles lie on top
// of the grid. The mouse handlers read the same m_plot and button rectangles, so hit testing
// follows the layout of the latest paint.
void CColorChartView::DrawChart(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(&client, kWhite);
    CPen framePen(PS_SOLID, 1, kFrameColour);
    CPen* previousPen = dc.SelectObject(&framePen);
    // Without the null brush, Rectangle would fill the interior as well as draw the frame.
    CGdiObject* previousBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(&client);
    // The pen is a local object and must leave the context before it is destroyed; the other
    // painting methods follow the same rule.
    dc.SelectObject(previousPen);
    dc.SelectObject(previousBrush);

    m_plot = ChartPlotRect(client.Size());
    DrawAxes(dc);
    DrawTitle(dc, client);
    // The buttons are sized with the font the context came with, since DrawAxes and DrawTitle have
    // put theirs back. A font left selected there would change the button sizes.
    PlaceButtons(dc);
    DrawButtons(dc);
    DrawCurve(dc);
}

void CColorChartView::DrawAxes(CDC& dc)
{
    const CRect& plot = m_plot;
    const ChartSelection view = Selection();
    const std::vector<XMark> marks = XMarks(plot, view);
    CFont font;
    MakeFont(font, kAxisFontHeight, FW_NORMAL, FALSE);
    CFont* previousFont = dc.SelectObject(&font);
    dc.SetTextColor(kBlack);
    dc.SetBkMode(TRANSPARENT);

    // The scale ends at its last mark (255, or the segment's last level):
    // nothing is drawn past it that no level reaches.
    const int right = std::min<int>(plot.right, marks.back().x);
    // Fills come before lines: first this strip beside the axis, then the columns, which win where
    // the two overlap, then the grid and the axes. A later fill would wipe out the lines.
    dc.FillSolidRect(plot.left + 1, plot.top, kStripWidth, plot.Height(), kLightColumn);
    FillColumns(dc, plot, marks);

    CPen gridPen(PS_SOLID, 1, kGridColour);
    CPen* previousPen = dc.SelectObject(&gridPen);
    for (int label : kScaleLabels)
        if (label > 0)
            DrawLine(dc, plot.left + 1, LevelY(plot, label), right, LevelY(plot, label));
    for (const XMark& mark : marks)
        DrawLine(dc, mark.x, plot.top, mark.x, plot.bottom);

    CPen axisPen(PS_SOLID, 1, kAxisColour);
    // This replaces the grid pen, and the pen it returns is ignored on purpose: previousPen still
    // holds the context's own pen, so the single restore at the end frees both local pens.
    dc.SelectObject(&axisPen);
    DrawLine(dc, plot.left, plot.top, plot.left, plot.bottom + kAxisOverhang);
    DrawLine(dc, plot.left - kAxisOverhang, plot.bottom, right, plot.bottom);
    for (int label : kScaleLabels) {
        const int y = LevelY(plot, label);
        DrawLine(dc, plot.left - kMajorTick, y, plot.left, y);
        dc.TextOut(plot.left - kYLabelX, y - kLabelRaise, DecimalText(label));
        // Minor ticks lead from one label up to the next, so the topmost label, 255, has none
        // above it.
        if (label < kMaxColourLevel)
            for (int k = 1; k <= kMinorTicks; ++k) {
                const int tickY = y - MinorTickOffset(plot, k);
                DrawLine(dc, plot.left - kMinorTick, tickY, plot.left, tickY);
            }
    }
    for (size_t j = 0; j < marks.size(); ++j) {
        const XMark& mark = marks[j];
        DrawLine(dc, mark.x, plot.bottom, mark.x, plot.bottom + kMajorTick);
        const CString text = DecimalText(mark.level);
        if (view.segmentMode) {
            // Moves the text left by about half its width so that it sits under its tick: 2 pixels
            // for "7", 4 for "64", 5 for "128".
            const int shift = text.GetLength() == 1 ? 2 : text.GetLength() == 2 ? 4 : 5;
            // Neighbouring marks are one level apart here, too close for their numbers to share a
            // row, so odd positions drop 14 pixels instead of 9.
            dc.TextOut(mark.x - shift, plot.bottom + (j % 2 == 0 ? kEvenLabelDrop : kOddLabelDrop), text);
            continue;
        }
        dc.TextOut(mark.x - kLinearLabelShift, plot.bottom + kLinearLabelDrop, text);
        // Only the linear scale gets here; in segment view each level has a mark of its own and
        // there is nothing to subdivide.
        if (mark.level < kMaxColourLevel)
            for (int k = 1; k <= kMinorTicks; ++k) {
                const int tickX = mark.x + MinorTickOffset(plot, k);
                DrawLine(dc, tickX, plot.bottom, tickX, plot.bottom + kMinorTick);
            }
    }
    const CString standard(MAKEINTRESOURCE(IDS_CHART_STANDARD_VALUE));
    dc.TextOut(right + 2, plot.bottom - 3, standard);
    dc.TextOut(plot.left - 20, plot.top - 10, standard);
    dc.SelectObject(previousPen);
    dc.SelectObject(previousFont);
}

void CColorChartView::DrawTitle(CDC& dc, const CRect& client)
{
    CFont font;
    MakeFont(font, kTitleFontHeight, FW_BOLD, TRUE);
    CFont* previous = dc.SelectObject(&font);
    const int colour = Selection().colour;
    const CString title(MAKEINTRESOURCE(kTitleStrings[colour]));
    // Measured after the title font is selected, otherwise the centring would use another font's
    // width. In a client 800 wide, a title of 300 starts 250 from the left.
    const CSize extent = dc.GetTextExtent(title);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTitleColours[colour]);
    dc.TextOut(client.left + (client.Width() - extent.cx) / 2, client.top + kTitleTop, title);
    dc.SelectObject(previous);
}

// Stores the rectangles that DrawButtons paints and the mouse handlers test. The width of the
// Reset text serves as the measure for all three mode buttons, whatever their own texts are. The
// colour buttons are 20-pixel squares in a row: with plot.right at 600, they start at 600, 620,
// 640 and 660.
void CColorChartView::PlaceButtons(CDC& dc)
{
    const CRect& plot = m_plot;
    const CSize text = dc.GetTextExtent(m_buttons[kButtonReset].text);
    const int half = text.cx / 2;
    for (int c = 0; c < kChartColourCount; ++c)
        m_buttons[c].rect = CRect(plot.right + 20 * c, plot.bottom + 8, plot.right + 20 * c + 20, plot.bottom + 28);
    // Centred on the left axis with 5 pixels to spare on both sides of the text, and 2 pixels
    // taller than it.
    m_buttons[kButtonReset].rect = CRect(plot.left - half - 5, plot.top - 30, plot.left + half + 5,
                                         plot.top + text.cy - 28);
    m_buttons[kButtonLinear].rect = CRect(plot.right - half + 20, plot.top + 50, plot.right + half + 30,
                                          plot.top + text.cy + 52);
    // Starts 5 pixels after the Linear button's right edge, which is at plot.right + half + 30;
    // change the two together or the buttons may overlap.
    const int sectionLeft = plot.right + half + 35;
    m_buttons[kButtonSection].rect = CRect(sectionLeft, plot.top + 50, sectionLeft + text.cx * 3 / 2,
                                           plot.top + text.cy + 52);
}

void CColorChartView::DrawButtons(CDC& dc)
{
    dc.SetBkMode(TRANSPARENT);
    for (const ChartButton& button : m_buttons) {
        if (!ButtonActive(button.id))
            continue;
        CRect area = button.rect;
        const bool colourButton = button.id < kChartColourCount;
        // Mode buttons are framed at all times, colour buttons only when theirs is the selected
        // colour, so the frame is what marks the selection.
        if (!colourButton || button.id == Selection().colour) {
            CPen pen(PS_SOLID, 1, colourButton ? Inverse(button.normalColour) : kModeButtonFrame);
            CPen* previousPen = dc.SelectObject(&pen);
            CGdiObject* previousBrush = dc.SelectStockObject(NULL_BRUSH);
            dc.Rectangle(&area);
            dc.SelectObject(previousBrush);
            dc.SelectObject(previousPen);
            // Keeps the fill inside the frame just drawn, which it would otherwise paint over.
            area.DeflateRect(1, 1);
        }
        // Checked or pressed outranks hover, so a checked mode button does not change under the
        // mouse.
        const COLORREF fill = button.checked || button.pressed ? button.pressedColour
                              : button.hover                   ? button.hoverColour
                                                               : button.normalColour;
        dc.FillSolidRect(&area, fill);
        dc.SetTextColor(Inverse(fill));
        dc.DrawText(button.text, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CColorChartView::DrawCurve(CDC& dc)
{
    const ChartSelection view = Selection();
    const ColourTable& table = ShownTable();
    CPen pen(PS_SOLID, 1, kCurveColours[view.colour]);
    CBrush brush(kCurveColours[view.colour]);
    CBrush selectedBrush(kSelectedHandle);
    CPen* previousPen = dc.SelectObject(&pen);
    CBrush* previousBrush = dc.SelectObject(&brush);

    std::vector<POINT> points;
    // In segment view the line runs from handle to handle, one per level. The linear view plots
    // each table entry, so the curve shows detail between its few handles.
    if (view.segmentMode) {
        for (int j = 0; j < kSegmentLevels; ++j)
            points.push_back(HandlePoint(m_plot, table, view, j));
    } else {
        for (int i = 0; i < kColourLevels; ++i)
            points.push_back(CPoint(LinearX(m_plot, i), LevelY(m_plot, table[i])));
    }
    dc.Polyline(points.data(), static_cast<int>(points.size()));

    for (int j = 0; j < HandleCount(view.segmentMode); ++j) {
        // Without section editing, the linear view shows just the two end handles; with it, all of
        // them. Segment view shows every handle.
        const bool drawn = view.segmentMode || view.sectionEditing || j == 0 || j == kLinearHandleCount - 1;
        if (!drawn)
            continue;
        const bool selected = j == view.handle;
        const int radius = selected ? kSelectedRadius : kHandleRadius;
        dc.SelectObject(selected ? &selectedBrush : &brush);
        const CPoint centre = HandlePoint(m_plot, table, view, j);
        dc.Ellipse(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
    }
    // The loop may have left either brush selected, so the original goes back before both are
    // destroyed.
    dc.SelectObject(previousBrush);
    dc.SelectObject(previousPen);
}
