/*
 * Keeps a strip's items, selection, scroll offset and navigate buttons consistent, and asks the
 * paint manager for sizes and position. Inserting or deleting items ends in OnItemsChanged, which
 * renumbers and then lays out again, while selection, scroll and activity changes lay out
 * directly. A permitted click runs from PerformSelectItem through OnBeforeItemClick and
 * OnItemClick to SetSelectedItem. Items are reference counted and the strip holds one reference to
 * each. Overridable calls and item removal can run host code that destroys the strip, so
 * PerformSelectItem and DeleteItem watch the life flag around them.
 */
#include "toolkit/tabs/TabManager.h"

#include "toolkit/markup/MarkupFunctions.h"

#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

namespace {

// Item colours 0x1000000 + k stand for the k-th colour of the strip palette.
constexpr COLORREF kAutoColorBase = 0x1000000;
// Must match the number of entries below: it bounds the lookup in MapAutoColor and wraps the
// counter in InsertItem.
constexpr int kAutoColorCount = 8;
constexpr COLORREF kAutoColors[kAutoColorCount] = {
    RGB(138, 168, 228), RGB(255, 219, 117), RGB(189, 205, 159), RGB(240, 158, 159),
    RGB(186, 166, 225), RGB(154, 191, 180), RGB(247, 182, 131), RGB(216, 171, 192),
};

} // namespace

void CKTKTabManagerRows::Reset(int nItemCount)
{
    m_arrRows.SetSize(1);
    // Without items this gives the row 0 to -1, so a loop from first to last item does nothing.
    m_arrRows[0] = ROW{0, nItemCount - 1};
}

void CKTKTabManagerRows::SetCount(int nCount)
{
    // Apart from the first item of row 0, the row limits are left for the caller to fill in.
    m_arrRows.SetSize(nCount < 1 ? 1 : nCount);
    m_arrRows[0].nFirstItem = 0;
}

CKTKTabManager::CKTKTabManager()
{
    m_arrNavigateButtons.Add(new CNavigateButtonArrowLeft(this));
    m_arrNavigateButtons.Add(new CNavigateButtonArrowRight(this));
    m_arrNavigateButtons.Add(new CNavigateButtonClose(this));
}

CKTKTabManager::~CKTKTabManager()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        ReleaseItem(m_arrItems[i]);
    m_arrItems.RemoveAll();
    m_arrNavigateButtons.RemoveAll();
    // Released after the items, whose captions may have been parsed in this context.
    KTKReleaseMarkupContext(&m_pMarkupContext);
}

void CKTKTabManager::SetMarkupContext(CKTKMarkupContext* pContext)
{
    KTKReleaseMarkupContext(&m_pMarkupContext);
    m_pMarkupContext = pContext;
}

CString CKTKTabManager::GetItemCaption(const CKTKTabManagerItem* pItem) const
{
    return pItem->m_strCaption;
}

HICON CKTKTabManager::GetItemIcon(const CKTKTabManagerItem* pItem) const
{
    return pItem->m_hIcon;
}

COLORREF CKTKTabManager::GetItemColor(const CKTKTabManagerItem* pItem) const
{
    return MapAutoColor(pItem->m_clrItem);
}

COLORREF CKTKTabManager::MapAutoColor(COLORREF clr)
{
    // An RGB value ends at 0xFFFFFF, so no plain colour falls into this range. 0x1000002 gives the
    // third entry, RGB(189, 205, 159), while 0x1000008 comes back as it is.
    if (clr >= kAutoColorBase && clr < kAutoColorBase + kAutoColorCount)
        return kAutoColors[clr - kAutoColorBase];
    return clr;
}

CString CKTKTabManager::GetItemTooltip(const CKTKTabManagerItem* pItem) const
{
    return pItem->m_strToolTip;
}

void CKTKTabManager::OnItemsChanged()
{
    // GetCurSel and the painters' first and last tests read m_nIndex, so it must match the array
    // position before the layout runs.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        m_arrItems[i]->m_nIndex = static_cast<int>(i);
    Reposition();
}

void CKTKTabManager::SetSelectedItem(CKTKTabManagerItem* pItem)
{
    if (m_pSelected == pItem)
        return;
    // The layout must already see the new selection, and EnsureVisible needs the rectangles of
    // that layout, so the order matters. A null item clears the selection.
    m_pSelected = pItem;
    Reposition();
    EnsureVisible(pItem);
}

BOOL CKTKTabManager::PerformSelectItem(CKTKTabManagerItem* pItem)
{
    // The program's answer may run anything, even delete the strip or take
    // the item out: the item is then not clicked.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    // This extra reference keeps the item's memory valid until the end, even if the callback
    // removes it from the strip.
    if (pItem)
        pItem->InternalAddRef();
    const BOOL bAllowed = OnBeforeItemClick(pItem);
    // The life flag has to be tested before Contains, which reads the strip's own array.
    if (bAllowed && pItem && *pAlive && Contains(pItem))
        OnItemClick(pItem);
    if (pItem)
        pItem->InternalRelease();
    // Reports only the answer of OnBeforeItemClick: it is TRUE even if the item vanished meanwhile
    // and was not clicked.
    return bAllowed;
}

void CKTKTabManager::GetItemMetrics(CSize* pszItem, CSize* pszMin, CSize* pszMax) const
{
    CKTKTabPaintManager* pPaintManager = GetPaintManager();
    if (pszItem)
        *pszItem = CSize(pPaintManager->m_nFixedItemWidth, 0);
    if (pszMin)
        *pszMin = CSize(pPaintManager->m_nMinItemWidth, 0);
    if (pszMax)
        *pszMax = CSize(pPaintManager->m_nMaxItemWidth, 0);
}

int CKTKTabManager::GetItemsLength() const
{
    CKTKTabPaintManager* pPaintManager = GetPaintManager();
    // Rotated items each take one row height along the strip, so 5 items at a row height of 24
    // need 120 pixels. In other layouts the button lengths are added up.
    if (pPaintManager->GetLayout() == ktkTabLayoutRotated)
        return GetItemCount() * pPaintManager->GetAppearanceSet()->GetRowHeight(this);
    int nLength = 0;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        nLength += m_arrItems[i]->GetButtonLength();
    return nLength;
}

BOOL CKTKTabManager::IsDrawStaticFrame() const
{
    return GetPaintManager()->m_bStaticFrame;
}

TabPosition CKTKTabManager::GetPosition() const
{
    return GetPaintManager()->GetPosition();
}

void CKTKTabManager::Scroll(BOOL bForward)
{
    // Offsets are zero or negative, so forward subtracts. With a step of 20, forward from -20
    // gives -40, and back from -10 gives 10, which SetScrollOffset cuts to 0.
    SetScrollOffset(bForward ? m_nScrollDelta - m_nScrollStep : m_nScrollDelta + m_nScrollStep);
}

BOOL CKTKTabManager::DrawParentBackground(CDC*, CRect)
{
    return FALSE;
}

BOOL CKTKTabManager::IsNavigateButtonNeeded(CKTKTabManagerNavigateButton* pButton)
{
    if (pButton->GetID() != ktkTabNavigateButtonClose)
        return TRUE;
    // An item's own close button is needed only while that item is selected; the strip's close
    // button follows whichever item is selected.
    if (CKTKTabManagerItem* pItem = pButton->GetItem())
        return pItem == m_pSelected ? pItem->IsClosable() : FALSE;
    return m_pSelected ? m_pSelected->IsClosable() : FALSE;
}

BOOL CKTKTabManager::IsNavigateButtonVisible(CKTKTabManagerNavigateButton* pButton)
{
    switch (pButton->GetDisplay()) {
    case ktkTabNavigateButtonAuto:
        return IsNavigateButtonNeeded(pButton);
    case ktkTabNavigateButtonAlways:
        // Even when always displayed, an item's own close button needs a closable item. The
        // strip's close button stays, with or without a selection.
        if (pButton->GetID() == ktkTabNavigateButtonClose && pButton->GetItem())
            return pButton->GetItem()->IsClosable();
        return TRUE;
    default:
        return FALSE;
    }
}

void CKTKTabManager::OnItemClick(CKTKTabManagerItem* pItem)
{
    // The selection changes only here after a click, so an override that does not call this leaves
    // it unchanged.
    SetSelectedItem(pItem);
}

BOOL CKTKTabManager::OnBeforeItemClick(CKTKTabManagerItem*)
{
    return TRUE;
}

void CKTKTabManager::OnItemSwapped(CKTKTabManagerItem*, CKTKTabManagerItem*)
{
}

void CKTKTabManager::OnItemReordered(CKTKTabManagerItem*, int, int)
{
}

void CKTKTabManager::OnNavigateButtonCommand(UINT)
{
}

void CKTKTabManager::OnNavigateButtonClick(CKTKTabManagerNavigateButton* pButton)
{
    // Only the id is passed on; a host that must know which item's button was clicked has to
    // override this method instead.
    OnNavigateButtonCommand(pButton->GetID());
}

CKTKTabManagerItem* CKTKTabManager::InsertItem(int nIndex, CKTKTabManagerItem* pItem)
{
    if (!pItem)
        pItem = new CKTKTabManagerItem;
    // Set before the markup update so that the item can reach this strip's context. No reference
    // is added: the strip takes over the caller's, which ReleaseItem later drops.
    pItem->m_pManager = this;
    pItem->UpdateMarkupElement();
    if (nIndex < 0 || nIndex > GetItemCount())
        nIndex = GetItemCount();
    m_arrItems.InsertAt(nIndex, pItem);

    CKTKTabPaintManager* pPaintManager = GetPaintManager();
    // Replaces any colour the item brought along. The counter belongs to the paint manager, so
    // strips sharing one continue the same sequence; a count of 9 gives 9 % 8 = 1, the second
    // palette colour.
    pItem->m_clrItem = kAutoColorBase + pPaintManager->m_nAutoColorCounter % kAutoColorCount;
    pPaintManager->m_nAutoColorCounter++;

    if (m_nItemCloseButtonMode != ktkTabNavigateButtonHidden)
        pItem->m_arrNavigateButtons.Add(new CNavigateButtonTabClose(this, pItem, m_nItemCloseButtonMode));

    OnItemsChanged();
    return pItem;
}

void CKTKTabManager::ReleaseItem(CKTKTabManagerItem* pItem)
{
    // Called while the item still knows its strip; the pointer is cleared only afterwards.
    pItem->OnRemoved();
    // Whoever still holds the item finds it in no strip: its Remove, Select
    // and state no longer reach this one, which may go first.
    pItem->m_pManager = nullptr;
    // Comes last because it may destroy the item.
    pItem->InternalRelease();
}

BOOL CKTKTabManager::DeleteItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetItemCount())
        return FALSE;
    CKTKTabManagerItem* pItem = m_arrItems[nIndex];
    if (m_pHighlighted == pItem)
        m_pHighlighted = nullptr;
    if (m_pPressed == pItem)
        m_pPressed = nullptr;
    BOOL bSelected = m_pSelected == pItem;
    // The item leaves the array before its release, so a strip destroyed by the removal code does
    // not release it a second time.
    m_arrItems.RemoveAt(nIndex);
    // The item's removal may run the program's code, which may delete the
    // strip: nothing more is done then.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    ReleaseItem(pItem);
    if (!*pAlive)
        return TRUE;

    if (bSelected) {
        // Cleared first so that SetSelectedItem does not compare against the released item.
        // SetCurSel then clamps: deleting index 2 of 3 selects index 1, and deleting index 0
        // selects the item that moved up.
        m_pSelected = nullptr;
        // The program hears of the tab that takes the place, and may delete
        // the strip as well.
        SetCurSel(nIndex);
        if (!*pAlive)
            return TRUE;
    }
    OnItemsChanged();
    return TRUE;
}

void CKTKTabManager::DeleteAllItems()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        ReleaseItem(m_arrItems[i]);
    m_arrItems.RemoveAll();
    m_pSelected = nullptr;
    m_pHighlighted = nullptr;
    m_pPressed = nullptr;
    OnItemsChanged();
}

CKTKTabManagerItem* CKTKTabManager::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_arrItems[nIndex] : nullptr;
}

BOOL CKTKTabManager::Contains(const CKTKTabManagerItem* pItem) const
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
        if (m_arrItems[i] == pItem)
            return pItem != nullptr;
    }
    return FALSE;
}

void CKTKTabManager::SetCurSel(int nIndex)
{
    if (m_arrItems.IsEmpty()) {
        SetSelectedItem(nullptr);
        return;
    }
    // With 3 items, -1 becomes 0 and 7 becomes 2.
    nIndex = nIndex < 0 ? 0 : (nIndex >= GetItemCount() ? GetItemCount() - 1 : nIndex);
    SetSelectedItem(m_arrItems[nIndex]);
}

int CKTKTabManager::GetCurSel() const
{
    return m_pSelected ? m_pSelected->GetIndex() : -1;
}

CKTKTabManagerItem* CKTKTabManager::HitTest(CPoint point) const
{
    if (!m_rcControl.PtInRect(point))
        return nullptr;
    // An empty header rectangle sets no limit; otherwise items scrolled out of the header cannot
    // be hit there.
    if (!m_rcHeaderRect.IsRectEmpty() && !m_rcHeaderRect.PtInRect(point))
        return nullptr;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
        CKTKTabManagerItem* pItem = m_arrItems[i];
        if (pItem->GetRect().PtInRect(point) && pItem->IsEnabled() && pItem->IsVisible())
            return pItem;
    }
    return nullptr;
}

CKTKTabManagerNavigateButton* CKTKTabManager::HitTestNavigateButton(CPoint point, BOOL bHeaderOnly,
                                                                    int* pnIndex) const
{
    // Returns true for a disabled button as well, leaving pHit null, so the search stops and
    // nothing beneath that button is hit. The index is written in that case too, and stays
    // untouched when no button holds the point.
    auto hitIn = [&](const CKTKTabManagerNavigateButtons& buttons, CKTKTabManagerNavigateButton*& pHit) {
        for (int i = 0; i < buttons.GetSize(); ++i) {
            if (buttons[i]->GetRect().PtInRect(point)) {
                if (pnIndex)
                    *pnIndex = i;
                pHit = buttons[i]->IsEnabled() ? buttons[i] : nullptr;
                return true;
            }
        }
        return false;
    };
    CKTKTabManagerNavigateButton* pHit = nullptr;
    if (hitIn(m_arrNavigateButtons, pHit) || bHeaderOnly)
        return pHit;
    if (CKTKTabManagerItem* pItem = HitTest(point))
        hitIn(pItem->m_arrNavigateButtons, pHit);
    return pHit;
}

CKTKTabManagerItem* CKTKTabManager::FindNextItem(int nIndex, int nStep) const
{
    // The start index itself is not tested and the walk does not wrap. Start at -1 with step 1 to
    // include the first item, or at the item count with step -1 to include the last. The step must
    // not be 0, or the walk could stay on one hidden item forever.
    for (nIndex += nStep; nIndex >= 0 && nIndex < GetItemCount(); nIndex += nStep) {
        CKTKTabManagerItem* pItem = m_arrItems[nIndex];
        if (!pItem || (pItem->IsVisible() && pItem->IsEnabled()))
            return pItem;
    }
    return nullptr;
}

void CKTKTabManager::SetScrollOffset(int nOffset)
{
    // Only the upper end is limited here. A change lays the strip out again, unlike
    // SetScrollOffsetDirect.
    if (nOffset > 0)
        nOffset = 0;
    if (nOffset == m_nScrollDelta)
        return;
    m_nScrollDelta = nOffset;
    Reposition();
}

void CKTKTabManager::EnsureVisible(CKTKTabManagerItem* pItem)
{
    if (pItem)
        GetPaintManager()->EnsureVisible(this, pItem);
}

BOOL CKTKTabManager::IsHorizontal() const
{
    TabPosition position = GetPosition();
    return position == ktkTabPositionTop || position == ktkTabPositionBottom;
}

void CKTKTabManager::SetActive(BOOL bActive)
{
    if (m_bActive == bActive)
        return;
    m_bActive = bActive;
    Reposition();
}

CKTKTabManagerNavigateButton* CKTKTabManager::GetNavigateButton(NavigateButtonId nID) const
{
    // Searches the strip's own buttons only; the close buttons of items are kept in each item's
    // array.
    for (int i = 0; i < m_arrNavigateButtons.GetSize(); ++i) {
        if (m_arrNavigateButtons[i]->GetID() == nID)
            return m_arrNavigateButtons[i];
    }
    return nullptr;
}
