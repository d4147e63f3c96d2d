#pragma once
// CKTKControlComboBoxAutoCompleteWnd: the shell's auto-complete over the
// edit window of a combo box (or an edit control) of a bar, kept working
// inside the bars' keyboard and mouse tracking. While the edit has the
// focus a window-procedure hook watches for the shell's suggestion window:
// when it shows, the combo's drop-down closes and clicks in it count as
// trusted; paging keys go to its list while it is shown.

#include <windows.h>

#include "toolkit/foundation/HookManager.h"

class CKTKControlComboBoxAutoCompleteWnd : public CKTKHookManagerHookAble {
public:
    CKTKControlComboBoxAutoCompleteWnd() = default;
    // The hooks removed and the suggestion window forgotten.
    ~CKTKControlComboBoxAutoCompleteWnd() override;
    CKTKControlComboBoxAutoCompleteWnd(const CKTKControlComboBoxAutoCompleteWnd&) = delete;
    CKTKControlComboBoxAutoCompleteWnd& operator=(const CKTKControlComboBoxAutoCompleteWnd&) = delete;

    // SHAutoComplete of shlwapi.dll on the edit window; E_FAIL when the
    // library or the function is missing.
    HRESULT Init(HWND hWndEdit, DWORD dwFlags);
    // TRUE when the edit gets the focus: the hook is installed, the object
    // listens to the keyboard manager and becomes the active one; FALSE
    // undoes that (for the active one) and forgets the suggestion window.
    void SetupHooks(BOOL bSetup);
    // Page Up, Page Down, Up and Down without Alt while suggestions show go
    // to their list; TRUE when it took the key.
    BOOL OnHookKeyDown(UINT nChar, LPARAM lParam);
    void HideSuggestWindow();
    // 2 (let it through) for the wheel while suggestions show, else 0.
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

    HWND GetEditWindow() const { return m_hWndEdit; }
    HWND GetSuggestWindow() const { return m_hWndSuggest; }
    // A new window becomes trusted by the thread's mouse manager, null
    // removes the old one.
    void SetSuggestWindow(HWND hWndSuggest);

    // The auto-complete whose edit has the focus, and its hook.
    static CKTKControlComboBoxAutoCompleteWnd* GetActive() { return s_pActive; }
    // The window-position hook's work for one message.
    static void OnWindowPosChanging(HWND hWnd, const WINDOWPOS* pPos);

    // The class of the shell's suggestion window.
    static constexpr wchar_t kSuggestClass[] = L"Auto-Suggest Dropdown";
    // Tab moves through the suggestions.
    static constexpr DWORD kUseTab = 0x8;

private:
    static LRESULT CALLBACK CallWndProc(int nCode, WPARAM wParam, LPARAM lParam);

    HWND m_hWndSuggest = nullptr;
    HWND m_hWndEdit = nullptr;
    static CKTKControlComboBoxAutoCompleteWnd* s_pActive;
    static HHOOK s_hHook;
};
