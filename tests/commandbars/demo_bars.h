#pragma once
// The bars the demo shows and the benchmark measures: a tool bar, a menu
// bar, a popup bar and a vertical tool bar with every kind of control the
// paint manager base draws, in the test look.

#include <vector>

#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ImageManager.h"

class DemoBars {
public:
    explicit DemoBars(CKTKPaintManager* pLook);
    ~DemoBars();

    DemoBars(const DemoBars&) = delete;
    DemoBars& operator=(const DemoBars&) = delete;

    // Measures every control and places it in a row (a column on the
    // vertical bar) from the bar's origin.
    void Layout(CDC* pDC);
    // Bar backgrounds, the controls, and the edit and combo boxes that
    // their windows would show.
    void Draw(CDC* pDC);
    // What Draw covers, as last laid out.
    CRect GetBounds() const;
    // The right end of the bars that reach below y, as last laid out.
    int GetRightBelow(int y) const;

    // Adds n controls of every kind in turn to one bar (benchmark).
    void FillMixed(int nCount);
    std::vector<CKTKControl*> AllControls() const;
    // A tool bar of 30 controls and a popup bar of 20 items, laid out and
    // sized to their controls; the other bars are emptied (benchmark).
    void FillBenchmarkBars(CDC* pDC);
    CKTKCommandBar* GetToolBar() { return &m_toolBar; }
    CKTKCommandBar* GetPopupBar() { return &m_popupBar; }

private:
    struct PlacedBar {
        CKTKCommandBar* pBar;
        CPoint ptOrigin;
        BOOL bVertical;
    };

    static CRect GetBarRect(const PlacedBar& placed);
    void AddSampleControls();
    void DrawEditBoxes(CDC* pDC, CKTKControl* pControl);

    CKTKPaintManager* m_pLook;
    CKTKImageManager m_images;
    CKTKCommandBarsCollection m_commandBars;
    CKTKCommandBar m_toolBar{ktkBarTypeNormal, &m_commandBars};
    CKTKCommandBar m_menuBar{ktkBarTypeMenuBar, &m_commandBars};
    CKTKPopupBar m_popupBar{&m_commandBars};
    CKTKCommandBar m_verticalBar{ktkBarTypeNormal, &m_commandBars};
    std::vector<PlacedBar> m_bars;
};
