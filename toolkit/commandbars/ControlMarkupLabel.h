#pragma once
// CKTKControlMarkupLabel: a label whose caption is markup, parsed again
// whenever the caption changes. A caption that does not parse leaves it a
// plain label. Never selected, never run.

#include "toolkit/commandbars/Control.h"

class CKTKMarkupUIElement;

class CKTKControlMarkupLabel : public CKTKControl {
    DECLARE_SERIAL(CKTKControlMarkupLabel)

public:
    CKTKControlMarkupLabel();
    ~CKTKControlMarkupLabel() override;

    int GetSelected() const override { return 0; }
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    void OnCaptionChanged() override;

    // The parsed caption (the control's), or null.
    CKTKMarkupUIElement* GetMarkupElement() const { return m_pMarkupElement; }

private:
    // The element's default font: the paint manager's regular font, else
    // the stock GUI font.
    void SetDefaultFont(COLORREF clrText);

    CKTKMarkupUIElement* m_pMarkupElement = nullptr;
};
