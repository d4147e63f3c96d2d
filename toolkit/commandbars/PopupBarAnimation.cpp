// How a popup bar appears and expands: the kind of animation its options
// and the system ask for, the first popup of a mouse-started tracking
// session animating, and the expanding of rarely used commands.

#include "toolkit/commandbars/PopupBar.h"

#include <cstdlib>

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/MenuAnimationSetting.h"
#include "toolkit/commandbars/PaintManager.h"

namespace {

// The screen under a rectangle (screen coordinates) as a bitmap; the
// caller declares the bitmap before the DC so that the DC goes first.
void CopyScreen(CDC& dcMem, CBitmap& bitmap, const CRect& rc)
{
    // A null window gives the DC of the whole screen, so rc.left and rc.top can be used as source
    // coordinates without conversion, and the copy holds whatever windows show there.
    HDC hScreenDC = ::GetDC(nullptr);
    dcMem.Attach(::CreateCompatibleDC(hScreenDC));
    // Made from the screen DC, not from dcMem: a new memory DC holds a monochrome bitmap, and one
    // made compatible with it would lose the colours.
    bitmap.Attach(::CreateCompatibleBitmap(hScreenDC, rc.Width(), rc.Height()));
    dcMem.SelectObject(&bitmap);
    ::BitBlt(dcMem.GetSafeHdc(), 0, 0, rc.Width(), rc.Height(), hScreenDC, rc.left, rc.top, SRCCOPY);
    ::ReleaseDC(nullptr, hScreenDC);
}

// The bar drawn into a memory DC of its client size.
void DrawBarImage(CKTKCommandBar* pBar, CDC* pDC, CDC& dcMem, CBitmap& bitmap, const CRect& rcClient)
{
    dcMem.Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
    bitmap.Attach(::CreateCompatibleBitmap(pDC->GetSafeHdc(), rcClient.Width(), rcClient.Height()));
    dcMem.SelectObject(&bitmap);
    // The bar is painted once, off screen; the animations then take their frames from this
    // finished picture.
    pBar->DrawCommandBar(&dcMem, rcClient);
}

} // namespace

// Resolves the system and random settings to a concrete kind and returns other option values as
// they stand, so both callers test the result against the range from unfold to fade before they
// animate.
int CKTKPopupBar::ChooseAnimationKind() const
{
    if (!m_pCommandBars || ::GetWindow(m_hWnd, GW_CHILD))
        return ktkAnimationNone;
    const int nAnimation = static_cast<int>(m_pCommandBars->GetCommandBarsOptions()->nAnimationType);
    if (nAnimation == ktkAnimationSystem) {
        BOOL bAnimation = FALSE;
        if (!KTKReadMenuAnimationSetting(SPI_GETMENUANIMATION, &bAnimation) || !bAnimation)
            return ktkAnimationNone;
        // Fade counts only once menu animation itself is on. With animation on and fade off, or
        // its setting unreadable, the popup slides.
        BOOL bFade = FALSE;
        return KTKReadMenuAnimationSetting(SPI_GETMENUFADE, &bFade) && bFade ? ktkAnimationFade : ktkAnimationSlide;
    }
    if (nAnimation == ktkAnimationRandom) {
        static const int kRandomKinds[] = {ktkAnimationFade, ktkAnimationSlide, ktkAnimationUnfold};
        return kRandomKinds[std::rand() % 3];
    }
    return nAnimation;
}

void CKTKPopupBar::PlayShowAnimation()
{
    CKTKCommandBar* pParentBar = GetParentBar();
    // Read before the flag is cleared below. The first popup of a mouse session sees TRUE and may
    // animate; the next one from the same parent bar sees FALSE and appears at once. A popup
    // without a parent bar is not held back by this flag.
    BOOL bPermitted = !pParentBar || pParentBar->IsMouseStarted();
    // Only the first popup of a session the mouse began animates.
    if (pParentBar)
        pParentBar->SetMouseStarted(FALSE);
    CKTKPaintManager* pPaintManager = GetPaintManager();
    if (IsCustomizeMode() || ::GetWindow(m_hWnd, GW_CHILD))
        bPermitted = FALSE;
    const int nKind = bPermitted ? ChooseAnimationKind() : ktkAnimationNone;
    if (nKind < ktkAnimationUnfold || nKind > ktkAnimationFade) {
        // The region is set on this path too, since the window needs its shape whether or not it
        // animates.
        pPaintManager->SetCommandBarRegion(this);
        return;
    }
    // The parent and the site must finish painting before the screen is copied below, or the
    // animation would start over a stale picture of them.
    if (m_pControlPopup) {
        m_pControlPopup->RedrawParent(TRUE);
        if (pParentBar && pParentBar->GetSafeHwnd())
            pParentBar->UpdateWindow();
        if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
            pSite->UpdateWindow();
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    CClientDC dc(this);
    CBitmap bmpBar;
    CDC dcBar;
    DrawBarImage(this, &dc, dcBar, bmpBar, rcClient);

    CRect rcWindow;
    GetWindowRect(&rcWindow);
    {
        CBitmap bmpScreen;
        CDC dcScreen;
        CopyScreen(dcScreen, bmpScreen, rcWindow);
        // A right-to-left window has a mirrored DC, which would flip the screen copy. Layout 0
        // turns mirroring off for this one blit, and the old layout comes back for the bar's own
        // image.
        const DWORD dwLayout = ::SetLayout(dc.GetSafeHdc(), 0);
        dc.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &dcScreen, 0, 0, SRCCOPY);
        ::SetLayout(dc.GetSafeHdc(), dwLayout);
    }
    pPaintManager->SetCommandBarRegion(this);
    pPaintManager->AnimatePopupBar(&dc, &dcBar, rcClient, nKind);
    // Leaves the complete bar in the window, whatever the last frame of the animation showed.
    dc.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &dcBar, 0, 0, SRCCOPY);
}

void CKTKPopupBar::AnimateExpandingBar(const CRect& rcNew, const CRect& rcOld)
{
    // Tells which edge moved. Growing from 100..300 to 100..420 gives TRUE; a popup that keeps its
    // bottom at 300 and grows upward gives FALSE.
    const BOOL bDownward = rcNew.bottom > rcOld.bottom;
    CBitmap bmpScreen;
    CDC dcScreen;
    // Taken while the popup still stands at its old place, so the first frame shows the collapsed
    // bar and the surroundings it will grow over. Hiding the window first would lose the old bar
    // from the picture.
    CopyScreen(dcScreen, bmpScreen, rcNew);
    ShowWindow(SW_HIDE);
    if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
        pSite->UpdateWindow();
    ::SetWindowPos(m_hWnd, nullptr, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(),
                   SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOREDRAW);
    CKTKPaintManager* pPaintManager = GetPaintManager();
    pPaintManager->SetCommandBarRegion(this);
    CClientDC dc(this);
    const DWORD dwLayout = ::SetLayout(dc.GetSafeHdc(), 0);
    dc.BitBlt(0, 0, rcNew.Width(), rcNew.Height(), &dcScreen, 0, 0, SRCCOPY);
    ::SetLayout(dc.GetSafeHdc(), dwLayout);

    CRect rcClient;
    GetClientRect(&rcClient);
    CBitmap bmpBar;
    CDC dcBar;
    // Drawn after the window has its new size, because the client rectangle and the image must
    // cover the expanded bar.
    DrawBarImage(this, &dc, dcBar, bmpBar, rcClient);
    pPaintManager->AnimateExpanding(this, &dc, &dcBar, bDownward);
    dc.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &dcBar, 0, 0, SRCCOPY);
}
