#pragma once
// The accessibility face of toolkit bars and controls: an IAccessible
// interface part whose methods call virtual operations of the same names,
// so a class answers screen readers by overriding plain virtuals. The
// system's accessibility entry points are bound at run time, so the
// toolkit runs where they are missing.

#include <windows.h>
#include <oleacc.h>

#include "framework/CmdTarget.h"

// The child index of a child id as the system passes it: 0 for the object
// itself (VT_EMPTY), the value of a VT_I2 or VT_I4 (also by reference, and
// behind a VT_BYREF | VT_VARIANT), -1 for anything else or a null reference.
int KTKVariantToChildIndex(VARIANT varChild);

// A second base of a command target: the command target's interface map
// lists the part (INTERFACE_PART(..., IID_IAccessible, Accessible)).
class CKTKAccessible {
public:
    CKTKAccessible();
    // Frees oleacc when this object loaded it.
    virtual ~CKTKAccessible();
    CKTKAccessible(const CKTKAccessible&) = delete;
    CKTKAccessible& operator=(const CKTKAccessible&) = delete;

    // E_NOTIMPL unless a derived class answers; the focus and the selection
    // are S_FALSE (no such child) and leave their result alone.
    virtual HRESULT get_accParent(IDispatch** ppdispParent);
    virtual HRESULT get_accChildCount(LONG* pcountChildren);
    virtual HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild);
    virtual HRESULT get_accName(VARIANT varChild, BSTR* pszName);
    virtual HRESULT get_accValue(VARIANT varChild, BSTR* pszValue);
    virtual HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription);
    virtual HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole);
    virtual HRESULT get_accState(VARIANT varChild, VARIANT* pvarState);
    virtual HRESULT get_accHelp(VARIANT varChild, BSTR* pszHelp);
    virtual HRESULT get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, LONG* pidTopic);
    virtual HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut);
    virtual HRESULT get_accFocus(VARIANT* pvarChild);
    virtual HRESULT get_accSelection(VARIANT* pvarChildren);
    virtual HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction);
    virtual HRESULT accSelect(LONG flagsSelect, VARIANT varChild);
    virtual HRESULT accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild);
    virtual HRESULT accNavigate(LONG navDir, VARIANT varStart, VARIANT* pvarEndUpAt);
    virtual HRESULT accHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild);
    virtual HRESULT accDoDefaultAction(VARIANT varChild);
    virtual HRESULT put_accName(VARIANT varChild, BSTR szName);
    virtual HRESULT put_accValue(VARIANT varChild, BSTR szValue);

    // The command target that owns this object and counts the interface's
    // references; every class that exposes the interface overrides it.
    virtual CCmdTarget* GetCmdTarget();

    // Announces an event to accessibility clients; nothing without
    // user32's NotifyWinEvent.
    void NotifyWinEvent(DWORD event, HWND hWnd, LONG idObject, LONG idChild);
    // Through oleacc; E_FAIL when oleacc cannot serve.
    HRESULT AccessibleObjectFromWindow(HWND hWnd, DWORD dwId, REFIID riid, void** ppvObject);
    // The answer to WM_GETOBJECT; E_FAIL when oleacc cannot serve.
    LRESULT LresultFromObject(REFIID riid, WPARAM wParam, LPUNKNOWN punk);

    BEGIN_INTERFACE_PART(Accessible, IAccessible)
    STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override;
    STDMETHOD(GetTypeInfo)(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    STDMETHOD(Invoke)(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                      VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
    STDMETHOD(get_accParent)(IDispatch** ppdispParent) override;
    STDMETHOD(get_accChildCount)(LONG* pcountChildren) override;
    STDMETHOD(get_accChild)(VARIANT varChild, IDispatch** ppdispChild) override;
    STDMETHOD(get_accName)(VARIANT varChild, BSTR* pszName) override;
    STDMETHOD(get_accValue)(VARIANT varChild, BSTR* pszValue) override;
    STDMETHOD(get_accDescription)(VARIANT varChild, BSTR* pszDescription) override;
    STDMETHOD(get_accRole)(VARIANT varChild, VARIANT* pvarRole) override;
    STDMETHOD(get_accState)(VARIANT varChild, VARIANT* pvarState) override;
    STDMETHOD(get_accHelp)(VARIANT varChild, BSTR* pszHelp) override;
    STDMETHOD(get_accHelpTopic)(BSTR* pszHelpFile, VARIANT varChild, LONG* pidTopic) override;
    STDMETHOD(get_accKeyboardShortcut)(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
    STDMETHOD(get_accFocus)(VARIANT* pvarChild) override;
    STDMETHOD(get_accSelection)(VARIANT* pvarChildren) override;
    STDMETHOD(get_accDefaultAction)(VARIANT varChild, BSTR* pszDefaultAction) override;
    STDMETHOD(accSelect)(LONG flagsSelect, VARIANT varChild) override;
    STDMETHOD(accLocation)(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild) override;
    STDMETHOD(accNavigate)(LONG navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    STDMETHOD(accHitTest)(LONG xLeft, LONG yTop, VARIANT* pvarChild) override;
    STDMETHOD(accDoDefaultAction)(VARIANT varChild) override;
    STDMETHOD(put_accName)(VARIANT varChild, BSTR szName) override;
    STDMETHOD(put_accValue)(VARIANT varChild, BSTR szValue) override;
    END_INTERFACE_PART(Accessible)

protected:
    typedef void(WINAPI* PFNNOTIFYWINEVENT)(DWORD, HWND, LONG, LONG);
    typedef LRESULT(WINAPI* PFNLRESULTFROMOBJECT)(REFIID, WPARAM, LPUNKNOWN);
    typedef HRESULT(WINAPI* PFNACCESSIBLEOBJECTFROMWINDOW)(HWND, DWORD, REFIID, void**);

    // A module that cannot serve (an entry point is missing).
    static inline const HMODULE kModuleUnavailable = reinterpret_cast<HMODULE>(-1);

    PFNNOTIFYWINEVENT m_pfnNotifyWinEvent = nullptr;
    PFNLRESULTFROMOBJECT m_pfnLresultFromObject = nullptr;
    PFNACCESSIBLEOBJECTFROMWINDOW m_pfnAccessibleObjectFromWindow = nullptr;
    HMODULE m_hUser32 = nullptr;
    HMODULE m_hOleAcc = nullptr;

private:
    // Loads oleacc and looks up one of its entries once; FALSE when oleacc
    // cannot serve now.
    template <typename TFunction>
    BOOL BindOleAcc(TFunction& pfn, LPCSTR pszName);
};
