// The tips of a gallery's items, given to its bar's tool-tip machinery.

#include "toolkit/commandbars/ControlGallery.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/GalleryItems.h"
#include "toolkit/foundation/ToolTipHelpers.h"

INT_PTR CKTKControlGallery::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CKTKGalleryItems* pItems = GetItems();
    // Without any items, or shown as a button, the gallery answers -1; a point that merely misses
    // the items answers 0 further down.
    if (IsShownAsButton() || !pItems || pItems->GetItemCount() == 0)
        return -1;
    CRect rcItem;
    const int nIndex = HitTestItem(point, &rcItem);
    if (nIndex == -1)
        return 0;
    const CKTKGalleryItem* pItem = GetItemPosition(nIndex)->pItem;
    const INT_PTR nToolId = pItem->GetToolId();
    const CString strTip = pItem->GetToolTip();
    // The tip is bound to the rectangle HitTestItem filled in, so it belongs to one item and not
    // to the whole gallery.
    KTKFillToolInfoEx(pTI, m_pParent ? m_pParent->GetSafeHwnd() : nullptr, rcItem, nToolId, strTip,
                      pItem->GetCaption(), strTip, pItems->GetToolTipData());
    return nToolId;
}
