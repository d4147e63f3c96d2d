// The caption rows and entries of the lists on the system popup.

#include "toolkit/ribbon/RibbonSystemPopupBar.h"

#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/ribbon/RibbonPaintManager.h"

namespace {

// Text starts this far in from an entry's left; an icon leaves this much
// room after itself, the number column after its widest digit.
constexpr int kListTextIndent = 7;
constexpr int kListIconGap = 4;
constexpr int kListNumberGap = 7;
constexpr int kListIconSize = 16;
// The caption's text rectangle inside the caption row, and where the
// etched line runs above the row's bottom.
constexpr int kCaptionTextTop = 4;
constexpr int kCaptionTextBottom = 5;
constexpr int kCaptionShadowLine = 6;
constexpr int kCaptionHighlightLine = 5;

} // namespace

// GetSize returns these two numbers, so the row measures the same whatever its caption or font.
CKTKRibbonControlSystemPopupBarListCaption::CKTKRibbonControlSystemPopupBarListCaption()
{
    m_dwFlags = kFlags;
    m_nWidth = 300;
    m_nHeight = 27;
}

void CKTKRibbonControlSystemPopupBarListCaption::Draw(CDC* pDC)
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    const CRect rc = GetRect();
    {
        // The inner block ends the bold font's scope once the caption is drawn, before the lines
        // are painted.
        CKTKFontDC font(pDC, &pPaintManager->m_fontRegularBold);
        pDC->SetTextColor(pPaintManager->GetControlTextColor(this));
        pDC->SetBkMode(TRANSPARENT);
        CRect rcText(rc.left + kListTextIndent, rc.top + kCaptionTextTop, rc.right, rc.bottom - kCaptionTextBottom);
        pDC->DrawText(GetCaption(), rcText, DT_SINGLELINE);
    }
    CKTKRibbonPaintManager* pRibbonPaintManager = KTKGetSystemPopupPaintManager(this);
    // For a row from 100 to 127, the text rectangle runs from 104 to 122, the shadow line lies at
    // 121 and the highlight right below it at 122.
    pDC->FillSolidRect(rc.left, rc.bottom - kCaptionShadowLine, rc.Width(), 1,
                       pRibbonPaintManager->GetRecentFileListEdgeShadow());
    pDC->FillSolidRect(rc.left, rc.bottom - kCaptionHighlightLine, rc.Width(), 1,
                       pRibbonPaintManager->GetRecentFileListEdgeHighlight());
}

CKTKRibbonControlSystemPopupBarListItem::CKTKRibbonControlSystemPopupBarListItem()
{
    m_nWidth = 300;
    m_nHeight = 21;
}

void CKTKRibbonControlSystemPopupBarListItem::Copy(CKTKControl* pControl, BOOL bRecursive)
{
    // The base class does not know the numbered setting, so it is carried over here; a source of
    // another kind leaves it unchanged.
    CKTKControlButton::Copy(pControl, bRecursive);
    if (auto* pItem = dynamic_cast<CKTKRibbonControlSystemPopupBarListItem*>(pControl))
        m_bNumberedCaption = pItem->m_bNumberedCaption;
}

void CKTKRibbonControlSystemPopupBarListItem::Draw(CDC* pDC)
{
    // The entry's background goes first, as the text is drawn transparently over it.
    GetPaintManager()->DrawControlEntry(pDC, this);
    DrawText(pDC, GetRect().right);
}

// Works from left to right, moving rcText.left past each part drawn. With an item at 0, a 16-pixel
// icon and a digit 6 wide, the icon starts at 7, the number at 27 and the caption at 40. An nRight
// short of the item's edge keeps the space after it free of text.
void CKTKRibbonControlSystemPopupBarListItem::DrawText(CDC* pDC, int nRight)
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    pDC->SetTextColor(pPaintManager->GetControlTextColor(this));
    pDC->SetBkMode(TRANSPARENT);
    CRect rcText = GetRect();
    rcText.right = nRight;
    rcText.left += kListTextIndent;
    // Without an icon no room is kept for one, so the text starts at the plain indent.
    CKTKImageManagerIcon* pIcon = m_nIconId > 0 ? GetImage(kListIconSize) : nullptr;
    if (pIcon) {
        const CSize szIcon = pIcon->GetExtent();
        pIcon->Draw(pDC, CPoint(rcText.left, rcText.top + (rcText.Height() - szIcon.cy) / 2), szIcon);
        rcText.left += szIcon.cx + kListIconGap;
    }
    CString strCaption = GetCaption();
    if (m_bNumberedCaption) {
        // "&1 Report" draws "&1" in the number column, where the ampersand underlines the digit,
        // and leaves "Report" as the caption. Only the ampersand and the blank are checked, so
        // "&10 Report" stays whole.
        if (strCaption.GetLength() > 2 && strCaption[0] == L'&' && strCaption[2] == L' ') {
            pDC->DrawText(strCaption.Left(2), rcText, DT_SINGLELINE | DT_VCENTER);
            strCaption = strCaption.Mid(3);
        }
        // Applied even when no number was split off, so captions of numbered entries line up.
        rcText.left += pDC->GetTextExtent(L"0", 1).cx + kListNumberGap;
    }
    pDC->DrawText(strCaption, rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}
