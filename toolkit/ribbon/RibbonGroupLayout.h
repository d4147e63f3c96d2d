#pragma once
// What a ribbon group keeps while one layout pass runs: an item per control
// the pass may show, with the rectangle computed for it, and the widths the
// group measured. The group makes the record as the pass begins and frees
// it as the pass ends; the controls change only at those two points.

#include <windows.h>

#include <vector>

#include "framework/GeometryTypes.h"

class CKTKControl;

struct ControlLayoutItem {
    // Relative to the group's content origin until the group is arranged.
    CRect rcItem{0, 0, 0, 0};
    // The group's content area, which a separator before the control spans.
    CRect rcRow{0, 0, 0, 0};
    CSize szItem{0, 0};
    // The group is collapsed into its popup button.
    BOOL bHidden = FALSE;
    // Starts a new row of a grouped layout.
    BOOL bWrap = FALSE;
    BOOL bBeginGroup = FALSE;
    // A group mark or a forced break.
    BOOL bGroupStart = FALSE;
    // The control's style when szItem was measured.
    int nStyle = 0;
    CKTKControl* pControl = nullptr;
    // Grouped layout: the widths from this item to the end of its control
    // group.
    int nRunWidth = 0;
};

struct GroupLayoutInfo {
    std::vector<ControlLayoutItem> arrItems;
    int nCount = 0;
    // The caption's width; reducing may lower it to the controls' width.
    int nCaptionWidth = 0;
    // The arranged controls' width.
    int nWidth = 0;
    BOOL bWasReduced = FALSE;
};

// The heights a group's layout reads from its ribbon.
struct KTKGroupLayoutMetrics {
    // Controls stand this far below the group's top.
    static constexpr int kContentTop = 2;
    // The group's frame ends this far above the group row's bottom, and
    // its content area as far above the caption strip.
    static constexpr int kFrameBottom = 7;

    // The whole group row.
    int nGroupsHeight;
    int nCaptionHeight;
    // A small button.
    int nButtonHeight;
    // A row of grouped controls.
    int nRowHeight;

    // The small buttons one column holds.
    int GetColumnRows() const
    {
        return nButtonHeight > 0 ? (nGroupsHeight - nCaptionHeight - kContentTop) / nButtonHeight : 0;
    }
    // The height the controls of a column or of grouped rows may fill.
    int GetContentHeight() const { return nGroupsHeight - kContentTop - kFrameBottom - nCaptionHeight; }
    // The bottom of the content area, from the group's top.
    int GetContentBottom() const { return nGroupsHeight - kFrameBottom - nCaptionHeight; }
};
