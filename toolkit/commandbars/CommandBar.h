#pragma once
// CKTKCommandBar: the window base of every bar: its kind, place, text
// orientation, icon and button sizes and paint manager, and, once it has a
// window, its painting, redraws and the hot-tracked selection.

#include <windows.h>

#include <memory>

#include "framework/Gdi.h"
#include "framework/String.h"
#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBarTypes.h"

class CKTKCommandBarsCollection;
class CKTKControl;
class CKTKControls;
class CKTKCommandBarAnimation;
class CKTKPaintManager;

// Layout flags of a bar.
enum KTKBarLayoutFlags {
    ktkBarLayoutPending = 0x1,
    ktkBarRedrawPending = 0x2,
};

// Site messages of a bar.
// The selected control changed: wParam the control or 0, lParam 0.
constexpr UINT WM_KTK_CONTROLSELECTED = 10326;

class CKTKCommandBar : public CWnd {
    DECLARE_SERIAL(CKTKCommandBar)

public:
    explicit CKTKCommandBar(KTKBarType barType = ktkBarTypeNormal, CKTKCommandBarsCollection* pCommandBars = nullptr);
    ~CKTKCommandBar() override;

    KTKBarType GetType() const { return m_barType; }
    KTKBarPosition GetPosition() const { return m_barPosition; }
    void SetPosition(KTKBarPosition barPosition) { m_barPosition = barPosition; }
    // Ribbons answer TRUE; nothing else is known as a ribbon.
    virtual BOOL IsRibbonType() const { return FALSE; }
    BOOL IsVerticalPosition() const { return m_barPosition == ktkBarLeft || m_barPosition == ktkBarRight; }

    CString GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& strTitle) { m_strTitle = strTitle; }
    // The window's client area; without a window the size its layout gave
    // it.
    void GetClientRect(LPRECT lpRect) const;
    void SetClientSize(CSize size) { m_szClient = size; }

    int GetTextOrientation() const { return m_nTextOrientation; }
    void SetTextOrientation(int nTextOrientation) { m_nTextOrientation = nTextOrientation; }

    // The bar's own icon size when set, else the collection's options, else
    // the paint manager's automatic size (16 x 16 without a collection).
    CSize GetIconSize() const;
    void SetIconSize(CSize size) { m_szIcons = size; }
    CSize GetLargeIconSize(BOOL bAutoSize) const;
    CSize GetAutoIconSize(BOOL bLarge) const;
    // The bar's own button size when set, else the icon size + 6.
    CSize GetButtonSize() const;
    void SetButtonSize(CSize size) { m_szButtons = size; }
    // 2 follows the collection's option; 0 and 1 override it.
    void SetShowTextBelowIcons(int nShow) { m_nShowTextBelowIcons = nShow; }
    BOOL IsTextBelowIcons() const;

    // The collection's site (null without a collection; the owner windows
    // of context popups come with tracking).
    CWnd* GetSite() const;
    // The window that receives the bar's commands and notifications.
    CWnd* GetOwnerSite() const { return GetSite(); }
    // Docked at the top while the collection draws the frame.
    BOOL IsTopWithFrameTheme() const;
    // The rectangle meets the glass caption of a composited frame; only
    // ribbons have one.
    virtual BOOL IsCompositedRect(const CRect&) const { return FALSE; }

    // The collection's cue state; shown without a collection.
    virtual BOOL IsKeyboardCuesVisible() const;

    CKTKCommandBarsCollection* GetCommandBars() const { return m_pCommandBars; }
    CKTKControls* GetControls() const { return m_pControls; }
    KTKButtonStyle GetDefaultButtonStyle() const { return m_defaultButtonStyle; }
    void SetDefaultButtonStyle(KTKButtonStyle buttonStyle) { m_defaultButtonStyle = buttonStyle; }
    // -1: the control's own enabled value holds.
    virtual int GetControlEnabledOverride(CKTKControl*) const { return -1; }
    DWORD GetLayoutFlags() const { return m_dwLayoutFlags; }
    void DelayLayout() { m_dwLayoutFlags |= ktkBarLayoutPending; }
    virtual void DelayRedraw() { m_dwLayoutFlags |= ktkBarRedrawPending; }

    // Selection: mode 0 by the mouse (arms the hover timer), 1 or more by
    // the keyboard; -1 clears it.
    virtual BOOL SetSelected(int nIndex, int nMode = 0);
    int GetSelected() const { return m_nSelected; }
    int GetKeyboardSelected() const { return m_nKeyboardSelected; }
    virtual BOOL IsBarVisible() const { return FALSE; }
    virtual void ClearSelection() { SetSelected(-1, 0); }
    // Tells the site and the status bar about the newly selected control.
    virtual void OnControlSelected(BOOL bSelected, CKTKControl* pControl);
    // Null redraws the whole bar. While redraws are delayed it only marks
    // one pending.
    virtual void Redraw(LPCRECT lpRect = nullptr, BOOL bAnimate = FALSE);
    virtual void DrawCommandBar(CDC* pDC, CRect rcClipBox);
    virtual CRect GetBorders();
    virtual void FillCommandBarEntry(CDC* pDC);
    void BeginDelayRedraw() { m_nDelayRedraw++; }
    void EndDelayRedraw() { m_nDelayRedraw--; }
    // The visible control under a client point, else null.
    CKTKControl* HitTest(CPoint point) const;
    CKTKCommandBarAnimation* GetAnimation() const { return m_pAnimation.get(); }
    void SetStatusText(const CString& strText);

    static constexpr UINT_PTR kHoverTimer = 112223;
    static constexpr UINT kHoverDelay = 300;

    // The bar's own paint manager when set, else the collection's, else
    // the process default.
    CKTKPaintManager* GetPaintManager() const;
    // Takes one reference; null returns to the default.
    void SetPaintManager(CKTKPaintManager* pPaintManager);

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    KTKBarType m_barType;
    KTKBarPosition m_barPosition;
    int m_nTextOrientation = ktkBarTextAuto;
    CSize m_szIcons{0, 0};
    CSize m_szButtons{0, 0};
    int m_nShowTextBelowIcons = 2;
    CString m_strTitle;
    CSize m_szClient{0, 0};
    CKTKPaintManager* m_pPaintManager = nullptr;
    CKTKCommandBarsCollection* m_pCommandBars;
    CKTKControls* m_pControls;
    KTKButtonStyle m_defaultButtonStyle = ktkButtonAutomatic;
    DWORD m_dwLayoutFlags = 0;
    int m_nSelected = -1;
    int m_nKeyboardSelected = 0;
    int m_nStatusTextControl = -1;
    BOOL m_bHoverOpensPopup = TRUE;
    int m_nDelayRedraw = 0;
    std::unique_ptr<CKTKCommandBarAnimation> m_pAnimation;
};

// A popup bar as the paint manager reads it.
class CKTKPopupBar : public CKTKCommandBar {
    DECLARE_SERIAL(CKTKPopupBar)

public:
    explicit CKTKPopupBar(CKTKCommandBarsCollection* pCommandBars = nullptr);

    // The icon column is twice as wide.
    BOOL GetDoubleGripper() const { return m_bDoubleGripper; }
    void SetDoubleGripper(BOOL bDoubleGripper) { m_bDoubleGripper = bDoubleGripper; }

private:
    BOOL m_bDoubleGripper = FALSE;
};
