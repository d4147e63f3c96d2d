// The wall layout page: canvas layout and drawing (cells, labels, windows,
// header buttons).

#include <windows.h>

#include <gdiplus.h>

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "core/QUADRELLEApp.h"
#include "core/ScreenOutputMap.h"
#include "framework/Encoding.h"
#include "framework/Gdi.h"
#include "framework/ModuleState.h"
#include "resources/wall_ids.h"
#include "wall/CellLabelFont.h"
#include "wall/SplitWindowDlg.h"
#include "wall/WallStrings.h"

namespace {

constexpr COLORREF kAreaColor = RGB(140, 199, 181);
constexpr COLORREF kCanvasColor = RGB(190, 231, 233);
constexpr COLORREF kGridLineColor = RGB(35, 35, 35);
constexpr COLORREF kSelectedTitleColor = RGB(100, 50, 50);
constexpr COLORREF kTitleColor = RGB(100, 100, 250);
constexpr COLORREF kBodyColor = RGB(214, 213, 183);
// This is the source constant alpha for AlphaBlend, out of 255, so a locked window contributes
// about 29% of each pixel and what lies below it about 71%.
constexpr BYTE kLockedAlpha = 75;
// The title fill stops before this row and the body fill starts on it, so the two meet without a
// gap or an overlap.
constexpr int kTitleHeight = 21;

struct HeaderButton {
    RECT rect;
    COLORREF color;
};
// The position in this array is the index that HeaderButtonText and DrawHeaderButton take, so
// reordering the entries also means changing the branches there. The rectangles are fixed page
// coordinates.
constexpr HeaderButton kHeaderButtons[] = {
    {{2, 2, 80, 20}, RGB(214, 223, 239)},
    {{88, 2, 178, 20}, RGB(190, 187, 220)},
    {{186, 2, 281, 20}, RGB(107, 108, 150)},
};

// FillRect leaves out the right and bottom edges, so a rectangle from y - 1 to y + 1 paints two
// rows. The line drawing in DrawCanvas counts on this.
void FillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    const HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

// A positive height asks for a cell height and a negative one for a character height. The caller
// owns the font and must select it out of the DC before deleting it.
HFONT CreateArial(int height)
{
    return ::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
}

void DrawText(HDC dc, int x, int y, const CString& text)
{
    ::TextOutW(dc, x, y, text, text.GetLength());
}

// Copies from the bitmap's top left corner without scaling, so a bitmap larger than the rectangle
// is cropped.
void DrawBitmapAt(HDC dc, UINT bitmapId, const RECT& rect)
{
    const HBITMAP bitmap = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(bitmapId));
    // When the resource cannot be loaded, the pixels already in the DC stay as they are.
    if (!bitmap)
        return;
    const HDC source = ::CreateCompatibleDC(dc);
    const HGDIOBJ old = ::SelectObject(source, bitmap);
    ::BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source, 0, 0, SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
    ::DeleteObject(bitmap);
}

// The label of cell n: its number and the input or outputs mapped to it.
CString CellLabel(int n, int input)
{
    const CString screen(MAKEINTRESOURCE(kStringScreen));
    const CString port(MAKEINTRESOURCE(kStringOutputPort));
    // The outputs come from the saved map, while the input is handed in by the caller, so either
    // can be present without the other.
    const CString outputs = GetSavedScreenOutputMap()->GetOutputText(n);
    CString label;
    // An input below 1 counts as none. For cell 3 with input 5 and output text "7", the second
    // line ends in ":5,7"; with no input it ends in ":7", and with neither it ends in the "not
    // mapped" text.
    if (input >= 1) {
        label.Format(L"%s%d\n%s:%d", static_cast<LPCTSTR>(screen), n, static_cast<LPCTSTR>(port), input);
        if (!outputs.IsEmpty())
            label += L"," + outputs;
    } else if (outputs.IsEmpty()) {
        label.Format(L"%s%d\n%s:%s", static_cast<LPCTSTR>(screen), n, static_cast<LPCTSTR>(port),
                     static_cast<LPCTSTR>(CString(MAKEINTRESOURCE(kStringNotMapped))));
    } else {
        label.Format(L"%s%d\n%s:", static_cast<LPCTSTR>(screen), n, static_cast<LPCTSTR>(port));
        label += outputs;
    }
    return label;
}

} // namespace

// Works out the current sub-screen's canvas from the present client size and hands it to that
// sub-screen, so calling this changes state. Without a window or a usable canvas it returns an
// empty rectangle and leaves the sub-screen untouched; callers test for that with IsRectEmpty.
RECT CSplitWindowDlg::LayoutCanvas()
{
    if (!GetSafeHwnd())
        return {};
    RECT client;
    GetClientRect(&client);
    WallSubScreen& sub = CurrentSubScreen();
    const std::optional<RECT> canvas = WallCanvas(WallDrawingArea(client), sub.wallWidth, sub.wallHeight);
    if (!canvas || RectWidth(*canvas) <= 0 || RectHeight(*canvas) <= 0)
        return {};
    sub.AdoptCanvas(*canvas);
    return *canvas;
}

// Draws the page into a memory bitmap and copies it to the screen in one step, which avoids
// flicker, then brings the child controls in line with the state.
void CSplitWindowDlg::OnPaint()
{
    // The paint DC is needed even on the iconic path: constructing it validates the update region,
    // without which WM_PAINT would keep arriving.
    CPaintDC paint(this);
    RECT client;
    GetClientRect(&client);
    if (IsIconic()) {
        const int x = (client.right - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
        const int y = (client.bottom - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
        ::DrawIcon(paint.GetSafeHdc(), x, y, m_hIcon);
        return;
    }
    const HDC screen = paint.GetSafeHdc();
    const HDC memory = ::CreateCompatibleDC(screen);
    // The bitmap is made compatible with the screen DC because a fresh memory DC holds a
    // monochrome bitmap and would yield another. The lower bound of 1 covers an empty client area.
    const HBITMAP bitmap =
        ::CreateCompatibleBitmap(screen, std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1));
    const HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    PaintPage(memory, client);
    ::BitBlt(screen, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);

    PlaceTrees();
    const WallSubScreen& a = GetWallSubScreen(0);
    // The operator's typing is not overwritten while an edit has the focus.
    const HWND focus = ::GetFocus();
    // The edits show the logical grid of sub-screen 0, whichever sub-screen is current.
    const struct {
        int id;
        int value;
    } gridEdits[] = {{IDC_WALL_GRID_COLUMNS, a.logicalColumns}, {IDC_WALL_GRID_ROWS, a.logicalRows}};
    for (const auto& edit : gridEdits) {
        CWnd* control = GetDlgItem(edit.id);
        if (!control || control->GetSafeHwnd() == focus)
            continue;
        CString text;
        text.Format(L"%d", edit.value);
        CString shown;
        GetDlgItemText(edit.id, shown);
        // Writing only a changed text spares the edit a needless change notification and redraw on
        // each paint.
        if (shown != text)
            SetDlgItemText(edit.id, text);
    }
}

// Runs on each non-iconic paint, so the trees follow changes of the page or its parent without
// separate size handling.
void CSplitWindowDlg::PlaceTrees()
{
    if (!m_sourceTree.GetSafeHwnd())
        return;
    // What shows of the page: its client area as far as its parent's reaches.
    RECT shown{};
    GetClientRect(&shown);
    if (CWnd* parent = GetParent()) {
        RECT parentRect{};
        parent->GetClientRect(&parentRect);
        ::MapWindowPoints(GetSafeHwnd(), parent->GetSafeHwnd(), reinterpret_cast<POINT*>(&shown), 2);
        ::IntersectRect(&shown, &shown, &parentRect);
    }
    // Only the height of the visible part is used from here on. If 615 pixels show, height is 600
    // and the output tree gets (600 - 30) / 3 = 190.
    const int height = RectHeight(shown) - 15;
    // The output tree takes the lower third of what shows of the column.
    const int outputHeight = m_outputTree.GetSafeHwnd() ? (height - 30) / 3 : 0;
    // Moves a tree only if its rectangle differs from the wanted one. As this is called while
    // painting, moving it regardless could cause repeated repaints.
    const auto place = [this](CWnd& tree, int top, int treeHeight) {
        RECT now;
        tree.GetWindowRect(&now);
        ScreenToClient(&now);
        if (now.left != 0 || now.top != top || RectWidth(now) != 200 || RectHeight(now) != treeHeight)
            tree.SetWindowPos(nullptr, 0, top, 200, treeHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // Zero or less means there is no output tree or the height is below 33; an existing output
    // tree then keeps its place.
    if (outputHeight <= 0) {
        place(m_sourceTree, 30, height);
        return;
    }
    // With height 600 and outputHeight 190, the output tree runs from 410 to 600 and the source
    // tree from 30 to 406, leaving a gap of 4 pixels.
    const int outputTop = height - outputHeight;
    place(m_sourceTree, 30, outputTop - 4 - 30);
    place(m_outputTree, outputTop, outputHeight);
}

// Paints from back to front: background, canvas, windows, drag outline, pressed header button.
// Later steps cover earlier ones, so the order matters.
void CSplitWindowDlg::PaintPage(HDC dc, const RECT& client)
{
    FillSolid(dc, client, CSplitWindowDlg::kPageColor);
    const HFONT font = CreateArial(14);
    const HGDIOBJ oldFont = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);

    // This comes before the windows because it fills the whole drawing area and would otherwise
    // paint over them.
    DrawCanvas(dc, client);
    WallSubScreen& sub = CurrentSubScreen();
    const int count = static_cast<int>(sub.windows.size());
    // A window moved past the wall's edge by the keys shows only its part on
    // the wall.
    const RECT canvas = LayoutCanvas();
    // The saved state lets RestoreDC remove the clipping again, so the drag outline and the header
    // button are not cut off at the canvas edge.
    const int saved = ::SaveDC(dc);
    if (!::IsRectEmpty(&canvas))
        ::IntersectClipRect(dc, canvas.left, canvas.top, canvas.right, canvas.bottom);
    // Lower stacking numbers are drawn first and end up underneath; equal numbers keep their list
    // order. With three windows the loop tries 0 to 3, and a window numbered outside that range is
    // not drawn. The reference is not const because DrawWindow stores hit rectangles in the
    // window.
    for (int z = 0; z <= count; ++z)
        for (stWindowInfo& window : sub.windows)
            if (window.nZOrder == z)
                DrawWindow(dc, window);
    ::RestoreDC(dc, saved);

    // The outline belongs to a drag that is not moving a window. The null brush keeps the contents
    // visible inside it, and the transparent background mode set above leaves the gaps between the
    // dots unpainted.
    if (m_drag.IsDragging() && !m_moving) {
        const HPEN pen = ::CreatePen(PS_DOT, 1, RGB(0, 0, 0));
        const HGDIOBJ oldPen = ::SelectObject(dc, pen);
        const HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, m_anchor.x, m_anchor.y, m_currentPoint.x, m_currentPoint.y);
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
    }
    // Here a header button is painted only while it is being pressed.
    if (m_headerPress.IsDragging())
        DrawHeaderButton(dc, m_pressedHeader);

    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
}

// Draws the wall below the windows and rebuilds the cell rectangles and snap lines that belong to
// the canvas of this paint.
void CSplitWindowDlg::DrawCanvas(HDC dc, const RECT& client)
{
    // Drops find their cell here and fitting its lines: a wall drawn
    // without a canvas has neither.
    m_cellRects.clear();
    m_snapLines = {};
    FillSolid(dc, WallDrawingArea(client), kAreaColor);
    const RECT canvas = LayoutCanvas();
    if (::IsRectEmpty(&canvas))
        return;
    // With a zero here the message replaces the wall and the function ends early, so the cell
    // rectangles and snap lines stay empty although a canvas exists.
    if (GetQuadrelleApp()->m_deviceState.wallConfig[0].values[WallConfiguration::kLeading] == 0) {
        DrawText(dc, canvas.left, canvas.top, CString(MAKEINTRESOURCE(kStringFusionNotSetUp)));
        return;
    }

    // The outline lies one pixel outside the canvas, so the fill that follows does not cover it.
    // For a canvas from 100 to 500 the vertical edges are at x = 99 and x = 500, and the fill
    // covers 100 to 499.
    const HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    const HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, canvas.left - 1, canvas.top - 1, canvas.right + 1, canvas.bottom + 1);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    FillSolid(dc, canvas, kCanvasColor);

    // Grid and cells are taken from sub-screen 0, while the canvas was laid out for the current
    // sub-screen.
    const WallSubScreen& a = GetWallSubScreen(0);
    const int width = RectWidth(canvas);
    const int height = RectHeight(canvas);
    const HPEN gridPen = ::CreatePen(PS_DOT, 0, kGridLineColor);
    const HGDIOBJ previousPen = ::SelectObject(dc, gridPen);
    // Starting at 1 draws inner lines only, and a count of 0 or 1 never reaches the division.
    // Multiplying first keeps rounding errors from adding up: a height of 100 in 3 rows gives 33
    // and 66.
    for (int i = 1; i < a.logicalRows; ++i) {
        const int y = canvas.top + height * i / a.logicalRows;
        ::MoveToEx(dc, canvas.left, y, nullptr);
        ::LineTo(dc, canvas.right, y);
    }
    for (int i = 1; i < a.logicalColumns; ++i) {
        const int x = canvas.left + width * i / a.logicalColumns;
        ::MoveToEx(dc, x, canvas.top, nullptr);
        ::LineTo(dc, x, canvas.bottom);
    }
    ::SelectObject(dc, previousPen);
    ::DeleteObject(gridPen);

    // The cell borders are solid and two pixels thick, and are drawn after the dotted grid so that
    // they cover it where both coincide.
    for (int i = 1; i < a.cellRows; ++i) {
        const int y = canvas.top + height * i / a.cellRows;
        FillSolid(dc, {canvas.left, y - 1, canvas.right, y + 1}, RGB(0, 0, 0));
    }
    for (int i = 1; i < a.cellColumns; ++i) {
        const int x = canvas.left + width * i / a.cellColumns;
        FillSolid(dc, {x - 1, canvas.top, x + 1, canvas.bottom}, RGB(0, 0, 0));
    }
    DrawCellLabels(dc, canvas, a);

    const WallSubScreen& sub = CurrentSubScreen();
    // The offset depends on the canvas just laid out, so the snap lines have to be rebuilt
    // whenever the canvas changes.
    m_snapLines = BuildSnapLines(sub.wallWidth, sub.wallHeight, m_logicalColumns, m_logicalRows,
                                 sub.CanvasOffset(canvas));
}

// Besides drawing labels this appends to m_cellRects row by row, so entry k belongs to cell k + 1.
// DrawCanvas must have cleared the list first, or the cells would be listed twice.
void CSplitWindowDlg::DrawCellLabels(HDC dc, const RECT& canvas, const WallSubScreen& cells)
{
    if (cells.cellRows <= 0 || cells.cellColumns <= 0)
        return;
    // The GDI+ object lives only until this function returns, so it is gone before plain GDI
    // drawing resumes on the same DC.
    Gdiplus::Graphics graphics(dc);
    const std::unique_ptr<Gdiplus::FontFamily> family = CreateCellLabelFontFamily();
    Gdiplus::Font font(family.get(), 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush brush(Gdiplus::Color(232, 0, 0, 0));
    Gdiplus::StringFormat format;
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    const int width = RectWidth(canvas);
    const int height = RectHeight(canvas);
    int n = 1;
    for (int r = 0; r < cells.cellRows; ++r) {
        for (int c = 0; c < cells.cellColumns; ++c, ++n) {
            // The same formula as for the cell borders in DrawCanvas, so cells and borders line
            // up. A width of 400 in 3 columns gives offsets 0, 133 and 266.
            const int left = canvas.left + width * c / cells.cellColumns;
            const int top = canvas.top + height * r / cells.cellRows;
            m_cellRects.push_back({left, top, left + width / cells.cellColumns, top + height / cells.cellRows});
            // Cell numbers start at 1 and the map at 0. A cell past the end of the map is treated
            // as having no input instead of reading beyond the array.
            const int input = n <= kCellMapSize ? cells.cellMap[n - 1] : 0;
            const CString label = CellLabel(n, input);
            // The box has a fixed size whatever the cell measures. With wrapping off, only the
            // line break inside the label starts a new line.
            const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(left + 5), static_cast<Gdiplus::REAL>(top + 5), 200,
                                        200);
            graphics.DrawString(label, label.GetLength(), &font, layout, &format, &brush);
        }
    }
}

// Composes the window in its own bitmap with coordinates relative to its corner, then copies it to
// the page. On the way it stores the title and button rectangles in page coordinates, so they are
// only as fresh as the last drawing.
void CSplitWindowDlg::DrawWindow(HDC dc, stWindowInfo& window)
{
    const int w = RectWidth(window.rcCanvas);
    const int h = RectHeight(window.rcCanvas);
    // A window without area is skipped and keeps the rectangles from its previous drawing.
    if (w <= 0 || h <= 0)
        return;
    const HDC image = ::CreateCompatibleDC(dc);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(dc, w, h);
    const HGDIOBJ oldBitmap = ::SelectObject(image, bitmap);
    ::SetBkMode(image, TRANSPARENT);

    // The rectangle leaves a black border one pixel wide; the title and body fills are inset by
    // one pixel to preserve it.
    const HGDIOBJ oldPen = ::SelectObject(image, ::GetStockObject(BLACK_PEN));
    ::Rectangle(image, 0, 0, w, h);
    ::SelectObject(image, oldPen);

    const POINT at{window.rcCanvas.left, window.rcCanvas.top};
    const bool selected = window.nWindowId == GetSelectedWindowId();
    const RECT title{1, 1, w - 1, kTitleHeight};
    FillSolid(image, title, selected ? kSelectedTitleColor : kTitleColor);
    // The title rectangle also spans the buttons, so a hit test has to check the buttons before
    // the title.
    window.rcTitle = OffsetRectBy(title, at.x, at.y);

    // Each entry pairs a rectangle field of the window with its place counted from the right edge.
    // At w = 300 the close button spans 278 to 297 and the snap button 219 to 237.
    const struct {
        RECT stWindowInfo::*field;
        int left;
        int right;
        UINT bitmapId;
    } buttons[] = {
        {&stWindowInfo::rcBtnClose, w - 22, w - 3, IDB_WALL_CLOSE},
        {&stWindowInfo::rcBtnRestore, w - 42, w - 23, IDB_WALL_RESTORE},
        {&stWindowInfo::rcBtnFull, w - 62, w - 43, IDB_WALL_FULL},
        {&stWindowInfo::rcBtnSnap, w - 81, w - 63, IDB_WALL_SNAP},
    };
    for (const auto& button : buttons) {
        const RECT rect{button.left, 2, button.right, 20};
        DrawBitmapAt(image, button.bitmapId, rect);
        // The same rectangle serves for drawing and, shifted to the page, for hit testing, so the
        // two cannot drift apart.
        window.*button.field = OffsetRectBy(rect, at.x, at.y);
    }
    FillSolid(image, {1, kTitleHeight, w - 1, h - 1}, kBodyColor);

    // Converts 8 points to pixels: at 96 dpi, 8 * 96 / 72 rounds to 11. The minus sign asks for
    // character height.
    const HFONT font = CreateArial(-::MulDiv(8, ::GetDeviceCaps(dc, LOGPIXELSY), 72));
    const HGDIOBJ oldFont = ::SelectObject(image, font);
    const POINT offset = CurrentSubScreen().CanvasOffset(CurrentSubScreen().layoutCanvas);
    // The printed position is relative to the sub-screen's canvas offset: with an offset of 10, a
    // wall left of 30 prints as 20. The shift does not affect the size.
    const RECT wall = OffsetRectBy(window.rcWall, -offset.x, -offset.y);
    // The array is sized by the table of line positions, which therefore needs at least the six
    // entries filled below.
    CString lines[std::size(kWindowInfoLineTops)];
    // The name is stored in code page 936 and must be converted before it can be drawn as wide
    // text.
    lines[0].Format(L" %s", static_cast<LPCTSTR>(Encoding::FromCp936(window.szName)));
    lines[1].Format(L"%s:%d", static_cast<LPCTSTR>(CString(MAKEINTRESOURCE(kStringWindowLabel))), window.nWindowId);
    lines[2].Format(L"%s:%d", static_cast<LPCTSTR>(CString(MAKEINTRESOURCE(kStringStackingNumber))), window.nZOrder);
    lines[3].Format(L"%s:%d", static_cast<LPCTSTR>(CString(MAKEINTRESOURCE(kStringSignalSource))), window.nSource);
    lines[4].Format(L"%s:(%ld,%ld)", static_cast<LPCTSTR>(CString(MAKEINTRESOURCE(kStringWindowPosition))), wall.left,
                    wall.top);
    // The right and bottom edges count as part of the window, hence the + 1: edges 0 and 99 print
    // as 100.
    lines[5].Format(L"%s:(%d x %d)", static_cast<LPCTSTR>(CString(MAKEINTRESOURCE(kStringWindowSize))),
                    RectWidth(wall) + 1, RectHeight(wall) + 1);
    // The metrics describe the font currently selected, so this has to come after selecting it
    // into the image DC.
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(image, &metrics);
    // On a low window the later lines are dropped, as drawing begins with the first.
    const int shown = WindowInfoLinesThatFit(h, metrics.tmHeight);
    for (int i = 0; i < shown; ++i)
        DrawText(image, 2, kWindowInfoLineTops[i], lines[i]);
    ::SelectObject(image, oldFont);
    ::DeleteObject(font);

    if (window.bLocked) {
        // The last 0 means no per-pixel alpha, so the constant applies evenly to the whole image.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, kLockedAlpha, 0};
        ::AlphaBlend(dc, at.x, at.y, w, h, image, 0, 0, w, h, blend);
    } else {
        ::BitBlt(dc, at.x, at.y, w, h, image, 0, 0, SRCCOPY);
    }
    ::SelectObject(image, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(image);
}

// Any index other than 0 and 1 gives the source text. Its resource string is a format that
// receives the sub-screen number, counted from 1 for display.
CString CSplitWindowDlg::HeaderButtonText(int index) const
{
    if (index == 0)
        return CString(MAKEINTRESOURCE(kStringHeaderBack));
    if (index == 1)
        return CString(MAKEINTRESOURCE(kStringHeaderScenes));
    CString text;
    text.Format(CString(MAKEINTRESOURCE(kStringHeaderSource)), m_currentSubScreen + 1);
    return text;
}

// Sets up its own font and background mode, so it does not depend on PaintPage having prepared the
// DC. The index is not checked and must be 0 to 2. Pen, brush and font are restored at the end,
// but the background mode stays transparent.
void CSplitWindowDlg::DrawHeaderButton(HDC dc, int index)
{
    const HeaderButton& button = kHeaderButtons[index];
    const RECT& r = button.rect;
    FillSolid(dc, r, button.color);
    const HFONT font = CreateArial(14);
    const HGDIOBJ oldFont = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    const CString text = HeaderButtonText(index);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text, text.GetLength(), &extent);
    const int middle = (r.top + r.bottom) / 2;
    const HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    const HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(BLACK_BRUSH));
    if (index == 0) {
        // The arrow points left. With the button at left 2 and middle 11, its tip is at (9, 11)
        // and its base at x = 15.
        const POINT triangle[] = {{r.left + 7, middle}, {r.left + 13, middle - 4}, {r.left + 13, middle + 4}};
        ::Polygon(dc, triangle, 3);
        DrawText(dc, r.left + 17, r.top, text);
    } else if (index == 1) {
        DrawText(dc, r.left + 10, r.top, text);
        // The divider and arrow follow the measured text, so a longer translation pushes them
        // right. With a text width of 40, end is 138, the divider is at 156 and the arrow spans
        // 157 to 163.
        const int end = r.left + 10 + extent.cx;
        ::MoveToEx(dc, end + 18, r.top, nullptr);
        ::LineTo(dc, end + 18, r.bottom);
        const POINT triangle[] = {{end + 19, middle - 4}, {end + 25, middle}, {end + 19, middle + 4}};
        ::Polygon(dc, triangle, 3);
    } else {
        DrawText(dc, r.left + 20, r.top, text);
        const int end = r.left + 20 + extent.cx;
        // A kind of -1 stands for no connection and turns the lamp grey; any other value turns it
        // red.
        const bool connected = GetQuadrelleApp()->m_connectKind != -1;
        // The lamp brush is replaced by the stock brush before being deleted, because a brush
        // still selected into a DC must not be deleted.
        const HBRUSH lamp = ::CreateSolidBrush(connected ? RGB(255, 50, 10) : RGB(128, 128, 128));
        ::SelectObject(dc, lamp);
        ::Ellipse(dc, end + 25, r.top + 1, end + 40, r.bottom - 1);
        ::SelectObject(dc, ::GetStockObject(BLACK_BRUSH));
        ::DeleteObject(lamp);
    }
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
}
