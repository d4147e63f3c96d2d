#pragma once
// Button and popup controls; their clicking and opening arrive with the
// bar windows.

#include "toolkit/commandbars/Control.h"

class CKTKPopupBar;

class CKTKControlButton : public CKTKControl {
    DECLARE_SERIAL(CKTKControlButton)

public:
    CKTKControlButton() = default;
};

// Popup kinds 2 to 4; holds one reference to its popup bar.
class CKTKControlPopup : public CKTKControlButton {
    DECLARE_SERIAL(CKTKControlPopup)

public:
    CKTKControlPopup();
    ~CKTKControlPopup() override;

    CKTKCommandBar* GetCommandBar() const override;
    // Takes one reference.
    void SetCommandBar(CKTKPopupBar* pPopupBar);

private:
    CKTKPopupBar* m_pPopupBar = nullptr;
};
