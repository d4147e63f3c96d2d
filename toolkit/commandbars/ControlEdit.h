#pragma once
// The edit control of a bar as the paint manager measures it: its label
// and the width the label takes. Its edit window arrives with the bar
// windows.

#include "toolkit/commandbars/Control.h"

class CKTKControlEdit : public CKTKControl {
    DECLARE_SERIAL(CKTKControlEdit)

public:
    CKTKControlEdit();

    // In a popup bar always; elsewhere for the caption styles, else when
    // the control has a label.
    BOOL IsCaptionVisible() const override;

    BOOL GetHasLabel() const { return m_bHasLabel; }
    void SetHasLabel(BOOL bHasLabel) { m_bHasLabel = bHasLabel; }
    int GetLabelWidth() const { return m_nLabelWidth; }
    // A changed width makes the next placement move the edit window.
    void SetLabelWidth(int nLabelWidth);
    BOOL IsRelayoutPending() const { return m_bDelayReposition; }

private:
    BOOL m_bHasLabel = FALSE;
    int m_nLabelWidth = 0;
    BOOL m_bDelayReposition = FALSE;
};
