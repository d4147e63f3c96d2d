/*
 * Paints each row of a colour list as a framed swatch followed by its name. AddColor attaches the
 * colour to the string as item data, and DrawItem gets it back through itemData, so the two must
 * agree on that format.
 */
#include "controls/ColorComboBox.h"

#include "framework/Gdi.h"

int CColorComboBox::AddColor(LPCTSTR lpszName, COLORREF color)
{
    const int index = AddString(lpszName);
    SetItemData(index, color);
    return index;
}

void CColorComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect item(lpDrawItemStruct->rcItem);
    const int width = item.Width();

    if (lpDrawItemStruct->itemState & ODS_SELECTED) {
        // The mask clears the top byte that the inversion sets, keeping a plain RGB value: black
        // text, 0, becomes 0x00FFFFFF, white.
        dc->SetTextColor(~::GetSysColor(COLOR_WINDOWTEXT) & 0x00FFFFFF);
        dc->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
        dc->FillSolidRect(&item, ::GetSysColor(COLOR_HIGHLIGHT));
    } else {
        dc->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        dc->SetBkColor(::GetSysColor(COLOR_WINDOW));
        dc->FillSolidRect(&item, ::GetSysColor(COLOR_WINDOW));
    }
    if (lpDrawItemStruct->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&item);

    // Swatch and text columns at fixed places of the item's width.
    CRect swatch = item;
    swatch.DeflateRect(2, 2);
    // In an item 200 wide the swatch ends at 100 and the text starts at 105.
    swatch.right = width / 4 + 50;
    CRect text = item;
    text.left = width / 4 + 55;

    // An ID of -1 means there is no item, as in an empty list; the background and focus are
    // already painted.
    if (lpDrawItemStruct->itemID == static_cast<UINT>(-1))
        return;
    const auto color = static_cast<COLORREF>(lpDrawItemStruct->itemData);
    CString name;
    GetLBText(static_cast<int>(lpDrawItemStruct->itemID), name);
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(name, &text, DT_SINGLELINE | DT_VCENTER);
    dc->FillSolidRect(&swatch, color);
    CBrush frame(RGB(0, 0, 0));
    dc->FrameRect(&swatch, &frame);
}

void CColorComboBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
}
