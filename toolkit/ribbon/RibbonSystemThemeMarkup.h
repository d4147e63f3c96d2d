#pragma once
// The markup texts the system-colour ribbon look draws with: group rows
// and frames, reduced groups' buttons, tabs, the caption row, the
// quick-access area's outline, the round system button, scroll buttons,
// grouped buttons and the system menu, all in system colours.

#include <windows.h>

enum KTKRibbonSystemMarkup {
    ktkRibbonMarkupGroupRow,
    ktkRibbonMarkupGroupHighlighted,
    ktkRibbonMarkupGroupCaptionHighlighted,
    ktkRibbonMarkupGroupHighlightedLast,
    ktkRibbonMarkupGroupNormal,
    ktkRibbonMarkupGroupCaptionNormal,
    ktkRibbonMarkupGroupPopupButtonPopuped,
    ktkRibbonMarkupGroupPopupButtonSelected,
    ktkRibbonMarkupGroupPopupButtonNormal,
    ktkRibbonMarkupTabSelectedFocused,
    ktkRibbonMarkupTabSelectedHot,
    ktkRibbonMarkupTabSelected,
    ktkRibbonMarkupTabHot,
    ktkRibbonMarkupCaptionActive,
    ktkRibbonMarkupCaptionInactive,
    ktkRibbonMarkupQuickAccessPath,
    ktkRibbonMarkupSystemButtonPopuped,
    ktkRibbonMarkupSystemButtonSelected,
    ktkRibbonMarkupSystemButtonNormal,
    ktkRibbonMarkupScrollButtonLeft,
    ktkRibbonMarkupScrollButtonRight,
    ktkRibbonMarkupButtonSingle,
    ktkRibbonMarkupButtonFirst,
    ktkRibbonMarkupButtonLast,
    ktkRibbonMarkupButtonMiddle,
    ktkRibbonMarkupSystemMenuButtonSelected,
    ktkRibbonMarkupMenuBackground,
    ktkRibbonMarkupCount
};

// The text of one of them. The quick-access path is a pattern of fourteen
// integers (h, 0, h, d, w - h, d, w, d, w, h, w, 0, w - h, 0 for a
// quick-access area w wide and d + 4 high, h = d / 2).
LPCWSTR KTKGetRibbonSystemMarkup(KTKRibbonSystemMarkup nMarkup);
// Whether the text's middle columns come out alike at every width: its
// gradients run from top to bottom and nothing is placed across it but at
// its ends (it may then be drawn narrow and widened).
BOOL KTKIsRibbonSystemMarkupAlikeAcross(KTKRibbonSystemMarkup nMarkup);
