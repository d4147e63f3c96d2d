// Arrow keys among ribbon controls by where they lie: the nearest control
// in the direction that overlaps the current one across it; right and left
// wrap within the row, up and down do not.

#include <climits>
#include <cstdlib>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonScrollableBar.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace {

// Navigation codes of the command bars.
constexpr int kNavigateUp = 2;
constexpr int kNavigateDown = 3;
constexpr int kNavigateRun = 5;
constexpr int kNavigateLeft = 8;
constexpr int kNavigateRight = 9;
constexpr int kNavigateSpace = 10;
// Selection modes of the command bars: by keyboard moving forward or back.
constexpr int kSelectForward = 2;
constexpr int kSelectBackward = 3;
// Controls that keyboard navigation and tips skip.
constexpr DWORD kFlagNoKeyboard = 0x2;
// An option button is reached through its group's caption strip, this much
// narrower on both sides.
constexpr int kOptionStripInset = 4;

// Two spans overlap when either starts within the other (one pixel of
// slack at the start).
BOOL Overlaps(int nStartA, int nEndA, int nStartB, int nEndB)
{
    return (nStartA <= nStartB + 1 && nStartB < nEndA) || (nStartB <= nStartA + 1 && nStartA < nEndB);
}

// What the search remembers of the best candidate so far.
struct Candidate {
    CKTKControl* pControl = nullptr;
    int nEdge = 0;
    int nDistance = INT_MAX;
};

} // namespace

CRect CKTKRibbonScrollableBar::GetNavigationRect(CKTKControl* pControl, BOOL bCurrent, int nCode) const
{
    CRect rc = pControl->GetRect();
    CKTKRibbonGroup* pGroup = pControl->GetRibbonGroup();
    CKTKRibbonBar* pRibbonBar = KTKGetRibbonBar(m_pParent);
    if (pGroup && pControl == static_cast<CKTKControl*>(pGroup->GetControlGroupOption())) {
        rc = pGroup->GetCaptionRect();
        rc.DeflateRect(kOptionStripInset, 0);
    } else if (!bCurrent && !pGroup && pRibbonBar && pControl == pRibbonBar->GetControlQuickAccess() &&
               (nCode == kNavigateUp || nCode == kNavigateDown)) {
        CRect rcClient;
        ::GetClientRect(::GetParent(pRibbonBar->GetSafeHwnd()), &rcClient);
        rc.right = rcClient.right;
    } else if (bCurrent && pRibbonBar && pControl == static_cast<CKTKControl*>(pRibbonBar->GetControlTab()) &&
               nCode == kNavigateUp && pRibbonBar->GetControlTab()->GetSelectedItem()) {
        rc = pRibbonBar->GetControlTab()->GetSelectedItem()->GetRect();
    }
    return rc;
}

BOOL CKTKRibbonScrollableBar::ProcessSpatialNavigation(int nCode)
{
    CKTKControl* pSelected = m_pParent ? m_pParent->GetControls()->GetAt(m_pParent->GetSelected()) : nullptr;
    if (!pSelected)
        return FALSE;
    if (nCode == kNavigateRun || nCode == kNavigateSpace) {
        if (pSelected->IsFocused())
            pSelected->OnClick(TRUE);
        else
            pSelected->ExecuteKeyboardTip();
        return TRUE;
    }
    const BOOL bAcross = nCode == kNavigateLeft || nCode == kNavigateRight;
    if (!bAcross && nCode != kNavigateUp && nCode != kNavigateDown)
        return FALSE;
    const BOOL bForward = nCode == kNavigateRight || nCode == kNavigateDown;

    const CRect rcCurrent = GetNavigationRect(pSelected, TRUE, nCode);
    const int nCurrentCentre = bAcross ? rcCurrent.CenterPoint().y : rcCurrent.CenterPoint().x;
    Candidate next;
    Candidate wrap;
    CKTKControls* pControls = m_pParent->GetControls();
    for (int i = 0; i < pControls->GetCount(); ++i) {
        CKTKControl* pControl = pControls->GetAt(i);
        if (pControl == pSelected || !pControl->IsVisible(ktkRibbonHideScroll) ||
            (pControl->GetFlags() & kFlagNoKeyboard))
            continue;
        const CRect rc = GetNavigationRect(pControl, FALSE, nCode);
        const BOOL bOverlap = bAcross ? Overlaps(rcCurrent.top, rcCurrent.bottom, rc.top, rc.bottom)
                                      : Overlaps(rcCurrent.left, rcCurrent.right, rc.left, rc.right);
        if (!bOverlap)
            continue;
        const int nDistance = std::abs((bAcross ? rc.CenterPoint().y : rc.CenterPoint().x) - nCurrentCentre);

        // The nearest edge in the direction; equal edges go to the nearer
        // centre, the first found keeping a tie.
        const int nStart = bAcross ? rc.left : rc.top;
        const int nEnd = bAcross ? rc.right : rc.bottom;
        const BOOL bAhead = bForward ? nStart >= (bAcross ? rcCurrent.right : rcCurrent.bottom)
                                     : nEnd <= (bAcross ? rcCurrent.left : rcCurrent.top);
        const int nEdge = bForward ? nStart : nEnd;
        if (bAhead) {
            const BOOL bCloser = bForward ? nEdge < next.nEdge : nEdge > next.nEdge;
            if (!next.pControl || bCloser || (nEdge == next.nEdge && nDistance < next.nDistance))
                next = {pControl, nEdge, nDistance};
        }

        // Right wraps to the leftmost control of the row, left to the
        // rightmost (an equal right edge replaces).
        if (!bAcross)
            continue;
        const int nWrapEdge = bForward ? rc.left : rc.right;
        const BOOL bBetter = bForward ? nWrapEdge < wrap.nEdge : nWrapEdge >= wrap.nEdge;
        if (!wrap.pControl || bBetter || (nWrapEdge == wrap.nEdge && nDistance < wrap.nDistance))
            wrap = {pControl, nWrapEdge, nDistance};
    }

    CKTKControl* pChosen = next.pControl ? next.pControl : wrap.pControl;
    if (pChosen)
        m_pParent->SetSelected(pChosen->GetIndex(), bForward ? kSelectForward : kSelectBackward);
    return TRUE;
}
