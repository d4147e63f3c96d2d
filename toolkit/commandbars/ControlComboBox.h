#pragma once
// CKTKControlComboBox: the combo box of a bar. A text area with a drop-down
// button; the drop-down is a list popup bar, and the text area is either an
// edit window (editable, DropDown set) or painted text (a drop-down list).
// It keeps the edit text, the list selection and its action in step,
// completes typed text from the items or the shell, shows a grey hint while
// empty and reports every change with the standard combo-box codes.

#include <windows.h>
#include <richedit.h>

#include "toolkit/commandbars/ControlButton.h"

class CKTKControlComboBoxAutoCompleteWnd;
class CKTKPropExchange;
class CKTKControlComboBoxEditCtrl;
class CKTKControlComboBoxList;
class CKTKControlComboBoxPopupBar;

// Selected state of a combo box while the pointer is over its drop-down
// button (1 elsewhere on the control).
constexpr int ktkComboPartButton = 5;

class CKTKControlComboBox : public CKTKControlPopup {
    DECLARE_SERIAL(CKTKControlComboBox)

public:
    // The list is made with the collection (null from the control factory)
    // and its window at once.
    explicit CKTKControlComboBox(CKTKCommandBarsCollection* pCommandBars = nullptr);
    ~CKTKControlComboBox() override;

    // Overrides of the control, in slot order.
    // The edit window follows the enabled state and its colours.
    void OnEnabledChanged() override;
    // Gaining: the edit window takes the focus, the bar tracks with this
    // control selected, CBN_SETFOCUS. Losing without a choice on a closed,
    // non-editable combo: the earlier selection and CBN_SELENDCANCEL; the
    // focus goes back, CBN_KILLFOCUS.
    void SetFocused(BOOL bFocused) override;
    BOOL IsFocused() const override { return m_bFocused; }
    // Places (creating when needed) the edit window inside the text area.
    void SetRect(CRect rc) override;
    // In a popup bar always; elsewhere for the caption styles, else when
    // the combo style asks for a label.
    BOOL IsCaptionVisible() const override;
    BOOL Compare(const CKTKControl* pOther) const override;
    void SetHideFlags(DWORD dwHideFlags) override;
    // CBN_SELENDOK when an item is chosen, then the command.
    void OnExecute() override;
    // Hidden on a vertically docked bar.
    void OnCalcDynamicSize(DWORD dwMode) override;
    void ExecuteKeyboardTip() override;
    void OnThemeChanged() override { m_bDelayReposition = TRUE; }
    void Copy(CKTKControl* pControl, BOOL bRecursive = FALSE) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    BOOL IsFocusable() const override { return TRUE; }
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    // The wheel moves the selection of a focused, closed combo.
    int OnHookMouseWheel(WPARAM wParam, LPARAM lParam) override;
    void SetParent(CKTKCommandBar* pParent) override;
    BOOL OnSetPopup(BOOL bPopup) override;
    // The drop-down button is hot (selected state 5) under the pointer.
    void OnMouseMove(CPoint point) override;
    void OnMouseHover() override {}
    BOOL OnSetSelected(int nSelected) override;
    BOOL IsCustomizeResizeAllowed() const override { return TRUE; }
    // Label + button + 5.
    int GetCustomizeMinWidth() const override { return m_nLabelWidth + m_nThumbWidth + 5; }
    void OnRemoved() override;
    // The action's hint replaces a shown one; its visibility shows or
    // hides the edit window.
    void OnActionChanged(int nProperty) override;
    void OnActionChanging(int nProperty) override;
    // The popup's values, then the combo's; loading applies the editable
    // kind and the shell auto-complete flags.
    void DoPropExchange(CKTKPropExchange* pPX) override;

    // New virtual operations, in slot order.
    // The selected item's text; empty without one.
    virtual CString GetListBoxText() const;
    // Text colour (grey when disabled or showing the hint) and back colour.
    virtual void GetEditCharFormat(CHARFORMAT2W& cf);
    virtual void DrawEditText(CDC* pDC, CRect rcText);
    virtual CString GetDisplayText() const { return GetListBoxText(); }
    // From the edit window's EN_CHANGE: inline completion, the list follows
    // the text, CBN_EDITCHANGE.
    virtual void OnEditChanged();
    // The edit text becomes the selected item's, CBN_SELCHANGE.
    virtual void OnSelChanged();
    virtual CKTKControlComboBoxEditCtrl* CreateEditControl();
    virtual void OnEditFocused(HWND hWndOldFocus);
    virtual void OnEditKillFocus();
    // Room for the edit icon.
    virtual void AdjustEditRect(CRect& rc);
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}

    // TRUE: an edit window (editable); FALSE: painted text.
    void SetDropDown(BOOL bDropDown);
    BOOL GetDropDown() const { return m_pEdit != nullptr; }
    // The edit window's text as last known (re-read when marked stale).
    CString GetEditText() const;
    void SetEditText(const CString& strText);
    // The combo's own hint, else its action's.
    CString GetEditHint() const;
    void SetEditHint(const CString& strHint);
    // The edit text; empty while it is the hint.
    CString GetText() const;
    // An empty text shows the hint, unless the edit window has the focus.
    void SetText(const CString& strText);
    int GetCurSel() const;
    void SetCurSel(int nIndex);
    // 0 turns the shell's auto-complete off.
    void EnableShellAutoComplete(DWORD dwFlags);
    DWORD GetShellAutoCompleteFlags() const { return m_dwShellAutoCompleteFlags; }
    CKTKControlComboBoxAutoCompleteWnd* GetAutoCompleteWnd() const { return m_pAutoCompleteWnd; }
    CKTKControlComboBoxPopupBar* GetComboBoxPopupBar() const;
    BOOL HasComboBoxPopupBar() const { return GetComboBoxPopupBar() != nullptr; }
    // The list's ListIconId, -1 for other drop-downs.
    int GetListIconId() const;
    // The list drop-down, null for other kinds.
    CKTKControlComboBoxList* GetList() const;

    // Items of the list drop-down.
    int AddString(LPCTSTR lpszText, DWORD_PTR dwData = 0);
    int GetCount() const;
    void ResetContent();

    // The list selects the item equal to the text, else shows the nearest
    // items with nothing selected.
    void UpdatePopupSelection();
    // Shown when the control is in a list on a bar with a window and
    // visible.
    void UpdateEditVisibility();

    BOOL GetAutoComplete() const { return m_bAutoComplete; }
    void SetAutoComplete(BOOL bAutoComplete) { m_bAutoComplete = bAutoComplete; }
    int GetEditIconId() const { return m_nEditIconId; }
    void SetEditIconId(int nEditIconId) { m_nEditIconId = nEditIconId; }
    int GetDropDownItemCount() const { return m_nDropDownItemCount; }
    void SetDropDownItemCount(int nCount) { m_nDropDownItemCount = nCount; }
    DWORD GetEditStyle() const { return m_dwEditStyle; }
    void SetEditStyle(DWORD dwEditStyle) { m_dwEditStyle = dwEditStyle; }
    int GetTextLimit() const { return m_nTextLimit; }
    void SetTextLimit(int nTextLimit) { m_nTextLimit = nTextLimit; }
    int GetComboStyle() const { return m_nComboStyle; }
    void SetComboStyle(int nComboStyle) { m_nComboStyle = nComboStyle; }
    // Measured by the paint manager; a change makes the next placement
    // move the edit window.
    int GetLabelWidth() const { return m_nLabelWidth; }
    void SetLabelWidth(int nLabelWidth);
    int GetThumbWidth() const { return m_nThumbWidth; }
    void SetThumbWidth(int nThumbWidth);
    BOOL IsRepositionPending() const { return m_bDelayReposition; }

    // The edit window object (null while not editable).
    CKTKControlComboBoxEditCtrl* GetEditCtrl() const { return m_pEdit; }
    HWND GetEditHwnd() const;
    // An input method composes text in the edit window.
    BOOL IsEditComposing() const;
    // The edit window changed its text: the cache is re-read when asked.
    void MarkEditTextStale() { m_bEditTextStale = TRUE; }
    // The window's text kept when it goes.
    void KeepEditText(const CString& strText)
    {
        m_strEditText = strText;
        m_bEditTextStale = FALSE;
    }
    // Closes the open drop-down (the list ends its tracking).
    void CloseDropDown();
    // The text area: right of the label, left of the drop-down button.
    CRect GetTextRect() const;

private:
    // The hint is what the edit window shows.
    BOOL IsHintShown() const;
    // A shown hint is cleared; an empty edit (unless focused) shows the
    // hint.
    void ClearShownHint();
    void ShowHintWhenEmpty();
    // A focused edit window stays empty for typing: a hint written into it
    // would become part of the typed text.
    BOOL IsEditFocused() const;
    void ApplyCharFormat();
    void DestroyEditWindow();
    // Restores the selection and text of focus time and leaves.
    int OnEscape();
    // Alt+Up, Alt+Down and F4: the drop-down opens or closes.
    void ToggleDropDown();

    int m_nComboStyle = 0;
    CString m_strEditHint;
    DWORD m_dwShellAutoCompleteFlags = 0;
    BOOL m_bAutoComplete = FALSE;
    int m_nEditIconId = 0;
    int m_nDropDownItemCount = 12;
    DWORD m_dwEditStyle = 0;
    int m_nTextLimit = 0;
    mutable CString m_strEditText;
    mutable BOOL m_bEditTextStale = TRUE;
    int m_nSavedSel = -1;
    CString m_strSavedText;
    int m_nStoredSel = -1;
    BOOL m_bFocused = FALSE;
    BOOL m_bSelEndOk = FALSE;
    BOOL m_bIgnoreAutoComplete = FALSE;
    BOOL m_bInSelChange = FALSE;
    int m_nLabelWidth = 0;
    int m_nThumbWidth = 0;
    BOOL m_bDelayReposition = FALSE;
    CKTKControlComboBoxEditCtrl* m_pEdit = nullptr;
    CKTKControlComboBoxAutoCompleteWnd* m_pAutoCompleteWnd = nullptr;
};
