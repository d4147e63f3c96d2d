/*
 * Sizes and draws single gallery items, keeps the collection they belong to and ties collections
 * to actions. A change to a collection travels from AddItem or RemoveAll through NotifyChanged to
 * the actions in m_arrActions, and from each action to its controls that are galleries. An action
 * and its collection are linked on both sides: the action holds a reference, the collection lists
 * the action, and SetGalleryItems keeps the two in step.
 */
#include "toolkit/commandbars/GalleryItems.h"

#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/ControlGalleryPaintManager.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"

CSize CKTKGalleryItem::GetSize() const
{
    // Only (0, 0) counts as unset, so a size such as (0, 30) is used as it stands, for labels too.
    if (m_szItem != CSize(0, 0))
        return m_szItem;
    if (m_bLabel)
        return CSize(0, kLabelHeight);
    return m_pItems ? m_pItems->GetItemSize() : CSize(0, 0);
}

void CKTKGalleryItem::Draw(CDC* pDC, CKTKControlGallery* pGallery, CRect rc, BOOL bEnabled, BOOL bSelected,
                           BOOL bPressed, BOOL bChecked)
{
    CKTKPaintManager* pPaintManager = pGallery->GetPaintManager();
    if (!pPaintManager)
        return;
    if (m_bLabel) {
        if (CKTKControlGalleryPaintManager* pPainter = pPaintManager->GetGalleryPaintManager())
            pPainter->DrawLabel(pDC, this, rc);
        return;
    }
    KTKControlDrawState state;
    state.bSelected = bSelected;
    state.bPressed = bPressed;
    state.bEnabled = bEnabled;
    state.bChecked = bChecked;
    state.barType = ktkBarTypeNormal;
    state.barPosition = ktkBarPopup;
    // An item in none of these states gets no face; its state still picks the text colour below.
    if (bSelected || bPressed || bChecked)
        pPaintManager->DrawRectangle(pDC, rc, state);
    if (m_nImageId > 0) {
        CKTKImageManager* pImageManager = pGallery->GetImageManager();
        // An id without an image falls through to the caption. A 16 wide icon in a tile from 0 to
        // 20 starts at 10 - 8 = 2.
        if (CKTKImageManagerIcon* pImage = pImageManager ? pImageManager->GetImage(m_nImageId) : nullptr) {
            const CSize sz = pImage->GetExtent();
            pPaintManager->DrawImage(pDC, CPoint(rc.CenterPoint().x - sz.cx / 2, rc.CenterPoint().y - sz.cy / 2), sz,
                                     pImage, bSelected, bPressed, bEnabled, bChecked, FALSE, FALSE);
            return;
        }
    }
    CKTKFontDC font(pDC, &pPaintManager->m_fontRegular);
    const COLORREF clrOldText = pDC->SetTextColor(pPaintManager->GetRectangleTextColor(state));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(GetCaption(), rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOldText);
}

CKTKGalleryItems::~CKTKGalleryItems()
{
    RemoveAll();
}

CKTKGalleryItem* CKTKGalleryItems::GetItem(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrItems.GetSize())
        return nullptr;
    return m_arrItems[nIndex];
}

CKTKGalleryItem* CKTKGalleryItems::AddItem(CKTKGalleryItem* pItem)
{
    // No reference is added: the collection takes over the caller's, and RemoveAll releases one
    // per entry. GetSize reads the back pointer, so it is set before the galleries hear of the
    // item.
    pItem->m_pItems = this;
    m_arrItems.Add(pItem);
    NotifyChanged();
    return pItem;
}

CKTKGalleryItem* CKTKGalleryItems::AddItem(int nId, const CString& strCaption, const CString& strToolTip)
{
    auto* pItem = new CKTKGalleryItem;
    pItem->SetID(nId);
    pItem->SetCaption(strCaption);
    pItem->SetToolTip(strToolTip);
    return AddItem(pItem);
}

CKTKGalleryItem* CKTKGalleryItems::AddLabel(const CString& strCaption)
{
    // A label before it is added: the galleries lay it out as one.
    auto* pItem = new CKTKGalleryItem;
    pItem->SetID(-1);
    pItem->SetCaption(strCaption);
    pItem->SetLabel(TRUE);
    return AddItem(pItem);
}

void CKTKGalleryItems::RemoveAll()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        // An item held elsewhere outlives the collection; with the pointer cleared its GetSize
        // gives (0, 0) instead of reading a deleted object.
        m_arrItems[i]->m_pItems = nullptr;
        m_arrItems[i]->InternalRelease();
    }
    m_arrItems.RemoveAll();
    NotifyChanged();
}

void CKTKGalleryItems::NotifyChanged()
{
    for (INT_PTR i = 0; i < m_arrActions.GetSize(); i++)
        m_arrActions[i]->OnGalleryItemsChanged();
}

void CKTKControlAction::SetGalleryItems(CKTKGalleryItems* pItems)
{
    // Going on with the same collection would list the action a second time, and the loop below
    // would then remove both entries, leaving it without notices.
    if (pItems == m_pGalleryItems)
        return;
    if (pItems) {
        pItems->InternalAddRef();
        pItems->m_arrActions.Add(this);
    }
    if (m_pGalleryItems) {
        CArray<CKTKControlAction*, CKTKControlAction*>& arrActions = m_pGalleryItems->m_arrActions;
        // Backwards, because RemoveAt shifts the later entries down.
        for (INT_PTR i = arrActions.GetSize() - 1; i >= 0; i--)
            if (arrActions[i] == this)
                arrActions.RemoveAt(i);
        // May delete the collection, whose destructor notifies the listed actions; this one is off
        // the list by then.
        m_pGalleryItems->InternalRelease();
    }
    m_pGalleryItems = pItems;
    // Runs after the switch, so a gallery asking the action finds the new collection, or none.
    OnGalleryItemsChanged();
}

void CKTKControlAction::OnGalleryItemsChanged()
{
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); i++) {
        if (auto* pGallery = dynamic_cast<CKTKControlGallery*>(m_arrControls[i]))
            pGallery->OnItemsChanged();
    }
}
