/*
 * Measures and paints a two-column list of tips in a layered dialog. OnInitDialog must have run
 * first, since it creates the font used for both measuring and drawing. SetTips then copies the
 * lines and fixes the column width and line height, and Draw relies on those same numbers, so the
 * window should get the size SetTips returned. WM_PAINT and Redraw share the one drawing routine.
 */
#include "controls/MsgTipDlg.h"

#include <algorithm>

#include "resources/controls_ids.h"

namespace {

constexpr COLORREF kBackground = RGB(180, 250, 180);
constexpr COLORREF kHeadingBand = RGB(250, 250, 210);
constexpr COLORREF kHeadingText = RGB(255, 0, 255);
constexpr COLORREF kGridLine = RGB(253, 245, 230);
constexpr BYTE kOpacity = 220;

// Inner margins: text sits 4 pixels into its cell, values 8 pixels right of
// the column line, and the window keeps 5 pixels beyond the widest line.
constexpr int kTextInset = 4;
constexpr int kLabelGap = 8;
constexpr int kValueGap = 8;
constexpr int kRightMargin = 5;
constexpr int kLineGap = 4;

using SetLayeredWindowAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

} // namespace

BEGIN_MESSAGE_MAP(CMsgTipDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CMsgTipDlg::CMsgTipDlg(CWnd* pParent) : CDialog(IDD_MSG_TIP, pParent)
{
}

BOOL CMsgTipDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_font.CreateFont(16, 0, 0, 0, 600, FALSE, FALSE, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, FF_SWISS, L"Times New Roman");
    m_labelColumnWidth = 0;
    m_lineHeight = 0;

    // Looked up at run time: without it the tip simply stays opaque.
    ModifyStyleEx(0, WS_EX_LAYERED);
    if (HMODULE user32 = ::LoadLibraryW(L"User32.DLL")) {
        auto setAttributes = reinterpret_cast<SetLayeredWindowAttributesFn>(
            reinterpret_cast<void*>(::GetProcAddress(user32, "SetLayeredWindowAttributes")));
        if (setAttributes)
            setAttributes(m_hWnd, 0, kOpacity, LWA_ALPHA);
        ::FreeLibrary(user32);
    }
    return TRUE;
}

CSize CMsgTipDlg::SetTips(CArray<_MSG_TIP, _MSG_TIP&>& lines)
{
    // Drawing happens later and from this copy, so the caller's array need not outlive the call.
    m_lines.Copy(lines);
    if (m_lines.IsEmpty())
        return CSize(0, 0);

    CClientDC dc(this);
    CFont* previous = dc.SelectObject(&m_font);
    int widestHeading = 0;
    int widestLabel = 0;
    int widestValue = 0;
    int textHeight = 0;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        const _MSG_TIP& line = m_lines[i];
        CSize extent = dc.GetTextExtent(line.strLabel);
        // All lines use one font, so the last height measured serves for every line.
        textHeight = extent.cy;
        if (line.crColor == kHeading) {
            widestHeading = std::max(widestHeading, static_cast<int>(extent.cx));
            // A heading runs across both columns and must not widen the label column; it counts
            // only toward the total width.
            continue;
        }
        widestLabel = std::max(widestLabel, static_cast<int>(extent.cx));
        if (!line.strValue.IsEmpty()) {
            extent = dc.GetTextExtent(line.strValue);
            textHeight = extent.cy;
            widestValue = std::max(widestValue, static_cast<int>(extent.cx));
        }
    }
    dc.SelectObject(previous);

    m_labelColumnWidth = widestLabel + kLabelGap;
    m_lineHeight = textHeight + kLineGap;
    // With a widest label of 60 and a widest value of 40, the column is 68 and the width 68 + 40 +
    // 5 + 5 = 118. A heading of 150 would raise it to 155.
    const int width = std::max(m_labelColumnWidth + widestValue + kRightMargin, widestHeading) + kRightMargin;
    const int height = m_lineHeight * static_cast<int>(m_lines.GetSize());
    return CSize(width, height);
}

void CMsgTipDlg::Redraw()
{
    CClientDC dc(this);
    Draw(&dc);
}

void CMsgTipDlg::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

BOOL CMsgTipDlg::PreTranslateMessage(MSG* pMsg)
{
    // The message is still passed on below; hiding the window does not consume it.
    if (pMsg->message == WM_MOUSEMOVE)
        ShowWindow(SW_HIDE);
    return CDialog::PreTranslateMessage(pMsg);
}

// Composes the whole tip in a memory bitmap and copies it to the target in one step, so the
// background is never seen without its text. If the memory context or bitmap cannot be made,
// nothing is painted.
void CMsgTipDlg::Draw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap canvas;
    if (!memory.CreateCompatibleDC(pDC) || !canvas.CreateCompatibleBitmap(pDC, client.Width(), client.Height()))
        return;
    CBitmap* previousBitmap = memory.SelectObject(&canvas);
    memory.FillSolidRect(&client, kBackground);
    CFont* previousFont = memory.SelectObject(&m_font);

    CPen gridPen(PS_SOLID, 1, kGridLine);
    CPen* previousPen = memory.SelectObject(&gridPen);
    memory.MoveTo(m_labelColumnWidth, 0);
    memory.LineTo(m_labelColumnWidth, client.bottom);
    const int count = static_cast<int>(m_lines.GetSize());
    for (int k = 1; k < count; ++k) {
        // The line sits 2 pixels below the row boundary: with a line height of 20, the first is at
        // y = 22 and the text of the second row starts at 24.
        const int y = k * m_lineHeight + 2;
        memory.MoveTo(0, y);
        memory.LineTo(client.right, y);
    }
    // The pen must be out of the context before its destructor deletes it.
    memory.SelectObject(previousPen);

    memory.SetBkMode(TRANSPARENT);
    for (int i = 0; i < count; ++i) {
        const _MSG_TIP& line = m_lines[i];
        const int y = i * m_lineHeight;
        if (line.crColor == kHeading) {
            // Painted after the grid, so the band covers the column line. Its bottom edge is
            // exclusive: with a line height of 20 the first band fills rows 0 to 21 and leaves the
            // grid line at 22 visible.
            const CRect band(0, y, client.Width(), y + m_lineHeight + 2);
            memory.FillSolidRect(&band, kHeadingBand);
            memory.SetTextColor(kHeadingText);
            memory.TextOut(kTextInset, y + kTextInset, line.strLabel);
            continue;
        }
        memory.SetTextColor(line.crColor);
        memory.TextOut(kTextInset, y + kTextInset, line.strLabel);
        if (!line.strValue.IsEmpty())
            memory.TextOut(m_labelColumnWidth + kValueGap, y + kTextInset, line.strValue);
    }

    pDC->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The font outlives this call, but the canvas is destroyed before the memory context and must
    // be deselected by then.
    memory.SelectObject(previousFont);
    memory.SelectObject(previousBitmap);
}
