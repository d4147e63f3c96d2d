// The accessibility bridge: child ids read from VARIANTs, the IAccessible
// part reached through the owner's interface map, and a window answering
// WM_GETOBJECT through oleacc.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "framework/Wnd.h"
#include "toolkit/foundation/Accessible.h"

namespace {

// The expected index is 0 for the object itself, the child id for a child, and -1 for a VARIANT
// that yields no id.
struct ChildIdCase {
    const char* name;
    VARIANT var;
    int index;
};

TEST(VariantToChildIndex, ReadsTheChildIdsTheSystemPasses)
{
    // The by-reference cases keep raw pointers to these locals, so they must stay in scope until
    // the loop below has run.
    short nShort = 7;
    LONG nLong = 9;
    VARIANT i4Three{};
    i4Three.vt = VT_I4;
    i4Three.lVal = 3;
    VARIANT empty{};

    // Sets the type tag, lets the setter fill the matching union member, and returns the VARIANT
    // by value. None of the cases owns a resource, so nothing needs VariantClear.
    const auto make = [](VARTYPE vt, auto setter) {
        VARIANT var{};
        var.vt = vt;
        setter(var);
        return var;
    };
    const std::vector<ChildIdCase> cases = {
        {"empty: the object itself", empty, 0},
        {"I2", make(VT_I2, [](VARIANT& v) { v.iVal = 5; }), 5},
        {"I4", i4Three, 3},
        {"I2 by reference", make(VT_BYREF | VT_I2, [&](VARIANT& v) { v.piVal = &nShort; }), 7},
        {"I4 by reference", make(VT_BYREF | VT_I4, [&](VARIANT& v) { v.plVal = &nLong; }), 9},
        {"variant by reference to I4", make(VT_BYREF | VT_VARIANT, [&](VARIANT& v) { v.pvarVal = &i4Three; }), 3},
        {"variant by reference to empty", make(VT_BYREF | VT_VARIANT, [&](VARIANT& v) { v.pvarVal = &empty; }), 0},
        {"null variant reference", make(VT_BYREF | VT_VARIANT, [](VARIANT& v) { v.pvarVal = nullptr; }), -1},
        {"null I4 reference", make(VT_BYREF | VT_I4, [](VARIANT& v) { v.plVal = nullptr; }), -1},
        {"BSTR", make(VT_BSTR, [](VARIANT& v) { v.bstrVal = nullptr; }), -1},
        {"R8", make(VT_R8, [](VARIANT& v) { v.dblVal = 2.0; }), -1},
    };
    for (const ChildIdCase& c : cases)
        EXPECT_EQ(KTKVariantToChildIndex(c.var), c.index) << c.name;
}

// A bar that exposes the interface; it names itself when given a name.
class AccessibleBar : public CWnd, public CKTKAccessible {
public:
    std::wstring m_strName;

    CCmdTarget* GetCmdTarget() override { return this; }

    // Without a name the call falls through to the base class, whose answer the first bridge test
    // expects to be E_NOTIMPL. With one, the caller receives a new BSTR and must free it with
    // SysFreeString.
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override
    {
        if (m_strName.empty())
            return CKTKAccessible::get_accName(varChild, pszName);
        // The bar has no children, so only the object itself (index 0) can be named; a child id or
        // an unreadable VARIANT (-1) is refused.
        if (KTKVariantToChildIndex(varChild) != 0)
            return E_INVALIDARG;
        *pszName = ::SysAllocString(m_strName.c_str());
        return S_OK;
    }

protected:
    // Hands oleacc the IAccessible part for the client area and leaves requests for other objects
    // to the default handling.
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam)
    {
        // Object ids are negative 32-bit values. Cutting lParam down to a LONG makes the
        // comparison hold in a 64-bit build whether or not the sender sign-extended the id.
        if (static_cast<LONG>(lParam) == OBJID_CLIENT)
            return LresultFromObject(IID_IAccessible, wParam, &m_xAccessible);
        return Default();
    }

    DECLARE_MESSAGE_MAP()
    DECLARE_INTERFACE_MAP()
};

BEGIN_MESSAGE_MAP(AccessibleBar, CWnd)
    ON_MESSAGE(WM_GETOBJECT, &AccessibleBar::OnGetObject)
END_MESSAGE_MAP()

BEGIN_INTERFACE_MAP(AccessibleBar, CWnd)
    INTERFACE_PART(AccessibleBar, IID_IAccessible, Accessible)
END_INTERFACE_MAP()

VARIANT Self()
{
    VARIANT var{};
    var.vt = VT_I4;
    var.lVal = CHILDID_SELF;
    return var;
}

TEST(AccessibleBridge, PlainBarAnswersThroughQueryInterface)
{
    AccessibleBar bar;
    IUnknown* pUnknown = nullptr;
    ASSERT_EQ(static_cast<HRESULT>(bar.ExternalQueryInterface(&IID_IUnknown, reinterpret_cast<void**>(&pUnknown))),
              S_OK);
    IAccessible* pAccessible = nullptr;
    // Asking through IUnknown rather than the bar itself shows that the interfaces lead to one
    // another, as COM requires.
    ASSERT_EQ(pUnknown->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&pAccessible)), S_OK);
    // The bar starts with one reference and each of the two successful queries adds one: 1 + 2 =
    // 3. The two releases at the end must bring it back to 1.
    EXPECT_EQ(bar.m_dwRef, 3);

    // No focused or selected child: S_FALSE, the result left alone.
    for (bool bFocus : {true, false}) {
        // A recognisable value goes in beforehand, so that a method which clears or overwrites its
        // result is noticed even though it returns S_FALSE.
        VARIANT var{};
        var.vt = VT_I4;
        var.lVal = 7;
        EXPECT_EQ(bFocus ? pAccessible->get_accFocus(&var) : pAccessible->get_accSelection(&var), S_FALSE);
        EXPECT_EQ(var.vt, VT_I4);
        EXPECT_EQ(var.lVal, 7);
    }
    BSTR name = nullptr;
    EXPECT_EQ(pAccessible->get_accName(Self(), &name), E_NOTIMPL);
    EXPECT_EQ(name, nullptr);
    LONG nCount = 0;
    EXPECT_EQ(pAccessible->get_accChildCount(&nCount), E_NOTIMPL);
    UINT nTypeInfo = 0;
    EXPECT_EQ(pAccessible->GetTypeInfoCount(&nTypeInfo), E_NOTIMPL);

    // The name is read at each call, so the interface pointer obtained earlier sees the change.
    bar.m_strName = L"Standard";
    ASSERT_EQ(pAccessible->get_accName(Self(), &name), S_OK);
    EXPECT_STREQ(name, L"Standard");
    ::SysFreeString(name);

    pAccessible->Release();
    pUnknown->Release();
    EXPECT_EQ(bar.m_dwRef, 1);
}

TEST(AccessibleBridge, WindowAnswersGetObjectThroughOleacc)
{
    // This fails if the thread already has another apartment type, and then no CoUninitialize may
    // follow. S_FALSE, for a thread already initialised, counts as success and does need one. The
    // inner block destroys the bar before COM is shut down.
    const HRESULT hrCom = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        AccessibleBar bar;
        bar.m_strName = L"Quadrelle bar";
        ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr));

        IAccessible* pAccessible = nullptr;
        // This sends WM_GETOBJECT to the window, so the request passes through the message map to
        // OnGetObject, and oleacc turns the returned LRESULT back into an interface pointer.
        ASSERT_EQ(bar.AccessibleObjectFromWindow(bar.GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&pAccessible)),
                  S_OK);
        ASSERT_NE(pAccessible, nullptr);
        BSTR name = nullptr;
        ASSERT_EQ(pAccessible->get_accName(Self(), &name), S_OK);
        EXPECT_STREQ(name, L"Quadrelle bar");
        ::SysFreeString(name);
        VARIANT focus{};
        EXPECT_EQ(pAccessible->get_accFocus(&focus), S_FALSE);
        pAccessible->Release();

        // An announced event reaches those who listen through user32.
        static std::vector<HWND> s_heard;
        // A callback without captures can reach the list only through static storage, which
        // outlives the test; clearing it drops handles from an earlier repetition.
        s_heard.clear();
        // The hook is limited to focus events of this process and thread, so activity in other
        // programs can't add to the list.
        const HWINEVENTHOOK hHook = ::SetWinEventHook(
            EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr,
            [](HWINEVENTHOOK, DWORD, HWND hWnd, LONG idObject, LONG idChild, DWORD, DWORD) {
                if (idObject == OBJID_CLIENT && idChild == CHILDID_SELF)
                    s_heard.push_back(hWnd);
            },
            ::GetCurrentProcessId(), ::GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hHook, nullptr);
        bar.NotifyWinEvent(EVENT_OBJECT_FOCUS, bar.GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF);
        // Out-of-context events are delivered through the message queue of the thread that set the
        // hook. Without pumping before the unhook, the list would stay empty.
        ui_test::PumpPending();
        ::UnhookWinEvent(hHook);
        EXPECT_EQ(s_heard, std::vector<HWND>{bar.GetSafeHwnd()});
        bar.DestroyWindow();
    }
    if (SUCCEEDED(hrCom))
        ::CoUninitialize();
}

// Stands in a library that lacks the entry points for the system's one.
class BindingProbe : public CKTKAccessible {
public:
    using CKTKAccessible::kModuleUnavailable;
    using CKTKAccessible::m_hOleAcc;
    using CKTKAccessible::m_hUser32;
    using CKTKAccessible::m_pfnAccessibleObjectFromWindow;
    using CKTKAccessible::m_pfnLresultFromObject;
};

// A module handle filled in beforehand is used as it stands, so the lookup runs against kernel32,
// which exports none of these functions.
TEST(AccessibleBridge, MissingEntryPointsMarkTheirModuleUnavailable)
{
    BindingProbe probe;
    probe.m_hUser32 = ::GetModuleHandleW(L"kernel32.dll");
    probe.NotifyWinEvent(EVENT_OBJECT_FOCUS, nullptr, OBJID_CLIENT, CHILDID_SELF);
    // NotifyWinEvent gives no result to check, so the changed handle is the evidence that the
    // lookup failed.
    EXPECT_EQ(probe.m_hUser32, BindingProbe::kModuleUnavailable);

    probe.m_hOleAcc = ::LoadLibraryW(L"kernel32.dll");
    void* pv = nullptr;
    EXPECT_EQ(probe.AccessibleObjectFromWindow(nullptr, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, &pv),
              E_FAIL);
    EXPECT_EQ(probe.m_hOleAcc, BindingProbe::kModuleUnavailable);
    EXPECT_EQ(probe.m_pfnAccessibleObjectFromWindow, nullptr);
    // The module is already marked unavailable by the call above, so this covers a second entry
    // point asked for after the first has failed.
    EXPECT_EQ(probe.LresultFromObject(IID_IAccessible, 0, nullptr), E_FAIL);
    EXPECT_EQ(probe.m_pfnLresultFromObject, nullptr);
}

// A module handle has three states: null before the first use, kModuleUnavailable after a failed
// lookup, and otherwise the loaded module.
TEST(AccessibleBridge, EntryPointsAreBoundOnFirstUse)
{
    BindingProbe probe;
    EXPECT_EQ(probe.m_hUser32, nullptr);
    EXPECT_EQ(probe.m_hOleAcc, nullptr);
    probe.NotifyWinEvent(EVENT_OBJECT_FOCUS, nullptr, OBJID_CLIENT, CHILDID_SELF);
    EXPECT_EQ(probe.m_hUser32, ::GetModuleHandleW(L"user32.dll"));
    // A null object is refused by oleacc itself.
    EXPECT_NE(probe.LresultFromObject(IID_IAccessible, 0, nullptr), 0);
    // E_FAIL from the bridge would be nonzero too, so the handle and the function pointer are what
    // show that the call reached oleacc.
    EXPECT_NE(probe.m_hOleAcc, nullptr);
    EXPECT_NE(probe.m_hOleAcc, BindingProbe::kModuleUnavailable);
    EXPECT_NE(probe.m_pfnLresultFromObject, nullptr);
}

} // namespace
