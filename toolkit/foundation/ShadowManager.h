#pragma once
// Soft shadows of popups: small pop-up windows along the right and bottom
// edges of an owner window (and in its corner when the owner has a complex
// region). With layered windows they carry a per-pixel alpha gradient,
// otherwise they are plain 2-pixel bands of the button-shadow colour. Each
// shadow watches its owner through the hook manager to hide, show and go
// with it.

#include <windows.h>

#include "framework/CollectionsList.h"
#include "framework/Wnd.h"
#include "toolkit/foundation/HookManager.h"

// Reference counted: the creator holds the first reference and every
// shadow window one more.
class CKTKShadowManager : public CCmdTarget {
public:
    // Bit 0: shadows even without alpha support or with the system's drop
    // shadows off, and layered shadows at half the alpha. Bit 1: shadows
    // are clipped by the caller's exclusion rectangle (AddShadowsForRect
    // needs both bits).
    static constexpr DWORD kShadowAlways = 0x1;
    static constexpr DWORD kShadowClip = 0x2;

    class CShadowWnd : public CWnd, public CKTKHookManagerHookAble {
    public:
        explicit CShadowWnd(CKTKShadowManager* pManager);
        ~CShadowWnd() override;

        // Creates the window when it has none and places it along the side
        // (0 right, 1 bottom, 2 corner) of the owner rectangle (screen).
        BOOL Create(int nSide, int nLeft, int nTop, int nRight, int nBottom);
        using CWnd::Create;
        // Widens the new shadow over the listed shadows it meets.
        void JoinAdjacent();
        // Cuts the part of the rectangle (screen) that covers the shadow.
        void ExcludeRect(CRect rcExclude);
        // Follows the owner's visibility and destruction.
        int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

        // The colour part of a pixel: each channel of the colour times f.
        static DWORD ScaleColor(COLORREF clr, double f);
        // The 32-bit pixels of the layered shadow of cx by cy, bottom row
        // first; pixels outside the gradient stay transparent.
        void DrawShadowBits(DWORD* pBits, int cx, int cy) const;

        int m_nSide = 0;
        BOOL m_bRegion = FALSE;
        CWnd* m_pOwner = nullptr;
        int m_nLevel = 0;
        BOOL m_bFixed = FALSE;
        CKTKShadowManager* m_pManager;

    protected:
        afx_msg BOOL OnEraseBkgnd(CDC* pDC);
        afx_msg void OnPaint();
        afx_msg void OnSize(UINT nType, int cx, int cy);
        afx_msg LRESULT OnNcHitTest(CPoint point);

        DECLARE_MESSAGE_MAP()
    };

    typedef CList<CShadowWnd*, CShadowWnd*> CShadowList;
    typedef BOOL(WINAPI* PFNUPDATELAYEREDWINDOW)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*,
                                                  DWORD);

    CKTKShadowManager();
    ~CKTKShadowManager() override;

    void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
    DWORD GetFlags() const { return m_dwFlags; }
    void SetShadowColor(COLORREF clr) { m_clrShadow = clr; }

    // The shadows of a popup; rcExclude is clipped off with flag bit 1, and
    // shadows clip the owners of the same level.
    void AddShadows(CWnd* pOwner, const RECT& rcExclude, int nLevel);
    void AddShadowsForRect(int nLeft, int nTop, int nRight, int nBottom, CWnd* pOwner);
    void RemoveShadow(CWnd* pOwner);
    // The owner has grown by dx in width and dy in height.
    void OffsetShadow(CWnd* pOwner, int dx, int dy);

    CShadowWnd* CreateShadow(int nSide, RECT rcOwner, RECT rcExclude, CWnd* pOwner, BOOL bFixed, int nLevel);
    void DestroyShadow(CShadowWnd* pShadow);

    // Not a low-colour display, and layered windows can be updated.
    BOOL IsAlphaShadowAvailable() const;

protected:
    int GetShadowThickness() const { return m_bAlphaShadow ? 4 : 2; }

    BOOL m_bUseSaveBits = TRUE;
    PFNUPDATELAYEREDWINDOW m_pfnUpdateLayeredWindow = nullptr;
    CShadowList m_lstShadow{10};
    BOOL m_bAlphaShadow = FALSE;
    DWORD m_dwFlags = 0;
    COLORREF m_clrShadow = RGB(0, 0, 0);
};
