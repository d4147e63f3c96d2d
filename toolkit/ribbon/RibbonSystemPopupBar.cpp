// The system popup bar and its pages: their layout, the popup's background
// and the hit test that leaves the system button under it the mouse.

#include "toolkit/ribbon/RibbonSystemPopupBar.h"

#include <algorithm>
#include <vector>

#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonSystemButton.h"
#include "toolkit/ribbon/RibbonTypes.h"

// Climbs from the control to its bar, and from a popup bar to the control that opened it, until a
// ribbon bar turns up. A bar that is neither ends the climb, and a null control skips it; both go
// on to the fallbacks below.
CKTKRibbonPaintManager* KTKGetSystemPopupPaintManager(CKTKControl* pControl)
{
    for (CKTKControl* pOpener = pControl; pOpener;) {
        CKTKCommandBar* pBar = pOpener->GetParent();
        if (CKTKRibbonBar* pRibbonBar = KTKGetRibbonBar(pBar))
            return pRibbonBar->GetRibbonPaintManager();
        auto* pPopupBar = dynamic_cast<CKTKPopupBar*>(pBar);
        pOpener = pPopupBar ? pPopupBar->GetControlPopup() : nullptr;
    }
    CKTKPaintManager* pPaintManager = pControl ? pControl->GetPaintManager() : nullptr;
    CKTKRibbonPaintManager* pLookPainter = pPaintManager ? pPaintManager->GetRibbonPaintManager() : nullptr;
    return pLookPainter ? pLookPainter : KTKGetDefaultRibbonPaintManager();
}

BEGIN_MESSAGE_MAP(CKTKRibbonSystemPopupBar, CKTKPopupBar)
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CKTKRibbonSystemPopupBar::CKTKRibbonSystemPopupBar(CKTKCommandBarsCollection* pCommandBars)
    : CKTKPopupBar(pCommandBars)
{
    // The rectangle carries four border widths, not a position. The layouts of the bar and of its
    // pages read them back through GetBorders.
    SetBorders(CRect(kBorderLeft, kBorderTop, kBorderRight, kBorderBottom));
    ShowGripper(FALSE);
}

void CKTKRibbonSystemPopupBar::FillCommandBarEntry(CDC* pDC)
{
    KTKGetSystemPopupPaintManager(m_pControlPopup)->FillSystemPopupBar(pDC, this);
}

// Lays out in two passes: the base class sizes the menu with the bottom-row buttons hidden, then
// the buttons are placed by hand in the bottom border. They do not widen the popup, so their total
// width has no effect on the size returned.
CSize CKTKRibbonSystemPopupBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    std::vector<CKTKControl*> buttons;
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        if (pControl->IsKindOf(RUNTIME_CLASS(CKTKRibbonControlSystemPopupBarButton))) {
            buttons.push_back(pControl);
            // Hidden only for the base layout; the loop below clears the bit for each button
            // collected here.
            KTKSetRibbonHideFlag(pControl, ktkRibbonHideLayout, TRUE);
        }
    }
    const CSize sz = CKTKPopupBar::CalcDynamicLayout(nLength, dwMode);
    if (buttons.empty())
        return sz;

    // Before the popup has a window, the screen's device context serves for measuring. The bar's
    // font is selected because the button widths may depend on it, and the old one goes back
    // before the context is released.
    CClientDC dc(m_hWnd ? this : nullptr);
    CFont* pOldFont = dc.SelectObject(GetPaintManager()->GetCommandBarFont(this));
    const CRect rcBorders = GetBorders();
    int x = sz.cx - rcBorders.right + 1;
    // Runs backwards, so the last button in the bar's order ends up rightmost. In a popup 300 wide
    // and 400 high, x starts at 300 - 6 + 1 = 295; a button 60 wide spans 235 to 295 and the next
    // one ends at 229. Each spans 375 to 397 vertically.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        CKTKControl* pButton = *it;
        KTKSetRibbonHideFlag(pButton, ktkRibbonHideLayout, FALSE);
        const int nWidth = pButton->GetSize(&dc).cx;
        pButton->SetRect(CRect(x - nWidth, sz.cy - rcBorders.bottom + kButtonTopInset, x, sz.cy - kButtonBottomInset));
        x -= nWidth + kButtonGap;
    }
    dc.SelectObject(pOldFont);
    return sz;
}

LRESULT CKTKRibbonSystemPopupBar::OnNcHitTest(CPoint point)
{
    CKTKControl* pButton = m_pControlPopup;
    CKTKCommandBar* pButtonBar = pButton ? pButton->GetParent() : nullptr;
    if (pButtonBar && pButtonBar->GetSafeHwnd() && pButton->IsKindOf(RUNTIME_CLASS(CKTKRibbonControlSystemButton))) {
        CRect rcButton = pButton->GetRect();
        // The hit-test point is in screen coordinates, so the button's rectangle has to be
        // converted before the two are compared.
        pButtonBar->ClientToScreen(&rcButton);
        // HTTRANSPARENT makes Windows go on to the window beneath in the same thread, here the bar
        // that holds the button.
        if (rcButton.PtInRect(point))
            return HTTRANSPARENT;
    }
    return CKTKPopupBar::OnNcHitTest(point);
}

CKTKRibbonSystemPopupBarPage::CKTKRibbonSystemPopupBarPage(CKTKCommandBarsCollection* pCommandBars)
    : CKTKPopupBar(pCommandBars)
{
}

CKTKRibbonSystemPopupBar* CKTKRibbonSystemPopupBarPage::GetSystemPopupBar() const
{
    return m_pControlPopup ? dynamic_cast<CKTKRibbonSystemPopupBar*>(m_pControlPopup->GetParent()) : nullptr;
}

CSize CKTKRibbonSystemPopupBarPage::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    CSize sz = CKTKPopupBar::CalcDynamicLayout(nLength, dwMode);
    CKTKRibbonSystemPopupBar* pSystemPopup = GetSystemPopupBar();
    if (!pSystemPopup || !pSystemPopup->GetSafeHwnd())
        return sz;
    // Two pixels of the popup's edge stay beside the page.
    constexpr int kEdge = 2;
    CRect rcClient;
    pSystemPopup->GetClientRect(&rcClient);
    const CRect rcBorders = pSystemPopup->GetBorders();
    // A popup client height of 400 gives 400 - 18 - 29 - 2 = 351. A shorter page is stretched to
    // that, a taller one keeps its height. Without a system popup window the stored minimum stays
    // as it was.
    m_nMinHeight = rcClient.Height() - rcBorders.top - rcBorders.bottom - kEdge;
    if (sz.cy < m_nMinHeight) {
        sz.cy = m_nMinHeight;
        SetClientSize(sz);
    }
    return sz;
}

void CKTKRibbonSystemPopupBarPage::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    CKTKRibbonSystemPopupBar* pSystemPopup = GetSystemPopupBar();
    if (!pSystemPopup) {
        CKTKPopupBar::AdjustExcludeRect(rc, bVertical);
        return;
    }
    rc.right += 1;
    // With a top border of 18 this is 19 whichever entry opened the page, so pages do not move up
    // and down with their entries.
    rc.top = pSystemPopup->GetBorders().top + 1;
}
