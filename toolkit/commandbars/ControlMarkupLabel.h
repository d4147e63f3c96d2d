#pragma once
// CKTKControlMarkupLabel: a label whose caption is markup, parsed again
// whenever the caption changes. A caption that does not parse leaves it a
// plain label. Never selected, never run.

#include "toolkit/commandbars/ControlLabel.h"

class CKTKMarkupUIElement;

class CKTKControlMarkupLabel : public CKTKControlLabel {
    DECLARE_SERIAL(CKTKControlMarkupLabel)

public:
    ~CKTKControlMarkupLabel() override;

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnCaptionChanged() override;

    // The parsed caption (the control's), or null.
    CKTKMarkupUIElement* GetMarkupElement() const { return m_pMarkupElement; }

private:
    // The element's default font: the paint manager's regular font, else
    // the stock GUI font.
    void SetDefaultFont(COLORREF clrText);

    CKTKMarkupUIElement* m_pMarkupElement = nullptr;
};
