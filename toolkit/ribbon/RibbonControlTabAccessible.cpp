// What screen readers see of the ribbon's tab strip: a page-tab list whose
// children are its tabs, hidden ones included (reported invisible).

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/foundation/Accessible.h"
#include "toolkit/foundation/Mnemonics.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonTab.h"

namespace {

// Given to each tab, hidden or not; get_accState adds the selected and invisible bits on top.
constexpr LONG kTabState = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
// Selection and focus go together here: the selected tab reports both, and m_bFocused of the strip
// is not consulted.
constexpr LONG kSelectedTabState = STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;

void SetLong(VARIANT* pvar, LONG lValue)
{
    pvar->vt = VT_I4;
    pvar->lVal = lValue;
}

} // namespace

// Child id 0 (CHILDID_SELF) gives TRUE with a null pTab, id 3 gives the tab at index 2. Callers
// must test the result first and pTab second, since pTab is null both for the strip and for a bad
// id.
BOOL CKTKRibbonControlTab::GetAccessibleTab(VARIANT varChild, CKTKRibbonTab*& pTab) const
{
    const int nChild = KTKVariantToChildIndex(varChild);
    pTab = nullptr;
    if (nChild == CHILDID_SELF)
        return TRUE;
    pTab = GetTab(nChild - 1);
    return pTab != nullptr;
}

HRESULT CKTKRibbonControlTab::get_accChildCount(LONG* pcountChildren)
{
    *pcountChildren = GetItemCount();
    return S_OK;
}

HRESULT CKTKRibbonControlTab::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    *ppdispChild = nullptr;
    CKTKRibbonTab* pTab = nullptr;
    if (!GetAccessibleTab(varChild, pTab))
        return E_INVALIDARG;
    // S_FALSE with a null pointer tells the client that the tab is a simple element without an
    // object of its own; it goes on asking the strip, passing the child id.
    return pTab ? S_FALSE : CKTKControlPopup::get_accChild(varChild, ppdispChild);
}

HRESULT CKTKRibbonControlTab::get_accName(VARIANT varChild, BSTR* pszName)
{
    CKTKRibbonTab* pTab = nullptr;
    if (!GetAccessibleTab(varChild, pTab))
        return E_INVALIDARG;
    if (!pTab)
        return CKTKControlPopup::get_accName(varChild, pszName);
    CString strName = pTab->GetCaption();
    // Works on the local string, so the tab's own caption keeps its mnemonic marker.
    KTKStripAmpersands(strName);
    *pszName = strName.AllocSysString();
    return S_OK;
}

HRESULT CKTKRibbonControlTab::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    CKTKRibbonTab* pTab = nullptr;
    if (!GetAccessibleTab(varChild, pTab))
        return E_INVALIDARG;
    SetLong(pvarRole, pTab ? ROLE_SYSTEM_PAGETAB : ROLE_SYSTEM_PAGETABLIST);
    return S_OK;
}

HRESULT CKTKRibbonControlTab::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    CKTKRibbonTab* pTab = nullptr;
    if (!GetAccessibleTab(varChild, pTab))
        return E_INVALIDARG;
    LONG lState = 0;
    if (pTab) {
        lState = kTabState;
        if (pTab->IsSelected())
            lState |= kSelectedTabState;
        // A hidden tab keeps its child id, because ids follow the index among all tabs; this bit
        // is how a client learns that it is not shown.
        if (!pTab->IsVisible())
            lState |= STATE_SYSTEM_INVISIBLE;
    } else {
        lState = STATE_SYSTEM_FOCUSABLE;
        // The strip counts as invisible when its bar is absent, has no window or is hidden, or
        // when the control itself is hidden. The window handle is tested before IsWindowVisible,
        // which needs one.
        CKTKCommandBar* pBar = GetParent();
        if (!pBar || !pBar->GetSafeHwnd() || !pBar->IsWindowVisible() || !IsVisible())
            lState |= STATE_SYSTEM_INVISIBLE;
    }
    SetLong(pvarState, lState);
    return S_OK;
}

HRESULT CKTKRibbonControlTab::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    CKTKRibbonTab* pTab = nullptr;
    if (!GetAccessibleTab(varChild, pTab))
        return E_INVALIDARG;
    if (!pTab)
        return CKTKControlPopup::get_accDefaultAction(varChild, pszDefaultAction);
    *pszDefaultAction = ::SysAllocString(L"Switch");
    return S_OK;
}

HRESULT CKTKRibbonControlTab::accSelect(LONG flagsSelect, VARIANT varChild)
{
    CKTKRibbonTab* pTab = nullptr;
    if (!GetAccessibleTab(varChild, pTab))
        return E_INVALIDARG;
    if (!pTab)
        return CKTKControlPopup::accSelect(flagsSelect, varChild);
    SetCurSel(pTab->GetIndex());
    return S_OK;
}

HRESULT CKTKRibbonControlTab::accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight,
                                          VARIANT varChild)
{
    CKTKRibbonTab* pTab = nullptr;
    if (!GetAccessibleTab(varChild, pTab))
        return E_INVALIDARG;
    if (!pTab)
        return CKTKControlPopup::accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    // The outputs are already zero here, so the S_FALSE return leaves an empty rectangle and no
    // stray values.
    CKTKCommandBar* pBar = GetParent();
    if (!pBar || !pBar->GetSafeHwnd())
        return S_FALSE;
    // Tab rectangles are in the bar's client coordinates, while clients expect a screen position
    // plus a size: a tab at (100,50)-(160,74) on the screen is answered as 100, 50, 60, 24.
    CRect rc = pTab->GetRect();
    pBar->ClientToScreen(&rc);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

HRESULT CKTKRibbonControlTab::accHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild)
{
    // Set before the tests, so that each S_FALSE return says that nothing was hit.
    pvarChild->vt = VT_EMPTY;
    CKTKCommandBar* pBar = GetParent();
    if (!pBar || !pBar->GetSafeHwnd())
        return S_FALSE;
    CRect rcWindow;
    // The first test is in screen coordinates against the whole bar window, the second in client
    // coordinates against the strip alone.
    pBar->GetWindowRect(&rcWindow);
    if (!rcWindow.PtInRect(CPoint(xLeft, yTop)))
        return S_FALSE;
    CPoint point(xLeft, yTop);
    pBar->ScreenToClient(&point);
    if (!GetRect().PtInRect(point))
        return S_FALSE;
    CKTKTabManagerItem* pItem = HitTest(point);
    // Index plus one is the inverse of GetAccessibleTab: the tab at index 2 is child 3. A point on
    // the strip but on no tab names the strip itself.
    SetLong(pvarChild, pItem ? pItem->GetIndex() + 1 : CHILDID_SELF);
    return S_OK;
}

HRESULT CKTKRibbonControlTab::accDoDefaultAction(VARIANT varChild)
{
    CKTKRibbonTab* pTab = nullptr;
    if (!GetAccessibleTab(varChild, pTab))
        return E_INVALIDARG;
    if (!pTab)
        return CKTKControlPopup::accDoDefaultAction(varChild);
    pTab->Select();
    return S_OK;
}
