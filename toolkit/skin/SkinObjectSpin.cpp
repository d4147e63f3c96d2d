/*
 * Draws the two arrows of an up-down control and follows the mouse over them, while the control
 * goes on changing the value and repeating. Two fields carry the state: TrackHot sets m_nHotButton
 * from mouse moves, and the button handlers set and clear m_nPressedButton; a change to either
 * invalidates the window. OnDraw then turns the pair into one skin state per arrow through
 * GetButtonState, unless IsDrawnEnabled says that both are disabled. Mouse messages still reach
 * the control through Default.
 */
#include "toolkit/skin/SkinObjectSpin.h"

#include <commctrl.h>
#include <vssym32.h>

#include "toolkit/foundation/BufferDC.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinWindowStyles.h"

IMPLEMENT_DYNCREATE(CKTKSkinObjectSpin, CKTKSkinObjectFrame)

namespace {

// SPIN parts and their states.
constexpr int kPartUp = 1;
constexpr int kPartDown = 2;
constexpr int kPartUpHorz = 3;
constexpr int kPartDownHorz = 4;
constexpr int kSpinStateNormal = 1;
constexpr int kSpinStateHot = 2;
constexpr int kSpinStatePressed = 3;
constexpr int kSpinStateDisabled = 4;

} // namespace

BEGIN_MESSAGE_MAP(CKTKSkinObjectSpin, CKTKSkinObjectFrame)
    ON_MESSAGE(WM_ERASEBKGND, &CKTKSkinObjectSpin::OnEraseBkgndMessage)
    ON_MESSAGE(WM_PAINT, &CKTKSkinObjectSpin::OnPaintMessage)
    ON_MESSAGE(WM_PRINTCLIENT, &CKTKSkinObjectSpin::OnPrintClientMessage)
    ON_MESSAGE(WM_LBUTTONDOWN, &CKTKSkinObjectSpin::OnLButtonDownMessage)
    ON_MESSAGE(WM_LBUTTONUP, &CKTKSkinObjectSpin::OnLButtonUpMessage)
    ON_MESSAGE(WM_CANCELMODE, &CKTKSkinObjectSpin::OnCancelModeMessage)
    ON_MESSAGE(WM_MOUSEMOVE, &CKTKSkinObjectSpin::OnMouseMoveMessage)
    ON_MESSAGE(WM_MOUSELEAVE, &CKTKSkinObjectSpin::OnMouseLeaveMessage)
END_MESSAGE_MAP()

CKTKSkinObjectSpin::CKTKSkinObjectSpin()
{
    m_strSkinClassName = L"SPIN";
}

int CKTKSkinObjectSpin::HitTest(int x, int y) const
{
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    if (!rcClient.PtInRect(CPoint(x, y)))
        return ktkSpinNone;
    if (KTKWindowStyle(m_hWnd) & UDS_HORZ) {
        // The exact middle belongs to neither button. With a width of 40, x 19 is down, 21 is up
        // and 20 is none; upright controls split the same way by height, with down in the lower
        // half.
        const int nHalf = rcClient.Width() / 2;
        return x < nHalf ? ktkSpinDown : x > nHalf ? ktkSpinUp : ktkSpinNone;
    }
    const int nHalf = rcClient.Height() / 2;
    return y > nHalf ? ktkSpinDown : y < nHalf ? ktkSpinUp : ktkSpinNone;
}

// A control with an empty range, or whose buddy is disabled, is drawn
// disabled although its window is enabled.
BOOL CKTKSkinObjectSpin::IsDrawnEnabled() const
{
    int nLow = 0;
    int nHigh = 0;
    ::SendMessageW(m_hWnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLow), reinterpret_cast<LPARAM>(&nHigh));
    // Only equal limits count as empty; a reversed range, with the low limit above the high one,
    // still leaves the arrows enabled.
    if (nLow == nHigh || !::IsWindowEnabled(m_hWnd))
        return FALSE;
    auto hWndBuddy = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, UDM_GETBUDDY, 0, 0));
    return !hWndBuddy || ::IsWindowEnabled(hWndBuddy);
}

// A pressed button shows pressed while the mouse is over it and hot when
// the mouse left it; the other button then stays normal.
int CKTKSkinObjectSpin::GetButtonState(int nButton, int nOther) const
{
    const BOOL bPressed = m_nPressedButton == nButton;
    const BOOL bHot = m_nHotButton == nButton;
    if (bPressed)
        return bHot ? kSpinStatePressed : kSpinStateHot;
    // While one arrow is held, moving over the other does not light it up. With nothing pressed,
    // the arrow under the mouse is hot.
    if (bHot)
        return m_nPressedButton == nOther ? kSpinStateNormal : kSpinStateHot;
    return kSpinStateNormal;
}

// Draws the edit box's border around the control on the side away from
// the box and leaves the arrows the rectangle inside it.
void CKTKSkinObjectSpin::DrawBuddyBorder(CDC* pDC, CRect& rc)
{
    pDC->FillSolidRect(&rc, GetColor(COLOR_WINDOW));
    const DWORD dwStyle = KTKWindowStyle(m_hWnd);
    // A control aligned to neither side of its buddy gets no border, and rc stays whole for the
    // arrows.
    if (!(dwStyle & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
        return;
    COLORREF clrBorder = GetColor(COLOR_BTNSHADOW);
    if (CKTKSkinManagerClass* pEdit = m_pManager->GetSkinClass(L"EDIT", m_pSchema))
        clrBorder = pEdit->GetThemeColor(0, 0, TMT_BORDERCOLOR, clrBorder);
    // The frame is copied first because rc itself is shrunk below, and the caller splits what is
    // left between the arrows.
    const CRect rcFrame(rc);
    pDC->Draw3dRect(&rcFrame, clrBorder, clrBorder);
    // A right-aligned control touches the box with its left column, so that column is painted over
    // to open the frame. The top and bottom pixels stay, which lets the border lines run on into
    // the box. For a control 17 by 20, column 0 is cleared from row 1 to 18, and rc ends as 0 to
    // 16 across and 1 to 19 down.
    const int xOpen = (dwStyle & UDS_ALIGNRIGHT) ? rcFrame.left : rcFrame.right - 1;
    pDC->FillSolidRect(xOpen, rcFrame.top + 1, 1, rcFrame.Height() - 2, GetColor(COLOR_WINDOW));
    if (dwStyle & UDS_ALIGNRIGHT)
        rc.right--;
    else
        rc.left++;
    rc.top++;
    rc.bottom--;
}

void CKTKSkinObjectSpin::OnDraw(CDC* pDC)
{
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    CKTKBufferDC dc(pDC->m_hDC, rc);
    const BOOL bEnabled = IsDrawnEnabled();
    dc.FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
    auto hWndBuddy = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, UDM_GETBUDDY, 0, 0));
    // This has to come before the split into halves, since it may shrink rc. Only a buddy with a
    // client edge has a border to join.
    if (hWndBuddy && (KTKWindowExStyle(hWndBuddy) & WS_EX_CLIENTEDGE))
        DrawBuddyBorder(&dc, rc);

    CKTKSkinManagerClass* pClass = GetSkinClass();
    if (!pClass)
        return;
    const int nDownState = bEnabled ? GetButtonState(ktkSpinDown, ktkSpinUp) : kSpinStateDisabled;
    const int nUpState = bEnabled ? GetButtonState(ktkSpinUp, ktkSpinDown) : kSpinStateDisabled;
    if (KTKWindowStyle(m_hWnd) & UDS_HORZ) {
        // Any odd pixel goes to the second half: a width of 17 gives 8 to the left arrow and 9 to
        // the right.
        const int xMiddle = rc.left + rc.Width() / 2;
        CRect rcLeft(rc.left, rc.top, xMiddle, rc.bottom);
        CRect rcRight(xMiddle, rc.top, rc.right, rc.bottom);
        pClass->DrawThemeBackground(&dc, kPartDownHorz, nDownState, &rcLeft);
        pClass->DrawThemeBackground(&dc, kPartUpHorz, nUpState, &rcRight);
        return;
    }
    const int yMiddle = rc.top + rc.Height() / 2;
    // Up is the upper arrow here, while in a horizontal control down comes first, on the left.
    // HitTest uses the same order, so the two must be changed together.
    CRect rcUpper(rc.left, rc.top, rc.right, yMiddle);
    CRect rcLower(rc.left, yMiddle, rc.right, rc.bottom);
    pClass->DrawThemeBackground(&dc, kPartUp, nUpState, &rcUpper);
    pClass->DrawThemeBackground(&dc, kPartDown, nDownState, &rcLower);
}

void CKTKSkinObjectSpin::TrackHot(int x, int y)
{
    const int nHot = HitTest(x, y);
    // Most moves stay on one button and end here without a repaint.
    if (nHot == m_nHotButton)
        return;
    m_nHotButton = nHot;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    // Leave tracking is needed only while a button is hot, and it ends with each WM_MOUSELEAVE.
    // That message resets the hot button, so coming back counts as a change and requests tracking
    // again.
    if (nHot) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&tme);
    }
}

// --- Messages ---------------------------------------------------------------------------

LRESULT CKTKSkinObjectSpin::OnEraseBkgndMessage(WPARAM, LPARAM)
{
    // OnDraw covers the whole client area, so erasing first would only add flicker.
    return TRUE;
}

LRESULT CKTKSkinObjectSpin::OnPaintMessage(WPARAM, LPARAM)
{
    CKTKSkinObjectPaintDC dc(this);
    if (!dc.m_hDC)
        return 0;
    OnDraw(&dc);
    return 0;
}

LRESULT CKTKSkinObjectSpin::OnPrintClientMessage(WPARAM wParam, LPARAM lParam)
{
    if (!(lParam & PRF_CLIENT))
        return Default();
    if (wParam)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 1;
}

LRESULT CKTKSkinObjectSpin::OnLButtonDownMessage(WPARAM, LPARAM lParam)
{
    // The control acts on the press first. A press on the dividing line hits no button and leaves
    // the drawn state as it was.
    LRESULT lResult = Default();
    if (int nPressed = HitTest(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)))) {
        m_nPressedButton = nPressed;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    return lResult;
}

void CKTKSkinObjectSpin::ReleasePressedButton()
{
    // With nothing pressed there is nothing to redraw, so a stray button-up costs no repaint.
    if (m_nPressedButton) {
        m_nPressedButton = ktkSpinNone;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
}

LRESULT CKTKSkinObjectSpin::OnLButtonUpMessage(WPARAM, LPARAM)
{
    // Cleared before the control handles the release, so painting that happens from there on
    // already shows the arrow up.
    ReleasePressedButton();
    return Default();
}

// A cancelled press ends as a release does: the control stops repeating and
// the arrow is drawn up again.
LRESULT CKTKSkinObjectSpin::OnCancelModeMessage(WPARAM, LPARAM)
{
    ReleasePressedButton();
    return Default();
}

// The control itself still sees the move: the common controls of some
// systems keep auto-repeating a held arrow after the mouse left it unless
// they do.
LRESULT CKTKSkinObjectSpin::OnMouseMoveMessage(WPARAM, LPARAM lParam)
{
    TrackHot(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return Default();
}

LRESULT CKTKSkinObjectSpin::OnMouseLeaveMessage(WPARAM, LPARAM)
{
    // The point lies outside every client rectangle, so HitTest returns none. The pressed button
    // is left as it is, and an arrow still held is therefore drawn hot until it is released.
    TrackHot(-1, -1);
    return Default();
}
