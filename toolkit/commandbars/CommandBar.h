#pragma once
// CKTKCommandBar: a command bar as controls and the paint manager see it,
// before it has a window: its kind, place, text orientation and icon and
// button sizes, and the paint manager it draws with.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/Gdi.h"
#include "framework/String.h"
#include "toolkit/commandbars/CommandBarTypes.h"

class CKTKCommandBarsCollection;
class CKTKControl;
class CKTKControls;
class CKTKPaintManager;
class CWnd;

// Layout flags of a bar.
enum KTKBarLayoutFlags {
    ktkBarLayoutPending = 0x1,
    ktkBarRedrawPending = 0x2,
};

class CKTKCommandBar : public CCmdTarget {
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
    // The bar has no window yet: its client area is the size its layout
    // gave it.
    void GetClientRect(LPRECT lpRect) const { ::SetRect(lpRect, 0, 0, m_szClient.cx, m_szClient.cy); }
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
    void DelayRedraw() { m_dwLayoutFlags |= ktkBarRedrawPending; }

    // The bar's own paint manager when set, else the collection's, else
    // the process default.
    CKTKPaintManager* GetPaintManager() const;
    // Takes one reference; null returns to the default.
    void SetPaintManager(CKTKPaintManager* pPaintManager);

protected:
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
