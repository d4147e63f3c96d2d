#pragma once
// An owner-drawn combo box listing named colours, each with a swatch. Each
// item's data is its colour.

#include "framework/StdControls.h"

class CColorComboBox : public CComboBox {
public:
    CColorComboBox() = default;

    // Returns the new item's index (from AddString).
    int AddColor(LPCTSTR lpszName, COLORREF color);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Items keep the control's default height.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
};
