#pragma once
// Controls whose drawn state a look test sets at will.

#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlComboBox.h"

namespace state_controls {

// A split button whose open state the test sets.
class SplitButton : public CKTKControl {
    DECLARE_DYNCREATE(SplitButton)

public:
    SplitButton() { SetType(ktkControlSplitButtonPopup); }
    BOOL GetPopuped() const override { return m_bOpen; }
    BOOL m_bOpen = FALSE;
};

// A combo box whose open state and focus the test sets.
class StateCombo : public CKTKControlComboBox {
public:
    BOOL GetPopuped() const override { return m_bOpen; }
    BOOL IsFocused() const override { return m_bFocus; }
    BOOL m_bOpen = FALSE;
    BOOL m_bFocus = FALSE;
};

} // namespace state_controls
