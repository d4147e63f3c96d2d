#pragma once
// CKTKMouseManager: the thread's mouse hook and the bars tracked on the
// thread (outermost first, innermost popup last): clicks outside them close
// them, repeated moves are swallowed while they are open, and windows can
// be watched for the pointer leaving them. One per UI thread, made on first
// use and deleted with the thread's local data.

#include <windows.h>

#include "framework/CollectionsArray.h"
#include "framework/GeometryTypes.h"
#include "framework/ProcessLocal.h"

class CKTKCommandBar;

class CKTKMouseManager : public CNoTrackObject {
public:
    class CTrackArray : public CArray<CKTKCommandBar*, CKTKCommandBar*> {};
    class CTrustedArray : public CArray<HWND, HWND> {};

    CKTKMouseManager();
    ~CKTKMouseManager() override;
    CKTKMouseManager(const CKTKMouseManager&) = delete;
    CKTKMouseManager& operator=(const CKTKMouseManager&) = delete;

    // A bar entering tracking; the hot bar of an earlier selection loses
    // it when the first bar comes.
    void AddTrackedBar(CKTKCommandBar* pBar);
    // The last bar leaving makes the window under the pointer see a fresh
    // move.
    void RemoveTrackedBar(CKTKCommandBar* pBar);
    BOOL IsTrackedBar(CKTKCommandBar* pBar) const;
    CTrackArray& GetTrackArray() { return m_arrTracked; }
    BOOL IsTracking() const { return m_arrTracked.GetSize() > 0; }
    // Other bars ignore hot-tracking while bars track: TRUE for a null,
    // locked or untracked bar when any bar is tracked.
    BOOL IsBlockedByTracking(CKTKCommandBar* pBar) const;
    // Locks (or unlocks) every tracked bar around a nested popup.
    void LockTrackRecurse(BOOL bLock);
    // Closes every tracked bar.
    void SendTrackLost();
    // With the outer bars locked, closes only the unlocked inner ones.
    void SendTrackLostRecurse();
    // The tracked bar owning a screen point, innermost first; null if none.
    CKTKCommandBar* HitTestTrackedBars(CPoint point) const;

    // Clicks in trusted windows never close the tracked bars.
    void AddTrustedWindow(HWND hWnd) { m_arrTrusted.Add(hWnd); }
    void RemoveTrustedWindow(HWND hWnd);

    // For a bar's modal loop: TRUE when the button-down message ends the
    // tracking (it stays queued for its window).
    BOOL PreviewTrackingMessage(CKTKCommandBar* pBar, const MSG* pMsg) const;

    // Posts WM_MOUSELEAVE to the window once the pointer is off it (or its
    // top parent is inactive), checked every 50 ms.
    void TrackMouseLeave(HWND hWnd);
    static BOOL IsTopParentActive(HWND hWnd);

    // Raised by the bars' modal operations while they run.
    void LockMouseMove() { m_nLock++; }
    void UnlockMouseMove() { m_nLock--; }
    BOOL IsMouseLocked() const { return m_nLock > 0; }
    // Forgets the last pointer position and sets the pointer where it is,
    // so that the window under it sees a fresh move.
    void RefreshMousePosition();

    // The bar that last selected a control.
    CKTKCommandBar* GetSelected() const { return m_pSelected; }
    void SetSelected(CKTKCommandBar* pBar) { m_pSelected = pBar; }
    // Popups expanded: the next left button-up is eaten once.
    BOOL IsForceExpanded() const { return m_bForceExpanded; }
    void SetForceExpanded(BOOL bForceExpanded);

    // The mouse hook's work for a message at a screen point: TRUE swallows
    // it (a repeated move while tracking, the button-up after expanding);
    // while bars track, clicks outside them close them.
    BOOL ProcessMouseMessage(UINT nMessage, CPoint point);

    static constexpr UINT_PTR kMouseLeaveTimer = 113341;
    static constexpr UINT kMouseLeaveInterval = 50;

private:
    static LRESULT CALLBACK MouseProc(int nCode, WPARAM wParam, LPARAM lParam);
    static void CALLBACK MouseLeaveTimerProc(HWND hWnd, UINT nMsg, UINT_PTR nIDEvent, DWORD dwTime);
    void OnTrackedMouseMessage(UINT nMessage, CPoint point);
    // A visible trusted window or an IME window under the point.
    BOOL IsTrustedPoint(CPoint point) const;

    int m_nLock = 0;
    CTrackArray m_arrTracked;
    CTrustedArray m_arrTrusted;
    HHOOK m_hHookMouse = nullptr;
    CKTKCommandBar* m_pSelected = nullptr;
    HWND m_hWndLeaveTrack = nullptr;
    BOOL m_bForceExpanded = FALSE;
    BOOL m_bIgnoreLButtonUp = FALSE;
    // Shared by every thread, as the system repeats moves per desktop.
    static CPoint s_ptMouse;
};

// The calling thread's mouse manager, made on first use.
CKTKMouseManager* KTKGetMouseManager();
// The calling thread's mouse manager when it has one, else null.
CKTKMouseManager* KTKGetMouseManagerNA();
