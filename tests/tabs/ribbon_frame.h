#pragma once
// A frame with a command-bar collection whose menu bar is a ribbon, drawn
// by a ribbon painter of fixed metrics, and what the frame heard of the
// ribbon's tab strip. Helpers build tabs and groups and describe the
// ribbon's control list in short words.

#include <windows.h>

#include <string>
#include <vector>

#include "framework/FrameWnd.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonPaintManager.h"

class CKTKRibbonGroup;
class CKTKRibbonTab;

// Group captions 20 high, controls 22, tab row 24.
class TestRibbonPainter : public CKTKRibbonPaintManager {
public:
    static constexpr int kGroupCaptionHeight = 20;
    static constexpr int kTabsHeight = 24;

    TestRibbonPainter();
    void RefreshMetrics() override {}
};

// The frame's ribbon: it counts the beeps for keys that do nothing instead
// of sounding them.
class QuietRibbonBar : public CKTKRibbonBar {
public:
    using CKTKRibbonBar::CKTKRibbonBar;
    mutable int m_nBeeps = 0;

protected:
    void BeepUnmatchedKey() const override { ++m_nBeeps; }
};

class RibbonFrame : public CFrameWnd {
public:
    RibbonFrame();
    ~RibbonFrame() override;

    // The frame 600 x 400 (client), its collection, and the ribbon docked
    // at its top with the test painter.
    BOOL CreateFrame();

    // The tab strip's notification codes the frame heard, in order.
    std::vector<UINT> m_notifications;
    // The answer to TCN_SELCHANGING: non-zero vetoes.
    LRESULT m_nVeto = 0;

    CKTKCommandBarsCollection* m_pCommandBars = nullptr;
    CKTKRibbonBar* m_pRibbon = nullptr;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The ribbon CreateFrame docks; a test's frame may make its own kind.
    virtual CKTKRibbonBar* NewRibbon(CKTKCommandBarsCollection* pCommandBars);
};

// A ribbon not docked anywhere, for copies and loads; it belongs to the
// frame's collection.
CKTKRibbonBar* NewLooseRibbon(RibbonFrame& frame);

// A tab with groups named "<tab><group>" (ids 100 * tab + group), each with
// buttons of captions "<group>.<n>" and ids 1000 * tab + 10 * group + n.
void AddTabs(CKTKRibbonBar* pRibbon, int nTabs, int nGroups, int nControls);

// The control list in words: "<" and ">" the scroll buttons, "qat" and
// "more" the quick-access buttons, "tabs" the strip, "sys" the system
// button, "opt:X" and "pop:X" the buttons of group X, else the caption.
std::string DescribeControls(const CKTKRibbonBar* pRibbon);
