/*
 * Replaces the painting and mouse handling of a scroll-bar control while the control itself goes
 * on storing range and position. m_spiCtl is the shared state: OnDraw fills it from the window
 * style and scroll data, and the mouse handlers hit-test and track against it. Messages that set
 * scroll data go to the saved window procedure with redraw turned off, and OnDraw then paints at
 * once if the caller wanted a redraw. Size boxes and grips branch off early and use none of the
 * scroll-bar state.
 */
#include "toolkit/skin/SkinObjectScrollBar.h"

#include "toolkit/foundation/BufferDC.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"

IMPLEMENT_DYNCREATE(CKTKSkinObjectScrollBar, CKTKSkinObjectFrame)

namespace {

constexpr int kScrollBarPartSizeBox = 10;
constexpr int kSizeBoxRightAlign = 1;

// A client DC attached to a CDC for the length of a scope.
class ClientDC : public CDC {
public:
    explicit ClientDC(HWND hWnd) : m_hWnd(hWnd) { Attach(::GetDC(hWnd)); }
    // Detach empties the CDC before its base destructor runs, so a handle obtained from GetDC is
    // released and not deleted.
    ~ClientDC() override { ::ReleaseDC(m_hWnd, Detach()); }
    // A copy would release the same handle a second time.
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;

private:
    HWND m_hWnd;
};

} // namespace

BEGIN_MESSAGE_MAP(CKTKSkinObjectScrollBar, CKTKSkinObjectFrame)
    ON_MESSAGE(WM_CREATE, &CKTKSkinObjectScrollBar::OnCreateMessage)
    ON_MESSAGE(WM_PAINT, &CKTKSkinObjectScrollBar::OnPaintMessage)
    ON_MESSAGE(WM_PRINTCLIENT, &CKTKSkinObjectScrollBar::OnPrintClientMessage)
    ON_MESSAGE(WM_ENABLE, &CKTKSkinObjectScrollBar::OnEnableMessage)
    ON_MESSAGE(WM_MOUSEMOVE, &CKTKSkinObjectScrollBar::OnMouseMoveMessage)
    ON_MESSAGE(WM_MOUSELEAVE, &CKTKSkinObjectScrollBar::OnMouseLeaveMessage)
    ON_MESSAGE(WM_LBUTTONDOWN, &CKTKSkinObjectScrollBar::OnLButtonDownMessage)
    ON_MESSAGE(WM_LBUTTONDBLCLK, &CKTKSkinObjectScrollBar::OnLButtonDownMessage)
    ON_MESSAGE(SBM_SETSCROLLINFO, &CKTKSkinObjectScrollBar::OnSetScrollInfoMessage)
    ON_MESSAGE(SBM_GETSCROLLINFO, &CKTKSkinObjectScrollBar::OnGetScrollInfoMessage)
    ON_MESSAGE(SBM_SETPOS, &CKTKSkinObjectScrollBar::OnSetPosMessage)
    ON_MESSAGE(WM_SETFOCUS, &CKTKSkinObjectScrollBar::OnSetFocusMessage)
END_MESSAGE_MAP()

CKTKSkinObjectScrollBar::CKTKSkinObjectScrollBar()
{
    m_strSkinClassName = L"SCROLLBAR";
}

BOOL CKTKSkinObjectScrollBar::IsSizeBox() const
{
    return (::GetWindowLongPtrW(m_hWnd, GWL_STYLE) & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0;
}

void CKTKSkinObjectScrollBar::OnDraw(CDC* pDC)
{
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    CKTKBufferDCEx dc(pDC->m_hDC, rcClient);
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    if (dwStyle & (SBS_SIZEBOX | SBS_SIZEGRIP)) {
        FillBackground(&dc, rcClient, WM_CTLCOLORSTATIC);
        // A size box without the grip style gets the background only.
        if (dwStyle & SBS_SIZEGRIP) {
            if (CKTKSkinManagerClass* pClass = m_pManager->GetSkinClass(L"SCROLLBAR", m_pSchema))
                pClass->DrawThemeBackground(&dc, kScrollBarPartSizeBox, kSizeBoxRightAlign, &rcClient);
        }
        return;
    }
    m_spiCtl.bVisible = TRUE;
    m_spiCtl.bVertical = (dwStyle & SBS_VERT) != 0;
    m_spiCtl.nBar = SB_CTL;
    // During a drag the record keeps what the tracking put there; reading the control's data again
    // would overwrite it in mid-drag.
    if (!m_pSBTrack || !m_pSBTrack->bDragging)
        SetupScrollBarInfo(&m_spiCtl);
    DrawScrollBar(&dc, &m_spiCtl);
}

LRESULT CKTKSkinObjectScrollBar::OnCreateMessage(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = CKTKSkinObjectFrame::OnCreateMessage(wParam, lParam);
    if (lResult != -1)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return lResult;
}

LRESULT CKTKSkinObjectScrollBar::OnPaintMessage(WPARAM, LPARAM)
{
    CKTKSkinObjectPaintDC dc(this);
    if (!dc.m_hDC)
        return 0;
    OnDraw(&dc);
    return 0;
}

LRESULT CKTKSkinObjectScrollBar::OnPrintClientMessage(WPARAM wParam, LPARAM)
{
    if (wParam)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 1;
}

LRESULT CKTKSkinObjectScrollBar::OnEnableMessage(WPARAM, LPARAM)
{
    // The control handles the change first, so the repaint shows the new state.
    LRESULT lResult = Default();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return lResult;
}

LRESULT CKTKSkinObjectScrollBar::OnMouseMoveMessage(WPARAM, LPARAM lParam)
{
    if (IsSizeBox())
        return 0;
    // The casts to short keep negative coordinates negative. A repaint follows only when the part
    // under the mouse changes, not on every move.
    int nPart = HitTestScrollBar(&m_spiCtl, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    if (nPart != m_spiCtl.nHotPart) {
        m_spiCtl.nHotPart = nPart;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        if (nPart) {
            // Leave tracking ends once WM_MOUSELEAVE has been delivered, so it is requested again
            // whenever a new part turns hot.
            TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&tme);
        }
    }
    return 0;
}

LRESULT CKTKSkinObjectScrollBar::OnMouseLeaveMessage(WPARAM, LPARAM)
{
    // Runs the move handler with a point outside the client area: each half of the packed value is
    // 65535, which the cast to short turns back into -1.
    return OnMouseMoveMessage(0, MAKELPARAM(-1, -1));
}

LRESULT CKTKSkinObjectScrollBar::OnLButtonDownMessage(WPARAM, LPARAM lParam)
{
    // Size boxes keep the control's own press handling. Double clicks arrive here too, so the
    // second of two quick clicks on an arrow scrolls like the first.
    if (IsSizeBox())
        return Default();
    TrackScrollBar(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), &m_spiCtl,
                   ::GetKeyState(VK_SHIFT) < 0);
    return 0;
}

LRESULT CKTKSkinObjectScrollBar::OnSetScrollInfoMessage(WPARAM wParam, LPARAM lParam)
{
    // FALSE in place of the caller's redraw flag keeps the control from painting its unskinned
    // bar. The flag is honoured afterwards by drawing directly, without waiting for WM_PAINT.
    LRESULT lResult = CallSavedProc(SBM_SETSCROLLINFO, FALSE, lParam);
    if (wParam && ::IsWindowVisible(m_hWnd)) {
        ClientDC dc(m_hWnd);
        OnDraw(&dc);
    }
    return lResult;
}

LRESULT CKTKSkinObjectScrollBar::OnSetPosMessage(WPARAM wParam, LPARAM lParam)
{
    // Here the redraw flag is lParam and wParam is the position, the reverse of SBM_SETSCROLLINFO.
    LRESULT lResult = CallSavedProc(SBM_SETPOS, wParam, FALSE);
    if (lParam && ::IsWindowVisible(m_hWnd)) {
        ClientDC dc(m_hWnd);
        OnDraw(&dc);
    }
    return lResult;
}

LRESULT CKTKSkinObjectScrollBar::OnGetScrollInfoMessage(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = CallSavedProc(SBM_GETSCROLLINFO, wParam, lParam);
    auto pInfo = reinterpret_cast<SCROLLINFO*>(lParam);
    // The drag is run by this object and not by the control, so the track position comes from the
    // tracking record while there is one.
    if (pInfo && (pInfo->fMask & SIF_TRACKPOS) && m_pSBTrack)
        pInfo->nTrackPos = m_pSBTrack->nTrackPos;
    return lResult;
}

LRESULT CKTKSkinObjectScrollBar::OnSetFocusMessage(WPARAM, LPARAM)
{
    // The control does not see the focus arrive and so draws no focus mark of its own over the
    // skin.
    return 0;
}
