// A control as screen readers see it: a push button, button menu or menu
// item with its texts, state and place on the screen.

#include "toolkit/commandbars/Control.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/KeyCharacters.h"
#include "toolkit/foundation/Mnemonics.h"

// Lets a query for IID_IAccessible on a control be answered by its Accessible part, the same way
// AccessibleOf asks a bar for its own.
BEGIN_INTERFACE_MAP(CKTKControl, CCmdTarget)
    INTERFACE_PART(CKTKControl, IID_IAccessible, Accessible)
END_INTERFACE_MAP()

namespace {

// The accessible part of a bar as an IDispatch with one reference; null
// without a bar.
IDispatch* AccessibleOf(CKTKCommandBar* pBar)
{
    // Starts as null, so a missing bar needs no separate branch; get_accParent and get_accChild
    // turn a null result into S_FALSE.
    IAccessible* pAccessible = nullptr;
    if (pBar)
        pBar->ExternalQueryInterface(&IID_IAccessible, reinterpret_cast<void**>(&pAccessible));
    return pAccessible;
}

// The key a mnemonic search matches: the letter after the first single
// '&', else the first letter; empty without a caption.
CString MnemonicOf(const CString& strCaption)
{
    // Has to be passed but is not used: a marked letter and a plain first letter count alike here.
    BOOL bExplicit = FALSE;
    const WCHAR ch = KTKGetMnemonicChar(strCaption, bExplicit);
    return ch ? CString(ch) : CString();
}

} // namespace

HRESULT CKTKControl::get_accParent(IDispatch** ppdispParent)
{
    *ppdispParent = AccessibleOf(m_pParent);
    // A control that is on no bar has no parent to report, which is S_FALSE and not an error.
    return *ppdispParent ? S_OK : S_FALSE;
}

// The only child a control can have is its popup bar, so the count is 1 or 0. get_accChild accepts
// the same range.
HRESULT CKTKControl::get_accChildCount(LONG* pcountChildren)
{
    *pcountChildren = GetCommandBar() ? 1 : 0;
    return S_OK;
}

HRESULT CKTKControl::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    *ppdispChild = nullptr;
    CKTKCommandBar* pPopupBar = GetCommandBar();
    // Index 0 means the control itself and is refused here, while the text, role and state methods
    // accept nothing but 0. Index 1 is the popup bar, and is an error too when the control has
    // none.
    if (KTKVariantToChildIndex(varChild) != 1 || !pPopupBar)
        return E_INVALIDARG;
    *ppdispChild = AccessibleOf(pPopupBar);
    return *ppdispChild ? S_OK : S_FALSE;
}

HRESULT CKTKControl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (KTKVariantToChildIndex(varChild) != 0)
        return E_INVALIDARG;
    // The shortcut follows the caption after a tab: "&Save" with "Ctrl+S" gives "Save", a tab,
    // "Ctrl+S". A control with no caption, such as one that shows just an icon, is named by its
    // tooltip, without the shortcut.
    CString strName = GetCaption();
    KTKStripAmpersands(strName);
    if (strName.IsEmpty()) {
        strName = GetTooltip();
    } else {
        const CString strShortcut = GetShortcutText();
        if (!strShortcut.IsEmpty())
            strName += L'\t' + strShortcut;
    }
    *pszName = strName.AllocSysString();
    return S_OK;
}

HRESULT CKTKControl::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (KTKVariantToChildIndex(varChild) != 0)
        return E_INVALIDARG;
    *pszDescription = GetDescription().AllocSysString();
    return S_OK;
}

HRESULT CKTKControl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (KTKVariantToChildIndex(varChild) != 0)
        return E_INVALIDARG;
    // A ribbon is a menu bar that says so, or a bar of the ribbon type.
    const BOOL bButtons = m_pParent && (m_pParent->GetType() == ktkBarTypeNormal ||
                                        m_pParent->GetType() == ktkBarTypeRibbon ||
                                        m_pParent->IsRibbonType());
    pvarRole->vt = VT_I4;
    // The kind of bar is decided first: on a bar that doesn't hold buttons, or on no bar, the
    // control is a menu item even if it opens a popup. The popup matters just for telling the two
    // button roles apart.
    pvarRole->lVal = !bButtons        ? ROLE_SYSTEM_MENUITEM
                     : GetCommandBar() ? ROLE_SYSTEM_BUTTONMENU
                                       : ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
}

HRESULT CKTKControl::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (KTKVariantToChildIndex(varChild) != 0)
        return E_INVALIDARG;
    // The flags add up independently. A selected, enabled, unchecked and unpressed control with a
    // popup on a visible bar gets FOCUSABLE, SELECTED, FOCUSED, HOTTRACKED and HASPOPUP,
    // 0x40100086 together.
    LONG nState = STATE_SYSTEM_FOCUSABLE;
    if (m_nSelected)
        nState |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HOTTRACKED;
    // A visible control is still reported invisible while its bar is hidden, has no window or is
    // missing.
    const BOOL bBarVisible = m_pParent && m_pParent->GetSafeHwnd() && m_pParent->IsWindowVisible();
    if (!bBarVisible || !IsVisible())
        nState |= STATE_SYSTEM_INVISIBLE;
    if (!GetEnabled())
        nState |= STATE_SYSTEM_UNAVAILABLE;
    if (GetChecked())
        nState |= STATE_SYSTEM_CHECKED;
    if (m_nPressed)
        nState |= STATE_SYSTEM_PRESSED;
    if (GetCommandBar())
        nState |= STATE_SYSTEM_HASPOPUP;
    pvarState->vt = VT_I4;
    pvarState->lVal = nState;
    return S_OK;
}

// Gives the mnemonic letter alone; the shortcut text is part of the name. Without a caption the
// string is empty and the call still succeeds.
HRESULT CKTKControl::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    if (KTKVariantToChildIndex(varChild) != 0)
        return E_INVALIDARG;
    *pszKeyboardShortcut = MnemonicOf(GetCaption()).AllocSysString();
    return S_OK;
}

HRESULT CKTKControl::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (KTKVariantToChildIndex(varChild) != 0)
        return E_INVALIDARG;
    *pszDefaultAction = ::SysAllocString(L"Click");
    return S_OK;
}

// The selection flags are ignored: whatever is asked for, the control becomes the selected one of
// its bar.
HRESULT CKTKControl::accSelect(LONG, VARIANT varChild)
{
    if (KTKVariantToChildIndex(varChild) != 0)
        return E_INVALIDARG;
    if (!m_pParent)
        return S_FALSE;
    // The site told of the tracking may let the bar go, or take this
    // control off it.
    CKTKCommandBar* pBar = m_pParent;
    const CKTKHeldReference holdThis(this);
    // Read before the call below, which may change it. A bar that was already tracking counts as
    // success even if SetTrackingMode returns FALSE.
    const BOOL bTracking = pBar->GetTrackingMode();
    if ((!pBar->SetTrackingMode(TRUE, FALSE, TRUE) && !bTracking) || holdThis.IsLast() || m_pParent != pBar)
        return S_FALSE;
    // m_nIndex is an index into pBar, which is why the control must still be on that same bar
    // here.
    pBar->SetSelected(m_nIndex, TRUE);
    return S_OK;
}

HRESULT CKTKControl::accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild)
{
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    if (KTKVariantToChildIndex(varChild) != 0)
        return E_INVALIDARG;
    // Without a window there is nothing to convert from. The caller then gets the zeros set above
    // along with S_FALSE.
    if (!m_pParent || !m_pParent->GetSafeHwnd() || !IsVisible())
        return S_FALSE;
    return ReportScreenLocation(m_rcControl, pxLeft, pyTop, pcxWidth, pcyHeight);
}

// The rectangle comes by value, so converting it leaves the control's own rectangle alone. The bar
// must exist and have a window; accLocation checks that first. With the client area's corner at
// (100, 50) on the screen, a rectangle from (10, 5) to (40, 25) gives left 110, top 55, width 30,
// height 20.
HRESULT CKTKControl::ReportScreenLocation(CRect rc, LONG* pxLeft, LONG* pyTop, LONG* pcxWidth,
                                          LONG* pcyHeight) const
{
    m_pParent->ClientToScreen(&rc);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

BOOL CKTKControl::HitTestPoint(LONG xLeft, LONG yTop, VARIANT* pvarChild, CPoint& point) const
{
    // Stays empty on each path that returns FALSE, so a miss names no child.
    pvarChild->vt = VT_EMPTY;
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return FALSE;
    // The caller gets the point in the bar's client coordinates, even on a miss; without a bar
    // window it is left untouched.
    point = CPoint(xLeft, yTop);
    m_pParent->ScreenToClient(&point);
    if (!m_rcControl.PtInRect(point))
        return FALSE;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return TRUE;
}

HRESULT CKTKControl::accHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild)
{
    CPoint point;
    return HitTestPoint(xLeft, yTop, pvarChild, point) ? S_OK : S_FALSE;
}

HRESULT CKTKControl::accDoDefaultAction(VARIANT varChild)
{
    if (KTKVariantToChildIndex(varChild) != 0)
        return E_INVALIDARG;
    // Sent as a keyboard click because there is no mouse point and no button release to follow; a
    // plain button then runs its command at once.
    OnClick(TRUE);
    return S_OK;
}
