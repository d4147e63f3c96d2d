#pragma once
// Kinds and places of command bars and the kinds of controls on them.

#include "framework/ControlBarStyles.h"

enum KTKBarType {
    ktkBarTypeMenuBar = 0,
    ktkBarTypeNormal = 1,
    ktkBarTypePopup = 2,
    ktkBarTypeRibbon = 3,
};

enum KTKBarPosition {
    ktkBarTop = 0,
    ktkBarBottom = 1,
    ktkBarLeft = 2,
    ktkBarRight = 3,
    ktkBarFloating = 4,
    ktkBarPopup = 5,
    ktkBarListBox = 6,
    ktkBarNone = 7,
};

// Docked left or right, or a popup: controls stack downwards.
inline bool KTKIsVerticalBarPosition(KTKBarPosition position)
{
    return position == ktkBarLeft || position == ktkBarRight || position == ktkBarPopup;
}

// Text orientation of a bar or a control; 0 on a bar follows its position.
enum KTKBarTextOrientation {
    ktkBarTextAuto = 0,
    ktkBarTextVertical = 1,
    ktkBarTextHorizontal = 2,
};

enum KTKControlType {
    ktkControlError = 0,
    ktkControlButton = 1,
    ktkControlPopup = 2,
    ktkControlButtonPopup = 3,
    ktkControlSplitButtonPopup = 4,
    ktkControlComboBox = 5,
    ktkControlEdit = 6,
    ktkControlCustom = 7,
    ktkControlLabel = 8,
    ktkControlCheckBox = 9,
    ktkControlGallery = 10,
    ktkControlRadioButton = 11,
};

// Button styles: how icon and caption share a control.
enum KTKButtonStyle {
    ktkButtonAutomatic = 0,
    ktkButtonCaption = 1,
    ktkButtonIcon = 2,
    ktkButtonIconAndCaption = 3,
    ktkButtonIconAndCaptionBelow = 4,
    ktkButtonCaptionAndDescription = 5,
};

// Modes of a tool-bar layout besides the LM_ flags.
enum KTKLayoutMode {
    // Controls that do not fit are hidden, not wrapped.
    ktkLayoutHideWrapped = 0x80,
    // A floating bar: wrapped at its last width, or made square.
    ktkLayoutFloating = 0x100,
};
