// An item's contents (its own navigate buttons, icon and caption) drawn
// after the appearance set drew its shape, and the width an item asks for.

#include <algorithm>
#include <climits>

#include "toolkit/foundation/DCScopes.h"
#include "toolkit/markup/MarkupFunctions.h"
#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

namespace {

// Gap between the item's own buttons and its contents.
constexpr int kItemButtonsGap = 3;
// Room beside an icon in a compressed item.
constexpr int kCompressedIconPadding = 8;
// Gap between an icon and the caption.
constexpr int kIconGap = 2;
// A vertical caption needs more than this much room along the strip.
constexpr int kMinVerticalCaption = 8;

int Extent(CSize sz, BOOL bHorizontal)
{
    return bHorizontal ? sz.cx : sz.cy;
}

// The length the item's visible buttons take along the strip, with the gap.
int ItemButtonsLength(CKTKTabManager* pManager, CKTKTabManagerItem* pItem)
{
    int nLength = 0;
    CKTKTabManagerNavigateButtons& buttons = pItem->GetNavigateButtons();
    for (int i = 0; i < buttons.GetSize(); ++i) {
        if (pManager->IsNavigateButtonVisible(buttons[i]))
            nLength += Extent(buttons[i]->GetSize(), pManager->IsHorizontal());
    }
    // The gap is added once, and only if a button is visible: two buttons 14 long give 31. A
    // result of 0 therefore means there is nothing to draw, which DrawItemButtons relies on.
    return nLength > 0 ? nLength + kItemButtonsGap : 0;
}

// The item's markup caption, laid out in the DC's font and text colour as
// its defaults; null for a plain caption.
CKTKMarkupUIElement* PrepareMarkup(CDC* pDC, CKTKTabManager* pManager, CKTKTabManagerItem* pItem)
{
    if (!pItem->GetMarkupElement())
        return nullptr;
    // Takes whatever font is selected, so callers must have the item's font in the DC before they
    // get here.
    HFONT hFont = static_cast<HFONT>(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT));
    LOGFONTW logFont{};
    ::GetObjectW(hFont, sizeof(logFont), &logFont);
    // The context belongs to the manager and is shared by its items, so the defaults are set again
    // each time, before the element is fetched.
    KTKSetMarkupDefaultFont(pManager->GetMarkupContext(), hFont, pDC->GetTextColor());
    return pItem->GetMarkupElement(logFont);
}

int CaptionExtent(CDC* pDC, CKTKTabManager* pManager, CKTKTabManagerItem* pItem, UINT uFormat)
{
    // The unlimited room gives the markup's natural width, with no wrapping or cutting.
    if (CKTKMarkupUIElement* pElement = PrepareMarkup(pDC, pManager, pItem))
        return KTKMeasureMarkupElement(pElement, INT_MAX, INT_MAX).cx;
    CRect rc;
    pDC->DrawText(pItem->GetCaption(), rc, uFormat | DT_CALCRECT | DT_SINGLELINE | DT_NOCLIP);
    return rc.Width();
}

} // namespace

BOOL CKTKTabPaintManager::IsVerticalText(const CKTKTabManager* pManager) const
{
    // The two conditions cancel each other out: a top strip has vertical text only when rotated,
    // and a left strip only when not rotated.
    return !pManager->IsHorizontal() != (m_tabLayout == ktkTabLayoutRotated);
}

// One entry point for both uses: without bDraw it returns the length the item asks for, and with
// bDraw it paints the contents and returns 0.
int CKTKTabPaintManager::DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem, CRect rcItem, BOOL bDraw)
{
    if (!bDraw)
        return MeasureItem(pDC, pItem);
    DrawItemContents(pDC, pItem->GetTabManager(), pItem, rcItem);
    return 0;
}

// Returns the wanted length along the strip, so widths count for horizontal strips and heights for
// vertical ones. Every result passes through ApplyLimits.
int CKTKTabPaintManager::MeasureItem(CDC* pDC, CKTKTabManagerItem* pItem)
{
    CKTKTabManager* pManager = pItem->GetTabManager();
    // Text is measured in the DC's font, so the item's font has to be selected first and stay for
    // the whole method.
    CKTKFontDC font(pDC, GetItemFont(pManager, pItem));
    BOOL bHorizontal = pManager->IsHorizontal();
    BOOL bSelected = pItem == pManager->GetSelectedItem();

    CSize szIcon = m_szIcon;
    // The FALSE argument asks about the icon without drawing it. The size is passed in a local
    // copy, leaving m_szIcon untouched.
    BOOL bIcon = m_bShowIcons && pManager->DrawIcon(pDC, CPoint(0, 0), pItem, FALSE, szIcon);
    int nIcon = bIcon ? (bHorizontal ? szIcon.cx : szIcon.cy) : 0;
    // In the compressed layout only the selected item shows its caption; the others are measured
    // as an icon alone.
    BOOL bCompressedOnly = m_tabLayout == ktkTabLayoutCompressed && !bSelected;
    int nButtons = bCompressedOnly ? 0 : ItemButtonsLength(pManager, pItem);
    int nPadding = m_rcCaptionPadding.left + m_rcCaptionPadding.right;

    if (m_tabLayout == ktkTabLayoutFixedWidth)
        return ApplyLimits(m_nFixedItemWidth);
    // Uses szIcon and not nIcon, so an item keeps its room even with icons switched off: a
    // 16-pixel m_szIcon still gives 24 before the limits.
    if (bCompressedOnly)
        return ApplyLimits((bHorizontal ? szIcon.cx : szIcon.cy) + kCompressedIconPadding);

    UINT uFormat = m_bNoPrefix ? DT_NOPREFIX : 0;
    int nText = 0;
    // The selected item reserves room for the widest caption in the strip, so the caption's share
    // of the length does not change when the selection moves.
    if (m_tabLayout == ktkTabLayoutCompressed) {
        for (int i = 0; i < pManager->GetItemCount(); ++i)
            nText = std::max(nText, CaptionExtent(pDC, pManager, pManager->GetItem(i), uFormat));
    } else {
        nText = CaptionExtent(pDC, pManager, pItem, uFormat);
    }
    // For example, padding of 3 and 3, text of 40, an icon of 16 and one button of 14 with its gap
    // give 6 + 40 + 16 + 17 = 79. The gap between icon and caption is not counted, which
    // DrawHorizontalContents allows for.
    return ApplyLimits(nPadding + nText + nIcon + nButtons);
}

// Places the item's visible buttons against the far end of the item and draws them. Their
// rectangles are set here, during painting, from the item's current rectangle.
void CKTKTabPaintManager::DrawItemButtons(CDC* pDC, CKTKTabManager* pManager, CKTKTabManagerItem* pItem,
                                          CRect rcItem)
{
    CKTKTabManagerNavigateButtons& buttons = pItem->GetNavigateButtons();
    if (ItemButtonsLength(pManager, pItem) == 0)
        return;
    m_pColorSet->SetTextColor(pDC, pItem);
    BOOL bHorizontal = pManager->IsHorizontal();
    CRect rc = rcItem;
    rc.DeflateRect(m_rcButtonMargin);
    (bHorizontal ? rc.right : rc.bottom) -= kItemButtonsGap;
    // Walks backwards from the far end so that the buttons keep their index order along the strip.
    // With the free edge at 100 and two buttons 14 wide, the last takes 86 to 100 and the one
    // before it 72 to 86.
    for (int i = buttons.GetSize() - 1; i >= 0; --i) {
        CKTKTabManagerNavigateButton* pButton = buttons[i];
        if (!pManager->IsNavigateButtonVisible(pButton))
            continue;
        CSize sz = pButton->GetSize();
        CPoint c = rc.CenterPoint();
        if (bHorizontal) {
            // Adding the full height to the halved offset keeps odd sizes intact: a height of 15
            // centred on 20 runs from 13 to 28.
            pButton->SetRect(rc.right - sz.cx, c.y - sz.cy / 2, rc.right, c.y - sz.cy / 2 + sz.cy);
            rc.right -= sz.cx;
        } else {
            pButton->SetRect(c.x - sz.cx / 2, rc.bottom - sz.cy, c.x - sz.cx / 2 + sz.cx, rc.bottom);
            rc.bottom -= sz.cy;
        }
        pButton->Draw(pDC);
    }
    // Drawing a button can leave the glyph's colour in the DC, so the item's colour is set again
    // for the caption.
    m_pColorSet->SetTextColor(pDC, pItem);
}

void CKTKTabPaintManager::DrawItemContents(CDC* pDC, CKTKTabManager* pManager, CKTKTabManagerItem* pItem,
                                           CRect rcItem)
{
    // Selected before anything else, because the caption and any markup defaults use the DC's
    // current font.
    CKTKFontDC font(pDC, GetItemFont(pManager, pItem));
    m_pColorSet->SetTextColor(pDC, pItem);
    DrawItemButtons(pDC, pManager, pItem, rcItem);

    CRect rc = rcItem;
    // An item stretched beyond its contents has them centred: a length of 100 for contents of 80
    // moves both ends in by 10. An item squeezed below its content length keeps its full
    // rectangle.
    int nSpare = pItem->GetButtonLength() - pItem->GetContentLength();
    if (nSpare > 0) {
        if (pManager->IsHorizontal())
            rc.DeflateRect(nSpare / 2, 0);
        else
            rc.DeflateRect(0, nSpare / 2);
    }
    if (IsVerticalText(pManager))
        DrawVerticalContents(pDC, pManager, pItem, rc);
    else
        DrawHorizontalContents(pDC, pManager, pItem, rc);

    // The focus rectangle is based on the whole item, not on the rectangle narrowed for centring.
    if (pItem == pManager->GetSelectedItem() && pManager->HasFocus())
        DrawFocusRect(pDC, pItem, rcItem);
}

void CKTKTabPaintManager::DrawHorizontalContents(CDC* pDC, CKTKTabManager* pManager, CKTKTabManagerItem* pItem,
                                                 CRect rc)
{
    rc.left += m_rcCaptionPadding.left + m_rcButtonMargin.left;
    // The margins are given for a strip at the top, so a bottom strip swaps top and bottom.
    if (m_tabPosition == ktkTabPositionBottom) {
        rc.top += m_rcButtonMargin.bottom;
        rc.bottom -= m_rcButtonMargin.top;
    } else {
        rc.top += m_rcButtonMargin.top;
        rc.bottom -= m_rcButtonMargin.bottom;
    }

    BOOL bIconDrawn = FALSE;
    CSize szIcon = m_szIcon;
    // The icon is left out if it would fill the remaining width.
    if (m_bShowIcons && pManager->DrawIcon(pDC, CPoint(0, 0), pItem, FALSE, szIcon) && szIcon.cx < rc.Width()) {
        int y = (rc.top + rc.bottom) / 2 - szIcon.cy / 2;
        pManager->DrawIcon(pDC, CPoint(rc.left - 1, y), pItem, TRUE, szIcon);
        rc.left += szIcon.cx + kIconGap;
        bIconDrawn = TRUE;
    }

    BOOL bShowsText = !(m_tabLayout == ktkTabLayoutCompressed && pItem != pManager->GetSelectedItem());
    // An unselected item in the compressed layout ends with its icon, and so does one with no
    // width left for text.
    if (!bShowsText || rc.left >= rc.right)
        return;
    // MeasureItem does not count the icon gap, so the caption gets those pixels back here;
    // otherwise a caption that just fits would be cut short.
    if (bIconDrawn)
        rc.right += kIconGap;
    rc.right -= m_rcCaptionPadding.right + m_rcButtonMargin.right;

    // A markup caption is rendered as it is and skips the ellipsis and mnemonic handling below.
    if (CKTKMarkupUIElement* pElement = PrepareMarkup(pDC, pManager, pItem)) {
        // Markup is centred by hand: 14 high in a rectangle from 0 to 24, it runs from 5 to 19.
        if (m_nExtraTextFormat & DT_VCENTER) {
            const int nHeight = KTKMeasureMarkupElement(pElement, INT_MAX, INT_MAX).cy;
            rc.top = (rc.top + rc.bottom - nHeight) / 2;
            rc.bottom = rc.top + nHeight;
        }
        KTKRenderMarkupElement(pElement, pDC->GetSafeHdc(), rc);
        return;
    }
    CString strCaption = pItem->GetCaption();
    if (m_bMiddleEllipsis) {
        UINT uFormat = (m_bNoPrefix ? DT_NOPREFIX | DT_SINGLELINE : DT_SINGLELINE) | m_nExtraTextFormat;
        DrawTextMiddleEllipsis(pDC, pManager, strCaption, rc, uFormat);
        return;
    }
    // Hidden keyboard cues take the mnemonics' underline away, as
    // DT_HIDEPREFIX would (which not every system honours).
    const BOOL bStrip = m_bStripMnemonics || (m_bHideKeyboardCues && !m_bNoPrefix);
    if (bStrip)
        StripMnemonics(strCaption);
    UINT uFormat = DT_SINGLELINE;
    // After stripping, an ampersand still in the text must not be read as a mnemonic again.
    if (bStrip || m_bNoPrefix)
        uFormat |= DT_NOPREFIX;
    if (m_bEndEllipsis)
        uFormat |= DT_END_ELLIPSIS;
    // Goes through the appearance set so that a look can replace how text is drawn.
    m_pAppearanceSet->DrawText(pDC, pManager, strCaption, rc, uFormat | m_nExtraTextFormat);
}

void CKTKTabPaintManager::DrawVerticalContents(CDC* pDC, CKTKTabManager* pManager, CKTKTabManagerItem* pItem,
                                               CRect rc)
{
    // Margins are named as for a horizontal item, so here the left ones apply at the top of the
    // item.
    rc.top += m_rcButtonMargin.left + m_rcCaptionPadding.left;
    if (m_tabPosition == ktkTabPositionRight) {
        rc.left += m_rcButtonMargin.bottom;
        rc.right -= m_rcButtonMargin.top;
    } else {
        rc.left += m_rcButtonMargin.top;
        rc.right -= m_rcButtonMargin.bottom;
    }

    CSize szIcon = m_szIcon;
    if (m_bShowIcons && pManager->DrawIcon(pDC, CPoint(0, 0), pItem, FALSE, szIcon)) {
        int x = (rc.left + rc.right) / 2 - szIcon.cx / 2;
        // The icon sits where the text starts: at the top for text running down, at the bottom for
        // text running up.
        if (m_bVerticalTextTopDown) {
            if (szIcon.cy < rc.Height()) {
                pManager->DrawIcon(pDC, CPoint(x, rc.top - 1), pItem, TRUE, szIcon);
                rc.top += szIcon.cy + kIconGap;
            }
        } else {
            // With a bottom of 100, a margin of 2, an icon 16 high and a padding of 3, the icon
            // starts at 80, and the caption's room then ends there.
            int y = rc.bottom - m_rcButtonMargin.left - szIcon.cy - m_rcCaptionPadding.left + 1;
            pManager->DrawIcon(pDC, CPoint(x, y), pItem, TRUE, szIcon);
            rc.bottom = y;
        }
    }

    BOOL bShowsText = !(m_tabLayout == ktkTabLayoutCompressed && pItem != pManager->GetSelectedItem());
    if (!bShowsText || rc.top + kMinVerticalCaption >= rc.bottom)
        return;

    CString strCaption = pItem->GetCaption();
    CSize szText = pDC->GetTextExtent(strCaption);
    // Turned text is laid out as if horizontal: the rectangle's left is the
    // column's outer edge and its width the room along the strip.
    int nSkew = m_tabPosition == ktkTabPositionRight ? 1 : 0;
    int nLength = rc.Height();
    // Centres the line of text across the column. In a column from 0 to 24 with text 14 high, left
    // becomes 24 - 5 = 19, and text running down covers 5 to 19 from there.
    rc.left = rc.right - (rc.Width() - nSkew - szText.cy) / 2;
    rc.right = rc.left + nLength;
    rc.bottom -= std::max(static_cast<int>(m_rcCaptionPadding.right) - 4, 0) + m_rcButtonMargin.right;
    // Text running up starts at its lower end and grows the other way across the column, so the
    // origin moves left by the text height and down by the text length. The smaller of length and
    // room is used: text of 50 in a room of 40 moves down by 40.
    if (!m_bVerticalTextTopDown)
        rc.OffsetRect(-szText.cy, std::min(static_cast<int>(rc.Height()), static_cast<int>(szText.cx)));

    if (!m_bNoPrefix)
        StripMnemonics(strCaption);
    // DT_NOCLIP is needed because the rectangle is laid out as if horizontal and does not match
    // the area the turned text covers.
    UINT uFormat = DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE;
    if (m_bMiddleEllipsis) {
        DrawTextMiddleEllipsis(pDC, pManager, strCaption, rc, uFormat);
        return;
    }
    if (m_bEndEllipsis)
        uFormat |= DT_END_ELLIPSIS;
    m_pAppearanceSet->DrawText(pDC, pManager, strCaption, rc, uFormat);
}
