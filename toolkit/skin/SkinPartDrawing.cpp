// Drawing one part of a skin class in one state, measuring a part and
// drawing a part's text: the skin's counterparts of the visual-style
// DrawThemeBackground, GetThemePartSize and DrawThemeText.

#include <windows.h>

#include <algorithm>

#include <uxtheme.h>
#include <vssym32.h>

#include "toolkit/skin/SkinImage.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinPartImage.h"

// A part with a glyph keeps its numbered files for the glyph, which DrawGlyph picks by size, so
// its background has to come from ImageFile. An empty ImageFile1 falls back to the same place. The
// result can be empty, and callers treat that as nothing to draw.
CString KTKSkinPartImageFile(CKTKSkinManagerClass* pClass, int nPart, int nState)
{
    const BOOL bSelectImage = pClass->GetThemeEnumValue(nPart, nState, TMT_IMAGESELECTTYPE, IST_NONE) != IST_NONE;
    const BOOL bNoGlyph = pClass->GetThemeEnumValue(nPart, nState, TMT_GLYPHTYPE, GT_NONE) == GT_NONE;
    if (bSelectImage && bNoGlyph) {
        CString strFile = pClass->GetThemeString(nPart, nState, TMT_IMAGEFILE1);
        if (!strFile.IsEmpty())
            return strFile;
    }
    return pClass->GetThemeString(nPart, nState, TMT_IMAGEFILE);
}

KTKSkinCellLayout KTKSkinPartCellLayout(CKTKSkinManagerClass* pClass, int nPart, int nState, CSize szImage)
{
    KTKSkinCellLayout layout;
    // The lower limit of 1 keeps the divisions below from dividing by zero when the skin gives a
    // count of 0 or less.
    layout.nCount = std::max(1, pClass->GetThemeInt(nPart, nState, TMT_IMAGECOUNT, 1));
    layout.bHorizontal = pClass->GetThemeEnumValue(nPart, nState, TMT_IMAGELAYOUT, IL_HORIZONTAL) == IL_HORIZONTAL;
    // A 64 by 16 image with 4 cells side by side gives cells of 16 by 16. The division drops any
    // remainder, so in a 66 pixel wide image the last two columns belong to no cell.
    layout.szCell = layout.bHorizontal ? CSize(szImage.cx / layout.nCount, szImage.cy)
                                       : CSize(szImage.cx, szImage.cy / layout.nCount);
    return layout;
}

CKTKSkinImage* KTKSkinClassImage(CKTKSkinManagerClass* pClass, const CString& strFile)
{
    if (strFile.IsEmpty())
        return nullptr;
    return pClass->GetImages()->GetImage(pClass->GetSchema()->GetResourceFile(), strFile);
}

CRect KTKSkinPartCellRect(const KTKSkinCellLayout& layout, int nState)
{
    // States count from 1 and cells from 0: state 3 in a row of 16 pixel cells starts at x = 32.
    // State 6 of a five-cell image shows the first cell instead of reading past the image.
    const int nCell = (nState < 1 || nState > layout.nCount) ? 0 : nState - 1;
    if (layout.bHorizontal)
        return CRect(CPoint(nCell * layout.szCell.cx, 0), layout.szCell);
    return CRect(CPoint(0, nCell * layout.szCell.cy), layout.szCell);
}

namespace {

// Stands in when a part is marked transparent but names no transparent colour.
constexpr COLORREF kDefaultTransparentColor = RGB(255, 0, 255);

} // namespace

// kSkinNoColor marks a colour the skin does not set. Without a border colour no border is drawn
// and the fill takes the whole rectangle; without a fill colour, or with BorderOnly, the inside is
// left as it was. It returns TRUE even if neither is drawn.
BOOL CKTKSkinManagerSchema::DrawBorderFill(CDC* pDC, CKTKSkinManagerClass* pClass, int nPart, int nState,
                                           const RECT* pRect)
{
    const int nBorderSize = pClass->GetThemeInt(nPart, nState, TMT_BORDERSIZE, 1);
    const COLORREF clrBorder = pClass->GetThemeColor(nPart, nState, TMT_BORDERCOLOR, kSkinNoColor);
    const COLORREF clrFill = pClass->GetThemeColor(nPart, nState, TMT_FILLCOLOR, kSkinNoColor);
    const BOOL bBorderOnly = pClass->GetThemeBool(nPart, nState, TMT_BORDERONLY, FALSE);

    CRect rc(*pRect);
    if (nBorderSize > 0 && clrBorder != kSkinNoColor) {
        const int s = nBorderSize;
        // The top and bottom strips take the full width and the side strips only what lies between
        // them, so no corner is painted twice. A 100 by 20 part with a border of 1 has sides 18
        // high and leaves 98 by 18 for the fill.
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), s, clrBorder);
        pDC->FillSolidRect(rc.left, rc.bottom - s, rc.Width(), s, clrBorder);
        pDC->FillSolidRect(rc.left, rc.top + s, s, rc.Height() - 2 * s, clrBorder);
        pDC->FillSolidRect(rc.right - s, rc.top + s, s, rc.Height() - 2 * s, clrBorder);
        rc.DeflateRect(s, s);
    }
    if (clrFill != kSkinNoColor && !bBorderOnly)
        pDC->FillSolidRect(&rc, clrFill);
    return TRUE;
}

// Returns the property that names the file, not the file itself, or -1 when a named image has no
// extent. The search goes down from ImageFile5 and stops at the first image whose cell fits the
// target, so it finds the largest fit only if the skin numbers its images from small to large.
int CKTKSkinManagerSchema::SelectImageFileBySize(CKTKSkinManagerClass* pClass, int nPart, int nState,
                                                 const RECT& rcTarget, int nCount, BOOL bHorizontal)
{
    const int cxTarget = rcTarget.right - rcTarget.left;
    const int cyTarget = rcTarget.bottom - rcTarget.top;
    for (int nProperty = TMT_IMAGEFILE5; nProperty >= TMT_IMAGEFILE1; nProperty--) {
        const CString strFile = pClass->GetThemeString(nPart, nState, nProperty);
        if (strFile.IsEmpty())
            continue;
        CSize size = pClass->GetImages()->GetExtent(pClass->GetSchema()->GetResourceFile(), strFile);
        if (size.cx == 0 && size.cy == 0)
            return -1;
        // The target is compared with one state's cell, not the whole image: a 64 by 16 image of 4
        // cells in a row needs only 16 by 16.
        if (bHorizontal)
            size.cx /= std::max(1, nCount);
        else
            size.cy /= std::max(1, nCount);
        // ImageFile1 is taken even if it does not fit. With cells of 16, 24 and 32 in files 1 to
        // 3, a 20 by 20 target rejects 32 and 24 and gets 16; a 10 by 10 target gets 16 too.
        if (nProperty == TMT_IMAGEFILE1 || (cyTarget >= size.cy && cxTarget >= size.cx))
            return nProperty;
    }
    return TMT_IMAGEFILE;
}

// Draws the glyph at its own size, centred in what the content margins leave of the part's
// rectangle. FALSE means that no image was found and nothing was drawn.
BOOL CKTKSkinManagerSchema::DrawGlyph(CDC* pDC, CKTKSkinManagerClass* pClass, int nPart, int nState,
                                      const RECT* pRect)
{
    CRect rcContent(*pRect);
    const CRect rcContentMargins = pClass->GetThemeMargins(nPart, nState, TMT_CONTENTMARGINS);
    rcContent.left += rcContentMargins.left;
    rcContent.top += rcContentMargins.top;
    rcContent.right -= rcContentMargins.right;
    rcContent.bottom -= rcContentMargins.bottom;

    // The image is not chosen yet, so the zero size is a placeholder: only the count and direction
    // are used from this layout. The cell size comes from the second layout, once the image is
    // known.
    const KTKSkinCellLayout partLayout = KTKSkinPartCellLayout(pClass, nPart, nState, CSize(0, 0));
    int nProperty = TMT_GLYPHIMAGEFILE;
    if (pClass->GetThemeEnumValue(nPart, nState, TMT_IMAGESELECTTYPE, IST_NONE) == IST_SIZE) {
        nProperty =
            SelectImageFileBySize(pClass, nPart, nState, rcContent, partLayout.nCount, partLayout.bHorizontal);
        if (nProperty == -1)
            return FALSE;
    }
    const CString strFile = pClass->GetThemeString(nPart, nState, nProperty);
    CKTKSkinImage* pImage = KTKSkinClassImage(pClass, strFile);
    if (!pImage)
        return FALSE;

    // An image with an alpha channel brings its own transparency, so the colour key is used only
    // for images without one.
    const BOOL bTransparent =
        !pImage->IsAlphaImage() && pClass->GetThemeBool(nPart, nState, TMT_GLYPHTRANSPARENT, FALSE);
    const COLORREF clrTransparent =
        bTransparent ? pClass->GetThemeColor(nPart, nState, TMT_TRANSPARENTCOLOR, kDefaultTransparentColor) : kSkinNoColor;
    const KTKSkinCellLayout layout = KTKSkinPartCellLayout(pClass, nPart, nState, pImage->GetExtent());
    const CSize size = layout.szCell;
    const int x = (rcContent.left + rcContent.right - size.cx) / 2;
    // Only the vertical position is held inside the content. A 16 by 16 glyph in a 10 by 10 area
    // at the origin goes to x = -3, overhanging both sides evenly, but to y = 0.
    const int y = std::max<int>(rcContent.top, (rcContent.top + rcContent.bottom - size.cy) / 2);
    pImage->DrawImage(pDC, CRect(CPoint(x, y), size), KTKSkinPartCellRect(layout, nState), CRect(0, 0, 0, 0),
                      clrTransparent, ST_TRUESIZE, FALSE);
    return TRUE;
}

// The background type picks the path: border and fill, an image, or nothing. FALSE comes back for
// a null argument, a part without an image name and an image that does not load, so a caller can
// tell these from a part that is meant to be empty.
BOOL CKTKSkinManagerSchema::DrawThemeBackground(CDC* pDC, CKTKSkinManagerClass* pClass, int nPart, int nState,
                                                const RECT* pRect)
{
    if (!pDC || !pClass || !pRect)
        return FALSE;
    const int nBgType = pClass->GetThemeEnumValue(nPart, nState, TMT_BGTYPE, BT_IMAGEFILE);
    if (nBgType == BT_BORDERFILL)
        return DrawBorderFill(pDC, pClass, nPart, nState, pRect);
    // A part of another type, such as BT_NONE, has nothing to paint, which counts as success.
    if (nBgType != BT_IMAGEFILE)
        return TRUE;

    const CString strFile = KTKSkinPartImageFile(pClass, nPart, nState);
    if (strFile.IsEmpty())
        return FALSE;
    CRect rcMargins = pClass->GetThemeMargins(nPart, nState, TMT_SIZINGMARGINS);
    CKTKSkinImage* pImage = KTKSkinClassImage(pClass, strFile);
    if (!pImage)
        return FALSE;

    const KTKSkinCellLayout layout = KTKSkinPartCellLayout(pClass, nPart, nState, pImage->GetExtent());
    const BOOL bTransparent =
        !pImage->IsAlphaImage() && pClass->GetThemeBool(nPart, nState, TMT_TRANSPARENT, FALSE);

    CRect rcDest(*pRect);
    const int nSizingType = pClass->GetThemeEnumValue(nPart, nState, TMT_SIZINGTYPE, ST_STRETCH);
    if (nSizingType == ST_TRUESIZE) {
        CSize size = layout.szCell;
        // With a stretch mark of 1 or more, a cell larger than the rectangle is reduced to it,
        // each direction on its own. A smaller cell is never enlarged here.
        if (pClass->GetThemeInt(nPart, nState, TMT_TRUESIZESTRETCHMARK, 0) >= 1) {
            size.cx = std::min<int>(size.cx, pRect->right - pRect->left);
            size.cy = std::min<int>(size.cy, pRect->bottom - pRect->top);
        }
        // Centred, but starting no further left or up than the rectangle: a 16 pixel cell in a 30
        // pixel width starts at 7, a 40 pixel cell at 0.
        const int x = std::max<int>(pRect->left, (pRect->left + pRect->right - size.cx) / 2);
        int y = std::max<int>(pRect->top, (pRect->top + pRect->bottom - size.cy) / 2);
        if (pClass->GetThemeEnumValue(nPart, nState, TMT_VALIGN, VA_TOP) == VA_BOTTOM)
            y = pRect->bottom - size.cy;
        rcDest = CRect(CPoint(x, y), size);
        // The cell is now placed as one piece, so the sizing margins must not split it into
        // corners and edges.
        rcMargins.SetRectEmpty();
    }

    const CRect rcSrc = KTKSkinPartCellRect(layout, nState);
    const COLORREF clrTransparent =
        bTransparent ? pClass->GetThemeColor(nPart, nState, TMT_TRANSPARENTCOLOR, kDefaultTransparentColor) : kSkinNoColor;
    // Part numbers repeat from class to class, so the class code is compared as well. The window's
    // frame parts ignore BorderOnly.
    const BOOL bFramePart = pClass->GetClassCode() == m_nWindowClassCode && nPart >= WP_FRAMELEFT
                            && nPart <= WP_SMALLFRAMEBOTTOM;
    const BOOL bBorderOnly = !bFramePart && pClass->GetThemeBool(nPart, nState, TMT_BORDERONLY, FALSE);
    // The setting is stored in the image, which comes from the class's cache and may serve other
    // parts, so it is set before each draw.
    pImage->SetMirrorAllowed(pClass->GetThemeBool(nPart, nState, TMT_MIRRORIMAGE, TRUE));

    // Uses the margins as the sizing type left them, empty for a true-size part, so that it agrees
    // with the DrawImage call that follows.
    pImage->CreateSolidRectArray(layout.nCount, layout.bHorizontal, rcMargins);
    pImage->DrawImage(pDC, rcDest, rcSrc, rcMargins, clrTransparent, nSizingType, bBorderOnly);

    // The glyph goes over the finished background and is placed in the caller's rectangle, not in
    // the reduced or moved rcDest. A glyph that cannot be drawn does not change the result.
    if (pClass->GetThemeEnumValue(nPart, nState, TMT_GLYPHTYPE, GT_NONE) == GT_IMAGEGLYPH)
        DrawGlyph(pDC, pClass, nPart, nState, pRect);
    return TRUE;
}

BOOL CKTKSkinManagerClass::DrawThemeBackground(CDC* pDC, int nPart, int nState, const RECT* pRect)
{
    return m_pSchema->DrawThemeBackground(pDC, this, nPart, nState, pRect);
}

// Measures with the same file and cell rules as DrawThemeBackground, so the size matches what is
// painted. When it returns FALSE, for a part without a usable image, *pSize is untouched.
BOOL CKTKSkinManagerClass::GetThemePartSize(int nPart, int nState, const RECT* pRect, int nSizeKind, SIZE* pSize)
{
    if (GetThemeEnumValue(nPart, nState, TMT_BGTYPE, BT_IMAGEFILE) != BT_IMAGEFILE)
        return FALSE;
    const CString strFile = KTKSkinPartImageFile(this, nPart, nState);
    if (strFile.IsEmpty())
        return FALSE;
    CKTKSkinImage* pImage = KTKSkinClassImage(this, strFile);
    if (!pImage)
        return FALSE;

    const KTKSkinCellLayout layout = KTKSkinPartCellLayout(this, nPart, nState, pImage->GetExtent());
    if (nSizeKind == TS_TRUE) {
        *pSize = layout.szCell;
    } else if (nSizeKind == TS_DRAW) {
        // A true-size part draws at its cell size whatever the rectangle; any other part fills the
        // rectangle, or measures 0 by 0 when none is given.
        if (GetThemeEnumValue(nPart, nState, TMT_SIZINGTYPE, ST_STRETCH) == ST_TRUESIZE) {
            *pSize = layout.szCell;
        } else {
            *pSize = pRect ? CSize(pRect->right - pRect->left, pRect->bottom - pRect->top) : CSize(0, 0);
            // The width follows the height in the cell's proportions: a 16 by 12 cell in a 40 by
            // 24 rectangle gives 24 * 16 / 12 = 32 by 24. The test for a zero cell height guards
            // the division.
            if (GetThemeBool(nPart, nState, TMT_UNIFORMSIZING, FALSE) && layout.szCell.cy)
                pSize->cx = ::MulDiv(pSize->cy, layout.szCell.cx, layout.szCell.cy);
        }
    }
    return TRUE;
}

// Leaves the DC with a transparent background mode and the part's text colour; a caller that needs
// the old values must restore them. Only the left and right caption margins are applied, so
// vertical placement rests with the rectangle and the caller's flags.
BOOL CKTKSkinManagerClass::DrawThemeText(CDC* pDC, int nPart, int nState, const CString& strText, DWORD dwFlags,
                                         const RECT* pRect)
{
    pDC->SetBkMode(TRANSPARENT);
    CRect rcText(*pRect);
    const CRect rcCaptionMargins = GetThemeMargins(nPart, nState, TMT_CAPTIONMARGINS);
    rcText.left += rcCaptionMargins.left;
    rcText.right -= rcCaptionMargins.right;

    // A part without a text colour keeps the one already selected in the DC.
    const COLORREF clrText = GetThemeColor(nPart, nState, TMT_TEXTCOLOR, pDC->GetTextColor());
    pDC->SetTextColor(clrText);
    // Centring is only ever added; flags the caller passes are not removed.
    if (GetThemeEnumValue(nPart, nState, TMT_CONTENTALIGNMENT, CA_LEFT) == CA_CENTER)
        dwFlags |= DT_CENTER;

    const CPoint ptShadow = GetThemePosition(nPart, nState, TMT_TEXTSHADOWOFFSET);
    // The shadow is drawn first so that the text covers it. With no offset it would lie wholly
    // under the text, so it is skipped.
    if (GetThemeEnumValue(nPart, nState, TMT_TEXTSHADOWTYPE, TST_NONE) == TST_SINGLE && ptShadow != CPoint(0, 0)) {
        CRect rcShadow(rcText);
        rcShadow.OffsetRect(ptShadow);
        pDC->SetTextColor(GetThemeColor(nPart, nState, TMT_TEXTSHADOWCOLOR, kSkinNoColor));
        ::DrawText(pDC->GetSafeHdc(), strText, -1, &rcShadow, dwFlags);
        pDC->SetTextColor(clrText);
    }
    ::DrawText(pDC->GetSafeHdc(), strText, -1, &rcText, dwFlags);
    return TRUE;
}
