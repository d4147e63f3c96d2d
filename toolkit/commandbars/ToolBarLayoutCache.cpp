/*
 * Spares a docked tool bar the work of laying out its controls again when nothing that matters has
 * changed. CalcDockingLayout asks Lookup first and hands the result of a real layout to Store.
 * Both take a snapshot of the bar and its controls, and results are kept only for one snapshot at
 * a time: a different one drops them. Measured sizes form a short list, while the single committed
 * layout also remembers where it put each control and is reused only if they are still there. A
 * generation counter shared by the bars makes their snapshots stale together.
 */
#include "toolkit/commandbars/ToolBarLayoutCache.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "framework/Wnd.h"

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/ToolBar.h"

namespace {

// Raised whenever metrics, fonts or looks change: every kept layout is
// then stale.
std::atomic<unsigned> g_nGeneration{0};

// At most this many measuring layouts are kept per bar (a dock row asks
// for a few lengths per pass).
constexpr size_t kMeasuredKept = 8;

// Plain buttons and popups measure from their caption, style, icon and
// the bar; anything else may read more.
BOOL IsPlainControl(const CKTKControl* pControl)
{
    // Compares the exact type, so a class derived from a button is not plain: it may override how
    // it is measured.
    const std::type_info& type = typeid(*pControl);
    return type == typeid(CKTKControlButton) || type == typeid(CKTKControlPopup) ||
           type == typeid(CKTKToolBar::CControlButtonExpand) || type == typeid(CKTKToolBar::CControlButtonHide);
}

// The layout sets these buttons' hide flags and every control's wrap bit.
DWORD InputHideFlags(const CKTKControl* pControl)
{
    // These bits are results of a layout, not input to it. If they were part of the snapshot, a
    // layout could make its own stored result look outdated.
    const int nId = pControl->GetID();
    if (nId == CKTKToolBar::kExpandButtonId || nId == CKTKToolBar::kHideButtonId)
        return 0;
    return pControl->GetHideFlags() & ~static_cast<DWORD>(ktkHideWrap);
}

// The layout hides these buttons for its pass by this bit alone.
void HideButtonForPass(CKTKControl* pControl)
{
    // Must set the same bit as the layout's own pass, since a cache hit has to leave the buttons
    // as a real run would.
    if (pControl)
        pControl->SetHideFlags(pControl->GetHideFlags() | ktkHideApplication);
}

} // namespace

// A field takes part in spotting a change only if it is compared here. Control and image are
// compared by address, so another object with equal content counts as a change.
bool CKTKToolBarLayoutCache::ControlState::operator==(const ControlState& other) const
{
    return pControl == other.pControl && nType == other.nType && nId == other.nId &&
           dwHideFlags == other.dwHideFlags && dwFlags == other.dwFlags && nStyle == other.nStyle &&
           bBeginGroup == other.bBeginGroup && strCaption == other.strCaption &&
           strDescription == other.strDescription && nIconId == other.nIconId &&
           nCustomIconId == other.nCustomIconId && pImage == other.pImage && nWidth == other.nWidth &&
           nHeight == other.nHeight && bEnabled == other.bEnabled && nChecked == other.nChecked &&
           bItemDefault == other.bItemDefault && szIcon == other.szIcon;
}

// The controls are compared in order as well as by content, so adding, removing or moving one
// makes the snapshots differ. They come last, after the cheaper comparisons.
bool CKTKToolBarLayoutCache::BarState::operator==(const BarState& other) const
{
    return nGeneration == other.nGeneration && pPaintManager == other.pPaintManager &&
           pImageManager == other.pImageManager && hFont == other.hFont && dwFlags == other.dwFlags &&
           bGripper == other.bGripper && nPosition == other.nPosition && nType == other.nType &&
           szIcon == other.szIcon && szButton == other.szButton && bTextBelowIcons == other.bTextBelowIcons &&
           bShowExpandButton == other.bShowExpandButton && bExpandAlways == other.bExpandAlways &&
           bCloseable == other.bCloseable && bCustomizing == other.bCustomizing &&
           nControlGap == other.nControlGap && nRowGap == other.nRowGap && szLargeIcon == other.szLargeIcon &&
           bWrapCaptionBelowText == other.bWrapCaptionBelowText &&
           nSplitButtonDropDownWidth == other.nSplitButtonDropDownWidth && nEditHeight == other.nEditHeight &&
           nTextHeight == other.nTextHeight && controls == other.controls;
}

void CKTKToolBarLayoutCache::ForgetAll()
{
    // No list of bars is needed: each cache notices the new number when it next compares
    // snapshots.
    g_nGeneration++;
}

// Collects what a docked layout depends on. FALSE means the bar cannot be cached at the moment;
// the state may then be only partly filled and must not be compared or kept.
BOOL CKTKToolBarLayoutCache::Capture(CKTKToolBar* pBar, BarState& state)
{
    // A pending relayout redraws the bar when committed: it runs.
    if (pBar->GetLayoutFlags() & ktkBarLayoutPending)
        return FALSE;
    CKTKPaintManager* pPaintManager = pBar->GetPaintManager();
    if (!pPaintManager)
        return FALSE;
    CKTKCommandBarsCollection* pCommandBars = pBar->GetCommandBars();
    state.nGeneration = g_nGeneration;
    state.pPaintManager = pPaintManager;
    state.pImageManager = pBar->GetImageManager();
    CFont* pFont = pPaintManager->GetCommandBarFont(pBar);
    // The font is recorded by its handle, so a font object that has been given another handle
    // counts as a change.
    state.hFont = pFont ? pFont->GetSafeHandle() : nullptr;
    state.dwFlags = pBar->GetFlags();
    state.bGripper = pBar->HasGripper();
    state.nPosition = pBar->GetPosition();
    state.nType = pBar->GetType();
    state.szIcon = pBar->GetIconSize();
    state.szButton = pBar->GetButtonSize();
    state.bTextBelowIcons = pBar->IsTextBelowIcons();
    state.bShowExpandButton = pBar->IsExpandButtonAllowed();
    state.bExpandAlways = pCommandBars ? pCommandBars->GetCommandBarsOptions()->bShowExpandButtonAlways : FALSE;
    state.bCloseable = pBar->IsCloseable();
    state.bCustomizing = pBar->IsCustomizeMode();
    state.nControlGap = pBar->GetControlGap();
    state.nRowGap = pBar->GetRowGap();
    state.szLargeIcon = pBar->GetLargeIconSize(TRUE);
    state.bWrapCaptionBelowText = pPaintManager->m_bWrapCaptionBelowText;
    state.nSplitButtonDropDownWidth = pPaintManager->m_nSplitButtonDropDownWidth;
    state.nEditHeight = pPaintManager->m_nEditHeight;
    state.nTextHeight = pPaintManager->m_nTextHeight;
    CKTKControls* pControls = pBar->GetControls();
    state.controls.clear();
    state.controls.reserve(pControls->GetCount());
    for (int i = 0; i < pControls->GetCount(); i++) {
        CKTKControl* pControl = pControls->GetAt(i);
        // One control of another type is enough to keep the whole bar out of the cache, because
        // its size may depend on things not recorded here.
        if (!IsPlainControl(pControl))
            return FALSE;
        // The values must follow the order of ControlState's fields. The image is the one for the
        // bar's icon width, so szIcon has to be filled in before this loop.
        state.controls.push_back({pControl, pControl->GetType(), pControl->GetID(), InputHideFlags(pControl),
                                  pControl->GetFlags(), pControl->GetStyle(), pControl->GetBeginGroup(),
                                  pControl->GetCaption(), pControl->GetDescription(), pControl->GetIconId(),
                                  pControl->GetCustomIconId(),
                                  pControl->GetImage(state.szIcon.cx), pControl->GetWidth(), pControl->GetHeight(),
                                  pControl->GetEnabled(), pControl->GetChecked(), pControl->IsItemDefault(),
                                  pControl->GetIconSize()});
    }
    return TRUE;
}

// Records what a layout produced for each control. The hide flags are taken whole, with the wrap
// bit, unlike in the snapshot of the inputs.
void CKTKToolBarLayoutCache::CapturePlacements(CKTKToolBar* pBar, std::vector<Placement>& placements)
{
    CKTKControls* pControls = pBar->GetControls();
    placements.clear();
    placements.reserve(pControls->GetCount());
    for (int i = 0; i < pControls->GetCount(); i++) {
        const CKTKControl* pControl = pControls->GetAt(i);
        placements.push_back({pControl->GetRect(), pControl->GetRowRect(), pControl->GetWrap(),
                              pControl->GetHideFlags()});
    }
}

// Reads the expand button as the layout left it, so it must run before anything else touches that
// button. A button that is missing, not allowed or hidden is stored as not shown, with an empty
// rectangle.
CKTKToolBarLayoutCache::Entry CKTKToolBarLayoutCache::MakeEntry(CKTKToolBar* pBar, int nLength, DWORD dwMode,
                                                               int nRowHeight, CSize size)
{
    const CKTKControl* pExpand = pBar->GetControls()->FindControl(CKTKToolBar::kExpandButtonId);
    const BOOL bShown = pExpand && pBar->IsExpandButtonAllowed() && pExpand->GetHideFlags() == 0;
    return {nLength, dwMode, nRowHeight, size, bShown, bShown ? pExpand->GetRect() : CRect()};
}

// Repeats on a cache hit what the docked layout does to the bar's two buttons: the close button is
// hidden, and the expand button is shown at its stored place or hidden.
void CKTKToolBarLayoutCache::ApplyButtons(CKTKToolBar* pBar, const Entry& entry)
{
    CKTKControls* pControls = pBar->GetControls();
    HideButtonForPass(pControls->FindControl(CKTKToolBar::kHideButtonId));
    CKTKControl* pExpand = pControls->FindControl(CKTKToolBar::kExpandButtonId);
    // The docked layout leaves the expand button alone when it is not allowed, and so does this.
    if (!pExpand || !pBar->IsExpandButtonAllowed())
        return;
    if (entry.bExpandShown) {
        pExpand->SetHideFlags(0);
        pExpand->SetRect(entry.rcExpand);
    } else {
        HideButtonForPass(pExpand);
    }
}

CKTKToolBarLayoutCache::Buttons CKTKToolBarLayoutCache::SaveButtons(CKTKToolBar* pBar)
{
    CKTKControls* pControls = pBar->GetControls();
    const CKTKControl* pExpand = pControls->FindControl(CKTKToolBar::kExpandButtonId);
    const CKTKControl* pClose = pControls->FindControl(CKTKToolBar::kHideButtonId);
    // A missing button is saved as zero flags; RestoreButtons looks the buttons up again and skips
    // one that is not there.
    return {pExpand ? pExpand->GetHideFlags() : 0, pExpand ? pExpand->GetRect() : CRect(),
            pClose ? pClose->GetHideFlags() : 0};
}

void CKTKToolBarLayoutCache::RestoreButtons(CKTKToolBar* pBar, const Buttons& buttons)
{
    CKTKControls* pControls = pBar->GetControls();
    if (CKTKControl* pExpand = pControls->FindControl(CKTKToolBar::kExpandButtonId)) {
        pExpand->SetHideFlags(buttons.dwExpandHide);
        pExpand->SetRect(buttons.rcExpand);
    }
    if (CKTKControl* pClose = pControls->FindControl(CKTKToolBar::kHideButtonId))
        pClose->SetHideFlags(buttons.dwCloseHide);
}

void CKTKToolBarLayoutCache::Forget()
{
    // The old snapshot stays in m_state, but with this flag down Lookup gives up at once and Store
    // replaces it.
    m_bValid = FALSE;
    m_measured.clear();
    m_bCommitted = FALSE;
    m_placements.clear();
}

// On a hit sets the size and puts the buttons in place, so the caller can return without a layout.
// On a miss size is left unchanged and the caller has to run the layout.
BOOL CKTKToolBarLayoutCache::Lookup(CKTKToolBar* pBar, int nLength, DWORD dwMode, int nRowHeight, CSize& size)
{
    if (!m_bValid)
        return FALSE;
    BarState state;
    // The kept results belong to one snapshot, so when the bar no longer matches it they are
    // dropped together, not one by one.
    if (!Capture(pBar, state) || !(state == m_state)) {
        Forget();
        return FALSE;
    }
    if (dwMode & LM_COMMIT) {
        // Only the last committed layout is kept, and length, mode and row height must all be the
        // same.
        if (!m_bCommitted || m_committed.nLength != nLength || m_committed.dwMode != dwMode ||
            m_committed.nRowHeight != nRowHeight)
            return FALSE;
        // Measuring since then hid the bar's buttons for its pass only.
        const Buttons before = SaveButtons(pBar);
        // The buttons are set before the comparison because they are among the placements. After a
        // commit that showed the expand button, a measuring call may have hidden it again;
        // compared in that state, the placements would differ although no other control had moved.
        ApplyButtons(pBar, m_committed);
        std::vector<Placement> placements;
        CapturePlacements(pBar, placements);
        const bool bPlaced =
            placements.size() == m_placements.size() &&
            std::equal(placements.begin(), placements.end(), m_placements.begin(),
                       [](const Placement& a, const Placement& b) {
                           return a.rc == b.rc && a.rcRow == b.rcRow && a.bWrap == b.bWrap &&
                                  a.dwHideFlags == b.dwHideFlags;
                       });
        // A control has moved, wrapped or changed its hide flags since the commit, so the size
        // alone would not do. The buttons go back to what they were, and the real layout places
        // everything.
        if (!bPlaced) {
            RestoreButtons(pBar, before);
            return FALSE;
        }
        size = m_committed.size;
        return TRUE;
    }
    // A measured hit supplies the size and the buttons only; the rectangles of the other controls
    // are neither checked nor changed.
    for (const Entry& entry : m_measured) {
        if (entry.nLength == nLength && entry.dwMode == dwMode && entry.nRowHeight == nRowHeight) {
            ApplyButtons(pBar, entry);
            size = entry.size;
            return TRUE;
        }
    }
    return FALSE;
}

// Called after a finished layout, with the buttons in their final state. The snapshot is taken
// again and not carried over from Lookup, because the layout may have added a button to the
// controls: the next Lookup will see that button too.
void CKTKToolBarLayoutCache::Store(CKTKToolBar* pBar, int nLength, DWORD dwMode, int nRowHeight, CSize size)
{
    BarState state;
    if (!Capture(pBar, state)) {
        Forget();
        return;
    }
    // The first result, or one for a changed bar, starts a new set, so the old entries cannot be
    // found under the new snapshot.
    if (!m_bValid || !(state == m_state)) {
        Forget();
        m_state = std::move(state);
        m_bValid = TRUE;
    }
    const Entry entry = MakeEntry(pBar, nLength, dwMode, nRowHeight, size);
    if (dwMode & LM_COMMIT) {
        // A commit replaces the previous one. The placements are taken at the same moment, since
        // Lookup later compares the controls with exactly this layout.
        m_committed = entry;
        m_bCommitted = TRUE;
        CapturePlacements(pBar, m_placements);
        return;
    }
    // The oldest entry makes room: with 8 kept, the ninth pushes out the first. Age counts from
    // storing, and a hit does not renew it.
    if (m_measured.size() >= kMeasuredKept)
        m_measured.erase(m_measured.begin());
    m_measured.push_back(entry);
}
