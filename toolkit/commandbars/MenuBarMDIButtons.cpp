// A maximised MDI child's controls on the menu bar: its system menu as an
// icon at the start, its minimise, restore and close buttons at the end.

#include "toolkit/commandbars/MenuBar.h"

#include "framework/Gdi.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ImageManagerIconImage.h"
#include "toolkit/foundation/ResourceManager.h"

namespace {

const CSize kMDIControlSize(16, 16);

// The window buttons: what the child's style needs for each, the Flags
// bit that suppresses it, its Marlett glyph and its system command.
struct MDIButtonKind {
    int nId;
    DWORD dwStyle;
    DWORD dwSuppress;
    const wchar_t* pszGlyph;
    UINT nSysCommand;
};

// RefreshSysButtons adds the buttons in this order. All style bits of a row must be set: a
// maximised child with WS_SYSMENU and WS_MINIMIZEBOX but no WS_MAXIMIZEBOX gets minimise and
// close, not restore.
constexpr MDIButtonKind kMDIButtons[] = {
    {CKTKMenuBar::kMinimizeId, WS_SYSMENU | WS_MINIMIZEBOX, ktkMenuBarNoMinimize, L"0", SC_MINIMIZE},
    {CKTKMenuBar::kRestoreId, WS_SYSMENU | WS_MAXIMIZEBOX, ktkMenuBarNoRestore, L"2", SC_RESTORE},
    {CKTKMenuBar::kCloseId, WS_SYSMENU, ktkMenuBarNoClose, L"r", SC_CLOSE},
};

// Null for an id outside the table; both callers test for it.
const MDIButtonKind* FindButtonKind(int nId)
{
    for (const MDIButtonKind& kind : kMDIButtons)
        if (kind.nId == nId)
            return &kind;
    return nullptr;
}

// The system menu's own commands (SC_SIZE to SC_CONTEXTHELP's range).
constexpr UINT kFirstSysCommand = 0xF000;
constexpr UINT kLastSysCommand = 0xF1EF;
// The prompt strings of the system commands start here, one per command.
constexpr UINT kSysCommandPromptBase = 0xEF00;

// The system menu's states for the window's state, as the system sets them
// when it opens the menu itself: a command needs its style bits, and is
// greyed in some states or offered only in others.
struct SysCommandState {
    UINT nCommand;
    // All of these bits must be set; 0 asks for nothing.
    DWORD dwNeeds;
    // Any one of these bits greys the command.
    DWORD dwGreyedIn;
    // At least one of these bits must be set; 0 sets no such limit.
    DWORD dwOnlyIn;
};

constexpr SysCommandState kSysCommandStates[] = {
    {SC_RESTORE, 0, 0, WS_MAXIMIZE | WS_MINIMIZE},
    {SC_MOVE, 0, WS_MAXIMIZE, 0},
    {SC_SIZE, WS_THICKFRAME, WS_MAXIMIZE | WS_MINIMIZE, 0},
    {SC_MINIMIZE, WS_MINIMIZEBOX, WS_MINIMIZE, 0},
    {SC_MAXIMIZE, WS_MAXIMIZEBOX, WS_MAXIMIZE, 0},
};

// For a maximised child with a sizing frame and both boxes, Restore and Minimise come out enabled,
// and Move, Size and Maximise greyed. Close is not in the table and keeps the state it has.
void UpdateSysMenuStates(HWND hWnd, HMENU hMenu)
{
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
    for (const SysCommandState& state : kSysCommandStates) {
        const BOOL bEnabled = (dwStyle & state.dwNeeds) == state.dwNeeds && !(dwStyle & state.dwGreyedIn) &&
                              (!state.dwOnlyIn || (dwStyle & state.dwOnlyIn));
        ::EnableMenuItem(hMenu, state.nCommand, MF_BYCOMMAND | (bEnabled ? MF_ENABLED : MF_GRAYED));
    }
}

} // namespace

// --- System menu -------------------------------------------------------------

CKTKMenuBar::CControlMDISysMenuPopup::CKTKSysMenuPopupBar::CKTKSysMenuPopupBar(
    CKTKCommandBarsCollection* pCommandBars)
    : CKTKPopupBar(pCommandBars)
{
    SetCustomizable(FALSE);
}

CKTKMenuBar::CControlMDISysMenuPopup::CControlMDISysMenuPopup(CKTKCommandBarsCollection* pCommandBars,
                                                              HWND hWndActiveChild, HMENU hMenu)
{
    SetID(kSysMenuId);
    SetType(ktkControlPopup);
    SetCaption(L"-");
    SetFlags(GetFlags() | ktkFlagManualUpdate | ktkFlagNoMovable);
    SetTemporary(TRUE);
    SetCommandBar(new CKTKSysMenuPopupBar(pCommandBars));
    // Comes after SetCommandBar, because FillSysMenu puts the items into that bar's controls.
    if (hMenu)
        FillSysMenu(hWndActiveChild, hMenu);
}

CKTKMenuBar::CControlMDISysMenuPopup::~CControlMDISysMenuPopup()
{
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
}

// The icon is sought from the most specific source to the most general: the child's answer to the
// toolkit's message, its small and big window icons, its class's small icon, then a stock system
// icon.
void CKTKMenuBar::CControlMDISysMenuPopup::FillSysMenu(HWND hWndActiveChild, HMENU hMenu)
{
    m_hSysMenu = hMenu;
    m_hWndChild = hWndActiveChild;
    auto hIcon = reinterpret_cast<HICON>(::SendMessageW(hWndActiveChild, WM_KTK_GETMDICHILDICON, 0, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::SendMessageW(hWndActiveChild, WM_GETICON, ICON_SMALL, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::SendMessageW(hWndActiveChild, WM_GETICON, ICON_BIG, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWndActiveChild, GCLP_HICONSM));
    if (!hIcon)
        hIcon = ::LoadIconW(nullptr, IDI_WINLOGO);
    // Only the scaled icon in m_hIcon is the control's to destroy, here before a refill and in the
    // destructor; the hIcon found above is left to its owner.
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
    const CSize szIcon = KTKGetIconSize(hIcon);
    m_hIcon = KTKScaleIcon(hIcon, szIcon.cx, szIcon.cy, kMDIControlSize.cx);

    // The items take the states the child's state gives them, not those of
    // the last time the system opened the menu.
    UpdateSysMenuStates(hWndActiveChild, hMenu);
    CKTKControls* pControls = GetCommandBar()->GetControls();
    // A refill starts from an empty list, or each opening would add the items once more.
    pControls->RemoveAll();
    BOOL bBeginGroup = FALSE;
    // GMDI_USEDISABLED finds the default item even while it is greyed.
    const UINT nDefault = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        const UINT nId = ::GetMenuItemID(hMenu, i);
        // Separators have id 0. They make no control but mark the next one as a group start, so
        // several in a row count as one and a trailing one is dropped.
        if (nId == 0) {
            bBeginGroup = TRUE;
            continue;
        }
        CKTKControl* pControl = nullptr;
        // Items outside the system range are added like those of any menu. Submenus come here too,
        // since GetMenuItemID gives them -1, which as a UINT lies above the range.
        if (nId < kFirstSysCommand || nId > kLastSysCommand) {
            pControl = pControls->AddMenuItem(hMenu, i);
        } else {
            pControl = pControls->AddByType(ktkControlButton, static_cast<int>(nId));
            // With manual updating the item keeps the enabled state set below.
            pControl->SetFlags(ktkFlagManualUpdate);
            WCHAR szText[1025] = {};
            ::GetMenuStringW(hMenu, i, szText, 1024, MF_BYPOSITION);
            pControl->SetCaption(szText);
            CString strPrompt;
            // System command ids lie 16 apart, so the shift turns them into consecutive string
            // ids: SC_MOVE, 0xF010, gives 0xEF01, and SC_CLOSE, 0xF060, gives 0xEF06.
            if (KTKGetResourceManager()->LoadString(&strPrompt,
                                                    kSysCommandPromptBase + ((nId - kFirstSysCommand) >> 4)))
                pControl->SetDescription(strPrompt);
            pControl->SetItemDefault(nId == nDefault);
            // Read after UpdateSysMenuStates, so this is the state for the child as it is now.
            const UINT nState = ::GetMenuState(hMenu, i, MF_BYPOSITION);
            pControl->SetEnabled(!(nState & (MF_DISABLED | MF_GRAYED)));
        }
        // If no control was made, the group start waits for the next one.
        if (pControl && bBeginGroup) {
            pControl->SetBeginGroup(TRUE);
            bBeginGroup = FALSE;
        }
    }
}

BOOL CKTKMenuBar::CControlMDISysMenuPopup::OnSetPopup(BOOL bPopup)
{
    // The child's state may have changed since the menu was filled.
    if (bPopup && m_hSysMenu && ::IsWindow(m_hWndChild) && ::IsMenu(m_hSysMenu))
        FillSysMenu(m_hWndChild, m_hSysMenu);
    return CKTKControlPopup::OnSetPopup(bPopup);
}

CSize CKTKMenuBar::CControlMDISysMenuPopup::GetSize(CDC*)
{
    return kMDIControlSize;
}

void CKTKMenuBar::CControlMDISysMenuPopup::Draw(CDC* pDC)
{
    const CRect rc = GetRect();
    ::DrawStateW(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(m_hIcon), 0, rc.left, rc.top,
                 kMDIControlSize.cx, kMDIControlSize.cy, DST_ICON);
}

void CKTKMenuBar::CControlMDISysMenuPopup::AdjustExcludeRect(CRect& rc, BOOL)
{
    rc.InflateRect(1, 1);
}

// --- Window buttons ----------------------------------------------------------

CKTKMenuBar::CControlMDIButton::CControlMDIButton(int nId)
{
    SetID(nId);
    // An id outside the table leaves the button without a glyph, and OnExecute then does nothing.
    if (const MDIButtonKind* pKind = FindButtonKind(nId))
        SetParameter(pKind->pszGlyph);
    SetFlags(GetFlags() | ktkFlagRightAlign | ktkFlagSkipFocus | ktkFlagManualUpdate | ktkFlagNoMovable);
    SetTemporary(TRUE);
}

CSize CKTKMenuBar::CControlMDIButton::GetSize(CDC*)
{
    return kMDIControlSize;
}

void CKTKMenuBar::CControlMDIButton::Draw(CDC* pDC)
{
    GetPaintManager()->DrawControlMDIButton(pDC, this);
}

void CKTKMenuBar::CControlMDIButton::OnExecute()
{
    // The active child is looked up at the click, not remembered from when the button was made.
    // The command is posted, so this method has returned before the child acts on it; restoring or
    // closing the child can lead RefreshSysButtons to remove this very button.
    auto* pMenuBar = dynamic_cast<CKTKMenuBar*>(GetParent());
    const MDIButtonKind* pKind = FindButtonKind(GetID());
    HWND hWndChild = pMenuBar ? pMenuBar->GetActiveMdiChild() : nullptr;
    if (hWndChild && pKind)
        ::PostMessageW(hWndChild, WM_SYSCOMMAND, pKind->nSysCommand, 0);
}

// --- Refresh -----------------------------------------------------------------

void CKTKMenuBar::RefreshSysButtons()
{
    // Without an active child bMaximized stays FALSE, and the steps below then take the icon and
    // all three buttons off.
    BOOL bMaximized = FALSE;
    HWND hWndChild = GetActiveMdiChild(&bMaximized);
    const DWORD dwStyle = hWndChild ? static_cast<DWORD>(::GetWindowLongW(hWndChild, GWL_STYLE)) : 0;
    BOOL bChanged = FALSE;

    auto* pSysMenu = dynamic_cast<CControlMDISysMenuPopup*>(m_pControls->FindControl(kSysMenuId));
    // FALSE asks for the child's own copy of the system menu, not a reset to the default. Null
    // stands for every reason not to show the icon: no maximised child, the flag not set, or no
    // such menu.
    HMENU hSysMenu = bMaximized && (m_dwFlags & ktkMenuBarShowSysMenu) ? ::GetSystemMenu(hWndChild, FALSE) : nullptr;
    if (hSysMenu && ::IsMenu(hSysMenu)) {
        if (!pSysMenu) {
            m_pControls->InsertControl(new CControlMDISysMenuPopup(m_pCommandBars, hWndChild, hSysMenu), 0);
            bChanged = TRUE;
        } else if (pSysMenu->GetSysMenu() != hSysMenu) {
            // Another child's menu goes into the control already there. Its size is fixed, so a
            // redraw is enough and bChanged stays as it is.
            pSysMenu->FillSysMenu(hWndChild, hSysMenu);
            DelayRedraw();
        }
    } else if (pSysMenu) {
        m_pControls->Remove(pSysMenu);
        bChanged = TRUE;
    }

    for (const MDIButtonKind& kind : kMDIButtons) {
        CKTKControl* pButton = m_pControls->FindControl(kind.nId);
        if (!bMaximized) {
            if (pButton) {
                m_pControls->Remove(pButton);
                bChanged = TRUE;
            }
        } else if (!pButton && (dwStyle & kind.dwStyle) == kind.dwStyle && !(m_dwFlags & kind.dwSuppress)) {
            // The constructor marks the button as temporary, so it counts as no part of the menu's
            // own content.
            m_pControls->AddControl(new CControlMDIButton(kind.nId));
            bChanged = TRUE;
        }
    }
    // The bar is laid out again only when a control came or went, so repeated refreshes with
    // nothing new cost no layout.
    if (bChanged)
        RepositionBar();
}
