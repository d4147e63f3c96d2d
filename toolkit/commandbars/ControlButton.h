#pragma once
// Button and popup controls: clicking a button; a popup's opening arrives
// with the popup bars.

#include "toolkit/commandbars/Control.h"

class CKTKPopupBar;

class CKTKControlButton : public CKTKControl {
    DECLARE_SERIAL(CKTKControlButton)

public:
    CKTKControlButton() = default;

    // Enabled only: the keyboard executes; the mouse presses a tool-bar
    // button (on a popup bar only with an execute-on-press interval).
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    // On popup bars the release executes.
    void OnLButtonUp(CPoint point) override;
};

// Popup kinds 2 to 4; holds one reference to its popup bar.
class CKTKControlPopup : public CKTKControlButton {
    DECLARE_SERIAL(CKTKControlPopup)

public:
    CKTKControlPopup();
    ~CKTKControlPopup() override;

    CKTKCommandBar* GetCommandBar() const override;
    // Opening the popup bar comes with the popup bars; no press loop.
    void OnClick(BOOL = FALSE, CPoint = CPoint(0, 0)) override {}
    void OnLButtonUp(CPoint) override {}
    // Takes one reference.
    void SetCommandBar(CKTKPopupBar* pPopupBar);
    // A plain popup's open bar shows its rarely used commands.
    void ExpandPopupBar();

private:
    CKTKPopupBar* m_pPopupBar = nullptr;
};
