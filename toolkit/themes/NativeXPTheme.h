#pragma once
// CKTKNativeXPTheme: bars, buttons, grippers and separators (and menus,
// where the visual style has popup-menu parts) drawn with the operating
// system's visual style. Without an active style every slot draws as the
// classic look.

#include <memory>

#include "toolkit/themes/DefaultTheme.h"

class CKTKNativeXPTheme : public CKTKDefaultTheme {
    DECLARE_DYNAMIC(CKTKNativeXPTheme)

public:
    // pfnMakeTable, when given, makes each wrapper's own function table
    // (tests fill them); otherwise the wrappers use the system's.
    explicit CKTKNativeXPTheme(CKTKWinThemeFunctionTable* (*pfnMakeTable)() = nullptr);
    ~CKTKNativeXPTheme() override;

    void DrawSplitButtonFrame(CDC* pDC, CKTKControl* pControl, CRect rc) override;
    void FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar) override;
    COLORREF GetRectangleTextColor(const KTKControlDrawState& state) override;
    void DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state) override;
    CSize DrawCommandBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar* pBar, CKTKControl* pControl, BOOL bDraw) override;
    void AdjustExcludeRect(CRect& rc, CKTKControl* pControl, BOOL bVertical) override;
    void RefreshMetrics() override;
    CSize DrawDialogBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw) override;
    void FillPopupIconColumn(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    int GetBaseTheme() override { return 3; }
    int GetPopupIconColumnWidth(CKTKCommandBar* pBar) override;
    void DrawControlEntry(CDC* pDC, CKTKControl* pControl) override;
    COLORREF GetControlTextColor(CKTKControl* pControl) override;
    void FillDockBar(CDC* pDC, CKTKDockBar* pDockBar) override;
    CSize DrawSpecialControl(CDC* pDC, KTKSpecialControl nKind, CKTKControl* pControl, CKTKCommandBar* pBar,
                             BOOL bDraw, DWORD_PTR dwData) override;
    void DrawControlMDIButton(CDC* pDC, CKTKControl* pControl) override;
    using CKTKDefaultTheme::DrawCheckDot;
    using CKTKDefaultTheme::DrawCheckMark;
    void DrawCheckMark(CDC* pDC, CRect rc, BOOL bEnabled, COLORREF clr) override;
    void DrawCheckDot(CDC* pDC, CRect rc, BOOL bEnabled, COLORREF clr) override;
    void DrawControlEditFrame(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected) override;
    void DrawComboBoxButton(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bDropped) override;
    void DrawEditSpinButtons(CDC* pDC, CKTKControlEdit* pEdit) override;

    // Both the rebar and the tool-bar styles were in use at the last
    // RefreshMetrics.
    BOOL IsThemeActive();
    BOOL HasMenuTheme() const { return m_themeMenu->GetThemeHandle() != nullptr; }

    CKTKWinThemeWrapper* m_themeRebar;
    CKTKWinThemeWrapper* m_themeToolBar;
    CKTKWinThemeWrapper* m_themeComboBox;
    CKTKWinThemeWrapper* m_themeWindow;
    CKTKWinThemeWrapper* m_themeSpin;
    CKTKWinThemeWrapper* m_themeMenu;
    COLORREF m_clrEdgeShadow = 0;
    COLORREF m_clrEdgeHighlight = 0;
    BOOL m_bFlatMenus = TRUE;
    COLORREF m_clrHotText = 0;
    COLORREF m_clrPressedText = 0;

private:
    // A popup on a flat menu bar is drawn in the selection colours while
    // it is hot, open or pressed.
    BOOL IsFlatMenuBarPopup(CKTKControl* pControl);
    BOOL IsFlatMenuBarHighlight(CKTKControl* pControl);
    // The caption of a floating bar in the style's small caption.
    CSize DrawFloatingCaption(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw);
    // The rebar background laid over the rectangle rcLayout (client
    // coordinates) and shown only inside rcClip.
    void DrawRebarBackground(CDC* pDC, CRect rcLayout, CRect rcClip);

    BOOL m_bThemeActive = FALSE;
};
