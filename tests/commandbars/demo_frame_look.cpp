/*
 * Draws a themed window frame, with caption band, borders, title and caption buttons, and times
 * one repaint of it. The painter hangs on the look, so all frames that use the look share one, and
 * it keeps no state of any single window: what it needs comes from the frame hook on each call.
 * Enable must install the painter and its metrics before it turns the theme on for a collection.
 */
#include "demo_frame_look.h"

#include <cstdio>

#include "framework/FrameWnd.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/FramePaintManager.h"
#include "toolkit/commandbars/PaintManager.h"

namespace {

// Takes its colours and the caption font from the look it was built with.
class FramePainter : public CKTKFramePaintManager {
public:
    using CKTKFramePaintManager::CKTKFramePaintManager;

    void RefreshMetrics() override { m_nFrameCaptionHeight = ::GetSystemMetrics(SM_CYCAPTION) + 4; }

    // The region reaches 12 below the window, which pushes its lower corners out of sight: at a
    // height of 600 it ends near 612, and its rounding, 6 high, starts below the last row.
    HRGN GetFrameRegion(CKTKCommandBarsFrameHook*, int cx, int cy) override
    {
        // Rounded top corners.
        return ::CreateRoundRectRgn(0, 0, cx + 1, cy + 12, 12, 12);
    }

    void DrawFrame(CDC* pDC, CKTKCommandBarsFrameHook* pFrameHook) override
    {
        const HWND hWnd = pFrameHook->GetSafeHwnd();
        CRect rcWindow;
        ::GetWindowRect(hWnd, &rcWindow);
        // Moves the rectangle to the origin, since the drawing is in window coordinates: a window
        // from (40, 40) to (1040, 720) becomes 0, 0, 1000, 680.
        rcWindow.OffsetRect(-rcWindow.TopLeft());
        const int nBorder = pFrameHook->GetFrameBorder();
        const int nCaption = pFrameHook->GetCaptionHeight();
        const BOOL bActive = pFrameHook->IsActive();
        const COLORREF clrFrame = m_pPaintManager->GetColor(bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        const COLORREF clrText =
            m_pPaintManager->GetColor(bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);

        // The borders and the caption band; the client area stays.
        pDC->FillSolidRect(CRect(0, 0, rcWindow.right, nCaption), clrFrame);
        // The sides start below the caption band, which already covers the top border across the
        // full width.
        pDC->FillSolidRect(CRect(0, nCaption, nBorder, rcWindow.bottom), clrFrame);
        pDC->FillSolidRect(CRect(rcWindow.right - nBorder, nCaption, rcWindow.right, rcWindow.bottom), clrFrame);
        pDC->FillSolidRect(CRect(0, rcWindow.bottom - nBorder, rcWindow.right, rcWindow.bottom), clrFrame);

        CKTKControls* pButtons = pFrameHook->GetCaptionButtons();
        int nTextRight = rcWindow.right - 4;
        for (int i = 0; i < pButtons->GetCount(); i++) {
            CKTKControl* pButton = pButtons->GetAt(i);
            if (!pButton->IsVisible())
                continue;
            // Ends up at the left edge of the leftmost visible button, whatever order they come
            // in. With none visible the title may run to 8 short of the window's right edge.
            nTextRight = std::min<int>(nTextRight, pButton->GetRect().left);
            DrawButton(pDC, pButton, clrFrame, clrText);
        }

        // A title longer than 255 characters is cut to fit the buffer.
        wchar_t szText[256] = L"";
        ::GetWindowTextW(hWnd, szText, 256);
        CFont* pOldFont = pDC->SelectObject(&m_pPaintManager->m_fontIconBoldCaption.GetFont());
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(clrText);
        CRect rcText(nBorder + 8, nBorder, nTextRight - 4, nCaption);
        pDC->DrawText(szText, -1, rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        pDC->SelectObject(pOldFont);
    }

private:
    // Pressed wins over selected, and selected over the plain frame colour. A disabled button
    // keeps its background and only its glyph turns grey.
    void DrawButton(CDC* pDC, CKTKControl* pButton, COLORREF clrFrame, COLORREF clrGlyph)
    {
        CRect rc = pButton->GetRect();
        rc.DeflateRect(1, 1);
        if (pButton->GetPressed())
            pDC->FillSolidRect(rc, m_pPaintManager->GetColor(COLOR_3DDKSHADOW));
        else if (pButton->GetSelected())
            pDC->FillSolidRect(rc, pButton->GetID() == SC_CLOSE ? RGB(200, 40, 40) : RGB(90, 140, 220));
        else
            pDC->FillSolidRect(rc, clrFrame);
        if (!pButton->GetEnabled())
            clrGlyph = m_pPaintManager->GetColor(COLOR_GRAYTEXT);

        // A glyph of lines in the middle third.
        CRect rcGlyph = rc;
        // A button of 30 x 30 is 28 x 28 after the first deflation; 28 / 3 = 9 off each side
        // leaves a glyph of 10 x 10.
        rcGlyph.DeflateRect(rc.Width() / 3, rc.Height() / 3);
        CPen pen(PS_SOLID, 1, clrGlyph);
        CPen* pOldPen = pDC->SelectObject(&pen);
        // LineTo leaves out the end point, so a line that should include it is given one more
        // pixel.
        auto line = [&](int x1, int y1, int x2, int y2) {
            pDC->MoveTo(x1, y1);
            pDC->LineTo(x2, y2);
        };
        // The top edge is doubled, like a small title bar. The sides run round in a chain, each
        // starting at the pixel the one before left out, so the corners are closed.
        auto frame = [&](const CRect& r) {
            line(r.left, r.top, r.right, r.top);
            line(r.left, r.top + 1, r.right, r.top + 1);
            line(r.right, r.top, r.right, r.bottom);
            line(r.right, r.bottom, r.left, r.bottom);
            line(r.left, r.bottom, r.left, r.top);
        };
        switch (pButton->GetID()) {
        case SC_CLOSE:
            line(rcGlyph.left, rcGlyph.top, rcGlyph.right + 1, rcGlyph.bottom + 1);
            line(rcGlyph.right, rcGlyph.top, rcGlyph.left - 1, rcGlyph.bottom + 1);
            break;
        case SC_MAXIMIZE:
            frame(rcGlyph);
            break;
        case SC_RESTORE: {
            // For a 10 x 10 glyph n is 3, which gives two 7 x 7 frames set off by 3 from each
            // other.
            const int n = rcGlyph.Width() / 3;
            frame(CRect(rcGlyph.left + n, rcGlyph.top, rcGlyph.right, rcGlyph.bottom - n));
            frame(CRect(rcGlyph.left, rcGlyph.top + n, rcGlyph.right - n, rcGlyph.bottom));
            break;
        }
        // Any other id gets the minimize sign, a line two pixels thick.
        default:
            line(rcGlyph.left, rcGlyph.bottom, rcGlyph.right + 1, rcGlyph.bottom);
            line(rcGlyph.left, rcGlyph.bottom - 1, rcGlyph.right + 1, rcGlyph.bottom - 1);
            break;
        }
        // The pen is a local and must be out of the DC before it is destroyed.
        pDC->SelectObject(pOldPen);
    }
};

} // namespace

void DemoFrameLook::Enable(CKTKPaintManager* pLook, CKTKCommandBarsCollection* pCommandBars)
{
    // A look that already has a frame painter keeps it, so a second call only turns the theme on
    // for another collection.
    if (!pLook->GetFramePaintManager()) {
        pLook->m_pFramePaintManager = new FramePainter(pLook);
        pLook->m_pFramePaintManager->RefreshMetrics();
    }
    pCommandBars->EnableFrameTheme();
}

void DemoFrameLook::Benchmark(CKTKPaintManager* pLook, int nRuns, const Median& median)
{
    auto* pFrame = new CFrameWnd;
    if (!pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600))) {
        delete pFrame;
        return;
    }
    auto* pCommandBars = new CKTKCommandBarsCollection;
    pLook->InternalAddRef();
    pCommandBars->SetPaintManager(pLook);
    pCommandBars->SetSite(pFrame);
    Enable(pLook, pCommandBars);
    // Sent, so the painting is over when the call returns; a wParam of 1 asks for the whole frame.
    const double paint = median(nRuns, 1, [&] { pFrame->SendMessage(WM_NCPAINT, 1, 0); });
    std::printf("hooked frame 800 x 600, WM_NCPAINT: median %.1f us over %d runs\n", paint, nRuns);
    // The theme goes off while the window still exists; the collection is then released before its
    // site object is deleted.
    pCommandBars->EnableFrameTheme(FALSE);
    pFrame->DestroyWindow();
    pCommandBars->InternalRelease();
    delete pFrame;
}
