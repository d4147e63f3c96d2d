/*
 * Routes the messages of subclassed windows to registered clients and then, unless one handled the
 * message, to the procedure the window had before. AddHook creates a sink per window, which
 * installs HookWndProc; that procedure finds the sink through the manager's map and lets it ask
 * its clients. Clients may unregister, or send further messages, from inside a callback, so a sink
 * tracks its running dispatches and puts off its own deletion until the outermost one ends. The
 * message being handled is kept in the thread state, where Default picks it up.
 */
#include "toolkit/foundation/HookManager.h"

#include "framework/WndThreadState.h"

// Registering the same string yields the same number in every module, so separately built
// subclassers can recognise the message.
const UINT WM_HOOKMANAGER_SINKREMOVED = ::RegisterWindowMessageA("WM_HOOKMANAGER_SINKREMOVED");

namespace {

// The hook procedure runs in the window's character set (it was installed
// with the matching SetWindowLongPtr), so the saved procedure must be
// called in that set too: the A call on a Unicode window would convert
// its texts a second time.
LRESULT CallSavedProc(BOOL bUnicode, WNDPROC pfnProc, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    return bUnicode ? ::CallWindowProcW(pfnProc, hWnd, nMessage, wParam, lParam)
                    : ::CallWindowProcA(pfnProc, hWnd, nMessage, wParam, lParam);
}

LONG_PTR SetWndProc(BOOL bUnicode, HWND hWnd, WNDPROC pfnProc)
{
    auto value = reinterpret_cast<LONG_PTR>(pfnProc);
    // The returned previous value may be a handle rather than a plain function address, which is
    // why it is called only through CallWindowProc.
    return bUnicode ? ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, value) : ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, value);
}

} // namespace

CKTKHookManagerHookAble::CKTKHookManagerHookAble()
    : m_bAutoDelete(FALSE)
{
}

CKTKHookManagerHookAble::~CKTKHookManagerHookAble() = default;

CKTKHookManager::CHookSink::CHookSink(HWND hWnd)
    : m_hWnd(hWnd)
    , m_bUnicode(::IsWindowUnicode(hWnd))
    , m_bDestroyed(FALSE)
{
    m_pOldWndProc = reinterpret_cast<WNDPROC>(SetWndProc(m_bUnicode, hWnd, &CKTKHookManager::HookWndProc));
}

CKTKHookManager::CHookSink::~CHookSink()
{
    // The window procedure is not restored here; the paths that lead to deletion call
    // UnsubclassWindow beforehand.
    for (INT_PTR i = GetSize() - 1; i >= 0; --i) {
        if (GetAt(i)->m_bAutoDelete)
            delete GetAt(i);
    }
}

INT_PTR CKTKHookManager::CHookSink::Find(CKTKHookManagerHookAble* pHook) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i) == pHook)
            return i;
    }
    return -1;
}

void CKTKHookManager::CHookSink::RemoveClientAt(INT_PTR nIndex)
{
    RemoveAt(nIndex);
    // Nested dispatches each hold their own index, so all frames are corrected. If client 3 is
    // being asked, nNext is 2; removing client 1 shifts client 2 down to index 1, and nNext must
    // become 1 or the shifted client would be missed. Removing client 3 itself changes nothing.
    for (DispatchFrame* pFrame = m_pDispatch; pFrame; pFrame = pFrame->pOuter) {
        if (nIndex <= pFrame->nNext)
            --pFrame->nNext;
    }
}

void CKTKHookManager::CHookSink::Delete()
{
    // A non-null frame means OnHookMessage is still running on this object and will delete it on
    // its way out.
    if (m_pDispatch)
        m_bDeletePending = TRUE;
    else
        delete this;
}

void CKTKHookManager::CHookSink::RemoveHook(CKTKHookManagerHookAble* pHook)
{
    INT_PTR nIndex = Find(pHook);
    if (nIndex < 0)
        return;
    RemoveClientAt(nIndex);
    if (pHook->m_bAutoDelete)
        delete pHook;
    if (GetSize() == 0) {
        // The sink stays in the map while it unsubclasses, because that sends the window a message
        // and HookWndProc needs the sink to pass it on to the saved procedure.
        UnsubclassWindow();
        KTKGetHookManager()->m_mapHooks.RemoveKey(m_hWnd);
        Delete();
    }
}

BOOL CKTKHookManager::CHookSink::OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam,
                                               LRESULT& lResult)
{
    // The procedure directly below this one is leaving. With a chain of this sink, B and W, B
    // sends itself and W; the sink then calls W directly and its non-zero answer tells B to leave
    // GWLP_WNDPROC alone.
    if (nMessage == WM_HOOKMANAGER_SINKREMOVED && wParam == reinterpret_cast<WPARAM>(m_pOldWndProc)) {
        m_pOldWndProc = reinterpret_cast<WNDPROC>(lParam);
        lResult = 1;
        return TRUE;
    }

    // Clients may leave, or empty the sink, while they are asked: the frame
    // keeps the next index right, and the loop ends once the sink is gone.
    DispatchFrame frame{GetSize() - 1, m_pDispatch};
    m_pDispatch = &frame;
    BOOL bHandled = FALSE;
    while (frame.nNext >= 0 && !m_bDeletePending) {
        // The index moves on before the call, so a removal made by the client adjusts the right
        // value. pHook is not used after the call, since the client may have been deleted in it.
        // Clients added meanwhile land above the index and miss this message.
        CKTKHookManagerHookAble* pHook = GetAt(frame.nNext--);
        int nAnswer = pHook->OnHookMessage(hWnd, nMessage, wParam, lParam, lResult);
        if (nAnswer == 1) {
            bHandled = TRUE;
            break;
        }
        if (nAnswer == 2)
            break;
    }
    // The frame is unlinked before the test, so only the outermost dispatch deletes the sink.
    // Nothing after that may touch a member.
    m_pDispatch = frame.pOuter;
    if (m_bDeletePending && !m_pDispatch)
        delete this;
    return bHandled;
}

LRESULT CKTKHookManager::CHookSink::UnsubclassWindow()
{
    if (!m_bDestroyed) {
        LRESULT lResult = ::SendMessageW(m_hWnd, WM_HOOKMANAGER_SINKREMOVED,
                                         reinterpret_cast<WPARAM>(&CKTKHookManager::HookWndProc),
                                         reinterpret_cast<LPARAM>(m_pOldWndProc));
        if (lResult)
            return lResult;
    }
    // Nobody above took over the saved procedure, so it is written back to the window itself.
    return SetWndProc(m_bUnicode, m_hWnd, m_pOldWndProc);
}

CKTKHookManager::CKTKHookManager()
    : m_mapHooks(10)
{
    m_mapHooks.InitHashTable(17, FALSE);
}

CKTKHookManager::~CKTKHookManager()
{
    RemoveAll();
}

void CKTKHookManager::AddHook(HWND hWnd, CKTKHookManagerHookAble* pHook)
{
    CHookSink* pSink = FindSink(hWnd);
    if (!pSink) {
        pSink = new CHookSink(hWnd);
        pSink->Add(pHook);
        m_mapHooks.SetAt(hWnd, pSink);
    } else if (pSink->Find(pHook) < 0) {
        pSink->Add(pHook);
    }
}

void CKTKHookManager::RemoveHook(HWND hWnd, CKTKHookManagerHookAble* pHook)
{
    if (CHookSink* pSink = FindSink(hWnd))
        pSink->RemoveHook(pHook);
}

void CKTKHookManager::RemoveHookFromAll(CKTKHookManagerHookAble* pHook)
{
    // With the flag cleared, the sinks do not delete the client while other windows still list it.
    const BOOL bAutoDelete = pHook->m_bAutoDelete;
    pHook->m_bAutoDelete = FALSE;
    // Each removal may send messages that change the map, so the search
    // starts over after every one.
    for (;;) {
        CHookSink* pHolder = nullptr;
        POSITION pos = m_mapHooks.GetStartPosition();
        while (pos && !pHolder) {
            HWND hWnd;
            CHookSink* pSink;
            m_mapHooks.GetNextAssoc(pos, hWnd, pSink);
            if (pSink->Find(pHook) >= 0)
                pHolder = pSink;
        }
        if (!pHolder)
            break;
        pHolder->RemoveHook(pHook);
    }
    if (bAutoDelete)
        delete pHook;
    else
        pHook->m_bAutoDelete = bAutoDelete;
}

CKTKHookManager::CHookSink* CKTKHookManager::FindSink(HWND hWnd) const
{
    CHookSink* pSink = nullptr;
    return m_mapHooks.Lookup(hWnd, pSink) ? pSink : nullptr;
}

LRESULT CKTKHookManager::Default()
{
    // These are the parameters as they arrived; changes clients made through their references are
    // not in here and have to be passed to the other overload.
    const MSG& current = AfxGetThreadState()->m_lastSentMsg;
    return Default(current.wParam, current.lParam);
}

LRESULT CKTKHookManager::Default(WPARAM wParam, LPARAM lParam)
{
    const MSG& current = AfxGetThreadState()->m_lastSentMsg;
    CHookSink* pSink = FindSink(current.hwnd);
    if (!pSink)
        return 0;
    return CallSavedProc(pSink->m_bUnicode, pSink->m_pOldWndProc, current.hwnd, current.message, wParam, lParam);
}

void CKTKHookManager::RemoveAll(HWND hWnd, BOOL bDestroyed)
{
    CHookSink* pSink = FindSink(hWnd);
    if (!pSink)
        return;
    // Set before UnsubclassWindow, which reads it to decide whether to send the message.
    pSink->m_bDestroyed = bDestroyed;
    pSink->UnsubclassWindow();
    m_mapHooks.RemoveKey(hWnd);
    pSink->Delete();
}

void CKTKHookManager::RemoveAll()
{
    while (POSITION pos = m_mapHooks.GetStartPosition()) {
        HWND hWnd;
        CHookSink* pSink;
        m_mapHooks.GetNextAssoc(pos, hWnd, pSink);
        // A window already gone cannot be asked.
        RemoveAll(hWnd, pSink->m_bDestroyed || !::IsWindow(hWnd));
    }
}

LRESULT CALLBACK CKTKHookManager::HookWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    MSG& current = AfxGetThreadState()->m_lastSentMsg;
    // A client or the old procedure may cause nested messages that overwrite this record;
    // restoring it on exit lets the outer handler's Default still see its own message.
    const MSG saved = current;
    current.hwnd = hWnd;
    current.message = nMessage;
    current.wParam = wParam;
    current.lParam = lParam;

    LRESULT lResult = 0;
    CKTKHookManager* pManager = KTKGetHookManager();
    if (CHookSink* pSink = pManager->FindSink(hWnd)) {
        // The sink may be gone after its clients have seen the message.
        const WNDPROC pfnOldWndProc = pSink->m_pOldWndProc;
        const BOOL bUnicode = pSink->m_bUnicode;
        // This is the last message a window receives. The sink is taken down without asking the
        // clients, and the old procedure is called from the copies made above.
        if (nMessage == WM_NCDESTROY) {
            pManager->RemoveAll(hWnd, TRUE);
            lResult = CallSavedProc(bUnicode, pfnOldWndProc, hWnd, nMessage, wParam, lParam);
        } else if (!pSink->OnHookMessage(hWnd, nMessage, wParam, lParam, lResult)) {
            lResult = CallSavedProc(bUnicode, pfnOldWndProc, hWnd, nMessage, wParam, lParam);
        }
    }

    current = saved;
    return lResult;
}

CKTKHookManager* KTKGetHookManager()
{
    static CKTKHookManager manager;
    return &manager;
}
