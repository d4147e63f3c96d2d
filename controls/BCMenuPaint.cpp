// Painting owner-drawn menu items: the flat style of themed Windows XP and
// the classic style everywhere else.
#include <algorithm>
#include <optional>

#include "controls/BCMenu.h"
#include "controls/BCMenuMemDC.h"
#include "controls/MenuStyle.h"

namespace {

constexpr int kW = BCMenu::kImageWidth;
constexpr int kH = BCMenu::kImageHeight;
// Width of the strip at the left of a flat item that holds the image or check box; text and
// separator lines are placed from its right edge.
constexpr int kFlatColumn = kW + BCMenu::kFlatGap;

COLORREF Sys(int index)
{
    return ::GetSysColor(index);
}

// Half of a non-negative value, rounded half up; negative values give 0.
int HalfRoundedUp(int value)
{
    // 5 gives 3 and 4 gives 2. The cut at 0 keeps an image taller than its item at the item's top
    // edge instead of above it.
    return value < 0 ? 0 : (value + 1) / 2;
}

// The item's image in the shared list, if it has one.
std::optional<int> ImageOf(const BCMenuData& record)
{
    // An index without a list also counts as no image, so DrawShared can use the list unchecked
    // for an index that comes from here.
    if (record.sharedImageIndex < 0 || !bcmenu_detail::SharedImageList())
        return std::nullopt;
    return record.sharedImageIndex;
}

void DrawShared(CDC* pDC, int index, CPoint at)
{
    bcmenu_detail::SharedImageList()->Draw(pDC, index, at, ILD_TRANSPARENT);
}

// The label left and the accelerator right in the text rectangle, which
// runs from `left` to the item's right edge, one pixel higher than the item.
void DrawItemText(CDC* pDC, const CRect& item, int left, const CString& text, COLORREF color, CPoint shift = {})
{
    const int tab = text.Find(L'\t');
    const CString label = tab >= 0 ? text.Left(tab) : text;
    CRect area(left, item.top - 1, item.right, item.bottom - 1);
    // Label and accelerator share this rectangle, so pulling in its right edge moves the
    // right-aligned accelerator inward and also clips the label there.
    if (tab >= 0)
        area.right -= kW;
    area.OffsetRect(shift);
    // Disabled classic text is drawn twice, one pixel apart; an opaque second pass would wipe out
    // the first, and any pass would cover the selection fill.
    const int previousMode = pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(color);
    pDC->DrawText(label, &area, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (tab >= 0)
        pDC->DrawText(text.Mid(tab + 1), &area, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(previousMode);
}

// The bitmap drawn in a checked item's box: the checked one when checked,
// else the unchecked one. Null asks for a tick.
HBITMAP CheckBitmap(const DRAWITEMSTRUCT& request)
{
    // Zeroed, so a failed query leaves both handles null and the caller paints a tick. For a menu
    // item, hwndItem carries the menu's handle, and FALSE looks the item up by id rather than by
    // position.
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_CHECKMARKS;
    ::GetMenuItemInfoW(reinterpret_cast<HMENU>(request.hwndItem), request.itemID, FALSE, &info);
    return (request.itemState & ODS_CHECKED) ? info.hbmpChecked : info.hbmpUnchecked;
}

} // namespace

// Chooses the painter anew for each request: a palette device gets the classic style before
// UseFlatStyle is even asked.
void BCMenu::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE)
        PaintClassic(lpDrawItemStruct);
    else if (UseFlatStyle())
        PaintFlat(lpDrawItemStruct);
    else
        PaintClassic(lpDrawItemStruct);
}

// Paints in layers: the background or selection bar, then the image or check box, then the text
// over both. The item data must point to a BCMenuData; a null pointer paints nothing.
void BCMenu::PaintClassic(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const DRAWITEMSTRUCT& request = *lpDrawItemStruct;
    const auto* record = reinterpret_cast<const BCMenuData*>(request.itemData);
    if (!record)
        return;
    CDC* pDC = CDC::FromHandle(request.hDC);
    CRect item(request.rcItem);
    // PaintCheckClassic picks its base colour by the same test, so change the two together or
    // check boxes will no longer match the item around them.
    const COLORREF background = Sys(IsThemedXp() ? COLOR_BTNFACE : COLOR_MENU);

    if (record->flags & MF_SEPARATOR) {
        pDC->FillSolidRect(&item, background);
        // Only the top edge is drawn, so moving the top to the middle centres the line: an item
        // from 20 to 26 gets it at 23.
        item.top += item.Height() / 2;
        pDC->DrawEdge(&item, EDGE_ETCHED, BF_TOP);
        return;
    }

    const bool selected = (request.itemState & ODS_SELECTED) != 0;
    const bool disabled = (request.itemState & ODS_GRAYED) != 0;
    const bool checked = (request.itemState & ODS_CHECKED) != 0;
    const std::optional<int> image = ImageOf(*record);
    COLORREF textColor = Sys(COLOR_MENUTEXT);

    if (selected) {
        CPen pen(PS_SOLID, 0, background);
        CBrush highlight(Sys(COLOR_HIGHLIGHT));
        CPen* previousPen = pDC->SelectObject(&pen);
        CRect bar = item;
        // The image box ends at kW + 4, so the bar starts just past it and the box keeps its own
        // background. Without image or check mark the bar spans the whole item.
        if (image || checked)
            bar.left = item.left + kW + 5;
        pDC->FillRect(&bar, &highlight);
        pDC->SelectObject(previousPen);
        textColor = Sys(COLOR_HIGHLIGHTTEXT);
    } else {
        pDC->FillSolidRect(&item, background);
        pDC->Draw3dRect(&item, background, background);
    }

    // Centres the box, which is 4 pixels taller than the image: an item of height kH + 8 gives 2.
    // A shorter item gives 0, so the box starts at the item's top.
    const int dy = std::max(0, (item.Height() - kH - 4) / 2);
    if (image) {
        // The rectangles are nested: the box is kW + 4 wide, the inner one kW + 2 and the image
        // kW, which leaves one pixel on each side for the frame and one for padding.
        const CRect inner(item.left + 1, item.top + dy + 1, item.left + kW + 3, item.top + kH + dy + 3);
        const CRect box(item.left, item.top + dy, item.left + kW + 4, item.top + kH + dy + 4);
        const CPoint at(item.left + 2, item.top + dy + 2);
        const COLORREF shadow = Sys(COLOR_BTNSHADOW);
        const COLORREF light = Sys(COLOR_BTNHIGHLIGHT);
        pDC->Draw3dRect(&inner, background, background);
        if (disabled) {
            CBitmap bitmap;
            // PaintEmbossed overwrites the bitmap it is given, so it gets a temporary one rendered
            // from the list. If that could not be made, the image is left out.
            bcmenu_detail::IconToBitmap(pDC, bcmenu_detail::SharedImageList(), *image, bitmap);
            pDC->Draw3dRect(&box, background, background);
            if (bitmap.GetSafeHandle())
                PaintEmbossed(pDC, at.x, at.y, kW, kH, bitmap, 0, 0, background);
        } else if (selected) {
            pDC->FillSolidRect(&inner, background);
            // Draw3dRect takes the top-left colour first: shadow first looks sunken, for a checked
            // item, and light first looks raised.
            if (HasThreeDimensionalMenus())
                pDC->Draw3dRect(&box, checked ? shadow : light, checked ? light : shadow);
            DrawShared(pDC, *image, at);
        } else if (checked) {
            // The same 0.6 blend as in PaintCheckClassic, so checked items look alike with and
            // without an image.
            pDC->FillSolidRect(&inner, BlendTowardWhite(background, 0.6));
            if (HasThreeDimensionalMenus())
                pDC->Draw3dRect(&box, shadow, light);
            DrawShared(pDC, *image, at);
        } else {
            pDC->FillSolidRect(&inner, background);
            pDC->Draw3dRect(&box, background, background);
            DrawShared(pDC, *image, at);
        }
    } else if (checked) {
        // Exactly kW by kH, without the image box's extra frame, and so still clear of the
        // selection bar at kW + 5.
        const CRect box(item.left + 1, item.top + dy + 2, item.left + kW + 1, item.top + kH + dy + 2);
        PaintCheckClassic(pDC, box, selected, CheckBitmap(request));
    }

    // The offset does not depend on the image, so labels line up down the menu. It lies 4 pixels
    // inside a shortened selection bar.
    const int textLeft = item.left + kW + 9;
    if (!disabled)
        DrawItemText(pDC, item, textLeft, record->text, textColor);
    else if (selected)
        DrawItemText(pDC, item, textLeft, record->text, background);
    else {
        // The light copy, one pixel down and right, must come first; the grey text then covers it
        // except for a thin rim, which gives the engraved look.
        DrawItemText(pDC, item, textLeft, record->text, Sys(COLOR_BTNHIGHLIGHT), CPoint(1, 1));
        DrawItemText(pDC, item, textLeft, record->text, Sys(COLOR_GRAYTEXT));
    }
}

// Fills the row, then adds the image or check box and last the text. A disabled item takes the
// same path through a memory context, whose content reaches the screen when offScreen is destroyed
// on return.
void BCMenu::PaintFlat(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const DRAWITEMSTRUCT& request = *lpDrawItemStruct;
    const auto* record = reinterpret_cast<const BCMenuData*>(request.itemData);
    if (!record)
        return;
    CDC* pScreen = CDC::FromHandle(request.hDC);
    const CRect item(request.rcItem);
    const COLORREF face = Sys(COLOR_BTNFACE);
    const COLORREF window = Sys(COLOR_WINDOW);
    const COLORREF highlight = Sys(COLOR_HIGHLIGHT);
    const COLORREF selectionFill = BlendTowardWhite(highlight, 0.7);
    const bool disabled = (request.itemState & ODS_GRAYED) != 0;
    const bool checked = (request.itemState & ODS_CHECKED) != 0;
    // A disabled item is never shown selected, and is painted off-screen.
    const bool selected = (request.itemState & ODS_SELECTED) != 0 && !disabled;

    std::optional<BCMenuMemDC> offScreen;
    CFont menuFont;
    CFont* pPreviousFont = nullptr;
    CDC* pDC = pScreen;
    if (disabled) {
        offScreen.emplace(pScreen, item);
        pDC = &*offScreen;
        // A new memory context starts with the stock system font, so the menu font is selected to
        // match the other items. If it cannot be created, the text is drawn in the stock font.
        if (bcmenu_detail::CreateMenuFont(menuFont))
            pPreviousFont = pDC->SelectObject(&menuFont);
    }
    const CRect column(item.left, item.top, item.left + kFlatColumn, item.bottom);

    if (record->flags & MF_SEPARATOR) {
        pDC->FillSolidRect(&item, window);
        CRect line = item;
        line.top += line.Height() / 2;
        // Starts to the right of the column, so the column fill below does not cover it, and one
        // pixel before the labels, which begin at kFlatColumn + 8.
        line.left = item.left + kFlatColumn + 7;
        pDC->DrawEdge(&line, EDGE_ETCHED, BF_TOP);
        pDC->FillSolidRect(&column, face);
        pDC->Draw3dRect(&column, face, face);
    } else {
        CPen pen(PS_SOLID, 0, window);
        CPen* previousPen = pDC->SelectObject(&pen);
        // A selected row is filled and framed across its whole width, column included. Otherwise
        // the column is painted after the row, whose fill would hide it.
        if (selected) {
            pDC->FillSolidRect(&item, selectionFill);
            pDC->Draw3dRect(&item, highlight, highlight);
        } else {
            pDC->FillSolidRect(&item, window);
            pDC->Draw3dRect(&item, window, window);
            pDC->FillSolidRect(&column, face);
            pDC->Draw3dRect(&column, face, face);
        }
        pDC->SelectObject(previousPen);

        const int dy = HalfRoundedUp(item.Height() - kH);
        // The difference is the gap constant, split to centre the image: a gap of 7 would give 4
        // pixels on the left.
        const int dx = HalfRoundedUp(kFlatColumn - kW);
        const std::optional<int> image = ImageOf(*record);
        if (image) {
            // One pixel inside the item, so filling it leaves the selection frame around the row
            // intact.
            const CRect box(item.left + 1, item.top + 1, item.left + kFlatColumn - 1, item.bottom - 1);
            CPoint at(item.left + dx, item.top + dy);
            // With variants, index + 1 is the image shown at rest and index + 2 the shadow under a
            // selected one. Without them those indexes may belong to other images, hence this test
            // before either is used.
            const bool variants = HasImageVariants(*image) != FALSE;
            if (disabled) {
                CBitmap bitmap;
                bcmenu_detail::IconToBitmap(pDC, bcmenu_detail::SharedImageList(), *image, bitmap);
                if (bitmap.GetSafeHandle())
                    PaintEmbossed(pDC, at.x, at.y, kW, kH, bitmap, 0, 0, face);
            } else if (selected) {
                pDC->FillSolidRect(&box, selectionFill);
                if (checked) {
                    pDC->Draw3dRect(&box, highlight, highlight);
                    // Matches the position of a checked image that is not selected, so the image
                    // does not jump as the selection passes over it.
                    at.Offset(-1, -1);
                }
                if (variants && !checked) {
                    // The image lifted over its shadow.
                    DrawShared(pDC, *image + 2, at + CSize(1, 1));
                    // Drawn after the shadow, which would otherwise cover it; the two end up 2
                    // pixels apart in each direction.
                    DrawShared(pDC, *image, at - CSize(1, 1));
                } else {
                    DrawShared(pDC, *image, at);
                }
            } else if (checked) {
                pDC->FillSolidRect(&box, BlendTowardWhite(highlight, 0.85));
                pDC->Draw3dRect(&box, highlight, highlight);
                DrawShared(pDC, *image, at - CSize(1, 1));
            } else {
                pDC->FillSolidRect(&box, face);
                pDC->Draw3dRect(&box, face, face);
                DrawShared(pDC, variants ? *image + 1 : *image, at);
            }
        } else if (checked) {
            // The check box is a fixed 16 pixels square, centred in the column: an item 22 high
            // puts it 3 pixels below the top, and so does one 21 high.
            const CPoint corner(item.left + HalfRoundedUp(kFlatColumn - 16),
                                item.top + HalfRoundedUp(item.Height() - 16));
            const CRect box(corner, CSize(16, 16));
            PaintCheckFlat(pDC, box, CheckBitmap(request), highlight);
        }
        const COLORREF textColor = Sys(disabled ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
        DrawItemText(pDC, item, item.left + kFlatColumn + 8, record->text, textColor);
    }

    // menuFont is declared after offScreen and so is destroyed before it. The font must be out of
    // the context by then, as GDI does not delete a font properly while it is selected.
    if (pPreviousFont)
        pDC->SelectObject(pPreviousFont);
}
