/*
 * Draws a button as a link and follows the pointer by polling its position. OnMouseMove starts the
 * timer, and OnTimer updates m_bOver, requests repaints and stops the timer once the pointer is
 * outside. DrawItem and OnSetCursor just read m_bOver, so colour, frame and cursor agree. While
 * the left button is held, m_bDown keeps OnTimer from changing m_bOver; OnLButtonUp then clears
 * both.
 */
#include "controls/LinkButton.h"

#include "framework/ModuleState.h"
#include "resources/controls_ids.h"

namespace {

constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT kHoverPeriodMs = 10;
constexpr UINT kTextFormat = DT_SINGLELINE | DT_CENTER | DT_VCENTER;

} // namespace

bool CLinkButton::s_bHoverPainted = false;

BEGIN_MESSAGE_MAP(CLinkButton, CButton)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CLinkButton::CLinkButton() : m_hLinkCursor(::LoadCursorW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDC_LINK_HAND)))
{
}

// The guards keep each channel within 0 to 255, and the last test sees red and green already
// reduced. A face of (240, 240, 240) gives (238, 238, 240), while (0, 0, 0) gives (0, 0, 2).
COLORREF CLinkButton::BackgroundFor(COLORREF face)
{
    int red = GetRValue(face);
    int green = GetGValue(face);
    int blue = GetBValue(face);
    if (red > 1)
        red -= 2;
    if (green > 1)
        green -= 2;
    if (red < 3 && green < 3 && blue < 253)
        blue += 2;
    return RGB(red, green, blue);
}

// Runs from OnCreate and again from DrawItem, because a control attached to an existing window
// gets no WM_CREATE. The handle test makes repeated calls harmless.
void CLinkButton::CreateUnderlineFont()
{
    if (m_underlineFont.GetSafeHandle())
        return;
    LOGFONT logFont{};
    if (CFont* font = GetFont())
        font->GetLogFont(&logFont);
    else
        ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof(logFont), &logFont);
    logFont.lfUnderline = 1;
    m_underlineFont.CreateFontIndirect(&logFont);
}

int CLinkButton::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CButton::OnCreate(lpCreateStruct) == -1)
        return -1;
    CreateUnderlineFont();
    return 0;
}

BOOL CLinkButton::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, BackgroundFor(::GetSysColor(COLOR_BTNFACE)));
    return CButton::OnEraseBkgnd(pDC);
}

void CLinkButton::OnMouseMove(UINT nFlags, CPoint point)
{
    // Setting a timer with the same ID replaces the running one, so repeated moves do not pile up
    // timers.
    SetTimer(kHoverTimer, kHoverPeriodMs);
    CButton::OnMouseMove(nFlags, point);
}

void CLinkButton::OnTimer(UINT_PTR nIDEvent)
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    const bool inside = window.PtInRect(cursor);

    if (!m_bDown && inside) {
        m_bOver = true;
        // The flag limits the repaint to the first tick inside; without it the button would be
        // redrawn every 10 ms.
        if (!s_bHoverPainted) {
            s_bHoverPainted = true;
            Invalidate();
        }
        CButton::OnTimer(nIDEvent);
        return;
    }
    // During a press m_bOver keeps its value, so DrawItem can still show the sunken frame. The
    // timer stops all the same, and the next mouse move starts it again.
    if (!m_bDown)
        m_bOver = false;
    KillTimer(kHoverTimer);
    if (s_bHoverPainted) {
        Invalidate();
        s_bHoverPainted = false;
    }
}

BOOL CLinkButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bOver) {
        ::SetCursor(m_hLinkCursor);
        // TRUE ends the handling here, so the default cursor does not replace the link cursor.
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

void CLinkButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bDown = true;
    CButton::OnLButtonDown(nFlags, point);
}

void CLinkButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bDown = false;
    // The hover state is dropped before the base call, since that is where the button reports its
    // click and other code may run.
    if (m_bOver) {
        m_bOver = false;
        Invalidate();
    }
    CButton::OnLButtonUp(nFlags, point);
}

void CLinkButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect item(lpDrawItemStruct->rcItem);
    CString text;
    GetWindowText(text);
    dc->SetBkMode(TRANSPARENT);

    // Disabled text is embossed and returns early, so it gets neither the frame nor the underlined
    // font.
    if (lpDrawItemStruct->itemState & ODS_DISABLED) {
        CRect shifted = item;
        shifted.OffsetRect(2, 2);
        dc->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
        dc->DrawText(text, &shifted, kTextFormat);
        dc->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
        dc->DrawText(text, &item, kTextFormat);
        return;
    }

    if (m_bOver) {
        const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
        const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        if (lpDrawItemStruct->itemState & ODS_SELECTED)
            dc->Draw3dRect(&item, shadow, highlight);
        else
            dc->Draw3dRect(&item, highlight, shadow);
        dc->SetTextColor(RGB(255, 0, 0));
    } else {
        dc->SetTextColor(RGB(0, 0, 255));
    }
    CreateUnderlineFont();
    CFont* previous = dc->SelectObject(&m_underlineFont);
    dc->DrawText(text, &item, kTextFormat);
    // The DC belongs to the caller, so the member font must not stay selected in it.
    dc->SelectObject(previous);
}
