#pragma once
// CKTKControlLabel: a caption on a bar. It is never selected and never
// runs a command; a click only drags it in customize mode.

#include "toolkit/commandbars/Control.h"

// Labels, images and markup labels: no keyboard focus, no command UI, not
// movable in customization unless the bar is in design mode.
constexpr DWORD kKTKLabelFlags = ktkFlagSkipFocus | ktkFlagManualUpdate | ktkFlagNoMovable;

class CKTKControlLabel : public CKTKControl {
    DECLARE_SERIAL(CKTKControlLabel)

public:
    CKTKControlLabel();

    int GetSelected() const override { return 0; }
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;

    // The click of every kind that is never run: a mouse click in customize
    // mode drags a movable control, anything else does nothing.
    static void ClickForCustomize(CKTKControl* pControl, BOOL bKeyboard, CPoint point);
};
