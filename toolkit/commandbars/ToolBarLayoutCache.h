#pragma once
// What a tool bar's docked layout last found, kept while nothing the
// layout reads has changed: a frame laid out again at the same size then
// measures no control. Kept only for bars of plain buttons and popups,
// whose measures follow from what is compared here.

#include <windows.h>

#include <vector>

#include "framework/GeometryTypes.h"
#include "framework/String.h"

class CKTKControl;
class CKTKToolBar;

class CKTKToolBarLayoutCache {
public:
    // The size the layout gives for these arguments, when it was found for
    // them with everything it reads as it is now. A measuring layout then
    // leaves the bar's buttons as the layout would; a committing one finds
    // the controls still placed as it placed them.
    BOOL Lookup(CKTKToolBar* pBar, int nLength, DWORD dwMode, int nRowHeight, CSize& size);
    // Keeps the size a layout just found for these arguments.
    void Store(CKTKToolBar* pBar, int nLength, DWORD dwMode, int nRowHeight, CSize size);
    // Every bar lays out afresh (metrics, fonts or looks changed).
    static void ForgetAll();

private:
    struct ControlState {
        CKTKControl* pControl;
        int nType;
        int nId;
        DWORD dwHideFlags;
        DWORD dwFlags;
        int nStyle;
        BOOL bBeginGroup;
        CString strCaption;
        CString strDescription;
        int nIconId;
        int nCustomIconId;
        const void* pImage;
        int nWidth;
        int nHeight;
        BOOL bEnabled;
        int nChecked;
        BOOL bItemDefault;
        CSize szIcon;
        bool operator==(const ControlState& other) const;
    };
    struct BarState {
        unsigned nGeneration = 0;
        const void* pPaintManager = nullptr;
        const void* pImageManager = nullptr;
        HGDIOBJ hFont = nullptr;
        DWORD dwFlags = 0;
        BOOL bGripper = FALSE;
        int nPosition = 0;
        int nType = 0;
        CSize szIcon;
        CSize szButton;
        BOOL bTextBelowIcons = FALSE;
        BOOL bShowExpandButton = FALSE;
        BOOL bExpandAlways = FALSE;
        BOOL bCloseable = FALSE;
        BOOL bCustomizing = FALSE;
        int nControlGap = 0;
        int nRowGap = 0;
        CSize szLargeIcon;
        // The look's public fields the layout reads.
        BOOL bWrapCaptionBelowText = FALSE;
        int nSplitButtonDropDownWidth = 0;
        int nEditHeight = 0;
        int nTextHeight = 0;
        std::vector<ControlState> controls;
        bool operator==(const BarState& other) const;
    };
    // Where a committed layout left a control.
    struct Placement {
        CRect rc;
        CRect rcRow;
        BOOL bWrap;
        DWORD dwHideFlags;
    };
    struct Entry {
        int nLength;
        DWORD dwMode;
        int nRowHeight;
        CSize size;
        // Whether the layout showed the expand button, and where.
        BOOL bExpandShown;
        CRect rcExpand;
    };
    // The expand and close buttons as they were before a lookup.
    struct Buttons {
        DWORD dwExpandHide;
        CRect rcExpand;
        DWORD dwCloseHide;
    };

    // FALSE for a bar whose layout reads more than is compared.
    static BOOL Capture(CKTKToolBar* pBar, BarState& state);
    static void CapturePlacements(CKTKToolBar* pBar, std::vector<Placement>& placements);
    static Entry MakeEntry(CKTKToolBar* pBar, int nLength, DWORD dwMode, int nRowHeight, CSize size);
    // Does to the buttons what the layout of the entry did.
    static void ApplyButtons(CKTKToolBar* pBar, const Entry& entry);
    static Buttons SaveButtons(CKTKToolBar* pBar);
    static void RestoreButtons(CKTKToolBar* pBar, const Buttons& buttons);
    void Forget();

    BOOL m_bValid = FALSE;
    BarState m_state;
    std::vector<Entry> m_measured;
    BOOL m_bCommitted = FALSE;
    Entry m_committed{};
    std::vector<Placement> m_placements;
};
