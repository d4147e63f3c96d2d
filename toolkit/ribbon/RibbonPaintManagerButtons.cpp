// The image-based drawing of the system button, the quick-access buttons,
// the more popup, the system menu and its buttons.

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/FrameWindowHelpers.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/foundation/Mnemonics.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonPaintImages.h"
#include "toolkit/ribbon/RibbonPaintManager.h"

using namespace ktk_ribbon_paint;

namespace {

// Popped up 4, selected 2, enabled 0, disabled 1.
int SystemButtonState(CKTKControl* pButton)
{
    // Popup wins over selection, and selection over the enabled flag: a button both popped up and
    // selected gives 4, and 1 comes out only when neither holds. The values are states, not slice
    // numbers; DrawRoundSystemButton maps them to slices.
    return pButton->GetPopuped() ? 4 : pButton->GetSelected() ? 2 : pButton->GetEnabled() ? 0 : 1;
}

} // namespace

// The round form needs a ribbon parent that shows both its caption and its tabs, besides the
// automatic style. If any of these fails, also when the parent is of another class and the cast
// gives null, the button takes the tab-like form.
void CKTKRibbonPaintManager::DrawSystemButton(CDC* pDC, CKTKControl* pButton, CRect rc)
{
    auto* pRibbonBar = dynamic_cast<CKTKRibbonBar*>(pButton->GetParent());
    if (pRibbonBar && pRibbonBar->IsCaptionVisible() && pRibbonBar->IsTabsVisible() &&
        pButton->GetStyle() == ktkButtonAutomatic) {
        DrawRoundSystemButton(pDC, pButton, rc);
        return;
    }
    DrawFileButton(pDC, pButton, rc);
}

// Both sides must reach the limit: 60 x 40 still takes the ordinary image. An image set without
// the large picture falls back to the ordinary one, and null comes back when that is missing too,
// so callers must check.
CKTKResourceImage* CKTKRibbonPaintManager::GetSystemButtonImage(const CRect& rc)
{
    CKTKResourceImage* pImage = nullptr;
    if (rc.Width() >= kLargeSystemButton && rc.Height() >= kLargeSystemButton)
        pImage = Image(L"FRAMESYSTEMBUTTON52");
    return pImage ? pImage : Image(L"FRAMESYSTEMBUTTON");
}

// The icon keeps its own size, starts at the left edge and is centred vertically: 48 high in a
// rectangle from 0 to 40 it starts at -4. TRUE makes DrawRoundSystemButton stop, so neither the
// round picture nor a second icon is drawn over it.
BOOL CKTKRibbonPaintManager::DrawLargeSystemButtonIcon(CDC* pDC, CKTKControl* pButton, CRect rc)
{
    CKTKImageManagerIcon* pIcon = pButton->GetImage(32);
    if (!pIcon || pIcon->GetExtent().cx <= 32)
        return FALSE;
    const CSize sz = pIcon->GetExtent();
    if (m_pOwner)
        m_pOwner->DrawImage(pDC, CPoint(rc.left, (rc.top + rc.bottom - sz.cy) / 2), sz, pIcon,
                            pButton->GetSelected(), pButton->GetPressed(), pButton->GetEnabled(), FALSE,
                            pButton->GetPopuped(), FALSE);
    return TRUE;
}

void CKTKRibbonPaintManager::DrawRoundSystemButton(CDC* pDC, CKTKControl* pButton, CRect rc)
{
    const int nState = SystemButtonState(pButton);
    if (DrawLargeSystemButtonIcon(pDC, pButton, rc))
        return;
    // A button reaching above the client area is moved down by its overhang: a top of -4 gives a
    // shift of 4 and the picture starts at 0. DrawSystemButtonOverMenu repeats this shift for its
    // overlap test, so the two must change together.
    const int nShift = rc.top < 0 ? -rc.top : 0;
    CRect rcDraw = rc;
    rcDraw.OffsetRect(0, nShift);
    // Without a picture of the round button nothing is drawn, its icon
    // neither.
    CKTKResourceImage* pImage = GetSystemButtonImage(rc);
    if (!pImage)
        return;
    // The disabled state shares slice 0 with the normal one; only the icon shows it, through the
    // last argument of the call below.
    const int nSlice = nState == 4 ? 2 : nState == 2 ? 1 : 0;
    DrawSliceCentred(pDC, pImage, rcDraw, nSlice, 3, FALSE);
    // The icon method gets the unmoved rectangle plus the shift and adds the shift itself; given
    // rcDraw it would move the icon twice.
    DrawRoundSystemButtonIcon(pDC, pButton, rc, nShift, nState, nState != 1);
}

// The button's 32-pixel icon centred on the round button, else the frame's
// large icon.
void CKTKRibbonPaintManager::DrawRoundSystemButtonIcon(CDC* pDC, CKTKControl* pButton, const CRect& rc, int nShift,
                                                       int nState, BOOL bEnabled)
{
    CKTKImageManagerIcon* pIcon = pButton->GetImage(32);
    if (!pIcon) {
        CWnd* pSite = pButton->GetParent() ? pButton->GetParent()->GetSite() : nullptr;
        if (HICON hIcon = KTKGetFrameLargeIcon(pSite ? pSite->GetSafeHwnd() : nullptr))
            ::DrawIconEx(pDC->GetSafeHdc(), (rc.left + rc.right - 33) / 2, (rc.top + rc.bottom - 31) / 2 + nShift,
                         hIcon, 32, 32, 0, nullptr, DI_NORMAL);
        return;
    }
    if (!m_pOwner)
        return;
    const CSize sz = pIcon->GetExtent();
    const CPoint pt((rc.left + rc.right - sz.cx) / 2, (rc.top + rc.bottom - sz.cy + 1) / 2 + nShift);
    // On a glass caption the icon keeps its alpha only when drawn through
    // it.
    pIcon->SetDrawWithAlpha(pButton->NeedsCompositedDrawing());
    m_pOwner->DrawImage(pDC, pt, sz, pIcon, nState == 2, FALSE, bEnabled, FALSE, nState == 4, FALSE);
    // The flag stays on the icon object, not on this one drawing, so it is cleared again;
    // otherwise a later drawing of the same icon off the glass would still use alpha.
    pIcon->SetDrawWithAlpha(FALSE);
}

void CKTKRibbonPaintManager::DrawFileButton(CDC* pDC, CKTKControl* pButton, CRect rc)
{
    CKTKResourceImage* pImage = Image(L"FILEBUTTON");
    if (!pImage) {
        if (m_pOwner)
            m_pOwner->DrawControlInToolBar(pDC, pButton, TRUE);
        return;
    }
    const BOOL bPopuped = pButton->GetPopuped();
    const int nSelected = pButton->GetSelected();
    if (m_nFileButtonImageCount == 7) {
        // The order decides: disabled wins over popped up, and popped up over plain selection. A
        // popped-up button with any selection takes slice 3, without one slice 2; when it is not
        // popped up, selection values 2 and 3 take slice 4 and other non-zero values slice 1.
        const int nSlice = !pButton->GetEnabled() ? 5
                           : bPopuped             ? (nSelected ? 3 : 2)
                           : nSelected == 2 || nSelected == 3 ? 4
                           : nSelected                        ? 1
                                                              : 0;
        // A popped-up button is drawn one row past its rectangle from the full slice, otherwise
        // the slice's last row is left out. For a button 23 high and a slice of 24 rows, that is
        // 24 rows into 24 or 23 into 23, so neither case stretches.
        CRect rcDest = rc;
        CRect rcSrc = pImage->GetSource(nSlice, 7);
        if (bPopuped)
            rcDest.bottom += 1;
        else
            rcSrc.bottom -= 1;
        pImage->DrawImage(pDC, rcDest, rcSrc, Margins(3));
    } else {
        // The three-slice layout has no disabled picture: a disabled button shows the face its
        // popup and selection states give.
        DrawSlice(pDC, pImage, rc, bPopuped ? 2 : nSelected ? 1 : 0, 3, Margins(3));
    }

    if (pButton->GetStyle() == ktkButtonIcon) {
        CKTKImageManagerIcon* pIcon = pButton->GetImage(16);
        if (pIcon && m_pOwner) {
            // Height alone decides: an icon 20 high is drawn at 16 x 16, one 16 high keeps its own
            // size whatever its width.
            CSize sz = pIcon->GetExtent();
            if (sz.cy >= 17)
                sz = CSize(16, 16);
            m_pOwner->DrawImage(pDC, CPoint((rc.left + rc.right - sz.cx) / 2, (rc.top + rc.bottom - sz.cy) / 2), sz,
                                pIcon, nSelected, pButton->GetPressed(), pButton->GetEnabled(), FALSE, bPopuped, FALSE);
        }
        return;
    }
    CString strCaption = pButton->GetCaption();
    KTKStripAmpersands(strCaption);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_clrFileButtonText);
    CKTKPaintManager::DrawCompositedText(pDC, strCaption, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                                         KTKIsCompositedRect(pButton->GetParent(), rc));
}

// Disabled is tested first here, unlike in SystemButtonState, so a disabled button never shows as
// popped up. Of the five slices this picks 0, 1, 2 and 4.
void CKTKRibbonPaintManager::DrawQuickAccessCustomizeButton(CDC* pDC, CKTKControl* pButton)
{
    const int nState = !pButton->GetEnabled() ? 4 : pButton->GetPopuped() ? 2 : pButton->GetSelected() ? 1 : 0;
    DrawSlice(pDC, Image(L"RIBBONQUICKACCESSBUTTON"), pButton->GetRect(), nState, 5, Margins(2), TRUE,
              KTKIsCompositedRect(pButton->GetParent(), pButton->GetRect()));
}

void CKTKRibbonPaintManager::DrawQuickAccessMoreButton(CDC* pDC, CKTKControl* pButton)
{
    const int nState = pButton->GetPopuped() ? 2 : pButton->GetSelected() ? 1 : 0;
    DrawSlice(pDC, Image(L"RIBBONQUICKACCESSMORE"), pButton->GetRect(), nState, 4, Margins(2), TRUE,
              KTKIsCompositedRect(pButton->GetParent(), pButton->GetRect()));
}

void CKTKRibbonPaintManager::FillMorePopupToolBar(CDC* pDC, CKTKCommandBar* pBar)
{
    CKTKResourceImage* pImage = Image(L"MOREPOPUPBARFRAME");
    if (!pImage)
        pImage = Image(L"POPUPBARFRAME");
    CRect rc;
    pBar->GetClientRect(&rc);
    DrawSlice(pDC, pImage, rc, 0, 1, Margins(4));
}

// The order matters: the menu picture covers the whole client area, so the copy of the system
// button must come after it. The column background is filled last, over both.
void CKTKRibbonPaintManager::FillSystemPopupBar(CDC* pDC, CKTKPopupBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    if (CKTKResourceImage* pImage = Image(L"RIBBONSYSTEMMENU"))
        pImage->DrawImage(pDC, rc, pImage->GetSource(), pBar->GetBorders(), static_cast<COLORREF>(-1));
    DrawSystemButtonOverMenu(pDC, pBar);
    if (CKTKControl* pColumn = GetFirstColumnControl(pBar))
        FillIfColor(pDC, pColumn->GetRect(), Color(L"RecentFileListBackground"));
}

// This draws only for a menu opened from the ribbon's own system button while the caption is
// visible. It computes where the button lies in menu coordinates, and gives up when the part the
// ribbon shows does not overlap the menu's client area.
void CKTKRibbonPaintManager::DrawSystemButtonOverMenu(CDC* pDC, CKTKPopupBar* pBar)
{
    CKTKControl* pButton = pBar->GetControlPopup();
    auto* pRibbonBar = pButton ? dynamic_cast<CKTKRibbonBar*>(pButton->GetParent()) : nullptr;
    if (!pRibbonBar || pRibbonBar->GetSystemButton() != pButton || !pRibbonBar->IsCaptionVisible())
        return;
    const CRect rcButton = pButton->GetRect();
    CRect rcOnMenu = rcButton;
    pRibbonBar->ClientToScreen(&rcOnMenu);
    pBar->ScreenToClient(&rcOnMenu);
    // The ribbon draws a button reaching above its client area moved down
    // to its top; the copy goes where that drawing shows. Drawn as on the
    // ribbon, with the menu's origin moved under it, it moves alike.
    CRect rcShown = rcOnMenu;
    rcShown.OffsetRect(0, std::max(0L, -rcButton.top));
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    CRect rcMeet;
    if (!rcMeet.IntersectRect(rcShown, rcClient))
        return;
    const CPoint ptOrigin = pDC->GetViewportOrg();
    // Moving the origin lets the button be drawn with its ribbon coordinates, from whose negative
    // top DrawRoundSystemButton derives its shift. A button at (2, -4) on the ribbon and (2, -30)
    // on the menu moves the origin by (0, -26).
    pDC->SetViewportOrg(ptOrigin.x + rcOnMenu.left - rcButton.left, ptOrigin.y + rcOnMenu.top - rcButton.top);
    DrawSystemButton(pDC, pButton, rcButton);
    // The caller goes on to fill the column in menu coordinates, so the origin has to be back in
    // place.
    pDC->SetViewportOrg(ptOrigin);
}

CKTKControl* CKTKRibbonPaintManager::GetFirstColumnControl(CKTKCommandBar* pBar)
{
    CKTKControls* pControls = pBar->GetControls();
    for (int i = 0; pControls && i < pControls->GetCount(); ++i) {
        if (pControls->GetAt(i)->GetWrap())
            return pControls->GetAt(i);
    }
    return nullptr;
}

// The slice goes down first and the owner look draws the control over it. The size returned is the
// owner's, so without an owner it is empty although the background was drawn.
CSize CKTKRibbonPaintManager::DrawSystemPopupBarButton(CDC* pDC, CKTKControl* pButton)
{
    DrawSlice(pDC, Image(L"RIBBONSYSTEMMENUBUTTON"), pButton->GetRect(), pButton->GetSelected() ? 1 : 0, 2, Margins(2),
              TRUE);
    return m_pOwner ? m_pOwner->DrawControlInToolBar(pDC, pButton, TRUE) : CSize(0, 0);
}
