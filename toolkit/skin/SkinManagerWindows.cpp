// The skin manager's side of the windows: the per-thread CBT hook that
// catches every new window, the class filter's choice of skin object, and
// the window map from handle to object.

#include "toolkit/skin/SkinManager.h"

#include "framework/ThreadLocal.h"
#include "framework/WinThread.h"
#include "toolkit/skin/SkinObject.h"
#include "toolkit/skin/SkinObjectFrame.h"

#include <cstring>

namespace {

// The CBT hook of one thread, unhooked when the thread ends.
struct KTK_SKINAMANGER_THREAD_STATE : public CNoTrackObject {
    ~KTK_SKINAMANGER_THREAD_STATE() override
    {
        if (m_hHookCbt)
            ::UnhookWindowsHookEx(m_hHookCbt);
    }
    HHOOK m_hHookCbt = nullptr;
};

CThreadLocal<KTK_SKINAMANGER_THREAD_STATE> g_threadState;

KTK_SKINAMANGER_THREAD_STATE* KTKSkinManagerThreadStateCreate()
{
    return g_threadState.GetData();
}

// Classes never skinned, whatever the filter says.
BOOL IsExcludedClass(const char* lpszClassName)
{
    if (strcmp(lpszClassName, "tooltips_class32") == 0)
        return TRUE;
    for (const char* pszName : {"IME", "CicMarshalWndClass", "MSCTFIME UI", "WorkerW", "SHELLDLL_DefView"}) {
        if (lstrcmpiA(lpszClassName, pszName) == 0)
            return TRUE;
    }
    return FALSE;
}

// A dialog created as a page of a property sheet. Only the sheet's
// documented messages are asked: a sheet answers PSM_GETTABCONTROL with its
// tab control, which a wizard keeps hidden.
BOOL IsPropertyPage(CKTKSkinManager* pManager, LPCREATESTRUCT lpcs)
{
    if (!lpcs || !lpcs->hwndParent || (lpcs->style & (WS_CHILD | DS_CONTROL)) != (WS_CHILD | DS_CONTROL))
        return FALSE;
    const CKTKSkinObjectHold parent = pManager->HoldSkinObject(lpcs->hwndParent);
    auto pParentFrame = parent.As<CKTKSkinObjectFrame>();
    if (pParentFrame && pParentFrame->GetDialogKind() == KTK_SKIN_FRAME_PROPERTYPAGE)
        return TRUE;
    auto hWndTab = reinterpret_cast<HWND>(::SendMessageW(lpcs->hwndParent, PSM_GETTABCONTROL, 0, 0));
    return hWndTab && ::IsWindow(hWndTab) && (::GetWindowLongPtrW(hWndTab, GWL_STYLE) & WS_VISIBLE);
}

// A window-class name (ASCII) as a CString.
CString ClassNameText(const char* pszName, int nLength = -1)
{
    int cch = ::MultiByteToWideChar(CP_ACP, 0, pszName, nLength, nullptr, 0);
    CString strName;
    if (cch > 0) {
        ::MultiByteToWideChar(CP_ACP, 0, pszName, nLength, strName.GetBuffer(cch), cch);
        strName.ReleaseBuffer(nLength < 0 ? -1 : cch);
    }
    return strName;
}

BOOL CALLBACK PostSysColorChange(HWND hWnd, LPARAM)
{
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    if (dwProcessId == ::GetCurrentProcessId())
        ::PostMessageW(hWnd, WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
}

// The common controls keep one copy of the system colours, read when they
// load and read again on WM_SYSCOLORCHANGE; one such message to a list view
// of theirs makes them read the colours through their patched imports.
void RefreshCommonControlColors(CKTKSkinManager* pManager)
{
    if (!::GetModuleHandleW(L"COMCTL32.DLL"))
        return;
    BOOL bAutoApply = pManager->IsAutoApplyWindows();
    pManager->SetAutoApplyWindows(FALSE);
    HWND hWnd = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    pManager->SetAutoApplyWindows(bAutoApply);
    if (hWnd) {
        ::SendMessageW(hWnd, WM_SYSCOLORCHANGE, 0, 0);
        ::DestroyWindow(hWnd);
    }
}

} // namespace

void CKTKSkinManager::InstallThreadHook()
{
    KTK_SKINAMANGER_THREAD_STATE* pState = KTKSkinManagerThreadStateCreate();
    if (!pState->m_hHookCbt)
        pState->m_hHookCbt = ::SetWindowsHookExW(WH_CBT, &CbtFilterHook, nullptr, ::GetCurrentThreadId());
}

LRESULT CALLBACK CKTKSkinManager::CbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    KTK_SKINAMANGER_THREAD_STATE* pState = g_threadState.GetData();
    LRESULT lResult = ::CallNextHookEx(pState->m_hHookCbt, nCode, wParam, lParam);
    CKTKSkinManager* pManager = KTKGetSkinManager();
    if (nCode == HCBT_CREATEWND && pManager && pManager->m_bAutoApplyWindows) {
        auto hWnd = reinterpret_cast<HWND>(wParam);
        char szClassName[50] = {};
        ::GetClassNameA(hWnd, szClassName, sizeof(szClassName));
        if (!pManager->FindSkinObject(hWnd))
            pManager->AttachWindow(hWnd, szClassName, reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs, TRUE);
    }
    return lResult;
}

CKTKSkinObject* CKTKSkinManager::AttachWindow(HWND hWnd, const char* lpszClassName, LPCREATESTRUCT lpcs,
                                              BOOL bAtCreation)
{
    if (IsExcludedClass(lpszClassName))
        return nullptr;

    CKTKSkinObject* pObject = nullptr;
    if (strstr(lpszClassName, "WindowsForms")) {
        // WindowsForms10.BUTTON.app.0.1: the inner name is the system class.
        const char* pszFirstDot = strchr(lpszClassName, '.');
        const char* pszSecondDot = pszFirstDot ? strchr(pszFirstDot + 1, '.') : nullptr;
        if (pszSecondDot) {
            CString strInner = ClassNameText(pszFirstDot + 1, static_cast<int>(pszSecondDot - pszFirstDot - 1));
            if (CKTKSkinObjectClassInfo* pInfo = m_pClassMap->Lookup(strInner))
                pObject = pInfo->CreateObject(lpszClassName, lpcs);
        }
        if (!pObject)
            pObject = new CKTKSkinObjectApplicationFrame;
        pObject->m_bWindowsForms = TRUE;
    } else if (CKTKSkinObjectClassInfo* pInfo = m_pClassMap->Lookup(ClassNameText(lpszClassName))) {
        pObject = pInfo->CreateObject(lpszClassName, lpcs);
        if (!pObject)
            return nullptr;
    } else {
        if (strstr(lpszClassName, "Internet Explorer") || strstr(lpszClassName, "OleMainThread"))
            return nullptr;
        pObject = new CKTKSkinObjectApplicationFrame;
    }

    if (strcmp(lpszClassName, "#32770") == 0) {
        if (auto pFrame = dynamic_cast<CKTKSkinObjectFrame*>(pObject))
            pFrame->m_nDialogKind = IsPropertyPage(this, lpcs) ? KTK_SKIN_FRAME_PROPERTYPAGE : KTK_SKIN_FRAME_DIALOG;
    }

    pObject->m_pManager = this;
    ::EnterCriticalSection(&m_csWindows);
    m_mapWindows.SetAt(hWnd, pObject);
    ::LeaveCriticalSection(&m_csWindows);
    pObject->Attach(hWnd, lpcs, bAtCreation);
    return pObject;
}

CKTKSkinObject* CKTKSkinManager::FindSkinObject(HWND hWnd)
{
    CKTKSkinObject* pObject = nullptr;
    ::EnterCriticalSection(&m_csWindows);
    m_mapWindows.Lookup(hWnd, pObject);
    ::LeaveCriticalSection(&m_csWindows);
    return pObject;
}

CKTKSkinObjectHold CKTKSkinManager::HoldSkinObject(HWND hWnd)
{
    CKTKSkinObject* pObject = nullptr;
    ::EnterCriticalSection(&m_csWindows);
    if (m_mapWindows.Lookup(hWnd, pObject))
        pObject->InternalAddRef();
    ::LeaveCriticalSection(&m_csWindows);
    return CKTKSkinObjectHold(pObject);
}

void CKTKSkinManager::DetachWindow(HWND hWnd, BOOL bWindowDestroyed)
{
    // Found and taken out under one lock: the map's reference is released
    // only by the call that removed it, never again by one (DetachAll, or
    // another thread's) that removed it in between.
    CKTKSkinObject* pObject = nullptr;
    ::EnterCriticalSection(&m_csWindows);
    if (m_mapWindows.Lookup(hWnd, pObject))
        m_mapWindows.RemoveKey(hWnd);
    ::LeaveCriticalSection(&m_csWindows);
    if (!pObject)
        return;
    pObject->Unsubclass(bWindowDestroyed);
    pObject->InternalRelease();
}

void CKTKSkinManager::DetachAll(BOOL bUnsubclass)
{
    // A window leaves the map only once it is unsubclassed: a message that
    // reaches the skin procedure meanwhile (from another thread, or from a
    // later subclasser told of the removal) still finds its object and the
    // window's own procedure. Each object is held until then, as a window
    // destroyed on its own thread detaches itself.
    CArray<HWND, HWND> arrWindows;
    CArray<CKTKSkinObject*, CKTKSkinObject*> arrObjects;
    ::EnterCriticalSection(&m_csWindows);
    POSITION pos = m_mapWindows.GetStartPosition();
    while (pos) {
        HWND hWnd = nullptr;
        CKTKSkinObject* pObject = nullptr;
        m_mapWindows.GetNextAssoc(pos, hWnd, pObject);
        pObject->InternalAddRef();
        arrWindows.Add(hWnd);
        arrObjects.Add(pObject);
    }
    ::LeaveCriticalSection(&m_csWindows);

    for (INT_PTR i = 0; i < arrObjects.GetSize(); i++) {
        CKTKSkinObject* pObject = arrObjects[i];
        if (bUnsubclass)
            pObject->Unsubclass(FALSE);
        ::EnterCriticalSection(&m_csWindows);
        CKTKSkinObject* pMapped = nullptr;
        const BOOL bStillMapped = m_mapWindows.Lookup(arrWindows[i], pMapped) && pMapped == pObject;
        if (bStillMapped)
            m_mapWindows.RemoveKey(arrWindows[i]);
        ::LeaveCriticalSection(&m_csWindows);
        if (bStillMapped)
            pObject->InternalRelease();
        pObject->InternalRelease();
    }
}

void CKTKSkinManager::NotifySkinChanged(BOOL bWasLoaded, BOOL bIsLoaded)
{
    RefreshCommonControlColors(this);
    CWinThread* pThread = AfxGetThread();
    if (pThread && pThread->m_pMainWnd && pThread->m_pMainWnd->GetSafeHwnd())
        pThread->m_pMainWnd->SendMessage(WM_SYSCOLORCHANGE);
    ::EnumWindows(&PostSysColorChange, 0);

    ::EnterCriticalSection(&m_csWindows);
    CArray<HWND, HWND> arrWindows;
    POSITION pos = m_mapWindows.GetStartPosition();
    while (pos) {
        HWND hWnd = nullptr;
        CKTKSkinObject* pObject = nullptr;
        m_mapWindows.GetNextAssoc(pos, hWnd, pObject);
        arrWindows.Add(hWnd);
    }
    ::LeaveCriticalSection(&m_csWindows);

    // Each object is held while it hears of the switch: the window may be
    // destroyed meanwhile, by its own handlers or on its own thread.
    for (INT_PTR i = 0; i < arrWindows.GetSize(); i++) {
        const CKTKSkinObjectHold object = HoldSkinObject(arrWindows[i]);
        if (!object)
            continue;
        if (::IsWindow(arrWindows[i]))
            object.Get()->OnSkinSwitched(bWasLoaded, bIsLoaded);
        else
            DetachWindow(arrWindows[i]);
    }
}

void CALLBACK CKTKSkinManager::OnWinEvent(HWINEVENTHOOK, DWORD dwEvent, HWND hWnd, LONG idObject, LONG, DWORD,
                                          DWORD)
{
    CKTKSkinManager* pManager = KTKGetSkinManager();
    if (dwEvent != EVENT_OBJECT_REORDER || idObject != OBJID_WINDOW || !pManager || !pManager->IsEnabled()
        || !(pManager->GetApplyOptions() & SKIN_APPLY_FRAME))
        return;
    if (pManager->FindSkinObject(hWnd) && ::IsWindow(hWnd)
        && (::GetWindowLongPtrW(hWnd, GWL_STYLE) & (WS_BORDER | WS_DLGFRAME | WS_VSCROLL | WS_HSCROLL)))
        ::SetTimer(hWnd, KTK_SKIN_TIMER_REFRESHFRAME, 1000, &CKTKSkinObjectFrame::FrameTimerProc);
}
