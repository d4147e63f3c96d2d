/*
 * Runs the modal loop behind skinned popups and menu bars, feeding the owner the messages it
 * expects from a system menu. Open popups form a chain from m_pRoot through m_pChild: the mouse is
 * hit-tested along it and keys go to its innermost member. SelectItem and OpenSubmenu change the
 * chain and CloseSubmenus unwinds it. Choices pass through ExecuteItem to EndMenu, which closes
 * the menu and delivers the command. The loop lives as long as the owner keeps the mouse capture.
 * A menu bar run needs SetRoot first, then RunLoop or OnKeyMenu.
 */
#include "toolkit/skin/SkinPopupMenu.h"

#include <algorithm>
#include <vector>

#include "toolkit/foundation/MonitorHelper.h"
#include "toolkit/foundation/SoundPlayer.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinObject.h"

namespace {

// RunLoop leaves these messages in the queue until the menu has decided about them. Any message
// added here must also be removed or end the menu in TranslateMenuMessage, or the loop would meet
// it again and again.
BOOL IsButtonDownMessage(UINT nMessage)
{
    return nMessage == WM_LBUTTONDOWN || nMessage == WM_RBUTTONDOWN || nMessage == WM_NCLBUTTONDOWN ||
           nMessage == WM_NCRBUTTONDOWN;
}

// The character after the first '&' of a text, lower-cased; 0 without one.
WCHAR MnemonicOf(const CString& strText)
{
    // "Save &As" gives 'a'. A text without '&', or with one as its last character, gives 0.
    int nIndex = strText.Find(L'&');
    if (nIndex < 0 || nIndex + 1 >= strText.GetLength())
        return 0;
    return static_cast<WCHAR>(reinterpret_cast<ULONG_PTR>(::CharLowerW(
        reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(strText[nIndex + 1])))));
}

// CharLowerW converts a single character when the pointer argument holds only a character value,
// which is what the casts arrange.
WCHAR LowerOf(UINT nChar)
{
    return static_cast<WCHAR>(reinterpret_cast<ULONG_PTR>(::CharLowerW(
        reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WCHAR>(nChar))))));
}

// NextItem passes over these commands on an ordinary menu bar, so arrow keys do not stop at window
// buttons placed among the menus.
BOOL IsMdiButton(UINT nID)
{
    return nID == SC_MINIMIZE || nID == SC_CLOSE || nID == SC_RESTORE;
}

DWORD StyleOf(HWND hWnd)
{
    return static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_STYLE));
}

// The window's own schema comes first; a window that has no skin object, or whose object has no
// schema, gets the manager's.
CKTKSkinManagerSchema* SchemaOf(HWND hWnd)
{
    CKTKSkinManager* pManager = KTKGetSkinManager();
    const CKTKSkinObjectHold object = pManager->HoldSkinObject(hWnd);
    return object && object.Get()->GetSchema() ? object.Get()->GetSchema() : pManager->GetSchema();
}

} // namespace

BOOL KTKSkinTrackPopupMenu(HMENU hMenu, UINT nFlags, int x, int y, HWND hWndOwner, const RECT* prcExclude)
{
    CKTKSkinPopupMenuState state(hWndOwner);
    return state.TrackPopupMenu(hMenu, nFlags, x, y, hWndOwner, prcExclude);
}

CKTKSkinPopupMenuState::CKTKSkinPopupMenuState(HWND hWndOwner)
    : m_hWndOwner(hWndOwner)
{
    // If the system setting cannot be read, the member's default of 400 milliseconds stays.
    UINT nDelay = 0;
    if (::SystemParametersInfoW(SPI_GETMENUSHOWDELAY, 0, &nDelay, 0))
        m_nShowDelay = nDelay;
}

// A popup root belongs to the run, while a bar root stays with the caller. m_pOwnedBar is tracked
// apart from m_pRoot and m_pOtherBar because SwapMenuBars exchanges those two; being a bar itself,
// it is not deleted twice when it ends up as the root.
CKTKSkinPopupMenuState::~CKTKSkinPopupMenuState()
{
    if (m_pRoot && !m_pRoot->m_bMenuBar)
        delete m_pRoot;
    delete m_pOwnedBar;
}

// Honours TPM_NONOTIFY. WM_MENUSELECT and the chosen command bypass this method and are delivered
// regardless.
void CKTKSkinPopupMenuState::Notify(UINT nMessage, WPARAM wParam, LPARAM lParam) const
{
    if (!m_bNoNotify)
        ::SendMessageW(m_hWndOwner, nMessage, wParam, lParam);
}

// --- Tracking ----------------------------------------------------------------------

BOOL CKTKSkinPopupMenuState::TrackPopupMenu(HMENU hMenu, UINT nFlags, int x, int y, HWND hWndOwner,
                                            const RECT* prcExclude)
{
    if (!hWndOwner || !hMenu || ::GetMenuItemCount(hMenu) <= 0)
        return FALSE;
    m_hWndOwner = hWndOwner;
    // A negative result means the button is down. The value is kept because SetRoot looks at the
    // left button alone, which would be wrong for a right-button menu; m_bButtonDown is set from
    // it again just before the loop.
    const BOOL bPressed = ::GetKeyState((nFlags & TPM_RIGHTBUTTON) ? VK_RBUTTON : VK_LBUTTON) < 0;
    auto* pRoot = new CKTKSkinPopupMenu;
    if (!pRoot->Create(hWndOwner)) {
        delete pRoot;
        return FALSE;
    }
    pRoot->SetMenu(hMenu);
    pRoot->m_bSystemMenu = (nFlags & KTK_TPM_SYSTEMMENU) != 0;
    pRoot->m_pState = this;
    m_bRightButton = (nFlags & TPM_RIGHTBUTTON) != 0;
    m_bNoNotify = (nFlags & TPM_NONOTIFY) != 0;
    m_bReturnCmd = (nFlags & TPM_RETURNCMD) != 0;

    // The order follows the system's: WM_ENTERMENULOOP from SetRoot, WM_INITMENU from
    // StartTracking, then WM_INITMENUPOPUP. Layout comes last because the owner may change the
    // menu in any of these handlers.
    SetRoot(pRoot);
    StartTracking(FALSE);
    m_bInitialButton = bPressed;
    Notify(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, pRoot->m_bSystemMenu ? 1 : 0));
    pRoot->m_bInitSent = TRUE;
    const SIZE size = pRoot->CalcLayout();

    // For a right-to-left owner, left and right alignment trade places; a centred menu has no side
    // to trade.
    if ((::GetWindowLongPtrW(hWndOwner, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) && !(nFlags & TPM_CENTERALIGN))
        nFlags ^= TPM_RIGHTALIGN;
    // With x = 500 and a width of 200, right alignment starts the menu at 300 and centring at 400.
    // The flipped mark makes submenus prefer the left side too.
    if (nFlags & TPM_RIGHTALIGN) {
        x -= size.cx;
        pRoot->m_bFlipped = TRUE;
    } else if (nFlags & TPM_CENTERALIGN) {
        x -= size.cx / 2;
    }
    if (nFlags & TPM_BOTTOMALIGN)
        y -= size.cy;
    else if (nFlags & TPM_VCENTERALIGN)
        y -= size.cy / 2;

    CPoint point(x, y);
    FitToScreen(point, size.cx, size.cy, nFlags, prcExclude);
    KTKGetSoundPlayer()->PlaySoundEvent(ktkSoundMenuPopup);
    ::SetWindowPos(pRoot->m_hWnd, HWND_TOPMOST, point.x, point.y, size.cx, size.cy,
                   SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    m_bButtonDown = bPressed;
    // StartTracking has already run, so the loop neither starts tracking again nor makes up a
    // first click.
    RunLoop();

    // EndMenu has destroyed the root's window by now, but the object still exists and can be read.
    // CloseSubmenus reports children only, so the root's own WM_UNINITMENUPOPUP is sent here.
    CloseSubmenus(pRoot);
    if (pRoot->m_bInitSent)
        Notify(WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), pRoot->m_bSystemMenu ? MF_SYSMENU << 16 : 0);
    if (pRoot->m_hWnd)
        pRoot->DestroyWindow();
    // The pointer is cleared after the deletion because the destructor would otherwise delete the
    // root a second time.
    delete m_pRoot;
    m_pRoot = nullptr;
    // m_nChosen stays 0 when the menu closes without a choice, so a TPM_RETURNCMD caller sees 0
    // for a cancelled menu.
    return m_bReturnCmd ? static_cast<BOOL>(m_nChosen) : TRUE;
}

// Announces the loop to the owner straight away. EndMenu sends the matching WM_EXITMENULOOP, so a
// caller that sets a root must go on to RunLoop or OnKeyMenu.
void CKTKSkinPopupMenuState::SetRoot(CKTKSkinPopupMenu* pRoot)
{
    m_pRoot = pRoot;
    m_bButtonDown = ::GetKeyState(VK_LBUTTON) < 0;
    Notify(WM_ENTERMENULOOP, 0, 0);
}

// Gives the owner the mouse capture, which RunLoop treats as the sign that the menu is alive. An
// ordinary bar whose owner has a system menu also gets a second, system-menu bar, made once per
// run.
BOOL CKTKSkinPopupMenuState::StartTracking(BOOL bKeyboard)
{
    m_bStarted = TRUE;
    m_bKeyboardMode = bKeyboard;
    m_pRoot->m_bToggle = FALSE;
    m_pRoot->m_bCloseScheduled = FALSE;
    ::SetCapture(m_hWndOwner);
    m_hWndCapture = m_hWndOwner;
    ::SendMessageW(m_hWndOwner, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWndOwner), MAKELPARAM(HTCAPTION, 0));
    HMENU hSystemMenu = m_pRoot->m_bMenuBar && !m_pRoot->m_bSystemMenu ? ::GetSystemMenu(m_hWndOwner, FALSE) : nullptr;
    if (hSystemMenu && !m_pOwnedBar) {
        ::SetMenuDefaultItem(hSystemMenu, SC_CLOSE, FALSE);
        CRect rcBorders;
        SchemaOf(m_hWndOwner)->CalcFrameBorders(&rcBorders, StyleOf(m_hWndOwner),
                                                static_cast<DWORD>(::GetWindowLongPtrW(m_hWndOwner, GWL_EXSTYLE)));
        m_pOwnedBar = new CKTKSkinPopupMenu;
        m_pOwnedBar->m_hWndOwner = m_hWndOwner;
        m_pOwnedBar->m_pState = this;
        // The icon square is derived from the frame: with a left border of 4 and a top border of
        // 30 it spans (4,4) to (30,30).
        m_pOwnedBar->SetSystemMenuBar(hSystemMenu,
                                      CRect(rcBorders.left, rcBorders.left, rcBorders.top, rcBorders.top));
        m_pOtherBar = m_pOwnedBar;
    }
    MENUINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIM_STYLE;
    // Read from the root menu alone and applied to the whole run: ExecuteItem then reports a
    // choice by position instead of by ID.
    m_bNotifyByPos = ::GetMenuInfo(m_pRoot->m_hMenu, &info) && (info.dwStyle & MNS_NOTIFYBYPOS);
    Notify(WM_INITMENU, reinterpret_cast<WPARAM>(m_pRoot->m_hMenu), 0);
    return TRUE;
}

// Looks at a message before taking it, lets TranslateMenuMessage consume it and dispatches the
// rest as usual, so painting and foreign timers carry on. The loop ends when EndMenu clears
// m_bTracking or when the capture goes to another window.
void CKTKSkinPopupMenuState::RunLoop(LPARAM lParam)
{
    m_bTracking = TRUE;
    m_bEnding = FALSE;
    if (!m_bStarted) {
        if (!StartTracking(FALSE)) {
            EndMenu();
            return;
        }
        // The first click of a menu bar is made up: nothing is queued for it.
        if (m_pRoot->m_bMenuBar)
            OnLButtonDown(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))), nullptr);
    }
    BOOL bIdleDue = TRUE;
    while (m_hWndCapture && ::GetCapture() == m_hWndCapture && m_pRoot && m_bTracking) {
        MSG msg;
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // WM_ENTERIDLE goes out once per quiet spell. Timer and paint messages do not re-arm
            // it, or a pending submenu timer would keep telling the owner that the menu is idle.
            if (bIdleDue && !m_bNoNotify) {
                CKTKSkinPopupMenu* pInnermost = GetInnermost();
                Notify(WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(pInnermost->m_hWnd));
            }
            bIdleDue = FALSE;
            ::WaitMessage();
            continue;
        }
        // Button presses stay queued. One that falls outside the menu ends it and is then still
        // there for the window beneath; one the menu uses is taken out by RemoveQueued.
        if (!IsButtonDownMessage(msg.message))
            ::PeekMessageW(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
        // Like every modal loop of the toolkit: the quit request ends the
        // menu and is posted again for the loop that owns it.
        if (msg.message == WM_QUIT) {
            m_bQuit = TRUE;
            m_nQuitCode = msg.wParam;
            EndMenu();
            break;
        }
        if (msg.message != WM_TIMER && msg.message != WM_PAINT)
            bIdleDue = TRUE;
        if (!TranslateMenuMessage(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    m_bTracking = FALSE;
    m_hWndCapture = nullptr;
    // Covers a loop that stopped because the capture was lost. After an ordinary end, m_bEnding
    // turns this call into a no-op.
    EndMenu();
    ::ReleaseCapture();
    if (m_bQuit)
        ::PostQuitMessage(static_cast<int>(m_nQuitCode));
}

CKTKSkinPopupMenu* CKTKSkinPopupMenuState::GetInnermost() const
{
    CKTKSkinPopupMenu* pPopup = m_pRoot;
    while (pPopup && pPopup->m_pChild)
        pPopup = pPopup->m_pChild;
    return pPopup;
}

// Walks from the innermost popup outwards, because a submenu overlaps its parent and lies on top.
// A popup hit on its border is returned with *pnItem at -1, which tells callers the point is on
// the menu but on no item. A bar is returned only together with an item.
CKTKSkinPopupMenu* CKTKSkinPopupMenuState::HitTest(CPoint point, int* pnItem) const
{
    *pnItem = -1;
    std::vector<CKTKSkinPopupMenu*> chain;
    for (CKTKSkinPopupMenu* pPopup = m_pRoot; pPopup; pPopup = pPopup->m_pChild)
        chain.push_back(pPopup);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->m_bMenuBar) {
            if (CKTKSkinPopupMenu* pBar = BarHitTest(*it, point, pnItem))
                return pBar;
            continue;
        }
        CRect rcWindow;
        ::GetWindowRect((*it)->m_hWnd, &rcWindow);
        if (rcWindow.PtInRect(point)) {
            *pnItem = (*it)->ItemFromPoint(point);
            return *it;
        }
    }
    return m_pOtherBar ? BarHitTest(m_pOtherBar, point, pnItem) : nullptr;
}

// A system-menu bar claims nothing when its owner has no icon. For a minimized owner it claims the
// whole window instead of the icon square, while an ordinary bar then claims nothing, as its items
// are not on show.
CKTKSkinPopupMenu* CKTKSkinPopupMenuState::BarHitTest(CKTKSkinPopupMenu* pBar, CPoint point, int* pnItem) const
{
    const BOOL bMinimized = (StyleOf(pBar->m_hWndOwner) & WS_MINIMIZE) != 0;
    if (pBar->IsSystemMenuBar()) {
        if (!CKTKSkinManagerSchema::GetWindowIcon(pBar->m_hWndOwner, TRUE))
            return nullptr;
        CRect rcClaimed = pBar->GetItemCount() ? pBar->GetItemScreenRect(0) : CRect();
        if (bMinimized)
            ::GetWindowRect(pBar->m_hWndOwner, &rcClaimed);
        if (!rcClaimed.PtInRect(point))
            return nullptr;
        *pnItem = 0;
        return pBar;
    }
    if (bMinimized)
        return nullptr;
    const int nItem = pBar->ItemFromPoint(point);
    if (nItem < 0)
        return nullptr;
    *pnItem = nItem;
    return pBar;
}

// Makes the other bar the root, with the old one closed and deselected first. m_bAutoOpen moves
// across, so a run in which menus were already open goes on opening them. A popup pointer that
// equalled m_pOtherBar before the call equals m_pRoot after it.
void CKTKSkinPopupMenuState::SwapMenuBars()
{
    if (!m_pOtherBar || !m_pRoot->m_bMenuBar)
        return;
    CloseSubmenus(m_pRoot);
    SelectItem(m_pRoot, -1);
    m_pOtherBar->m_bAutoOpen = m_pRoot->m_bAutoOpen;
    m_pOtherBar->m_bToggle = FALSE;
    std::swap(m_pRoot, m_pOtherBar);
}

void CKTKSkinPopupMenuState::RemoveQueued(const MSG& msg)
{
    // A press posted to the thread has no window: only thread messages are
    // looked at for it.
    HWND hWnd = msg.hwnd ? msg.hwnd : reinterpret_cast<HWND>(-1);
    MSG removed;
    ::PeekMessageW(&removed, hWnd, msg.message, msg.message, PM_REMOVE);
}

void CKTKSkinPopupMenuState::OnLButtonDown(CPoint point, const MSG* pQueued)
{
    m_bKeyboardMode = FALSE;
    int nItem = -1;
    CKTKSkinPopupMenu* pPopup = HitTest(point, &nItem);
    // A press outside ends the menu before RemoveQueued is reached, so the press survives in the
    // queue.
    if (!pPopup) {
        EndMenu();
        return;
    }
    if (pQueued)
        RemoveQueued(*pQueued);
    if (pPopup == m_pOtherBar)
        SwapMenuBars();
    OnButtonDown(pPopup, nItem, TRUE);
}

// Returns TRUE for messages the menu has consumed; RunLoop translates and dispatches the others.
BOOL CKTKSkinPopupMenuState::TranslateMenuMessage(const MSG& msg)
{
    int nItem = -1;
    CKTKSkinPopupMenu* pPopup = nullptr;
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        OnMouseMove(msg.pt);
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
        OnLButtonDown(msg.pt, &msg);
        return TRUE;
    case WM_RBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        pPopup = HitTest(msg.pt, &nItem);
        // Without TPM_RIGHTBUTTON a right press chooses nothing: on the menu it is swallowed,
        // elsewhere it ends the menu.
        if (!m_bRightButton) {
            m_bKeyboardMode = FALSE;
            if (pPopup)
                RemoveQueued(msg);
            else
                EndMenu();
            return TRUE;
        }
        if (pPopup && nItem >= 0) {
            RemoveQueued(msg);
            // With TPM_RIGHTBUTTON a right press acts like a double click: an enabled item runs at
            // once, on the press, and an item with a submenu runs that submenu's default entry.
            OnDoubleClick(pPopup, nItem);
        } else {
            EndMenu();
        }
        return TRUE;
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK:
        pPopup = HitTest(msg.pt, &nItem);
        if (pPopup && nItem >= 0)
            OnDoubleClick(pPopup, nItem);
        else
            EndMenu();
        return TRUE;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
        if (!m_bRightButton)
            return TRUE;
        [[fallthrough]];
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        if (!m_bButtonDown)
            return TRUE;
        pPopup = HitTest(msg.pt, &nItem);
        if (!pPopup) {
            // The button that opened the popup may still be down when the loop starts. Its release
            // away from the menu is forgiven once, so a quick click leaves the popup open; a later
            // release outside ends it.
            if (m_bInitialButton && !m_pRoot->m_bMenuBar) {
                m_bInitialButton = FALSE;
                m_bButtonDown = FALSE;
            } else {
                EndMenu();
            }
            return TRUE;
        }
        if (nItem >= 0) {
            m_bInitialButton = FALSE;
            OnButtonUp(pPopup, nItem);
        }
        // Cleared after OnButtonUp, which ignores the release unless the button still counts as
        // down.
        m_bButtonDown = FALSE;
        return TRUE;
    // Swallowed so that letting go of Alt does not reach the default window procedure, which would
    // start menu activation again.
    case WM_SYSKEYUP:
        return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (m_bButtonDown)
            return TRUE;
        m_bKeyboardMode = TRUE;
        switch (msg.wParam) {
        case VK_CANCEL:
        case VK_RETURN:
        case VK_MENU:
        case VK_ESCAPE:
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_F1:
        case VK_F10:
            // Navigation keys are not translated, so Enter or Escape does not come back as a
            // character. Other keys are translated, and the resulting WM_CHAR arrives at OnChar.
            OnKeyDown(GetInnermost(), static_cast<UINT>(msg.wParam));
            break;
        case VK_TAB:
            if (m_pRoot->m_bMenuBar && !m_pRoot->m_pChild)
                EndMenu();
            break;
        default:
            ::TranslateMessage(&msg);
            break;
        }
        return TRUE;
    case WM_KEYUP:
        ::TranslateMessage(&msg);
        return TRUE;
    case WM_CHAR:
    case WM_SYSCHAR:
        OnChar(GetInnermost(), static_cast<UINT>(msg.wParam));
        return TRUE;
    case WM_TIMER:
        for (pPopup = m_pRoot; pPopup; pPopup = pPopup->m_pChild) {
            // Bars have no window, so they are skipped; otherwise their null handle would match a
            // timer message that has no window.
            if (!pPopup->m_hWnd || pPopup->m_hWnd != msg.hwnd)
                continue;
            pPopup->m_bToggle = FALSE;
            if (msg.wParam == KTK_SKIN_TIMER_MENUOPEN)
                OpenSubmenu(pPopup);
            else if (msg.wParam == KTK_SKIN_TIMER_MENUCLOSE)
                CloseSubmenus(pPopup);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// --- Mouse -------------------------------------------------------------------------

void CKTKSkinPopupMenuState::OnMouseMove(CPoint point)
{
    // Windows also sends mouse moves when the pointer stands still, for example when a popup
    // appears beneath it. Ignoring them keeps such a message from overriding a selection made with
    // the keyboard.
    if (point == m_ptLast)
        return;
    m_ptLast = point;
    int nItem = -1;
    CKTKSkinPopupMenu* pPopup = HitTest(point, &nItem);
    // In keyboard mode the pointer takes over only when it reaches an item; moving off the menu
    // does not clear the keyboard's selection.
    if (m_bKeyboardMode) {
        if (!pPopup || nItem < 0)
            return;
        m_bKeyboardMode = FALSE;
    }
    if (pPopup && pPopup == m_pOtherBar) {
        // Hovering over the other bar just clears the innermost selection. Switching to it takes a
        // drag with the button down.
        if (!m_bButtonDown) {
            SelectItem(GetInnermost(), -1);
            return;
        }
        SwapMenuBars();
    }
    if (!pPopup || nItem < 0) {
        SelectItem(GetInnermost(), -1);
        return;
    }
    if (pPopup->m_bMenuBar) {
        OnButtonDown(pPopup, nItem, FALSE);
        return;
    }
    SelectItem(pPopup, nItem);
    CKTKSkinPopupMenuItem* pItem = pPopup->GetItem(nItem);
    // The submenu opens after the show delay, so sweeping across items does not flash each submenu
    // open.
    if (pItem->IsEnabled() && pItem->GetSubMenu())
        StartTimer(pPopup, KTK_SKIN_TIMER_MENUOPEN);
}

// Serves both presses (bClick) and hovering over a bar. Pressing the selected bar item again sets
// m_bToggle, and with its submenu open the following release closes the menu. A press on a new
// item opens its submenu at once, while hovering opens it only after m_bAutoOpen has been set by
// an earlier opening.
void CKTKSkinPopupMenuState::OnButtonDown(CKTKSkinPopupMenu* pPopup, int nItem, BOOL bClick)
{
    if (nItem >= 0 && nItem == pPopup->m_nSelected) {
        if (bClick)
            pPopup->m_bToggle = TRUE;
        if (pPopup->m_pChild) {
            // The open child stays; only what is below it is closed and its own selection is
            // dropped.
            CloseSubmenus(pPopup->m_pChild);
            SelectItem(pPopup->m_pChild, -1);
        } else if (bClick && OpenSubmenu(pPopup)) {
            pPopup->m_bToggle = FALSE;
        }
    } else if (bClick) {
        pPopup->m_bToggle = FALSE;
        SelectItem(pPopup, nItem);
        OpenSubmenu(pPopup);
    } else {
        SelectItem(pPopup, nItem);
        if (pPopup->m_bAutoOpen)
            OpenSubmenu(pPopup);
    }
    if (bClick)
        m_bButtonDown = TRUE;
}

void CKTKSkinPopupMenuState::OnButtonUp(CKTKSkinPopupMenu* pPopup, int nItem)
{
    // The release must fall on the selected item, so a drag acts on the item that OnMouseMove
    // selected last.
    if (nItem != pPopup->m_nSelected || !m_bButtonDown)
        return;
    if (pPopup->m_bMenuBar && pPopup->m_pChild) {
        if (pPopup->m_bToggle) {
            pPopup->m_bToggle = FALSE;
            EndMenu();
        }
        return;
    }
    // A pending open timer means the pointer has just reached an item with a submenu; the release
    // opens it without waiting.
    if (pPopup->m_nOpenTimer) {
        pPopup->m_bToggle = FALSE;
        OpenSubmenu(pPopup);
        return;
    }
    CKTKSkinPopupMenuItem* pItem = pPopup->GetItem(nItem);
    if (pItem->IsEnabled() && !pItem->IsSeparator() && !pItem->GetSubMenu())
        ExecuteItem(pPopup->m_hMenu, nItem);
}

void CKTKSkinPopupMenuState::OnDoubleClick(CKTKSkinPopupMenu* pPopup, int nItem)
{
    CKTKSkinPopupMenuItem* pItem = pPopup->GetItem(nItem);
    if (!pItem->IsEnabled())
        return;
    // GetMenuDefaultItem gives -1 when the submenu has no usable default entry. ExecuteItem
    // rejects that position, so nothing runs and the menu stays up.
    if (HMENU hSubMenu = pItem->GetSubMenu())
        ExecuteItem(hSubMenu, static_cast<int>(::GetMenuDefaultItem(hSubMenu, TRUE, 0)));
    else
        ExecuteItem(pPopup->m_hMenu, nItem);
}

// --- Keyboard ----------------------------------------------------------------------

void CKTKSkinPopupMenuState::OnKeyDown(CKTKSkinPopupMenu* pPopup, UINT nKey)
{
    if (m_bButtonDown || !pPopup)
        return;
    const int nSelected = pPopup->m_nSelected;
    CKTKSkinPopupMenuItem* pSelected = nSelected >= 0 ? pPopup->GetItem(nSelected) : nullptr;
    if ((nKey == VK_LEFT || nKey == VK_RIGHT) && (::GetWindowLongPtrW(pPopup->m_hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL))
        nKey = nKey == VK_LEFT ? VK_RIGHT : VK_LEFT;
    switch (nKey) {
    case VK_RETURN:
        if (!pSelected || !pSelected->IsEnabled())
            EndMenu();
        else if (pSelected->GetSubMenu())
            OpenSubmenu(pPopup);
        else
            ExecuteItem(pPopup->m_hMenu, nSelected);
        break;
    case VK_MENU:
    case VK_F10:
        EndMenu();
        break;
    case VK_ESCAPE:
        if (pPopup->m_pParent) {
            // Escape steps back one level. Turning off m_bAutoOpen on a bar keeps the next move
            // along it from opening a menu again; with no parent left, Escape ends the menu.
            pPopup->m_pParent->m_bAutoOpen = FALSE;
            CloseSubmenus(pPopup->m_pParent);
        } else {
            EndMenu();
        }
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (pPopup->m_bMenuBar) {
            MoveOnMenuBar(pPopup, nKey == VK_RIGHT ? 1 : -1);
        } else if (nKey == VK_RIGHT && pSelected && pSelected->GetSubMenu()) {
            // A disabled submenu is announced and closed again by OpenSubmenu,
            // and the key stops here rather than moving the bar on.
            OpenSubmenu(pPopup);
        } else if (nKey == VK_LEFT && pPopup->m_pChild) {
            CloseSubmenus(pPopup);
        } else if (pPopup->m_pParent) {
            OnKeyDown(pPopup->m_pParent, nKey);
        }
        break;
    case VK_UP:
    case VK_DOWN: {
        if (pPopup->m_bMenuBar) {
            OpenSubmenu(pPopup);
            break;
        }
        int nNext = NextItem(pPopup, nSelected, nKey == VK_DOWN ? 1 : -1);
        if (nNext >= 0)
            SelectItem(pPopup, nNext);
        break;
    }
    default:
        break;
    }
}

// Starts after nStart, or at the first or last item when nStart is negative, and returns -1 when
// no other item qualifies. Separators are skipped, but disabled items are not, so the keyboard can
// still reach them.
int CKTKSkinPopupMenuState::NextItem(CKTKSkinPopupMenu* pPopup, int nStart, int nDirection, BOOL bNoWrap) const
{
    const int nCount = pPopup->GetItemCount();
    const BOOL bSkipMdiButtons = pPopup->m_bMenuBar && !pPopup->m_bSystemMenu;
    int nIndex = nStart;
    for (int nStep = 0; nStep < nCount; nStep++) {
        if (nIndex < 0) {
            nIndex = nDirection > 0 ? 0 : nCount - 1;
        } else {
            nIndex += nDirection;
            if ((nIndex < 0 || nIndex >= nCount) && bNoWrap)
                return -1;
            // Wraps both ways: with 5 items, stepping down from 4 gives (5 + 5) % 5 = 0 and
            // stepping up from 0 gives (-1 + 5) % 5 = 4.
            nIndex = (nIndex + nCount) % nCount;
        }
        if (nIndex == nStart)
            return -1;
        CKTKSkinPopupMenuItem* pItem = pPopup->GetItem(nIndex);
        if (!pItem->IsSeparator() && !(bSkipMdiButtons && IsMdiButton(pItem->GetID())))
            return nIndex;
    }
    return -1;
}

void CKTKSkinPopupMenuState::MoveOnMenuBar(CKTKSkinPopupMenu* pBar, int nDirection)
{
    // Noted before anything moves, because SelectItem and SwapMenuBars close the open submenu. The
    // new item opens only if the old one was open.
    const BOOL bWasOpen = pBar->m_pChild != nullptr;
    int nNext = NextItem(pBar, pBar->m_nSelected, nDirection, m_pOtherBar != nullptr);
    if (nNext < 0 && m_pOtherBar) {
        // Past either end of the bar lies the other one.
        SwapMenuBars();
        pBar = m_pRoot;
        nNext = NextItem(pBar, -1, nDirection);
    }
    if (nNext < 0)
        return;
    SelectItem(pBar, nNext);
    if (bWasOpen)
        OpenSubmenu(pBar);
}

// Explicit '&' mnemonics take precedence over first letters, which count just for texts without an
// '&'. *pnMatches is 0 for no match and negative for several enabled ones. A positive count with a
// result of -1 means that every match is disabled.
int CKTKSkinPopupMenuState::FindMnemonic(CKTKSkinPopupMenu* pPopup, UINT nChar, int* pnMatches) const
{
    const int nCount = pPopup->GetItemCount();
    const WCHAR chLower = LowerOf(nChar);
    const int nFirst = pPopup->m_nSelected + 1;
    std::vector<int> mnemonic;
    std::vector<int> prefix;
    for (int nStep = 0; nStep < nCount; nStep++) {
        // The search starts after the selection, so repeating a key cycles through its matches:
        // with item 2 of 5 selected the order is 3, 4, 0, 1, 2.
        int nIndex = (nFirst + nStep) % nCount;
        CString strText = pPopup->GetItem(nIndex)->GetText();
        if (strText.Find(L'&') >= 0) {
            if (MnemonicOf(strText) == chLower)
                mnemonic.push_back(nIndex);
        } else if (!strText.IsEmpty() && LowerOf(strText[0]) == chLower) {
            prefix.push_back(nIndex);
        }
    }
    const std::vector<int>& matches = mnemonic.empty() ? prefix : mnemonic;
    *pnMatches = static_cast<int>(matches.size());
    int nFound = -1;
    int nEnabled = 0;
    for (int nIndex : matches) {
        if (!pPopup->GetItem(nIndex)->IsEnabled())
            continue;
        if (nFound < 0)
            nFound = nIndex;
        nEnabled++;
    }
    if (nEnabled > 1)
        *pnMatches = -nEnabled;
    return nFound;
}

void CKTKSkinPopupMenuState::OnKeyMenu(UINT nChar)
{
    // The owner was told the loop began: a key that cannot start it ends it,
    // and leaves the capture of the drag that holds the button.
    if (m_bButtonDown || !m_pRoot) {
        EndMenu();
        return;
    }
    // Tracking starts in keyboard mode, in which OpenSubmenu also selects the first item of a
    // submenu it opens.
    StartTracking(TRUE);
    // RunLoop sets this too, but the branches below may open a submenu before the loop runs, and
    // OpenSubmenu refuses while it is FALSE.
    m_bTracking = TRUE;
    if (nChar == 0) {
        // Alt alone selects the first item and opens nothing.
        SelectItem(m_pRoot, NextItem(m_pRoot, -1, 1));
    } else if (nChar == L' ' || (nChar == L'-' && (StyleOf(m_hWndOwner) & WS_CHILD))) {
        if (!m_pRoot->m_bSystemMenu && !m_pOtherBar) {
            EndMenu();
        } else {
            CloseSubmenus(m_pRoot);
            if (!m_pRoot->m_bSystemMenu)
                SwapMenuBars();
            SelectItem(m_pRoot, 0);
            OpenSubmenu(m_pRoot);
            m_pRoot->m_bToggle = FALSE;
        }
    } else {
        OnChar(m_pRoot, nChar);
        if (m_pRoot->m_nSelected < 0)
            EndMenu();
    }
    // A menu ended by the key has nothing left to track.
    if (!m_bEnding)
        RunLoop(nChar);
}

// Tries the popup's mnemonics, then Space as the way to the system menu, and finally asks the
// owner through WM_MENUCHAR. A character whose matches are all disabled ends the menu.
void CKTKSkinPopupMenuState::OnChar(CKTKSkinPopupMenu* pPopup, UINT nChar)
{
    if (!pPopup)
        return;
    int nMatches = 0;
    int nFound = FindMnemonic(pPopup, nChar, &nMatches);
    if (nMatches != 0) {
        if (nFound < 0) {
            EndMenu();
        } else {
            SelectItem(pPopup, nFound);
            // Several enabled matches (counted negative) only select.
            if (nMatches > 0)
                OnKeyDown(pPopup, VK_RETURN);
        }
        return;
    }
    if (nChar == L' ' && pPopup->m_bMenuBar) {
        if (pPopup->m_bSystemMenu) {
            SelectItem(pPopup, 0);
            OnKeyDown(pPopup, VK_RETURN);
            return;
        }
        if (m_pOtherBar && pPopup == m_pRoot) {
            SwapMenuBars();
            // After the swap the root is the system-menu bar, so the second pass takes the branch
            // above instead of swapping again.
            OnChar(m_pRoot, nChar);
            return;
        }
    }
    if (m_bNoNotify)
        return;
    WPARAM wParam = MAKEWPARAM(nChar, (pPopup->m_bSystemMenu ? MF_SYSMENU : 0) | (pPopup->m_bMenuBar ? 0 : MF_POPUP));
    auto nAnswer = static_cast<DWORD>(
        ::SendMessageW(m_hWndOwner, WM_MENUCHAR, wParam, reinterpret_cast<LPARAM>(pPopup->m_hMenu)));
    // The owner's answer carries an item position in the low word and the action in the high word.
    // The position comes from outside, so it is checked against the item count before use.
    const int nPosition = LOWORD(nAnswer);
    switch (HIWORD(nAnswer)) {
    case MNC_IGNORE:
        ::MessageBeep(0);
        if (pPopup->m_bMenuBar)
            EndMenu();
        break;
    case MNC_CLOSE:
        EndMenu();
        break;
    case MNC_SELECT:
        if (nPosition < pPopup->GetItemCount())
            SelectItem(pPopup, nPosition);
        break;
    case MNC_EXECUTE:
        if (nPosition < pPopup->GetItemCount()) {
            SelectItem(pPopup, nPosition);
            ExecuteItem(pPopup->m_hMenu, nPosition);
        }
        break;
    default:
        break;
    }
}

// --- Selection and submenus --------------------------------------------------------

void CKTKSkinPopupMenuState::StartTimer(CKTKSkinPopupMenu* pPopup, UINT_PTR nID)
{
    // Called for popups only, as bars have no window to receive the timer. The stored value is
    // used as a mark that a timer is pending; OnButtonUp relies on it.
    UINT_PTR nTimer = ::SetTimer(pPopup->m_hWnd, nID, m_nShowDelay, nullptr);
    if (nID == KTK_SKIN_TIMER_MENUOPEN) {
        pPopup->m_nOpenTimer = nTimer;
        // Without a timer the submenu could never open: a deeper one stays
        // no longer than the selection that showed it.
        if (!nTimer && pPopup->m_pChild && pPopup->m_nShown != pPopup->m_nSelected)
            CloseSubmenus(pPopup);
    } else {
        pPopup->m_nCloseTimer = nTimer;
    }
}

void CKTKSkinPopupMenuState::KillTimer(CKTKSkinPopupMenu* pPopup, UINT_PTR nID)
{
    UINT_PTR& nTimer = nID == KTK_SKIN_TIMER_MENUOPEN ? pPopup->m_nOpenTimer : pPopup->m_nCloseTimer;
    if (nTimer)
        ::KillTimer(pPopup->m_hWnd, nID);
    nTimer = 0;
}

// The one way to change a selection during tracking with timers, open submenus, repaint and
// WM_MENUSELECT kept in step. An nItem of -1 clears the selection, and selecting the current item
// again does nothing.
void CKTKSkinPopupMenuState::SelectItem(CKTKSkinPopupMenu* pPopup, int nItem)
{
    if (!pPopup || pPopup->m_nSelected == nItem)
        return;
    KillTimer(pPopup, KTK_SKIN_TIMER_MENUOPEN);
    // The pointer has reached a submenu that was about to close. If the parent shows item 2 and
    // the pointer crossed item 3 on the way, the parent's timers are stopped and its selection
    // goes back to 2, so the submenu stays open.
    if (pPopup->m_bCloseScheduled && pPopup->m_pParent) {
        CKTKSkinPopupMenu* pParent = pPopup->m_pParent;
        KillTimer(pParent, KTK_SKIN_TIMER_MENUOPEN);
        KillTimer(pParent, KTK_SKIN_TIMER_MENUCLOSE);
        pPopup->m_bCloseScheduled = FALSE;
        pParent->m_nSelected = pParent->m_nShown;
        pParent->RedrawSelection();
        NotifySelect(pParent);
    }
    if (pPopup->m_pChild && pPopup->m_nSelected == pPopup->m_nShown && pPopup->m_nShown >= 0) {
        if (pPopup->m_bMenuBar) {
            CloseSubmenus(pPopup);
        } else {
            // Leaving the item that owns the open submenu closes it on a bar at once, but in a
            // popup only after the delay, which gives the pointer time to travel diagonally into
            // the submenu.
            pPopup->m_pChild->m_bCloseScheduled = TRUE;
            StartTimer(pPopup, KTK_SKIN_TIMER_MENUCLOSE);
        }
    }
    pPopup->m_nSelected = nItem;
    pPopup->RedrawSelection();
    NotifySelect(pPopup);
}

// An item with a submenu is reported by position and MF_POPUP, any other by its ID. Without a
// selection the owner gets a zero wParam together with the menu handle.
void CKTKSkinPopupMenuState::NotifySelect(CKTKSkinPopupMenu* pPopup)
{
    if (pPopup->m_nSelected < 0 || pPopup->m_nSelected >= pPopup->GetItemCount()) {
        ::SendMessageW(m_hWndOwner, WM_MENUSELECT, 0, reinterpret_cast<LPARAM>(pPopup->m_hMenu));
        return;
    }
    CKTKSkinPopupMenuItem* pItem = pPopup->GetItem(pPopup->m_nSelected);
    UINT nFlags = (pItem->GetState() | pItem->GetType()) & 0xFFFF;
    UINT nID = pItem->GetID();
    if (pItem->GetSubMenu()) {
        nFlags |= MF_POPUP;
        nID = static_cast<UINT>(pPopup->m_nSelected);
    }
    if (!m_bKeyboardMode)
        nFlags |= MF_MOUSESELECT;
    if (pPopup->m_bSystemMenu)
        nFlags |= MF_SYSMENU;
    ::SendMessageW(m_hWndOwner, WM_MENUSELECT, MAKEWPARAM(nID, nFlags), reinterpret_cast<LPARAM>(pPopup->m_hMenu));
}

// Returns TRUE only when a new submenu has been shown. One already open is left alone unless it is
// scheduled to close, in which case it is replaced.
BOOL CKTKSkinPopupMenuState::OpenSubmenu(CKTKSkinPopupMenu* pPopup)
{
    const int nSelected = pPopup->m_nSelected;
    if (nSelected < 0 || nSelected >= pPopup->GetItemCount())
        return FALSE;
    if (pPopup->m_pChild) {
        if (!pPopup->m_pChild->m_bCloseScheduled)
            return FALSE;
        CloseSubmenus(pPopup);
    }
    KillTimer(pPopup, KTK_SKIN_TIMER_MENUOPEN);
    CKTKSkinPopupMenuItem* pItem = pPopup->GetItem(nSelected);
    HMENU hSubMenu = pItem->GetSubMenu();
    if (!hSubMenu)
        return FALSE;
    // Sent before the entries are counted, so an owner can fill an empty submenu on demand. The
    // handler may also end the menu, which is why m_bTracking is tested afterwards. A disabled
    // item is announced too, but not opened.
    Notify(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hSubMenu), MAKELPARAM(nSelected, pPopup->m_bSystemMenu));
    if (m_bTracking && pItem->IsEnabled() && ::GetMenuItemCount(hSubMenu) > 0) {
        auto* pChild = new CKTKSkinPopupMenu;
        if (pChild->Create(m_hWndOwner)) {
            pChild->m_bSystemMenu = pPopup->m_bSystemMenu;
            // Marks the WM_INITMENUPOPUP already sent, so that CloseSubmenus sends its counterpart
            // for this child.
            pChild->m_bInitSent = TRUE;
            pChild->m_pState = this;
            pChild->m_pParent = pPopup;
            pPopup->m_pChild = pChild;
            if (pPopup->m_bMenuBar)
                pPopup->m_bAutoOpen = TRUE;
            ::UpdateWindow(m_hWndOwner);
            pChild->SetMenu(hSubMenu);
            const SIZE size = pChild->CalcLayout();
            PlaceSubmenu(pChild, pPopup, pPopup->GetItemScreenRect(nSelected), size.cx, size.cy);
            KTKGetSoundPlayer()->PlaySoundEvent(ktkSoundMenuPopup);
            ::SetWindowPos(pChild->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
            if (m_bKeyboardMode)
                SelectItem(pChild, NextItem(pChild, -1, 1));
            pPopup->m_nShown = nSelected;
            return TRUE;
        }
        delete pChild;
    }
    // The owner was told the submenu was opening, so it is now told that it closed, keeping the
    // two messages paired.
    if (!m_bNoNotify)
        Notify(WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(hSubMenu), pPopup->m_bSystemMenu ? MF_SYSMENU << 16 : 0);
    return FALSE;
}

void CKTKSkinPopupMenuState::PlaceSubmenu(CKTKSkinPopupMenu* pChild, CKTKSkinPopupMenu* pParent,
                                          const CRect& rcItem, int cx, int cy)
{
    // A bar's submenu hangs below the item. A popup's sits beside it, overlapping by the 3 pixel
    // border; going up 3 pixels as well puts the child's first item level with its parent item.
    CPoint point = pParent->m_bMenuBar ? rcItem.BottomRight() : CPoint(rcItem.right - 3, rcItem.top - 3);
    if (pParent->m_bMenuBar)
        point.x = rcItem.left;
    const CRect rcMonitor = CKTKMonitorHelper().GetScreenArea(point);
    if (pParent->m_bMenuBar) {
        pChild->m_bFlipped = PlaceBarSubmenu(point, rcMonitor, rcItem, cx, cy);
    } else {
        const int xLeft = rcItem.left - cx + 3;
        const BOOL bLeftFits = xLeft >= rcMonitor.left;
        // Submenus of a flipped parent keep opening leftwards while there is room. With an item
        // from 1700 to 1890, a width of 150 and a monitor ending at 1920, 1887 + 150 is too far,
        // so x becomes 1700 - 150 + 3 = 1553.
        if ((pParent->m_bFlipped && bLeftFits) || point.x + cx > rcMonitor.right) {
            point.x = xLeft;
            pChild->m_bFlipped = TRUE;
        }
        if (point.y + cy > rcMonitor.bottom) {
            point.y = rcItem.bottom - cy;
            if (point.y < rcMonitor.top || point.y + cy > rcMonitor.bottom)
                point.y = rcMonitor.bottom - cy;
        }
    }
    // Clamped to the left and top last, so a popup larger than the monitor still shows its first
    // items.
    point.x = std::max<int>(point.x, rcMonitor.left);
    point.y = std::max<int>(point.y, rcMonitor.top);
    CRect rcChild(point, CSize(cx, cy));
    // Shrinking by 3 discounts the intended border overlap. If the child still covers its parent
    // item, it moves fully to the right or left, whichever has room; with room on neither side it
    // stays.
    rcChild.DeflateRect(3, 3);
    CRect rcOverlap;
    if (rcOverlap.IntersectRect(&rcChild, &rcItem)) {
        if (rcItem.right + cx <= rcMonitor.right)
            point.x = rcItem.right;
        else if (rcItem.left - cx >= rcMonitor.left)
            point.x = rcItem.left - cx;
    }
    ::SetWindowPos(pChild->m_hWnd, nullptr, point.x, point.y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CKTKSkinPopupMenuState::PlaceBarSubmenu(CPoint& point, const CRect& rcMonitor, const CRect& rcItem, int cx,
                                             int cy) const
{
    const DWORD dwStyle = StyleOf(m_hWndOwner);
    // A minimized owner's menu opens above its item when there is room for it.
    if ((dwStyle & WS_MINIMIZE) && rcItem.top - cy >= rcMonitor.top)
        point.y = rcItem.top - cy;
    const BOOL bFlipped = (::GetWindowLongPtrW(m_hWndOwner, GWL_EXSTYLE) & (WS_EX_LAYOUTRTL | WS_EX_RIGHT)) != 0;
    if (bFlipped)
        point.x = rcItem.right - cx;
    point.x = std::min<int>(point.x, rcMonitor.right - cx);
    if (point.y + cy > rcMonitor.bottom) {
        // Moves the menu above the bar row. With y = 700, cy = 300 and a menu size of 19, it
        // starts at 381 and ends at 681. If that does not fit either, it is set flush with the
        // monitor's bottom.
        point.y -= cy + ::GetSystemMetrics(SM_CYMENUSIZE);
        if (point.y < rcMonitor.top || point.y + cy > rcMonitor.bottom)
            point.y = rcMonitor.bottom - cy;
    }
    return bFlipped;
}

// Closes everything below pPopup but not pPopup itself. The recursion comes first, so the owner
// hears WM_UNINITMENUPOPUP from the deepest submenu outwards. Pointers to the children are dead
// after the call.
void CKTKSkinPopupMenuState::CloseSubmenus(CKTKSkinPopupMenu* pPopup)
{
    KillTimer(pPopup, KTK_SKIN_TIMER_MENUCLOSE);
    if (CKTKSkinPopupMenu* pChild = pPopup->m_pChild) {
        CloseSubmenus(pChild);
        if (pChild->m_bInitSent)
            Notify(WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(pChild->m_hMenu),
                   pChild->m_bSystemMenu ? MF_SYSMENU << 16 : 0);
        pChild->DestroyWindow();
        delete pChild;
        pPopup->m_pChild = nullptr;
        pPopup->m_nShown = -1;
        if (pPopup->m_nSelected >= 0)
            NotifySelect(pPopup);
    }
}

void CKTKSkinPopupMenuState::FitToScreen(CPoint& point, int cx, int cy, UINT nFlags, const RECT* prcExclude)
{
    const CRect rcMonitor = CKTKMonitorHelper().GetScreenArea(static_cast<POINT>(point));
    // An empty rectangle intersects nothing, so without prcExclude the checks against it below
    // have no effect.
    CRect rcExclude(point, point);
    if (prcExclude)
        rcExclude.IntersectRect(prcExclude, &rcMonitor);
    CRect rcOverlap;
    if (point.x + cx > rcMonitor.right) {
        // A menu that runs off the right edge flips to the other side of its point: x = 1800 with
        // width 200 on a monitor ending at 1920 becomes 1600. A centred menu, or one that would
        // not fit there, is pushed back to 1720 instead.
        if ((nFlags & TPM_CENTERALIGN) || point.x - cx < rcMonitor.left || point.x > rcMonitor.right)
            point.x = rcMonitor.right - cx;
        else
            point.x -= cx;
        m_pRoot->m_bFlipped = TRUE;
        // If the new place covers the excluded rectangle, the menu moves to that rectangle's left
        // side.
        if (rcOverlap.IntersectRect(CRect(point, CSize(cx, cy)), &rcExclude))
            point.x = rcExclude.left - cx;
    }
    if (point.x < rcMonitor.left) {
        // Flips back to the right: a right-aligned menu at -50 with width 200 returns to its point
        // at 150. Left and top are corrected after right and bottom, so an oversized menu keeps
        // its top left corner visible.
        point.x += cx;
        if ((nFlags & TPM_CENTERALIGN) || point.x < rcMonitor.left || point.x + cx > rcMonitor.right)
            point.x = rcMonitor.left;
    }
    if (point.y + cy > rcMonitor.bottom) {
        if ((nFlags & TPM_VCENTERALIGN) || point.y - cy < rcMonitor.top || point.y > rcMonitor.bottom)
            point.y = rcMonitor.bottom - cy;
        else
            point.y -= cy;
        if (rcOverlap.IntersectRect(CRect(point, CSize(cx, cy)), &rcExclude))
            point.y = rcExclude.top - cy;
    }
    if (point.y < rcMonitor.top) {
        point.y += cy;
        if ((nFlags & TPM_VCENTERALIGN) || point.y < rcMonitor.top || point.y + cy > rcMonitor.bottom)
            point.y = rcMonitor.top;
    }
}

// --- Ending ------------------------------------------------------------------------

void CKTKSkinPopupMenuState::ExecuteItem(HMENU hMenu, int nPosition)
{
    // Also catches the -1 that OnDoubleClick passes on for a submenu without a default entry.
    if (nPosition < 0 || nPosition >= ::GetMenuItemCount(hMenu))
        return;
    const UINT nID = ::GetMenuItemID(hMenu, nPosition);
    // The root decides for the whole chain: choices under a system menu become WM_SYSCOMMAND even
    // in a nested submenu, ahead of the by-position style.
    if (m_pRoot->m_bSystemMenu)
        EndMenu(WM_SYSCOMMAND, nID, 0);
    else if (m_bNotifyByPos)
        EndMenu(WM_MENUCOMMAND, static_cast<WPARAM>(nPosition), reinterpret_cast<LPARAM>(hMenu));
    else
        EndMenu(WM_COMMAND, nID, 0);
}

// Closes the menu and, when nMessage is given, delivers the choice; without one the menu was
// cancelled. Closing sends messages whose handlers could call back in, so m_bEnding lets just the
// first call through. RunLoop resets it for a new run.
void CKTKSkinPopupMenuState::EndMenu(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (m_bEnding)
        return;
    m_bEnding = TRUE;
    m_bTracking = FALSE;
    m_bButtonDown = FALSE;
    for (CKTKSkinPopupMenu* pBar : {m_pRoot, m_pOtherBar}) {
        if (!pBar)
            continue;
        CloseSubmenus(pBar);
        pBar->m_bAutoOpen = FALSE;
        if (pBar->m_nSelected >= 0) {
            pBar->m_nSelected = -1;
            pBar->RedrawSelection();
        }
    }
    // A run that never started tracking never took the capture: whatever
    // holds it now (a drag under way) keeps it.
    if (m_bStarted)
        ::ReleaseCapture();
    if (!m_hWndOwner)
        return;
    // Only the window goes here. TrackPopupMenu still reads the root object after the loop and
    // deletes it there.
    if (m_pRoot && !m_pRoot->m_bMenuBar && m_pRoot->m_hWnd)
        m_pRoot->DestroyWindow();
    ::SendMessageW(m_hWndOwner, WM_MENUSELECT, 0xFFFF0000, 0);
    Notify(WM_EXITMENULOOP, 0, 0);
    if (!nMessage)
        return;
    // Stored before the TPM_RETURNCMD exit, because TrackPopupMenu returns this value to its
    // caller instead of sending a command.
    m_nChosen = wParam;
    KTKGetSoundPlayer()->PlaySoundEvent(ktkSoundMenuCommand);
    if (m_bReturnCmd)
        return;
    // WM_COMMAND is posted, so the owner handles it after this call has returned. The other
    // commands are sent and run inside it.
    if (nMessage == WM_COMMAND) {
        ::PostMessageW(m_hWndOwner, nMessage, wParam, lParam);
        return;
    }
    ::SendMessageW(m_hWndOwner, nMessage, wParam, lParam);
    // The command may have been SC_CLOSE and destroyed the owner, so its frame is repainted only
    // if the window still exists.
    if (nMessage == WM_SYSCOMMAND && ::IsWindow(m_hWndOwner))
        ::SendMessageW(m_hWndOwner, WM_NCPAINT, 1, 0);
}
