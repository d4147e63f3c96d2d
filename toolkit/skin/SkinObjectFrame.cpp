/*
 * Decides how a skinned window's frame is measured, shaped and painted, and which messages the
 * skin takes over. Painting runs UpdateButtons, which rebuilds the button list when the styles
 * change, then DrawFrame, which lets the schema paint and adds the scroll bars. m_nNcNesting is
 * shared by these paths: while it is above zero DrawFrame paints nothing and frame messages pass
 * through the skin. UpdateRegion clips the window to the skin's shape and remembers the last size,
 * so code that changes the shape at an unchanged size must reset m_szLast first. Control-colour
 * requests are answered with brushes from the metrics.
 */
#include "toolkit/skin/SkinObjectFrame.h"

#include "toolkit/foundation/BufferDC.h"
#include "toolkit/skin/SkinApiHook.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinWindowStyles.h"

IMPLEMENT_DYNCREATE(CKTKSkinObjectFrame, CKTKSkinObject)

BOOL CKTKSkinObjectFrame::s_bPendingAlt = FALSE;

namespace {

// Asks whether the caption is drawn active.
constexpr UINT kWmIsActiveIcon = 0x35;
// The size box numbers go to the SCROLLBAR skin class and the window parts below to the WINDOW
// class, so the two sets are separate numberings.
constexpr int kScrollBarPartSizeBox = 10;
constexpr int kSizeBoxRightAlign = 1;
constexpr int kWindowPartClose = 18;
constexpr int kWindowPartSmallClose = 19;
constexpr int kWindowPartMax = 17;
constexpr int kWindowPartMin = 15;
constexpr int kWindowPartRestore = 21;
constexpr int kWindowPartHelp = 23;

} // namespace

// --- Caption buttons ---------------------------------------------------------------

CKTKSkinObjectFrame::CCaptionButton::CCaptionButton(CKTKSkinObjectFrame* pFrame, UINT nCommand, int nHitCode,
                                                    int nPart, BOOL bEnabled)
    : m_nHitCode(nHitCode)
    , m_nPart(nPart)
    , m_pFrame(pFrame)
    , m_nCommand(nCommand)
    , m_bEnabled(bEnabled)
{
}

void CKTKSkinObjectFrame::CCaptionButton::Draw(CDC* pDC, BOOL bActive)
{
    // States 1 to 4 are normal, hot, pressed and disabled. While a button is held, a hot button
    // that is not the pressed one stays at 1, so dragging off it shows it released.
    int nState = 1;
    if (!m_bEnabled)
        nState = 4;
    else if (m_pFrame->m_pHotButton == this && m_pFrame->m_pPressedButton == this)
        nState = 3;
    else if (m_pFrame->m_pHotButton == this && !m_pFrame->m_pPressedButton)
        nState = 2;
    // The inactive states follow the active four in the same order: a disabled button in an
    // inactive window gives 4 + 4 = 8.
    if (!bActive)
        nState += 4;
    if (CKTKSkinManagerClass* pClass = m_pFrame->m_pManager->GetSkinClass(L"WINDOW", m_pFrame->m_pSchema))
        pClass->DrawThemeBackground(pDC, m_nPart, nState, &m_rcButton);
}

// --- Object --------------------------------------------------------------------------

CKTKSkinObjectFrame::CKTKSkinObjectFrame()
{
    m_strSkinClassName = L"WINDOW";
    // SB_HORZ is 0 and SB_VERT is 1, so these constants index m_spi directly and each entry
    // carries its own index.
    m_spi[SB_HORZ].nBar = SB_HORZ;
    m_spi[SB_VERT].nBar = SB_VERT;
    m_spi[SB_VERT].bVertical = TRUE;
}

CKTKSkinObjectFrame::~CKTKSkinObjectFrame()
{
    // The array holds raw pointers and frees only its own storage, so the frame must delete the
    // buttons itself.
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
        delete m_arrButtons[i];
}

BOOL CKTKSkinObjectFrame::HasCaption() const
{
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together. Testing for non-zero would take a window
    // with only a thin border for one with a caption.
    return (KTKWindowStyle(m_hWnd) & WS_CAPTION) == WS_CAPTION;
}

BOOL CKTKSkinObjectFrame::IsFlatScrollBar() const
{
    INT nStyle = 0;
    // FlatSB_GetScrollProp fails on a window without flat scroll bars, which then counts as not
    // flat. Only the vertical bar's style is asked and it stands for both.
    return ::FlatSB_GetScrollProp(m_hWnd, WSB_PROP_VSTYLE, &nStyle) && nStyle != FSB_REGULAR_MODE;
}

HWND CKTKSkinObjectFrame::GetTopLevelWindow() const
{
    HWND hWnd = m_hWnd;
    // A window that is not a child ends the walk at once, so a top-level window returns itself.
    while (hWnd && (KTKWindowStyle(hWnd) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

HWND CKTKSkinObjectFrame::GetMDIClientWindow() const
{
    return m_pMDIClient ? m_pMDIClient->m_hWnd : nullptr;
}

BOOL CKTKSkinObjectFrame::IsSkinSizedMDIChild() const
{
    // Both options must be on: the mask is compared for equality, so metrics without frames, or
    // frames without metrics, leaves the child to the system's sizing.
    constexpr DWORD kSizing = SKIN_APPLY_METRICS | SKIN_APPLY_FRAME;
    return (m_pManager->GetApplyOptions() & kSizing) == kSizing && (KTKWindowExStyle(m_hWnd) & WS_EX_MDICHILD);
}

CRect CKTKSkinObjectFrame::GetMDIClientArea() const
{
    CRect rc(0, 0, 0, 0);
    ::GetClientRect(::GetParent(m_hWnd), &rc);
    return rc;
}

// Walks up from this window to the nearest one with a sizing border and reports whether this
// window sits in that one's bottom right corner, where a grip would resize it.
BOOL CKTKSkinObjectFrame::HasSizeGrip() const
{
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    if (!pMetrics)
        return FALSE;
    HWND hWnd = m_hWnd;
    for (;;) {
        DWORD dwStyle = KTKWindowStyle(hWnd);
        if (dwStyle & WS_THICKFRAME) {
            // A maximised window cannot be resized by dragging, so its corner shows no grip.
            if (dwStyle & WS_MAXIMIZE)
                return FALSE;
            CRect rcThis;
            ::GetWindowRect(m_hWnd, &rcThis);
            // The client area is mapped to screen coordinates as two points, to be comparable with
            // this window's rectangle.
            CRect rcClient;
            ::GetClientRect(hWnd, &rcClient);
            ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<LPPOINT>(&rcClient), 2);
            // One edge width of slack allows for a border between the two. With an edge of 2 and a
            // client right of 800, a window ending at 798 counts as in the corner and one ending
            // at 797 does not.
            return rcThis.right + pMetrics->m_cxEdge >= rcClient.right
                && rcThis.bottom + pMetrics->m_cyEdge >= rcClient.bottom;
        }
        // A top-level or captioned window without a sizing border ends the search, because nothing
        // above it would be resized by this corner.
        if (!(dwStyle & WS_CHILD) || (dwStyle & WS_CAPTION) == WS_CAPTION)
            return FALSE;
        hWnd = ::GetParent(hWnd);
        if (!hWnd)
            return FALSE;
    }
}

HBRUSH CKTKSkinObjectFrame::GetClientBrush(CDC* pDC)
{
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    HBRUSH hbrFace = pMetrics ? pMetrics->m_brushDialog : ::GetSysColorBrush(COLOR_BTNFACE);
    HWND hWndParent = ::GetParent(m_hWnd);
    if (!hWndParent)
        return hbrFace;
    // The message comes from a virtual method, so a derived object can ask its parent as another
    // kind of control.
    UINT nMessage = GetCtlColorMessage();
    auto hbr = reinterpret_cast<HBRUSH>(::SendMessageW(hWndParent, nMessage, reinterpret_cast<WPARAM>(pDC->m_hDC),
                                                       reinterpret_cast<LPARAM>(m_hWnd)));
    auto nValue = reinterpret_cast<ULONG_PTR>(hbr);
    // Windows lets a brush be given as a system colour index plus one. Values up to 30 are read
    // that way and anything larger is a real handle.
    if (nValue > 30)
        return hbr;
    // COLOR_WINDOW is 5, so a parent answering COLOR_WINDOW + 1 = 6 selects m_brTheme[5], the
    // skin's brush for that colour.
    if (nValue >= 1 && pMetrics)
        return pMetrics->m_brTheme[nValue - 1];
    // The parent gave no brush: edits and list boxes fall back to the window colour, other kinds
    // to the dialog face.
    if (pMetrics && (nMessage == WM_CTLCOLOREDIT || nMessage == WM_CTLCOLORLISTBOX))
        return pMetrics->m_brushWindow;
    return hbrFace;
}

HBRUSH CKTKSkinObjectFrame::FillBackground(CDC* pDC, const RECT& rc, UINT nCtlColorMessage)
{
    // GetClientBrush takes no message argument and reads it through GetCtlColorMessage, so the
    // member is swapped for the call and put back for later paints.
    UINT nSaved = m_nCtlColorMessage;
    m_nCtlColorMessage = nCtlColorMessage;
    HBRUSH hbr = ::GetParent(m_hWnd) ? GetClientBrush(pDC) : nullptr;
    m_nCtlColorMessage = nSaved;
    if (hbr) {
        ::FillRect(pDC->m_hDC, &rc, hbr);
        return hbr;
    }
    // Reached only without a parent or a brush. The null result tells the caller that a plain
    // colour was used and there is no brush to reuse.
    CKTKSkinManagerSchema* pSchema = GetSchema();
    pDC->FillSolidRect(&rc, pSchema ? pSchema->GetFaceColor() : ::GetSysColor(COLOR_BTNFACE));
    return nullptr;
}

void CKTKSkinObjectFrame::UpdateMenuBar()
{
}

void CKTKSkinObjectFrame::UpdateButtons()
{
    DWORD dwStyle = KTKWindowStyle(m_hWnd);
    DWORD dwExStyle = KTKWindowExStyle(m_hWnd);
    // The button set depends on the two style words, so equal styles keep the existing objects.
    // The initial value of -1 makes the first call build them.
    if (dwStyle == m_dwLastStyle && dwExStyle == m_dwLastExStyle)
        return;
    m_dwLastStyle = dwStyle;
    m_dwLastExStyle = dwExStyle;
    // Both pointers refer into the array, so they are cleared before the buttons are deleted. A
    // caller holding a button across this call must look it up again.
    m_pHotButton = m_pPressedButton = nullptr;
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
        delete m_arrButtons[i];
    m_arrButtons.RemoveAll();
    if ((dwStyle & WS_CAPTION) != WS_CAPTION)
        return;

    const BOOL bTool = (dwExStyle & WS_EX_TOOLWINDOW) != 0;
    const BOOL bMinMax = !bTool && (dwStyle & WS_SYSMENU) && (dwStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    const BOOL bMinimised = (dwStyle & WS_MINIMIZE) != 0;
    const BOOL bMaximised = (dwStyle & WS_MAXIMIZE) != 0;
    if ((dwStyle & WS_SYSMENU) || !(dwStyle & WS_DLGFRAME)) {
        BOOL bEnabled = TRUE;
        // Only here is the system menu consulted: tool windows and MDI children get an enabled
        // close button without the check.
        if ((dwStyle & WS_SYSMENU) && !bTool && !(dwExStyle & WS_EX_MDICHILD)) {
            HMENU hMenu = ::GetSystemMenu(m_hWnd, FALSE);
            UINT nState = hMenu ? ::GetMenuState(hMenu, SC_CLOSE, MF_BYCOMMAND) : 0;
            // GetMenuState gives -1 when the menu has no close item, which leaves the button
            // enabled. The test comes first because -1 has the grayed and disabled bits set too.
            bEnabled = nState == static_cast<UINT>(-1) || !(nState & (MF_GRAYED | MF_DISABLED));
        }
        // Close is added first, and ButtonHitTest relies on index 0 when it widens the hit area at
        // the right edge.
        m_arrButtons.Add(new CCaptionButton(this, SC_CLOSE, HTCLOSE, bTool ? kWindowPartSmallClose : kWindowPartClose,
                                            bEnabled));
    }
    // One of the two box styles is enough to show both buttons, the missing one disabled. With
    // only WS_MINIMIZEBOX a normal window gets close, a disabled maximise and an enabled minimise.
    if (bMinMax && !bMaximised)
        m_arrButtons.Add(new CCaptionButton(this, SC_MAXIMIZE, HTMAXBUTTON, kWindowPartMax,
                                            (dwStyle & WS_MAXIMIZEBOX) != 0));
    // On a minimised window restore takes the place of minimise, so it uses that button's hit code
    // and depends on WS_MINIMIZEBOX. On a maximised one, below, it stands in for maximise.
    if (bMinMax && bMinimised)
        m_arrButtons.Add(new CCaptionButton(this, SC_RESTORE, HTMINBUTTON, kWindowPartRestore,
                                            (dwStyle & WS_MINIMIZEBOX) != 0));
    if (bMinMax && !bMinimised && bMaximised)
        m_arrButtons.Add(new CCaptionButton(this, SC_RESTORE, HTMAXBUTTON, kWindowPartRestore,
                                            (dwStyle & WS_MAXIMIZEBOX) != 0));
    if (bMinMax && !bMinimised)
        m_arrButtons.Add(new CCaptionButton(this, SC_MINIMIZE, HTMINBUTTON, kWindowPartMin,
                                            (dwStyle & WS_MINIMIZEBOX) != 0));
    if ((dwExStyle & WS_EX_CONTEXTHELP) && !bTool && (dwStyle & WS_SYSMENU))
        m_arrButtons.Add(new CCaptionButton(this, SC_CONTEXTHELP, HTHELP, kWindowPartHelp, TRUE));
}

// --- Drawing --------------------------------------------------------------------------

void CKTKSkinObjectFrame::DrawFrame(CDC* pDC)
{
    CKTKSkinManagerSchema* pSchema = GetSchema();
    // A non-zero nesting count means the system is working on the frame with the skin stepped
    // aside, and painting now would interfere.
    if (m_nNcNesting || !pSchema)
        return;
    pSchema->DrawWindowFrame(pDC, this);

    KTK_SKINSCROLLBAR_POSINFO& horz = m_spi[SB_HORZ];
    KTK_SKINSCROLLBAR_POSINFO& vert = m_spi[SB_VERT];
    // During a thumb drag the bar is painted from the values already in m_spi, so that a repaint
    // does not set them up anew under the drag.
    BOOL bDragging = m_pSBTrack && m_pSBTrack->bDragging;
    for (KTK_SKINSCROLLBAR_POSINFO* pInfo : {&vert, &horz}) {
        if (!pInfo->bVisible)
            continue;
        if (!bDragging)
            SetupScrollBarInfo(pInfo);
        CKTKBufferDCEx dcBuffer(pDC->m_hDC, pInfo->rcBar);
        DrawScrollBar(&dcBuffer, pInfo);
    }
    if (horz.bVisible && vert.bVisible) {
        // The corner lies beyond the ends of both bars. With the horizontal bar at x 0 to 183, y
        // 183 to 200 and the vertical at x 183 to 200, y 0 to 183, it is 183, 183 to 200, 200.
        CRect rcCorner(horz.rcBar.right, vert.rcBar.bottom, vert.rcBar.right, horz.rcBar.bottom);
        if (KTKWindowExStyle(m_hWnd) & WS_EX_LEFTSCROLLBAR)
            rcCorner = CRect(vert.rcBar.left, vert.rcBar.bottom, horz.rcBar.left, horz.rcBar.bottom);
        pDC->FillSolidRect(&rcCorner, pSchema->GetFaceColor());
        if (HasSizeGrip()) {
            if (CKTKSkinManagerClass* pClass = m_pManager->GetSkinClass(L"SCROLLBAR", m_pSchema))
                pClass->DrawThemeBackground(pDC, kScrollBarPartSizeBox, kSizeBoxRightAlign, &rcCorner);
        }
    }
}

void CKTKSkinObjectFrame::RedrawFrame()
{
    // Without skinned frames the window is asked to paint its own; a WM_NCPAINT wParam of 1 means
    // the whole frame.
    if (m_pManager && (m_pManager->GetApplyOptions() & SKIN_APPLY_FRAME)) {
        CWindowDC dc(this);
        DrawFrame(&dc);
    } else {
        ::SendMessageW(m_hWnd, WM_NCPAINT, 1, 0);
    }
}

BOOL CKTKSkinObjectFrame::RefreshMenuBar()
{
    // Forgetting the styles makes the next UpdateButtons rebuild the buttons even though the
    // window's styles are unchanged.
    m_dwLastStyle = m_dwLastExStyle = static_cast<DWORD>(-1);
    UpdateMenuBar();
    RedrawFrame();
    return TRUE;
}

// Runs one frame calculation with the caption and scroll bar styles taken off, then puts them
// back, so that the calculation behind the skin finds no such parts.
void CKTKSkinObjectFrame::RefreshFrameStyle()
{
    if (!m_pManager || !(m_pManager->GetApplyOptions() & SKIN_APPLY_FRAME))
        return;
    constexpr DWORD kSystemParts = WS_DLGFRAME | WS_VSCROLL | WS_HSCROLL;
    DWORD dwStyle = KTKWindowStyle(m_hWnd);
    if (!(dwStyle & kSystemParts))
        return;
    // The count makes IsPassThroughMessage let the style and size messages by and keeps DrawFrame
    // quiet. Each increment needs its decrement, or the frame would stop painting for good.
    m_nNcNesting++;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, dwStyle & ~kSystemParts);
    // With wParam FALSE the message takes a plain rectangle. The adjusted result is dropped, since
    // the message is sent for its effect on the window.
    CRect rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    ::SendMessageW(m_hWnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rcWindow));
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, dwStyle);
    m_nNcNesting--;
}

void CKTKSkinObjectFrame::UpdateRegion(int cx, int cy)
{
    // SetWindowRgn sends position messages whose handlers call back here, so the flag stops the
    // recursion.
    if (m_bInUpdateRegion)
        return;
    m_bInUpdateRegion = TRUE;
    if (!HasCaption()) {
        if (m_bRegion) {
            ::SetWindowRgn(m_hWnd, nullptr, TRUE);
            m_bRegion = FALSE;
        }
    } else if (m_szLast != CSize(cx, cy)) {
        CKTKSkinManagerSchema* pSchema = GetSchema();
        // The system owns a region once SetWindowRgn has accepted it, so the handle is not kept or
        // deleted here. m_bRegion only records that one was set and must be removed later.
        if (m_pManager && m_pManager->IsEnabled() && pSchema && (m_pManager->GetApplyOptions() & SKIN_APPLY_FRAME)) {
            ::SetWindowRgn(m_hWnd, pSchema->CalcWindowRegion(this, cx, cy), TRUE);
            m_bRegion = TRUE;
        } else if (m_bRegion) {
            ::SetWindowRgn(m_hWnd, nullptr, TRUE);
            m_bRegion = FALSE;
        }
    }
    // The size is recorded even when no region was set, so gaining a caption at the same size
    // needs m_szLast reset first, as the style change handler does.
    m_szLast = CSize(cx, cy);
    m_bInUpdateRegion = FALSE;
}

// Resizes the window by the difference between the skinned and the system frame, so that its
// client area keeps the size the program asked for, then shapes it.
void CKTKSkinObjectFrame::AdjustFrameToSkin()
{
    if (!HasCaption() || !m_pManager || !m_pManager->IsEnabled())
        return;
    DWORD dwStyle = KTKWindowStyle(m_hWnd);
    DWORD dwExStyle = KTKWindowExStyle(m_hWnd);
    CRect rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    if ((m_pManager->GetApplyOptions() & SKIN_APPLY_METRICS) && !(dwStyle & WS_CHILD)) {
        BOOL bMenu = ::GetMenu(m_hWnd) != nullptr;
        CRect rcSkin(0, 0, 0, 0);
        ::AdjustWindowRectEx(&rcSkin, dwStyle, bMenu, dwExStyle);
        CRect rcSystem(0, 0, 0, 0);
        KTKSkinSystemAdjustWindowRectEx(&rcSystem, dwStyle, bMenu, dwExStyle);
        // If the skin's frame takes 16 by 40 and the system's 16 by 32, a window of 400 by 300
        // becomes 400 by 308.
        int cx = rcWindow.Width() + rcSkin.Width() - rcSystem.Width();
        int cy = rcWindow.Height() + rcSkin.Height() - rcSystem.Height();
        if (cx != rcWindow.Width() || cy != rcWindow.Height()) {
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, cx, cy,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
            ::GetWindowRect(m_hWnd, &rcWindow);
        }
    }
    // Done even when no resize was needed, since the region may not have been set yet.
    UpdateRegion(rcWindow.Width(), rcWindow.Height());
}

// --- Skin changes ------------------------------------------------------------------------

void CKTKSkinObjectFrame::OnSkinSwitched(BOOL bWasLoaded, BOOL bIsLoaded)
{
    if (bIsLoaded) {
        RefreshFrameStyle();
        // A window skinned only now has no activation history in this object, so it is asked how
        // its caption is drawn.
        if (!bWasLoaded)
            m_bActive = ::SendMessageW(m_hWnd, kWmIsActiveIcon, 0, 0) != 0;
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ReloadMetrics();
    // Another skin can shape the same size differently, so UpdateRegion must not find the size
    // unchanged.
    m_szLast = CSize(0, 0);
    CRect rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    UpdateRegion(rcWindow.Width(), rcWindow.Height());
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CKTKSkinObjectFrame::ReloadMetrics()
{
    m_szLast = CSize(0, 0);
    ::PostMessageW(m_hWnd, WM_SYSCOLORCHANGE, 0, 0);
}

void CKTKSkinObjectFrame::OnAttached(LPCREATESTRUCT lpcs, BOOL bAtCreation)
{
    CKTKSkinObject::OnAttached(lpcs, bAtCreation);
    // At creation the adjustment waits for OnCreateMessage, which runs it after the window's own
    // WM_CREATE handling has succeeded.
    if (!bAtCreation)
        AdjustFrameToSkin();
}

void CKTKSkinObjectFrame::OnDetached(BOOL bWindowDestroyed)
{
    // A window that lives on must lose the skin's shape and recalculate its frame. A destroyed one
    // needs neither, and its handle is no longer usable.
    if (m_bRegion && !bWindowDestroyed && ::IsWindow(m_hWnd)) {
        ::SetWindowRgn(m_hWnd, nullptr, TRUE);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    m_bRegion = FALSE;
}

// --- Message routes ----------------------------------------------------------------------

BOOL CKTKSkinObjectFrame::HandleCtlColor(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // For a combo box the request is left unanswered here, so its own processing chooses the
    // colours.
    if (m_strSkinClassName == L"COMBOBOX")
        return FALSE;
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    if (!pMetrics)
        return FALSE;
    auto hDC = reinterpret_cast<HDC>(wParam);
    switch (nMessage) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        ::SetBkColor(hDC, GetColor(COLOR_WINDOW));
        ::SetTextColor(hDC, GetColor(COLOR_WINDOWTEXT));
        lResult = reinterpret_cast<LRESULT>(pMetrics->m_brushWindow);
        return TRUE;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
        // The CTLCOLOR_ codes follow the message order from WM_CTLCOLORMSGBOX: WM_CTLCOLORSTATIC
        // is 0x138, and 0x138 - 0x132 = 6 is CTLCOLOR_STATIC.
        UINT nCtlColor = nMessage - WM_CTLCOLORMSGBOX;
        if (!CWnd::GrayCtlColor(hDC, reinterpret_cast<HWND>(lParam), nCtlColor, pMetrics->m_brushDialog, 0))
            return FALSE;
        lResult = reinterpret_cast<LRESULT>(GetTabPageBrush(hDC, reinterpret_cast<HWND>(lParam), nCtlColor));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CKTKSkinObjectFrame::HandleSubclassedMessage(UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    if (nMessage >= WM_CTLCOLOREDIT && nMessage <= WM_CTLCOLORSTATIC && nMessage != WM_CTLCOLORSCROLLBAR) {
        // Such a message is refused on this route and answered in HandleDefaultProcMessage, after
        // the program has had its chance to choose colours.
        if (PrefersDefaultProcRoute(nMessage))
            return FALSE;
        return HandleCtlColor(nMessage, wParam, lParam, lResult);
    }
    // The page is filled from its own origin, so the texture starts at the client's top left
    // corner.
    if (nMessage == WM_ERASEBKGND && m_nDialogKind == KTK_SKIN_FRAME_PROPERTYPAGE && GetMetrics()) {
        auto hDC = reinterpret_cast<HDC>(wParam);
        CRect rcClient;
        ::GetClientRect(m_hWnd, &rcClient);
        ::SetBrushOrgEx(hDC, 0, 0, nullptr);
        ::FillRect(hDC, &rcClient, GetTabPageBrush(hDC, m_hWnd, CTLCOLOR_DLG));
        lResult = TRUE;
        return TRUE;
    }
    return CKTKSkinObject::HandleSubclassedMessage(nMessage, wParam, lParam, lResult);
}

BOOL CKTKSkinObjectFrame::HandleDefaultProcMessage(UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    if (nMessage >= WM_CTLCOLOREDIT && nMessage <= WM_CTLCOLORSTATIC && nMessage != WM_CTLCOLORSCROLLBAR)
        return HandleCtlColor(nMessage, wParam, lParam, lResult);
    return CKTKSkinObject::HandleDefaultProcMessage(nMessage, wParam, lParam, lResult);
}

BOOL CKTKSkinObjectFrame::IsPassThroughMessage(UINT nMessage)
{
    // A click while Alt is down makes it a combination, so releasing Alt must no longer open the
    // menu. This query therefore changes state as well as answering.
    if (nMessage >= WM_LBUTTONDOWN && nMessage <= WM_MBUTTONDBLCLK)
        s_bPendingAlt = FALSE;
    BOOL bApplyFrame = m_pManager && (m_pManager->GetApplyOptions() & SKIN_APPLY_FRAME);
    if (nMessage == WM_ENTERIDLE && bApplyFrame && HasCaption()
        && (KTKWindowStyle(m_hWnd) & (WS_VISIBLE | WS_MINIMIZE)) == (WS_VISIBLE | WS_MINIMIZE))
        RedrawFrame();
    // While the nesting count is up, these are the messages by which the system recalculates its
    // own frame, so the skin must not alter them.
    if (m_nNcNesting && (nMessage == WM_STYLECHANGING || nMessage == WM_STYLECHANGED || nMessage == WM_NCCALCSIZE))
        return TRUE;
    // With frames not skinned, the messages that size, hit-test or paint the frame all go to the
    // window untouched.
    if (!bApplyFrame) {
        switch (nMessage) {
        case WM_WINDOWPOSCHANGING:
        case WM_WINDOWPOSCHANGED:
        case WM_NCCALCSIZE:
        case WM_NCHITTEST:
        case WM_NCPAINT:
        case WM_NCACTIVATE:
        case WM_NCMOUSEMOVE:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
        case WM_NCMOUSELEAVE:
        case WM_PRINT:
            return TRUE;
        default:
            break;
        }
    }
    return CKTKSkinObject::IsPassThroughMessage(nMessage);
}
