#pragma once
// The combo box of a bar as the paint manager measures it: its label, the
// width of its label and of its drop-down button. Its list and edit window
// arrive with the bar windows.

#include "toolkit/commandbars/ControlButton.h"

class CKTKControlComboBox : public CKTKControlPopup {
    DECLARE_SERIAL(CKTKControlComboBox)

public:
    CKTKControlComboBox();

    // In a popup bar always; elsewhere for the caption styles, else when
    // the combo style asks for a label.
    BOOL IsCaptionVisible() const override;

    int GetComboStyle() const { return m_nComboStyle; }
    void SetComboStyle(int nComboStyle) { m_nComboStyle = nComboStyle; }
    // A changed width makes the next placement move the edit window.
    int GetLabelWidth() const { return m_nLabelWidth; }
    void SetLabelWidth(int nLabelWidth);
    int GetThumbWidth() const { return m_nThumbWidth; }
    void SetThumbWidth(int nThumbWidth);
    BOOL IsRepositionPending() const { return m_bDelayReposition; }

private:
    int m_nComboStyle = 0;
    int m_nLabelWidth = 0;
    int m_nThumbWidth = 0;
    BOOL m_bDelayReposition = FALSE;
};
