#pragma once
// CMFCColorButton: a push button showing a colour. A click opens the colour
// picker (through the common-dialog seam); choosing a colour sets it and
// tells the parent with BN_CLICKED, cancelling changes nothing and tells
// nobody.

#include <windows.h>

#include "framework/StdControls.h"

class CMFCColorButton : public CButton {
    DECLARE_DYNAMIC(CMFCColorButton)

public:
    CMFCColorButton() = default;

    COLORREF GetColor() const { return m_Color; }
    void SetColor(COLORREF color);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    // The button draws itself.
    void PreSubclassWindow() override;
    afx_msg BOOL OnClicked();

    COLORREF m_Color = RGB(0, 0, 0);

    DECLARE_MESSAGE_MAP()

private:
    // Set while the button passes the click of a chosen colour to its
    // parent, whose reflection brings it back here.
    bool m_bNotifying = false;
};
