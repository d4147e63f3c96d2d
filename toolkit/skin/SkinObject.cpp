/*
 * Routes the messages of a skinned window to its skin object and hands what the object leaves
 * alone to the window's own procedure. A subclassed window arrives through SkinWindowProc, while
 * other windows are reached when their own procedure calls a default routine, for which
 * BeginDefaultCall and EndDefaultCall must bracket the call. Both routes share the descriptor
 * stack, guarded by a critical section, whose top tells DefWindowProc where default processing
 * ends. Attach has to run before messages are handled, because it fixes the character set, the
 * saved procedure and the choice of route. The class map further down decides which object a
 * window class gets, and the paint DC serves the objects' WM_PAINT handlers.
 */
#include "toolkit/skin/SkinObject.h"

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/HookManager.h"
#include "toolkit/skin/SkinApiHook.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinObjectButton.h"
#include "toolkit/skin/SkinObjectComboBox.h"
#include "toolkit/skin/SkinObjectControls.h"
#include "toolkit/skin/SkinObjectFrame.h"
#include "toolkit/skin/SkinObjectHeader.h"
#include "toolkit/skin/SkinObjectMDIClient.h"
#include "toolkit/skin/SkinObjectProgress.h"
#include "toolkit/skin/SkinObjectScrollBar.h"
#include "toolkit/skin/SkinObjectSpin.h"
#include "toolkit/skin/SkinObjectStatusBar.h"
#include "toolkit/skin/SkinObjectTab.h"
#include "toolkit/skin/SkinObjectToolBar.h"
#include "toolkit/skin/SkinObjectTrackBar.h"

// The system assigns these numbers at run time, the same for every process that registers the same
// string, so they can be compared with if but cannot serve as case labels.
const UINT WM_SKINFRAMEWORK_QUERYSTATE = ::RegisterWindowMessageA("WM_SKINFRAMEWORK_QUERYSTATE");
const UINT WM_SKINFRAMEWORK_UPDATESTATE = ::RegisterWindowMessageA("WM_SKINFRAMEWORK_UPDATESTATE");

IMPLEMENT_DYNAMIC(CKTKSkinObject, CWnd)

CKTKSkinCurrentMessageScope::CKTKSkinCurrentMessageScope(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
    : m_saved(AfxGetThreadState()->m_lastSentMsg)
{
    // Only these four fields change; the time and point of the message stay those of the outer
    // one. CWnd::GetCurrentMessage reads this record, and the paint DC below takes its wParam from
    // there.
    MSG& current = AfxGetThreadState()->m_lastSentMsg;
    current.hwnd = hWnd;
    current.message = nMessage;
    current.wParam = wParam;
    current.lParam = lParam;
}

// Puts back the full copy taken at construction, so a handler that sent another message finds its
// own message current again afterwards.
CKTKSkinCurrentMessageScope::~CKTKSkinCurrentMessageScope()
{
    AfxGetThreadState()->m_lastSentMsg = m_saved;
}

namespace {

// Whether a window's saved procedure may go back: a later subclasser that
// answers the removal notice relinks its own chain instead. A message sent
// to another thread's window waits for that thread, which may itself be
// waiting for this one (at exit it usually is), so there the procedure goes
// straight back while it is still ours, and a later subclasser hears of the
// removal by a posted notice.
BOOL MayRestoreSavedProc(HWND hWnd, BOOL bUnicode, LONG_PTR pfnSkin, LONG_PTR pfnSaved)
{
    // DefWindowProc answers 0 to a message it does not know, so 0 means that nobody claimed the
    // notice and the procedure may be restored.
    if (::GetWindowThreadProcessId(hWnd, nullptr) == ::GetCurrentThreadId())
        return ::SendMessageW(hWnd, WM_HOOKMANAGER_SINKREMOVED, pfnSkin, pfnSaved) == 0;
    // The read must use the window's own character set: the other variant may return a special
    // handle instead of the address, and the comparison with pfnSkin would then fail.
    const LONG_PTR pfnCurrent =
        bUnicode ? ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC) : ::GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
    if (pfnCurrent == pfnSkin)
        return TRUE;
    ::PostMessageW(hWnd, WM_HOOKMANAGER_SINKREMOVED, pfnSkin, pfnSaved);
    return FALSE;
}

} // namespace

CKTKSkinObject::CKTKSkinObject()
{
    ::InitializeCriticalSection(&m_csDescriptors);
}

// An object with a schema of its own gives up one reference to it here, so whoever sets m_pSchema
// must leave a reference with the object.
CKTKSkinObject::~CKTKSkinObject()
{
    m_hWnd = nullptr;
    if (m_pSchema)
        m_pSchema->InternalRelease();
    ::DeleteCriticalSection(&m_csDescriptors);
}

// Runs when the last reference goes, so skin objects must be created with new and never be deleted
// directly while someone still holds one.
void CKTKSkinObject::OnFinalRelease()
{
    delete this;
}

void CKTKSkinObject::OnSkinSwitched(BOOL, BOOL)
{
    ReloadMetrics();
}

void CKTKSkinObject::ReloadMetrics()
{
}

// Looks for the application's framework object of the window, not this one, and sends it the
// query. The send runs the window's procedure before it returns.
BOOL CKTKSkinObject::QuerySuspended()
{
    CWnd* pWnd = CWnd::FromHandlePermanent(m_hWnd);
    return pWnd && pWnd != this && pWnd->SendMessage(WM_SKINFRAMEWORK_QUERYSTATE) != 0;
}

// For a window that already existed the virtual ReloadMetrics runs here; at creation it does not,
// so an override that needs metrics then must load them itself.
void CKTKSkinObject::OnAttached(LPCREATESTRUCT, BOOL bAtCreation)
{
    m_bSuspended = QuerySuspended();
    if (!bAtCreation)
        ReloadMetrics();
}

void CKTKSkinObject::OnDetached(BOOL)
{
}

// FALSE makes SkinWindowProc call the saved procedure, and the parameters are references so that a
// handler's changes reach it. IsPassThroughMessage has to be asked first, since it also refreshes
// m_bSuspended.
BOOL CKTKSkinObject::HandleSubclassedMessage(UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    if (IsPassThroughMessage(nMessage) || PrefersDefaultProcRoute(nMessage))
        return FALSE;
    return OnWndMsg(nMessage, wParam, lParam, &lResult);
}

BOOL CKTKSkinObject::HandleDefaultProcMessage(UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    if (IsPassThroughMessage(nMessage))
        return FALSE;
    // The query got as far as default processing, so the window did not answer it itself; 0
    // reports that nobody else draws the frame.
    if (nMessage == WM_SKINFRAMEWORK_QUERYSTATE) {
        lResult = 0;
        return TRUE;
    }
    return OnWndMsg(nMessage, wParam, lParam, &lResult);
}

// Keeps a message from being handled on both routes. With m_bForceSubclass on a window whose
// procedure is not a system one, WM_PAINT gives TRUE and waits for the default call, while
// WM_TIMER gives FALSE and is handled at once. With a system procedure every message gives FALSE.
BOOL CKTKSkinObject::PrefersDefaultProcRoute(UINT nMessage)
{
    return nMessage != WM_TIMER && !m_bSystemProc;
}

BOOL CKTKSkinObject::IsPassThroughMessage(UINT nMessage)
{
    if (nMessage == WM_ACTIVATE || nMessage == WM_SETCURSOR || nMessage == WM_NOTIFY || nMessage == WM_COMMAND)
        return TRUE;
    // This test has a side effect: it reads the suspended state again, then lets the message
    // continue to the handlers.
    if (nMessage == WM_SKINFRAMEWORK_UPDATESTATE)
        m_bSuspended = QuerySuspended();
    return FALSE;
}

LRESULT CKTKSkinObject::CallSavedProc(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    return KTKSkinSystemCallWindowProc(m_pfnSavedProc, m_hWnd, nMessage, wParam, lParam, m_bUnicode);
}

LRESULT CKTKSkinObject::DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // The top descriptor is copied under the lock and used outside it, because the routine called
    // may run other window code that pushes descriptors. An empty stack leaves nKind at 0, which
    // leads to the saved procedure.
    DEFWINDOW_DESCRIPTIOR descriptor;
    ::EnterCriticalSection(&m_csDescriptors);
    if (!m_lstDescriptors.IsEmpty())
        descriptor = m_lstDescriptors.GetHead();
    ::LeaveCriticalSection(&m_csDescriptors);

    switch (descriptor.nKind) {
    case ktkDefaultNone:
        return CallSavedProc(nMessage, wParam, lParam);
    // Here pExtra is the procedure the window wanted to call, passed on as the first argument of
    // the system's CallWindowProc.
    case ktkDefaultCallWindowProc:
        return reinterpret_cast<LRESULT(WINAPI*)(WNDPROC, HWND, UINT, WPARAM, LPARAM)>(descriptor.pfnSystem)(
            reinterpret_cast<WNDPROC>(descriptor.pExtra), m_hWnd, nMessage, wParam, lParam);
    // These three routines share the WNDPROC signature, so one cast serves them all.
    case ktkDefaultDefWindowProc:
    case ktkDefaultDefMDIChildProc:
    case ktkDefaultDefDlgProc:
        return reinterpret_cast<WNDPROC>(descriptor.pfnSystem)(m_hWnd, nMessage, wParam, lParam);
    // DefFrameProc takes the MDI client as an extra second argument, kept in pExtra.
    case ktkDefaultDefFrameProc:
        return reinterpret_cast<LRESULT(WINAPI*)(HWND, HWND, UINT, WPARAM, LPARAM)>(descriptor.pfnSystem)(
            m_hWnd, reinterpret_cast<HWND>(descriptor.pExtra), nMessage, wParam, lParam);
    default:
        return 0;
    }
}

WNDPROC* CKTKSkinObject::GetSuperWndProcAddr()
{
    return &m_pfnSavedProc;
}

// The character set is found first because the procedure must be read with the matching variant. A
// window with neither a system procedure nor m_bForceSubclass keeps its procedure, and
// m_pfnSavedProc then merely records it.
void CKTKSkinObject::Attach(HWND hWnd, LPCREATESTRUCT lpcs, BOOL bAtCreation)
{
    m_hWnd = hWnd;
    m_bUnicode = ::IsWindowUnicode(hWnd);
    m_pfnSavedProc = reinterpret_cast<WNDPROC>(m_bUnicode ? ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)
                                                          : ::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    m_bSystemProc = KTKSkinIsSystemProc(reinterpret_cast<const void*>(m_pfnSavedProc));
    if (m_bSystemProc || m_bForceSubclass)
        Subclass();
    OnAttached(lpcs, bAtCreation);
}

void CKTKSkinObject::Subclass()
{
    // A second pass would save SkinWindowProc as the previous procedure, and CallSavedProc would
    // then call back into itself without end.
    if (m_bSubclassed)
        return;
    auto pfnSkin = reinterpret_cast<LONG_PTR>(&SkinWindowProc);
    // The exchange returns the procedure it replaced, which supersedes the one Attach read should
    // it have changed in between.
    m_pfnSavedProc = reinterpret_cast<WNDPROC>(m_bUnicode ? ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, pfnSkin)
                                                          : ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, pfnSkin));
    m_bSubclassed = TRUE;
}

void CKTKSkinObject::Unsubclass(BOOL bWindowDestroyed)
{
    if (m_bSubclassed) {
        const auto pfnSaved = reinterpret_cast<LONG_PTR>(m_pfnSavedProc);
        // For a window being destroyed the test stops at the first operand, so no removal notice
        // is sent or posted to it.
        if (bWindowDestroyed
            || MayRestoreSavedProc(m_hWnd, m_bUnicode, reinterpret_cast<LONG_PTR>(&SkinWindowProc), pfnSaved)) {
            if (m_bUnicode)
                ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, pfnSaved);
            else
                ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, pfnSaved);
        }
        m_bSubclassed = FALSE;
    }
    // Called for windows that were never subclassed too, so an override must not assume that a
    // procedure was restored.
    OnDetached(bWindowDestroyed);
}

BOOL CKTKSkinObject::IsSkinEnabled() const
{
    return !m_bSuspended && m_hWnd && m_pManager && m_pManager->IsEnabled();
}

// The object's own schema takes precedence over the manager's. No reference is added for the own
// schema, so the pointer is good only while the object keeps it.
CKTKSkinManagerSchema* CKTKSkinObject::GetSchema() const
{
    if (m_pSchema)
        return m_pSchema;
    return m_pManager ? m_pManager->GetSchema() : nullptr;
}

CKTKSkinManagerMetrics* CKTKSkinObject::GetMetrics() const
{
    CKTKSkinManagerSchema* pSchema = GetSchema();
    return pSchema ? pSchema->GetMetrics() : nullptr;
}

CKTKSkinManagerClass* CKTKSkinObject::GetSkinClass() const
{
    return m_pManager ? m_pManager->GetSkinClass(m_strSkinClassName, m_pSchema) : nullptr;
}

// Without a schema or metrics the colour comes from the general colour manager, so callers get a
// colour even when no skin is loaded.
COLORREF CKTKSkinObject::GetColor(int nIndex) const
{
    if (CKTKSkinManagerMetrics* pMetrics = GetMetrics())
        return pMetrics->GetColor(nIndex);
    return KTKGetColorManager()->GetColor(nIndex);
}

void CKTKSkinObject::BeginDefaultCall(UINT nMessage, int nKind, void* pfnSystem, void* pExtra)
{
    // The reference keeps the object alive while its descriptor is on the stack, even if the
    // window is destroyed during the call. Each call needs exactly one matching EndDefaultCall.
    InternalAddRef();
    DEFWINDOW_DESCRIPTIOR descriptor;
    descriptor.nKind = nKind;
    descriptor.pfnSystem = pfnSystem;
    descriptor.pExtra = pExtra;
    descriptor.nMessage = nMessage;
    ::EnterCriticalSection(&m_csDescriptors);
    m_lstDescriptors.AddHead(descriptor);
    ::LeaveCriticalSection(&m_csDescriptors);
}

// Takes off the innermost descriptor, so calls must end in the reverse order of their start, and
// the stack must not be empty. The release comes last because it may delete the object together
// with its critical section; the caller must not touch the object afterwards without a reference
// of its own.
void CKTKSkinObject::EndDefaultCall()
{
    ::EnterCriticalSection(&m_csDescriptors);
    m_lstDescriptors.RemoveHead();
    ::LeaveCriticalSection(&m_csDescriptors);
    InternalRelease();
}

// 0 means that no default call is in progress, but WM_NULL is also 0, so the two cannot be told
// apart.
UINT CKTKSkinObject::GetCurrentDefaultMessage()
{
    ::EnterCriticalSection(&m_csDescriptors);
    UINT nMessage = m_lstDescriptors.IsEmpty() ? 0 : m_lstDescriptors.GetHead().nMessage;
    ::LeaveCriticalSection(&m_csDescriptors);
    return nMessage;
}

// While the scope lasts, DefWindowProc on this object finds kind 0 on top and goes to the saved
// procedure. Without it, an outer descriptor, say kind 4, would send that inner call to
// DefFrameProc.
LRESULT CKTKSkinObject::DefaultProcWithDescriptor(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    CKTKSkinDefaultCallScope call(this, nMessage, ktkDefaultNone, nullptr, nullptr);
    return m_bUnicode ? ::DefWindowProcW(m_hWnd, nMessage, wParam, lParam)
                      : ::DefWindowProcA(m_hWnd, nMessage, wParam, lParam);
}

// Every subclassed window shares this procedure, so the object is looked up by handle for each
// message. The handler runs first, and the saved procedure only if the handler did not take the
// message.
LRESULT CALLBACK CKTKSkinObject::SkinWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    CKTKSkinManager* pManager = KTKGetSkinManager();
    // Held for the whole dispatch: a window destroyed by its own handler
    // keeps its object until the outermost call returns, and another thread
    // detaching the window cannot free it meanwhile.
    const CKTKSkinObjectHold object = pManager ? pManager->HoldSkinObject(hWnd) : CKTKSkinObjectHold();
    CKTKSkinObject* pObject = object.Get();
    if (!pObject)
        return 0;

    // With skinning off the handlers are bypassed, yet WM_NCDESTROY still detaches, as it is the
    // last message a window receives.
    if (!pManager->IsEnabled()) {
        if (nMessage == WM_NCDESTROY)
            pManager->DetachWindow(hWnd, TRUE);
        return KTKSkinSystemCallWindowProc(pObject->m_pfnSavedProc, hWnd, nMessage, wParam, lParam,
                                           pObject->m_bUnicode);
    }

    CKTKSkinCurrentMessageScope scope(hWnd, nMessage, wParam, lParam);
    if (nMessage == WM_NCDESTROY) {
        // Copied before detaching, so that the window's own procedure still gets this final
        // message whatever detaching does to the object's fields.
        WNDPROC pfnSaved = pObject->m_pfnSavedProc;
        pManager->DetachWindow(hWnd, TRUE);
        return KTKSkinSystemCallWindowProc(pfnSaved, hWnd, nMessage, wParam, lParam, pObject->m_bUnicode);
    }
    LRESULT lResult = 0;
    BOOL bHandled = FALSE;
    // The update message passes even while suspended, because handling it is what reads the state
    // again; otherwise it could not end the suspension.
    if (!pObject->m_bSuspended || nMessage == WM_SKINFRAMEWORK_UPDATESTATE) {
        // Kind 0 makes a handler's default processing end in the saved procedure. The scope closes
        // before CallSavedProc below, so default routines called from there do not find this
        // descriptor on top.
        CKTKSkinDefaultCallScope call(pObject, nMessage, ktkDefaultNone, nullptr, nullptr);
        bHandled = pObject->HandleSubclassedMessage(nMessage, wParam, lParam, lResult);
    }
    if (!bHandled)
        lResult = pObject->CallSavedProc(nMessage, wParam, lParam);
    return lResult;
}

// --- Class filter ---------------------------------------------------------------

CKTKSkinObject* CKTKSkinObjectClassInfo::CreateObject(LPCSTR, LPCREATESTRUCT)
{
    // The cast is unchecked, so a row's runtime class must derive from CKTKSkinObject. A row
    // without one yields no object.
    return m_pClass ? static_cast<CKTKSkinObject*>(m_pClass->CreateObject()) : nullptr;
}

CKTKSkinObjectClassMap::~CKTKSkinObjectClassMap()
{
    RemoveAll();
}

// Each name holds one reference to its row, so a shared row is released once per name. After
// FillDefaults on an empty map the Edit row has six names, Edit and five synonyms, and goes with
// the sixth release.
void CKTKSkinObjectClassMap::RemoveAll()
{
    POSITION pos = GetStartPosition();
    while (pos) {
        CString strName;
        void* pInfo = nullptr;
        // Moves pos on and copies the pair out before the release, which may free the row.
        GetNextAssoc(pos, strName, pInfo);
        static_cast<CKTKSkinObjectClassInfo*>(pInfo)->InternalRelease();
    }
    CMapStringToPtr::RemoveAll();
}

// Names are stored in upper case, so "Edit" and "EDIT" are one entry. pInfo must not be null.
void CKTKSkinObjectClassMap::AddClass(CString strClassName, CKTKSkinObjectClassInfo* pInfo)
{
    strClassName.MakeUpper();
    void* pOld = nullptr;
    const BOOL bReplacing = CMapStringToPtr::Lookup(strClassName, pOld);
    // The entry already there under the name stays as it is: releasing it
    // first could free it.
    if (bReplacing && pOld == pInfo)
        return;
    // A null m_pMap marks a row not yet in a map: its creator's reference passes to the map. A row
    // added again under another name gets an extra reference, to match the release per name in
    // RemoveAll.
    if (!pInfo->m_pMap)
        pInfo->m_pMap = this;
    else
        pInfo->InternalAddRef();
    // The new row goes in before the old one is released, so the map never points to a freed row.
    SetAt(strClassName, pInfo);
    if (bReplacing)
        static_cast<CKTKSkinObjectClassInfo*>(pOld)->InternalRelease();
}

// An existing entry wins, unlike in AddClass, which replaces it. An empty strExistingName makes a
// row without a runtime class, and an unknown one adds nothing.
void CKTKSkinObjectClassMap::AddSynonymClass(CString strClassName, CString strExistingName)
{
    if (Lookup(strClassName))
        return;
    if (strExistingName.IsEmpty()) {
        AddClass(strClassName, new CKTKSkinObjectClassInfo(nullptr));
        return;
    }
    if (CKTKSkinObjectClassInfo* pInfo = Lookup(strExistingName))
        AddClass(strClassName, pInfo);
}

// The row comes back without an added reference. Null means the class is not listed, which differs
// from a listed row whose m_pClass is null.
CKTKSkinObjectClassInfo* CKTKSkinObjectClassMap::Lookup(CString strClassName) const
{
    strClassName.MakeUpper();
    void* pInfo = nullptr;
    return CMapStringToPtr::Lookup(strClassName, pInfo) ? static_cast<CKTKSkinObjectClassInfo*>(pInfo) : nullptr;
}

void CKTKSkinObjectClassMap::FillDefaults()
{
    const struct {
        LPCTSTR lpszClassName;
        CRuntimeClass* pClass;
    } classes[] = {
        {L"Button", RUNTIME_CLASS(CKTKSkinObjectButton)},
        {L"ComboBox", RUNTIME_CLASS(CKTKSkinObjectComboBox)},
        {L"Edit", RUNTIME_CLASS(CKTKSkinObjectEdit)},
        {L"ListBox", RUNTIME_CLASS(CKTKSkinObjectListBox)},
        {L"SysDateTimePick32", RUNTIME_CLASS(CKTKSkinObjectDateTime)},
        {L"SysMonthCal32", RUNTIME_CLASS(CKTKSkinObjectMonthCal)},
        {L"ScrollBar", RUNTIME_CLASS(CKTKSkinObjectScrollBar)},
        {L"SysListView32", RUNTIME_CLASS(CKTKSkinObjectListView)},
        {L"SysHeader32", RUNTIME_CLASS(CKTKSkinObjectHeader)},
        {L"SysTreeView32", RUNTIME_CLASS(CKTKSkinObjectTreeView)},
        {L"msctls_statusbar32", RUNTIME_CLASS(CKTKSkinObjectStatusBar)},
        {L"msctls_progress32", RUNTIME_CLASS(CKTKSkinObjectProgress)},
        {L"msctls_trackbar32", RUNTIME_CLASS(CKTKSkinObjectTrackBar)},
        {L"MDIClient", RUNTIME_CLASS(CKTKSkinObjectMDIClient)},
        {L"msctls_updown32", RUNTIME_CLASS(CKTKSkinObjectSpin)},
        {L"ToolbarWindow32", RUNTIME_CLASS(CKTKSkinObjectToolBar)},
        {L"SysTabControl32", RUNTIME_CLASS(CKTKSkinObjectTab)},
    };
    // The classes go in before the synonyms, since AddSynonymClass drops a name whose target is
    // not there yet.
    for (const auto& entry : classes)
        AddClass(entry.lpszClassName, new CKTKSkinObjectClassInfo(entry.pClass));

    const struct {
        LPCTSTR lpszClassName;
        LPCTSTR lpszExistingName;
    } synonyms[] = {
        {L"SysIPAddress32", L"Edit"},
        {L"msctls_hotkey32", L"Edit"},
        {L"ComboLBox", L"ListBox"},
        {L"ATL:ScrollBar", L"ScrollBar"},
        {L"TButton", L"Button"},
        {L"TEdit", L"Edit"},
        {L"TMemo", L"Edit"},
        {L"TRichEditViewer", L"Edit"},
        {L"TRadioButton", L"Button"},
        {L"TCheckBox", L"Button"},
        {L"TComboBox", L"ComboBox"},
        {L"TGroupBox", L"Button"},
        {L"TScrollBar", L"ScrollBar"},
        {L"TNewProgressBar", L"msctls_progress32"},
        {L"TProgressBar", L"msctls_progress32"},
        {L"TTrackBar", L"msctls_trackbar32"},
        {L"TTabControl", L"SysTabControl32"},
        {L"TTreeView", L"SysTreeView32"},
        {L"TListView", L"SysListView32"},
        {L"TListBox", L"ListBox"},
    };
    // A synonym shares the row of its target: "TMemo" leads to the very object that "EDIT" holds,
    // so a change to that row affects both.
    for (const auto& entry : synonyms)
        AddSynonymClass(entry.lpszClassName, entry.lpszExistingName);

    for (LPCTSTR lpszUnskinned : {L"#32768", L"KTKSkinManagerMenu", L"SysPager"})
        AddSynonymClass(lpszUnskinned, L"");
}

// --- Paint DC ----------------------------------------------------------------------

CKTKSkinObjectPaintDC::CKTKSkinObjectPaintDC(CKTKSkinObject* pObject)
    : m_hWnd(pObject->m_hWnd)
{
    // Relies on the current message being this window's paint message, which SkinWindowProc sets
    // up through its message scope. Constructed during another message, it would take that
    // message's wParam for a DC.
    auto hDC = reinterpret_cast<HDC>(CWnd::GetCurrentMessage()->wParam);
    if (!hDC) {
        hDC = ::BeginPaint(m_hWnd, &m_ps);
        m_bBeginPaint = hDC != nullptr;
        // Without a DC (GDI exhausted) nothing is drawn, but the window
        // counts as painted: its update region would bring WM_PAINT back at
        // once, over and over.
        if (!hDC && m_hWnd)
            ::ValidateRect(m_hWnd, nullptr);
    }
    if (hDC)
        CDC::Attach(hDC);
}

// EndPaint runs only for a DC that BeginPaint supplied; one carried by the message belongs to its
// sender. Detaching then keeps the CDC destructor from deleting a DC this object does not own.
CKTKSkinObjectPaintDC::~CKTKSkinObjectPaintDC()
{
    if (m_bBeginPaint)
        ::EndPaint(m_hWnd, &m_ps);
    CDC::Detach();
}
