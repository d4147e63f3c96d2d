/*
 * Answers accessibility clients for a command target and reaches the system's accessibility
 * functions at run time. A client calls the nested XAccessible part, which finds the enclosing
 * CKTKAccessible and passes the call to the virtual operation of the same name; the defaults here
 * decline until a derived class overrides them. Reference counting and interface queries go to the
 * object from GetCmdTarget instead, so without one the part cannot be obtained by a query. The
 * entry points in user32 and oleacc are looked up on first use and kept per object, with
 * kModuleUnavailable marking a module that lacks one.
 */
#include "toolkit/foundation/Accessible.h"

namespace {

// Gives null when the module has no such export. Nothing checks TFunction against the export, so
// its signature and calling convention must match.
template <typename TFunction>
TFunction LookUp(HMODULE hModule, LPCSTR pszName)
{
    return reinterpret_cast<TFunction>(reinterpret_cast<void*>(::GetProcAddress(hModule, pszName)));
}

} // namespace

int KTKVariantToChildIndex(VARIANT varChild)
{
    // One VT_BYREF | VT_VARIANT level is unwrapped; a second one inside it falls to the default
    // case and gives -1.
    const VARIANT* pVar = &varChild;
    if (pVar->vt == (VT_BYREF | VT_VARIANT)) {
        pVar = pVar->pvarVal;
        if (!pVar)
            return -1;
    }
    // A VT_BYREF | VT_I4 that points to 3 gives 3. Values are not range checked, so a VT_I4
    // holding -1 looks the same to the caller as an unsupported type.
    switch (pVar->vt) {
    case VT_EMPTY:
        return 0;
    case VT_I2:
        return pVar->iVal;
    case VT_I4:
        return pVar->lVal;
    case VT_BYREF | VT_I2:
        return pVar->piVal ? *pVar->piVal : -1;
    case VT_BYREF | VT_I4:
        return pVar->plVal ? *pVar->plVal : -1;
    default:
        return -1;
    }
}

CKTKAccessible::CKTKAccessible() = default;

CKTKAccessible::~CKTKAccessible()
{
    // The marker is not a real handle and must not reach FreeLibrary. The user32 handle is not
    // freed either, because GetModuleHandleW took no reference to it.
    if (m_hOleAcc && m_hOleAcc != kModuleUnavailable)
        ::FreeLibrary(m_hOleAcc);
}

// Like the other defaults below, this leaves its output unwritten, so a caller must look at the
// result before reading it.
HRESULT CKTKAccessible::get_accParent(IDispatch**)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::get_accChildCount(LONG*)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::get_accChild(VARIANT, IDispatch**)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::get_accName(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::get_accValue(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::get_accDescription(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::get_accRole(VARIANT, VARIANT*)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::get_accState(VARIANT, VARIANT*)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::get_accHelp(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::get_accHelpTopic(BSTR*, VARIANT, LONG*)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::get_accKeyboardShortcut(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

// S_FALSE is a success code: a caller that tests with SUCCEEDED alone would go on to read a
// variant nobody filled in.
HRESULT CKTKAccessible::get_accFocus(VARIANT*)
{
    return S_FALSE;
}

HRESULT CKTKAccessible::get_accSelection(VARIANT*)
{
    return S_FALSE;
}

HRESULT CKTKAccessible::get_accDefaultAction(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::accSelect(LONG, VARIANT)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::accLocation(LONG*, LONG*, LONG*, LONG*, VARIANT)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::accNavigate(LONG, VARIANT, VARIANT*)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::accHitTest(LONG, LONG, VARIANT*)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::accDoDefaultAction(VARIANT)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

// With this null default the interface part counts no references and refuses each query.
CCmdTarget* CKTKAccessible::GetCmdTarget()
{
    return nullptr;
}

// m_hUser32 has three states: null for not looked up yet, a real handle, and kModuleUnavailable
// once the export was found missing, after which calls return at once.
void CKTKAccessible::NotifyWinEvent(DWORD event, HWND hWnd, LONG idObject, LONG idChild)
{
    if (m_hUser32 == kModuleUnavailable)
        return;
    // Only asks for a module that is already loaded. If there is none the handle stays null and
    // the next call tries again.
    if (!m_hUser32)
        m_hUser32 = ::GetModuleHandleW(L"user32.dll");
    if (m_hUser32 && !m_pfnNotifyWinEvent) {
        m_pfnNotifyWinEvent = LookUp<PFNNOTIFYWINEVENT>(m_hUser32, "NotifyWinEvent");
        if (!m_pfnNotifyWinEvent)
            m_hUser32 = kModuleUnavailable;
    }
    if (m_pfnNotifyWinEvent)
        m_pfnNotifyWinEvent(event, hWnd, idObject, idChild);
}

// pfn is a reference to one of the member pointers, so a successful lookup is kept there and later
// calls go straight to the final test.
template <typename TFunction>
BOOL CKTKAccessible::BindOleAcc(TFunction& pfn, LPCSTR pszName)
{
    if (m_hOleAcc == kModuleUnavailable)
        return FALSE;
    // A failed load leaves the handle null, so a later call tries again; only a missing export is
    // remembered for good.
    if (!m_hOleAcc)
        m_hOleAcc = ::LoadLibraryW(L"oleacc.dll");
    if (m_hOleAcc && !pfn) {
        pfn = LookUp<TFunction>(m_hOleAcc, pszName);
        if (!pfn) {
            ::FreeLibrary(m_hOleAcc);
            // The two entries stand or fall together. Once the library is freed, an entry bound
            // earlier would point into unloaded code, so both pointers are cleared, not just the
            // one that was asked for.
            m_hOleAcc = kModuleUnavailable;
            m_pfnLresultFromObject = nullptr;
            m_pfnAccessibleObjectFromWindow = nullptr;
        }
    }
    return pfn != nullptr;
}

HRESULT CKTKAccessible::AccessibleObjectFromWindow(HWND hWnd, DWORD dwId, REFIID riid, void** ppvObject)
{
    // Binding has to come first, as it fills the pointer called below.
    if (!BindOleAcc(m_pfnAccessibleObjectFromWindow, "AccessibleObjectFromWindow"))
        return E_FAIL;
    return m_pfnAccessibleObjectFromWindow(hWnd, dwId, riid, ppvObject);
}

LRESULT CKTKAccessible::LresultFromObject(REFIID riid, WPARAM wParam, LPUNKNOWN punk)
{
    // E_FAIL comes back as a negative LRESULT, which a caller can tell from a usable answer by its
    // sign.
    if (!BindOleAcc(m_pfnLresultFromObject, "LresultFromObject"))
        return E_FAIL;
    return m_pfnLresultFromObject(riid, wParam, punk);
}

// The interface part: IUnknown goes to the owning command target, the
// accessibility methods to the virtual operations of the same names.

ULONG CKTKAccessible::XAccessible::AddRef()
{
    // METHOD_PROLOGUE gets pThis from the fixed offset of the part within CKTKAccessible, so the
    // part stores no pointer to its owner.
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    CCmdTarget* pTarget = pThis->GetCmdTarget();
    // The count lives in the command target, and the External call goes to the outer object when
    // the target is aggregated. Without a target nothing is counted.
    return pTarget ? pTarget->ExternalAddRef() : 0;
}

ULONG CKTKAccessible::XAccessible::Release()
{
    // The last release may delete the target and this object with it, so nothing here may be
    // touched after the call.
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    CCmdTarget* pTarget = pThis->GetCmdTarget();
    return pTarget ? pTarget->ExternalRelease() : 0;
}

HRESULT CKTKAccessible::XAccessible::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    CCmdTarget* pTarget = pThis->GetCmdTarget();
    // COM wants the output cleared when a query fails, and this path never gets to the target that
    // would do it.
    if (!pTarget) {
        *ppvObj = nullptr;
        return E_NOINTERFACE;
    }
    // Asking the target gives the client the same identity whichever interface it queries from.
    return static_cast<HRESULT>(pTarget->ExternalQueryInterface(&iid, ppvObj));
}

// IAccessible derives from IDispatch, so these four methods must exist, but none is served:
// clients have to call the accessibility methods directly, not by name through Invoke.
HRESULT CKTKAccessible::XAccessible::GetTypeInfoCount(UINT*)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::XAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::XAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT CKTKAccessible::XAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// The call through pThis is virtual, so an override in a derived class answers. The methods below
// forward in the same way, with arguments and result unchanged.
HRESULT CKTKAccessible::XAccessible::get_accParent(IDispatch** ppdispParent)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->get_accParent(ppdispParent);
}

HRESULT CKTKAccessible::XAccessible::get_accChildCount(LONG* pcountChildren)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->get_accChildCount(pcountChildren);
}

// The child id is passed on as it came; an override has to turn it into an index itself, for which
// KTKVariantToChildIndex serves.
HRESULT CKTKAccessible::XAccessible::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->get_accChild(varChild, ppdispChild);
}

// By COM's rules a string returned here belongs to the client, so an override must hand out a
// newly allocated BSTR and not one it keeps.
HRESULT CKTKAccessible::XAccessible::get_accName(VARIANT varChild, BSTR* pszName)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->get_accName(varChild, pszName);
}

HRESULT CKTKAccessible::XAccessible::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->get_accValue(varChild, pszValue);
}

HRESULT CKTKAccessible::XAccessible::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->get_accDescription(varChild, pszDescription);
}

HRESULT CKTKAccessible::XAccessible::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->get_accRole(varChild, pvarRole);
}

HRESULT CKTKAccessible::XAccessible::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->get_accState(varChild, pvarState);
}

HRESULT CKTKAccessible::XAccessible::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->get_accHelp(varChild, pszHelp);
}

HRESULT CKTKAccessible::XAccessible::get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, LONG* pidTopic)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->get_accHelpTopic(pszHelpFile, varChild, pidTopic);
}

HRESULT CKTKAccessible::XAccessible::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->get_accKeyboardShortcut(varChild, pszKeyboardShortcut);
}

// The default's S_FALSE reaches the client as it is, meaning that no child has the focus.
HRESULT CKTKAccessible::XAccessible::get_accFocus(VARIANT* pvarChild)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->get_accFocus(pvarChild);
}

HRESULT CKTKAccessible::XAccessible::get_accSelection(VARIANT* pvarChildren)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->get_accSelection(pvarChildren);
}

HRESULT CKTKAccessible::XAccessible::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->get_accDefaultAction(varChild, pszDefaultAction);
}

HRESULT CKTKAccessible::XAccessible::accSelect(LONG flagsSelect, VARIANT varChild)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->accSelect(flagsSelect, varChild);
}

HRESULT CKTKAccessible::XAccessible::accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight,
                                                 VARIANT varChild)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
}

HRESULT CKTKAccessible::XAccessible::accNavigate(LONG navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->accNavigate(navDir, varStart, pvarEndUpAt);
}

HRESULT CKTKAccessible::XAccessible::accHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->accHitTest(xLeft, yTop, pvarChild);
}

HRESULT CKTKAccessible::XAccessible::accDoDefaultAction(VARIANT varChild)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->accDoDefaultAction(varChild);
}

// The string still belongs to the caller, so an override that keeps the name must copy it.
HRESULT CKTKAccessible::XAccessible::put_accName(VARIANT varChild, BSTR szName)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->put_accName(varChild, szName);
}

HRESULT CKTKAccessible::XAccessible::put_accValue(VARIANT varChild, BSTR szValue)
{
    METHOD_PROLOGUE(CKTKAccessible, Accessible)
    return pThis->put_accValue(varChild, szValue);
}
