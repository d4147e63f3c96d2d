#pragma once
// CKTKControlOleItems: stands in a menu for the verbs of the OLE item
// selected in the active view. Each time its popup lays out, it hides
// itself and, when the item offers a submenu of verbs, puts one popup with
// them after itself; in customize mode it shows itself instead.

#include "toolkit/commandbars/ControlButton.h"

class CKTKControlOleItems : public CKTKControlButton {
    DECLARE_SERIAL(CKTKControlOleItems)

public:
    // The menu entry a menu resource holds for the verbs.
    static constexpr int kVerbFirst = 0xE210;
    static constexpr int kVerbLast = 0xE21F;
    static constexpr const wchar_t* kMenuCaption = L"<<OLE VERBS GO HERE>>";
    // The Parameter of the popup it puts after itself.
    static constexpr const wchar_t* kPopupParameter = L"OLEMENUPOPUP";

    void OnCalcDynamicSize(DWORD dwMode) override;
    // Customization drops it only onto popup bars.
    BOOL IsCustomizeDragOverAvail(CKTKCommandBar* pBar, CPoint point, int& nDropEffect) override;
};
