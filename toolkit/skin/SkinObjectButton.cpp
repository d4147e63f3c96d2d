/*
 * Paints Windows button controls with the skin's button parts and keeps the hot and pressed flags
 * that painting needs. Message handlers record what changed and invalidate the window, and the
 * look is worked out anew at the next paint from the button type, the check value and those flags.
 * One geometry routine places the glyph, the group frame and the caption. It measures text, so the
 * control's font has to be in the DC before any drawing starts. Owner-drawn buttons and command
 * links are left to their own procedures.
 */
#include "toolkit/skin/SkinObjectButton.h"

#include <uxtheme.h>

#include <algorithm>

#include "toolkit/foundation/BufferDC.h"
#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/skin/SkinApiHook.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinWindowStyles.h"

IMPLEMENT_DYNCREATE(CKTKSkinObjectButton, CKTKSkinObjectFrame)

namespace {

// Button types: the low four bits of the style.
constexpr int kTypeOwnerDraw = 11;
constexpr int kTypeSplitButton = 12;
constexpr int kTypeDefSplitButton = 13;
constexpr int kTypeCommandLink = 14;
constexpr DWORD kStyleSplitButton = 12;
constexpr int kSplitArrowWidth = 12;

// BUTTON parts and their states.
constexpr int kPartPushButton = 1;
constexpr int kPartRadioButton = 2;
constexpr int kPartCheckBox = 3;
constexpr int kPartGroupBox = 4;
constexpr int kButtonStateNormal = 1;
constexpr int kButtonStateHot = 2;
constexpr int kButtonStatePressed = 3;
constexpr int kButtonStateDisabled = 4;
constexpr int kStateDefaulted = 5;

// The rectangles CalcRect computes.
enum RectKind {
    kRectCheckGlyph = 1,
    kRectRadioGlyph = 2,
    kRectCheckText = 3,
    kRectRadioText = 4,
    kRectGroupCaption = 5,
    kRectGroupFrame = 6,
    kRectPushContent = 7,
};

// The caption layout of each button type that is not a push button.
constexpr int kTextLayout[16] = {7, 7, 3, 3, 4, 3, 3, 5, 0, 4, 0, 7, 0, 0, 0, 0};

CString WindowText(HWND hWnd)
{
    CString str;
    int nLength = ::GetWindowTextLengthW(hWnd);
    ::GetWindowTextW(hWnd, str.GetBuffer(nLength + 1), nLength + 1);
    str.ReleaseBuffer();
    return str;
}

// A client DC attached to a CDC for the length of a scope.
class ClientDC : public CDC {
public:
    explicit ClientDC(HWND hWnd) : m_hWnd(hWnd) { Attach(::GetDC(hWnd)); }
    // The DC is detached before it is released, because CDC's destructor would otherwise call
    // DeleteDC on a handle that came from GetDC.
    ~ClientDC() override { ::ReleaseDC(m_hWnd, Detach()); }
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;

private:
    HWND m_hWnd;
};

// Selects the control's font into a DC for the length of a scope.
class ControlFont {
public:
    ControlFont(CDC* pDC, HWND hWnd) : m_pDC(pDC)
    {
        // A control that was never given a font answers null. The DC then keeps its own font,
        // m_hOld stays null and the destructor has nothing to restore.
        if (auto hFont = reinterpret_cast<HGDIOBJ>(::SendMessageW(hWnd, WM_GETFONT, 0, 0)))
            m_hOld = pDC->SelectObject(hFont);
    }
    ~ControlFont()
    {
        if (m_hOld)
            m_pDC->SelectObject(m_hOld);
    }
    ControlFont(const ControlFont&) = delete;
    ControlFont& operator=(const ControlFont&) = delete;

private:
    CDC* m_pDC;
    HGDIOBJ m_hOld = nullptr;
};

} // namespace

void KTKSkinGetIconSize(HICON hIcon, int* pcx, int* pcy)
{
    *pcx = *pcy = 32;
    ICONINFO info = {};
    if (!hIcon || !::GetIconInfo(hIcon, &info))
        return;
    BITMAP bm = {};
    // A monochrome icon has no colour bitmap, and its mask stacks two images of the full height. A
    // 32 by 64 mask therefore means a 32 by 32 icon.
    if (info.hbmMask && ::GetObjectW(info.hbmMask, sizeof(bm), &bm)) {
        *pcx = bm.bmWidth;
        *pcy = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
    }
    // GetIconInfo creates both bitmaps for the caller, so each size query would leak GDI handles
    // without these deletions.
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
}

BEGIN_MESSAGE_MAP(CKTKSkinObjectButton, CKTKSkinObjectFrame)
    ON_MESSAGE(WM_ERASEBKGND, &CKTKSkinObjectButton::OnEraseBkgndMessage)
    ON_MESSAGE(WM_MOUSEMOVE, &CKTKSkinObjectButton::OnMouseMoveMessage)
    ON_MESSAGE(WM_CREATE, &CKTKSkinObjectButton::OnCreateMessage)
    ON_MESSAGE(WM_SETFOCUS, &CKTKSkinObjectButton::OnDefaultThenInvalidateMessage)
    ON_MESSAGE(WM_KILLFOCUS, &CKTKSkinObjectButton::OnDefaultThenInvalidateMessage)
    ON_MESSAGE(WM_PAINT, &CKTKSkinObjectButton::OnPaintMessage)
    ON_MESSAGE(WM_PRINTCLIENT, &CKTKSkinObjectButton::OnPrintClientMessage)
    ON_MESSAGE(WM_MOUSELEAVE, &CKTKSkinObjectButton::OnMouseLeaveMessage)
    ON_MESSAGE(BM_SETSTYLE, &CKTKSkinObjectButton::OnDefaultThenInvalidateMessage)
    ON_MESSAGE(BM_SETCHECK, &CKTKSkinObjectButton::OnDefaultThenInvalidateMessage)
    ON_MESSAGE(WM_CAPTURECHANGED, &CKTKSkinObjectButton::OnDefaultThenInvalidateMessage)
    ON_MESSAGE(WM_ENABLE, &CKTKSkinObjectButton::OnEnableMessage)
    ON_MESSAGE(WM_UPDATEUISTATE, &CKTKSkinObjectButton::OnUpdateUIStateMessage)
    ON_MESSAGE(BM_SETSTATE, &CKTKSkinObjectButton::OnSetStateMessage)
    ON_MESSAGE(WM_SETTEXT, &CKTKSkinObjectButton::OnSetTextMessage)
END_MESSAGE_MAP()

CKTKSkinObjectButton::CKTKSkinObjectButton()
{
    m_strSkinClassName = L"BUTTON";
    m_nCtlColorMessage = WM_CTLCOLORBTN;
}

// --- Routing ----------------------------------------------------------------------

int CKTKSkinObjectButton::GetButtonStyle() const
{
    // The style value 0x50010003 gives 3, BS_AUTOCHECKBOX. The higher bits are flags such as
    // BS_PUSHLIKE and BS_ICON that can go with several types.
    return static_cast<int>(KTKWindowStyle(m_hWnd) & 0xF);
}

// Covers owner-drawn buttons and, from 14 up, command links. Split buttons, 12 and 13, stay below
// that limit and are skinned.
BOOL CKTKSkinObjectButton::IsSelfDrawn() const
{
    int nType = GetButtonStyle();
    return nType == kTypeOwnerDraw || nType >= kTypeCommandLink;
}

void CKTKSkinObjectButton::OnSkinSwitched(BOOL bWasLoaded, BOOL bIsLoaded)
{
    CKTKSkinObjectFrame::OnSkinSwitched(bWasLoaded, bIsLoaded);
    m_bHot = m_bPushed = FALSE;
}

BOOL CKTKSkinObjectButton::HandleSubclassedMessage(UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    if (IsSelfDrawn())
        return FALSE;
    return CKTKSkinObjectFrame::HandleSubclassedMessage(nMessage, wParam, lParam, lResult);
}

BOOL CKTKSkinObjectButton::HandleDefaultProcMessage(UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    if (IsSelfDrawn())
        return FALSE;
    // A DC in wParam means that the caller wants the drawing there, so no paint DC is opened. A
    // null wParam goes on to the base class.
    if (wParam && (nMessage == WM_PAINT || nMessage == WM_PRINTCLIENT)) {
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return TRUE;
    }
    return CKTKSkinObjectFrame::HandleDefaultProcMessage(nMessage, wParam, lParam, lResult);
}

BOOL CKTKSkinObjectButton::PrefersDefaultProcRoute(UINT nMessage)
{
    if (nMessage == WM_TIMER)
        return FALSE;
    if (IsWindowsForms() && (nMessage < WM_CTLCOLORMSGBOX || nMessage > WM_CTLCOLORSTATIC))
        return FALSE;
    return CKTKSkinObjectFrame::PrefersDefaultProcRoute(nMessage);
}

// --- Geometry ---------------------------------------------------------------------

BOOL CKTKSkinObjectButton::IsPushButton() const
{
    switch (GetButtonStyle()) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case kTypeOwnerDraw:
    case kTypeSplitButton:
    case kTypeDefSplitButton:
        return TRUE;
    default:
        // A check box or radio button with BS_PUSHLIKE counts as a push button here, so it loses
        // its glyph and shows its check through the pressed state.
        return (KTKWindowStyle(m_hWnd) & BS_PUSHLIKE) != 0;
    }
}

// The result has both a horizontal and a vertical value, so callers need no defaults of their own.
// BS_CENTER is BS_LEFT and BS_RIGHT together, and BS_VCENTER is BS_TOP and BS_BOTTOM together. A
// plain check box without alignment flags gets BS_LEFT | BS_VCENTER.
DWORD CKTKSkinObjectButton::GetAlignment() const
{
    DWORD dwStyle = KTKWindowStyle(m_hWnd);
    DWORD dwHorz = dwStyle & (BS_LEFT | BS_RIGHT);
    DWORD dwVert = dwStyle & (BS_TOP | BS_BOTTOM);
    if (dwHorz && dwVert)
        return dwHorz | dwVert;
    if (!dwVert)
        dwVert = BS_VCENTER;
    if (!dwHorz)
        dwHorz = IsPushButton() ? BS_CENTER : BS_LEFT;
    return dwHorz | dwVert;
}

// The size comes from the skin's part in its first state. Without a skin class, on failure or for
// a size that is not positive, 13 by 13 pixels is used.
SIZE CKTKSkinObjectButton::GetGlyphSize(BOOL bCheckBox) const
{
    SIZE size = {13, 13};
    const RECT rcReference = {0, 0, 13, 13};
    CKTKSkinManagerClass* pClass = GetSkinClass();
    SIZE sizeSkin = {};
    if (pClass && pClass->GetThemePartSize(bCheckBox ? kPartCheckBox : kPartRadioButton, 1, &rcReference, TS_TRUE,
                                           &sizeSkin) &&
        sizeSkin.cx > 0 && sizeSkin.cy > 0)
        size = sizeSkin;
    return size;
}

// Starts from the client rectangle and narrows it to the part asked for. Text is measured in pDC
// with whatever font is selected there, and an unknown nType leaves the client rectangle as it is.
void CKTKSkinObjectButton::CalcRect(CDC* pDC, LPRECT lpRect, int nType)
{
    ::GetClientRect(m_hWnd, lpRect);
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    const int cxBorder = pMetrics ? pMetrics->m_cxBorder : ::GetSystemMetrics(SM_CXBORDER);
    const int cxEdge = pMetrics ? pMetrics->m_cxEdge : ::GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = pMetrics ? pMetrics->m_cyEdge : ::GetSystemMetrics(SM_CYEDGE);
    const DWORD dwAlign = GetAlignment();
    const DWORD dwStyle = KTKWindowStyle(m_hWnd);
    switch (nType) {
    case kRectCheckGlyph:
    case kRectRadioGlyph: {
        SIZE g = GetGlyphSize(nType == kRectCheckGlyph);
        DWORD dwVert = dwAlign & (BS_TOP | BS_BOTTOM);
        if (dwVert == BS_TOP || dwVert == BS_BOTTOM) {
            int h = pDC->GetTextExtent(CString(L" ")).cy;
            int line = h + h / 4;
            // The glyph is centred on one line of text that is a quarter higher than the font.
            // With a text height of 16 and a 13 pixel glyph, line is 20 and d is 3. At the bottom
            // of a 40 pixel control the glyph's top becomes 40 - 20 + 3 = 23.
            int d = (line - g.cy) / 2;
            if (dwVert == BS_TOP)
                lpRect->top += d;
            else
                lpRect->top = lpRect->bottom - line + d;
        } else {
            lpRect->top = (lpRect->top + lpRect->bottom - g.cy) / 2;
        }
        lpRect->bottom = lpRect->top + g.cy;
        if (dwStyle & BS_LEFTTEXT)
            lpRect->left = lpRect->right - g.cx;
        else
            lpRect->right = lpRect->left + g.cx;
        break;
    }
    case kRectCheckText:
    case kRectRadioText: {
        SIZE g = GetGlyphSize(nType == kRectCheckText);
        // The text keeps three pixels away from the glyph, which BS_LEFTTEXT moves to the right
        // side. A 13 pixel glyph takes 16 pixels.
        if (dwStyle & BS_LEFTTEXT)
            lpRect->right -= g.cx + 3;
        else
            lpRect->left += g.cx + 3;
        break;
    }
    case kRectGroupCaption: {
        CString strText = WindowText(m_hWnd);
        if (strText.IsEmpty()) {
            lpRect->left = lpRect->right = 0;
            lpRect->bottom = lpRect->top + pDC->GetTextExtent(CString(L"x")).cy;
            break;
        }
        CSize s = pDC->GetTextExtent(strText);
        int w = s.cx + 2 * cxEdge;
        DWORD dwHorz = dwAlign & (BS_LEFT | BS_RIGHT);
        if (dwHorz == BS_RIGHT) {
            lpRect->right = lpRect->right - 6 - cxBorder;
            lpRect->left = lpRect->right - w;
        } else if (dwHorz == BS_CENTER) {
            lpRect->left = (lpRect->left + lpRect->right - w) / 2 + cxBorder;
            lpRect->right = lpRect->left + w;
        } else {
            lpRect->left = lpRect->left + 8 + cxBorder;
            lpRect->right = lpRect->left + w;
        }
        lpRect->bottom = lpRect->top + s.cy;
        break;
    }
    case kRectGroupFrame:
        // Half a text line down, the frame's top edge runs through the middle of the caption: a 16
        // pixel line moves it by 8.
        lpRect->top += pDC->GetTextExtent(CString(L" ")).cy / 2;
        break;
    case kRectPushContent:
        ::InflateRect(lpRect, -cxEdge, -cyEdge);
        break;
    default:
        break;
    }
}

// --- Drawing ----------------------------------------------------------------------

void CKTKSkinObjectButton::DrawButtonText(CDC* pDC, int nPart, int nState)
{
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    const int cxBorder = pMetrics ? pMetrics->m_cxBorder : ::GetSystemMetrics(SM_CXBORDER);
    const int cyBorder = pMetrics ? pMetrics->m_cyBorder : ::GetSystemMetrics(SM_CYBORDER);
    const int cxEdge = pMetrics ? pMetrics->m_cxEdge : ::GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = pMetrics ? pMetrics->m_cyEdge : ::GetSystemMetrics(SM_CYEDGE);
    const DWORD dwStyle = KTKWindowStyle(m_hWnd);
    const int nType = GetButtonStyle();
    const BOOL bPush = IsPushButton();
    const BOOL bMultiLine = (dwStyle & BS_MULTILINE) != 0;

    CRect rcContent;
    // Push-like buttons skip the table, since their type may be that of a check box. A group box,
    // type 7, finds 5 there, kRectGroupCaption. Types with 0 use the whole client rectangle.
    CalcRect(pDC, &rcContent, bPush ? kRectPushContent : kTextLayout[nType]);
    if (nType == kTypeSplitButton || nType == kTypeDefSplitButton)
        rcContent.right -= kSplitArrowWidth;

    UINT nFlags = bMultiLine ? DT_WORDBREAK | DT_NOCLIP | DT_EDITCONTROL : DT_SINGLELINE | DT_NOCLIP;
    HBITMAP hBitmap = nullptr;
    HICON hIcon = nullptr;
    CString strText;
    int w = 0;
    int h = 0;
    // An image style wins over the caption, and BS_BITMAP over BS_ICON. When the image or the text
    // is missing the method returns, so no focus rectangle is drawn either.
    if (dwStyle & BS_BITMAP) {
        hBitmap = reinterpret_cast<HBITMAP>(::SendMessageW(m_hWnd, BM_GETIMAGE, IMAGE_BITMAP, 0));
        BITMAP bm = {};
        if (!hBitmap || !::GetObjectW(hBitmap, sizeof(bm), &bm))
            return;
        w = bm.bmWidth;
        h = bm.bmHeight;
    } else if (dwStyle & BS_ICON) {
        hIcon = reinterpret_cast<HICON>(::SendMessageW(m_hWnd, BM_GETIMAGE, IMAGE_ICON, 0));
        if (!hIcon)
            return;
        KTKSkinGetIconSize(hIcon, &w, &h);
    } else {
        strText = WindowText(m_hWnd);
        if (strText.IsEmpty())
            return;
        // DT_CALCRECT only measures. With word breaks the width given here is where lines wrap and
        // the height grows. A single line widens the rectangle instead, possibly beyond the
        // content.
        CRect rcCalc(0, 0, rcContent.Width(), 0);
        pDC->DrawText(strText, &rcCalc,
                      bMultiLine ? DT_CALCRECT | DT_NOCLIP | DT_WORDBREAK | DT_EDITCONTROL
                                 : DT_CALCRECT | DT_NOCLIP | DT_SINGLELINE);
        w = rcCalc.Width();
        h = rcCalc.Height();
    }

    CRect rcText(rcContent);
    if (bPush && !bMultiLine)
        rcText.DeflateRect(cxBorder, cyBorder);

    const int cxInset = bPush ? cxBorder : 0;
    const int cyInset = bPush ? cyBorder : 0;
    const DWORD dwAlign = GetAlignment();
    int x = rcContent.left;
    int y = rcContent.top;
    // x and y place the image, the multi-line block and the focus rectangle around them, while the
    // DT flags place single-line text. Centred, a 40 pixel wide image between 2 and 98 starts at
    // (2 + 98 - 40) / 2 = 30.
    switch (dwAlign & (BS_LEFT | BS_RIGHT)) {
    case BS_LEFT:
        x = rcContent.left + cxInset;
        break;
    case BS_RIGHT:
        x = rcContent.right - cxInset - w;
        nFlags |= DT_RIGHT;
        break;
    default:
        x = (rcContent.left + rcContent.right - w) / 2;
        nFlags |= DT_CENTER;
        break;
    }
    switch (dwAlign & (BS_TOP | BS_BOTTOM)) {
    case BS_TOP:
        y = rcContent.top + cyInset;
        break;
    case BS_BOTTOM:
        y = rcContent.bottom - cyInset - h;
        nFlags |= DT_BOTTOM;
        break;
    default:
        y = (rcContent.top + rcContent.bottom - h) / 2;
        nFlags |= DT_VCENTER;
        break;
    }

    const auto nUIState = static_cast<UINT>(::SendMessageW(m_hWnd, WM_QUERYUISTATE, 0, 0));
    if (hBitmap) {
        ::DrawStateW(pDC->m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, x, y, w, h, DST_BITMAP);
    } else if (hIcon) {
        ::DrawStateW(pDC->m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, x, y, w, h, DST_ICON);
    } else if (nType != BS_USERBUTTON) {
        if (nUIState & UISF_HIDEACCEL)
            nFlags |= DT_HIDEPREFIX;
        if (::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) & WS_EX_RTLREADING)
            nFlags |= DT_RTLREADING;
        pDC->SetTextColor(GetColor(COLOR_BTNTEXT));
        // DrawText honours DT_VCENTER and DT_BOTTOM only for a single line, so a multi-line
        // caption gets the measured block that has already been positioned.
        CRect rcDraw = bMultiLine ? CRect(x, y, x + w, y + h) : rcText;
        if (CKTKSkinManagerClass* pClass = GetSkinClass())
            pClass->DrawThemeText(pDC, nPart, nState, strText, nFlags, &rcDraw);
    }

    if (::GetFocus() != m_hWnd || (nUIState & UISF_HIDEFOCUS))
        return;
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    CRect rcFocus;
    if (bPush) {
        rcFocus = rcContent;
        rcFocus.DeflateRect(cxBorder, cyBorder);
    } else if (nType == BS_USERBUTTON) {
        rcFocus = rcClient;
    } else {
        // Grows the measured box by a border on each side, held inside the client area. With x at
        // 16, w at 50, a border of 1 and an edge of 2 the rectangle runs from 15 to 67.
        rcFocus.left = std::max<LONG>(rcClient.left, x - cxBorder);
        rcFocus.top = std::max<LONG>(rcClient.top, y - cyBorder);
        rcFocus.right = std::min<LONG>(rcClient.right, rcFocus.left + w + cxEdge);
        rcFocus.bottom = std::min<LONG>(rcClient.bottom, rcFocus.top + h + cyEdge);
    }
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    pDC->DrawFocusRect(&rcFocus);
}

void CKTKSkinObjectButton::DrawButton(CDC* pDC, CRect rc)
{
    const BOOL bHot = m_bHot || ::GetCapture() == m_hWnd;
    const BOOL bEnabled = ::IsWindowEnabled(m_hWnd);
    const auto nCheck = static_cast<int>(::SendMessageW(m_hWnd, BM_GETCHECK, 0, 0));
    const int nType = GetButtonStyle();
    CKTKSkinManagerClass* pClass = GetSkinClass();
    auto drawPart = [&](int nPart, int nState, const RECT& rcPart) {
        if (pClass)
            pClass->DrawThemeBackground(pDC, nPart, nState, &rcPart);
    };

    if (IsPushButton()) {
        // The order of the tests is the priority. Disabled hides everything else, the check of a
        // push-like button shows only while it is not hot, and the defaulted look is the last
        // choice before normal.
        int nState = kButtonStateNormal;
        if (!bEnabled)
            nState = kButtonStateDisabled;
        else if (m_bPushed)
            nState = kButtonStatePressed;
        else if (bHot)
            nState = kButtonStateHot;
        else if (nCheck)
            nState = kButtonStatePressed;
        else if (nType == BS_DEFPUSHBUTTON || nType == kTypeDefSplitButton)
            nState = kStateDefaulted;
        drawPart(kPartPushButton, nState, rc);
        if (nType == kTypeSplitButton || nType == kTypeDefSplitButton) {
            CRect r(rc);
            // In a button of 100 by 24 pixels r is (4, 4, 96, 20), so nLeft is 84, the tip of the
            // arrow points down at (91, 13) and the two-tone divider takes columns 84 and 85.
            r.DeflateRect(4, 4);
            const int nLeft = r.right - kSplitArrowWidth;
            const int cx = (nLeft + r.right) / 2 + 1;
            const int cy = (r.top + r.bottom) / 2;
            KTKDrawTriangle(pDC, CPoint(cx - 3, cy - 2), CPoint(cx + 3, cy - 2), CPoint(cx, cy + 1),
                            GetColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            pDC->FillSolidRect(nLeft, r.top, 1, r.Height(), GetColor(bEnabled ? COLOR_BTNSHADOW : COLOR_GRAYTEXT));
            pDC->FillSolidRect(nLeft + 1, r.top, 1, r.Height(), GetColor(COLOR_BTNHIGHLIGHT));
        }
        DrawButtonText(pDC, kPartPushButton, nState);
        return;
    }

    const int nBase = !bEnabled ? kButtonStateDisabled : m_bPushed ? kButtonStatePressed : bHot ? kButtonStateHot : kButtonStateNormal;
    CRect rcPart;
    switch (nType) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
        // States come in groups of four: normal, hot, pressed, disabled. Unchecked uses 1 to 4,
        // checked 5 to 8 and indeterminate 9 to 12, so a hot indeterminate box is 2 + 4 + 4 = 10.
        // A type without three states shows BST_INDETERMINATE as checked.
        int nState = nBase + (nCheck ? 4 : 0);
        if (nCheck == BST_INDETERMINATE && (nType == BS_3STATE || nType == BS_AUTO3STATE))
            nState += 4;
        CalcRect(pDC, &rcPart, kRectCheckGlyph);
        drawPart(kPartCheckBox, nState, rcPart);
        DrawButtonText(pDC, kPartCheckBox, nState);
        break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        int nState = nBase + (nCheck ? 4 : 0);
        CalcRect(pDC, &rcPart, kRectRadioGlyph);
        drawPart(kPartRadioButton, nState, rcPart);
        DrawButtonText(pDC, kPartRadioButton, nState);
        break;
    }
    case BS_GROUPBOX: {
        int nState = bEnabled ? 1 : 2;
        // The order matters: the frame goes first, then the caption's background clears a gap in
        // its top edge, and the text goes into that gap.
        CalcRect(pDC, &rcPart, kRectGroupFrame);
        drawPart(kPartGroupBox, nState, rcPart);
        CRect rcCaption;
        CalcRect(pDC, &rcCaption, kRectGroupCaption);
        CKTKSkinManagerMetrics* pMetrics = GetMetrics();
        rcCaption.left -= pMetrics ? pMetrics->m_cxEdge : ::GetSystemMetrics(SM_CXEDGE);
        FillBackground(pDC, rcCaption, WM_CTLCOLORBTN);
        DrawButtonText(pDC, kPartGroupBox, nState);
        break;
    }
    default:
        DrawButtonText(pDC, 0, 0);
        break;
    }
}

void CKTKSkinObjectButton::DrawUnbuffered(CDC* pDC, const CRect& rcClient)
{
    ControlFont font(pDC, m_hWnd);
    pDC->SetBkColor(GetColor(COLOR_BTNFACE));
    DrawButton(pDC, rcClient);
}

void CKTKSkinObjectButton::OnDraw(CDC* pDC)
{
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    // A buffer would be copied over the whole client area, including the inside, where the
    // controls grouped by the box usually lie. So a group box is drawn straight to the target.
    if (GetButtonStyle() == BS_GROUPBOX && !IsWindowsForms()) {
        DrawUnbuffered(pDC, rcClient);
        return;
    }
    {
        CKTKBufferDC dc(pDC->m_hDC, rcClient);
        HBRUSH hbr = FillBackground(&dc, rcClient, WM_CTLCOLORBTN);
        // A null brush means there is no background to fill the buffer with, so its contents must
        // not reach the target. The buffer is discarded, the inner scope ends it, and the button
        // is drawn directly over what is already there.
        if (hbr != static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH))) {
            ControlFont font(&dc, m_hWnd);
            dc.SetBkMode(TRANSPARENT);
            DrawButton(&dc, rcClient);
            return;
        }
        dc.Discard();
    }
    DrawUnbuffered(pDC, rcClient);
}

void CKTKSkinObjectButton::Invalidate() const
{
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// --- Messages ---------------------------------------------------------------------

LRESULT CKTKSkinObjectButton::OnEraseBkgndMessage(WPARAM, LPARAM)
{
    // Claims the erase as done, so the background is not cleared before each paint, which would
    // flicker.
    return TRUE;
}

void CKTKSkinObjectButton::TrackHot(CPoint point)
{
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    BOOL bHot = rcClient.PtInRect(point);
    if (bHot == m_bHot)
        return;
    m_bHot = bHot;
    Invalidate();
    // A leave request is used up once WM_MOUSELEAVE arrives, so it is made again at each entry.
    if (bHot) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&tme);
    }
}

LRESULT CKTKSkinObjectButton::OnMouseMoveMessage(WPARAM, LPARAM lParam)
{
    // A group box never sees the move: it has nothing to track.
    if (GetButtonStyle() == BS_GROUPBOX)
        return 0;
    LRESULT lResult = Default();
    // The signed casts matter for OnMouseLeaveMessage: its packed -1, -1 has to come out as a
    // point outside the client area, which clears the hot state.
    TrackHot(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
    return lResult;
}

LRESULT CKTKSkinObjectButton::OnMouseLeaveMessage(WPARAM wParam, LPARAM)
{
    // The leave is a move nowhere: the button's own procedure sees it first
    // and keeps its own hot state with ours.
    return OnMouseMoveMessage(wParam, MAKELPARAM(-1, -1));
}

LRESULT CKTKSkinObjectButton::OnCreateMessage(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = CKTKSkinObjectFrame::OnCreateMessage(wParam, lParam);
    if (lResult != -1)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return lResult;
}

LRESULT CKTKSkinObjectButton::OnDefaultThenInvalidateMessage(WPARAM, LPARAM)
{
    // The control's own handling may draw at once, so the invalidation comes after it and the skin
    // paints over the result.
    LRESULT lResult = Default();
    Invalidate();
    return lResult;
}

LRESULT CKTKSkinObjectButton::OnPaintMessage(WPARAM, LPARAM)
{
    CKTKSkinObjectPaintDC dc(this);
    if (!dc.m_hDC)
        return 0;
    OnDraw(&dc);
    return 0;
}

LRESULT CKTKSkinObjectButton::OnPrintClientMessage(WPARAM wParam, LPARAM lParam)
{
    if (!(lParam & PRF_CLIENT))
        return Default();
    if (wParam)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 1;
}

LRESULT CKTKSkinObjectButton::OnEnableMessage(WPARAM, LPARAM)
{
    // The enabled state has already changed when WM_ENABLE arrives, and DrawButton asks for it
    // with IsWindowEnabled, so a repaint is enough.
    Invalidate();
    return 0;
}

LRESULT CKTKSkinObjectButton::OnUpdateUIStateMessage(WPARAM wParam, LPARAM lParam)
{
    const BOOL bUnicode = ::IsWindowUnicode(m_hWnd);
    const int nRow = bUnicode ? ktkHookDefWindowProcW : ktkHookDefWindowProcA;
    // The message goes to the default window procedure directly, past the button's own, so the
    // control does not react to it with drawing of its own. The row matches the window's character
    // set, and DefWindowProc steps in when the lookup gives nothing.
    auto pfn = KTKSkinFunctionCast<WNDPROC>(CKTKSkinManagerApiHook::GetSystemRoutine(nRow));
    if (!pfn)
        pfn = bUnicode ? &::DefWindowProcW : &::DefWindowProcA;
    LRESULT lResult = pfn(m_hWnd, WM_UPDATEUISTATE, wParam, lParam);
    Invalidate();
    return lResult;
}

LRESULT CKTKSkinObjectButton::OnSetStateMessage(WPARAM wParam, LPARAM)
{
    // Hidden for the default handling, so that the control cannot paint its
    // own pushed look over the skin's.
    const DWORD dwStyle = KTKWindowStyle(m_hWnd);
    if (dwStyle & WS_VISIBLE) {
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, dwStyle & ~WS_VISIBLE);
        // The style is read again after this call, so bits changed during it survive when
        // WS_VISIBLE is put back. A window that was hidden already takes the other branch and
        // stays hidden.
        Default();
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, KTKWindowStyle(m_hWnd) | WS_VISIBLE);
    } else {
        Default();
    }
    m_bPushed = wParam != 0;
    Invalidate();
    return 0;
}

LRESULT CKTKSkinObjectButton::OnSetTextMessage(WPARAM wParam, LPARAM lParam)
{
    const DWORD dwStyle = KTKWindowStyle(m_hWnd);
    LRESULT lResult;
    if (dwStyle & WS_VISIBLE) {
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, dwStyle & ~WS_VISIBLE);
        lResult = CKTKSkinObjectFrame::OnSetTextMessage(wParam, lParam);
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, KTKWindowStyle(m_hWnd) | WS_VISIBLE);
    } else {
        lResult = CKTKSkinObjectFrame::OnSetTextMessage(wParam, lParam);
    }
    // Outside Windows Forms OnDraw does not fill the background of a group box, so a shorter text
    // would leave the end of the old one visible. The caption strip is therefore cleared over the
    // full client width before the repaint.
    if (GetButtonStyle() == BS_GROUPBOX) {
        ClientDC dc(m_hWnd);
        ControlFont font(&dc, m_hWnd);
        CRect rc;
        CalcRect(&dc, &rc, kRectGroupCaption);
        CRect rcClient;
        ::GetClientRect(m_hWnd, &rcClient);
        rc.left = 0;
        rc.right = rcClient.right;
        FillBackground(&dc, rc, WM_CTLCOLORBTN);
    }
    Invalidate();
    return lResult;
}
