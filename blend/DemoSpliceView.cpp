/*
 * Paints a wall of screens with its blend lines and lets the mouse pick a line or drop an output
 * on a screen. Painting, hit testing and drops all fit the canvas from the same wall record, so a
 * point lands on what is drawn there. The mouse handlers only change the hovered or selected line
 * and invalidate; OnDraw then repaints everything from that state. Cell outputs are not kept in
 * the view: labels read the application's cell table and output map, and a drop passes both on to
 * be changed.
 */
#include "blend/DemoSpliceView.h"

#include <windows.h>

#include <gdiplus.h>

#include <memory>

#include "core/QUADRELLEApp.h"
#include "core/ScreenOutputMap.h"
#include "framework/Gdi.h"
#include "framework/TreeCtrl.h"
#include "resources/blend_ids.h"

namespace {

constexpr COLORREF kBackgroundColour = RGB(255, 255, 255);
constexpr COLORREF kCanvasColour = RGB(190, 231, 233);
constexpr float kBorderWidth = 4.0f;
const Gdiplus::Color kBorderColour(255, 25, 202, 173);
const Gdiplus::Color kSelectedLineColour(255, 255, 0, 0);
const Gdiplus::Color kHoveredLineColour(100, 150, 0, 0);
const Gdiplus::Color kLineColour(255, 128, 138, 135);
constexpr float kLabelFontSize = 12.0f;
constexpr int kLabelInset = 5;
constexpr UINT kScreenText = 164;
constexpr UINT kOutputText = 173;

std::span<int32_t> CellTable()
{
    // The span refers to the application's own table, not a copy, so whatever is written through
    // it is what the next label shows.
    return std::span<int32_t>(GetQuadrelleApp()->m_deviceState.cellOutputs[0]);
}

// "宋体", by its Latin name where only that is known, else the generic
// sans-serif family, so labels are never left undrawn.
std::unique_ptr<Gdiplus::FontFamily> CreateLabelFontFamily()
{
    for (const wchar_t* name : {L"宋体", L"SimSun"}) {
        // GDI+ reports a family it can't find through the object's status, not by an exception, so
        // each name is built and then asked.
        auto family = std::make_unique<Gdiplus::FontFamily>(name);
        if (family->GetLastStatus() == Gdiplus::Ok)
            return family;
    }
    // The generic family is a shared object that GDI+ owns; the clone is one the unique_ptr may
    // delete.
    return std::unique_ptr<Gdiplus::FontFamily>(Gdiplus::FontFamily::GenericSansSerif()->Clone());
}

int SetOrGet(int& field, int value, bool set)
{
    if (set)
        field = value;
    return field;
}

} // namespace

IMPLEMENT_DYNCREATE(CDemoSpliceView, CView)

BEGIN_MESSAGE_MAP(CDemoSpliceView, CView)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CDemoSpliceView::Rows(int value, bool set) { return SetOrGet(m_wall.rows, value, set); }
int CDemoSpliceView::Columns(int value, bool set) { return SetOrGet(m_wall.columns, value, set); }
int CDemoSpliceView::ScreenWidth(int value, bool set) { return SetOrGet(m_wall.screenWidth, value, set); }
int CDemoSpliceView::ScreenHeight(int value, bool set) { return SetOrGet(m_wall.screenHeight, value, set); }

// Picks the line between the first two columns, or between the first two rows when there is a
// single column. The host is not told, and a 1 x 1 wall, which has no line, keeps the selection it
// had.
void CDemoSpliceView::SelectFirstBand()
{
    if (m_wall.columns >= 2)
        m_selected = {1, 1};
    else if (m_wall.rows >= 2)
        m_selected = {0, 1};
}

void CDemoSpliceView::ClearBandMarks()
{
    m_hovered = {};
    m_selected = {};
}

CRect CDemoSpliceView::Canvas() const
{
    CRect client;
    GetClientRect(&client);
    return FitCanvas(client, m_wall);
}

CString CDemoSpliceView::CellLabel(int cell) const
{
    // Cells count from 0 here and in the table, but from 1 in the output map and on the label. A
    // first output of 0 means the cell has none.
    const int first = cell >= 0 && cell < kChannelTableSize ? CellTable()[cell] : 0;
    // A processor may list the cell's first output again among the others;
    // the label names it once.
    CString list;
    // With first output 3 and listed outputs 3, 5 and 6 the list becomes "5,6", and the label's
    // second line ends in "3,5,6".
    for (int output : GetScreenOutputMap()->GetOutputs(cell + 1))
        if (output != first)
            list.AppendFormat(list.IsEmpty() ? L"%d" : L",%d", output);
    CString label;
    if (first != 0) {
        label.Format(L"%s%d\n%s%d", static_cast<LPCTSTR>(CString(MAKEINTRESOURCE(kScreenText))), cell + 1,
                     static_cast<LPCTSTR>(CString(MAKEINTRESOURCE(kOutputText))), first);
        if (!list.IsEmpty())
            label += L"," + list;
    } else {
        label.Format(L"%s%d\n", static_cast<LPCTSTR>(CString(MAKEINTRESOURCE(kScreenText))), cell + 1);
        label += list.IsEmpty() ? CString(MAKEINTRESOURCE(IDS_SPLICE_NO_OUTPUT))
                                : CString(MAKEINTRESOURCE(kOutputText)) + list;
    }
    return label;
}

void CDemoSpliceView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const HDC target = pDC->GetSafeHdc();
    // The view never erases its background, so a wall without cells still
    // paints over what an earlier layout left.
    if (m_wall.IsEmpty()) {
        pDC->FillSolidRect(&client, kBackgroundColour);
        return;
    }
    const HDC memory = ::CreateCompatibleDC(target);
    // Made compatible with the target, not with the memory DC: a new memory DC holds a monochrome
    // bitmap, and one made to match it would lose the colours.
    const HBITMAP bitmap = ::CreateCompatibleBitmap(target, client.Width(), client.Height());
    // The old bitmap is kept because ours must be selected out of the DC before it can be deleted.
    const HGDIOBJ previous = ::SelectObject(memory, bitmap);
    const CRect canvas = FitCanvas(client, m_wall);
    const HBRUSH background = ::CreateSolidBrush(kBackgroundColour);
    const HBRUSH canvasBrush = ::CreateSolidBrush(kCanvasColour);
    ::FillRect(memory, &client, background);
    ::FillRect(memory, &canvas, canvasBrush);
    ::DeleteObject(background);
    ::DeleteObject(canvasBrush);
    {
        // The block ends the life of this Graphics object before the labels are drawn and the
        // bitmap is copied, so its drawing is finished on the DC by then.
        Gdiplus::Graphics graphics(memory);
        Gdiplus::Pen border(kBorderColour, kBorderWidth);
        graphics.DrawRectangle(&border, canvas.left, canvas.top, canvas.Width(), canvas.Height());
        auto lineColour = [&](const SpliceLine& line) {
            // Selection wins over hovering, so the selected line stays red under the mouse.
            return m_selected == line ? kSelectedLineColour : m_hovered == line ? kHoveredLineColour : kLineColour;
        };
        // Only inner lines are drawn, as the outer edge is the border: a wall of 2 rows and 3
        // columns has one horizontal and two vertical lines.
        for (int i = 1; i < m_wall.rows; ++i) {
            Gdiplus::Pen pen(lineColour({0, i}), static_cast<float>(DrawnBandWidth(canvas, m_wall, {0, i})));
            const float y = HorizontalLineY(canvas, m_wall, i);
            graphics.DrawLine(&pen, static_cast<float>(canvas.left), y, static_cast<float>(canvas.right), y);
        }
        for (int j = 1; j < m_wall.columns; ++j) {
            Gdiplus::Pen pen(lineColour({1, j}), static_cast<float>(DrawnBandWidth(canvas, m_wall, {1, j})));
            const float x = VerticalLineX(canvas, m_wall, j);
            graphics.DrawLine(&pen, x, static_cast<float>(canvas.top), x, static_cast<float>(canvas.bottom));
        }
    }
    DrawCellLabels(memory, canvas);
    ::BitBlt(target, 0, 0, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}

void CDemoSpliceView::DrawCellLabels(HDC dc, const CRect& canvas)
{
    Gdiplus::Graphics graphics(dc);
    const auto family = CreateLabelFontFamily();
    // Sized in pixels, so the text keeps its height whatever the resolution of the device context.
    Gdiplus::Font font(family.get(), kLabelFontSize, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentNear);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    format.SetTrimming(Gdiplus::StringTrimmingNone);
    // Cells come row by row, so dividing the index by the column count gives the row and the
    // remainder the column. OnDraw has already turned away an empty wall.
    const std::vector<CRect> cells = SplitCells(canvas, m_wall);
    for (size_t n = 0; n < cells.size(); ++n) {
        // Clear of the band lines on the cell's left and top edges.
        const int row = static_cast<int>(n) / m_wall.columns;
        const int column = static_cast<int>(n) % m_wall.columns;
        // The pen is centred on the line, so half its width covers this cell. A line drawn 10 wide
        // gives an inset of 10 / 2 + 5 = 10; the first column has no line on its left and gets 5.
        const int insetX = (column > 0 ? DrawnBandWidth(canvas, m_wall, {1, column}) / 2 : 0) + kLabelInset;
        const int insetY = (row > 0 ? DrawnBandWidth(canvas, m_wall, {0, row}) / 2 : 0) + kLabelInset;
        const CRect label(cells[n].left + insetX, cells[n].top + insetY, cells[n].right, cells[n].bottom);
        // The layout box runs to the label's far coordinates, so long labels
        // are not cut at the cell's edge.
        const Gdiplus::RectF layout(static_cast<float>(label.left), static_cast<float>(label.top),
                                    static_cast<float>(label.right), static_cast<float>(label.bottom));
        const CString text = CellLabel(static_cast<int>(n));
        graphics.DrawString(static_cast<LPCTSTR>(text), -1, &font, layout, &format, &black);
    }
}

void CDemoSpliceView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_wall.IsEmpty()) {
        // Empty when the mouse is over no line, which also removes the mark from the line it has
        // left.
        m_hovered = HitLine(point, Canvas(), m_wall);
        Invalidate(FALSE);
    }
    CView::OnMouseMove(nFlags, point);
}

void CDemoSpliceView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_wall.IsEmpty()) {
        const SpliceLine hit = HitLine(point, Canvas(), m_wall);
        // A click beside the lines keeps the earlier selection, and the host is then shown that
        // zone again.
        const SpliceLine picked = hit.IsNone() ? m_selected : hit;
        // The field is about to show the picked zone: a width still being
        // typed there goes to the zone it was typed for first.
        if (!picked.IsNone() && m_pHost)
            m_pHost->TakeBandWidthBeingTyped();
        // Must follow the host's call above: until here GetSelectedBandIndex still names the old
        // zone, the one the typed width belongs to.
        m_selected = picked;
        if (!m_selected.IsNone() && m_pHost)
            m_pHost->ShowBandWidth(GetSelectedBandIndex());
        Invalidate(FALSE);
    }
    CView::OnLButtonDown(nFlags, point);
}

BOOL CDemoSpliceView::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased. OnDraw covers the whole client area, so erasing first would
    // only make it flicker.
    return TRUE;
}

// The port comes from the item selected in the host's tree, not from the item passed in. Without a
// host, a tree, a selected item or any cells the drop does nothing.
void CDemoSpliceView::OnDrop(int x, int y, HTREEITEM)
{
    CTreeCtrl* tree = m_pHost ? m_pHost->GetOutputTree() : nullptr;
    const HTREEITEM item = tree ? tree->GetSelectedItem() : nullptr;
    if (!item || m_wall.IsEmpty())
        return;
    const int port = static_cast<int>(tree->GetItemData(item));
    // The point is taken as client coordinates of the tree and moved to those of this view before
    // it is compared with the cells.
    POINT point{x, y};
    ::MapWindowPoints(tree->GetSafeHwnd(), GetSafeHwnd(), &point, 1);
    const std::vector<CRect> cells = SplitCells(Canvas(), m_wall);
    const int cell = CellAt(point, cells);
    if (cell < 0)
        return;
    // The layout counts as modified, and is repainted, only when the drop is reported as taken.
    if (DropPortOnCell(port, cell, CellTable(), *GetScreenOutputMap())) {
        m_modified = true;
        Invalidate(FALSE);
    }
}
