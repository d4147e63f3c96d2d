// A control while its bars are customized: whether it may move, dragging
// it to another place or bar, and tracking a new width from its edge.

#include "toolkit/commandbars/Control.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/commandbars/CaptureMessagePump.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/CustomizeDropSource.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ResourceManager.h"

namespace {

// The command id and code a control answers by redrawing itself.
constexpr UINT kRedrawControlId = 1;
constexpr int kRedrawControlCode = -2;
// How near an edge a press starts a resize.
constexpr int kResizeEdge = 3;
constexpr int kTrackerWidth = 2;

// The tracker: a frame of inverted strips on the desktop.
void DrawTrackerRect(HDC hDC, const CRect& rc)
{
    ::PatBlt(hDC, rc.left, rc.top, rc.Width(), kTrackerWidth, DSTINVERT);
    ::PatBlt(hDC, rc.left, rc.bottom - kTrackerWidth, rc.Width(), kTrackerWidth, DSTINVERT);
    ::PatBlt(hDC, rc.left, rc.top + kTrackerWidth, kTrackerWidth, rc.Height() - 2 * kTrackerWidth, DSTINVERT);
    ::PatBlt(hDC, rc.right - kTrackerWidth, rc.top + kTrackerWidth, kTrackerWidth, rc.Height() - 2 * kTrackerWidth,
             DSTINVERT);
}

} // namespace

// Only this exact pair of id and code is consumed; other commands go on to the CCmdTarget message
// maps.
BOOL CKTKControl::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == kRedrawControlId && nCode == kRedrawControlCode) {
        RedrawParent(FALSE);
        return TRUE;
    }
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Design mode comes first: it makes even a control with ktkFlagNoMovable, or one on a bar that is
// not customizable, movable.
BOOL CKTKControl::IsCustomizeMovable() const
{
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (pCommandBars && pCommandBars->IsDesignMode())
        return TRUE;
    return m_pParent && m_pParent->IsCustomizable() && (m_dwFlags & ktkFlagNoMovable) == 0;
}

// Each edge reaches three pixels to both sides: with left 100 and right 160, x from 97 to 103 and
// from 157 to 163 hits, as long as y lies from top to bottom, both included.
BOOL CKTKControl::IsOnResizeEdge(CPoint point) const
{
    if (point.y < m_rcControl.top || point.y > m_rcControl.bottom)
        return FALSE;
    return std::abs(point.x - m_rcControl.left) <= kResizeEdge || std::abs(point.x - m_rcControl.right) <= kResizeEdge;
}

void CKTKControl::ResetParentSelection(CKTKControl*, CPoint, int&)
{
    if (!m_pParent)
        return;
    // The site may delete the bar, or take this control off it, as the open
    // popup closes.
    const CKTKHeldReference holdThis(this);
    // Kept in a local, since m_pParent may have changed once the popup is closed.
    CKTKCommandBar* pBar = m_pParent;
    const CKTKHeldReference holdBar(pBar);
    pBar->SetPopupedControl(-1);
    if (holdBar.IsLast() || holdThis.IsLast())
        return;
    pBar->ClearSelection();
}

BOOL CKTKControl::IsCustomizeDragOverAvail(CKTKCommandBar*, CPoint, int&)
{
    return TRUE;
}

// Closes another control's popup, then either tracks a resize or selects the control and runs the
// whole drag before returning. Afterwards the control may be off its bar or gone, so a caller that
// still needs it must hold its own reference.
void CKTKControl::CustomizeStartDrag(CPoint point)
{
    CKTKCommandBar* pBar = m_pParent;
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (!pBar || !pCommandBars)
        return;
    if (pBar->GetPopuped() != -1 && pBar->GetPopuped() != m_nIndex) {
        // The site may delete the bar, or take this control off it, as the
        // open popup closes.
        const CKTKHeldReference holdThis(this);
        const CKTKHeldReference holdBar(pBar);
        pBar->SetPopupedControl(-1);
        if (holdBar.IsLast() || holdThis.IsLast())
            return;
    }
    pBar->ClearSelection();
    // Only a control that is already selected can be resized, so a first press near an edge
    // selects and drags it. A cancelled resize returns TRUE as well, which keeps a drag from
    // following it.
    if (pCommandBars->GetCustomizeSelected() == this && IsCustomizeResizeAllowed() && CustomizeStartResize(point))
        return;
    pCommandBars->SetCustomizeSelected(this);
    if (m_dwFlags & ktkFlagNoMovable)
        return;

    // A drop may take the control off its bar; these references keep both objects alive for the
    // clean-up below and are paired with the two releases at the end.
    InternalAddRef();
    pBar->InternalAddRef();
    const int nDropEffect = pCommandBars->GetDropSource()->DoDragDrop(this, FALSE);
    if (nDropEffect == ktkDropMove || nDropEffect == ktkDropNone) {
        // The drop made a copy (now selected) or threw the control away.
        CKTKControl* pSelected = pCommandBars->GetCustomizeSelected();
        if (pSelected)
            pSelected->InternalAddRef();
        pCommandBars->SetCustomizeSelected(nullptr);
        CKTKControls* pControls = m_pControls;
        if (pControls) {
            // The group start passes to the next control, and a control that becomes the first
            // loses its own. Both steps need m_nIndex and so come before Remove. When a first
            // control with a group start goes, the second has the flag set and then cleared.
            if (m_bBeginGroup)
                if (CKTKControl* pNext = pControls->GetAt(m_nIndex + 1))
                    pNext->SetBeginGroup(TRUE);
            if (m_nIndex == 0)
                if (CKTKControl* pSecond = pControls->GetAt(1))
                    pSecond->SetBeginGroup(FALSE);
            pControls->Remove(this);
            pBar->RepositionBar();
            pBar->Redraw();
        }
        if (pSelected) {
            // The control has just been removed, so it must not become the selection again; a copy
            // made by the drop does.
            pCommandBars->SetCustomizeSelected(pSelected == this ? nullptr : pSelected);
            pSelected->InternalRelease();
        }
    }
    pBar->InternalRelease();
    // This may destroy the control, so no member may be touched after it.
    InternalRelease();
}

// TRUE means that tracking took place, whether or not the width changed; FALSE lets the caller go
// on to a drag.
BOOL CKTKControl::CustomizeStartResize(CPoint point)
{
    CKTKCommandBar* pBar = m_pParent;
    if (!pBar || !pBar->GetSafeHwnd() || !IsOnResizeEdge(point))
        return FALSE;
    // On a control so narrow that both edges are in reach, the left one is taken.
    const BOOL bLeftEdge = std::abs(point.x - m_rcControl.left) <= kResizeEdge;
    const HWND hWndBar = pBar->GetSafeHwnd();
    CRect rcStart = m_rcControl;
    pBar->ClientToScreen(&rcStart);
    CRect rcTrack = rcStart;
    const int nMinWidth = std::max(0, GetCustomizeMinWidth());

    ::SetCapture(hWndBar);
    ::SetCursor(KTKGetResourceManager()->LoadCursor(KTK_IDC_RESIZE_CONTROL));
    // The lock stops other windows from painting over the inverted strips, and
    // DCX_LOCKWINDOWUPDATE lets this DC draw in spite of it.
    const HWND hWndDesktop = ::GetDesktopWindow();
    ::LockWindowUpdate(hWndDesktop);
    const HDC hDC = ::GetDCEx(hWndDesktop, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    // Inverting twice restores the screen, so each drawing of a rectangle is matched by a second
    // one with the same rectangle before it changes or tracking ends.
    DrawTrackerRect(hDC, rcTrack);

    BOOL bCommit = FALSE;
    CKTKCaptureMessagePump pump(hWndBar);
    pump.Run([&](const MSG& msg) {
        if (msg.message == WM_LBUTTONUP) {
            bCommit = TRUE;
            return ktkCaptureEnd;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            return ktkCaptureEnd;
        if (msg.message != WM_MOUSEMOVE)
            return ktkCaptureDispatch;
        // The coordinates are signed: left of the window a low word of 0xFFFB means -5, not 65531.
        POINT pt{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
        ::ClientToScreen(msg.hwnd, &pt);
        // The opposite edge stays put and limits the move: with right at 200 and a minimum width
        // of 30, left stops at 170.
        CRect rcNew = rcTrack;
        if (bLeftEdge)
            rcNew.left = std::min<LONG>(pt.x, rcNew.right - nMinWidth);
        else
            rcNew.right = std::max<LONG>(pt.x, rcNew.left + nMinWidth);
        if (rcNew != rcTrack) {
            DrawTrackerRect(hDC, rcTrack);
            rcTrack = rcNew;
            DrawTrackerRect(hDC, rcTrack);
        }
        return ktkCaptureHandled;
    });

    DrawTrackerRect(hDC, rcTrack);
    ::ReleaseDC(hWndDesktop, hDC);
    ::LockWindowUpdate(nullptr);
    if (::GetCapture() == hWndBar)
        ::ReleaseCapture();
    pump.RepostQuit();
    if (bCommit && rcTrack.Width() != rcStart.Width()) {
        int nWidth = rcTrack.Width();
        // On a popup the tracked rectangle includes the icon column but the stored width does not:
        // 120 tracked with a column of 24 stores 96.
        if (pBar->GetType() == ktkBarTypePopup)
            nWidth -= GetPaintManager()->GetPopupIconColumnWidth(pBar);
        SetWidth(nWidth);
        pBar->RepositionBar();
        pBar->Redraw();
    }
    return TRUE;
}
