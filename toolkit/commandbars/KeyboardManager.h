#pragma once
// CKTKKeyboardManager: the thread's keyboard and call-window-procedure
// hooks while bars track, handing every key-down to the registered
// receivers (newest first). One per UI thread, made on first use and
// deleted with the thread's local data.

#include <windows.h>

#include "framework/CollectionsList.h"
#include "framework/ProcessLocal.h"

class CKTKHookManagerHookAble;

class CKTKKeyboardManager : public CNoTrackObject {
public:
    CKTKKeyboardManager() = default;
    ~CKTKKeyboardManager() override;
    CKTKKeyboardManager(const CKTKKeyboardManager&) = delete;
    CKTKKeyboardManager& operator=(const CKTKKeyboardManager&) = delete;

    // Installs the hooks with the first receiver; a receiver is listed
    // once.
    void HookKeyboard(CKTKHookManagerHookAble* pHook);
    // Removes the hooks with the last receiver.
    void UnhookKeyboard(CKTKHookManagerHookAble* pHook);
    BOOL IsKeyboardHooked() const { return !m_lstHookers.IsEmpty(); }
    // TRUE swallows the message. Receivers answer 0 (ask the next), 2 (let
    // the key through) or anything else (swallow); when nobody takes it
    // the key is swallowed as well. A receiver may unhook itself or others
    // while answering: removed receivers are not asked any more.
    BOOL ProcessKeyboardHooks(UINT nMessage, WPARAM wParam, LPARAM lParam = 0);

    // The keyboard hook's decision for a key-down (lParam as the hook
    // gets it): TRUE swallows it. A first Alt closes the tracked bars and
    // is swallowed; its repeats pass.
    BOOL OnKeyboardHook(WPARAM wParam, LPARAM lParam);

    HHOOK GetKeyboardHook() const { return m_hHookKeyboard; }

private:
    static LRESULT CALLBACK KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CallWndProc(int nCode, WPARAM wParam, LPARAM lParam);
    void RemoveHooks();

    HHOOK m_hHookKeyboard = nullptr;
    HHOOK m_hHookCallWndProc = nullptr;
    CList<CKTKHookManagerHookAble*, CKTKHookManagerHookAble*> m_lstHookers{10};
};

// The calling thread's keyboard manager, made on first use.
CKTKKeyboardManager* KTKGetKeyboardManager();
