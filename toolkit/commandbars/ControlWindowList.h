#pragma once
// CKTKControlWindowList: stands in a menu for the MDI child windows of the
// site frame. Each time its popup lays out, it replaces the items it made
// last time with one numbered item per visible child (at most nine, the
// active one checked); in customize mode it shows itself instead.

#include "toolkit/commandbars/ControlButton.h"

class CKTKControlWindowList : public CKTKControlButton {
    DECLARE_SERIAL(CKTKControlWindowList)

public:
    void OnCalcDynamicSize(DWORD dwMode) override;
    // Customization drops it only onto popup bars.
    BOOL IsCustomizeDragOverAvail(CKTKCommandBar* pBar, CPoint point, int& nDropEffect) override;

    // The id of the first MDI child, shared by every window list: the
    // frame's own numbering until an active child shows another one.
    static int m_nFirstMDIChild;
    // Items as radio buttons instead of checked buttons (off by default).
    static BOOL m_bShowRadioButtons;
};
