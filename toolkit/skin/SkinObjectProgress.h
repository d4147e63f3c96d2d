#pragma once
// CKTKSkinObjectProgress: paints progress bars from the skin's PROGRESS
// class: the bar, then chunks (or one solid fill) up to the position, or a
// moving block on marquee bars, whose animation the object runs itself.

#include "toolkit/skin/SkinObjectFrame.h"

// The timer of a marquee bar's animation.
constexpr UINT_PTR KTK_SKIN_TIMER_MARQUEE = 102;

class CKTKSkinObjectProgress : public CKTKSkinObjectFrame {
    DECLARE_DYNCREATE(CKTKSkinObjectProgress)

public:
    CKTKSkinObjectProgress();

    void OnSkinSwitched(BOOL bWasLoaded, BOOL bIsLoaded) override;
    void OnDraw(CDC* pDC);
    // Moves the marquee block n steps to the right, wrapping at the end.
    void StepMarquee(int nSteps);

    int m_nMarqueeOffset = 0; // pixels from the bar's left edge
    int m_nMarqueePeriod = 0; // milliseconds between steps

protected:
    BOOL IsVertical() const;
    BOOL IsMarquee() const;
    CRect GetFillRect(const CRect& rcClient);
    void SetStaticEdge(BOOL bEdge);
    void DrawMarquee(CDC* pDC, const CRect& rcClient, const CRect& rcInner, int nChunkPart);
    void DrawPosition(CDC* pDC, const CRect& rcClient, const CRect& rcInner, int nChunkPart);

    afx_msg LRESULT OnEraseBkgndMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClientMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMarqueeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStepItMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetPosMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
