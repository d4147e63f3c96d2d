#pragma once
// Check boxes and radio buttons: buttons the paint manager draws with a
// glyph beside the caption. Checking is the command's business (the site
// checks the control through its command UI); Space runs the command of
// the selected one.

#include "toolkit/commandbars/ControlButton.h"

class CKTKControlCheckBox : public CKTKControlButton {
    DECLARE_SERIAL(CKTKControlCheckBox)

public:
    CKTKControlCheckBox();

    // Focused while selected, so the bar hands it its keys first.
    BOOL IsFocused() const override { return m_nSelected != 0; }
    // Space clicks it as from the keyboard (eaten); other keys are the
    // bar's.
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
};

class CKTKControlRadioButton : public CKTKControlButton {
    DECLARE_SERIAL(CKTKControlRadioButton)

public:
    CKTKControlRadioButton();

    // As the check box's.
    BOOL IsFocused() const override { return m_nSelected != 0; }
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
};
