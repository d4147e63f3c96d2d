#pragma once
// CKTKControlEdit: a text box on a bar: an optional label and icon, the
// edit window (a child of the bar, made at the first placing), optional
// spin buttons and an optional buddy button. The control keeps the text,
// so it outlives the window, and shows a grey hint while it is empty.

#include <richedit.h>

#include "toolkit/commandbars/Control.h"

class CKTKControlEditCtrl;
class CKTKControlComboBoxAutoCompleteWnd;

// Parts of the control for its selected (hot) and pressed states.
enum KTKEditPart {
    ktkEditPartNone = 0,
    ktkEditPartBox = 1,
    ktkEditPartSpinUp = 4,
    ktkEditPartSpinDown = 5,
    ktkEditPartBuddy = 6,
};

// Site notifications of an edit control besides the edit codes
// EN_SETFOCUS, EN_KILLFOCUS and EN_CHANGE.
enum KTKEditNotify : UINT {
    // A spin step up or down is about to be applied (the record of every
    // control notification, with the control); a non-zero answer cancels
    // the step.
    ktkEditNotifySpinUp = 0x1008,
    ktkEditNotifySpinDown = 0x1009,
    // Released over the buddy button.
    ktkEditNotifyBuddy = 0x100A,
    // A spin step changed the text.
    ktkEditNotifySpinned = 100,
};

// The clock and timer of the spin buttons' repeat; tests put in their own.
class CKTKEditSpinClock {
public:
    virtual ~CKTKEditSpinClock() = default;
    virtual DWORD GetTickCount();
    virtual void SetTimer(CWnd* pWnd, UINT_PTR nIDEvent, UINT nElapse);
};

// The clock in use (the system's unless a test set one); returns the one
// replaced. Null restores the system's.
CKTKEditSpinClock* KTKSetEditSpinClock(CKTKEditSpinClock* pClock);

class CKTKControlEdit : public CKTKControl {
    DECLARE_SERIAL(CKTKControlEdit)

public:
    // The repeat timer of a held spin button: first after kSpinDelay, then
    // every kSpinInterval.
    static constexpr UINT_PTR kSpinTimer = 0x1B3;
    static constexpr UINT kSpinDelay = 530;
    static constexpr UINT kSpinInterval = 100;

    CKTKControlEdit();
    ~CKTKControlEdit() override;

    // The text the window shows (refreshed from it), empty while that is
    // the hint.
    CString GetEditText() const;
    // An empty text shows the hint, unless the window has the focus. No
    // typing notification.
    void SetEditText(const CString& strText);
    // The control's own hint, else its action's.
    CString GetEditHint() const;
    // A shown old hint is cleared first; an empty text shows the new one.
    void SetEditHint(const CString& strHint);
    // The window shows the hint (not empty and equal to the text).
    BOOL IsHintShown() const;

    BOOL GetReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(BOOL bReadOnly);
    int GetShellAutoCompleteFlags() const { return m_nShellAutoCompleteFlags; }
    // The shell's auto-complete over the window with these flags (0: off).
    void SetShellAutoComplete(int nFlags);
    BOOL GetHasLabel() const { return m_bHasLabel; }
    void SetHasLabel(BOOL bHasLabel) { m_bHasLabel = bHasLabel; }
    DWORD GetEditStyle() const { return m_dwEditStyle; }
    void SetEditStyle(DWORD dwEditStyle) { m_dwEditStyle = dwEditStyle; }
    BOOL IsSpinButtonsVisible() const { return m_bShowSpinButtons; }
    void ShowSpinButtons(BOOL bShow) { m_bShowSpinButtons = bShow; }
    int GetTextLimit() const { return m_nTextLimit; }
    void SetTextLimit(int nTextLimit) { m_nTextLimit = nTextLimit; }
    int GetEditIconId() const { return m_nEditIconId; }
    void SetEditIconId(int nEditIconId) { m_nEditIconId = nEditIconId; }
    int GetBuddyButtonId() const { return m_nBuddyButtonId; }
    void SetBuddyButtonId(int nBuddyButtonId) { m_nBuddyButtonId = nBuddyButtonId; }

    int GetLabelWidth() const { return m_nLabelWidth; }
    // A changed width makes the next placement move the edit window.
    void SetLabelWidth(int nLabelWidth);
    BOOL IsRelayoutPending() const { return m_bDelayReposition; }
    // The next placement destroys the window and makes it again.
    void RecreateEditWindow() { m_bRecreate = TRUE; }

    // Empty unless shown: the spin buttons (upper half up, lower half
    // down) and the buddy button at the right end.
    CRect GetSpinButtonsRect() const;
    CRect GetBuddyButtonRect() const;
    // Where the edit window goes in the control's rectangle.
    CRect GetEditWindowRect();
    CKTKControlEditCtrl* GetEditCtrl() const { return m_pEdit; }
    CKTKControlComboBoxAutoCompleteWnd* GetAutoCompleteWnd() const { return m_pAutoComplete; }

    // Overridden operations of the control, in slot order.
    void OnEnabledChanged() override;
    void SetFocused(BOOL bFocused) override;
    BOOL IsFocused() const override { return m_bFocused; }
    // Makes, re-places and shows or hides the edit window.
    void SetRect(CRect rc) override;
    BOOL IsCaptionVisible() const override;
    BOOL Compare(const CKTKControl* pOther) const override;
    void SetHideFlags(DWORD dwHideFlags) override;
    void ExecuteKeyboardTip() override;
    void OnThemeChanged() override { m_bDelayReposition = TRUE; }
    // EditIconId is not copied.
    void Copy(CKTKControl* pControl, BOOL bRecursive = FALSE) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    BOOL IsFocusable() const override;
    // 0 the bar handles the key, 1 eaten, 2 the edit window takes it.
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    void SetParent(CKTKCommandBar* pParent) override;
    void OnMouseMove(CPoint point) override;
    void OnMouseHover() override;
    BOOL OnSetSelected(int nSelected) override;
    BOOL IsCustomizeResizeAllowed() const override { return TRUE; }
    int GetCustomizeMinWidth() const override { return m_nLabelWidth + 10; }
    void OnRemoved() override;
    // The action's visibility shows or hides the window; its hint replaces
    // a shown one.
    void OnActionChanged(int nProperty) override;
    void OnActionChanging(int nProperty) override;
    // After the control's values: label, width, read-only, hint, shell
    // flags, style, spin buttons, limit, icon and buddy by schema; loading
    // applies the shell flags.
    void DoPropExchange(CKTKPropExchange* pPX) override;

    // New virtual operations, in slot order.
    // The window object (no window yet).
    virtual CKTKControlEditCtrl* CreateEditControl();
    // The edit icon at the left, centred between top and bottom.
    virtual void DrawEditIcon(CDC* pDC, int nLeft, int nTop, int nBottom);
    virtual void OnEditSetFocus(CWnd* pOldWnd);
    virtual void OnEditKillFocus();
    // Leaves room for the edit icon.
    virtual void DeflateEditRect(CRect& rc);
    // The user changed the text: EN_CHANGE to the site.
    virtual void OnEditChanged();
    // Text colour (grey for the hint or when disabled) and back colour.
    virtual void GetCharFormat(CHARFORMAT2W& cf);
    // One step of the spin buttons (direction +1 up, -1 down): the number
    // at the start of the text moves by the step and on to the next
    // multiple of it, kept within the int range.
    virtual void OnSpin(int nStep, int nDirection);

    // Stores the text and shows it in the window, quietly.
    void SetEditWindowText(const CString& strText);
    // Shown while the control is in a list, on a bar with a window, and
    // visible.
    void ShowEditWindow();
    // The window's text (when it changed) into the stored text.
    void RefreshText() const;
    // Set by the window on every text change.
    void SetTextChanged() { m_bTextChanged = TRUE; }

protected:
    // The held spin button repeats; the loop ends on the button-up, on a
    // lost capture and on WM_QUIT (posted again).
    void TrackSpinButtons(CPoint point);
    // Released over the button: notification 0x100A.
    void TrackBuddyButton();
    // The part under a point of the bar: spin halves, buddy, else the box.
    int HitTestPart(CPoint point) const;
    void DestroyEditWindow();
    // A window showing the hint is emptied; an empty one (unless focused)
    // shows the hint again, in grey.
    void ClearShownHint();
    void ShowHintWhenEmpty();
    // A focused window stays empty for typing: a hint written into it
    // would become part of the typed text.
    BOOL IsEditFocused() const;

    CKTKControlEditCtrl* m_pEdit = nullptr;
    BOOL m_bHasLabel = FALSE;
    BOOL m_bReadOnly = FALSE;
    int m_nLabelWidth = 0;
    BOOL m_bDelayReposition = FALSE;
    BOOL m_bRecreate = FALSE;
    CString m_strEditHint;
    BOOL m_bFocused = FALSE;
    CString m_strTextOnFocus;
    mutable CString m_strText;
    mutable BOOL m_bTextChanged = TRUE;
    CKTKControlComboBoxAutoCompleteWnd* m_pAutoComplete = nullptr;
    int m_nShellAutoCompleteFlags = 0;
    DWORD m_dwEditStyle = 0;
    BOOL m_bShowSpinButtons = FALSE;
    int m_nEditIconId = 0;
    int m_nTextLimit = 0;
    int m_nBuddyButtonId = 0;
};
