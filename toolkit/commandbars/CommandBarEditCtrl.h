#pragma once
// CKTKCommandBarEditCtrl: the edit window of a control on a bar. While it
// has the focus its site leaves key messages untranslated and lets it take
// the commands it handles (cut, copy, paste) first. The window is a rich
// edit when the library loads (so the hint can be coloured), else a plain
// edit.

#include <windows.h>

#include <richedit.h>

#include <functional>

#include "framework/StdControls.h"

class CKTKCommandBar;
class CKTKControl;

// The rich-edit library of the process, loaded on first use and never
// freed: "RICHED20.DLL" with its wide class, else "RICHED32.DLL"; without
// either, edit windows are plain edits.
class CKTKRichEditLibrary {
public:
    CKTKRichEditLibrary();
    CKTKRichEditLibrary(const CKTKRichEditLibrary&) = delete;
    CKTKRichEditLibrary& operator=(const CKTKRichEditLibrary&) = delete;

    HMODULE GetModule() const { return m_hModule; }
    // Null without a library.
    LPCWSTR GetClassName() const { return m_hModule ? m_lpszClass : nullptr; }
    // The version-2 library takes CHARFORMAT2, the older one CHARFORMAT.
    BOOL IsVersion2() const { return m_bVersion2; }
    UINT GetCharFormatSize() const;

private:
    HMODULE m_hModule = nullptr;
    LPCWSTR m_lpszClass = nullptr;
    BOOL m_bVersion2 = FALSE;
};

CKTKRichEditLibrary* KTKGetRichEditLibrary();

class CKTKCommandBarEditCtrl : public CEdit {
    DECLARE_DYNAMIC(CKTKCommandBarEditCtrl)

public:
    ~CKTKCommandBarEditCtrl() override;

    // Cut, copy and paste of the context menu.
    static constexpr UINT kCommandCut = 0xE123;
    static constexpr UINT kCommandCopy = 0xE122;
    static constexpr UINT kCommandPaste = 0xE125;

    // Virtual operations after those of CWnd, in slot order.
    // Cut, Copy and Paste in a popup bar of the control's collection at the
    // screen point; FALSE (nothing shown) without the Cut string resource.
    virtual BOOL ShowContextMenu(CKTKControl* pControl, CPoint point);
    // A rich edit of the process's library (plain text, change
    // notifications), else a plain edit; child id 0, empty rectangle.
    virtual BOOL CreateEdit(DWORD dwStyle, CWnd* pParentWnd);

    // A window just made takes its control's state: disabled with it, and
    // limited to nTextLimit characters (0 keeps the window's own limit).
    void ApplyCreationState(BOOL bEnabled, int nTextLimit);
    // On every layout: the control's font from its paint manager (not
    // redrawn) and no margins.
    void ApplyControlFont(CKTKControl* pControl);

    // Sets the text without a typing notification: the window is emptied,
    // then given the text, both with the programmatic-change flag set.
    void SetWindowTextQuiet(LPCTSTR lpszText);
    BOOL IsProgrammaticChange() const { return m_bProgrammaticChange; }
    // An input method is composing text: keys belong to it.
    BOOL IsComposing() const { return m_bComposing; }
    // On glass the painted client area is made opaque afterwards.
    void SetCompositedDrawing(BOOL bComposited) { m_bCompositedDrawing = bComposited; }
    BOOL IsCompositedDrawing() const { return m_bCompositedDrawing; }

    // Cut and Copy need a selection; Cut and Paste a writable, enabled
    // window; Paste text on the clipboard.
    BOOL IsCommandEnabled(UINT nID) const;
    // Backspace, the navigation and editing keys 0x21 to 0x2E, and Ctrl with
    // C, V, X or Z go straight to the window; FALSE for any other key.
    BOOL ForwardEditingKey(UINT nChar, LPARAM lParam);
    // The select-all posted on focus runs now.
    void ApplyPendingSelectAll();

    // Cut, Copy and Paste become WM_CUT, WM_COPY and WM_PASTE.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The command UI of the three commands.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnStartComposition(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEndComposition(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The bar of the window's control sees every message first, for its
    // tips.
    void FilterBarTips(CKTKControl* pControl, UINT message, WPARAM wParam, LPARAM lParam);
    // The control's collection is customizing.
    static BOOL IsCustomizeMode(CKTKControl* pControl);
    // The format (its size set to the library's structure) for all and for
    // new text, and its back colour.
    void ApplyCharFormat(CHARFORMAT2W& cf);
    // A mouse message at a point of this window goes to the bar, at the
    // same point in the bar's client area.
    void ForwardMouseToBar(CKTKCommandBar* pBar, UINT message, UINT nFlags, CPoint point);
    // The caret goes to the start now; all the text is selected once the
    // click that brought the focus is done.
    void PostSelectAll();
    // Runs fnTell, which tells the control and through it the site; the
    // site may delete the control, and this window object with it. FALSE
    // when the object is gone: the handler then touches nothing of it.
    BOOL TellControl(const std::function<void()>& fnTell);

    BOOL m_bComposing = FALSE;
    BOOL m_bProgrammaticChange = FALSE;
    BOOL m_bCompositedDrawing = FALSE;

private:
    // The flag of the innermost TellControl, set when this object goes.
    BOOL* m_pbDeleted = nullptr;
};
