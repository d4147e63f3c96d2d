// The backstage view's painting: a white view, the menu column's images
// from the resource image set and the entries' captions.

#include "toolkit/ribbon/RibbonBackstageView.h"

#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DpiHelper.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/foundation/ResourceImages.h"

namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kActiveText = RGB(255, 255, 255);
// The colour manager's disabled-text colour.
constexpr int kColorDisabledText = 35;
constexpr int kTopBorderHeight = 2;
const CRect kImageMargins(2, 2, 2, 2);
// States stacked in the entry images.
constexpr int kCommandStates = 3;
constexpr int kCommandStateNormal = 0;
constexpr int kCommandStateDisabled = 2;
constexpr int kPageStates = 4;
constexpr int kPageStateHighlighted = 0;
constexpr int kPageStateActive = 1;
constexpr int kPageStateDisabled = 3;
// Where captions start in their entries.
constexpr int kCommandTextInset = 15;
constexpr int kPageTextInset = 21;
constexpr int kTextMargin = 2;
// Command icons grow with the display only above this many dots per inch.
constexpr int kIconScaleDpi = 120;

// The entry's state picture; without the image set's picture the system's
// highlight marks it: the active page filled, a hot or focused entry
// framed.
void DrawState(CDC* pDC, LPCTSTR lpszImage, const CRect& rc, int nState, int nStates, BOOL bActive)
{
    if (CKTKResourceImage* pImage = KTKGetResourceImages()->GetImage(lpszImage)) {
        pImage->DrawImage(pDC, rc, pImage->GetSource(nState, nStates), kImageMargins);
        return;
    }
    if (bActive) {
        pDC->FillSolidRect(rc, ::GetSysColor(COLOR_HIGHLIGHT));
        return;
    }
    pDC->FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
    CBrush frame(::GetSysColor(COLOR_HIGHLIGHT));
    pDC->FrameRect(rc, &frame);
}

} // namespace

BOOL CKTKRibbonBackstageView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CKTKRibbonBackstageView::OnPaint()
{
    CPaintDC paintDC(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CDC dc;
    dc.CreateCompatibleDC(&paintDC);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&paintDC, rcClient.Width(), rcClient.Height());
    CBitmap* pOldBitmap = dc.SelectObject(&bitmap);

    dc.FillSolidRect(rcClient, kBackground);
    dc.SetBkMode(TRANSPARENT);
    CKTKResourceImages* pImages = KTKGetResourceImages();
    const COLORREF clrText = pImages->GetImageColor(L"Ribbon", L"BackstageMenuTextColor", 0);
    if (CKTKResourceImage* pImage = pImages->GetImage(L"BackstageTopBorder"))
        pImage->DrawImage(&dc, CRect(0, 0, rcClient.Width(), kTopBorderHeight), pImage->GetSource());
    if (CKTKResourceImage* pImage = pImages->GetImage(L"BackstageMenuBackground"))
        pImage->DrawImage(&dc, CRect(0, kTopBorderHeight, m_nMenuWidth, rcClient.bottom), pImage->GetSource());
    for (int i = 0; i < m_pControls->GetCount(); ++i)
        DrawEntry(&dc, m_pControls->GetAt(i), clrText);

    paintDC.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &dc, 0, 0, SRCCOPY);
    dc.SelectObject(pOldBitmap);
}

// The entry's 16-pixel icon, vertically centred at the text start, which
// then moves past it. Commands scale theirs with the display and grey it
// when disabled; pages draw theirs as it is.
void CKTKRibbonBackstageView::DrawEntryIcon(CDC* pDC, CKTKControl* pControl, CRect& rcText, BOOL bCommand)
{
    CKTKImageManagerIcon* pIcon = pControl->GetImage(kEntryIconWidth);
    if (!pIcon)
        return;
    CSize size(kEntryIconWidth, kEntryIconWidth);
    if (bCommand)
        size = CSize(KTKGetDpiHelper()->ScaleX(kEntryIconWidth, kIconScaleDpi),
                     KTKGetDpiHelper()->ScaleY(kEntryIconWidth, kIconScaleDpi));
    const CPoint pt(rcText.left, (rcText.top + rcText.bottom - size.cy) / 2);
    if (bCommand && !pControl->GetEnabled())
        pIcon->Draw(pDC, pt, pIcon->GetDisabledIcon(), size);
    else
        pIcon->Draw(pDC, pt, size);
    rcText.left += size.cx + kEntryIconGap;
}

void CKTKRibbonBackstageView::DrawEntry(CDC* pDC, CKTKControl* pControl, COLORREF clrText)
{
    if (!pControl->IsVisible())
        return;
    const BOOL bEnabled = pControl->GetEnabled();
    const BOOL bActive = pControl == m_pActiveTab;
    // White suits the set's dark picture of the active page; without one
    // the page is filled in the system's highlight and takes its text
    // colour.
    if (!bEnabled)
        clrText = KTKGetColorManager()->GetColor(kColorDisabledText);
    else if (bActive)
        clrText = KTKGetResourceImages()->GetImage(L"BackstageMenuPage") ? kActiveText
                                                                          : ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    const CRect rc = pControl->GetRect();
    const BOOL bMarked = pControl == m_pHotControl || pControl == m_pFocusedControl;
    CRect rcText;
    if (IsCommand(pControl)) {
        if (bMarked)
            DrawState(pDC, L"BackstageMenuCommand", rc, bEnabled ? kCommandStateNormal : kCommandStateDisabled,
                      kCommandStates, FALSE);
        rcText.SetRect(rc.left + kCommandTextInset, rc.top + kTextMargin, rc.right - kTextMargin,
                       rc.bottom - kTextMargin);
        DrawEntryIcon(pDC, pControl, rcText, TRUE);
        pDC->SelectObject(&m_fontCommand);
    } else {
        if (bMarked || bActive) {
            const int nState = !bEnabled ? kPageStateDisabled : bActive ? kPageStateActive : kPageStateHighlighted;
            DrawState(pDC, L"BackstageMenuPage", rc, nState, kPageStates, bActive && bEnabled);
        }
        if (CKTKResourceImage* pGlyph = bActive ? KTKGetResourceImages()->GetImage(L"BackstageMenuPageGlyph") : nullptr) {
            const CSize size = pGlyph->GetExtent();
            const CRect rcGlyph(CPoint(rc.right - size.cx, (rc.top + rc.bottom - size.cy) / 2), size);
            pGlyph->DrawImage(pDC, rcGlyph, pGlyph->GetSource());
        }
        rcText.SetRect(rc.left + kPageTextInset, rc.top + kTextMargin, rc.right - kTextMargin, rc.bottom - kTextMargin);
        DrawEntryIcon(pDC, pControl, rcText, FALSE);
        pDC->SelectObject(&m_fontPage);
    }
    pDC->SetTextColor(clrText);
    CString strCaption = pControl->GetCaption();
    pDC->DrawText(strCaption, rcText, DT_SINGLELINE | DT_VCENTER | DT_HIDEPREFIX);
}
