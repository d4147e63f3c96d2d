/*
 * Skins the client window of an MDI frame. From OnAttached to OnDetached it is linked both ways
 * with the skin object of the parent frame and holds a reference on it. The scrolling and
 * activation handlers run the existing handling first and redraw the scroll bars afterwards.
 * Sizing fits a maximised skinned child to the client, and the arranging messages share one
 * handler that prepares the child frames, lets the system move them and then redraws them.
 */
#include "toolkit/skin/SkinObjectMDIClient.h"

#include "toolkit/skin/SkinManager.h"

IMPLEMENT_DYNCREATE(CKTKSkinObjectMDIClient, CKTKSkinObjectFrame)

namespace {

// The MDI client's own message that recalculates its scroll range after a
// child moved.
constexpr UINT kWmMdiChildScroll = 0x003F;
constexpr UINT kRefreshFrameDelayMs = 1000;

} // namespace

BEGIN_MESSAGE_MAP(CKTKSkinObjectMDIClient, CKTKSkinObjectFrame)
    ON_MESSAGE(WM_VSCROLL, &CKTKSkinObjectMDIClient::OnVScrollMessage)
    ON_MESSAGE(WM_HSCROLL, &CKTKSkinObjectMDIClient::OnHScrollMessage)
    ON_MESSAGE(kWmMdiChildScroll, &CKTKSkinObjectMDIClient::OnChildScrollMessage)
    ON_MESSAGE(WM_NCACTIVATE, &CKTKSkinObjectMDIClient::OnNcActivateMessage)
    ON_MESSAGE(WM_SIZE, &CKTKSkinObjectMDIClient::OnSizeMessage)
    ON_MESSAGE(WM_MDIICONARRANGE, &CKTKSkinObjectMDIClient::OnArrangeMessage)
    ON_MESSAGE(WM_MDICASCADE, &CKTKSkinObjectMDIClient::OnArrangeMessage)
    ON_MESSAGE(WM_MDITILE, &CKTKSkinObjectMDIClient::OnArrangeMessage)
END_MESSAGE_MAP()

// The client's own procedure lives in the system but must see the skin's
// handling first, so it is always subclassed.
CKTKSkinObjectMDIClient::CKTKSkinObjectMDIClient()
{
    m_bForceSubclass = TRUE;
}

void CKTKSkinObjectMDIClient::OnAttached(LPCREATESTRUCT lpcs, BOOL bAtCreation)
{
    // During creation the parent comes from the creation data; a window that already exists is
    // asked for it.
    HWND hWndFrame = lpcs ? lpcs->hwndParent : ::GetParent(m_hWnd);
    const CKTKSkinObjectHold frame = m_pManager->HoldSkinObject(hWndFrame);
    if (auto pFrame = frame.As<CKTKSkinObjectFrame>()) {
        m_pParentFrame = pFrame;
        pFrame->m_pMDIClient = this;
        // The local hold ends with this method, so the stored pointer needs its own reference,
        // given back in OnDetached.
        pFrame->InternalAddRef();
    }
    CKTKSkinObjectFrame::OnAttached(lpcs, bAtCreation);
}

void CKTKSkinObjectMDIClient::OnDetached(BOOL bWindowDestroyed)
{
    if (m_pParentFrame) {
        CKTKSkinObjectFrame* pFrame = m_pParentFrame;
        m_pParentFrame = nullptr;
        pFrame->m_pMDIClient = nullptr;
        // Released last, when neither object points to the other any more, because pFrame is not
        // to be used after this.
        pFrame->InternalRelease();
    }
    CKTKSkinObjectFrame::OnDetached(bWindowDestroyed);
}

BOOL CKTKSkinObjectMDIClient::PrefersDefaultProcRoute(UINT nMessage)
{
    return nMessage == WM_SKINFRAMEWORK_QUERYSTATE;
}

// Collects the direct children whose skin object is a frame, in Z order, and skips the others.
// Callers may therefore use As<CKTKSkinObjectFrame>() on each entry without a null check. The list
// is a snapshot and does not follow later changes.
std::vector<CKTKSkinObjectHold> CKTKSkinObjectMDIClient::GetChildFrames() const
{
    std::vector<CKTKSkinObjectHold> frames;
    for (HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD); hWndChild;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        CKTKSkinObjectHold frame = m_pManager->HoldSkinObject(hWndChild);
        if (frame.As<CKTKSkinObjectFrame>())
            frames.push_back(std::move(frame));
    }
    return frames;
}

// --- Messages ---------------------------------------------------------------------------

LRESULT CKTKSkinObjectMDIClient::OnVScrollMessage(WPARAM, LPARAM)
{
    // The default handling moves the scroll position, so the bar is redrawn after it; drawn
    // earlier, it would show the old position.
    LRESULT lResult = Default();
    RedrawScrollBar(SB_VERT);
    return lResult;
}

LRESULT CKTKSkinObjectMDIClient::OnHScrollMessage(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    RedrawScrollBar(SB_HORZ);
    return lResult;
}

LRESULT CKTKSkinObjectMDIClient::OnChildScrollMessage(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    RedrawScrollBar(SB_VERT);
    RedrawScrollBar(SB_HORZ);
    return lResult;
}

LRESULT CKTKSkinObjectMDIClient::OnNcActivateMessage(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = CKTKSkinObjectFrame::OnNcActivateMessage(wParam, lParam);
    RedrawScrollBar(SB_VERT);
    RedrawScrollBar(SB_HORZ);
    return lResult;
}

// A maximised skinned child covers the client with its skinned border just
// outside it, as a maximised window's border lies outside the screen.
LRESULT CKTKSkinObjectMDIClient::OnSizeMessage(WPARAM, LPARAM lParam)
{
    // Both options must be set; with just one of them the system's own sizing stays in force.
    constexpr DWORD kSizing = SKIN_APPLY_METRICS | SKIN_APPLY_FRAME;
    if ((m_pManager->GetApplyOptions() & kSizing) != kSizing)
        return Default();
    auto hWndChild = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0));
    if (!hWndChild || !(::GetWindowLongPtrW(hWndChild, GWL_STYLE) & WS_MAXIMIZE))
        return Default();
    const CKTKSkinObjectHold child = m_pManager->HoldSkinObject(hWndChild);
    auto pChild = child.As<CKTKSkinObjectFrame>();
    if (!pChild || !pChild->IsSkinEnabled())
        return Default();
    // With borders of 8 left, right and bottom and 30 at the top, a client of 800 by 600 puts the
    // child at (-8, -30) with a size of 816 by 638, so its inner area matches the client exactly.
    const CRect b = pChild->GetFrameBorders();
    const int cx = static_cast<short>(LOWORD(lParam));
    const int cy = static_cast<short>(HIWORD(lParam));
    ::MoveWindow(hWndChild, -b.left, -b.top, cx + b.left + b.right, cy + b.top + b.bottom, TRUE);
    return 0;
}

// The children's frames are measured but not drawn while the system moves
// them, and drawn once when it is done.
LRESULT CKTKSkinObjectMDIClient::OnArrangeMessage(WPARAM, LPARAM)
{
    // An arrange message that arrives while another is being handled gets the default handling
    // alone, so the frames are not prepared twice.
    if (m_bArranging)
        return Default();
    m_bArranging = TRUE;
    // The children are held: one child's procedure may destroy another.
    for (const CKTKSkinObjectHold& frame : GetChildFrames()) {
        auto pFrame = frame.As<CKTKSkinObjectFrame>();
        // A message sent to an earlier child may have destroyed this window; the hold keeps the
        // object valid, not the window.
        if (!::IsWindow(pFrame->m_hWnd))
            continue;
        CRect rcWindow;
        ::GetWindowRect(pFrame->m_hWnd, &rcWindow);
        // The count must go up and down in pairs around the send. The hold makes the second access
        // valid even if the window is destroyed meanwhile.
        pFrame->m_nNcNesting++;
        ::SendMessageW(pFrame->m_hWnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rcWindow));
        pFrame->m_nNcNesting--;
        ::SetTimer(pFrame->m_hWnd, KTK_SKIN_TIMER_REFRESHFRAME, kRefreshFrameDelayMs, &FrameTimerProc);
    }
    Default();
    m_bArranging = FALSE;
    // The children are listed again because the list from before the move may be out of date by
    // now.
    for (const CKTKSkinObjectHold& frame : GetChildFrames())
        frame.As<CKTKSkinObjectFrame>()->RedrawFrame();
    return 0;
}
