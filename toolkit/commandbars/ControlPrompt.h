#pragma once
// Prompts of controls and actions: "description\ntooltip\ncaption\ntip",
// or one text that serves as description and tooltip.

#include "framework/String.h"

// Properties an action tells its bound controls about.
enum KTKActionProperty {
    KTKActionPropertyEnabled = 0,
    KTKActionPropertyChecked = 1,
    KTKActionPropertyVisible = 2,
    KTKActionPropertyCaption = 3,
    KTKActionPropertyEditHint = 4,
};

struct KTKPromptParts {
    CString strDescription;
    CString strTooltip;
    // The third part, else the tooltip.
    CString strCaption;
    CString strKeyboardTip;
};

// FALSE for an empty prompt, which changes nothing.
bool KTKSplitPrompt(const CString& strPrompt, KTKPromptParts& parts);
