#pragma once
// CKTKRibbonSystemFrameTheme: the frame in system colours, the one every
// look but the image-based ones draws: borders in the caption colours, a
// gradient caption with round top corners and line-drawn caption buttons,
// all from markup texts parsed once per refresh of the metrics.

#include "toolkit/commandbars/FramePaintManager.h"
#include "toolkit/themes/RibbonSystemFrameMarkup.h"

class CKTKMarkupContext;
class CKTKMarkupUIElement;

class CKTKRibbonSystemFrameTheme : public CKTKFramePaintManager {
public:
    explicit CKTKRibbonSystemFrameTheme(CKTKPaintManager* pPaintManager);
    ~CKTKRibbonSystemFrameTheme() override;

    void RefreshMetrics() override;
    void DrawFrame(CDC* pDC, CKTKCommandBarsFrameHook* pFrameHook) override;
    // The enabled state does not change the look.
    void DrawCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bSelected, BOOL bPressed, BOOL bEnabled) override;

private:
    void ReleaseMarkup();
    void RenderMarkup(CDC* pDC, KTKSystemFrameMarkup nMarkup, const CRect& rc) const;

    CKTKMarkupContext* m_pMarkupContext;
    // The system colours are read when a text is parsed.
    CKTKMarkupUIElement* m_pMarkup[ktkFrameMarkupCount] = {};
};

// The frame look of every paint manager that does not make its own.
CKTKFramePaintManager* KTKCreateSystemFrameTheme(CKTKPaintManager* pPaintManager);
