#pragma once
// CKTKControlToolbars: stands in a menu for the bars of the collection.
// Each time its popup lays out, it replaces the items it made last time
// with one temporary item per listed bar (checked while the bar shows);
// in customize mode it shows itself instead, as a placeholder.

#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/NumberCaption.h"

class CKTKControlToolbars : public CKTKControlButton {
    DECLARE_SERIAL(CKTKControlToolbars)

public:
    // One listed bar: Tag holds the bar's index in the collection;
    // executing shows or hides that bar.
    class CKTKControlToolbar : public CKTKControlButton {
        DECLARE_DYNCREATE(CKTKControlToolbar)

    public:
        void OnExecute() override;
    };

    // The Parameter that marks the list's own items.
    static constexpr const wchar_t* kItemParameter = L"CKTKControlToolbar";

    void OnCalcDynamicSize(DWORD dwMode) override;
    // Customization drops it only onto popup bars.
    BOOL IsCustomizeDragOverAvail(CKTKCommandBar* pBar, CPoint point, int& nDropEffect) override;

    // Inserts after nIndex one item for each bar of the collection that is
    // listed in the bars menu and can be closed.
    void CreateToolbarItems(CKTKControls* pControls, int nIndex);
};
