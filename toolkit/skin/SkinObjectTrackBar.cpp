/*
 * Paints a track bar by subclassing its messages: WM_PAINT and WM_PRINTCLIENT both end in OnDraw,
 * which paints into a buffer DC. OnDraw runs CalcLayout first, because the tick code places its
 * marks from the thumb track rectangle stored there, while the channel and thumb rectangles are
 * asked from the control. Layout and tick code work in horizontal coordinates, and FillTic
 * exchanges the axes for vertical bars at the last moment. Mouse messages maintain the hot flag
 * that DrawThumb reads, and TBM_SETTICFREQ is recorded on its way to the control.
 */
#include "toolkit/skin/SkinObjectTrackBar.h"

#include <commctrl.h>
#include <vssym32.h>

#include <algorithm>
#include <utility>

#include "toolkit/foundation/BufferDC.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinWindowStyles.h"

IMPLEMENT_DYNCREATE(CKTKSkinObjectTrackBar, CKTKSkinObjectFrame)

namespace {

// TRACKBAR parts and the thumb's states.
constexpr int kPartTrack = 1;
constexpr int kPartTrackVert = 2;
constexpr int kPartThumb = 3;
constexpr int kPartThumbBottom = 4;
constexpr int kPartThumbTop = 5;
constexpr int kPartThumbVert = 6;
constexpr int kPartThumbLeft = 7;
constexpr int kPartThumbRight = 8;
constexpr int kPartTics = 9;
constexpr int kPartTicsVert = 10;
constexpr int kTrackBarStateNormal = 1;
constexpr int kTrackBarStateHot = 2;
constexpr int kTrackBarStatePressed = 3;
constexpr int kStateFocused = 4;
constexpr int kTrackBarStateDisabled = 5;

constexpr int kTicLength = 3;
// Room above the track for a row of ticks.
constexpr int kTicRowHeight = 8;

} // namespace

// Both values are in and out: the length passed in is raised to the minimum, then the half-width
// is derived from it. The "| 1" keeps the half-width odd. With a length of 20 the half-width is 10
// | 1 = 11; a selection range then either narrows it to 180 / 20 | 1 = 9 for a fixed length, or
// lengthens the thumb by 22 / 9 = 2 to 22.
void KTKSkinTicSize(DWORD dwStyle, int* pnLength, int* pnHalfWidth)
{
    *pnLength = std::max(*pnLength, 2 * ::GetSystemMetrics(SM_CXEDGE));
    *pnHalfWidth = (*pnLength / 2) | 1;
    if (dwStyle & TBS_ENABLESELRANGE) {
        if (dwStyle & TBS_FIXEDLENGTH)
            *pnHalfWidth = (*pnLength * 9 / 20) | 1;
        else
            *pnLength += (2 * *pnHalfWidth) / 9;
    }
}

BEGIN_MESSAGE_MAP(CKTKSkinObjectTrackBar, CKTKSkinObjectFrame)
    ON_MESSAGE(WM_ERASEBKGND, &CKTKSkinObjectTrackBar::OnEraseBkgndMessage)
    ON_MESSAGE(WM_PAINT, &CKTKSkinObjectTrackBar::OnPaintMessage)
    ON_MESSAGE(TBM_SETTICFREQ, &CKTKSkinObjectTrackBar::OnSetTicFreqMessage)
    ON_MESSAGE(WM_MOUSEMOVE, &CKTKSkinObjectTrackBar::OnMouseMoveMessage)
    ON_MESSAGE(WM_MOUSELEAVE, &CKTKSkinObjectTrackBar::OnMouseLeaveMessage)
    ON_MESSAGE(WM_PRINTCLIENT, &CKTKSkinObjectTrackBar::OnPrintClientMessage)
END_MESSAGE_MAP()

CKTKSkinObjectTrackBar::CKTKSkinObjectTrackBar()
{
    m_strSkinClassName = L"TRACKBAR";
}

BOOL CKTKSkinObjectTrackBar::IsVertical() const
{
    return (KTKWindowStyle(m_hWnd) & TBS_VERT) != 0;
}

// The focus counts only while the window's UI state does not hide focus cues, so a bar focused by
// mouse may show neither the rectangle nor the focused thumb.
BOOL CKTKSkinObjectTrackBar::IsFocusShown() const
{
    return ::GetFocus() == m_hWnd && !(::SendMessageW(m_hWnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
}

void CKTKSkinObjectTrackBar::FillTic(CDC* pDC, int x, int y, int cx, int cy, COLORREF clr) const
{
    // Exchanging position and size together turns a 1 by 3 tick standing below a horizontal track
    // into a 3 by 1 tick beside a vertical one.
    if (IsVertical()) {
        std::swap(x, y);
        std::swap(cx, cy);
    }
    pDC->FillSolidRect(x, y, cx, cy, clr);
}

LRESULT CKTKSkinObjectTrackBar::SendCustomDraw(DWORD dwDrawStage, HDC hDC, DWORD_PTR dwItemSpec)
{
    // Zeroed first, so the fields not set below, such as the item rectangle and item state, reach
    // the parent as zero.
    NMCUSTOMDRAW nmcd = {};
    nmcd.hdr.hwndFrom = m_hWnd;
    nmcd.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    nmcd.hdr.code = NM_CUSTOMDRAW;
    nmcd.dwDrawStage = dwDrawStage;
    nmcd.hdc = hDC;
    nmcd.dwItemSpec = dwItemSpec;
    return ::SendMessageW(::GetParent(m_hWnd), WM_NOTIFY, nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&nmcd));
}

void CKTKSkinObjectTrackBar::OnDraw(CDC* pDC)
{
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    CKTKBufferDC dc(pDC->m_hDC, rcClient);
    // The parent gets the buffer's DC, not the target's, so whatever it draws or selects lands
    // where the parts are painted. Its answer decides which later notifications are sent.
    const LRESULT lAnswer = SendCustomDraw(CDDS_PREPAINT, dc.m_hDC, 0);
    FillBackground(&dc, rcClient, WM_CTLCOLORSTATIC);
    if (IsFocusShown()) {
        dc.SetBkColor(GetColor(COLOR_BTNHIGHLIGHT));
        dc.DrawFocusRect(&rcClient);
    }
    // Must precede the loop: DrawTics and TicToPixel read m_rcThumbTrack, which would otherwise be
    // empty or left from an earlier size or style.
    CalcLayout();

    // The order is the stacking order: the channel goes over the ticks and the thumb over both.
    const struct {
        DWORD_PTR dwItemSpec;
        void (CKTKSkinObjectTrackBar::*pfnDraw)(CDC*);
    } items[] = {
        {TBCD_TICS, &CKTKSkinObjectTrackBar::DrawTics},
        {TBCD_CHANNEL, &CKTKSkinObjectTrackBar::DrawChannel},
        {TBCD_THUMB, &CKTKSkinObjectTrackBar::DrawThumb},
    };
    const BOOL bItemNotify = (lAnswer & CDRF_NOTIFYITEMDRAW) != 0;
    for (const auto& item : items) {
        if (bItemNotify)
            SendCustomDraw(CDDS_ITEMPREPAINT, dc.m_hDC, item.dwItemSpec);
        (this->*item.pfnDraw)(&dc);
        if (bItemNotify)
            SendCustomDraw(CDDS_ITEMPOSTPAINT, dc.m_hDC, item.dwItemSpec);
    }
    if (lAnswer & CDRF_NOTIFYPOSTPAINT)
        SendCustomDraw(CDDS_POSTPAINT, dc.m_hDC, 0);
}

void CKTKSkinObjectTrackBar::CalcLayout()
{
    const DWORD dwStyle = KTKWindowStyle(m_hWnd);
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    // A vertical bar's client rectangle is turned on its side, so the rest of the layout treats
    // the bar's long direction as x.
    if (IsVertical())
        rc = CRect(rc.top, rc.left, rc.bottom, rc.right);

    int nLength = 0;
    int nHalfWidth = 0;
    if (dwStyle & TBS_FIXEDLENGTH) {
        nLength = static_cast<int>(::SendMessageW(m_hWnd, TBM_GETTHUMBLENGTH, 0, 0));
    } else {
        // System metrics: the control sizes its thumb from them.
        nLength = ::GetSystemMetrics(SM_CYHSCROLL) * 4 / 3;
        const int cyEdge = ::GetSystemMetrics(SM_CYEDGE);
        // A bar too thin for the metric-based thumb gets a shorter one, cut from its own
        // thickness. With a scroll bar height of 17 the length is 22; in a client height of 20
        // with edges of 2 it becomes 20 - 6 = 14, or (60 - 18) / 4 = 10 with a selection range.
        if (2 * ::GetSystemMetrics(SM_CXEDGE) < nLength && rc.Height() < nLength) {
            nLength = (dwStyle & TBS_ENABLESELRANGE) ? (3 * rc.Height() - 9 * cyEdge) / 4 : rc.Height() - 3 * cyEdge;
            KTKSkinTicSize(dwStyle, &nLength, &nHalfWidth);
        }
    }
    KTKSkinTicSize(dwStyle, &nLength, &nHalfWidth);

    int nTop = rc.top;
    if ((dwStyle & (TBS_TOP | TBS_BOTH)) && !(dwStyle & TBS_NOTICKS))
        nTop += kTicRowHeight;
    // The thumb's centre cannot come nearer to an end than its half-width plus 2 pixels. For a
    // width of 200 and a half-width of 11 the track runs from 13 to 187, 174 pixels.
    m_rcThumbTrack = CRect(rc.left + nHalfWidth + 2, nTop + 2, rc.right - nHalfWidth - 2, nTop + nLength + 2);
    m_nTrackLength = std::max(1, rc.Width() - 2 * nHalfWidth - 4);
    m_nThumbHalfWidth = nHalfWidth;
    m_nThumbLength = nLength;
    m_dwLayoutStyle = dwStyle;
}

int CKTKSkinObjectTrackBar::TicToPixel(int nValue)
{
    const int nLow = static_cast<int>(::SendMessageW(m_hWnd, TBM_GETRANGEMIN, 0, 0));
    const int nHigh = static_cast<int>(::SendMessageW(m_hWnd, TBM_GETRANGEMAX, 0, 0));
    // An empty range would make the divisor below zero, so every value sits at the start.
    if (nLow == nHigh)
        return m_rcThumbTrack.left;
    // One less than the width, so the highest value falls on the last pixel inside the track,
    // where DrawTicRow puts its end tick. With a track from 13 to 187 and a range of 0 to 10,
    // value 5 gives 13 + 87 = 100, MulDiv rounding 86.5 up.
    const int nWidth = std::max(0, m_rcThumbTrack.Width() - 1);
    return m_rcThumbTrack.left + ::MulDiv(nValue - nLow, nWidth, nHigh - nLow);
}

void CKTKSkinObjectTrackBar::DrawTics(CDC* pDC)
{
    const DWORD dwStyle = KTKWindowStyle(m_hWnd);
    if (dwStyle & TBS_NOTICKS)
        return;
    // TBS_BOTH wins over TBS_TOP: the lower row is left out only for TBS_TOP alone. On vertical
    // bars the same bits mean left, and the rows become columns.
    if ((dwStyle & (TBS_TOP | TBS_BOTH)) != TBS_TOP)
        DrawTicRow(pDC, 1, m_rcThumbTrack.bottom + 1);
    if (dwStyle & (TBS_TOP | TBS_BOTH))
        DrawTicRow(pDC, -1, m_rcThumbTrack.top - 1);
}

void CKTKSkinObjectTrackBar::DrawTicRow(CDC* pDC, int nDir, int y)
{
    // The button text colour serves when there is no skin class or the class sets no tick colour.
    COLORREF clrTic = GetColor(COLOR_BTNTEXT);
    if (CKTKSkinManagerClass* pClass = GetSkinClass())
        clrTic = pClass->GetThemeColor(IsVertical() ? kPartTicsVert : kPartTics, 1, TMT_COLOR, clrTic);
    const int yTic = nDir > 0 ? y : y - kTicLength;
    auto tic = [&](int x, int yStart) { FillTic(pDC, x, yStart, 1, kTicLength, clrTic); };

    // The end ticks are drawn twice, the second time one pixel further from the track, which makes
    // them 4 pixels long against 3 for the interior ones.
    for (int x : {m_rcThumbTrack.left, m_rcThumbTrack.right - 1}) {
        tic(x, yTic);
        tic(x, yTic + nDir);
    }

    // The interior ticks only: the control's array holds no more, whatever
    // its allocation says. The frequency picks the ticks at its multiples
    // from the low end, whether the control's array holds a tick for every
    // value or already only those.
    const int nCount = static_cast<int>(::SendMessageW(m_hWnd, TBM_GETNUMTICS, 0, 0)) - 2;
    auto pTics = reinterpret_cast<const DWORD*>(::SendMessageW(m_hWnd, TBM_GETPTICS, 0, 0));
    const int nLow = static_cast<int>(::SendMessageW(m_hWnd, TBM_GETRANGEMIN, 0, 0));
    // A frequency of zero would divide by zero in the test below, so only the end ticks remain
    // then.
    if (pTics && m_nTicFreq != 0) {
        for (int i = 0; i < nCount; i++) {
            const int nValue = static_cast<int>(pTics[i]);
            // Multiples count from the low end, not from zero: a range starting at 1 with a
            // frequency of 5 has ticks at 6 and 11.
            if ((nValue - nLow) % m_nTicFreq == 0)
                tic(TicToPixel(nValue), yTic);
        }
    }

    if (!(KTKWindowStyle(m_hWnd) & TBS_ENABLESELRANGE))
        return;
    const int nSelStart = static_cast<int>(::SendMessageW(m_hWnd, TBM_GETSELSTART, 0, 0));
    const int nSelEnd = static_cast<int>(::SendMessageW(m_hWnd, TBM_GETSELEND, 0, 0));
    if (nSelStart >= nSelEnd || nSelEnd < static_cast<int>(::SendMessageW(m_hWnd, TBM_GETRANGEMIN, 0, 0)))
        return;
    const COLORREF clrMark = GetColor(COLOR_BTNTEXT);
    const int xStart = TicToPixel(nSelStart);
    const int xEnd = TicToPixel(nSelEnd);
    // Each mark is a small triangle of three columns, 3, 2 and 1 pixels high. The tallest stands
    // on the selection's end pixel and the others step outwards, left of the start and right of
    // the end.
    for (int k = 0; k < kTicLength; k++) {
        const int yMark = nDir > 0 ? y + k : y - kTicLength;
        FillTic(pDC, xStart - k, yMark, 1, kTicLength - k, clrMark);
        FillTic(pDC, xEnd + k, yMark, 1, kTicLength - k, clrMark);
    }
}

void CKTKSkinObjectTrackBar::DrawChannel(CDC* pDC)
{
    CRect rc;
    ::SendMessageW(m_hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rc));
    const BOOL bVertical = IsVertical();
    // The channel runs along the control. Some common-control versions give
    // a vertical control's channel as if it lay horizontally; that one is
    // turned, one given as it lies is drawn as it is.
    if (bVertical && rc.Width() > rc.Height())
        rc = CRect(rc.top, rc.left, rc.bottom, rc.right);
    if (CKTKSkinManagerClass* pClass = GetSkinClass())
        pClass->DrawThemeBackground(pDC, bVertical ? kPartTrackVert : kPartTrack, kTrackBarStateNormal, &rc);
}

void CKTKSkinObjectTrackBar::DrawThumb(CDC* pDC)
{
    const DWORD dwStyle = KTKWindowStyle(m_hWnd);
    if (dwStyle & TBS_NOTHUMB)
        return;
    CRect rc;
    ::SendMessageW(m_hWnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rc));
    int nPart = 0;
    if (dwStyle & TBS_BOTH)
        nPart = (dwStyle & TBS_VERT) ? kPartThumbVert : kPartThumb;
    else if (dwStyle & TBS_VERT)
        nPart = (dwStyle & TBS_LEFT) ? kPartThumbLeft : kPartThumbRight;
    else
        nPart = (dwStyle & TBS_TOP) ? kPartThumbTop : kPartThumbBottom;
    // The first match wins, so a disabled thumb never looks pressed and a focused one does not
    // change when the mouse is over it.
    int nState = kTrackBarStateNormal;
    if (!::IsWindowEnabled(m_hWnd))
        nState = kTrackBarStateDisabled;
    else if (::GetCapture() == m_hWnd)
        nState = kTrackBarStatePressed;
    else if (IsFocusShown())
        nState = kStateFocused;
    else if (m_bHot)
        nState = kTrackBarStateHot;
    if (CKTKSkinManagerClass* pClass = GetSkinClass())
        pClass->DrawThemeBackground(pDC, nPart, nState, &rc);
}

void CKTKSkinObjectTrackBar::TrackHot(CPoint point)
{
    CRect rcThumb;
    ::SendMessageW(m_hWnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rcThumb));
    const BOOL bHot = rcThumb.PtInRect(point);
    // Mouse moves arrive constantly; only a change of the flag costs a repaint.
    if (bHot == m_bHot)
        return;
    m_bHot = bHot;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    // A leave request lasts for one WM_MOUSELEAVE, so it is made anew each time the mouse enters
    // the thumb.
    if (bHot) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&tme);
    }
}

// --- Messages ---------------------------------------------------------------------------

LRESULT CKTKSkinObjectTrackBar::OnEraseBkgndMessage(WPARAM, LPARAM)
{
    // Reports the background as erased, since OnDraw fills it in the buffer; erasing here as well
    // would flicker.
    return TRUE;
}

LRESULT CKTKSkinObjectTrackBar::OnPaintMessage(WPARAM, LPARAM)
{
    CKTKSkinObjectPaintDC dc(this);
    if (!dc.m_hDC)
        return 0;
    OnDraw(&dc);
    return 0;
}

LRESULT CKTKSkinObjectTrackBar::OnSetTicFreqMessage(WPARAM wParam, LPARAM)
{
    m_nTicFreq = static_cast<int>(wParam);
    return Default();
}

LRESULT CKTKSkinObjectTrackBar::OnMouseMoveMessage(WPARAM, LPARAM lParam)
{
    // The casts keep the sign: during a drag with capture the mouse can be left of or above the
    // client area, and 0xFFFF must read as -1.
    TrackHot(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
    return Default();
}

LRESULT CKTKSkinObjectTrackBar::OnMouseLeaveMessage(WPARAM, LPARAM)
{
    // A point outside the client area cannot hit the thumb, so this clears the hot state through
    // the usual path.
    TrackHot(CPoint(-1, -1));
    return Default();
}

LRESULT CKTKSkinObjectTrackBar::OnPrintClientMessage(WPARAM wParam, LPARAM lParam)
{
    // Without the client flag the control answers for itself; with it, the skin paints into the
    // caller's DC and the control is not asked.
    if (!(lParam & PRF_CLIENT))
        return Default();
    if (wParam)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 1;
}
