// Window regions of skinned frames: the transparent pixels of the frame
// images (rounded corners, shaped captions) are cut out of the window. The
// pixel scan runs once per frame geometry; the results are cached.

#include <algorithm>
#include <windows.h>

#include <uxtheme.h>
#include <vssym32.h>

#include "toolkit/foundation/MonitorHelper.h"
#include "toolkit/skin/SkinFrame.h"
#include "toolkit/skin/SkinImage.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinPartImage.h"

namespace {

// Background for parts without a key colour of their own. Pixels that still have this colour after
// the image is drawn count as transparent.
constexpr COLORREF kKeyColor = RGB(255, 0, 255);

using FRAMEREGION = CKTKSkinManagerSchema::FRAMEREGION;
using FRAMEREGIONPART = CKTKSkinManagerSchema::FRAMEREGIONPART;

// Removes a cached region, moved to its place, from the window region.
void CutRegion(CRgn& rgnWindow, const CRgn& rgnPart, int x, int y)
{
    // KTKAddRectToRegion creates a region only with its first rectangle, so a missing handle means
    // that nothing is to be cut.
    if (!rgnPart.GetSafeHandle())
        return;
    // The cached region is shared by windows of different sizes and must stay at its own origin,
    // so a copy is moved. The copy is created first because CombineRgn needs an existing
    // destination.
    CRgn rgnMoved;
    rgnMoved.CreateRectRgn(0, 0, 0, 0);
    rgnMoved.CombineRgn(&rgnPart, nullptr, RGN_COPY);
    rgnMoved.OffsetRgn(x, y);
    rgnWindow.CombineRgn(&rgnWindow, &rgnMoved, RGN_DIFF);
}

void CutRect(CRgn& rgnWindow, const CRect& rc)
{
    // The rectangle is empty when the two margins fill the whole length, as with the caption
    // record of a narrow window, whose margins add up to its width.
    if (rc.IsRectEmpty())
        return;
    CRgn rgnRect;
    rgnRect.CreateRectRgnIndirect(&rc);
    rgnWindow.CombineRgn(&rgnWindow, &rgnRect, RGN_DIFF);
}

} // namespace

// Draws one frame part in its active state into a new bitmap for the pixel scan. Only the
// thickness is set to nExtent; along the frame the image keeps its own length, because the scan
// results are later placed from the two ends for any window size.
BOOL CKTKSkinManagerSchema::LoadFramePartBitmap(IKTKSkinFrame* pFrame, CBitmap& bmp, int nPart, BOOL bVertical,
                                                int nExtent, CRect& rcBitmap, CRect& rcSizingMargins,
                                                COLORREF& clrTransparent)
{
    CKTKSkinManagerClass* pClass = m_pManager->GetSkinClass(L"WINDOW", this);
    if (!pClass)
        return FALSE;
    const CString strFile = pClass->GetThemeString(nPart, FS_ACTIVE, TMT_IMAGEFILE);
    CKTKSkinImage* pImage = KTKSkinClassImage(pClass, strFile);
    if (!pImage || pImage->GetWidth() == 0 || pImage->GetHeight() == 0)
        return FALSE;
    const int nCount = pClass->GetThemeInt(nPart, FS_ACTIVE, TMT_IMAGECOUNT, 1);
    if (nCount < 1)
        return FALSE;

    // The state images are stacked vertically and the topmost is used: an image 60 high with a
    // count of 2 gives a source 30 high.
    const CRect rcSrc(0, 0, pImage->GetWidth(), pImage->GetHeight() / nCount);
    rcBitmap = bVertical ? CRect(0, 0, nExtent, rcSrc.Height()) : CRect(0, 0, pImage->GetWidth(), nExtent);
    if (rcBitmap.IsRectEmpty())
        return FALSE;

    HDC hdcWindow = ::GetWindowDC(pFrame->GetFrameHwnd());
    CDC dcMem;
    dcMem.Attach(::CreateCompatibleDC(hdcWindow));
    // The bitmap is made compatible with the window DC, not with dcMem: a new memory DC holds a
    // monochrome bitmap, and a bitmap made from it would have lost the colours the scan compares.
    bmp.Attach(::CreateCompatibleBitmap(hdcWindow, rcBitmap.Width(), rcBitmap.Height()));
    ::ReleaseDC(pFrame->GetFrameHwnd(), hdcWindow);
    CBitmap* pOldBitmap = dcMem.SelectObject(&bmp);

    // The background is filled with the colour the scan will look for. An image with its own key
    // colour uses that one; otherwise, as with alpha images, transparent pixels are those that
    // leave the fill colour showing.
    COLORREF clrKey = kSkinNoColor;
    COLORREF clrFill = kKeyColor;
    if (!pImage->IsAlphaImage() && pClass->GetThemeBool(nPart, FS_ACTIVE, TMT_TRANSPARENT, FALSE)) {
        clrKey = pClass->GetThemeColor(nPart, FS_ACTIVE, TMT_TRANSPARENTCOLOR, kKeyColor);
        clrFill = clrKey == kSkinNoColor ? kKeyColor : clrKey;
    }
    dcMem.FillSolidRect(&rcBitmap, clrFill);

    rcSizingMargins = pClass->GetThemeMargins(nPart, FS_ACTIVE, TMT_SIZINGMARGINS);
    // Fits the margins into a part lower than their sum by shortening the bottom one: height 20
    // with margins 15 and 10 leaves 15 and 5.
    if (rcBitmap.Height() < rcSizingMargins.top + rcSizingMargins.bottom)
        rcSizingMargins.bottom = std::max<int>(0, rcBitmap.Height() - rcSizingMargins.top);
    pImage->DrawImage(&dcMem, rcBitmap, rcSrc, rcSizingMargins, clrKey, ST_STRETCH, FALSE);

    // A bitmap can be selected into only one DC at a time, so it is released here for
    // CalcFramePartRegions to select it into its own.
    dcMem.SelectObject(pOldBitmap);
    dcMem.DeleteDC();
    clrTransparent = clrKey == kSkinNoColor ? kKeyColor : clrKey;
    return TRUE;
}

// Collects the transparent pixels at both ends of each line, then counts the transparent lines in
// the middle. The part's rcSizingMargins must be set before the call, since they separate the ends
// from the middle.
void CKTKSkinManagerSchema::CalcFramePartRegions(CBitmap& bmp, int nKind, FRAMEREGIONPART& part, const CRect& rcBitmap,
                                                 COLORREF clrTransparent)
{
    part.nTransparentLines = 0;
    CDC dcMem;
    dcMem.Attach(::CreateCompatibleDC(nullptr));
    CBitmap* pOldBitmap = dcMem.SelectObject(&bmp);
    const int cx = rcBitmap.Width();
    const int cy = rcBitmap.Height();
    const BOOL bRows = nKind == ktkFrameRegionCaption || nKind == ktkFrameRegionBottom;
    // Along a line (row or column) and across the lines.
    const int nLength = bRows ? cx : cy;
    const int nLines = bRows ? cy : cx;
    const int nLead = bRows ? part.rcSizingMargins.left : part.rcSizingMargins.top;
    const int nTrail = bRows ? part.rcSizingMargins.right : part.rcSizingMargins.bottom;
    const int nTrailStart = nLength - nTrail;
    auto transparent = [&](int nLine, int nPos) {
        const int x = bRows ? nPos : nLine;
        const int y = bRows ? nLine : nPos;
        return dcMem.GetPixel(x, y) == clrTransparent;
    };
    auto addRun = [&](CRgn& rgn, int nLine, int nFrom, int nTo) {
        if (bRows)
            KTKAddRectToRegion(rgn, CRect(nFrom, nLine, nTo, nLine + 1));
        else
            KTKAddRectToRegion(rgn, CRect(nLine, nFrom, nLine + 1, nTo));
    };

    for (int nLine = 0; nLine < nLines; nLine++) {
        int nRun = 0;
        // The run ends at the first opaque pixel, so a transparent hole further inside the leading
        // margin is not cut out.
        while (nRun < nLead && nRun < nLength && transparent(nLine, nRun))
            nRun++;
        addRun(part.rgnFirst, nLine, 0, nRun);

        int nRunStart = -1;
        // The loop goes one position past the end, where nothing counts as transparent, so that a
        // run reaching the edge is closed too. Unlike the leading end, this one records each
        // separate run.
        for (int nPos = std::max(0, nTrailStart); nPos <= nLength; nPos++) {
            const BOOL bTransparent = nPos < nLength && transparent(nLine, nPos);
            if (bTransparent && nRunStart < 0)
                nRunStart = nPos;
            if (!bTransparent && nRunStart >= 0) {
                // Stored relative to the start of the trailing margin so that it fits any window
                // size. In a line of 100 with a margin of 8, the run 97 to 100 becomes 5 to 8; a
                // window 400 wide moves it by 392, to 397 to 400.
                addRun(part.rgnSecond, nLine, nRunStart - nTrailStart, nPos - nTrailStart);
                nRunStart = -1;
            }
        }
    }

    // Fully transparent lines counted from the outer edge of the part.
    const BOOL bFromEnd = nKind == ktkFrameRegionBottom || nKind == ktkFrameRegionRight;
    // Only an unbroken block of lines at the outer edge counts, tested between the margins; the
    // first line with an opaque pixel ends it.
    for (int i = 0; i < nLines; i++) {
        const int nLine = bFromEnd ? nLines - 1 - i : i;
        BOOL bAll = TRUE;
        for (int nPos = nLead; nPos < nTrailStart && bAll; nPos++)
            bAll = transparent(nLine, nPos);
        if (!bAll)
            break;
        part.nTransparentLines++;
    }
    dcMem.SelectObject(pOldBitmap);
}

void KTKAddRectToRegion(CRgn& rgn, const RECT& rc)
{
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    if (!rgn.GetSafeHandle())
        rgn.CreateRectRgn(0, 0, 0, 0);
    CRgn rgnRect;
    rgnRect.CreateRectRgnIndirect(&rc);
    rgn.CombineRgn(&rgn, &rgnRect, RGN_OR);
}

// Returns a region in window coordinates that the caller owns. Maximized top-level windows get a
// plain rectangle without a pixel scan; other windows start from the full rectangle, from which
// the transparent areas are cut.
HRGN CKTKSkinManagerSchema::CalcWindowRegion(IKTKSkinFrame* pFrame, int cx, int cy)
{
    const HWND hWnd = pFrame->GetFrameHwnd();
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtr(hWnd, GWL_STYLE));
    const DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongPtr(hWnd, GWL_EXSTYLE));
    if ((dwStyle & WS_MAXIMIZE) && !(dwStyle & WS_CHILD)) {
        int o = pFrame->GetFrameBorders().left;
        if (dwExStyle & WS_EX_CLIENTEDGE)
            o -= 2;
        if (KTKGetMonitorHelper()->GetWorkArea(hWnd).Width() == cx)
            return ::CreateRectRgn(o, o, cx + 2 * o, cy + 2 * o);
        return ::CreateRectRgn(o, o, cx - o, cy - o);
    }

    CRgn rgn;
    rgn.CreateRectRgn(0, 0, cx, cy);
    FRAMEREGION* pRegion = GetFrameRegion(pFrame, cx);
    // Without a caption image the window keeps its full rectangle.
    if (!pRegion)
        return static_cast<HRGN>(rgn.Detach());

    const int h = pRegion->nCaptionHeight;
    const int w = pRegion->nBorderWidth;
    const FRAMEREGIONPART& caption = pRegion->partCaption;
    CutRegion(rgn, caption.rgnFirst, 0, 0);
    CutRegion(rgn, caption.rgnSecond, cx - caption.rcSizingMargins.right, 0);
    if (caption.nTransparentLines > 0)
        CutRect(rgn, CRect(caption.rcSizingMargins.left, 0, cx - caption.rcSizingMargins.right,
                           caption.nTransparentLines));

    const FRAMEREGIONPART& bottom = pRegion->partBottom;
    CutRegion(rgn, bottom.rgnFirst, 0, cy - w);
    CutRegion(rgn, bottom.rgnSecond, cx - bottom.rcSizingMargins.right, cy - w);
    if (bottom.nTransparentLines > 0)
        CutRect(rgn, CRect(bottom.rcSizingMargins.left, cy - bottom.nTransparentLines,
                           cx - bottom.rcSizingMargins.right, cy));

    const FRAMEREGIONPART& left = pRegion->partLeft;
    CutRegion(rgn, left.rgnFirst, 0, h);
    // The trailing end of a side stops where the bottom strip begins: with cy 300, a bottom margin
    // of 10 and w 4 it covers 286 to 296.
    CutRegion(rgn, left.rgnSecond, 0, cy - left.rcSizingMargins.bottom - w);
    if (left.nTransparentLines > 0)
        CutRect(rgn, CRect(0, left.rcSizingMargins.top + h, left.nTransparentLines,
                           cy - left.rcSizingMargins.bottom - w));

    const FRAMEREGIONPART& right = pRegion->partRight;
    CutRegion(rgn, right.rgnFirst, cx - w, h);
    CutRegion(rgn, right.rgnSecond, cx - w, cy - right.rcSizingMargins.bottom - w);
    if (right.nTransparentLines > 0)
        CutRect(rgn, CRect(cx - right.nTransparentLines, right.rcSizingMargins.top + h, cx,
                           cy - right.rcSizingMargins.bottom - w));

    // The part references above point into this record, so it may go only after the last cut.
    // Other records belong to the cache and must not be deleted here.
    if (pRegion->bAutoDelete)
        delete pRegion;
    return static_cast<HRGN>(rgn.Detach());
}

// Records are keyed by caption height, border width and tool-window style, not by window size, so
// resizing a window normally reuses the same scan.
CKTKSkinManagerSchema::FRAMEREGION* CKTKSkinManagerSchema::GetFrameRegion(IKTKSkinFrame* pFrame, int cx)
{
    const CRect B = pFrame->GetFrameBorders();
    const DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongPtr(pFrame->GetFrameHwnd(), GWL_EXSTYLE));
    const BOOL bToolWindow = (dwExStyle & WS_EX_TOOLWINDOW) != 0;
    for (INT_PTR i = 0; i < m_arrFrameRegions.GetSize(); i++) {
        FRAMEREGION* pRegion = m_arrFrameRegions[i];
        if (pRegion->nCaptionHeight != B.top || pRegion->bToolWindow != bToolWindow
            || pRegion->nBorderWidth != B.left)
            continue;
        const CRect& rcMargins = pRegion->partCaption.rcSizingMargins;
        // The cached ends would overlap in a window narrower than both margins together, so such a
        // window gets a scan of its own below.
        if (cx >= rcMargins.left + rcMargins.right)
            return pRegion;
        break;
    }

    CBitmap bmpCaption;
    CRect rcCaption;
    CRect rcMargins;
    COLORREF clrTransparent = kKeyColor;
    const int nCaptionPart = bToolWindow ? WP_SMALLCAPTION : WP_CAPTION;
    if (!LoadFramePartBitmap(pFrame, bmpCaption, nCaptionPart, FALSE, B.top, rcCaption, rcMargins,
                             clrTransparent))
        return nullptr;

    FRAMEREGION* pRegion = new FRAMEREGION;
    pRegion->nCaptionHeight = B.top;
    pRegion->nBorderWidth = B.left;
    pRegion->bToolWindow = bToolWindow;
    // Splits the narrow width in proportion to the margins: cx 60 with margins 50 and 30 gives 38
    // and 22. The right margin is the remainder, so rounding never leaves a gap.
    if (cx < rcMargins.left + rcMargins.right) {
        pRegion->bAutoDelete = TRUE;
        rcCaption.right = rcCaption.left + cx;
        const int nLeft = ::MulDiv(cx, rcMargins.left, rcMargins.left + rcMargins.right);
        rcMargins.left = nLeft;
        rcMargins.right = cx - nLeft;
    }
    pRegion->partCaption.rcSizingMargins = rcMargins;
    CalcFramePartRegions(bmpCaption, ktkFrameRegionCaption, pRegion->partCaption, rcCaption, clrTransparent);

    struct EdgePart {
        int nPart;
        BOOL bVertical;
        int nKind;
        FRAMEREGIONPART* pPart;
    };
    const EdgePart edges[] = {
        {bToolWindow ? WP_SMALLFRAMELEFT : WP_FRAMELEFT, TRUE, ktkFrameRegionLeft, &pRegion->partLeft},
        {bToolWindow ? WP_SMALLFRAMERIGHT : WP_FRAMERIGHT, TRUE, ktkFrameRegionRight, &pRegion->partRight},
        {bToolWindow ? WP_SMALLFRAMEBOTTOM : WP_FRAMEBOTTOM, FALSE, ktkFrameRegionBottom, &pRegion->partBottom},
    };
    for (const EdgePart& edge : edges) {
        CBitmap bmp;
        CRect rcBitmap;
        CRect rcEdgeMargins;
        COLORREF clrEdge = kKeyColor;
        // B.left serves as the thickness of all three edges, which relies on the left, right and
        // bottom borders being equal, as CalcFrameBorders makes them. An edge that cannot be
        // loaded is skipped; only the caption is required.
        if (!LoadFramePartBitmap(pFrame, bmp, edge.nPart, edge.bVertical, B.left, rcBitmap, rcEdgeMargins,
                                 clrEdge))
            continue;
        edge.pPart->rcSizingMargins = rcEdgeMargins;
        CalcFramePartRegions(bmp, edge.nKind, *edge.pPart, rcBitmap, clrEdge);
    }

    // From here the cache keeps the record and the caller just borrows it; a bAutoDelete record
    // passes to the caller instead.
    if (!pRegion->bAutoDelete)
        m_arrFrameRegions.Add(pRegion);
    return pRegion;
}
