// The coloured headers over runs of context tabs in the caption row: one
// per run of adjacent tabs of one context, squeezed into the caption area
// or dropped, and the title moved off them.

#include <algorithm>

#include "toolkit/commandbars/Controls.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTabContextHeaders.h"

namespace {

// Every header is at least this wide.
constexpr int kMinHeaderWidth = 40;
// Headers start this far below the caption's top; the title avoids them
// from this far down.
constexpr int kHeaderTop = 4;
constexpr int kHeaderTitleTop = 6;

} // namespace

// The tabs point at headers kept in the collection, so their pointers are cleared before the
// collection is emptied.
void CKTKRibbonBar::RemoveContextHeaders()
{
    for (int i = 0; i < GetTabCount(); ++i)
        GetTab(i)->SetContextHeader(nullptr);
    m_pContextHeaders->RemoveAll();
}

// Builds the headers anew on each call from the tabs' current rectangles, so the tabs, the caption
// and its title must be laid out first.
void CKTKRibbonBar::RepositionContextHeaders()
{
    RemoveContextHeaders();
    if (!IsCaptionVisible() || GetTabCount() == 0)
        return;
    if (!GetFrameHook() && m_bShowQuickAccess && !m_bShowQuickAccessBelow)
        m_rcHeader.left = GetQuickAccessEnd();

    CKTKRibbonTabContextHeader* pRun = nullptr;
    for (int i = 0; i < GetTabCount(); ++i) {
        CKTKRibbonTab* pTab = GetTab(i);
        // A hidden or plain tab ends the run: two tabs of one context on either side of it get a
        // header each.
        if (!pTab->IsVisible() || !pTab->IsContextTab()) {
            pRun = nullptr;
            continue;
        }
        const CRect rcTab = pTab->GetRect();
        // Tabs share a header when both colour and caption match. Tabs at 100 to 160 and 160 to
        // 230 give one header from 100 to 230.
        if (pRun && pRun->m_nColor == pTab->GetContextColor() && pRun->m_strCaption == pTab->GetContextCaption()) {
            pRun->m_rcHeader.right = rcTab.right;
            pRun->m_pLastTab = pTab;
            pTab->SetContextHeader(pRun);
            continue;
        }
        pRun = new CKTKRibbonTabContextHeader(pTab);
        pRun->m_rcHeader.SetRect(rcTab.left, m_rcCaption.top + kHeaderTop, rcTab.right, m_rcCaption.bottom);
        m_pContextHeaders->Add(pRun);
    }
    const int nCount = m_pContextHeaders->GetCount();
    if (nCount == 0)
        return;
    if (!FitContextHeaders(m_rcHeader.left, m_rcHeader.right)) {
        RemoveContextHeaders();
        return;
    }

    const CRect rcSpan(m_pContextHeaders->GetAt(0)->m_rcHeader.left, m_rcCaption.top + kHeaderTitleTop,
                       m_pContextHeaders->GetAt(nCount - 1)->m_rcHeader.right, m_rcCaption.bottom);
    CRect rcOverlap;
    if (!rcOverlap.IntersectRect(rcSpan, m_rcCaptionText))
        return;
    const int nTitleWidth = m_rcCaptionText.Width();
    // The title goes to the side its centre lies on. A title at 200 to 400 under headers at 150 to
    // 260 moves to 260 to 460, cut at the area's right edge.
    if (rcSpan.CenterPoint().x < m_rcCaptionText.CenterPoint().x) {
        m_rcCaptionText.left = rcSpan.right;
        m_rcCaptionText.right = std::min<LONG>(rcSpan.right + nTitleWidth, m_rcHeader.right);
    } else {
        m_rcCaptionText.right = rcSpan.left;
        m_rcCaptionText.left = std::max<LONG>(rcSpan.left - nTitleWidth, m_rcHeader.left);
    }
}

// The first pass pushes headers right, off the left edge and each other; the second pushes them
// back from the right edge, shrinking them no further than the minimum. In 0 to 200, headers at
// 150 to 180 and 180 to 240 end at 120 to 160 and 160 to 200.
BOOL CKTKRibbonBar::FitContextHeaders(int nLeft, int nRight)
{
    const int nCount = m_pContextHeaders->GetCount();
    int a = nLeft;
    for (int i = 0; i < nCount; ++i) {
        CRect& rc = m_pContextHeaders->GetAt(i)->m_rcHeader;
        rc.left = std::max(static_cast<int>(rc.left), a);
        rc.right = std::max(static_cast<int>(rc.right), static_cast<int>(rc.left) + kMinHeaderWidth);
        a = rc.right;
    }
    int b = nRight;
    for (int i = nCount - 1; i >= 0; --i) {
        CRect& rc = m_pContextHeaders->GetAt(i)->m_rcHeader;
        if (rc.right > b) {
            rc.right = b;
            rc.left = std::min(static_cast<int>(rc.left), b - kMinHeaderWidth);
        }
        b = rc.left;
    }
    // The first header ends up left of the area only when the minimum widths do not fit: six
    // headers need 240.
    return b >= nLeft;
}
