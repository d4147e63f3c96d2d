#pragma once
// The tip windows of the tooltip context's styles that differ from the
// toolkit's plain tip: the system tooltip control, the visual-style
// gradient and rich text.

#include "framework/CommonCtrls.h"
#include "toolkit/foundation/RichRender.h"
#include "toolkit/foundation/ToolTipContext.h"
#include "toolkit/foundation/ToolTipContextToolTip.h"

// The system tooltip control; the window under a point looks through
// children that ask for it.
class CKTKToolTipContext::CStandardToolTip : public CToolTipCtrl {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A vertical gradient and frame in the colours of the visual style.
class CKTKToolTipContext::CLunaToolTip : public CKTKToolTipContextToolTip {
public:
    using CKTKToolTipContextToolTip::CKTKToolTipContextToolTip;

    void DrawBackground(CDC* pDC, TOOLITEM* pTool, CRect rc) override;
};

// Plain or RTF text laid out by the windowless rich-text renderer.
class CKTKToolTipContext::CRichEditToolTip : public CKTKToolTipContextToolTip {
public:
    using CKTKToolTipContextToolTip::CKTKToolTipContextToolTip;

    CSize CalcTipSize(TOOLITEM* pTool) override;
    void DrawContent(CDC* pDC, TOOLITEM* pTool, CRect rc) override;

protected:
    CKTKRichRender m_richRender;
};
