#pragma once
// CKTKCommandBarAnimation: keeps a bitmap of a bar's client area, paints
// the window from it and, with animation on, turns the redraw of a part of
// the bar into a short cross-fade from the old pixels to the new ones.

#include <windows.h>

#include <memory>
#include <vector>

#include "framework/Gdi.h"

class CKTKCommandBar;

class CKTKCommandBarAnimation {
public:
    static constexpr UINT_PTR kTimerId = 707907;
    static constexpr UINT kTimerElapse = 50;
    // A fade shows steps 1 to 5 blended and ends on the new image at 6.
    static constexpr int kLastStep = 6;

    // One running cross-fade: the old and new pixels of its rectangle as
    // 32-bit DIB sections.
    class CAnimateInfo {
    public:
        CAnimateInfo(CRect rc);
        ~CAnimateInfo();
        CAnimateInfo(const CAnimateInfo&) = delete;
        CAnimateInfo& operator=(const CAnimateInfo&) = delete;

        HBITMAP hNew = nullptr;
        BYTE* pNewBits = nullptr;
        HBITMAP hOld = nullptr;
        BYTE* pOldBits = nullptr;
        CRect rc;
        int nStep = 1;
        std::vector<CRect> arrExcluded;
    };

    explicit CKTKCommandBarAnimation(CKTKCommandBar* pBar);
    ~CKTKCommandBarAnimation();
    CKTKCommandBarAnimation(const CKTKCommandBarAnimation&) = delete;
    CKTKCommandBarAnimation& operator=(const CKTKCommandBarAnimation&) = delete;

    // Null redraws the whole bar at the next paint.
    void RedrawRect(LPCRECT lpRect, BOOL bAnimate);
    void OnPaint(CDC* pDC, CRect rcInvalid);
    void OnAnimationTimer();
    void OnDestroy();
    void StopAnimations();

    // The bar's own switch or the paint manager's animate-all-bars option.
    BOOL IsAnimationEnabled() const;
    void SetAnimationEnabled(BOOL bEnabled) { m_bAnimationEnabled = bEnabled; }
    BOOL IsAnimationEnabledOwn() const { return m_bAnimationEnabled; }
    void SetPaintThroughCache(BOOL bPaintThroughCache) { m_bPaintThroughCache = bPaintThroughCache; }
    int GetAnimationCount() const { return static_cast<int>(m_arrAnimations.size()); }

private:
    // The next paint draws the rectangle (null: the whole bar) into the
    // cache.
    void RepaintLater(LPCRECT lpRect);
    void AddAnimation(CDC* pDC, std::unique_ptr<CAnimateInfo> pInfo);
    void ClipAnimations(CRect rc, BOOL bExclude);
    void DrawStep(CDC* pDC, CAnimateInfo* pInfo);
    void DeleteCache();
    void KillAnimationTimer();
    CRect GetClientRect() const;

    CKTKCommandBar* m_pBar;
    CBitmap m_bmpCache;
    BOOL m_bRepaintPending = FALSE;
    UINT_PTR m_nTimer = 0;
    BOOL m_bAnimationEnabled = FALSE;
    BOOL m_bPaintThroughCache = FALSE;
    std::vector<std::unique_ptr<CAnimateInfo>> m_arrAnimations;
};
