/*
 * Replaces the painting of a tool bar by its own, while keeping the custom-draw talk with the
 * parent. A paint first refreshes the tool tip rectangles, then fills a buffer and sends the
 * notifications around DrawButtons, which passes each visible item to DrawButton or DrawSeparator.
 * The parent's answers decide which steps of a button are left out. Bars inside certain shell
 * windows are handed to the default procedure instead, drawing into the same buffer. Button data
 * is read afresh from the control at each paint; only the shell test and the alpha test of image
 * lists are remembered.
 */
#include "toolkit/skin/SkinObjectToolBar.h"

#include <algorithm>
#include <iterator>

#include <uxtheme.h>
#include <vssym32.h>

#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/BufferDC.h"
#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/skin/SkinApiHook.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinWindowStyles.h"

IMPLEMENT_DYNCREATE(CKTKSkinObjectToolBar, CKTKSkinObjectFrame)

namespace {

// TOOLBAR parts and their states.
constexpr int kPartButton = 1;
constexpr int kPartSplitButton = 3;
// Drawn beside kPartSplitButton with the same state, so the two halves of a split button look
// alike.
constexpr int kPartSplitButtonDropDown = 4;
constexpr int kPartSeparator = 5;
constexpr int kToolBarStateNormal = 1;
constexpr int kToolBarStateHot = 2;
constexpr int kToolBarStatePressed = 3;
constexpr int kToolBarStateDisabled = 4;
// Ranks below disabled and pressed but above hot when a button is in several states at once.
constexpr int kStateChecked = 5;

// The major version is in the high word, so plain comparison works: 5.82 is 0x00050052 and lies
// below 0x00060000.
constexpr DWORD kComCtlVersion6 = MAKELONG(0, 6);
// Drop-down buttons without a split arrow leave this much room for theirs.
constexpr int kDropDownRoom = 5;
// Destination = (source and brush) or (destination and not source).
constexpr DWORD kRopPatternThroughMask = 0xB8074A;

// Windows of the shell whose tool bars keep their own look.
const wchar_t* const kShellParents[] = {L"Breadcrumb Parent", L"TravelBand", L"msctls_progress32",
                                        L"Search Control"};

// Selects a GDI object into a DC for the length of a scope.
class Selected {
public:
    // A null object selects nothing and leaves nothing to restore; a bar without a font of its own
    // thus keeps the DC's font.
    Selected(HDC hDC, HGDIOBJ hObject) : m_hDC(hDC), m_hOld(hObject ? ::SelectObject(hDC, hObject) : nullptr) {}
    ~Selected()
    {
        if (m_hOld)
            ::SelectObject(m_hDC, m_hOld);
    }
    // A copy would put the old object back a second time, perhaps after the DC has gone.
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

} // namespace

BEGIN_MESSAGE_MAP(CKTKSkinObjectToolBar, CKTKSkinObjectFrame)
    ON_MESSAGE(WM_PAINT, &CKTKSkinObjectToolBar::OnPaintMessage)
    ON_MESSAGE(WM_ERASEBKGND, &CKTKSkinObjectToolBar::OnEraseBkgndMessage)
END_MESSAGE_MAP()

CKTKSkinObjectToolBar::CKTKSkinObjectToolBar()
{
    m_strSkinClassName = L"TOOLBAR";
}

// --- Buttons ----------------------------------------------------------------------------

BOOL CKTKSkinObjectToolBar::HasSplitArrow(const TBBUTTON& button) const
{
    const auto dwExStyle = static_cast<DWORD>(::SendMessageW(m_hWnd, TB_GETEXTENDEDSTYLE, 0, 0));
    // Needs all three conditions: a button whose whole face opens the menu has no separate arrow
    // part, even when the bar draws arrows.
    return (dwExStyle & TBSTYLE_EX_DRAWDDARROWS) && (button.fsStyle & BTNS_DROPDOWN) &&
           !(button.fsStyle & BTNS_WHOLEDROPDOWN);
}

BOOL CKTKSkinObjectToolBar::IsDropDown(const TBBUTTON& button) const
{
    const auto dwExStyle = static_cast<DWORD>(::SendMessageW(m_hWnd, TB_GETEXTENDEDSTYLE, 0, 0));
    // A whole drop-down counts even without the extended style. Everything that passes
    // HasSplitArrow passes here too, so DrawButton can tell the small arrow by "drop-down but not
    // split".
    return ((dwExStyle & TBSTYLE_EX_DRAWDDARROWS) && (button.fsStyle & BTNS_DROPDOWN)) ||
           (button.fsStyle & BTNS_WHOLEDROPDOWN);
}

BOOL CKTKSkinObjectToolBar::HasImage(const TBBUTTON& button) const
{
    // False only when list style, no image and automatic size come together; otherwise the image's
    // room is kept even if nothing is drawn in it. Without list style the answer is always true,
    // and the text layout in DrawButton counts on that.
    return !((KTKWindowStyle(m_hWnd) & TBSTYLE_LIST) && button.iBitmap == I_IMAGENONE &&
             (button.fsStyle & BTNS_AUTOSIZE));
}

CSize CKTKSkinObjectToolBar::GetImageSize() const
{
    // The size assumed when the bar has no image list.
    int cx = 16;
    int cy = 16;
    if (auto himl = reinterpret_cast<HIMAGELIST>(::SendMessageW(m_hWnd, TB_GETIMAGELIST, 0, 0)))
        ImageList_GetIconSize(himl, &cx, &cy);
    return CSize(cx, cy);
}

// The whole text, however long: drawing ends it with an ellipsis where it
// does not fit.
CString CKTKSkinObjectToolBar::GetButtonText(const TBBUTTON& button) const
{
    const auto idText = static_cast<WPARAM>(button.idCommand);
    // The first call, without a buffer, only asks for the length. It does not count the
    // terminator, hence the extra character below, and it is -1 on failure.
    const auto nLength = static_cast<int>(::SendMessageW(m_hWnd, TB_GETBUTTONTEXTW, idText, 0));
    CString strText;
    if (nLength <= 0)
        return strText;
    ::SendMessageW(m_hWnd, TB_GETBUTTONTEXTW, idText, reinterpret_cast<LPARAM>(strText.GetBuffer(nLength + 1)));
    strText.ReleaseBuffer();
    return strText;
}

// Fills in the header and the stage, and leaves the DC, rectangle and item data to the caller. The
// parent may change the structure, and the same one is sent again for the stage after painting.
LRESULT CKTKSkinObjectToolBar::SendCustomDraw(DWORD dwDrawStage, NMTBCUSTOMDRAW* pNMCD)
{
    pNMCD->nmcd.hdr.hwndFrom = m_hWnd;
    pNMCD->nmcd.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    pNMCD->nmcd.hdr.code = NM_CUSTOMDRAW;
    pNMCD->nmcd.dwDrawStage = dwDrawStage;
    return ::SendMessageW(::GetParent(m_hWnd), WM_NOTIFY, pNMCD->nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(pNMCD));
}

void CKTKSkinObjectToolBar::DrawButtons(CDC* pDC)
{
    const int nCount = static_cast<int>(::SendMessageW(m_hWnd, TB_BUTTONCOUNT, 0, 0));
    CKTKSkinManagerClass* pClass = GetSkinClass();
    for (int i = 0; i < nCount; i++) {
        TBBUTTON button = {};
        ::SendMessageW(m_hWnd, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        // Hidden items are skipped before their rectangle is asked for.
        if (button.fsState & TBSTATE_HIDDEN)
            continue;
        // Separators are drawn without any notification to the parent.
        if (!(button.fsStyle & BTNS_SEP)) {
            DrawButton(pDC, i);
            continue;
        }
        CRect rc;
        if (pClass && ::SendMessageW(m_hWnd, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc)))
            DrawSeparator(pDC, pClass, rc);
    }
}

// The skin's separator part over the item, in horizontal and vertical bars
// alike: the picture's middle stretches along the item, its margins keep
// their size. An item no wider (or no taller) than the margins would
// squeeze the middle out: the part is drawn as large as keeps one pixel of
// it, that pixel on the item's centre, and cut to the item.
void CKTKSkinObjectToolBar::DrawSeparator(CDC* pDC, CKTKSkinManagerClass* pClass, const CRect& rcItem)
{
    const CRect rcMargins = pClass->GetThemeMargins(kPartSeparator, 0, TMT_SIZINGMARGINS);
    CRect rc(rcItem);
    const int nMarginsX = rcMargins.left + rcMargins.right;
    // With margins of 3 and 3, an item from 10 to 14 gives a part from 9 to 16. Its single middle
    // pixel is at 12, the item's centre, and the clipping below cuts off what lies outside 10 to
    // 14.
    if (nMarginsX > 0 && rc.Width() <= nMarginsX) {
        rc.left = rcItem.left + rcItem.Width() / 2 - rcMargins.left;
        rc.right = rc.left + nMarginsX + 1;
    }
    const int nMarginsY = rcMargins.top + rcMargins.bottom;
    if (nMarginsY > 0 && rc.Height() <= nMarginsY) {
        rc.top = rcItem.top + rcItem.Height() / 2 - rcMargins.top;
        rc.bottom = rc.top + nMarginsY + 1;
    }
    // Saving the DC is what lets the clip be undone; otherwise the buttons after this item would
    // be clipped away.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rcItem);
    pClass->DrawThemeBackground(pDC, kPartSeparator, 0, &rc);
    pDC->RestoreDC(nSaved);
}

void CKTKSkinObjectToolBar::DrawButton(CDC* pDC, int nIndex)
{
    TBBUTTON button = {};
    ::SendMessageW(m_hWnd, TB_GETBUTTON, nIndex, reinterpret_cast<LPARAM>(&button));
    CRect rc;
    if (!::SendMessageW(m_hWnd, TB_GETITEMRECT, nIndex, reinterpret_cast<LPARAM>(&rc)))
        return;
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    const int cxEdge = pMetrics ? pMetrics->m_cxEdge : ::GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = pMetrics ? pMetrics->m_cyEdge : ::GetSystemMetrics(SM_CYEDGE);
    const DWORD dwStyle = KTKWindowStyle(m_hWnd);
    const BOOL bList = (dwStyle & TBSTYLE_LIST) != 0;
    // The hot item is given as an index, -1 for none, and not as a command number.
    const BOOL bHot = static_cast<int>(::SendMessageW(m_hWnd, TB_GETHOTITEM, 0, 0)) == nIndex;
    const BOOL bPressed = (button.fsState & TBSTATE_PRESSED) != 0;
    const BOOL bChecked = (button.fsState & TBSTATE_CHECKED) != 0;
    const BOOL bDisabled = !(button.fsState & TBSTATE_ENABLED);

    NMTBCUSTOMDRAW nmcd = {};
    nmcd.nmcd.hdc = pDC->m_hDC;
    nmcd.nmcd.rc = rc;
    nmcd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(button.idCommand);
    nmcd.nmcd.lItemlParam = static_cast<LPARAM>(button.dwData);
    nmcd.nmcd.uItemState = (bHot ? CDIS_HOT : 0) | (bPressed ? CDIS_SELECTED : 0) | (bChecked ? CDIS_CHECKED : 0) |
                           (bDisabled ? CDIS_DISABLED : 0);
    // Starts at the origin because only its width and height are read back. The parent can change
    // them in its answer to give the text more or less room.
    nmcd.rcText = CRect(0, 0, rc.Width() - 2 * cxEdge, rc.Height() - 2 * cyEdge);
    // This is sent for every button, whatever the parent answered for the bar as a whole.
    const LRESULT lAnswer = SendCustomDraw(CDDS_ITEMPREPAINT, &nmcd);
    if (!(lAnswer & CDRF_SKIPDEFAULT)) {
        const BOOL bSplitArrow = HasSplitArrow(button);
        const BOOL bDropDown = IsDropDown(button);
        const BOOL bOffset = (bPressed || bChecked) && !(lAnswer & TBCDRF_NOOFFSET);
        int nContentWidth = rc.Width() - 2 * cxEdge;
        // Must be read after the notification, or the parent's changes to rcText would be lost.
        int nTextWidth = nmcd.rcText.right - nmcd.rcText.left;
        int nTextHeight = nmcd.rcText.bottom - nmcd.rcText.top;
        int x0 = rc.left + cxEdge;
        int y0 = rc.top + cyEdge;
        const int nArrowWidth = bSplitArrow ? ::GetSystemMetrics(SM_CYMENUCHECK) : 0;
        if (bDropDown) {
            nContentWidth -= kDropDownRoom;
            // The text gives up the full width of the arrow part, or only the small room when the
            // arrow is drawn on the button itself.
            nTextWidth -= bSplitArrow ? nArrowWidth : kDropDownRoom;
        }

        const auto dwPadding = static_cast<DWORD>(::SendMessageW(m_hWnd, TB_GETPADDING, 0, 0));
        const int nPadX = LOWORD(dwPadding);
        const int nPadY = HIWORD(dwPadding);
        // The edge is already in y0, so it is taken off the padding: a padding of 6 with edges of
        // 2 leaves an offset of 1. Small paddings end at 0.
        int yOff = std::max(0, (nPadY - 2 * cyEdge) / 2);
        const CSize szImage = GetImageSize();
        int xOff = (nContentWidth - szImage.cx) / 2;
        if (bList)
            xOff = nPadX / 2;
        else if (bSplitArrow)
            xOff = (2 * cxEdge + nContentWidth - szImage.cx - nArrowWidth) / 2;
        if (bOffset) {
            xOff++;
            yOff++;
        }

        // The parent can suppress the background alone; image and text are still drawn.
        if (!(lAnswer & TBCDRF_NOEDGES)) {
            if (CKTKSkinManagerClass* pClass = GetSkinClass()) {
                const int nState = bDisabled  ? kToolBarStateDisabled
                                   : bPressed ? kToolBarStatePressed
                                   : bChecked ? kStateChecked
                                   : bHot     ? kToolBarStateHot
                                              : kToolBarStateNormal;
                if (bSplitArrow) {
                    CRect rcButton(rc.left, rc.top, rc.right - nArrowWidth, rc.bottom);
                    CRect rcArrow(rc.right - nArrowWidth, rc.top, rc.right, rc.bottom);
                    pClass->DrawThemeBackground(pDC, kPartSplitButton, nState, &rcButton);
                    pClass->DrawThemeBackground(pDC, kPartSplitButtonDropDown, nState, &rcArrow);
                } else {
                    pClass->DrawThemeBackground(pDC, kPartButton, nState, &rc);
                }
            }
        }

        const BOOL bImage = HasImage(button);
        if (bImage) {
            int ix = x0;
            int iy = y0;
            if (bList) {
                // Where the image and its padding do not fit inside the button, the edge is given
                // back, so the image begins nearer the border.
                if (szImage.cy + nPadY >= rc.Height())
                    iy = y0 - cyEdge;
                if (szImage.cx + nPadX >= rc.Width())
                    ix = x0 - cxEdge;
            }
            DrawButtonImage(pDC, ix + xOff, iy + yOff, nIndex);
        }

        const CString strText = GetButtonText(button);
        if (!strText.IsEmpty()) {
            // The shift for a pressed look has to reach the text once in each direction. Below an
            // image, yOff already carries the vertical one, so y0 moves only in list style, where
            // yOff is not added.
            if (bOffset) {
                x0++;
                if (bList)
                    y0++;
            }
            // In list style the text follows the image: a 16 pixel image with edges of 2 moves it
            // 20 to the right and takes 20 off its width. Otherwise it goes below the image and
            // loses height.
            if (bList && bImage) {
                x0 += szImage.cx + 2 * cxEdge;
                nTextWidth -= szImage.cx + 2 * cxEdge;
            } else if (!bList) {
                y0 += szImage.cy + yOff;
                nTextHeight -= szImage.cy + yOff;
            }
            UINT nFormat = ::SendMessageW(m_hWnd, TB_GETTEXTROWS, 0, 0) < 2
                               ? DT_END_ELLIPSIS | DT_SINGLELINE
                               : DT_END_ELLIPSIS | DT_WORDBREAK | DT_EDITCONTROL;
            // DT_VCENTER works only together with DT_SINGLELINE, so list style forces a single
            // line even when more text rows are allowed.
            nFormat |= bList ? DT_VCENTER | DT_SINGLELINE : DT_CENTER;
            pDC->SetBkMode(TRANSPARENT);
            pDC->SetTextColor(GetColor(bDisabled ? COLOR_BTNSHADOW : COLOR_BTNTEXT));
            // A narrow button may have no width left after image and arrow; the text is then left
            // out.
            if (nTextWidth > 0) {
                CRect rcText(x0 + 1, y0 + 1, x0 + 1 + nTextWidth, y0 + 1 + nTextHeight);
                pDC->DrawText(strText, &rcText, nFormat);
            }
        }

        if (bDropDown && !bSplitArrow) {
            const int nShift = bPressed ? 1 : 0;
            // For a right edge of 40 the triangle spans 32 to 36 with its tip in the middle. It
            // moves only when pressed, while image and text also move when checked.
            const int x = rc.right - 6 + nShift;
            const int y = (rc.top + rc.bottom) / 2 + nShift;
            KTKDrawTriangle(pDC, CPoint(x - 2, y - 1), CPoint(x + 2, y - 1), CPoint(x, y + 1),
                            GetColor(COLOR_BTNTEXT));
        }
    }
    // Checked apart from the skip flag: a parent that drew the button itself can still ask for
    // this stage.
    if (lAnswer & CDRF_NOTIFYPOSTPAINT)
        SendCustomDraw(CDDS_ITEMPOSTPAINT, &nmcd);
}

void CKTKSkinObjectToolBar::DrawButtonImage(CDC* pDC, int x, int y, int nIndex)
{
    TBBUTTON button = {};
    ::SendMessageW(m_hWnd, TB_GETBUTTON, nIndex, reinterpret_cast<LPARAM>(&button));
    const BOOL bHot = static_cast<int>(::SendMessageW(m_hWnd, TB_GETHOTITEM, 0, 0)) == nIndex;
    HIMAGELIST himl = nullptr;
    BOOL bEmboss = FALSE;
    // Hot or checked comes first, so a disabled button that is also checked takes the hot images
    // and is not embossed.
    if (bHot || (button.fsState & TBSTATE_CHECKED)) {
        himl = reinterpret_cast<HIMAGELIST>(::SendMessageW(m_hWnd, TB_GETHOTIMAGELIST, 0, 0));
    } else if (!(button.fsState & TBSTATE_ENABLED)) {
        himl = reinterpret_cast<HIMAGELIST>(::SendMessageW(m_hWnd, TB_GETDISABLEDIMAGELIST, 0, 0));
        // The disabled look has to be made here only when the bar has no list of disabled images.
        bEmboss = himl == nullptr;
    }
    if (!himl)
        himl = reinterpret_cast<HIMAGELIST>(::SendMessageW(m_hWnd, TB_GETIMAGELIST, 0, 0));
    if (!himl || button.iBitmap == -1)
        return;

    IMAGELISTDRAWPARAMS params = {};
    // The short size leaves out the fields added later, among them fState, and is accepted by
    // older common controls.
    params.cbSize = IMAGELISTDRAWPARAMS_V3_SIZE;
    params.himl = himl;
    params.i = button.iBitmap;
    params.hdcDst = pDC->m_hDC;
    params.x = x;
    params.y = y;
    params.rgbBk = GetColor(COLOR_BTNFACE);
    params.rgbFg = CLR_NONE;
    params.fStyle = ILD_TRANSPARENT;
    if (!bEmboss) {
        ImageList_DrawIndirect(&params);
        return;
    }
    if (IsAlphaImageList(himl)) {
        // fState is read only with the full size. That size is in order here because
        // IsAlphaImageList answers true only from version 6 on.
        params.cbSize = sizeof(params);
        params.fState = ILS_SATURATE;
        ImageList_DrawIndirect(&params);
        return;
    }
    DrawEmbossed(pDC, himl, button.iBitmap, x, y);
}

// The image's shape in the highlight colour one pixel down and right, under
// the same shape in the shadow colour.
void CKTKSkinObjectToolBar::DrawEmbossed(CDC* pDC, HIMAGELIST himl, int nImage, int x, int y)
{
    int cx = 0;
    int cy = 0;
    ImageList_GetIconSize(himl, &cx, &cy);
    HDC hMonoDC = ::CreateCompatibleDC(pDC->m_hDC);
    // One pixel larger than the image each way. The extra row and column stay white, which the
    // copies below treat as "leave alone".
    HBITMAP hMono = ::CreateBitmap(cx + 1, cy + 1, 1, 1, nullptr);
    {
        Selected monoBitmap(hMonoDC, hMono);
        ::PatBlt(hMonoDC, 0, 0, cx + 1, cy + 1, WHITENESS);
        // The first pass copies the mask, black for the image's shape and white around it. The
        // second combines the image by OR, so it can only turn more of the shape white and never
        // blacken the surroundings.
        IMAGELISTDRAWPARAMS params = {};
        params.cbSize = IMAGELISTDRAWPARAMS_V3_SIZE;
        params.himl = himl;
        params.i = nImage;
        params.hdcDst = hMonoDC;
        params.rgbBk = GetColor(COLOR_BTNFACE);
        params.rgbFg = CLR_NONE;
        params.fStyle = ILD_ROP | ILD_MASK;
        params.dwRop = SRCCOPY;
        ImageList_DrawIndirect(&params);
        params.rgbBk = GetColor(COLOR_BTNHIGHLIGHT);
        params.fStyle = ILD_ROP | ILD_IMAGE;
        params.dwRop = SRCPAINT;
        ImageList_DrawIndirect(&params);

        // When a monochrome bitmap is copied to a colour DC, its 0 bits take the text colour and
        // its 1 bits the background colour. Black and white keep the shape exact for the raster
        // operation, which puts the brush where the source is black and keeps the destination
        // where it is white.
        const COLORREF clrOldText = pDC->SetTextColor(RGB(0, 0, 0));
        const COLORREF clrOldBk = pDC->SetBkColor(RGB(255, 255, 255));
        CKTKSkinManagerMetrics* pMetrics = GetMetrics();
        HBRUSH hHighlight = pMetrics ? pMetrics->m_brTheme[COLOR_BTNHIGHLIGHT] : ::GetSysColorBrush(COLOR_BTNHIGHLIGHT);
        HBRUSH hShadow = pMetrics ? pMetrics->m_brTheme[COLOR_BTNSHADOW] : ::GetSysColorBrush(COLOR_BTNSHADOW);
        {
            Selected brush(pDC->m_hDC, hHighlight);
            ::BitBlt(pDC->m_hDC, x + 1, y + 1, cx + 1, cy + 1, hMonoDC, 0, 0, kRopPatternThroughMask);
        }
        {
            // Drawn second, so that it covers the highlight except for the rim at the lower right.
            Selected brush(pDC->m_hDC, hShadow);
            ::BitBlt(pDC->m_hDC, x, y, cx + 1, cy + 1, hMonoDC, 0, 0, kRopPatternThroughMask);
        }
        pDC->SetTextColor(clrOldText);
        pDC->SetBkColor(clrOldBk);
    }
    ::DeleteObject(hMono);
    ::DeleteDC(hMonoDC);
}

// Tells whether the list's images carry usable alpha. The answer is stored by handle, so the
// costly look at the bitmap happens once for each list; below version 6 nothing is looked up or
// stored.
BOOL CKTKSkinObjectToolBar::IsAlphaImageList(HIMAGELIST himl)
{
    if (!m_pManager || m_pManager->GetComCtlVersion() < kComCtlVersion6)
        return FALSE;
    int nAlpha = 0;
    if (m_mapAlphaImageLists.Lookup(himl, nAlpha))
        return nAlpha;
    // Stored as "no" in advance, so each early return below is remembered as well.
    m_mapAlphaImageLists.SetAt(himl, 0);
    IMAGEINFO info = {};
    if (!ImageList_GetImageInfo(himl, 0, &info))
        return FALSE;
    BITMAP bm = {};
    // Only 32-bit images without a background colour can qualify.
    if (!::GetObjectW(info.hbmImage, sizeof(bm), &bm) || bm.bmBitsPixel != 32 ||
        ImageList_GetBkColor(himl) != CLR_NONE)
        return FALSE;
    nAlpha = -1;
    // The copy is made only for what it reports in nAlpha and is deleted at once. Only a report of
    // exactly 1 counts as alpha; the starting value -1 does not.
    if (HBITMAP hCopy = KTKPreMultiplyAlphaBitmap(info.hbmImage, &nAlpha))
        ::DeleteObject(hCopy);
    nAlpha = nAlpha == 1;
    m_mapAlphaImageLists.SetAt(himl, nAlpha);
    return nAlpha;
}

BOOL CKTKSkinObjectToolBar::IsShellToolBar()
{
    // -1 means not asked yet. The answer is then kept, so a later change of parent is not noticed.
    if (m_nShellParent == -1) {
        // Cleared first, so a failed call leaves an empty name, which matches none of the list.
        wchar_t szClass[100] = {};
        ::GetClassNameW(::GetParent(m_hWnd), szClass, static_cast<int>(std::size(szClass)));
        m_nShellParent = std::any_of(std::begin(kShellParents), std::end(kShellParents),
                                     [&](const wchar_t* lpszName) { return ::lstrcmpW(szClass, lpszName) == 0; });
    }
    return m_nShellParent;
}

// Moves the tool tip areas to where the buttons are now. Each tool is found by the bar's window
// and the button's command number, so these must match the values it was registered with.
void CKTKSkinObjectToolBar::UpdateToolTips()
{
    if (!(KTKWindowStyle(m_hWnd) & TBSTYLE_TOOLTIPS))
        return;
    auto hWndTips = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, TB_GETTOOLTIPS, 0, 0));
    if (!hWndTips)
        return;
    const int nCount = static_cast<int>(::SendMessageW(m_hWnd, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < nCount; i++) {
        TBBUTTON button = {};
        ::SendMessageW(m_hWnd, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        if ((button.fsState & TBSTATE_HIDDEN) || (button.fsStyle & BTNS_SEP))
            continue;
        TOOLINFOW info = {};
        info.cbSize = sizeof(info);
        info.hwnd = m_hWnd;
        info.uId = static_cast<UINT_PTR>(button.idCommand);
        // A button without a rectangle gets an empty one, so its tip cannot appear at an old
        // position.
        if (!::SendMessageW(m_hWnd, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&info.rect)))
            ::SetRectEmpty(&info.rect);
        ::SendMessageW(hWndTips, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

// --- Messages ---------------------------------------------------------------------------

LRESULT CKTKSkinObjectToolBar::OnPaintMessage(WPARAM, LPARAM)
{
    CKTKSkinObjectPaintDC paintDC(this);
    if (!paintDC.m_hDC)
        return 0;
    UpdateToolTips();
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    CKTKBufferDC dc(paintDC.m_hDC, rcClient);
    if (IsShellToolBar()) {
        // The buffer's DC goes along as wParam, so the control's own drawing is buffered too.
        DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
        return 0;
    }
    dc.FillSolidRect(&rcClient, GetColor(COLOR_BTNFACE));
    // Declared after the buffer DC and therefore released before it, while the DC still exists.
    Selected font(dc.m_hDC, reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    NMTBCUSTOMDRAW nmcd = {};
    nmcd.nmcd.hdc = dc.m_hDC;
    nmcd.nmcd.rc = rcClient;
    const LRESULT lAnswer = SendCustomDraw(CDDS_PREPAINT, &nmcd);
    // Skipping the default drops all the buttons and their notifications, but not the stage after
    // painting.
    if (!(lAnswer & CDRF_SKIPDEFAULT))
        DrawButtons(&dc);
    if (lAnswer & CDRF_NOTIFYPOSTPAINT)
        SendCustomDraw(CDDS_POSTPAINT, &nmcd);
    return 0;
}

// Flat and transparent bars erase as any frame; the others with the
// system's erase over the skin's brush of their class colour.
LRESULT CKTKSkinObjectToolBar::OnEraseBkgndMessage(WPARAM wParam, LPARAM lParam)
{
    // This branch passes over the class brush exchange below.
    if (KTKWindowStyle(m_hWnd) & (TBSTYLE_FLAT | TBSTYLE_TRANSPARENT))
        return CKTKSkinObjectFrame::OnEraseBkgndMessage(wParam, lParam);
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    auto pfnSystem = KTKSkinFunctionCast<decltype(&::DefWindowProcW)>(
        CKTKSkinManagerApiHook::GetSystemRoutine(ktkHookDefWindowProcW));
    if (!pfnSystem)
        pfnSystem = &::DefWindowProcW;
    auto nValue = static_cast<ULONG_PTR>(::GetClassLongPtrW(m_hWnd, GCLP_HBRBACKGROUND));
    // A class background from 1 to 30 is taken as a system colour number plus one: 16 means
    // COLOR_BTNFACE, number 15, and selects m_brTheme[15]. Zero means no brush and larger values
    // are real brush handles; both are left to the system unchanged.
    if (!pMetrics || nValue < 1 || nValue > 30)
        return pfnSystem(m_hWnd, WM_ERASEBKGND, wParam, lParam);
    ::SetClassLongPtrW(m_hWnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(pMetrics->m_brTheme[nValue - 1]));
    // The class value is shared by all windows of the class, so the exchange may last only for
    // this one call and is undone before returning.
    LRESULT lResult = pfnSystem(m_hWnd, WM_ERASEBKGND, wParam, lParam);
    ::SetClassLongPtrW(m_hWnd, GCLP_HBRBACKGROUND, static_cast<LONG_PTR>(nValue));
    return lResult;
}
