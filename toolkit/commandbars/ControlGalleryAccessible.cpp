// A gallery as screen readers see it: a list whose children are its items,
// child i being item i - 1; child 0 is the gallery itself.

#include "toolkit/commandbars/ControlGallery.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/GalleryItems.h"
#include "toolkit/foundation/Mnemonics.h"

namespace {

// The item index of a child id: -1 for the gallery itself, -2 for a child
// it does not have.
constexpr int kSelf = -1;
constexpr int kNoSuchChild = -2;

// With 5 items, child 0 gives kSelf, child 5 gives index 4, and child 6 or a negative id gives
// kNoSuchChild. Both special results are negative, so a result of 0 or more is an index within the
// item count.
int ItemIndexOf(const CKTKControlGallery& gallery, VARIANT varChild)
{
    const int nChild = KTKVariantToChildIndex(varChild);
    if (nChild == 0)
        return kSelf;
    return nChild > 0 && nChild <= gallery.GetItemCount() ? nChild - 1 : kNoSuchChild;
}

} // namespace

HRESULT CKTKControlGallery::get_accChildCount(LONG* pcountChildren)
{
    *pcountChildren = GetItemCount();
    return S_OK;
}

HRESULT CKTKControlGallery::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    *ppdispChild = nullptr;
    // Items are plain elements of the gallery, with no object of their own.
    return ItemIndexOf(*this, varChild) >= 0 ? S_FALSE : E_INVALIDARG;
}

HRESULT CKTKControlGallery::get_accName(VARIANT varChild, BSTR* pszName)
{
    const int nIndex = ItemIndexOf(*this, varChild);
    if (nIndex == kSelf)
        return CKTKControlPopup::get_accName(varChild, pszName);
    if (nIndex == kNoSuchChild)
        return E_INVALIDARG;
    const CKTKGalleryItem* pItem = GetItem(nIndex);
    CString strName = pItem->GetCaption();
    // Stripping comes before the empty test, so a caption with nothing left after it falls back to
    // the tooltip as well. The string returned is newly allocated, and the caller has to free it.
    KTKStripAmpersands(strName);
    if (strName.IsEmpty())
        strName = pItem->GetToolTip();
    *pszName = strName.AllocSysString();
    return S_OK;
}

HRESULT CKTKControlGallery::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const int nIndex = ItemIndexOf(*this, varChild);
    if (nIndex == kNoSuchChild)
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    // The gallery's own role is answered here, while its name and state are left to the popup
    // control: to a screen reader it is a list first.
    pvarRole->lVal = nIndex == kSelf ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
    return S_OK;
}

HRESULT CKTKControlGallery::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    const int nIndex = ItemIndexOf(*this, varChild);
    if (nIndex == kSelf)
        return CKTKControlPopup::get_accState(varChild, pvarState);
    if (nIndex == kNoSuchChild)
        return E_INVALIDARG;
    LONG nState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    // Focus and selection are separate here: the highlighted item is the focused one, a checked
    // item the selected one. An item can carry both bits, either or neither.
    if (nIndex == m_nHighlighted)
        nState |= STATE_SYSTEM_FOCUSED;
    if (IsItemChecked(GetItem(nIndex)))
        nState |= STATE_SYSTEM_SELECTED;
    pvarState->vt = VT_I4;
    pvarState->lVal = nState;
    return S_OK;
}

HRESULT CKTKControlGallery::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    const int nIndex = ItemIndexOf(*this, varChild);
    if (nIndex == kSelf)
        return CKTKControlPopup::get_accDefaultAction(varChild, pszDefaultAction);
    if (nIndex == kNoSuchChild)
        return E_INVALIDARG;
    *pszDefaultAction = ::SysAllocString(L"Click");
    return S_OK;
}

HRESULT CKTKControlGallery::accSelect(LONG flagsSelect, VARIANT varChild)
{
    const int nIndex = ItemIndexOf(*this, varChild);
    if (nIndex == kSelf)
        return CKTKControlPopup::accSelect(flagsSelect, varChild);
    if (nIndex == kNoSuchChild)
        return E_INVALIDARG;
    // Takes the same path as the arrow keys: the item is highlighted, scrolled into view and
    // previewed. Its command does not run.
    SetSelectedItem(nIndex);
    return S_OK;
}

HRESULT CKTKControlGallery::accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight,
                                        VARIANT varChild)
{
    const int nIndex = ItemIndexOf(*this, varChild);
    if (nIndex == kSelf)
        return CKTKControlPopup::accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    if (nIndex == kNoSuchChild)
        return E_INVALIDARG;
    // An item may be counted yet have no entry in m_arrPositions. It gets S_FALSE with the zeros
    // set above, and the array is not read past its end.
    if (!m_pParent || !m_pParent->GetSafeHwnd() || nIndex >= m_arrPositions.GetSize())
        return S_FALSE;
    // Only the part inside the items rectangle shows.
    CRect rc;
    // An item scrolled out of sight leaves an empty rectangle. With items shown from y 10 to 70,
    // one at 60 to 80 is reported as 60 to 70.
    rc.IntersectRect(GetVisibleItemRect(nIndex), GetItemsRect());
    return ReportScreenLocation(rc, pxLeft, pyTop, pcxWidth, pcyHeight);
}

HRESULT CKTKControlGallery::accHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild)
{
    CPoint point;
    if (!HitTestPoint(xLeft, yTop, pvarChild, point))
        return S_FALSE;
    const CRect rcItems = GetItemsRect();
    // Tested before the items, since a partly scrolled item's rectangle reaches beyond the area
    // that shows it. A point outside that area, or between items, keeps the answer HitTestPoint
    // left in pvarChild.
    if (!rcItems.PtInRect(point))
        return S_OK;
    for (int i = 0; i < m_arrPositions.GetSize(); i++) {
        if (GetVisibleItemRect(i).PtInRect(point)) {
            pvarChild->lVal = i + 1;
            break;
        }
    }
    return S_OK;
}

HRESULT CKTKControlGallery::accDoDefaultAction(VARIANT varChild)
{
    const int nIndex = ItemIndexOf(*this, varChild);
    if (nIndex == kSelf)
        return CKTKControlPopup::accDoDefaultAction(varChild);
    if (nIndex == kNoSuchChild)
        return E_INVALIDARG;
    SetSelectedItem(nIndex);
    return S_OK;
}
