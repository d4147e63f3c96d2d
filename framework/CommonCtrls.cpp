// Tab, slider, spin button, progress bar, IP address and tool-tip controls.
#include "framework/CommonCtrls.h"

#include "framework/CommonControlsInit.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

// --- CTabCtrl ----------------------------------------------------------------

LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem)
{
    return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

// Only TCIF_TEXT is set in the mask, so the tab gets no image and no item data. The const_cast is
// needed because TCITEM serves both reading and writing; an insertion only reads the text.
LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    return InsertItem(nItem, &item);
}

BOOL CTabCtrl::DeleteAllItems()
{
    return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS));
}

int CTabCtrl::GetItemCount() const
{
    return static_cast<int>(SendMessage(TCM_GETITEMCOUNT));
}

// To read the text, the caller sets pszText and cchTextMax to a buffer of its own beforehand,
// besides TCIF_TEXT in the mask.
BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

int CTabCtrl::GetCurSel() const
{
    return static_cast<int>(SendMessage(TCM_GETCURSEL));
}

int CTabCtrl::SetCurSel(int nItem)
{
    return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(nItem)));
}

// In a control with the TCS_BUTTONS style the focus can rest on another tab than the selected one,
// so this may differ from GetCurSel.
int CTabCtrl::GetCurFocus() const
{
    return static_cast<int>(SendMessage(TCM_GETCURFOCUS));
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    // Width and height travel as 16-bit halves in both directions. A previous size of 0x00140050
    // reads as width 0x50 = 80 and height 0x14 = 20.
    const DWORD previous = static_cast<DWORD>(SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    return CSize(LOWORD(previous), HIWORD(previous));
}

// --- CSliderCtrl -------------------------------------------------------------

// The ends go one at a time, so the range between them is never wider than
// the old range or the new one: the minimum first when it rises, the maximum
// first otherwise. Set the other way round, a range moved from one end of the
// int range to the other would span it all for a moment, and a slider with
// automatic ticks would make a tick list of that size.
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw)
{
    // Moving 0..10 to 100..110 takes this branch, as 100 >= 0; moving it back takes the other. The
    // first message passes FALSE, so at most the second one redraws. Two messages are used because
    // the single TBM_SETRANGE has only 16 bits for each end.
    if (nMin >= GetRangeMin()) {
        SetRangeMin(nMin, FALSE);
        SetRangeMax(nMax, bRedraw);
    } else {
        SetRangeMax(nMax, FALSE);
        SetRangeMin(nMin, bRedraw);
    }
}

void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw)
{
    SendMessage(TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), nMin);
}

void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw)
{
    SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax);
}

int CSliderCtrl::GetRangeMin() const
{
    return static_cast<int>(SendMessage(TBM_GETRANGEMIN));
}

int CSliderCtrl::GetRangeMax() const
{
    return static_cast<int>(SendMessage(TBM_GETRANGEMAX));
}

int CSliderCtrl::GetPos() const
{
    return static_cast<int>(SendMessage(TBM_GETPOS));
}

// TRUE moves the thumb on screen at once. A position outside the range ends at the nearer limit.
void CSliderCtrl::SetPos(int nPos)
{
    SendMessage(TBM_SETPOS, TRUE, nPos);
}

// Takes effect only on a slider with the TBS_AUTOTICKS style; others get their ticks one at a time
// from SetTic.
void CSliderCtrl::SetTicFreq(int nFreq)
{
    SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq));
}

// FALSE means no tick was set, as for a position outside the range.
BOOL CSliderCtrl::SetTic(int nTic)
{
    return static_cast<BOOL>(SendMessage(TBM_SETTIC, 0, nTic));
}

int CSliderCtrl::SetPageSize(int nSize)
{
    return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, nSize));
}

CWnd* CSliderCtrl::SetBuddy(CWnd* pWndBuddy, BOOL bLocation)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        SendMessage(TBM_SETBUDDY, static_cast<WPARAM>(bLocation), reinterpret_cast<LPARAM>(pWndBuddy->GetSafeHwnd()))));
}

// --- CSpinButtonCtrl ---------------------------------------------------------

void CSpinButtonCtrl::SetRange(short nLower, short nUpper)
{
    // The upper limit goes in the low word here, the reverse of CProgressCtrl::SetRange. The range
    // 0..100 is sent as 0x00000064, where the progress bar gets 0x00640000.
    SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower));
}

// Each limit has a parameter to itself, so full 32-bit values arrive. SetPos and GetPos still
// carry 16 bits, so positions beyond that do not pass through them.
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    // The cast to short restores the sign of the previous position: 0xFFFB comes back as -5, not
    // 65531. Going in, only the low 16 bits of nPos are sent, so it must lie within -32768..32767.
    return static_cast<short>(LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0))));
}

// The result is handed on whole, unlike that of SetPos. A position of -5 read without error
// arrives as 0x0000FFFB, so the caller casts the low word to short to get the sign back.
int CSpinButtonCtrl::GetPos() const
{
    // Low word the position, high word non-zero when it could not be read.
    return static_cast<int>(SendMessage(UDM_GETPOS));
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    return CWnd::FromHandle(
        reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy->GetSafeHwnd()))));
}

// pAccel points to nAccel entries, which must be sorted by ascending nSec.
BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel)
{
    return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}

// --- CProgressCtrl -----------------------------------------------------------

void CProgressCtrl::SetRange(short nLower, short nUpper)
{
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper));
}

// A position outside the range is moved to the nearer limit.
int CProgressCtrl::SetPos(int nPos)
{
    return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos)));
}

int CProgressCtrl::GetPos() const
{
    return static_cast<int>(SendMessage(PBM_GETPOS));
}

int CProgressCtrl::SetStep(int nStep)
{
    return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep)));
}

// Advances by the amount given to SetStep. Going past the upper limit starts the bar over from the
// beginning.
int CProgressCtrl::StepIt()
{
    return static_cast<int>(SendMessage(PBM_STEPIT));
}

// --- CToolTipCtrl ------------------------------------------------------------

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    // Must come before CreateEx, which fails if the tool-tip class is not registered.
    AfxInitCommonControlClasses(ICC_BAR_CLASSES);
    if (!CreateEx(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), nullptr))
        return FALSE;
    // Reached only when the window exists; a failed creation leaves the owner unset.
    SetOwner(pParentWnd);
    return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    // The size of the structure every common-controls version accepts.
    TOOLINFO info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    HWND hWnd = pWnd->GetSafeHwnd();
    // With TTF_IDISHWND the control reads uId as a window handle, so the whole window is the tool
    // and hwnd names the parent that gets the notifications. Otherwise uId is a plain number,
    // unique within pWnd, and hwnd is pWnd itself.
    if (nIDTool == 0) {
        info.hwnd = ::GetParent(hWnd);
        info.uFlags = TTF_IDISHWND;
        info.uId = reinterpret_cast<UINT_PTR>(hWnd);
    } else {
        info.hwnd = hWnd;
        info.uId = nIDTool;
    }
    // Without a rectangle the zeroed one stays. That does no harm to a whole-window tool, for
    // which the control ignores rect.
    if (lpRectTool)
        info.rect = *lpRectTool;
    info.lpszText = const_cast<LPTSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(bActivate));
}

// AddTool does not set TTF_SUBCLASS, so the control does not see the mouse messages of its tools
// by itself. Unless they are relayed here, no tip appears.
void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

// The other two times are derived from nDelay in milliseconds: 500 gives an initial delay of 500,
// a display time of 5000 and a reshow delay of 100.
void CToolTipCtrl::SetDelayTime(UINT nDelay)
{
    SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay));
}

// Despite its name, dwDuration selects which delay to set, and iTime is the time in milliseconds,
// of which the low 16 bits are sent.
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    SendMessage(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0));
}

// Setting a width also turns on multi-line tips: longer text is wrapped, and line breaks in the
// text are honoured.
int CToolTipCtrl::SetMaxTipWidth(int iWidth)
{
    return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth));
}

void CToolTipCtrl::SetTipTextColor(COLORREF clr)
{
    SendMessage(TTM_SETTIPTEXTCOLOR, static_cast<WPARAM>(clr));
}

void CToolTipCtrl::SetTipBkColor(COLORREF clr)
{
    SendMessage(TTM_SETTIPBKCOLOR, static_cast<WPARAM>(clr));
}
