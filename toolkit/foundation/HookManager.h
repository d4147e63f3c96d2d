#pragma once
// The window hook manager: toolkit objects watch the messages of windows
// they do not own. Each watched window is subclassed once, by a sink that
// offers every message to the window's clients, the last registered first,
// before the window's own procedure. Sinks of other subclassers in the same
// chain take part in WM_HOOKMANAGER_SINKREMOVED, so a procedure in the
// middle of the chain can leave it without cutting off those above it.

#include <windows.h>

#include "framework/CollectionsArray.h"
#include "framework/CollectionsMap.h"

// Sent to a window by a subclasser leaving its chain: wParam is the leaving
// procedure, lParam the procedure it had saved. The subclasser directly
// above it takes lParam as its own saved procedure and answers non-zero.
extern const UINT WM_HOOKMANAGER_SINKREMOVED;

class CKTKHookManagerHookAble {
public:
    CKTKHookManagerHookAble();
    // The client must have left every window unless it is auto-deleted.
    virtual ~CKTKHookManagerHookAble();

    // 0: not handled, ask the next client; 1: handled, lResult is the
    // message's result; 2: ask no further client but run the window's own
    // procedure. wParam and lParam may be changed for those that follow.
    virtual int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) = 0;

    // The manager deletes the client when it removes it from a window.
    BOOL m_bAutoDelete;
};

class CKTKHookManager {
public:
    class CHookSink : public CArray<CKTKHookManagerHookAble*, CKTKHookManagerHookAble*> {
    public:
        // Subclasses the window.
        explicit CHookSink(HWND hWnd);
        // Deletes the auto-delete clients, last first.
        ~CHookSink() override;

        // Removes the client's first registration; the sink unsubclasses
        // and deletes itself when that was its last client.
        void RemoveHook(CKTKHookManagerHookAble* pHook);
        BOOL OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult);
        // Non-zero without change of GWLP_WNDPROC when a subclasser above
        // took over the saved procedure.
        LRESULT UnsubclassWindow();

        INT_PTR Find(CKTKHookManagerHookAble* pHook) const;
        // Deletes the sink, or, while it dispatches, once the dispatch ends.
        void Delete();

        WNDPROC m_pOldWndProc;
        HWND m_hWnd;
        BOOL m_bUnicode;
        BOOL m_bDestroyed;

    private:
        // One per dispatch under way (a client may send the window further
        // messages): the index of the next client to ask, kept right when
        // clients leave during the dispatch.
        struct DispatchFrame {
            INT_PTR nNext;
            DispatchFrame* pOuter;
        };

        void RemoveClientAt(INT_PTR nIndex);

        DispatchFrame* m_pDispatch = nullptr;
        BOOL m_bDeletePending = FALSE;
    };

    CKTKHookManager();
    ~CKTKHookManager();
    CKTKHookManager(const CKTKHookManager&) = delete;
    CKTKHookManager& operator=(const CKTKHookManager&) = delete;

    // A client is registered once per window.
    void AddHook(HWND hWnd, CKTKHookManagerHookAble* pHook);
    void RemoveHook(HWND hWnd, CKTKHookManagerHookAble* pHook);
    // An auto-delete client is deleted once, after leaving every window.
    void RemoveHookFromAll(CKTKHookManagerHookAble* pHook);
    CHookSink* FindSink(HWND hWnd) const;

    // The saved procedure of the current message's window with the current
    // message; 0 when that window has no sink.
    LRESULT Default();
    LRESULT Default(WPARAM wParam, LPARAM lParam);

    // Unsubclasses and deletes the window's sink; a destroyed window gets
    // no WM_HOOKMANAGER_SINKREMOVED.
    void RemoveAll(HWND hWnd, BOOL bDestroyed);
    void RemoveAll();

    static LRESULT CALLBACK HookWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);

private:
    friend class CHookSink;

    CMap<HWND, HWND, CHookSink*, CHookSink*> m_mapHooks;
};

// The process-wide hook manager.
CKTKHookManager* KTKGetHookManager();
