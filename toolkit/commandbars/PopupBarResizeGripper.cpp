// The resize gripper of a popup holding a gallery: the strip under the
// items by which the user sizes the gallery, in whole rows, while the
// popup follows.

#include "toolkit/commandbars/PopupBar.h"

#include "framework/WndMessageMap.h"
#include "toolkit/commandbars/CaptureMessagePump.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/GalleryItems.h"
#include "toolkit/commandbars/KeyboardTipsKeeper.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ShadowManager.h"

#include <algorithm>

namespace {

// The gallery's height for a pointer that asks nHeight: whole rows of
// items nearest to it, and at least as many rows as its minimum needs, so
// that no row is cut at the bottom.
int WholeRowsHeight(const CKTKControlGallery* pGallery, int nHeight, int nMinHeight)
{
    const CKTKGalleryItems* pItems = pGallery->GetItems();
    const int nItem = pItems ? pItems->GetItemSize().cy : 0;
    if (nItem <= 0)
        return std::max(nHeight, nMinHeight);
    const CRect rcBorders = pGallery->GetBorders();
    const int nBorders = rcBorders.top + rcBorders.bottom;
    const int nMinRows = std::max(1, (nMinHeight - nBorders + nItem - 1) / nItem);
    const int nRows = std::max(nMinRows, (nHeight - nBorders + nItem / 2) / nItem);
    return nBorders + nRows * nItem;
}

} // namespace

CKTKControlGallery* CKTKPopupBar::GetResizeGallery() const
{
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        auto* pGallery = dynamic_cast<CKTKControlGallery*>(pControl);
        if (pGallery && pControl->GetType() == ktkControlGallery && pControl->IsVisible())
            return pGallery;
    }
    return nullptr;
}

BOOL CKTKPopupBar::HitTestResizeGripper(CPoint point) const
{
    if (m_nResizeKind == ktkResizeNone || !m_rcResizeGripper.PtInRect(point))
        return FALSE;
    if (m_nResizeKind == ktkResizeHeight)
        return TRUE;
    return point.x >= m_rcResizeGripper.right - m_rcResizeGripper.Height();
}

void CKTKPopupBar::TrackResizeGripper(CPoint point)
{
    const HWND hWndCapture = ::GetCapture();
    CKTKControlGallery* pGallery = GetResizeGallery();
    if ((hWndCapture && hWndCapture != m_hWnd) || !pGallery)
        return;
    const int nKind = m_nResizeKind;
    const CSize szSaved(pGallery->GetWidth(), pGallery->GetRect().Height());
    const CSize szMin(pGallery->GetCustomizeMinWidth(), pGallery->GetCustomizeMinHeight());
    // Both sizes are set from the saved ones, so a size held at its
    // minimum grows again only once the pointer is back past the start.
    auto setSize = [&](CSize sz, BOOL bDragged) {
        if (nKind & ktkResizeWidth)
            pGallery->SetWidth(std::max(sz.cx, szMin.cx));
        if (nKind & ktkResizeHeight)
            pGallery->SetHeight(bDragged ? WholeRowsHeight(pGallery, sz.cy, szMin.cy) : sz.cy);
        ResizeToContent();
    };
    SetPopupedControl(-1, FALSE);
    SetSelected(-1, 0);
    // The site told may have closed the popup, or taken its gallery: there
    // is nothing left to size then.
    if (!m_hWnd || !m_nTrackingMode || GetResizeGallery() != pGallery)
        return;

    // Screen points: a right-to-left popup moves its left edge as it grows.
    CPoint ptStart = point;
    ClientToScreen(&ptStart);
    CPoint ptLast = ptStart;
    const BOOL bRightToLeft = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    SetCapture();
    CKTKCaptureMessagePump pump(m_hWnd);
    pump.Run([&](const MSG& msg) {
        switch (msg.message) {
        case WM_LBUTTONUP:
            return ktkCaptureEnd;
        case WM_MOUSEMOVE: {
            if (msg.hwnd != m_hWnd)
                return ktkCaptureHandled;
            const CPoint pt = ScreenPointOf(msg);
            if (pt == ptLast)
                return ktkCaptureHandled;
            ptLast = pt;
            const int dx = pt.x - ptStart.x;
            setSize(CSize(szSaved.cx + (bRightToLeft ? -dx : dx), szSaved.cy + pt.y - ptStart.y), TRUE);
            return ktkCaptureHandled;
        }
        case WM_KEYDOWN:
            if (msg.wParam != VK_ESCAPE)
                return ktkCaptureHandled;
            setSize(szSaved, FALSE);
            return ktkCaptureEnd;
        default:
            return msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST ? ktkCaptureHandled : ktkCaptureDispatch;
        }
    });
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    pump.RepostQuit();
}

void CKTKPopupBar::ResizeToContent()
{
    if (m_bInLayout || !m_hWnd || !m_nTrackingMode)
        return;
    // Tips come back for controls the layout rebuilt or moved.
    const CKTKKeyboardTipsKeeper keyboardTips(this);
    const CSize sz = CalcDynamicLayout(0, 0);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rc(rcWindow.TopLeft(), sz);
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        rc.OffsetRect(rcWindow.right - rc.right, 0);
    if (rc != rcWindow) {
        ::SetWindowRgn(m_hWnd, nullptr, FALSE);
        ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                       SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
        CKTKPaintManager* pPaintManager = GetPaintManager();
        pPaintManager->SetCommandBarRegion(this);
        pPaintManager->GetShadowManager()->OffsetShadow(this, rc.Width() - rcWindow.Width(),
                                                        rc.Height() - rcWindow.Height());
    }
    Redraw(nullptr, TRUE);
}
