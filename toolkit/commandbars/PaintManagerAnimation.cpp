// The animations with which popup bars appear and expand. Both draw
// straight onto the popup's window DC from an off-screen image of the
// finished bar and block the UI thread for about the animation time.

#include "toolkit/commandbars/PaintManager.h"

#include <vector>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/AlphaBitmaps.h"

// Kinds 2 and 3 copy straight from the source DC, and their last step lays down the whole image.
// Kind 4 mixes old and new pixels in memory and sends each mix through DrawAnimationFrame.
void CKTKPaintManager::AnimatePopupBar(CDC* pDestDC, CDC* pSrcDC, CRect rc, int nKind)
{
    const int nSteps = m_nAnimationSteps;
    // Also guards the divisions by nSteps below.
    if (nSteps <= 0)
        return;
    const int cx = rc.Width();
    const int cy = rc.Height();
    // Whole milliseconds, so 100 over 10 steps gives 10; a time shorter than the step count gives
    // 0 and the steps run without a pause.
    const DWORD dwStepTime = static_cast<DWORD>(m_nAnimationTime / nSteps);

    switch (nKind) {
    case 2:
        for (int i = 1; i <= nSteps; i++) {
            const int w = cx * i / nSteps;
            const int h = cy * i / nSteps;
            // The source offset keeps the image's bottom-right corner on the growing edge: with cx
            // 200 and 10 steps, step 1 shows the rightmost 20 columns at x 0.
            pDestDC->BitBlt(0, 0, w, h, pSrcDC, rc.right - w, rc.bottom - h, SRCCOPY);
            ::Sleep(dwStepTime);
        }
        break;
    case 3:
        for (int i = 1; i <= nSteps; i++) {
            const int h = i * cy / nSteps;
            // The strip comes from the bottom of the image, so the popup's lower edge leads and
            // its top row arrives last.
            pDestDC->BitBlt(0, 0, cx, h, pSrcDC, 0, cy - h, SRCCOPY);
            ::Sleep(dwStepTime);
        }
        break;
    case 4: {
        if (cx <= 0 || cy <= 0)
            return;
        HDC hMemDC = ::CreateCompatibleDC(pDestDC->GetSafeHdc());
        BYTE* pNew = nullptr;
        BYTE* pOld = nullptr;
        BYTE* pBlend = nullptr;
        HBITMAP hNew = KTKCreateDIBSection32(hMemDC, cx, cy, reinterpret_cast<void**>(&pNew));
        HBITMAP hOld = KTKCreateDIBSection32(hMemDC, cx, cy, reinterpret_cast<void**>(&pOld));
        HBITMAP hBlend = KTKCreateDIBSection32(hMemDC, cx, cy, reinterpret_cast<void**>(&pBlend));
        // If the DC or a bitmap could not be made, the fade is skipped and only the cleanup below
        // runs.
        if (hMemDC && hNew && hOld && hBlend) {
            HGDIOBJ hPrevious = ::SelectObject(hMemDC, hNew);
            ::BitBlt(hMemDC, 0, 0, cx, cy, pSrcDC->GetSafeHdc(), rc.left, rc.top, SRCCOPY);
            ::SelectObject(hMemDC, hOld);
            ::BitBlt(hMemDC, 0, 0, cx, cy, pDestDC->GetSafeHdc(), rc.left, rc.top, SRCCOPY);
            ::SelectObject(hMemDC, hBlend);
            ::GdiFlush();
            // hBlend stays selected while its bits are rewritten through pBlend. GdiFlush comes
            // first because GDI may batch the copies, and pNew and pOld are read directly here.
            // The loop stops before nSteps, so a single step draws nothing.
            for (int k = 1; k < nSteps; k++) {
                const DWORD dwStart = ::GetTickCount();
                // The weight of the new image rises with k: for 10 steps it runs from 25 to 229,
                // never reaching 255.
                BlendBitmapBits(pBlend, pOld, cx, cy, pNew, 255 * k / nSteps);
                DrawAnimationFrame(pDestDC, rc.TopLeft(), CDC::FromHandle(hMemDC), CSize(cx, cy));
                // The unsigned difference stays right when the tick count wraps; blending time is
                // taken off the pause.
                const DWORD dwSpent = ::GetTickCount() - dwStart;
                if (dwSpent < dwStepTime)
                    ::Sleep(dwStepTime - dwSpent);
            }
            ::SelectObject(hMemDC, hPrevious);
        }
        // Runs after hPrevious is back in the DC, since a bitmap still selected there cannot be
        // deleted.
        for (HBITMAP hBitmap : {hNew, hOld, hBlend}) {
            if (hBitmap)
                ::DeleteObject(hBitmap);
        }
        if (hMemDC)
            ::DeleteDC(hMemDC);
        break;
    }
    default:
        break;
    }
}

// Called once per fade step with the blended bitmap selected in pFrameDC; an override can put the
// frame on the popup in another way.
void CKTKPaintManager::DrawAnimationFrame(CDC* pDestDC, CPoint pt, CDC* pFrameDC, CSize sz)
{
    pDestDC->BitBlt(pt.x, pt.y, sz.cx, sz.cy, pFrameDC, 0, 0, SRCCOPY);
}

// Each step redraws the full image as alternating bands of common and rarely used controls, so
// common bands move as the rarely used ones grow. Band edges come from the control rectangles,
// which must therefore follow one another from top to bottom.
void CKTKPaintManager::AnimateExpanding(CKTKCommandBar* pBar, CDC* pDestDC, CDC* pSrcDC, BOOL bDownward)
{
    const int nSteps = m_nAnimationSteps;
    if (nSteps <= 0)
        return;
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    const int nWidth = rcClient.Width();
    const int nHeight = rcClient.Height();
    CKTKControls* pControls = pBar->GetControls();

    std::vector<CKTKControl*> controls;
    for (int i = 0; i < pControls->GetCount(); i++) {
        CKTKControl* pControl = pControls->GetAt(i);
        if (pControl->IsVisible())
            controls.push_back(pControl);
    }
    // A band of the source stretched onto the destination: rarely used
    // bands scaled by the step's factor.
    auto drawBand = [&](int nSrcTop, int nSrcBottom, int nDestTop, BOOL bRarely, double dFactor) {
        const int nSrcHeight = nSrcBottom - nSrcTop;
        const int nDestHeight = bRarely ? static_cast<int>(nSrcHeight * dFactor) : nSrcHeight;
        // A rarely used band can round down to zero height in early steps; it is skipped, and the
        // 0 returned leaves the next band's position unchanged.
        if (nSrcHeight > 0 && nDestHeight > 0)
            pDestDC->StretchBlt(0, nDestTop, nWidth, nDestHeight, pSrcDC, 0, nSrcTop, nWidth, nSrcHeight, SRCCOPY);
        return nDestHeight;
    };

    for (int c = 1; c <= nSteps; c++) {
        const double dFactor = static_cast<double>(c) / nSteps;
        // The first band counts as common even when the first control is rarely used; it then
        // holds just the margin above that control.
        BOOL bRarely = FALSE;
        if (bDownward) {
            // Example at factor 0.5, height 100, rarely used controls from 40 to 80: the bands
            // land at 0 to 40, 40 to 60 and 60 to 80.
            int nSrc = 0;
            int nDest = 0;
            for (CKTKControl* pControl : controls) {
                if (pControl->IsRarelyUsed() == bRarely)
                    continue;
                const int nTop = pControl->GetRect().top;
                nDest += drawBand(nSrc, nTop, nDest, bRarely, dFactor);
                nSrc = nTop;
                bRarely = !bRarely;
            }
            // The last band has no following control to close it, so it runs to the client bottom.
            drawBand(nSrc, nHeight, nDest, bRarely, dFactor);
        } else {
            // The walk goes from the bottom up, keeping the lower edge fixed: the same example
            // fills 20 to 100.
            int nSrc = nHeight;
            int nDest = nHeight;
            for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
                if ((*it)->IsRarelyUsed() == bRarely)
                    continue;
                const int nBottom = (*it)->GetRect().bottom;
                const int nBandHeight = nSrc - nBottom;
                // Computed ahead of drawBand, with the same rounding, because the band's top
                // depends on its drawn height.
                const int nDrawn = bRarely ? static_cast<int>(nBandHeight * dFactor) : nBandHeight;
                drawBand(nBottom, nSrc, nDest - nDrawn, bRarely, dFactor);
                nDest -= nDrawn;
                nSrc = nBottom;
                bRarely = !bRarely;
            }
            const int nDrawn = bRarely ? static_cast<int>(nSrc * dFactor) : nSrc;
            drawBand(0, nSrc, nDest - nDrawn, bRarely, dFactor);
        }
        ::Sleep(static_cast<DWORD>(m_nAnimationTime / nSteps));
    }
}
