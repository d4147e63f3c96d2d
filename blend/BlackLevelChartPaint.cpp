/*
 * Paints the whole chart into a memory bitmap and copies it to the target in one step, so that no
 * half-drawn state is seen. The order sets what covers what: background, axes and grid, filled
 * segments, then the reference line and the title. Drawing uses the layout's chart rectangle,
 * which is relative to the bitmap; the frame gives only the size and the place of the final copy.
 */
#include "blend/BlackLevelChartPaint.h"

#include <cmath>

#include "blend/ChartDrawing.h"

namespace {

constexpr COLORREF kChartBackground = RGB(90, 216, 250);
constexpr COLORREF kAxisExtension = RGB(1, 1, 1);
constexpr COLORREF kGrid = RGB(240, 245, 250);
constexpr COLORREF kSelectedPointLabel = RGB(240, 240, 100);
constexpr COLORREF kSelectedSegment = RGB(10, 100, 200);
constexpr COLORREF kSelectedSegmentText = RGB(250, 150, 50);
constexpr COLORREF kSegmentText = RGB(255, 255, 100);
constexpr COLORREF kReference = RGB(50, 50, 30);
constexpr COLORREF kTitleShadow = RGB(50, 50, 50);
constexpr COLORREF kTitle = RGB(26, 120, 255);
constexpr int kAxisLabelStep = 16;
constexpr int kTickLength = 5;
constexpr int kAxisExtensionLength = 20;

// Gives a lighter shade for each further segment, from RGB(100, 100, 100) for 0 to RGB(220, 180,
// 164) for 8. Red would pass 255 from 11 on, so more segments would need smaller steps.
COLORREF SegmentColour(int i) { return RGB(100 + 15 * i, 100 + 10 * i, 100 + 8 * i); }

void PaintAxes(CDC& dc, const BlackLevelChartLayout& layout, const BlackLevelChartContent& content)
{
    const RECT& c = layout.Chart();
    // Both axes run past their crossing by the tick length, which gives the marks at zero.
    DrawLine(dc, c.left, c.top, c.left, c.bottom + kTickLength);
    DrawLine(dc, c.left - kTickLength, c.bottom, c.right, c.bottom);
    CPen dotted(PS_DOT, 1, kAxisExtension);
    CPen grid(PS_SOLID, 1, kGrid);
    // The DC's own pen is kept and selected again before the function ends, since a pen must not
    // be destroyed while a DC still uses it.
    CPen* old = dc.SelectObject(&dotted);
    DrawLine(dc, c.right, c.bottom, c.right + kAxisExtensionLength, c.bottom);
    DrawLine(dc, c.left, c.top, c.left, c.top - kAxisExtensionLength);
    dc.SelectObject(old);

    for (int i = 0; i < kBlackLevelPointCount; ++i) {
        const int x = layout.XOfInput(content.points[i]);
        const bool selected = i == content.selectedPoint;
        // The selected point's tick uses the grid pen; the own pen is selected again after each
        // tick. A selectedPoint of -1 matches no index, so nothing is highlighted.
        if (selected)
            dc.SelectObject(&grid);
        DrawLine(dc, x, c.bottom, x, c.bottom + kTickLength);
        dc.SelectObject(old);
        dc.SetTextColor(selected ? kSelectedPointLabel : RGB(0, 0, 0));
        dc.TextOut(x - 3, c.bottom + 8, DecimalText(content.points[i]));
    }
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SelectObject(&grid);
    // Labels run 0, 16, 32 up to 128. The highest level is a multiple of the step, so it gets its
    // own line; level 0 gets only a label because the axis is already there.
    for (int w = 0; w <= kHighestOutputLevel; w += kAxisLabelStep) {
        const int y = layout.YOfOutput(w);
        dc.TextOut(c.left - 25, y - 3, DecimalText(w));
        if (w >= kAxisLabelStep)
            DrawLine(dc, c.left - kTickLength, y, c.right, y);
    }
    // Marks input 80, the highest place a movable point can take, still with the grid pen.
    const int limit = layout.XOfInput(kHighestPoint);
    DrawLine(dc, limit, c.bottom, limit, c.top + 5);
    dc.SelectObject(old);
}

void PaintSegments(CDC& dc, const BlackLevelChartLayout& layout, const BlackLevelChartContent& content)
{
    const RECT& c = layout.Chart();
    TEXTMETRIC metrics{};
    // Measures the label font that the caller has selected; its height puts the offset on the line
    // below the range.
    dc.GetTextMetrics(&metrics);
    for (int i = 0; i < kBlackLevelSegmentCount; ++i) {
        const SegmentLevels levels = LevelsOfSegment(content.points, content.offsets[i], i);
        const int left = layout.XOfInput(content.points[i]);
        const int right = layout.XOfInput(content.points[i + 1]);
        // The segment's right corner is drawn 3 pixels above its end level, and the text position
        // below uses this same height.
        const int endY = layout.YOfOutput(levels.end) - 3;
        // The shape has a sloping top from start level to end level and stands on the input axis.
        const POINT corners[4] = {
            {left, layout.YOfOutput(levels.start)}, {right, endY}, {right, c.bottom}, {left, c.bottom}};
        const bool selected = i == content.selectedSegment;
        CBrush fill(selected ? kSelectedSegment : SegmentColour(i));
        CBrush* oldBrush = dc.SelectObject(&fill);
        dc.Polygon(corners, 4);
        // The brush must leave the DC before it is destroyed at the end of this pass.
        dc.SelectObject(oldBrush);

        CString range;
        range.Format(L"%d-%d", levels.start, levels.end);
        CString offset;
        offset.Format(L"(%d)", content.offsets[i]);
        dc.SetTextColor(selected ? kSelectedSegmentText : kSegmentText);
        const int centre = (left + right) / 2;
        // Half-way between the axis and the right corner: with the axis at 500 and the corner at
        // 300 the text starts at 400.
        const int y = c.bottom - (c.bottom - endY) / 2;
        dc.TextOut(centre - dc.GetTextExtent(range).cx / 2, y, range);
        dc.TextOut(centre - dc.GetTextExtent(offset).cx / 2, y + metrics.tmHeight, offset);
    }
}

void PaintReference(CDC& dc, const BlackLevelChartLayout& layout)
{
    const RECT& c = layout.Chart();
    CPen pen(PS_SOLID, 1, kReference);
    CPen* old = dc.SelectObject(&pen);
    // The line joins input 0 at output 0 to input 80 at output 80, where offsets of 0 would put
    // the curve. It is drawn after the segments, whose fill would hide it.
    DrawLine(dc, layout.XOfInput(0), c.bottom, layout.XOfInput(kHighestPoint), layout.YOfOutput(kHighestPoint));
    dc.SelectObject(old);
}

void PaintTitle(CDC& dc, const BlackLevelChartLayout& layout, const wchar_t* title, CFont& titleFont)
{
    const RECT& c = layout.Chart();
    // Selected before the text is measured, or the centring would use the label font's width.
    CFont* old = dc.SelectObject(&titleFont);
    const CString text(title);
    const int x = (c.left + c.right) / 2 - dc.GetTextExtent(text).cx / 2;
    // The shadow goes first, one pixel right and down, so that the title lies over it.
    dc.SetTextColor(kTitleShadow);
    dc.TextOut(x + 1, c.top - 19, text);
    dc.SetTextColor(kTitle);
    dc.TextOut(x, c.top - 20, text);
    dc.SelectObject(old);
}

} // namespace

void PaintBlackLevelChart(CDC& dc, const BlackLevelChartLayout& layout, const BlackLevelChartContent& content,
                          CFont& labelFont, CFont& titleFont)
{
    const RECT& frame = layout.Frame();
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    // Made compatible with the target and not with the memory DC, which starts with a monochrome
    // bitmap and would give a chart without colours.
    bitmap.CreateCompatibleBitmap(&dc, width, height);
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, width, height, kChartBackground);
    // Keeps the text from painting a background box over the grid and segments.
    memory.SetBkMode(TRANSPARENT);
    CFont* oldFont = memory.SelectObject(&labelFont);
    PaintAxes(memory, layout, content);
    PaintSegments(memory, layout, content);
    PaintReference(memory, layout);
    PaintTitle(memory, layout, content.title, titleFont);
    memory.SelectObject(oldFont);
    // The copy needs the bitmap still selected. It is taken out afterwards because it is destroyed
    // before the memory DC.
    dc.BitBlt(frame.left, frame.top, width, height, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(oldBitmap);
}
