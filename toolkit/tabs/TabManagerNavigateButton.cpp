/*
 * Gives navigate buttons their shared placement, drawing and lifetime. Layout calls Reposition,
 * which cuts each visible button's space off the header, and Draw and hit-testing then rely on the
 * rectangle left behind. Deletion goes through Delete, because a button may be removed by code
 * that its own press loop is running.
 */
#include "toolkit/tabs/TabManagerNavigateButton.h"

#include "toolkit/foundation/ResourceManager.h"
#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabPaintManager.h"

CKTKTabManagerNavigateButton::CKTKTabManagerNavigateButton(CKTKTabManager* pManager, NavigateButtonId nID,
                                                           NavigateButtonDisplay nDisplay, CKTKTabManagerItem* pItem)
    : m_pManager(pManager)
    , m_nID(nID)
    , m_nDisplay(nDisplay)
    , m_pItem(pItem)
{
}

CKTKTabManagerNavigateButton::~CKTKTabManagerNavigateButton()
{
    DetachFromManager();
}

// The manager's hot pointer is cleared first, or it would go on pointing at a button that is about
// to vanish.
void CKTKTabManagerNavigateButton::DetachFromManager()
{
    if (m_pManager && m_pManager->m_pHighlightedNavigateButton == this)
        m_pManager->m_pHighlightedNavigateButton = nullptr;
    m_pManager = nullptr;
}

void CKTKTabManagerNavigateButton::Delete(CKTKTabManagerNavigateButton* pButton)
{
    if (!pButton)
        return;
    if (!pButton->m_bInPressLoop) {
        delete pButton;
        return;
    }
    // The manager and the item may go before the loop ends.
    pButton->DetachFromManager();
    pButton->m_pItem = nullptr;
    // PerformClick tests this flag after each repeat and each handled message, leaves its loop and
    // then deletes the button itself.
    pButton->m_bDeletePending = TRUE;
}

void CKTKTabManagerNavigateButton::AdjustLength(int& nLength)
{
    if (!m_pManager->IsNavigateButtonVisible(this))
        return;
    CSize sz = GetSize();
    nLength -= m_pManager->IsHorizontal() ? sz.cx : sz.cy;
}

CSize CKTKTabManagerNavigateButton::GetSize() const
{
    return m_pManager->GetPaintManager()->m_szNavigateButton;
}

void CKTKTabManagerNavigateButton::Reposition(CRect& rcHeader)
{
    if (!m_pManager->IsNavigateButtonVisible(this)) {
        // An empty rectangle is how a hidden button is marked: Draw skips it and no point lies
        // inside it.
        m_rcButton.SetRectEmpty();
        return;
    }
    CSize sz = GetSize();
    if (m_pManager->IsHorizontal()) {
        // For a header from 0 to 24 and a button 14 high, nBottom is 12 + 7 = 19 and the top 5.
        // With the header's right at 200 and a width of 14 the button spans 186 to 200, and the
        // next one placed ends at 186.
        int nBottom = (rcHeader.top + rcHeader.bottom) / 2 + sz.cy / 2;
        m_rcButton.SetRect(rcHeader.right - sz.cx, nBottom - sz.cy, rcHeader.right, nBottom);
        rcHeader.right -= sz.cx;
    } else {
        int x = (rcHeader.left + rcHeader.right) / 2 - sz.cx / 2;
        m_rcButton.SetRect(x, rcHeader.bottom - sz.cy, x + sz.cx, rcHeader.bottom);
        rcHeader.bottom -= sz.cy;
    }
}

void CKTKTabManagerNavigateButton::DrawEntry(CDC*, CRect)
{
}

void CKTKTabManagerNavigateButton::OnExecute(BOOL)
{
}

void CKTKTabManagerNavigateButton::Draw(CDC* pDC)
{
    if (m_rcButton.IsRectEmpty())
        return;
    CRect rc = m_rcButton;
    m_pManager->GetPaintManager()->DrawNavigateButton(pDC, this, rc);
}

BOOL CKTKTabManagerNavigateButton::IsHighlighted() const
{
    return m_pManager->GetHighlightedNavigateButton() == this;
}

void CKTKTabManagerNavigateButton::LoadTooltip(UINT nIDString)
{
    m_strToolTip = KTKGetResourceManager()->LoadString(nIDString);
}

CKTKTabManagerNavigateButtons::~CKTKTabManagerNavigateButtons()
{
    RemoveAll();
}

void CKTKTabManagerNavigateButtons::RemoveAll()
{
    // A button still in its press loop outlives the list, which only forgets the pointer.
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); ++i)
        CKTKTabManagerNavigateButton::Delete(m_arrButtons[i]);
    m_arrButtons.RemoveAll();
}
