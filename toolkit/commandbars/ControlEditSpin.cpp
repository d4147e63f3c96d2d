// The spin and buddy buttons of an edit control: the held-button loops
// and the spin step.

#include "toolkit/commandbars/ControlEdit.h"

#include <climits>
#include <cwctype>

#include "toolkit/commandbars/CaptureMessagePump.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/HeldReference.h"

namespace {

CKTKEditSpinClock g_editSystemClock;
CKTKEditSpinClock* g_pEditClock = &g_editSystemClock;

// A held spin button speeds up: 1 per tick, 5 from the second second and
// 20 from the fifth (the elapsed time in units of 1024 ms).
int SpinStepAfter(DWORD dwElapsed)
{
    const DWORD dwUnits = dwElapsed / 1024;
    if (dwUnits >= 5)
        return 20;
    if (dwUnits >= 2)
        return 5;
    return 1;
}

// The integer at the start of a text (0 when there is none), held beyond
// the int range rather than wrapped.
long long LeadingNumber(const CString& strText)
{
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    const wchar_t* p = strText.GetString();
    while (std::iswspace(*p))
        ++p;
    const BOOL bNegative = *p == L'-';
    if (*p == L'-' || *p == L'+')
        ++p;
    long long nValue = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
        if (nValue <= kLimit)
            nValue = nValue * 10 + (*p - L'0');
    return bNegative ? -nValue : nValue;
}

} // namespace

DWORD CKTKEditSpinClock::GetTickCount()
{
    return ::GetTickCount();
}

void CKTKEditSpinClock::SetTimer(CWnd* pWnd, UINT_PTR nIDEvent, UINT nElapse)
{
    pWnd->SetTimer(nIDEvent, nElapse, nullptr);
}

CKTKEditSpinClock* KTKSetEditSpinClock(CKTKEditSpinClock* pClock)
{
    CKTKEditSpinClock* pOld = g_pEditClock == &g_editSystemClock ? nullptr : g_pEditClock;
    g_pEditClock = pClock ? pClock : &g_editSystemClock;
    return pOld;
}

void CKTKControlEdit::OnSpin(int nStep, int nDirection)
{
    if (nStep <= 0)
        return;
    // The site may take the edit off its bar, or delete the bar, while told:
    // an edit gone is not stepped.
    const CKTKHeldReference holdThis(this);
    if (NotifySite(nDirection > 0 ? ktkEditNotifySpinUp : ktkEditNotifySpinDown) || holdThis.IsLast())
        return;
    long long nValue = LeadingNumber(GetEditText()) + static_cast<long long>(nStep) * nDirection;
    while (nValue % nStep != 0)
        nValue += nDirection;
    // A step past the int range stops at its end.
    if (nValue > INT_MAX)
        nValue = INT_MAX;
    if (nValue < INT_MIN)
        nValue = INT_MIN;
    CString strValue;
    strValue.Format(L"%i", static_cast<int>(nValue));
    SetEditText(strValue);
    NotifySite(ktkEditNotifySpinned);
}

void CKTKControlEdit::TrackSpinButtons(CPoint point)
{
    CKTKCommandBar* pBar = m_pParent;
    if (!pBar || !pBar->GetSafeHwnd())
        return;
    // The site hears every step and may delete the bar (or take the control
    // off it) meanwhile: both stay alive until the loop is done, and the
    // loop ends with the bar's window.
    InternalAddRef();
    pBar->InternalAddRef();
    pBar->SetSelected(m_nIndex, 0);
    const int nPart = HitTestPart(point);
    const int nDirection = nPart == ktkEditPartSpinUp ? 1 : -1;
    m_nSelected = nPart;
    m_nPressed = nPart;
    OnSpin(1, nDirection);
    RedrawParent(FALSE);

    const HWND hWndBar = pBar->GetSafeHwnd();
    CKTKCaptureMessagePump pump(hWndBar);
    if (hWndBar) {
        pBar->SetCapture();
        g_pEditClock->SetTimer(pBar, kSpinTimer, kSpinDelay);
        DWORD dwStart = g_pEditClock->GetTickCount();
        BOOL bFirstTick = TRUE;
        pump.Run([&](const MSG& msg) {
            if (msg.message == WM_LBUTTONUP)
                return ktkCaptureEnd;
            if (msg.message == WM_MOUSEMOVE && msg.hwnd == hWndBar) {
                const CPoint ptMove(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
                const int nSelected = HitTestPart(ptMove) == nPart ? nPart : 0;
                if (nSelected != m_nSelected) {
                    m_nSelected = nSelected;
                    dwStart = g_pEditClock->GetTickCount();
                    RedrawParent(FALSE);
                }
                return ktkCaptureHandled;
            }
            if (msg.message == WM_TIMER && msg.hwnd == hWndBar && msg.wParam == kSpinTimer) {
                if (m_nSelected)
                    OnSpin(SpinStepAfter(g_pEditClock->GetTickCount() - dwStart), nDirection);
                if (bFirstTick && pBar->GetSafeHwnd()) {
                    g_pEditClock->SetTimer(pBar, kSpinTimer, kSpinInterval);
                    bFirstTick = FALSE;
                }
                return ktkCaptureHandled;
            }
            return ktkCaptureDispatch;
        });
    }
    const BOOL bAlive = pBar->GetSafeHwnd() != nullptr;
    if (bAlive)
        pBar->KillTimer(kSpinTimer);
    m_nPressed = 0;
    if (bAlive && ::GetCapture() == hWndBar)
        ::ReleaseCapture();
    RedrawParent(FALSE);
    if (bAlive && pBar->GetPosition() != ktkBarPopup)
        pBar->SetTrackingMode(0);
    pump.RepostQuit();
    pBar->InternalRelease();
    InternalRelease();
}

void CKTKControlEdit::TrackBuddyButton()
{
    CKTKCommandBar* pBar = m_pParent;
    if (!pBar || !pBar->GetSafeHwnd())
        return;
    // Messages dispatched meanwhile may delete the bar: as for the spin.
    InternalAddRef();
    pBar->InternalAddRef();
    pBar->SetSelected(m_nIndex, 0);
    m_nSelected = ktkEditPartBuddy;
    m_nPressed = ktkEditPartBuddy;
    RedrawParent(FALSE);
    const HWND hWndBar = pBar->m_hWnd;
    pBar->SetCapture();
    CKTKCaptureMessagePump pump(hWndBar);
    pump.Run([&](const MSG& msg) {
        if (msg.message == WM_LBUTTONUP)
            return ktkCaptureEnd;
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == hWndBar) {
            const CPoint ptMove(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            const int nSelected = GetBuddyButtonRect().PtInRect(ptMove) ? ktkEditPartBuddy : ktkEditPartBox;
            if (nSelected != m_nSelected) {
                m_nSelected = nSelected;
                RedrawParent(FALSE);
            }
            return ktkCaptureHandled;
        }
        return ktkCaptureDispatch;
    });
    const BOOL bAlive = pBar->GetSafeHwnd() != nullptr;
    const BOOL bReleasedOver = bAlive && !pump.IsQuit() && m_nSelected == ktkEditPartBuddy;
    m_nPressed = 0;
    m_nSelected = ktkEditPartBox;
    if (bAlive && ::GetCapture() == hWndBar)
        ::ReleaseCapture();
    RedrawParent(FALSE);
    pump.RepostQuit();
    if (bReleasedOver)
        NotifySite(ktkEditNotifyBuddy);
    pBar->InternalRelease();
    InternalRelease();
}
