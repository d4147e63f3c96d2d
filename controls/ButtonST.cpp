/*
 * Turns a dialog button into an owner-drawn one and keeps the state its look depends on. The
 * default and check states live in members, because the owner-draw type replaces the style bits
 * that held them, and the button messages read or update those members. Mouse movement switches
 * hover on; leaving, losing focus, cancelling, deactivation and disabling switch it off. State
 * changes invalidate the window instead of drawing at once, and the setters also work before a
 * window is attached.
 */
#include "controls/ButtonST.h"

#include <algorithm>

namespace {

constexpr int kToolTipWidth = 400;

} // namespace

BEGIN_MESSAGE_MAP(CButtonST, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_KILLFOCUS()
    ON_WM_CANCELMODE()
    ON_WM_ACTIVATE()
    ON_WM_ENABLE()
    ON_WM_GETDLGCODE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_CTLCOLOR_REFLECT()
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CButtonST::OnClicked)
    ON_MESSAGE(BM_SETSTYLE, &CButtonST::OnSetStyle)
    ON_MESSAGE(BM_SETCHECK, &CButtonST::OnSetCheck)
    ON_MESSAGE(BM_GETCHECK, &CButtonST::OnGetCheck)
    ON_WM_MENUCHAR()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

CButtonST::CButtonST()
{
    // The colour array has no initialiser in the class, so this call gives it its first values.
    ResetColors(FALSE);
    SetPressedOffsetStyle(0, FALSE);
}

CButtonST::~CButtonST()
{
    FreeIcons();
}

// --- Setters ------------------------------------------------------------------------

COLORREF CButtonST::OffsetColorChannels(COLORREF color, short offset)
{
    const int red = GetRValue(color);
    const int green = GetGValue(color);
    const int blue = GetBValue(color);
    int applied = offset;
    // One common limit keeps the differences between the channels. (200, 100, 50) moved by 100 is
    // held to 55 by red and gives (255, 155, 105); moved by -100 it is held to -50 by blue and
    // gives (150, 50, 0).
    if (offset > 0)
        applied = std::min({applied, 255 - red, 255 - green, 255 - blue});
    else if (offset < 0)
        applied = std::max({applied, -red, -green, -blue});
    return RGB(red + applied, green + applied, blue + applied);
}

DWORD CButtonST::OffsetColor(BYTE byColorIndex, short shOffset, BOOL bRepaint)
{
    if (byColorIndex > kTextFocus)
        return kInvalidIndex;
    if (shOffset < -255 || shOffset > 255)
        return kBadParam;
    m_colors[byColorIndex] = OffsetColorChannels(m_colors[byColorIndex], shOffset);
    if (bRepaint)
        Repaint();
    return kOk;
}

DWORD CButtonST::SetAlign(BYTE byAlign, BOOL bRepaint)
{
    if (byAlign > 3)
        return kInvalidAlign;
    m_nAlign = byAlign;
    if (bRepaint)
        Repaint();
    return kOk;
}

DWORD CButtonST::SetPressedOffsetStyle(BYTE byStyle, BOOL bRepaint)
{
    static const POINT kOffsets[] = {{1, 1}, {0, 2}};
    if (byStyle >= std::size(kOffsets))
        return kInvalidPressedStyle;
    m_ptPressedOffset = kOffsets[byStyle];
    if (bRepaint)
        Repaint();
    return kOk;
}

void CButtonST::ResetColors(BOOL bRepaint)
{
    for (BYTE index : {kBackgroundIn, kBackgroundOut, kBackgroundFocus})
        m_colors[index] = ::GetSysColor(COLOR_BTNFACE);
    for (BYTE index : {kTextIn, kTextOut, kTextFocus})
        m_colors[index] = ::GetSysColor(COLOR_BTNTEXT);
    if (bRepaint)
        Repaint();
}

// --- Set-up -------------------------------------------------------------------------

void CButtonST::PreSubclassWindow()
{
    const UINT type = GetButtonStyle() & BS_TYPEMASK;
    m_bCheckBox = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
    m_bDefault = type == BS_DEFPUSHBUTTON;
    // Check box, default and owner-draw are values of the same type field, so both flags have to
    // be read before this overwrites it.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW, SWP_FRAMECHANGED);
    CButton::PreSubclassWindow();
}

BOOL CButtonST::PreTranslateMessage(MSG* pMsg)
{
    // The tool tip gets no text, so it stays hidden; it only sees the mouse.
    if (!m_toolTip.GetSafeHwnd()) {
        // Created on the first message, when the button is sure to have a window to own it.
        m_toolTip.Create(this);
        m_toolTip.Activate(FALSE);
        m_toolTip.SetMaxTipWidth(kToolTipWidth);
    }
    m_toolTip.RelayEvent(pMsg);
    // A fast second click counts as a click.
    if (pMsg->message == WM_LBUTTONDBLCLK)
        pMsg->message = WM_LBUTTONDOWN;
    return CButton::PreTranslateMessage(pMsg);
}

// --- Hover --------------------------------------------------------------------------

void CButtonST::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    // A press that started elsewhere does not light the button up.
    if ((nFlags & MK_LBUTTON) && !m_bHover)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    // While pressed, the button holds the mouse capture and gets moves from outside its area too,
    // so the window under the pointer decides.
    if (::WindowFromPoint(screen) != m_hWnd) {
        CancelHover();
        return;
    }
    // Hover is tracked while the window is inactive too.
    if (!m_bHover) {
        m_bHover = TRUE;
        Invalidate();
        // A leave request is used up once WM_MOUSELEAVE arrives, so a new one is made each time
        // hover begins. Without it the button would stay lit after the pointer has gone.
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        ::TrackMouseEvent(&track);
    }
}

void CButtonST::Repaint()
{
    // Setters may run before the button is bound to its window.
    if (GetSafeHwnd())
        Invalidate();
}

void CButtonST::CancelHover()
{
    // Several messages can end the same hover; only the first one causes a repaint.
    if (!m_bHover)
        return;
    m_bHover = FALSE;
    Invalidate();
}

void CButtonST::OnMouseLeave()
{
    CancelHover();
}

void CButtonST::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    CancelHover();
}

void CButtonST::OnCancelMode()
{
    CButton::OnCancelMode();
    CancelHover();
}

void CButtonST::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CButton::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
        CancelHover();
}

void CButtonST::OnEnable(BOOL bEnable)
{
    CButton::OnEnable(bEnable);
    if (!bEnable) {
        // A disabled button loses the focus; the next item takes it. Focus
        // held elsewhere stays where it is.
        CWnd* pParent = GetParent();
        const HWND hFocus = ::GetFocus();
        if (pParent && (!hFocus || hFocus == m_hWnd)) {
            CWnd* pNext = pParent->GetNextDlgTabItem(this);
            // With no other tab stop the search can return this same button, and then the parent
            // takes the focus.
            if (pNext && pNext->m_hWnd != m_hWnd)
                pNext->SetFocus();
            else
                pParent->SetFocus();
        }
        CancelHover();
    }
}

// --- Button messages ----------------------------------------------------------------

UINT CButtonST::OnGetDlgCode()
{
    // The dialog manager finds the default button by these codes, which the owner-draw style alone
    // would not report.
    return CButton::OnGetDlgCode() | (m_bDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

LRESULT CButtonST::OnSetStyle(WPARAM wParam, LPARAM lParam)
{
    // Dialogs send this message to move the default state between buttons. A type other than the
    // two push button types leaves the flag as it was.
    const UINT type = static_cast<UINT>(wParam) & BS_TYPEMASK;
    if (type == BS_DEFPUSHBUTTON)
        m_bDefault = TRUE;
    else if (type == BS_PUSHBUTTON)
        m_bDefault = FALSE;
    // The button stays owner-drawn whatever the dialog asks.
    return DefWindowProc(BM_SETSTYLE, (wParam & ~static_cast<WPARAM>(BS_TYPEMASK)) | BS_OWNERDRAW, lParam);
}

LRESULT CButtonST::OnSetCheck(WPARAM wParam, LPARAM)
{
    if (m_bCheckBox) {
        // Indeterminate is stored as checked, so the state is either 0 or 1 and a click can simply
        // flip it.
        m_nCheck = (wParam == BST_CHECKED || wParam == BST_INDETERMINATE) ? 1 : 0;
        Invalidate();
    }
    return 0;
}

LRESULT CButtonST::OnGetCheck(WPARAM, LPARAM)
{
    return m_nCheck;
}

void CButtonST::OnSysColorChange()
{
    CButton::OnSysColorChange();
    // Goes back to the system colours, so changes made through OffsetColor are dropped and must be
    // applied again.
    ResetColors(TRUE);
}

HBRUSH CButtonST::CtlColor(CDC*, UINT)
{
    // A hollow brush paints nothing, which leaves the background to the button's own drawing.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CButtonST::OnClicked()
{
    SetFocus();
    if (m_bCheckBox) {
        // Flipped before the parent is notified, so a parent handler that asks for the check state
        // gets the new one.
        m_nCheck = !m_nCheck;
        Invalidate();
    }
    // The parent still receives the click.
    return FALSE;
}

LRESULT CButtonST::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    if (pMenu && BCMenu::IsOwnMenu(pMenu->m_hMenu))
        return BCMenu::OnMenuChar(nChar, nFlags, pMenu);
    return CButton::OnMenuChar(nChar, nFlags, pMenu);
}

void CButtonST::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // A popup item's id is its menu's handle, a sign-extended 32-bit value.
    const auto hPopup =
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(static_cast<LONG>(lpMeasureItemStruct->itemID)));
    // The control type is tested as well, because the id stands for a menu handle only in menu
    // requests. Everything else goes to the base class.
    if (lpMeasureItemStruct->CtlType == ODT_MENU && BCMenu::IsOwnMenu(hPopup)) {
        m_menu.MeasureItem(lpMeasureItemStruct);
        return;
    }
    CButton::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}
