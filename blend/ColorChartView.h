#pragma once
// CColorChartView: the colour-difference chart that fills the colour page.
// Per output channel it keeps the red, green, blue and white tables, draws
// the selected one as a curve with handles and seven buttons of its own,
// and sends every edit at once to the output's board: the table as binary
// frame 8, then "TCLR" so the edited level shows on the output. A
// double-click opens one 32-level segment with a handle per level (where the
// output offers it); a tip shows the values of the handle under the mouse.

#include <vector>

#include "blend/ColorChart.h"
#include "controls/MouseDrag.h"
#include "framework/Gdi.h"
#include "framework/String.h"
#include "framework/View.h"

class CMsgTipDlg;

struct ChartButton {
    int id = 0;
    RECT rect{};
    COLORREF normalColour = 0;
    COLORREF hoverColour = 0;
    COLORREF pressedColour = 0;
    bool hover = false;
    bool pressed = false;
    bool checked = false;
    CString text;
};

class CColorChartView : public CView {
    DECLARE_DYNCREATE(CColorChartView)

public:
    static constexpr int kButtonCount = 7;
    enum ButtonId { kButtonReset = 4, kButtonLinear = 5, kButtonSection = 6 };

    CColorChartView();
    ~CColorChartView() override;

    void OnDraw(CDC* pDC) override;

    // Colours 0 to 2 take the values for that channel; colour 3 ignores them
    // and derives white from the channel's red, green and blue. Nothing is
    // sent or repainted.
    void SetCurve(const int32_t* values, int colour, int channel);
    // Up raises, Down lowers the value at the selected handle by one.
    void StepHandleValue(UINT key);
    // The edit goes to the processor at once; one it does not take (no
    // connection, a refusal) is told and leaves the chart as it was.
    void SetHandleValue(int value);
    // "RSTC" for the selected colour; the chart resets its selection only
    // once the processor did, and a reset not made is told.
    void ResetCurve();
    // Frame 8 with the selected colour's table; false when it failed.
    bool UploadCurve();
    // "TCLR" for the selected handle of the current colour.
    void SendTestColour(int channel);
    // "CRBD" with the blend-band mode to every present output; the failures
    // are told in one box.
    void SendBlendBandMode();

    int GetChannel() const { return m_channel; }
    void SetChannel(int channel);
    const ColourTableSet& Tables(int channel) const { return m_tables[channel]; }
    // The selected colour, view, segment and handle.
    ChartSelection Selection() const;
    static int GetSelectedColour() { return s_selectedColour; }
    const CRect& PlotRect() const { return m_plot; }
    const ChartButton& Button(int id) const { return m_buttons[id]; }
    CMsgTipDlg* GetTip() const { return m_pTip; }

    // Set by the colour page.
    int m_testMode = 0;
    int m_blendBandMode = 255;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);

    DECLARE_MESSAGE_MAP()

private:
    ColourTableSet& CurrentTables() { return m_tables[m_channel]; }
    const ColourTable& ShownTable() const { return m_tables[m_channel][s_selectedColour]; }
    // The current output offers the segment view and section editing.
    bool SegmentEditingOffered() const;
    bool ButtonActive(int id) const;
    void RunButton(int id);
    void RedrawButton(int id);
    void RepaintPlot();
    void ShowTip(int handle, CPoint point);

    // Painting (ColorChartPaint.cpp).
    void DrawChart(CDC& dc, const CRect& client);
    void DrawAxes(CDC& dc);
    void DrawTitle(CDC& dc, const CRect& client);
    void PlaceButtons(CDC& dc);
    void DrawButtons(CDC& dc);
    void DrawCurve(CDC& dc);

    // Shared by every chart: which table is drawn and edited.
    static int s_selectedColour;

    int m_channel = 0;
    std::vector<ColourTableSet> m_tables;
    ChartSelection m_selection;
    ChartButton m_buttons[kButtonCount];
    CRect m_plot;
    // A press on a handle drags it; a press on a button runs it at the release.
    CMouseDrag m_drag;
    CMsgTipDlg* m_pTip = nullptr;
};
