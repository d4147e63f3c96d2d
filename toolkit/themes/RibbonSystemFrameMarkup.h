#pragma once
// The markup texts the system-colour frame look draws its caption, its
// caption-button backgrounds and its glyphs with: system colours, gradient
// captions with round top corners, line-drawn glyphs in two sizes.

#include <windows.h>

enum KTKSystemFrameMarkup {
    ktkFrameMarkupActiveCaption,
    ktkFrameMarkupInactiveCaption,
    ktkFrameMarkupButtonPressed,
    ktkFrameMarkupButtonHot,
    ktkFrameMarkupCloseLarge,
    ktkFrameMarkupCloseSmall,
    ktkFrameMarkupMinimizeLarge,
    ktkFrameMarkupMinimizeSmall,
    ktkFrameMarkupMaximizeLarge,
    ktkFrameMarkupMaximizeSmall,
    ktkFrameMarkupRestoreLarge,
    ktkFrameMarkupRestoreSmall,
    ktkFrameMarkupCount
};

// The text of one of them.
LPCWSTR KTKGetSystemFrameMarkup(KTKSystemFrameMarkup nMarkup);
