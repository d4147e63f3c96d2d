/*
 * Replaces the painting of combo boxes and date-time pickers and recolours month calendars. A
 * paint or print request reaches the virtual OnDraw, which has the control draw into a memory
 * buffer and then lays the skin's box and button over the result; a simple combo box just gets a
 * frame around its edit field, straight on the target. Focus, capture and enable changes reach the
 * control first and then invalidate, so the repaint sees the new state.
 */
#include "toolkit/skin/SkinObjectComboBox.h"

#include <windows.h>

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

#include "toolkit/foundation/BufferDC.h"
#include "toolkit/skin/SkinEdgeRoutines.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinWindowStyles.h"

IMPLEMENT_DYNCREATE(CKTKSkinObjectComboBox, CKTKSkinObjectFrame)
IMPLEMENT_DYNCREATE(CKTKSkinObjectDateTime, CKTKSkinObjectComboBox)
IMPLEMENT_DYNCREATE(CKTKSkinObjectMonthCal, CKTKSkinObjectFrame)

namespace {

// COMBOBOX parts and states.
constexpr int kPartBox = 0;
constexpr int kPartDropDownButton = 1;
// StateOf yields these four for the box and the button. They also match the unchecked states of
// BUTTON's check box, so the picker uses 4 for an unchecked disabled box and 8 for a checked one.
constexpr int kComboStateNormal = 1;
constexpr int kComboStateHot = 2;
constexpr int kComboStatePressed = 3;
constexpr int kComboStateDisabled = 4;
// BUTTON's check box, for the picker's "no date" box.
constexpr int kComboPartCheckBox = 3;
constexpr int kStateChecked = 5;
constexpr int kStateCheckedDisabled = 8;

// The combo box type is a two-bit number, not a set of flags: CBS_DROPDOWNLIST is 3 and contains
// the bit of CBS_SIMPLE, which is 1. Mask first, then compare for equality.
constexpr DWORD kComboTypeMask = 3;
constexpr UINT kComboEditReadOnly = 0x800;
// Versions of the common controls that give the picker a border of its own.
constexpr DWORD kComCtl610 = 0x6000A;
// The major version is in the high word, the minor in the low one: 0x34 is 52, hence 5.52.
constexpr DWORD kComCtl552 = 0x50034;
constexpr DWORD kComCtl6 = 0x60000;

// The first match wins: disabled hides pressed, and pressed hides hot. A disabled box under the
// mouse yields 4, not 2.
int StateOf(BOOL bEnabled, BOOL bPressed, BOOL bHot)
{
    if (!bEnabled)
        return kComboStateDisabled;
    if (bPressed)
        return kComboStatePressed;
    return bHot ? kComboStateHot : kComboStateNormal;
}

} // namespace

// One loop serves both messages because they take the same arguments, an MCSC_ index and a colour.
// The control stores plain values, so they must be sent again when the metrics are reloaded.
void KTKSkinSetCalendarColors(CKTKSkinObject* pObject, UINT nSetColorMessage)
{
    const struct {
        int nCalendarColor;
        int nSysColor;
    } colors[] = {
        {MCSC_BACKGROUND, COLOR_WINDOW},      {MCSC_MONTHBK, COLOR_WINDOW},     {MCSC_TEXT, COLOR_WINDOWTEXT},
        {MCSC_TITLEBK, COLOR_ACTIVECAPTION}, {MCSC_TITLETEXT, COLOR_CAPTIONTEXT}, {MCSC_TRAILINGTEXT, COLOR_GRAYTEXT},
    };
    for (const auto& c : colors)
        ::SendMessageW(pObject->m_hWnd, nSetColorMessage, c.nCalendarColor, pObject->GetColor(c.nSysColor));
}

// --- Combo box ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKTKSkinObjectComboBox, CKTKSkinObjectFrame)
    ON_MESSAGE(WM_PAINT, &CKTKSkinObjectComboBox::OnPaintMessage)
    ON_MESSAGE(WM_ERASEBKGND, &CKTKSkinObjectComboBox::OnEraseBkgndMessage)
    ON_MESSAGE(WM_MOUSEMOVE, &CKTKSkinObjectComboBox::OnMouseMoveMessage)
    ON_MESSAGE(WM_MOUSELEAVE, &CKTKSkinObjectComboBox::OnMouseLeaveMessage)
    ON_MESSAGE(WM_CREATE, &CKTKSkinObjectComboBox::OnCreateMessage)
    ON_MESSAGE(WM_SETFOCUS, &CKTKSkinObjectComboBox::OnDefaultThenInvalidateMessage)
    ON_MESSAGE(WM_KILLFOCUS, &CKTKSkinObjectComboBox::OnDefaultThenInvalidateMessage)
    ON_MESSAGE(WM_CAPTURECHANGED, &CKTKSkinObjectComboBox::OnDefaultThenInvalidateMessage)
    ON_MESSAGE(BM_SETSTYLE, &CKTKSkinObjectComboBox::OnDefaultThenInvalidateMessage)
    ON_MESSAGE(WM_ENABLE, &CKTKSkinObjectComboBox::OnDefaultThenInvalidateMessage)
    ON_MESSAGE(WM_UPDATEUISTATE, &CKTKSkinObjectComboBox::OnDefaultThenInvalidateMessage)
    ON_MESSAGE(WM_LBUTTONUP, &CKTKSkinObjectComboBox::OnDefaultThenInvalidateMessage)
    ON_MESSAGE(WM_PRINTCLIENT, &CKTKSkinObjectComboBox::OnPrintClientMessage)
END_MESSAGE_MAP()

CKTKSkinObjectComboBox::CKTKSkinObjectComboBox()
{
    m_strSkinClassName = L"COMBOBOX";
    m_nCtlColorMessage = WM_CTLCOLORLISTBOX;
}

UINT CKTKSkinObjectComboBox::GetCtlColorMessage() const
{
    if (!::IsWindowEnabled(m_hWnd))
        return WM_CTLCOLORSTATIC;
    // A drop-down list has no child edit; the handle is null then and the box is coloured as an
    // editable one.
    HWND hWndEdit = ::GetWindow(m_hWnd, GW_CHILD);
    if (hWndEdit && (KTKWindowStyle(hWndEdit) & kComboEditReadOnly))
        return WM_CTLCOLORSTATIC;
    return WM_CTLCOLOREDIT;
}

// Capture keeps the hot look while the mouse is outside the box. WM_CAPTURECHANGED invalidates, so
// the look is re-evaluated when the capture goes.
BOOL CKTKSkinObjectComboBox::IsHotOrCaptured() const
{
    return m_bHot || ::GetCapture() == m_hWnd;
}

void CKTKSkinObjectComboBox::OnDraw(CDC* pDC)
{
    if ((KTKWindowStyle(m_hWnd) & kComboTypeMask) == CBS_SIMPLE)
        DrawSimple(pDC);
    else
        DrawDropDown(pDC);
}

// Draws from the bottom up: background, the control's own picture, a blank strip over its button,
// the skin's box and the skin's button. In another order a lower layer would cover the skin's
// parts.
void CKTKSkinObjectComboBox::DrawDropDown(CDC* pDC)
{
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    // Both conditions count: a list opened from the keyboard, with the left mouse button up, does
    // not show the button as pressed.
    const BOOL bPressed = ::GetKeyState(VK_LBUTTON) < 0 && ::SendMessageW(m_hWnd, CB_GETDROPPEDSTATE, 0, 0);
    const BOOL bEnabled = ::IsWindowEnabled(m_hWnd);
    const BOOL bButtonLeft = (KTKWindowExStyle(m_hWnd) & WS_EX_RIGHT) != 0;
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    const int cxButton = pMetrics ? pMetrics->m_cxVScroll : ::GetSystemMetrics(SM_CXVSCROLL);

    CKTKBufferDC dc(pDC->m_hDC, rcClient);
    HBRUSH hbr = FillBackground(&dc, rcClient, GetCtlColorMessage());
    if (!hbr)
        hbr = pMetrics ? pMetrics->m_brushDialog : ::GetSysColorBrush(COLOR_BTNFACE);

    // The control paints into the buffer through the DC in wParam. The clip region is reset
    // afterwards, so one left selected by the control cannot cut off the skin's drawing.
    m_bDefaultPaint = TRUE;
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
    m_bDefaultPaint = FALSE;
    ::SelectClipRgn(dc.m_hDC, nullptr);

    const int nState = StateOf(bEnabled, bPressed, IsHotOrCaptured());
    CKTKSkinManagerClass* pClass = GetSkinClass();
    const int nBgType = pClass ? pClass->GetThemeEnumValue(kPartBox, nState, TMT_BGTYPE, BT_IMAGEFILE) : BT_NONE;

    // The system's own button goes under the skin's.
    const int cxErase = std::max(cxButton + 1, ::GetSystemMetrics(SM_CXVSCROLL) + 3);
    // With a system scroll bar 17 wide and a skin button of 17, cxErase is max(18, 20) = 20; a
    // skin button of 24 gives max(25, 20) = 25. The strip thus covers whichever button is wider.
    CRect rcErase(rcClient);
    if (bButtonLeft)
        rcErase.right = rcErase.left + cxErase;
    else
        rcErase.left = rcErase.right - cxErase;
    ::FillRect(dc.m_hDC, &rcErase, hbr);

    if (nBgType == BT_IMAGEFILE && pClass) {
        // The image would cover the text, so the text area is clipped out first. In a client of
        // 100 x 22 with a button of 17 it runs from (3, 3) to (80, 19), or from (20, 3) to (97,
        // 19) with the button on the left.
        CRect rcText(rcClient);
        rcText.DeflateRect(3, 3);
        rcText.right -= cxButton;
        if (bButtonLeft)
            rcText.OffsetRect(cxButton, 0);
        dc.ExcludeClipRect(&rcText);
        pClass->DrawThemeBackground(&dc, kPartBox, nState, &rcClient);
        ::SelectClipRgn(dc.m_hDC, nullptr);
    } else if (nBgType == BT_BORDERFILL && pClass) {
        const COLORREF clrBorder = pClass->GetThemeColor(kPartBox, nState, TMT_BORDERCOLOR, static_cast<COLORREF>(-1));
        KTKSkinFrameRectColor(dc.m_hDC, &rcClient, 1, clrBorder);
        // A ring two pixels thick in the background brush paints over what the control drew inside
        // the border, except on the button's side.
        CRect rcInner(rcClient);
        rcInner.DeflateRect(1, 1);
        if (bButtonLeft)
            rcInner.left += cxButton;
        else
            rcInner.right -= cxButton;
        KTKSkinFrameRectBrush(dc.m_hDC, &rcInner, 2, hbr);
    }

    CRect rcButton(rcClient);
    if (bButtonLeft)
        rcButton.right = rcButton.left + cxButton;
    else
        rcButton.left = rcButton.right - cxButton;
    if (pClass)
        pClass->DrawThemeBackground(&dc, kPartDropDownButton, nState, &rcButton);
}

// Works straight on the given DC, with no buffer. The field's border comes from the EDIT class, so
// it resembles a plain edit control.
void CKTKSkinObjectComboBox::DrawSimple(CDC* pDC)
{
    CRect rcField;
    ::GetClientRect(m_hWnd, &rcField);
    // Index -1 asks for the height of the edit field rather than of a list item. With 15 pixels
    // and a dialog frame of 3, the framed field is 15 + 2 * 3 = 21 high.
    const int cyItem = static_cast<int>(::SendMessageW(m_hWnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    rcField.bottom = rcField.top + cyItem + 2 * ::GetSystemMetrics(SM_CYDLGFRAME);
    HBRUSH hbr = GetClientBrush(pDC);
    CKTKSkinManagerClass* pEditClass = m_pManager->GetSkinClass(L"EDIT", GetSchema());
    if (pEditClass && pEditClass->GetThemeEnumValue(0, 0, TMT_BGTYPE, BT_IMAGEFILE) == BT_BORDERFILL) {
        const COLORREF clrBorder = pEditClass->GetThemeColor(0, 0, TMT_BORDERCOLOR, static_cast<COLORREF>(-1));
        KTKSkinFrameRectColor(pDC->m_hDC, &rcField, 1, clrBorder);
        rcField.DeflateRect(1, 1);
        KTKSkinFrameRectBrush(pDC->m_hDC, &rcField, 2, hbr);
        return;
    }
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    if (pMetrics) {
        // Two nested one-pixel rectangles form a sunken edge; each deflation moves the next ring
        // inside the previous one.
        pDC->Draw3dRect(&rcField, pMetrics->m_clrEdgeShadow, pMetrics->m_clrEdgeHighLight);
        rcField.DeflateRect(1, 1);
        pDC->Draw3dRect(&rcField, pMetrics->m_clrEdgeDkShadow, pMetrics->m_clrEdgeLight);
        rcField.DeflateRect(1, 1);
    }
    KTKSkinFrameRectBrush(pDC->m_hDC, &rcField, 1, hbr);
}

// Acts on a change of state alone, so moves inside the box cause no repaint.
void CKTKSkinObjectComboBox::TrackHot(CPoint point)
{
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    const BOOL bHot = rcClient.PtInRect(point);
    if (bHot == m_bHot)
        return;
    m_bHot = bHot;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    if (bHot) {
        // A TME_LEAVE request is good for one leave message. That message clears m_bHot through a
        // point outside the client area, so the next entry asks again.
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        ::TrackMouseEvent(&tme);
    }
}

LRESULT CKTKSkinObjectComboBox::OnPaintMessage(WPARAM, LPARAM)
{
    CKTKSkinObjectPaintDC dc(this);
    if (!dc.m_hDC)
        return 0;
    OnDraw(&dc);
    return 0;
}

// Reports the background as erased without touching it: the buffered painting fills its own
// background, and an erase before it would flicker.
LRESULT CKTKSkinObjectComboBox::OnEraseBkgndMessage(WPARAM, LPARAM)
{
    return TRUE;
}

LRESULT CKTKSkinObjectComboBox::OnMouseMoveMessage(WPARAM, LPARAM lParam)
{
    LRESULT lResult = Default();
    TrackHot(SkinMessagePoint(lParam));
    return lResult;
}

LRESULT CKTKSkinObjectComboBox::OnMouseLeaveMessage(WPARAM wParam, LPARAM)
{
    // A move nowhere: the control's own procedure sees the leave first.
    return OnMouseMoveMessage(wParam, MAKELPARAM(-1, -1));
}

// Strips the window's own borders, since the skin draws the box inside the client area.
// SWP_FRAMECHANGED makes the new styles take effect on the client size. A result of -1 means that
// creation failed and is passed on unchanged.
LRESULT CKTKSkinObjectComboBox::OnCreateMessage(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    if (lResult == -1)
        return lResult;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, KTKWindowStyle(m_hWnd) & ~WS_BORDER);
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, KTKWindowExStyle(m_hWnd) & ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return 0;
}

LRESULT CKTKSkinObjectComboBox::OnDefaultThenInvalidateMessage(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return lResult;
}

// While m_bDefaultPaint is set, OnDraw is waiting for the control's own drawing. The request must
// then go to the control, or OnDraw would call itself without end.
LRESULT CKTKSkinObjectComboBox::OnPrintClientMessage(WPARAM wParam, LPARAM lParam)
{
    if (!(lParam & PRF_CLIENT) || m_bDefaultPaint || !wParam)
        return Default();
    OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 1;
}

// --- Date-time picker --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKTKSkinObjectDateTime, CKTKSkinObjectComboBox)
    ON_MESSAGE(WM_CREATE, &CKTKSkinObjectDateTime::OnCreateMessage)
    ON_MESSAGE(WM_LBUTTONDOWN, &CKTKSkinObjectDateTime::OnLButtonDownMessage)
END_MESSAGE_MAP()

void CKTKSkinObjectDateTime::ReloadMetrics()
{
    CKTKSkinObjectComboBox::ReloadMetrics();
    KTKSkinSetCalendarColors(this, DTM_SETMCCOLOR);
}

// For example 5.82 (0x50052) and 6.10 (0x6000A) qualify, while 6.0 (0x60000) falls in the gap
// between the two ranges. A client edge rules the themed border out in any version.
BOOL CKTKSkinObjectDateTime::HasThemedBorder() const
{
    const DWORD dwVersion = m_pManager->GetComCtlVersion();
    const BOOL bVersion = dwVersion >= kComCtl610 || (dwVersion < kComCtl6 && dwVersion >= kComCtl552);
    return bVersion && !(KTKWindowExStyle(m_hWnd) & WS_EX_CLIENTEDGE);
}

// The control draws itself through WM_PRINTCLIENT here. With a themed border its own button stays
// and the skin replaces just the edge; without one the button's strip is blanked, and the skin's
// button is drawn there unless the picker has an up-down.
void CKTKSkinObjectDateTime::OnDraw(CDC* pDC)
{
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    const BOOL bEnabled = ::IsWindowEnabled(m_hWnd);
    const DWORD dwStyle = KTKWindowStyle(m_hWnd);
    const COLORREF clrBack = GetColor(bEnabled ? COLOR_WINDOW : COLOR_BTNFACE);
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    const int cxButton = pMetrics ? pMetrics->m_cxVScroll : ::GetSystemMetrics(SM_CXVSCROLL);

    CKTKBufferDC dc(pDC->m_hDC, rcClient);
    dc.FillSolidRect(&rcClient, clrBack);
    m_bDefaultPaint = TRUE;
    DefWindowProc(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
    m_bDefaultPaint = FALSE;

    const int nState = StateOf(bEnabled, FALSE, IsHotOrCaptured());
    CKTKSkinManagerClass* pClass = GetSkinClass();
    const int nBgType = pClass ? pClass->GetThemeEnumValue(kPartBox, nState, TMT_BGTYPE, BT_IMAGEFILE) : BT_NONE;
    const BOOL bThemedBorder = HasThemedBorder();
    if (bThemedBorder) {
        if (nBgType == BT_IMAGEFILE && pClass) {
            // Clipping out the inside limits the image to a border two pixels wide and keeps the
            // date and the control's button.
            CRect rcInside(rcClient);
            rcInside.DeflateRect(2, 2);
            dc.ExcludeClipRect(&rcInside);
            pClass->DrawThemeBackground(&dc, kPartBox, nState, &rcClient);
        } else if (nBgType == BT_BORDERFILL && pClass) {
            KTKSkinFrameRectColor(dc.m_hDC, &rcClient, 1,
                                  pClass->GetThemeColor(kPartBox, nState, TMT_BORDERCOLOR, static_cast<COLORREF>(-1)));
            CRect rcInside(rcClient);
            rcInside.DeflateRect(1, 1);
            KTKSkinFrameRectColor(dc.m_hDC, &rcInside, 1, clrBack);
        }
    } else {
        dc.FillSolidRect(rcClient.right - (cxButton + 3), rcClient.top, cxButton + 3, rcClient.Height(), clrBack);
    }
    ::SelectClipRgn(dc.m_hDC, nullptr);

    // Wine's picker shows its box as a check-box child window, which the
    // skin paints as a button: a second box would stand beside it.
    if ((dwStyle & DTS_SHOWNONE) && !::FindWindowExW(m_hWnd, nullptr, L"Button", nullptr)) {
        // A square at the left edge. In a client 22 pixels high it spans 1 to 21 both ways with
        // its centre at 11; a 13-pixel glyph then starts at 11 - 6 = 5.
        CRect rcBox(rcClient);
        rcBox.DeflateRect(1, 1);
        rcBox.right = rcBox.left + rcBox.Height();
        dc.FillSolidRect(&rcBox, clrBack);
        CKTKSkinManagerClass* pButtonClass = m_pManager->GetSkinClass(L"BUTTON", GetSchema());
        SIZE size = {13, 13};
        const RECT rcReference = {0, 0, 13, 13};
        SIZE sizeSkin = {};
        if (pButtonClass && pButtonClass->GetThemePartSize(kComboPartCheckBox, 1, &rcReference, TS_TRUE, &sizeSkin) &&
            sizeSkin.cx > 0 && sizeSkin.cy > 0)
            size = sizeSkin;
        const CPoint centre = rcBox.CenterPoint();
        const CRect rcCheck(CPoint(centre.x - size.cx / 2, centre.y - size.cy / 2), size);
        SYSTEMTIME st = {};
        // The return value tells whether the box is checked: GDT_NONE means no date. The time put
        // into st is not used.
        const BOOL bNone = ::SendMessageW(m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_NONE;
        const int nCheckState = bNone ? (bEnabled ? kComboStateNormal : kComboStateDisabled)
                                      : (bEnabled ? kStateChecked : kStateCheckedDisabled);
        if (pButtonClass)
            pButtonClass->DrawThemeBackground(&dc, kComboPartCheckBox, nCheckState, &rcCheck);
    }

    if (!(dwStyle & DTS_UPDOWN) && !bThemedBorder) {
        CRect rcButton(rcClient);
        rcButton.left = rcButton.right - cxButton;
        dc.FillSolidRect(&rcButton, clrBack);
        if (pClass)
            pClass->DrawThemeBackground(&dc, kPartDropDownButton, nState, &rcButton);
    }
}

// Works in window coordinates, hence the shift of the rectangle to (0, 0). Clipping out the inside
// keeps the image on a two-pixel edge; without a client edge or an image background the frame
// class draws instead.
void CKTKSkinObjectDateTime::DrawFrame(CDC* pDC)
{
    CKTKSkinManagerClass* pClass = GetSkinClass();
    const int nState = StateOf(::IsWindowEnabled(m_hWnd), FALSE, IsHotOrCaptured());
    if ((KTKWindowExStyle(m_hWnd) & WS_EX_CLIENTEDGE) && pClass &&
        pClass->GetThemeEnumValue(kPartBox, nState, TMT_BGTYPE, BT_IMAGEFILE) == BT_IMAGEFILE) {
        CRect rcWindow;
        ::GetWindowRect(m_hWnd, &rcWindow);
        rcWindow.OffsetRect(-rcWindow.TopLeft());
        CRect rcInside(rcWindow);
        rcInside.DeflateRect(2, 2);
        pDC->ExcludeClipRect(&rcInside);
        pClass->DrawThemeBackground(pDC, kPartBox, nState, &rcWindow);
        return;
    }
    CKTKSkinObjectFrame::DrawFrame(pDC);
}

// Keeps the window's borders, unlike the combo box: HasThemedBorder and DrawFrame both depend on
// WS_EX_CLIENTEDGE.
LRESULT CKTKSkinObjectDateTime::OnCreateMessage(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    if (lResult != -1) {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        KTKSkinSetCalendarColors(this, DTM_SETMCCOLOR);
    }
    return lResult;
}

LRESULT CKTKSkinObjectDateTime::OnLButtonDownMessage(WPARAM, LPARAM lParam)
{
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    // Cut down to the button's column, as wide as OnDraw draws it. Clicks outside it go to the
    // control.
    rcClient.left = rcClient.right - (pMetrics ? pMetrics->m_cxVScroll : ::GetSystemMetrics(SM_CXVSCROLL));
    if (::IsWindowEnabled(m_hWnd) && !(KTKWindowStyle(m_hWnd) & DTS_UPDOWN) && rcClient.PtInRect(SkinMessagePoint(lParam))) {
        ::SetFocus(m_hWnd);
        // Alt+Down is the keyboard's way to open the calendar. The click itself is not passed on,
        // so the control cannot react to it as well.
        DefWindowProc(WM_SYSKEYDOWN, VK_DOWN, 0);
        return 0;
    }
    return Default();
}

// --- Month calendar ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKTKSkinObjectMonthCal, CKTKSkinObjectFrame)
    ON_MESSAGE(WM_CREATE, &CKTKSkinObjectMonthCal::OnCreateMessage)
END_MESSAGE_MAP()

void CKTKSkinObjectMonthCal::ReloadMetrics()
{
    CKTKSkinObjectFrame::ReloadMetrics();
    KTKSkinSetCalendarColors(this, MCM_SETCOLOR);
}

LRESULT CKTKSkinObjectMonthCal::OnCreateMessage(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = CKTKSkinObjectFrame::OnCreateMessage(wParam, lParam);
    // With -1 the creation has failed and there is no calendar to colour.
    if (lResult != -1)
        KTKSkinSetCalendarColors(this, MCM_SETCOLOR);
    return lResult;
}
