/*
 * Fits controls that still paint their own client area, such as edits and lists, into the skin.
 * Messages that can scroll the control go to it or to the frame class first, then to the virtual
 * UpdateScrollBars, which compares the real scroll state with a cached one and redraws a skinned
 * bar that differs. The common-control branch overrides that step with nothing, so list and tree
 * views inherit the handlers without the work. Those two receive their colours as messages, at
 * creation and when the skin is switched.
 */
#include "toolkit/skin/SkinObjectControls.h"

#include <commctrl.h>

#include "toolkit/skin/SkinManager.h"

IMPLEMENT_DYNCREATE(CKTKSkinObjectUser32Control, CKTKSkinObjectFrame)
IMPLEMENT_DYNCREATE(CKTKSkinObjectComCtl32Control, CKTKSkinObjectUser32Control)
IMPLEMENT_DYNCREATE(CKTKSkinObjectEdit, CKTKSkinObjectUser32Control)
IMPLEMENT_DYNCREATE(CKTKSkinObjectListBox, CKTKSkinObjectUser32Control)
IMPLEMENT_DYNCREATE(CKTKSkinObjectListView, CKTKSkinObjectComCtl32Control)
IMPLEMENT_DYNCREATE(CKTKSkinObjectTreeView, CKTKSkinObjectComCtl32Control)

namespace {

// From this version on the common controls draw through the scroll-bar
// calls the skin intercepts.
constexpr DWORD kComCtlVersion6 = 0x60000;
constexpr UINT kEditStyleReadOnly = 0x800;
constexpr int kBuddyOverlap = 2;

} // namespace

// --- Scroll-bar resync -------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKTKSkinObjectUser32Control, CKTKSkinObjectFrame)
    ON_MESSAGE(WM_VSCROLL, &CKTKSkinObjectUser32Control::OnDefaultThenUpdateMessage)
    ON_MESSAGE(WM_HSCROLL, &CKTKSkinObjectUser32Control::OnDefaultThenUpdateMessage)
    ON_MESSAGE(WM_KEYDOWN, &CKTKSkinObjectUser32Control::OnDefaultThenUpdateMessage)
    ON_MESSAGE(WM_CHAR, &CKTKSkinObjectUser32Control::OnDefaultThenUpdateMessage)
    ON_MESSAGE(WM_WINDOWPOSCHANGED, &CKTKSkinObjectUser32Control::OnWindowPosChangedMessage)
    ON_MESSAGE(WM_ERASEBKGND, &CKTKSkinObjectUser32Control::OnEraseBkgndMessage)
END_MESSAGE_MAP()

void CKTKSkinObjectUser32Control::UpdateScrollBars()
{
    // Does its work while the common controls are older than 6.0; from 0x60000 on it returns at
    // once.
    if (!m_pManager || m_pManager->GetComCtlVersion() >= kComCtlVersion6 || !::IsWindow(m_hWnd))
        return;
    // SB_HORZ and SB_VERT are 0 and 1 and double as the index into m_spi.
    for (int nBar : {SB_HORZ, SB_VERT}) {
        if (!m_spi[nBar].bVisible)
            continue;
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_POS;
        GetScrollInfo(nBar, &si, SIF_RANGE | SIF_POS);
        SCROLLINFO& cached = nBar == SB_HORZ ? m_siHorz : m_siVert;
        if (si.nPos == cached.nPos && si.nMax == cached.nMax && si.nMin == cached.nMin)
            continue;
        // Without this update each later message would find the same difference and redraw the bar
        // again.
        cached = si;
        RedrawScrollBar(nBar);
    }
}

// The wheel is handled here, after the frame class has dispatched the message, so the resync
// happens whatever the result was.
BOOL CKTKSkinObjectUser32Control::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    BOOL bResult = CKTKSkinObjectFrame::OnWndMsg(message, wParam, lParam, pResult);
    if (message == WM_MOUSEWHEEL)
        UpdateScrollBars();
    return bResult;
}

// The control has to scroll first: read any earlier, the state would still equal the cache and the
// bar would lag behind.
LRESULT CKTKSkinObjectUser32Control::OnDefaultThenUpdateMessage(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    UpdateScrollBars();
    return lResult;
}

LRESULT CKTKSkinObjectUser32Control::OnWindowPosChangedMessage(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = CKTKSkinObjectFrame::OnWindowPosChangedMessage(wParam, lParam);
    UpdateScrollBars();
    return lResult;
}

LRESULT CKTKSkinObjectUser32Control::OnEraseBkgndMessage(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = CKTKSkinObjectFrame::OnEraseBkgndMessage(wParam, lParam);
    UpdateScrollBars();
    return lResult;
}

void CKTKSkinObjectComCtl32Control::UpdateScrollBars()
{
}

// --- Edit --------------------------------------------------------------------------

CKTKSkinObjectEdit::CKTKSkinObjectEdit()
{
    m_strSkinClassName = L"EDIT";
    m_nCtlColorMessage = WM_CTLCOLOREDIT;
}

// Reads the window's state and style at each call, so a change to either shows in the next query.
UINT CKTKSkinObjectEdit::GetCtlColorMessage() const
{
    auto dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    if (!::IsWindowEnabled(m_hWnd) || (dwStyle & kEditStyleReadOnly))
        return WM_CTLCOLORSTATIC;
    return WM_CTLCOLOREDIT;
}

// The buddy is looked for as the next window in Z order, and the shared strip is moved to window
// coordinates. An edit from x = 100 to 200 with a neighbour from 198 to 215 shares 198 to 200,
// which becomes 98 to 100 and is clipped out. An overlap of another width leaves the frame whole.
void CKTKSkinObjectEdit::DrawFrame(CDC* pDC)
{
    HWND hWndNext = ::GetWindow(m_hWnd, GW_HWNDNEXT);
    if (hWndNext && hWndNext != m_hWnd) {
        CRect rcWindow, rcNext, rcOverlap;
        ::GetWindowRect(m_hWnd, &rcWindow);
        ::GetWindowRect(hWndNext, &rcNext);
        if (rcOverlap.IntersectRect(&rcWindow, &rcNext) && rcOverlap.Width() == kBuddyOverlap) {
            rcOverlap.OffsetRect(-rcWindow.left, -rcWindow.top);
            pDC->ExcludeClipRect(&rcOverlap);
        }
    }
    CKTKSkinObjectUser32Control::DrawFrame(pDC);
}

CKTKSkinObjectListBox::CKTKSkinObjectListBox()
{
    m_strSkinClassName = L"LISTBOX";
    m_nCtlColorMessage = WM_CTLCOLORLISTBOX;
}

// --- List view and tree view colours -----------------------------------------------

BEGIN_MESSAGE_MAP(CKTKSkinObjectListView, CKTKSkinObjectComCtl32Control)
    ON_MESSAGE(WM_CREATE, &CKTKSkinObjectListView::OnCreateMessage)
END_MESSAGE_MAP()

CKTKSkinObjectListView::CKTKSkinObjectListView()
{
    m_strSkinClassName = L"LISTVIEW";
    m_nCtlColorMessage = WM_CTLCOLORLISTBOX;
}

LRESULT CKTKSkinObjectListView::OnCreateMessage(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = CKTKSkinObjectComCtl32Control::OnCreateMessage(wParam, lParam);
    // With the skin disabled the control keeps its own colours. The text background gets the
    // window colour too, so no differing patch shows behind the items.
    if (lResult != -1 && m_pManager && m_pManager->IsEnabled()) {
        ::SendMessageW(m_hWnd, LVM_SETBKCOLOR, 0, GetColor(COLOR_WINDOW));
        ::SendMessageW(m_hWnd, LVM_SETTEXTBKCOLOR, 0, GetColor(COLOR_WINDOW));
        ::SendMessageW(m_hWnd, LVM_SETTEXTCOLOR, 0, GetColor(COLOR_WINDOWTEXT));
    }
    return lResult;
}

// The list view stores the colours it is given. When the skin goes, the system's values are
// therefore sent explicitly, or the old skin's would remain.
void CKTKSkinObjectListView::OnSkinSwitched(BOOL bWasLoaded, BOOL bIsLoaded)
{
    COLORREF clrWindow = bIsLoaded ? GetColor(COLOR_WINDOW) : ::GetSysColor(COLOR_WINDOW);
    COLORREF clrText = bIsLoaded ? GetColor(COLOR_WINDOWTEXT) : ::GetSysColor(COLOR_WINDOWTEXT);
    ::SendMessageW(m_hWnd, LVM_SETBKCOLOR, 0, clrWindow);
    ::SendMessageW(m_hWnd, LVM_SETTEXTCOLOR, 0, clrText);
    ::SendMessageW(m_hWnd, LVM_SETTEXTBKCOLOR, 0, clrWindow);
    CKTKSkinObjectComCtl32Control::OnSkinSwitched(bWasLoaded, bIsLoaded);
}

BEGIN_MESSAGE_MAP(CKTKSkinObjectTreeView, CKTKSkinObjectComCtl32Control)
    ON_MESSAGE(WM_CREATE, &CKTKSkinObjectTreeView::OnCreateMessage)
END_MESSAGE_MAP()

CKTKSkinObjectTreeView::CKTKSkinObjectTreeView()
{
    m_strSkinClassName = L"TREEVIEW";
    m_nCtlColorMessage = WM_CTLCOLORLISTBOX;
}

LRESULT CKTKSkinObjectTreeView::OnCreateMessage(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = CKTKSkinObjectComCtl32Control::OnCreateMessage(wParam, lParam);
    if (lResult != -1 && m_pManager && m_pManager->IsEnabled()) {
        ::SendMessageW(m_hWnd, TVM_SETBKCOLOR, 0, GetColor(COLOR_WINDOW));
        ::SendMessageW(m_hWnd, TVM_SETTEXTCOLOR, 0, GetColor(COLOR_WINDOWTEXT));
    }
    return lResult;
}

// Without a skin, -1 returns the background and text to the system colours and CLR_DEFAULT does so
// for the lines, so no colour has to be looked up.
void CKTKSkinObjectTreeView::OnSkinSwitched(BOOL bWasLoaded, BOOL bIsLoaded)
{
    ::SendMessageW(m_hWnd, TVM_SETBKCOLOR, 0, bIsLoaded ? GetColor(COLOR_WINDOW) : static_cast<COLORREF>(-1));
    ::SendMessageW(m_hWnd, TVM_SETTEXTCOLOR, 0, bIsLoaded ? GetColor(COLOR_WINDOWTEXT) : static_cast<COLORREF>(-1));
    ::SendMessageW(m_hWnd, TVM_SETLINECOLOR, 0, bIsLoaded ? GetColor(COLOR_GRAYTEXT) : CLR_DEFAULT);
    CKTKSkinObjectComCtl32Control::OnSkinSwitched(bWasLoaded, bIsLoaded);
}
