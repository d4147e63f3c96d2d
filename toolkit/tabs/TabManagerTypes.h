#pragma once
// The values a tab strip is described by, and the base through which a tab
// paint manager tells the strips it serves that a setting changed.

// Where the strip lies against its client area. Left and right are the
// vertical positions.
enum TabPosition {
    ktkTabPositionTop = 0,
    ktkTabPositionLeft = 1,
    ktkTabPositionBottom = 2,
    ktkTabPositionRight = 3,
};

enum TabLayoutMode {
    ktkTabLayoutAutoSize = 0,
    ktkTabLayoutSizeToFit = 1,
    ktkTabLayoutFixedWidth = 2,
    ktkTabLayoutCompressed = 3,
    ktkTabLayoutMultiRow = 4,
    ktkTabLayoutRotated = 5,
};

enum NavigateButtonId {
    ktkTabNavigateButtonLeft = 0,
    ktkTabNavigateButtonRight = 1,
    ktkTabNavigateButtonClose = 2,
};

enum NavigateButtonDisplay {
    ktkTabNavigateButtonHidden = 0,
    ktkTabNavigateButtonAuto = 1, // shown when needed
    ktkTabNavigateButtonAlways = 2,
};

enum TabToolTipMode {
    ktkTabToolTipNever = 0,
    ktkTabToolTipAlways = 1,
    ktkTabToolTipShrinkedOnly = 2, // only for an item drawn narrower than it asked for
};

class CKTKTabManagerAtom {
public:
    virtual void Refresh() { Reposition(); }
    virtual void Reposition() = 0;
    virtual ~CKTKTabManagerAtom() = default;
};
