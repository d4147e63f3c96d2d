// Check boxes, radio dots, ticks and embossed disabled images of owner-drawn
// menu items.
#include "controls/BCMenu.h"
#include "controls/MenuStyle.h"

namespace {

// Paints the selected brush where the mask is black, keeps the rest.
constexpr DWORD kRopBrushWhereShape = 0x00E20746;

} // namespace

void BCMenu::PaintRadioDot(CDC* pDC, int x, int y, COLORREF color)
{
    CBrush brush(color);
    CPen pen(PS_SOLID, 1, color);
    CBrush* previousBrush = pDC->SelectObject(&brush);
    CPen* previousPen = pDC->SelectObject(&pen);
    pDC->Ellipse(x, y, x + 6, y + 6);
    // The old objects go back before the local pen and brush are destroyed, since they must not be
    // deleted while selected.
    pDC->SelectObject(previousPen);
    pDC->SelectObject(previousBrush);
}

void BCMenu::PaintTick(CDC* pDC, int x, int y, COLORREF color)
{
    // Seven short vertical strokes: down three pixels, then up four.
    static const int kStrokeTops[] = {2, 3, 4, 3, 2, 1, 0};
    CPen pen(PS_SOLID, 0, color);
    CPen* previous = pDC->SelectObject(&pen);
    for (int i = 0; i < 7; ++i) {
        pDC->MoveTo(x + i, y + kStrokeTops[i]);
        // LineTo leaves out its end point, so adding 3 paints three pixels: the first stroke
        // covers rows 2, 3 and 4.
        pDC->LineTo(x + i, y + kStrokeTops[i] + 3);
    }
    pDC->SelectObject(previous);
}

void BCMenu::PaintCheckClassic(CDC* pDC, const CRect& box, bool selected, HBITMAP hCheckBitmap)
{
    COLORREF background = ::GetSysColor(IsThemedXp() ? COLOR_BTNFACE : COLOR_MENU);
    // On a selected item the box keeps the plain background; otherwise it is lightened to stand
    // out from the item.
    if (!selected)
        background = BlendTowardWhite(background, 0.6);
    pDC->FillSolidRect(&box, background);
    if (HasThreeDimensionalMenus()) {
        CRect edge = box;
        pDC->DrawEdge(&edge, BDR_SUNKENOUTER, BF_RECT);
    }
    const COLORREF mark = ::GetSysColor(COLOR_MENUTEXT);
    // The handle only selects the mark: any bitmap gives a radio dot and none gives a tick. The
    // bitmap itself is not drawn.
    if (hCheckBitmap)
        PaintRadioDot(pDC, box.left + 5, box.top + 4, mark);
    else
        PaintTick(pDC, box.left + 4, box.top + 4, mark);
}

void BCMenu::PaintCheckFlat(CDC* pDC, const CRect& box, HBITMAP hCheckBitmap, COLORREF highlight)
{
    pDC->FillSolidRect(&box, BlendTowardWhite(highlight, 0.85));
    pDC->Draw3dRect(&box, highlight, highlight);
    const COLORREF mark = ::GetSysColor(COLOR_MENUTEXT);
    if (hCheckBitmap)
        PaintRadioDot(pDC, box.left + 5, box.top + 4, mark);
    else
        PaintTick(pDC, box.left + 5, box.top + 4, mark);
}

// Reduces the image to a one-bit shape, then paints that shape in highlight colour with a
// shadow-coloured copy one pixel up and left of it. The image must not be selected elsewhere, and
// its content is lost.
void BCMenu::PaintEmbossed(CDC* pDC, int x, int y, int width, int height, CBitmap& image, int xSource, int ySource,
                           COLORREF background)
{
    CDC imageDC;
    CDC maskDC;
    CBitmap mask;
    if (!imageDC.CreateCompatibleDC(pDC) || !maskDC.CreateCompatibleDC(pDC) ||
        !mask.CreateBitmap(width, height, 1, 1, nullptr))
        return;
    CBitmap* previousImage = imageDC.SelectObject(&image);
    CBitmap* previousMask = maskDC.SelectObject(&mask);

    // White where the image is face or highlight coloured, black for the shape.
    maskDC.PatBlt(0, 0, width, height, WHITENESS);
    // Copying colour to monochrome turns pixels of the source's background colour white and all
    // others black. The second copy adds its white to the first, so both colours drop out of the
    // shape.
    imageDC.SetBkColor(::GetSysColor(COLOR_BTNFACE));
    maskDC.BitBlt(0, 0, width, height, &imageDC, xSource, ySource, SRCCOPY);
    imageDC.SetBkColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
    maskDC.BitBlt(0, 0, width, height, &imageDC, xSource, ySource, SRCPAINT);

    // The mask now holds the shape, so the image's bitmap is reused as the work area.
    imageDC.FillSolidRect(0, 0, width, height, background);
    // Copying monochrome to colour maps black to the text colour and white to the background
    // colour. These settings turn the shape white, which is where the raster operation applies the
    // brush.
    imageDC.SetBkColor(RGB(0, 0, 0));
    imageDC.SetTextColor(RGB(255, 255, 255));
    CBrush highlight(::GetSysColor(COLOR_BTNHIGHLIGHT));
    CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
    CBrush* previousBrush = imageDC.SelectObject(&highlight);
    imageDC.BitBlt(0, 0, width, height, &maskDC, 0, 0, kRopBrushWhereShape);
    // The final copy covers most of this one; for a 16 by 16 image only column x + 16 and row y +
    // 16 remain, the part of the rim that falls outside the image's area.
    pDC->BitBlt(x + 1, y + 1, width, height, &imageDC, 0, 0, SRCCOPY);
    imageDC.BitBlt(1, 1, width, height, &maskDC, 0, 0, kRopBrushWhereShape);
    // Shadow goes on last, exactly over the first highlight shape, so highlight shows only where
    // the shifted copy sticks out.
    imageDC.SelectObject(&shadow);
    imageDC.BitBlt(0, 0, width, height, &maskDC, 0, 0, kRopBrushWhereShape);
    pDC->BitBlt(x, y, width, height, &imageDC, 0, 0, SRCCOPY);

    imageDC.SelectObject(previousBrush);
    maskDC.SelectObject(previousMask);
    imageDC.SelectObject(previousImage);
}
