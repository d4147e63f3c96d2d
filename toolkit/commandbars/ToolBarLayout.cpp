// The tool bar's layouts: docked along a row, with the expand button at
// the end when controls are hidden for want of room, and floating under
// its caption with the close and expand buttons.

#include "toolkit/commandbars/ToolBar.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/DCScopes.h"

namespace {

// Adds its bit to the flags already set, so other reasons for hiding survive the pass. Null is
// accepted because FindControl may find no such button.
void HideForPass(CKTKControl* pControl)
{
    if (pControl)
        pControl->SetHideFlags(pControl->GetHideFlags() | ktkHideApplication);
}

// Compares the whole value, so a button that HideForPass has marked is not mistaken for a control
// that found no room.
BOOL AnyHiddenByWrap(const CKTKControls* pControls)
{
    for (int i = 0; i < pControls->GetCount(); i++)
        if (pControls->GetAt(i)->GetHideFlags() == ktkHideWrap)
            return TRUE;
    return FALSE;
}

// Controls hidden for want of room still take part: the count is then the
// same whatever the last committed layout hid.
int CountVisible(const CKTKControls* pControls)
{
    int nCount = 0;
    for (int i = 0; i < pControls->GetCount(); i++)
        if (pControls->GetAt(i)->IsVisible(ktkHideWrap))
            nCount++;
    return nCount;
}

// Laying the controls out may take a selected list item back, which tells
// the site: a bar it let go, destroyed or gave other controls meanwhile is
// laid out no more with the controls it had.
class CBarWatch {
public:
    // Takes its picture of the window and the controls at construction, so it has to be made
    // before the first layout run that could change them.
    explicit CBarWatch(CKTKToolBar* pBar)
        : m_holdBar(pBar)
        , m_pBar(pBar)
        , m_hWnd(pBar->m_hWnd)
        , m_pControls(pBar->GetControls())
    {
    }
    bool Went() const
    {
        return m_holdBar.IsLast() || m_pBar->m_hWnd != m_hWnd || m_pBar->GetControls() != m_pControls;
    }
    // The bar stays, with its window, and has other controls: those are
    // laid out instead, or the bar would be left without a size.
    bool Replaced() const
    {
        return !m_holdBar.IsLast() && m_pBar->m_hWnd == m_hWnd && m_pBar->GetControls() != m_pControls;
    }

private:
    const CKTKHeldReference m_holdBar;
    const CKTKToolBar* m_pBar;
    const HWND m_hWnd;
    const CKTKControls* m_pControls;
};

// The expand button sits at the end of the row, so its 11 pixels go to the right border when
// horizontal and to the bottom border otherwise: a right border of 2 becomes 13.
void GrowForExpandButton(CRect& rcBorders, DWORD dwMode)
{
    if (dwMode & LM_HORZDOCK)
        rcBorders.right += CKTKToolBar::kExpandButtonWidth;
    else
        rcBorders.bottom += CKTKToolBar::kExpandButtonWidth;
}

} // namespace

// Answers from the cache when it can. Otherwise the controls are laid out once or twice, depending
// on whether the expand button is always shown, and on whether the call commits the layout or only
// measures it. A bar that went away during a run yields an empty size; one that got other controls
// is laid out again from the start.
CSize CKTKToolBar::CalcDockingLayout(int nLength, DWORD dwMode, int nRowHeight)
{
    CSize szKept;
    if (m_layoutCache.Lookup(this, nLength, dwMode, nRowHeight, szKept))
        return szKept;
    // Declared before the scope, the device context and the font, so it is destroyed after them
    // and its reference holds the bar until they are done.
    const CBarWatch watch(this);
    const auto stopped = [&] {
        return watch.Replaced() ? CalcDockingLayout(nLength, dwMode, nRowHeight) : CSize(0, 0);
    };
    const CLayoutScope layoutScope(this);
    // A bar without a window is measured on the screen's device context.
    CClientDC dc(m_hWnd ? this : nullptr);
    CKTKPaintManager* pPaintManager = GetPaintManager();
    CKTKFontDC font(&dc, pPaintManager->GetCommandBarFont(this));
    CRect rcBorders = GetBorders();
    HideForPass(m_pControls->FindControl(kHideButtonId));
    const BOOL bExpandAlways =
        m_pCommandBars ? m_pCommandBars->GetCommandBarsOptions()->bShowExpandButtonAlways : FALSE;

    // Each run gets its own copy of the mode, so whatever happens to it in one run does not reach
    // the next.
    auto layout = [&](int nLayoutLength, const CRect& rc) {
        DWORD dwLayoutMode = dwMode;
        return m_pControls->CalcDynamicSize(&dc, nLayoutLength, dwLayoutMode, rc, nRowHeight);
    };

    CSize sz(0, 0);
    CKTKControl* pExpand = nullptr;
    BOOL bMeasured = FALSE;
    if (m_bShowExpandButton) {
        pExpand = FindOrAddButton(kExpandButtonId);
        HideForPass(pExpand);
        if (bExpandAlways) {
            // The room is reserved from the start, so the single run further down is enough.
            GrowForExpandButton(rcBorders, dwMode);
        } else if (dwMode & LM_COMMIT) {
            // A commit first tries without the button. Only when a control found no room do the
            // borders grow and a second run below places the controls in the smaller space;
            // otherwise this result stands and the button stays hidden.
            sz = layout(nLength, rcBorders);
            if (watch.Went())
                return stopped();
            if (AnyHiddenByWrap(m_pControls))
                GrowForExpandButton(rcBorders, dwMode);
            else
                bMeasured = TRUE;
        } else {
            sz = layout(nLength, rcBorders);
            if (watch.Went())
                return stopped();
            // A run at length 1 gives the least size. With more than one visible control the
            // answer is at least that plus the button: a least width of 30 turns a measured 35
            // into 41, while 200 stays 200.
            const CSize szMin = layout(1, rcBorders);
            if (watch.Went())
                return stopped();
            if (CountVisible(m_pControls) > 1) {
                if (dwMode & LM_HORZDOCK)
                    sz.cx = std::max<LONG>(sz.cx, szMin.cx + kExpandButtonWidth);
                else
                    sz.cy = std::max<LONG>(sz.cy, szMin.cy + kExpandButtonWidth);
            }
            bMeasured = TRUE;
        }
    }
    // Reached with the button always shown, with controls hidden on commit, or with no expand
    // button allowed at all; in the last case pExpand is null and the block below is skipped.
    if (!bMeasured) {
        sz = layout(nLength, rcBorders);
        if (watch.Went())
            return stopped();
        if (pExpand) {
            // The button is shown again only after the run, which therefore did not lay it out
            // among the ordinary controls. The bar's size travels in one LONG, width in the low
            // word and height in the high one, so each must fit 16 bits.
            pExpand->SetHideFlags(0);
            pPaintManager->DrawSpecialControl(&dc, ktkSpecialToolBarExpand, pExpand, this, FALSE,
                                              MAKELONG(sz.cx, sz.cy));
        }
    }
    // Only a commit settles the pending relayout. The flag has to be cleared before Store, which
    // keeps nothing for a bar that still carries it.
    if ((m_dwLayoutFlags & ktkBarLayoutPending) && (dwMode & LM_COMMIT)) {
        m_dwLayoutFlags &= ~static_cast<DWORD>(ktkBarLayoutPending);
        Redraw(nullptr, TRUE);
    }
    m_layoutCache.Store(this, nLength, dwMode, nRowHeight, sz);
    return sz;
}

// Lays the controls out below the caption, then places the caption buttons from right to left.
// Unlike the docked layout it does not use the cache, and it goes through the same watch for a bar
// that changes during the run.
CSize CKTKToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    const CBarWatch watch(this);
    const auto stopped = [&] { return watch.Replaced() ? CalcDynamicLayout(nLength, dwMode) : CSize(0, 0); };
    const CLayoutScope layoutScope(this);
    CClientDC dc(m_hWnd ? this : nullptr);
    CKTKPaintManager* pPaintManager = GetPaintManager();
    CKTKFontDC font(&dc, pPaintManager->GetCommandBarFont(this));
    // Called with FALSE for its size: the height it returns is the caption's, and also the side of
    // the square caption buttons.
    const int nCaption = pPaintManager->DrawCommandBarGripper(&dc, this, FALSE).cy;
    CRect rcBorders = GetBorders();
    rcBorders.top += nCaption + 1;

    // The button is made only for a closeable bar. On any other bar an existing one is still
    // looked up, so that it is hidden.
    CKTKControl* pHide = m_bCloseable ? FindOrAddButton(kHideButtonId) : m_pControls->FindControl(kHideButtonId);
    HideForPass(pHide);
    CKTKControl* pExpand = m_bShowExpandButton && m_pCommandBars ? FindOrAddButton(kExpandButtonId)
                                                                 : m_pControls->FindControl(kExpandButtonId);
    HideForPass(pExpand);

    CSize sz;
    if (m_barType == ktkBarTypePopup) {
        UpdateShortcutTexts();
        sz = m_pControls->CalcPopupSize(&dc, 0, 0, rcBorders);
    } else {
        DWORD dwLayoutMode = dwMode;
        sz = m_pControls->CalcDynamicSize(&dc, nLength, dwLayoutMode, rcBorders);
        if (watch.Went())
            return stopped();
    }

    // With a width of 200 and a caption of 15, the close button spans 182 to 197 and the expand
    // button 167 to 182, both from 3 to 18 vertically. Without a close button the expand button
    // takes the outer place.
    int nRight = sz.cx - 3;
    if (pHide && m_bCloseable) {
        pHide->SetHideFlags(0);
        pHide->SetRect(CRect(nRight - nCaption, 3, nRight, nCaption + 3));
        nRight -= nCaption;
    }
    // A missing collection counts as always here, whereas the docked layout treats it as not
    // always.
    const BOOL bExpandAlways =
        !m_pCommandBars || m_pCommandBars->GetCommandBarsOptions()->bShowExpandButtonAlways;
    // On a bar too narrow for a second square the expand button stays hidden.
    if (pExpand && nRight - nCaption > 0 && bExpandAlways) {
        pExpand->SetHideFlags(0);
        pExpand->SetRect(CRect(nRight - nCaption, 3, nRight, nCaption + 3));
    }
    if ((m_dwLayoutFlags & ktkBarLayoutPending) && (dwMode & LM_COMMIT)) {
        m_dwLayoutFlags &= ~static_cast<DWORD>(ktkBarLayoutPending);
        Redraw(nullptr, TRUE);
    }
    return sz;
}
