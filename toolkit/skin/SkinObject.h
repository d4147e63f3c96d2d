#pragma once
// CKTKSkinObject: the skin's view of one window. A CWnd that never owns its
// window: messages reach it either through the skin window procedure (a
// window whose procedure lives in a system module is subclassed) or through
// the intercepted default procedures the window's own procedure calls. A
// stack of the default calls in progress lets a handler's Default() end in
// the right system routine.

#include <windows.h>

#include "framework/CollectionsList.h"
#include "framework/CollectionsMap.h"
#include "framework/Gdi.h"
#include "framework/Wnd.h"

class CKTKSkinManager;
class CKTKSkinManagerClass;
class CKTKSkinManagerMetrics;
class CKTKSkinManagerSchema;

// Registered messages: a window whose frame someone else draws answers the
// query with non-zero, and sends the update when that changes.
extern const UINT WM_SKINFRAMEWORK_QUERYSTATE;
extern const UINT WM_SKINFRAMEWORK_UPDATESTATE;

// The signed point a mouse message carries in its lParam.
inline CPoint SkinMessagePoint(LPARAM lParam)
{
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

class CKTKSkinObject : public CWnd {
    DECLARE_DYNAMIC(CKTKSkinObject)

public:
    // Kinds of default call: 0 the subclassed route, then the intercepted
    // CallWindowProc, DefWindowProc, DefMDIChildProc, DefFrameProc and
    // DefDlgProc.
    enum DefaultCallKind {
        ktkDefaultNone = 0,
        ktkDefaultCallWindowProc = 1,
        ktkDefaultDefWindowProc = 2,
        ktkDefaultDefMDIChildProc = 3,
        ktkDefaultDefFrameProc = 4,
        ktkDefaultDefDlgProc = 5,
    };
    struct DEFWINDOW_DESCRIPTIOR {
        int nKind = 0;
        void* pfnSystem = nullptr; // the intercepted system routine
        void* pExtra = nullptr; // the procedure called (1) or the MDI client (4)
        UINT nMessage = 0;
    };

    CKTKSkinObject();
    // Clears the handle first: the window is never destroyed by its object.
    ~CKTKSkinObject() override;

    virtual void OnSkinSwitched(BOOL bWasLoaded, BOOL bIsLoaded);
    virtual void ReloadMetrics();
    virtual void OnAttached(LPCREATESTRUCT lpcs, BOOL bAtCreation);
    virtual void OnDetached(BOOL bWindowDestroyed);
    virtual BOOL HandleSubclassedMessage(UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult);
    virtual BOOL HandleDefaultProcMessage(UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult);
    virtual BOOL PrefersDefaultProcRoute(UINT nMessage);
    virtual BOOL IsPassThroughMessage(UINT nMessage);

    // Default processing: the system routine of the innermost default call,
    // or the saved procedure.
    LRESULT DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override;
    WNDPROC* GetSuperWndProcAddr() override;
    void OnFinalRelease() override;

    void Attach(HWND hWnd, LPCREATESTRUCT lpcs, BOOL bAtCreation);
    void Subclass();
    void Unsubclass(BOOL bWindowDestroyed);

    BOOL IsSkinEnabled() const;
    CKTKSkinManagerSchema* GetSchema() const;
    CKTKSkinManagerMetrics* GetMetrics() const;
    CKTKSkinManagerClass* GetSkinClass() const;
    // The skin's colour of a system-colour index (0 above 30).
    COLORREF GetColor(int nIndex) const;

    void BeginDefaultCall(UINT nMessage, int nKind, void* pfnSystem, void* pExtra);
    void EndDefaultCall();
    UINT GetCurrentDefaultMessage();
    // The saved procedure's default processing with a descriptor of the
    // subclassed route pushed.
    LRESULT DefaultProcWithDescriptor(UINT nMessage, WPARAM wParam, LPARAM lParam);

    static LRESULT CALLBACK SkinWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);

    BOOL IsSubclassed() const { return m_bSubclassed; }
    BOOL IsSuspended() const { return m_bSuspended; }
    BOOL IsUnicode() const { return m_bUnicode; }
    BOOL IsWindowsForms() const { return m_bWindowsForms; }
    WNDPROC GetSavedProc() const { return m_pfnSavedProc; }

    WNDPROC m_pfnSavedProc = nullptr;
    CKTKSkinManager* m_pManager = nullptr;
    CString m_strSkinClassName;
    BOOL m_bWindowsForms = FALSE;
    BOOL m_bSuspended = FALSE;
    BOOL m_bUnicode = FALSE;
    CRITICAL_SECTION m_csDescriptors;
    BOOL m_bSystemProc = FALSE;
    BOOL m_bSubclassed = FALSE;
    BOOL m_bForceSubclass = FALSE;
    CKTKSkinManagerSchema* m_pSchema = nullptr;
    CList<DEFWINDOW_DESCRIPTIOR, const DEFWINDOW_DESCRIPTIOR&> m_lstDescriptors{10};

protected:
    // The saved procedure through CallWindowProcW for a Unicode window,
    // CallWindowProcA otherwise.
    LRESULT CallSavedProc(UINT nMessage, WPARAM wParam, LPARAM lParam);
    // The window's answer to the query message (0 without a permanent
    // framework object).
    BOOL QuerySuspended();
};

// One reference on a skin object for the length of a scope: the window's
// own thread may detach and free the object, or a handler destroy the
// window, while the object is in use. Empty when there is no object.
class CKTKSkinObjectHold {
public:
    CKTKSkinObjectHold() = default;
    // Takes over a reference the caller added.
    explicit CKTKSkinObjectHold(CKTKSkinObject* pObject) : m_pObject(pObject) {}
    CKTKSkinObjectHold(CKTKSkinObjectHold&& other) noexcept : m_pObject(other.m_pObject) { other.m_pObject = nullptr; }
    CKTKSkinObjectHold& operator=(CKTKSkinObjectHold&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_pObject = other.m_pObject;
            other.m_pObject = nullptr;
        }
        return *this;
    }
    CKTKSkinObjectHold(const CKTKSkinObjectHold&) = delete;
    CKTKSkinObjectHold& operator=(const CKTKSkinObjectHold&) = delete;
    ~CKTKSkinObjectHold() { Reset(); }

    CKTKSkinObject* Get() const { return m_pObject; }
    // The object as the kind asked for, or null.
    template <class T>
    T* As() const
    {
        return dynamic_cast<T*>(m_pObject);
    }
    explicit operator bool() const { return m_pObject != nullptr; }

private:
    void Reset()
    {
        if (m_pObject)
            m_pObject->InternalRelease();
        m_pObject = nullptr;
    }

    CKTKSkinObject* m_pObject = nullptr;
};

// One row of the class filter: the skin object a window class gets (none
// without a runtime class).
class CKTKSkinObjectClassInfo : public CCmdTarget {
public:
    explicit CKTKSkinObjectClassInfo(CRuntimeClass* pClass) : m_pClass(pClass) {}
    virtual CKTKSkinObject* CreateObject(LPCSTR lpszClassName, LPCREATESTRUCT lpcs);

    CRuntimeClass* m_pClass;
    class CKTKSkinObjectClassMap* m_pMap = nullptr;
};

// Window-class name (upper case) to the skin object it gets.
class CKTKSkinObjectClassMap : public CMapStringToPtr {
public:
    ~CKTKSkinObjectClassMap() override;

    void AddClass(CString strClassName, CKTKSkinObjectClassInfo* pInfo);
    void AddSynonymClass(CString strClassName, CString strExistingName);
    CKTKSkinObjectClassInfo* Lookup(CString strClassName) const;
    void FillDefaults();
    void RemoveAll();
};

// The DC of a skin object's WM_PAINT: the DC in wParam when the message
// carries one (WM_PRINTCLIENT forwarded as WM_PAINT), else BeginPaint.
class CKTKSkinObjectPaintDC : public CDC {
public:
    explicit CKTKSkinObjectPaintDC(CKTKSkinObject* pObject);
    ~CKTKSkinObjectPaintDC() override;

    HWND m_hWnd;
    PAINTSTRUCT m_ps{};

private:
    BOOL m_bBeginPaint = FALSE;
};
