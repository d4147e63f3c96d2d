// Painting the owner-drawn button: background, hover and pressed frame,
// icon and caption.
#include "controls/ButtonST.h"

#include <algorithm>

namespace {

// DT_WORDBREAK lets a long caption wrap, so its height has to be measured before it can be centred
// vertically.
constexpr UINT kCaptionFormat = DT_WORDBREAK | DT_CENTER;

} // namespace

// The state flags are set first because every helper below reads them. Painting then goes from
// back to front: background, frame, icon, caption.
void CButtonST::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const UINT state = lpDrawItemStruct->itemState;
    // A checked check box counts as pressed even when the mouse button is up, so it keeps the
    // pressed look.
    m_bPressed = (state & ODS_SELECTED) != 0 || (m_bCheckBox && m_nCheck);
    m_bFocused = (state & ODS_FOCUS) != 0;
    m_bDisabled = (state & ODS_DISABLED) != 0;

    const CRect item(lpDrawItemStruct->rcItem);
    pDC->SetBkMode(TRANSPARENT);
    DrawBackground(pDC, item);
    DrawBorder(pDC, item);

    CString caption;
    GetWindowText(caption);
    // The caption starts with the whole item. DrawIconImage takes this rectangle by reference and
    // cuts off the icon's share, so it has to run before DrawCaption.
    CRect captionRect = item;
    if (m_icons[0].hIcon)
        DrawIconImage(pDC, !caption.IsEmpty(), item, captionRect);
    if (!caption.IsEmpty())
        DrawCaption(pDC, caption, captionRect);
    // Flat buttons draw no focus rectangle.
}

void CButtonST::DrawBackground(CDC* pDC, const CRect& rect)
{
    // Hover and press outrank focus: a focused button under the pointer gets the kBackgroundIn
    // colour.
    BYTE index = kBackgroundOut;
    if (m_bHover || m_bPressed)
        index = kBackgroundIn;
    else if (m_bFocused)
        index = kBackgroundFocus;
    pDC->FillSolidRect(&rect, m_colors[index]);
}

void CButtonST::DrawBorder(CDC* pDC, const CRect& rect)
{
    // Flat: a frame only while pressed (sunken) or hovered (raised).
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    if (m_bPressed)
        pDC->Draw3dRect(&rect, shadow, highlight);
    else if (m_bHover)
        pDC->Draw3dRect(&rect, highlight, shadow);
}

void CButtonST::DrawIconImage(CDC* pDC, bool hasCaption, const CRect& item, CRect& caption)
{
    // A check box ignores hover here, so its icon tells only whether it is pressed or checked. The
    // second icon appears in the other state, and the first stands in when there is no second.
    const bool showIn = m_bCheckBox ? m_bPressed != FALSE : (m_bPressed || m_bHover);
    const Icon& icon = (showIn || !m_icons[1].hIcon) ? m_icons[0] : m_icons[1];
    CRect image = item;
    // Only left or top moves, which is enough because DrawState takes the top-left corner and an
    // explicit size. A 32-wide icon in a 100-wide item moves right by 34.
    const auto centreHorizontally = [&] { image.left += (image.Width() - icon.width) / 2; };
    const auto centreVertically = [&] { image.top += (image.Height() - icon.height) / 2; };

    switch (m_nAlign) {
    case 0:
        if (hasCaption) {
            image.left += m_ptImageOrigin.x;
            caption.left += icon.width + m_ptImageOrigin.x;
        } else {
            centreHorizontally();
        }
        centreVertically();
        break;
    case 1:
        centreHorizontally();
        if (hasCaption) {
            image.top += m_ptImageOrigin.y;
            caption.top += icon.height;
        } else {
            centreVertically();
        }
        break;
    case 2:
        if (hasCaption) {
            CRect client;
            GetClientRect(&client);
            // The right edge must be set before the left, since Width() depends on both. With a
            // caption from 0 to 100, a 32-wide icon and an origin of 4, right becomes 64 and left
            // 4, and in a 100-wide client area the icon starts at 64.
            caption.right = caption.Width() - icon.width - m_ptImageOrigin.x;
            caption.left = m_ptImageOrigin.x;
            image.left = client.Width() - icon.width - m_ptImageOrigin.x;
        } else {
            centreHorizontally();
        }
        centreVertically();
        break;
    default:
        // At the top-left corner, under or over the caption.
        break;
    }
    // A check box stays put, since its pressed flag may only mean checked. DrawCaption applies the
    // same test and offset, so icon and caption move together.
    if (m_bPressed && !m_bCheckBox)
        image.OffsetRect(m_ptPressedOffset);
    pDC->DrawState(image.TopLeft(), CSize(icon.width, icon.height), icon.hIcon,
                   m_bDisabled ? DSS_DISABLED : DSS_NORMAL, static_cast<HBRUSH>(nullptr));
}

void CButtonST::DrawCaption(CDC* pDC, const CString& text, CRect caption)
{
    if (m_bPressed && !m_bCheckBox)
        caption.OffsetRect(m_ptPressedOffset);
    // DT_CALCRECT draws nothing and resizes the rectangle to the wrapped text. In a room 100 wide,
    // a 60-wide text then shifts by 20, while a 120-wide one would get -10 and is held at 0.
    CRect centred = caption;
    pDC->DrawText(text, &centred, kCaptionFormat | DT_CALCRECT);
    // A caption wider than its room starts at the room's left edge: it is
    // cut on the right rather than drawn over the icon beside it.
    centred.OffsetRect(std::max(0, (caption.Width() - centred.Width()) / 2), (caption.Height() - centred.Height()) / 2);

    // The light copy goes down first, one pixel right and down, so the shadow-coloured text on top
    // looks engraved.
    if (m_bDisabled) {
        CRect shifted = centred;
        shifted.OffsetRect(1, 1);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
        pDC->DrawText(text, &shifted, kCaptionFormat);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
        pDC->DrawText(text, &centred, kCaptionFormat);
        return;
    }
    BYTE textIndex = kTextOut;
    if (m_bHover || m_bPressed)
        textIndex = kTextIn;
    else if (m_bFocused)
        textIndex = kTextFocus;
    pDC->SetTextColor(m_colors[textIndex]);
    // The entry just before a text colour is taken as its background colour, so the order of the
    // index constants matters.
    pDC->SetBkColor(m_colors[textIndex - 1]);
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(text, &centred, kCaptionFormat);
}
