/*
 * Provides a tip window that answers the system tooltip control's main messages, so the context
 * can drive either kind in the same way. Registered tools are heap records owned by m_arrTools,
 * while the shown, clicked and pending tools are copies that outlast their records. A relayed
 * mouse message looks up the tool under the cursor and starts the show timer or goes straight to
 * ShowTool, which measures, places and shows the tip. A mouse hook and a second timer take care of
 * hiding it. Messages sent to a tool's window may come back into this object, so state is compared
 * again afterwards and deletion waits for the outermost message.
 */
#include "toolkit/foundation/ToolTipContextToolTip.h"

#include <algorithm>

#include "framework/Gdi.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/foundation/Mnemonics.h"
#include "toolkit/foundation/MonitorHelper.h"
#include "toolkit/foundation/ResourceManager.h"
#include "toolkit/foundation/ToolTipContext.h"
#include "toolkit/foundation/ToolTipHelpers.h"
#include "toolkit/foundation/WindowsVersion.h"

IMPLEMENT_DYNAMIC(CKTKToolTipContextToolTip, CWnd)

namespace {

// One thread mouse hook for the process, owned by the tip window that
// installed it.
HHOOK g_hMouseHook = nullptr;
// Set and cleared together with the hook handle, so a tip that is not the owner can tell that the
// hook is not its to remove.
CKTKToolTipContextToolTip* g_pMouseHookOwner = nullptr;

// Client and non-client mouse messages pass. WM_MOUSELEAVE lies outside both ranges, so RelayEvent
// ignores it even though the context relays it.
bool IsRelayedMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= 0x20D) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

// A text given as a string id of a module.
void LoadToolString(HINSTANCE hInstance, LPCTSTR lpszId, CString* pString)
{
    KTKGetResourceManager()->LoadStringFromModule(hInstance, static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszId)),
                                                  pString);
}

bool IsRightToLeft(HWND hWnd)
{
    return (::GetWindowLong(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

// Counts a message being handled for the length of a scope.
class DepthScope {
public:
    // Holds a reference into the tip object, so the scope must close before the object is deleted.
    explicit DepthScope(int& nDepth) : m_nDepth(nDepth) { ++m_nDepth; }
    ~DepthScope() { --m_nDepth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    int& m_nDepth;
};

// A DC for measuring: the tip window's, or the screen's before it exists.
class CMeasureDC : public CDC {
public:
    explicit CMeasureDC(HWND hWnd) : m_hWnd(hWnd) { Attach(::GetDC(hWnd)); }
    // Detached first: a DC from GetDC has to be released, whereas the base class would delete a
    // handle it still holds.
    ~CMeasureDC() override { ::ReleaseDC(m_hWnd, Detach()); }

private:
    HWND m_hWnd;
};

} // namespace

CKTKToolTipContextToolTip::CKTKToolTipContextToolTip(CKTKToolTipContext* pContext) : m_pContext(pContext) {}

CKTKToolTipContextToolTip::~CKTKToolTipContextToolTip()
{
    // Destroying the window already empties the list through OnDestroy; the loop below serves a
    // tip whose window was never created.
    if (m_hWnd)
        DestroyWindow();
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); ++i)
        delete m_arrTools[i];
    m_arrTools.RemoveAll();
    SetImage(nullptr);
    RemoveMouseHook();
}

BOOL CKTKToolTipContextToolTip::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    UINT nClassStyle = CS_SAVEBITS | CS_OWNDC;
    // The shadow belongs to the window class, so it is decided here once for the life of the
    // window; a change of KTK_TTS_NOSHADOW takes effect through a new window.
    if (!(dwStyle & KTK_TTS_NOSHADOW) && KTKGetWindowsVersion()->IsWinXPOrGreater())
        nClassStyle |= CS_DROPSHADOW;
    LPCTSTR lpszClass = AfxRegisterWndClass(nClassStyle, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CreateEx(WS_EX_TOOLWINDOW, lpszClass, nullptr, dwStyle | WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), nullptr))
        return FALSE;
    SetOwner(pParentWnd);
    return TRUE;
}

DWORD CKTKToolTipContextToolTip::GetTickCount() const
{
    return ::GetTickCount();
}

CPoint CKTKToolTipContextToolTip::GetCursorPos() const
{
    POINT ptCursor{};
    ::GetCursorPos(&ptCursor);
    return ptCursor;
}

int CKTKToolTipContextToolTip::GetMaxTipWidth() const
{
    int nMaxWidth = m_pContext->GetMaxTipWidth();
    return nMaxWidth == -1 ? ::GetSystemMetrics(SM_CXSCREEN) : nMaxWidth;
}

void CKTKToolTipContextToolTip::DeleteWhenIdle()
{
    // Deleting at once would take the object away from a handler that is still running; WindowProc
    // then does it when the count is back to zero.
    if (m_nMessageDepth > 0)
        m_bDeleteWhenIdle = TRUE;
    else
        delete this;
}

LRESULT CKTKToolTipContextToolTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    {
        const DepthScope scope(m_nMessageDepth);
        lResult = HandleMessage(message, wParam, lParam);
    }
    // Checked after the scope has closed. Nested calls see a depth above zero and leave the
    // deletion to the outermost one; nothing but the local result is touched afterwards.
    if (m_nMessageDepth == 0 && m_bDeleteWhenIdle)
        delete this;
    return lResult;
}

LRESULT CKTKToolTipContextToolTip::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TTM_ACTIVATE:
        Activate(static_cast<BOOL>(wParam));
        return 0;
    case TTM_ADDTOOL:
        return AddTool(reinterpret_cast<const TOOLINFO*>(lParam));
    case TTM_DELTOOL:
        DeleteTool(reinterpret_cast<const TOOLINFO*>(lParam));
        return 0;
    case TTM_UPDATETIPTEXT:
        UpdateTipText(reinterpret_cast<const TOOLINFO*>(lParam));
        return 0;
    case TTM_SETTITLE:
        // The title belongs to the tip and not to a tool, so it stays until the next TTM_SETTITLE.
        // An empty string means no title row.
        m_strTitle = lParam ? reinterpret_cast<LPCTSTR>(lParam) : L"";
        return TRUE;
    case TTM_SETDELAYTIME:
        // Only the low word of the delay counts. The default mark becomes -1, which SetDelayTime
        // turns into the built-in value.
        SetDelayTime(wParam, LOWORD(lParam) == kDefaultDelayWord ? -1 : LOWORD(lParam));
        return 0;
    case TTM_RELAYEVENT:
        if (lParam)
            RelayEvent(reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_WINDOWFROMPOINT:
        return lParam ? reinterpret_cast<LRESULT>(
                            CKTKToolTipContext::WindowFromPoint(*reinterpret_cast<const POINT*>(lParam)))
                      : 0;
    case WM_KTK_SETTOOLTIPIMAGE:
        SetImage(reinterpret_cast<CKTKImageManagerIcon*>(lParam));
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // OnPaint covers the whole client area, so erasing first would only add flicker.
        return TRUE;
    case WM_NCHITTEST:
        // Lets the mouse reach windows of the same thread beneath the tip, so the tip does not
        // cover the tool it describes.
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
        ShowTool(nullptr);
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_DESTROY:
        OnDestroy();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CKTKToolTipContextToolTip::SetImage(CKTKImageManagerIcon* pImage)
{
    // The new icon gets its reference before the old one loses its own; if both are the same icon,
    // the count cannot drop to zero in between.
    if (pImage)
        pImage->InternalAddRef();
    if (m_pImage)
        m_pImage->InternalRelease();
    m_pImage = pImage;
}

void CKTKToolTipContextToolTip::Activate(BOOL bActivate)
{
    // Activating shows nothing by itself; it lets RelayEvent act on the next mouse message.
    // Deactivating also cancels a show that is still waiting for its timer.
    m_bActive = bActivate;
    if (bActivate)
        return;
    StopShowTimer();
    // A tool is shown, though not yet visible, while its window is told.
    if (!m_toolShown.IsEmpty())
        ShowTool(nullptr);
}

LRESULT CKTKToolTipContextToolTip::AddTool(const TOOLINFO* pToolInfo)
{
    if (!pToolInfo)
        return 0;
    // The record belongs to m_arrTools from the Add below until DeleteTool, OnDestroy or the
    // destructor deletes it.
    auto* pTool = new TOOLITEM;
    pTool->uFlags = pToolInfo->uFlags;
    pTool->hwnd = pToolInfo->hwnd;
    pTool->uId = pToolInfo->uId;
    pTool->rect = pToolInfo->rect;
    // A long record's lParam names its extra record, gone once the hit test
    // that filled it is over: the tool keeps a copy of what it needs and
    // passes no lParam on. A standard record's lParam is its caller's own.
    if (const KTK_TOOLINFO_EXTRA* pExtra = KTKGetToolInfoExtra(pToolInfo))
        pTool->rcReference = pExtra->rcReference;
    else if (pToolInfo->cbSize >= TTTOOLINFOW_V2_SIZE && pToolInfo->cbSize != KTK_TOOLINFO_EX_SIZE)
        pTool->lParam = pToolInfo->lParam;
    m_arrTools.Add(pTool);
    // A tool added again is a record of its own, with its own text.
    SetToolText(pTool, pToolInfo);
    return 1;
}

CKTKToolTipContextToolTip::TOOLITEM* CKTKToolTipContextToolTip::FindTool(HWND hWnd, UINT_PTR uId) const
{
    // With several records of the same window and id, the one added first is found.
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); ++i) {
        if (m_arrTools[i]->hwnd == hWnd && m_arrTools[i]->uId == uId)
            return m_arrTools[i];
    }
    return nullptr;
}

void CKTKToolTipContextToolTip::DeleteTool(const TOOLINFO* pToolInfo)
{
    if (!pToolInfo)
        return;
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); ++i) {
        TOOLITEM* pTool = m_arrTools[i];
        if (pTool->hwnd != pToolInfo->hwnd || pTool->uId != pToolInfo->uId)
            continue;
        // The three copies are dropped along with the record. The shown tool is hidden first, and
        // a pending copy left behind could still match a tool of the same identity when the timer
        // fires.
        if (m_toolShown.IsSameTool(*pTool))
            ShowTool(nullptr);
        if (m_toolClicked.IsSameTool(*pTool))
            m_toolClicked = TOOLITEM();
        if (m_toolPending.IsSameTool(*pTool))
            m_toolPending = TOOLITEM();
        m_arrTools.RemoveAt(i);
        delete pTool;
        return;
    }
}

void CKTKToolTipContextToolTip::UpdateTipText(const TOOLINFO* pToolInfo)
{
    // Changes the registered record; a tip already on screen paints from its copy in m_toolShown.
    if (TOOLITEM* pTool = pToolInfo ? FindTool(pToolInfo->hwnd, pToolInfo->uId) : nullptr)
        SetToolText(pTool, pToolInfo);
}

void CKTKToolTipContextToolTip::SetToolText(TOOLITEM* pTool, const TOOLINFO* pToolInfo)
{
    LPCTSTR lpszText = pToolInfo->lpszText;
    // The callback mark is tested first because it is neither a string id nor a readable pointer,
    // and copying from it would fail. A null text leaves the tool empty, and CalcTipSize then
    // keeps it from being shown.
    pTool->bTextCallback = lpszText == LPSTR_TEXTCALLBACK;
    pTool->strText.Empty();
    if (pTool->bTextCallback || !lpszText)
        return;
    if (IS_INTRESOURCE(lpszText))
        LoadToolString(pToolInfo->hinst, lpszText, &pTool->strText);
    else
        pTool->strText = lpszText;
}

void CKTKToolTipContextToolTip::SetDelayTime(WPARAM nKind, int nDelay)
{
    switch (nKind) {
    case TTDT_RESHOW:
        m_nDelayReshow = nDelay < 0 ? kDefaultDelayReshow : nDelay;
        break;
    case TTDT_AUTOPOP:
        m_nDelayAutoPop = nDelay < 0 ? kDefaultDelayAutoPop : nDelay;
        break;
    case TTDT_INITIAL:
        m_nDelayInitial = nDelay < 0 ? kDefaultDelayInitial : nDelay;
        break;
    default:
        break;
    }
}

CString CKTKToolTipContextToolTip::GetToolText(TOOLITEM* pTool)
{
    if (!pTool->bTextCallback)
        return pTool->strText;
    NMTTDISPINFO info{};
    // The tool's window may answer by filling szText, by pointing lpszText at its own string or by
    // giving a string id with its module; the lines after the send sort these out.
    info.hdr.hwndFrom = m_hWnd;
    info.hdr.idFrom = pTool->uId;
    info.hdr.code = TTN_GETDISPINFO;
    info.lpszText = info.szText;
    info.uFlags = pTool->uFlags;
    info.lParam = pTool->lParam;
    ::SendMessage(pTool->hwnd, WM_NOTIFY, pTool->uId, reinterpret_cast<LPARAM>(&info));

    pTool->strText.Empty();
    if (!IS_INTRESOURCE(info.lpszText))
        pTool->strText = info.lpszText;
    else if (info.lpszText)
        LoadToolString(info.hinst, info.lpszText, &pTool->strText);
    // The context strips just the texts that the hit test returned, so an answer to a callback
    // needs it here.
    if (!(m_pContext->GetToolTipStyle() & TTS_NOPREFIX))
        KTKStripAmpersands(pTool->strText);
    // From now on the text counts as known. ShowTool copies it back to the record, so the window
    // is asked once and not at every paint.
    pTool->bTextCallback = FALSE;
    return pTool->strText;
}

// Yields null while a mouse button is down; otherwise the first added tool that matches wins.
CKTKToolTipContextToolTip::TOOLITEM* CKTKToolTipContextToolTip::ToolFromCursor() const
{
    if (KTKAnyMouseButtonDown())
        return nullptr;
    const CPoint ptCursor = GetCursorPos();
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); ++i) {
        TOOLITEM* pTool = m_arrTools[i];
        if (!::IsWindow(pTool->hwnd))
            continue;
        const bool bWindowTool = (pTool->uFlags & TTF_IDISHWND) != 0;
        CRect rcTool;
        // For such a tool uId is a window handle and the area is that whole window; for others it
        // is a client rectangle that must be mapped to the screen first.
        if (bWindowTool) {
            ::GetWindowRect(reinterpret_cast<HWND>(pTool->uId), &rcTool);
        } else {
            rcTool = pTool->rect;
            ::MapWindowPoints(pTool->hwnd, nullptr, reinterpret_cast<POINT*>(&rcTool), 2);
        }
        if (!rcTool.PtInRect(ptCursor))
            continue;
        // A rectangle alone is not enough: another window may lie over the tool, and then the tip
        // would describe something the user cannot see.
        if (bWindowTool || CKTKToolTipContext::WindowFromPoint(ptCursor) == pTool->hwnd)
            return pTool;
    }
    return nullptr;
}

void CKTKToolTipContextToolTip::StopShowTimer()
{
    // Timer and pending tool are cleared as a pair, so a later timer cannot pick up an outdated
    // tool.
    if (m_nShowTimer)
        KillTimer(kShowTimer);
    m_nShowTimer = 0;
    m_toolPending = TOOLITEM();
}

void CKTKToolTipContextToolTip::RelayEvent(const MSG* pMsg)
{
    if (!m_bActive || !IsRelayedMessage(pMsg->message))
        return;

    TOOLITEM* pTool = ToolFromCursor();
    if (pMsg->message == WM_LBUTTONDOWN) {
        m_toolClicked = pTool ? *pTool : TOOLITEM();
        pTool = nullptr;
    } else if (!pTool) {
        // Once the cursor is over no tool, the clicked tool may show again.
        m_toolClicked = TOOLITEM();
    } else if (pTool->IsSameTool(m_toolClicked)) {
        // The clicked tool counts as no tool until the cursor has been over none, so its tip does
        // not come back right after the click.
        pTool = nullptr;
    }

    // A timer started for another tool is stopped, so the new tool waits its full initial delay.
    if (m_nShowTimer && (!pTool || !pTool->IsSameTool(m_toolPending)))
        StopShowTimer();

    if (!pTool) {
        ShowTool(nullptr);
        return;
    }
    if (pTool->IsSameTool(m_toolShown))
        return;
    // Shortly after a show or hide, the next tip appears without a wait: with a reshow delay of
    // 100, a change 40 ms ago shows at once and one 400 ms ago starts the timer. The unsigned
    // difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (GetTickCount() - m_dwLastShowHide >= static_cast<DWORD>(m_nDelayReshow)) {
        // The running timer is left alone; starting it again with each move would hold the tip
        // back for as long as the mouse moves.
        if (pTool->IsSameTool(m_toolPending))
            return;
        m_toolPending = *pTool;
        m_nShowTimer = SetTimer(kShowTimer, static_cast<UINT>(m_nDelayInitial));
    } else {
        ShowTool(pTool);
    }
}

void CKTKToolTipContextToolTip::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kShowTimer) {
        // Windows timers repeat, so it is stopped at the first tick to act just once.
        KillTimer(kShowTimer);
        m_nShowTimer = 0;
        // Looked up afresh, as the cursor may have moved away or a button gone down since the
        // timer was set.
        TOOLITEM* pTool = ToolFromCursor();
        if (!m_toolPending.IsEmpty() && pTool && pTool->IsSameTool(m_toolPending))
            ShowTool(pTool);
        m_toolPending = TOOLITEM();
    } else if (nIDEvent == kAutoPopTimer) {
        KillTimer(kAutoPopTimer);
        m_nAutoPopTimer = 0;
        // Deactivates and does not merely hide: otherwise the next small move over the same tool
        // would bring the tip back.
        Activate(FALSE);
    }
}

// Every show and hide goes through here, with null for a hide. A call that would change nothing
// returns early, so neither the time stamp nor OnVisibleChanged is touched.
void CKTKToolTipContextToolTip::ShowTool(TOOLITEM* pTool)
{
    if (pTool ? pTool->IsSameTool(m_toolShown) : m_toolShown.IsEmpty())
        return;
    CSize szTip(0, 0);
    if (pTool) {
        // Measuring may run messages (the HTML tip waits for its page) that
        // delete the record: a copy is measured, and the record found again.
        TOOLITEM measured = *pTool;
        szTip = CalcTipSize(&measured);
        pTool = FindTool(measured.hwnd, measured.uId);
        if (pTool) {
            // A callback text asked while measuring is kept.
            pTool->strText = measured.strText;
            pTool->bTextCallback = measured.bTextCallback;
        }
        // A zero size means there is no text; the request then turns into a hide of whatever is
        // shown.
        if (szTip.cx == 0 && szTip.cy == 0)
            pTool = nullptr;
    }
    if (!pTool && m_toolShown.IsEmpty())
        return;

    if (IsWindowVisible())
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    // The region was cut for the previous size and would clip a larger tip.
    if (m_bRegionSet) {
        SetWindowRgn(nullptr, FALSE);
        m_bRegionSet = FALSE;
    }

    // Set before PlaceTip sends TTN_SHOW: calls that come back during the notice, and the check
    // after it, compare against this copy.
    m_toolShown = pTool ? *pTool : TOOLITEM();
    if (pTool) {
        if (!PlaceTip(pTool, szTip))
            return;
    } else {
        RemoveMouseHook();
        m_toolPending = TOOLITEM();
        if (m_nAutoPopTimer)
            KillTimer(kAutoPopTimer);
        m_nAutoPopTimer = 0;
    }
    // Hides are stamped as well as shows, so RelayEvent measures its reshow delay from the moment
    // the last tip went away.
    m_dwLastShowHide = GetTickCount();
    OnVisibleChanged(pTool != nullptr);
}

CPoint CKTKToolTipContextToolTip::GetTipPosition(TOOLITEM* pTool, CSize szTip) const
{
    // A tool without a rectangle is placed by the cursor; others get the tip under their lower
    // left corner.
    if (pTool->rect.IsRectEmpty())
        return GetPositionBelowCursor(pTool, szTip);
    CPoint ptTip(pTool->rect.left, pTool->rect.bottom);
    ::ClientToScreen(pTool->hwnd, &ptTip);
    return ptTip;
}

CPoint CKTKToolTipContextToolTip::GetPositionBelowCursor(TOOLITEM* pTool, CSize szTip) const
{
    const CPoint ptCursor = GetCursorPos();
    CPoint ptTip(ptCursor.x, ptCursor.y + KTKGetCursorHeight());
    // In a right-to-left window the tip extends to the left: with the cursor at x 500 and a width
    // of 120 it starts at 380.
    if (IsRightToLeft(pTool->hwnd))
        ptTip.x -= szTip.cx;
    return ptTip;
}

BOOL CKTKToolTipContextToolTip::PlaceTip(TOOLITEM* pTool, CSize szTip)
{
    const CPoint ptCursor = GetCursorPos();
    CRect rcTip(GetTipPosition(pTool, szTip), szTip);
    CRect rcWork = KTKGetMonitorHelper()->GetWorkArea();
    // A tip from 1850 to 1970 in a work area ending at 1920 moves left by 54 and ends at 1916. The
    // left edge is checked afterwards, so a tip too wide for the area keeps its beginning visible.
    if (rcTip.right > rcWork.right - 4)
        rcTip.OffsetRect(rcWork.right - 4 - rcTip.right, 0);
    if (rcTip.left < rcWork.left)
        rcTip.OffsetRect(rcWork.left - rcTip.left, 0);
    // A tip that would pass the bottom jumps above the cursor instead of sliding up over it: with
    // the cursor at y 1020 and a height of 40 it covers 977 to 1017.
    if (rcTip.bottom > rcWork.bottom - 4)
        rcTip.OffsetRect(0, ptCursor.y - 3 - rcTip.bottom);

    // Moves and sizes the window while it is still hidden; it becomes visible only after the
    // tool's window has been told.
    SetWindowPos(&CWnd::wndTop, rcTip.left, rcTip.top, rcTip.Width(), rcTip.Height(), SWP_NOACTIVATE);
    // Told of the show, the tool's window may delete the tool, turn tips off
    // or destroy the tip (whose object the context then deletes only when
    // this message is done); the hide has then been done, and the tip stays
    // hidden.
    const TOOLITEM tool = *pTool;
    NMHDR nmShow{m_hWnd, tool.uId, TTN_SHOW};
    ::SendMessage(tool.hwnd, WM_NOTIFY, tool.uId, reinterpret_cast<LPARAM>(&nmShow));
    if (!m_hWnd || !m_toolShown.IsSameTool(tool))
        return FALSE;
    if (GetStyle() & KTK_TTS_OFFICE2007FRAME)
        SetRoundRegion(szTip);
    // Shows without activating, so the focus stays where the user is working.
    ShowWindow(SW_SHOWNA);
    Invalidate(FALSE);
    InstallMouseHook();
    m_toolClicked = TOOLITEM();
    // Setting a timer with the same id restarts it, so a tip that passes directly from one tool to
    // the next gets its full time again. A delay of zero sets no timer.
    if (m_nDelayAutoPop > 0)
        m_nAutoPopTimer = SetTimer(kAutoPopTimer, static_cast<UINT>(m_nDelayAutoPop));
    return TRUE;
}

void CKTKToolTipContextToolTip::SetRoundRegion(CSize szTip)
{
    // Three strips leave out one pixel at each corner. For 100 by 30, row 0 and row 29 run from x
    // 1 to 98, and rows 1 to 28 have the full width.
    HRGN hRegion = ::CreateRectRgn(1, 0, szTip.cx - 1, 1);
    HRGN hMiddle = ::CreateRectRgn(0, 1, szTip.cx, szTip.cy - 1);
    HRGN hBottom = ::CreateRectRgn(1, szTip.cy - 1, szTip.cx - 1, szTip.cy);
    ::CombineRgn(hRegion, hRegion, hMiddle, RGN_OR);
    ::CombineRgn(hRegion, hRegion, hBottom, RGN_OR);
    ::DeleteObject(hMiddle);
    ::DeleteObject(hBottom);
    // The window owns the region from here on.
    ::SetWindowRgn(m_hWnd, hRegion, FALSE);
    m_bRegionSet = TRUE;
}

// Called at the end of a completed show or hide; this class has nothing to add there.
void CKTKToolTipContextToolTip::OnVisibleChanged(BOOL) {}

void CKTKToolTipContextToolTip::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    DrawBackground(&dc, &m_toolShown, rcClient);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_pContext->GetTipTextColor());
    CFont* pOldFont = dc.SelectObject(m_pContext->GetFont());
    DrawContent(&dc, &m_toolShown, rcClient);
    // The context owns the font and deletes it, so it must not stay selected in the DC.
    dc.SelectObject(pOldFont);
}

void CKTKToolTipContextToolTip::DrawBackground(CDC* pDC, TOOLITEM*, CRect rc)
{
    m_pContext->DrawBackground(pDC, rc);
}

// Must agree with DrawContent, which uses the same gaps; a change to one of them needs the
// matching change in the other. With zero margins and no image, a text of 120 by 16 gives 126 by
// 22; a title of 80 by 16 above it makes that 151 by 58.
CSize CKTKToolTipContextToolTip::CalcTipSize(TOOLITEM* pTool)
{
    CString strText = GetToolText(pTool);
    if (strText.IsEmpty())
        return CSize(0, 0);

    const CRect& rcMargin = m_pContext->GetMargin();
    // The 6 is the 3 pixels DrawContent leaves on either side in addition to the margin.
    const int nExtraX = rcMargin.left + rcMargin.right + 6;
    const int nExtraY = rcMargin.top + rcMargin.bottom + 6;
    CMeasureDC dc(m_hWnd);

    const bool bTitle = !m_strTitle.IsEmpty();
    CSize szTitle(0, 0);
    if (bTitle) {
        CFont* pOldFont = dc.SelectObject(m_pContext->GetTitleFont());
        CRect rcTitle(0, 0, 0, 0);
        dc.DrawText(m_strTitle, rcTitle, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE);
        dc.SelectObject(pOldFont);
        // The width covers the title's inset of 2 on both sides. Of the 20 in height, DrawContent
        // puts 12 between title and text, and 8 remain below the text.
        szTitle = CSize(rcTitle.Width() + 4, rcTitle.Height() + 20);
    }

    CSize szImage(0, 0);
    int nImageWidth = 0;
    if (m_pImage) {
        szImage = m_pImage->GetExtent();
        // An image taller than 16 gets a column beside the text. A small one shares the title's
        // row, or stands before the text when there is no title.
        if (szImage.cy > 16)
            nImageWidth = szImage.cx + 5;
        else if (bTitle)
            szTitle.cx += szImage.cx + 1;
        else
            nImageWidth = szImage.cx + 3;
    }

    int nTextLimit = GetMaxTipWidth() - nExtraX;
    // The 25 is the text's inset of 10 and 15 under a title. A title wider than the limit widens
    // the text too, since the tip has to be that wide anyway.
    if (bTitle)
        nTextLimit = std::max(nTextLimit, static_cast<int>(szTitle.cx)) - 25;
    CFont* pOldFont = dc.SelectObject(m_pContext->GetFont());
    CRect rcText(0, 0, nTextLimit, 0);
    dc.DrawText(strText, rcText, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    dc.SelectObject(pOldFont);

    CSize szContent(rcText.Width() + nImageWidth, std::max(rcText.Height(), static_cast<int>(szImage.cy)));
    if (bTitle) {
        szContent.cy += szTitle.cy;
        szContent.cx = std::max(static_cast<int>(szTitle.cx), static_cast<int>(szContent.cx) + 25);
    }
    return CSize(szContent.cx + nExtraX, szContent.cy + nExtraY);
}

void CKTKToolTipContextToolTip::DrawContent(CDC* pDC, TOOLITEM* pTool, CRect rc)
{
    const CRect& rcMargin = m_pContext->GetMargin();
    rc.DeflateRect(rcMargin.left + 3, rcMargin.top + 3, rcMargin.right + 3, rcMargin.bottom + 3);
    // The direction comes from the tool's window and not from the tip's own.
    const bool bRtl = IsRightToLeft(pTool->hwnd);
    UINT nFormat = DT_NOPREFIX | DT_EXPANDTABS;
    if (bRtl)
        nFormat |= DT_RTLREADING | DT_RIGHT;

    // Widths that grow from the leading edge (the right one in right-to-left).
    auto indent = [bRtl](CRect& rcArea, int nWidth) {
        if (bRtl)
            rcArea.right -= nWidth;
        else
            rcArea.left += nWidth;
    };

    const bool bTitle = !m_strTitle.IsEmpty();
    CRect rcTitle(rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom);
    CRect rcText = rc;
    const CSize szImage = m_pImage ? m_pImage->GetExtent() : CSize(0, 0);
    if (m_pImage && szImage.cy <= 16) {
        m_pImage->Draw(pDC, CPoint(bRtl ? rc.right - szImage.cx : rc.left, rc.top));
        if (bTitle)
            indent(rcTitle, szImage.cx + 1);
        else
            indent(rcText, szImage.cx + 3);
    }
    if (bTitle) {
        CFont* pOldFont = pDC->SelectObject(m_pContext->GetTitleFont());
        int nTitleHeight = pDC->DrawText(m_strTitle, rcTitle, nFormat | DT_SINGLELINE);
        pDC->SelectObject(pOldFont);
        rcText.top += nTitleHeight + 12;
        // The inset is 10 on the leading side and 15 on the trailing one, so the sides swap in
        // right-to-left.
        rcText.left += bRtl ? 15 : 10;
        rcText.right -= bRtl ? 10 : 15;
    }
    // Drawn after the title because a tall image starts level with the text, whose top is known
    // only then.
    if (m_pImage && szImage.cy > 16) {
        m_pImage->Draw(pDC, CPoint(bRtl ? rcText.right - szImage.cx : rcText.left, rcText.top));
        indent(rcText, szImage.cx + 5);
    }
    pDC->DrawText(GetToolText(pTool), rcText, nFormat | DT_WORDBREAK);
}

void CKTKToolTipContextToolTip::OnDestroy()
{
    // Puts the object back to its starting state, because the context may destroy the window for a
    // new owner and create another one on the same object. The timers are stopped here while the
    // window handle is still valid.
    m_toolShown = TOOLITEM();
    m_toolClicked = TOOLITEM();
    m_toolPending = TOOLITEM();
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); ++i)
        delete m_arrTools[i];
    m_arrTools.RemoveAll();
    m_strTitle.Empty();
    SetImage(nullptr);
    m_bActive = FALSE;
    if (m_nShowTimer)
        KillTimer(kShowTimer);
    m_nShowTimer = 0;
    if (m_nAutoPopTimer)
        KillTimer(kAutoPopTimer);
    m_nAutoPopTimer = 0;
    m_bRegionSet = FALSE;
    RemoveMouseHook();
}

void CKTKToolTipContextToolTip::InstallMouseHook()
{
    // An existing hook stays with its owner. The hook is limited to the current thread, so no
    // module handle is needed.
    if (g_hMouseHook)
        return;
    g_hMouseHook = ::SetWindowsHookEx(WH_MOUSE, &CKTKToolTipContextToolTip::MouseProc, nullptr, ::GetCurrentThreadId());
    if (g_hMouseHook)
        g_pMouseHookOwner = this;
}

void CKTKToolTipContextToolTip::RemoveMouseHook()
{
    // Lets the destructor and every hide call this freely: a tip that does not own the hook
    // changes nothing.
    if (g_pMouseHookOwner != this)
        return;
    ::UnhookWindowsHookEx(g_hMouseHook);
    g_hMouseHook = nullptr;
    g_pMouseHookOwner = nullptr;
}

LRESULT CALLBACK CKTKToolTipContextToolTip::MouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Both are copied first, because RelayEvent may hide the tip, which removes the hook and
    // clears the globals before the call at the end.
    HHOOK hHook = g_hMouseHook;
    CKTKToolTipContextToolTip* pOwner = g_pMouseHookOwner;
    if (nCode == HC_ACTION && pOwner && !pOwner->m_toolShown.IsEmpty()) {
        const auto* pHook = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        HWND hWndUnder = CKTKToolTipContext::WindowFromPoint(pHook->pt);
        // Moves over the tool's own window reach the tip through the context's filter. Over
        // another window no such message need come, so a move is made up here and RelayEvent finds
        // that the cursor has left the tool.
        if (hWndUnder != pOwner->m_toolShown.hwnd) {
            POINT ptClient = pHook->pt;
            if (hWndUnder)
                ::ScreenToClient(hWndUnder, &ptClient);
            MSG msg{hWndUnder, WM_MOUSEMOVE, 0, MAKELPARAM(ptClient.x, ptClient.y), 0, pHook->pt};
            pOwner->RelayEvent(&msg);
        }
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}
