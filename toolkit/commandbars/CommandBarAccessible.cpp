// A bar as screen readers see it: a menu bar, popup menu or tool bar whose
// children are its controls. Questions about a child go to the control's
// own accessible part, so both answer alike.

#include "toolkit/commandbars/CommandBar.h"

#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"

// Ties IID_IAccessible to the embedded part m_xAccessible, the same object OnGetObject hands to
// screen readers.
BEGIN_INTERFACE_MAP(CKTKCommandBar, CWnd)
    INTERFACE_PART(CKTKCommandBar, IID_IAccessible, Accessible)
END_INTERFACE_MAP()

namespace {

// A forwarded question needs a new child id: the bar's child 3 is, to the control that answers,
// the control itself. Passing the bar's id on would ask the control for a child of its own.
VARIANT SelfChild()
{
    VARIANT var{};
    var.vt = VT_I4;
    var.lVal = CHILDID_SELF;
    return var;
}

} // namespace

// Child ids count from 1 and 0 is the bar, so id 3 reads control index 2. TRUE with a null
// pControl means the bar itself, FALSE means no such control. Callers must therefore check the
// result before the pointer.
BOOL CKTKCommandBar::GetAccessibleChild(VARIANT varChild, CKTKControl*& pControl) const
{
    const int nChild = KTKVariantToChildIndex(varChild);
    pControl = nullptr;
    if (nChild == 0)
        return TRUE;
    pControl = m_pControls->GetAt(nChild - 1);
    return pControl != nullptr;
}

LRESULT CKTKCommandBar::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // Object ids are signed 32-bit values and the system's own, such as OBJID_CLIENT, are
    // negative. The cast restores the sign, so that only positive ids reach the control lookup
    // below.
    const LONG nObjectId = static_cast<LONG>(lParam);
    if (nObjectId == OBJID_CLIENT || nObjectId == OBJID_MENU)
        return LresultFromObject(IID_IAccessible, wParam, &m_xAccessible);
    if (nObjectId > 0) {
        if (CKTKControl* pControl = m_pControls->FindControl(nObjectId)) {
            IAccessible* pAccessible = nullptr;
            pControl->ExternalQueryInterface(&IID_IAccessible, reinterpret_cast<void**>(&pAccessible));
            // The query's result is not kept; the pointer started as null, so a control without
            // the interface falls through to Default.
            if (pAccessible) {
                const LRESULT lResult = LresultFromObject(IID_IAccessible, wParam, pAccessible);
                // LresultFromObject holds its own reference, so the one from the query is given
                // back here.
                pAccessible->Release();
                return lResult;
            }
        }
    }
    return Default();
}

HRESULT CKTKCommandBar::get_accParent(IDispatch** ppdispParent)
{
    *ppdispParent = nullptr;
    // An open popup hangs below the control that opened it.
    if (IsKindOf(RUNTIME_CLASS(CKTKPopupBar))) {
        if (CKTKControl* pControl = static_cast<CKTKPopupBar*>(this)->GetControlPopup()) {
            IAccessible* pAccessible = nullptr;
            pControl->ExternalQueryInterface(&IID_IAccessible, reinterpret_cast<void**>(&pAccessible));
            *ppdispParent = pAccessible;
            // The reference taken by the query passes to the caller, hence no Release.
            return pAccessible ? S_OK : S_FALSE;
        }
    }
    if (!m_hWnd)
        return E_FAIL;
    // OBJID_WINDOW names the window's own object. OBJID_CLIENT would come back through OnGetObject
    // and make the bar its own parent.
    return AccessibleObjectFromWindow(m_hWnd, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(ppdispParent));
}

// Ids 1 up to this count are the ones GetAccessibleChild maps to controls.
HRESULT CKTKCommandBar::get_accChildCount(LONG* pcountChildren)
{
    *pcountChildren = m_pControls->GetCount();
    return S_OK;
}

HRESULT CKTKCommandBar::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    *ppdispChild = nullptr;
    CKTKControl* pControl = nullptr;
    // Id 0 is refused as well, since the bar is not a child of itself.
    if (!GetAccessibleChild(varChild, pControl) || !pControl)
        return E_INVALIDARG;
    IAccessible* pAccessible = nullptr;
    pControl->ExternalQueryInterface(&IID_IAccessible, reinterpret_cast<void**>(&pAccessible));
    *ppdispChild = pAccessible;
    return pAccessible ? S_OK : S_FALSE;
}

// The pattern of the methods below: a bad id fails, a control answers for itself, and only id 0
// gets the bar's own answer. The caller frees the string.
HRESULT CKTKCommandBar::get_accName(VARIANT varChild, BSTR* pszName)
{
    CKTKControl* pControl = nullptr;
    if (!GetAccessibleChild(varChild, pControl))
        return E_INVALIDARG;
    if (pControl)
        return pControl->get_accName(SelfChild(), pszName);
    *pszName = m_strTitle.AllocSysString();
    return S_OK;
}

HRESULT CKTKCommandBar::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    CKTKControl* pControl = nullptr;
    if (!GetAccessibleChild(varChild, pControl))
        return E_INVALIDARG;
    if (pControl)
        return pControl->get_accDescription(SelfChild(), pszDescription);
    // The bar has no description of its own, so the base class answers for id 0.
    return CKTKAccessible::get_accDescription(varChild, pszDescription);
}

HRESULT CKTKCommandBar::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    CKTKControl* pControl = nullptr;
    if (!GetAccessibleChild(varChild, pControl))
        return E_INVALIDARG;
    if (pControl)
        return pControl->get_accRole(SelfChild(), pvarRole);
    // A bar that is neither menu bar nor popup counts as a tool bar.
    pvarRole->vt = VT_I4;
    pvarRole->lVal = m_barType == ktkBarTypeMenuBar ? ROLE_SYSTEM_MENUBAR
                     : m_barType == ktkBarTypePopup ? ROLE_SYSTEM_MENUPOPUP
                                                    : ROLE_SYSTEM_TOOLBAR;
    return S_OK;
}

HRESULT CKTKCommandBar::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    CKTKControl* pControl = nullptr;
    if (!GetAccessibleChild(varChild, pControl))
        return E_INVALIDARG;
    if (pControl)
        return pControl->get_accState(SelfChild(), pvarState);
    pvarState->vt = VT_I4;
    // The handle is tested first because IsWindowVisible needs a window; a bar not yet created
    // thus reports itself invisible. 0 means no state flags.
    pvarState->lVal = m_hWnd && IsWindowVisible() ? 0 : STATE_SYSTEM_INVISIBLE;
    return S_OK;
}

HRESULT CKTKCommandBar::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    CKTKControl* pControl = nullptr;
    if (!GetAccessibleChild(varChild, pControl))
        return E_INVALIDARG;
    if (pControl)
        return pControl->get_accKeyboardShortcut(SelfChild(), pszKeyboardShortcut);
    return CKTKAccessible::get_accKeyboardShortcut(varChild, pszKeyboardShortcut);
}

HRESULT CKTKCommandBar::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    CKTKControl* pControl = nullptr;
    if (!GetAccessibleChild(varChild, pControl))
        return E_INVALIDARG;
    if (pControl)
        return pControl->get_accDefaultAction(SelfChild(), pszDefaultAction);
    return CKTKAccessible::get_accDefaultAction(varChild, pszDefaultAction);
}

HRESULT CKTKCommandBar::accSelect(LONG flagsSelect, VARIANT varChild)
{
    CKTKControl* pControl = nullptr;
    if (!GetAccessibleChild(varChild, pControl))
        return E_INVALIDARG;
    if (pControl)
        return pControl->accSelect(flagsSelect, SelfChild());
    return CKTKAccessible::accSelect(flagsSelect, varChild);
}

HRESULT CKTKCommandBar::accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild)
{
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    CKTKControl* pControl = nullptr;
    if (!GetAccessibleChild(varChild, pControl))
        return E_INVALIDARG;
    if (pControl)
        return pControl->accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, SelfChild());
    // Without a window the rectangle stays at the zeros set above.
    if (!m_hWnd)
        return S_FALSE;
    CRect rc;
    // Window rectangles are in screen coordinates, as accessibility clients expect. The last two
    // results are sizes, not edges: left 100 and right 340 give a width of 240.
    GetWindowRect(&rc);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

// Reverses the id mapping of GetAccessibleChild: the control at index 4 is reported as child 5,
// and a point on the bar but on no control as the bar itself. A point outside leaves VT_EMPTY.
HRESULT CKTKCommandBar::accHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild)
{
    pvarChild->vt = VT_EMPTY;
    if (!m_hWnd)
        return S_FALSE;
    CPoint point(xLeft, yTop);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    if (!rcWindow.PtInRect(point))
        return S_FALSE;
    // The window test above needs the screen point, while HitTest takes client coordinates, so the
    // conversion comes between them.
    ScreenToClient(&point);
    const CKTKControl* pControl = HitTest(point);
    pvarChild->vt = VT_I4;
    pvarChild->lVal = pControl ? pControl->GetIndex() + 1 : CHILDID_SELF;
    return S_OK;
}

HRESULT CKTKCommandBar::accDoDefaultAction(VARIANT varChild)
{
    CKTKControl* pControl = nullptr;
    if (!GetAccessibleChild(varChild, pControl))
        return E_INVALIDARG;
    if (pControl)
        return pControl->accDoDefaultAction(SelfChild());
    return CKTKAccessible::accDoDefaultAction(varChild);
}
