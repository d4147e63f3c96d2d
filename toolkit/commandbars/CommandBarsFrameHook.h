#pragma once
// CKTKCommandBarsFrameHook: the command bars draw their site's non-client
// frame. Hooked in front of the site's window procedure, it computes the
// client area, the window region and the hit-test codes of a frame whose
// look comes from the frame paint manager, and replaces the system caption
// buttons by controls it lays out, hot-tracks and presses itself. A ribbon
// that shows its caption area draws the caption; on a composited desktop
// the glass frame is extended instead of drawn.

#include <windows.h>

#include "framework/GeometryTypes.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/foundation/HookManager.h"

class CDC;
class CKTKCommandBar;
class CKTKCommandBarsCollection;
class CKTKControls;
class CKTKFramePaintManager;
class CKTKNotifySink;
class CKTKPaintManager;

// Timers the hook sets on the frame window.
enum KTKFrameHookTimer : UINT_PTR {
    ktkFrameTimerHotButton = 44209,    // drops the hot caption button once the mouse left it
    ktkFrameTimerRefreshStyle = 44241, // the frame style again after a z-order change
};

// The task bar's state as SHAppBarMessage(ABM_GETSTATE) gives it; tests put
// in their own. Returns the one it replaces (null restores the system's).
using PFNKTKTASKBARSTATE = UINT_PTR (*)();
PFNKTKTASKBARSTATE KTKSetTaskBarStateQuery(PFNKTKTASKBARSTATE pfnQuery);

class CKTKCommandBarsFrameHook : public CKTKHookManagerHookAble {
public:
    // A caption button: a system command and, as its help id, the hit-test
    // code the frame reports over it.
    class CControlCaptionButton : public CKTKControl {
    public:
        CControlCaptionButton(CKTKCommandBarsFrameHook* pFrameHook, int nCommand, int nHitTest);
        int GetSelected() const override;
        int GetPressed() const override;

    private:
        CKTKCommandBarsFrameHook* m_pFrameHook;
    };

    CKTKCommandBarsFrameHook();
    ~CKTKCommandBarsFrameHook() override;

    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

    // Switches the owner-drawn frame of the collection's site on, or off
    // for null.
    void EnableFrame(CKTKCommandBarsCollection* pCommandBars);
    // The layout at the frame's next idle pass.
    void DelayRecalcFrame();
    void RecalcFrameLayout();
    void RedrawFrame();
    void RedrawRibbonBar();

    // The caption's height with the border: the ribbon's when it draws the
    // caption, else the frame look's.
    int GetCaptionHeight() const;
    // FALSE while a visible ribbon docked at the top shows its caption area
    // (except on a minimised child).
    BOOL IsStandardCaption() const;
    // The frame look draws the visible themed status bar into the frame;
    // pnHeight receives its height.
    BOOL GetStatusBarHeight(int* pnHeight = nullptr) const;
    CKTKFramePaintManager* GetFramePaintManager() const;
    // The collection's.
    CKTKPaintManager* GetPaintManager() const;

    // Laid out by UpdateFrameCaptionButtons: close, maximise, restore,
    // minimise, right to left in window coordinates.
    CKTKControls* GetCaptionButtons() const { return m_pCaptionButtons; }
    // Lays the caption buttons out for the frame's style and size.
    void UpdateFrameCaptionButtons();
    // The window region, or on glass the frame's margins, for the frame's
    // size and style now (the top dock bar's height included).
    void UpdateFrameRegion();
    CControlCaptionButton* GetHotButton() const { return m_pHotButton; }
    BOOL IsCaptionButtonPressed() const { return m_bButtonPressed; }

    HWND GetSafeHwnd() const { return m_hWndFrame; }
    CKTKCommandBarsCollection* GetCommandBars() const { return m_pCommandBars; }
    CKTKCommandBar* GetRibbonBar() const { return m_pRibbonBar; }
    BOOL IsFrameEnabled() const { return m_bEnabled; }
    BOOL IsActive() const { return m_bActive; }
    BOOL IsDwmEnabled() const { return m_bDwmEnabled; }
    int GetFrameBorder() const { return m_nFrameBorder; }

    // The glass margin takes in the top dock bar as well.
    BOOL m_bGlassOverTopDockBar = FALSE;

    // "WM_GETFRAMEHOOK": a hooked frame answers its hook's address.
    static UINT GetFrameHookMessage();
    // The z-order of a window changed: a hooked frame refreshes its style
    // shortly after. The procedure of the process-wide event hook.
    static void CALLBACK OnWinEvent(HWINEVENTHOOK hWinEventHook, DWORD dwEvent, HWND hWnd, LONG idObject,
                                    LONG idChild, DWORD dwEventThread, DWORD dwmsEventTime);
    // Some frame holds a reference on the event hook.
    static BOOL IsWinEventHookInstalled();

protected:
    void OnResourceImagesChanged(DWORD dwNotifyCode, WPARAM wParam, LPARAM lParam);

private:
    void SetFrameRegion(int cx, int cy, BOOL bForce);
    // The system drops its own caption state: the bits that make it draw
    // one go for a moment while the client area is computed again.
    void RefreshFrameStyle();
    BOOL IsCompositionWanted() const;
    void UpdateWinEventHook();
    // The visible caption button under a window point; bEnabledOnly skips
    // disabled ones.
    CControlCaptionButton* HitTestCaptionButton(CPoint ptWindow, BOOL bEnabledOnly) const;
    void SetHotButton(CControlCaptionButton* pButton);
    void TrackCaptionButton(CControlCaptionButton* pButton);
    void DrawFrameOnWindow();
    CPoint ScreenToFrame(CPoint pt) const;
    CRect GetFrameWindowRect() const;

    void OnNcCalcSize(LPARAM lParam, LRESULT& lResult);
    LRESULT OnNcHitTest(LPARAM lParam);
    void OnNcActivate(WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    void OnGetMinMaxInfo(LPARAM lParam);

    int m_nStyleChangeGuard = 0;
    HWND m_hWndFrame = nullptr;
    CKTKCommandBar* m_pRibbonBar = nullptr;
    CKTKCommandBarsCollection* m_pCommandBars = nullptr;
    BOOL m_bActive = TRUE;
    CSize m_szFrameRegion;
    BOOL m_bDelayRecalcFrame = FALSE;
    CKTKControls* m_pCaptionButtons;
    CControlCaptionButton* m_pHotButton = nullptr;
    BOOL m_bButtonPressed = FALSE;
    // The flag of the caption-button loop running, set when the hook goes.
    BOOL* m_pbDeleted = nullptr;
    BOOL m_bEnabled = FALSE;
    int m_nSkipNCPaint = 0;
    BOOL m_bInUpdateRegion = FALSE;
    int m_nFrameBorder = 0;
    BOOL m_bDwmEnabled = FALSE;
    UINT m_nMsgUpdateSkinState;
    UINT m_nMsgQuerySkinState;
    CKTKNotifySink* m_pSink;
    BOOL m_bWinEventReference = FALSE;
};
