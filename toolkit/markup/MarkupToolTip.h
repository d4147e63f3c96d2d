#pragma once
// The tip window of the markup tooltip style: the tool text is parsed as
// markup and the tree is measured to the tip's width and drawn inside its
// margins. Text that is not markup shows as the plain tip shows it.

#include "toolkit/foundation/ToolTipContext.h"
#include "toolkit/foundation/ToolTipContextToolTip.h"

class CKTKMarkupContext;
class CKTKMarkupUIElement;

class CKTKToolTipContext::CMarkupToolTip : public CKTKToolTipContextToolTip {
public:
    explicit CMarkupToolTip(CKTKToolTipContext* pContext);
    ~CMarkupToolTip() override;

    // What the tooltip context makes for the markup style.
    static CWnd* Create(CKTKToolTipContext* pContext);

    CSize CalcTipSize(TOOLITEM* pTool) override;
    void DrawContent(CDC* pDC, TOOLITEM* pTool, CRect rc) override;

    // The tree of the text measured last (borrowed), or null.
    CKTKMarkupUIElement* GetElement() const { return m_pElement; }

protected:
    // Below the pointer, as standard tips open, so that the pointer hides
    // none of the text; a markup element's tool rectangle may be far larger
    // than the place the pointer rests on.
    CPoint GetTipPosition(TOOLITEM* pTool, CSize szTip) const override;

private:
    CKTKMarkupContext* m_pMarkupContext;
    CKTKMarkupUIElement* m_pElement = nullptr;
};
