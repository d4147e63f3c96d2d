#pragma once
// CKTKControlCustom: an ordinary child window of the application hosted on
// a bar. The window is re-parented to the bar, placed in the control's
// rectangle less the borders, shown and hidden with the control, and its
// mouse moves reach the bar so hot-tracking works over it. Without a
// window (or while it is hidden) the control is a plain button.

#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/foundation/HookManager.h"

class CKTKCommandBarsCollection;

class CKTKControlCustom : public CKTKControlButton, public CKTKHookManagerHookAble {
    DECLARE_SERIAL(CKTKControlCustom)

public:
    // What a vertical layout does to the control.
    enum VerticalOption {
        // The whole control hides.
        kVerticalHideControl = 0,
        // The control stays as a button; its window hides.
        kVerticalHideWindow = 2,
    };

    CKTKControlCustom();
    ~CKTKControlCustom() override;

    // Hosts the window: its current size becomes ControlSize, and the
    // control watches its messages. A null window detaches the current
    // one (which stays where it is).
    void SetControl(CWnd* pWnd);
    HWND GetControl() const { return m_hwndControl; }
    CRect GetBorders() const { return m_rcBorders; }
    void SetBorders(CRect rcBorders) { m_rcBorders = rcBorders; }
    CSize GetControlSize() const { return m_szControl; }
    void SetControlSize(CSize szControl) { m_szControl = szControl; }
    int GetVerticalOptions() const { return m_nVerticalOptions; }
    void SetVerticalOptions(int nVerticalOptions) { m_nVerticalOptions = nVerticalOptions; }
    // The child id that finds the window again after loading.
    int GetControlId() const { return m_nControlId; }
    void SetControlId(int nControlId) { m_nControlId = nControlId; }

    // The window's state follows the control's.
    void OnEnabledChanged() override;
    // Re-parents the window to the bar and places it inside the borders.
    void SetRect(CRect rc) override;
    void SetHideFlags(DWORD dwHideFlags) override;
    // ControlSize plus the borders while the window shows; else a button.
    CSize GetSize(CDC* pDC) override;
    // Nothing while the window is visible (it paints itself).
    void Draw(CDC* pDC) override;
    void OnCalcDynamicSize(DWORD dwMode) override;
    // Loading a ControlId finds its window under the collection the
    // exchange's bar-state record names.
    void DoPropExchange(CKTKPropExchange* pPX) override;
    // Shares the window; the window-shown flag is not copied.
    void Copy(CKTKControl* pControl, BOOL bRecursive = FALSE) override;
    // Ignored over the visible window outside customize mode.
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    // Customization drops it only onto popup bars.
    BOOL IsCustomizeDragOverAvail(CKTKCommandBar* pBar, CPoint point, int& nDropEffect) override;
    void OnRemoved() override;
    void OnActionChanged(int nProperty) override;
    // Mouse moves over the window go to the bar; every message stays the
    // window's.
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

    // Shows the window while the control is visible and may show it;
    // hides it otherwise. Only for a window already on the control's bar.
    void ShowHostedWindow();
    // The child with the id under the collection's site, else under each
    // of its bars in order; null when none has it.
    static HWND FindControlWindow(CKTKCommandBarsCollection* pCommandBars, int nControlId);

private:
    // Hosts the window and watches it (a window another custom control
    // shares is watched by each).
    void AttachWindow(HWND hWnd);

    HWND m_hwndControl = nullptr;
    CRect m_rcBorders{0, 0, 0, 0};
    BOOL m_bControlVisible = TRUE;
    CSize m_szControl{0, 0};
    int m_nVerticalOptions = kVerticalHideControl;
    int m_nControlId = 0;
};
