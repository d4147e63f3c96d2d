#pragma once
// CAdvancedBlendParamView: the plot of the blend-curve editor. It draws one
// side's blend curve with its three handles, lets the operator drag a
// handle's position or value and step the selected handle with the arrow
// keys, and sends every value change to the processor at once (frame 0x28);
// a change the processor does not take is told and undone. The dialog's
// edits follow every change.

#include "blend/AdvancedBlendCurve.h"
#include "blend/BlendBand.h"
#include "controls/MouseDrag.h"
#include "framework/View.h"

class CAdvancedBlendParamSetDlg;
class CMsgTipDlg;

class CAdvancedBlendParamView : public CView {
    DECLARE_DYNCREATE(CAdvancedBlendParamView)

public:
    CAdvancedBlendParamView();
    ~CAdvancedBlendParamView() override;

    // What the dialog hands over before the first change.
    void SetCurveSource(int channel, int bandWidth, int paramSet, double gain, double p, double gamma, int side,
                        const BlendCurve& curve);

    // 1-3 move the lower, upper or independent point to index `value`; 4 and
    // 5 set the lower or upper point's value, run the ramp between them and
    // send it; 6 sets the independent point's value and sends that entry.
    void SetHandle(int code, int value);
    void OnArrowKey(UINT key);

    const BlendCurve& GetCurve() const { return m_curve; }
    const CurveHandles& GetHandles() const { return m_handles; }
    int GetSelected() const { return m_selected; }
    CurvePlot Plot() const;

    void OnDraw(CDC* pDC) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);

    DECLARE_MESSAGE_MAP()

private:
    CAdvancedBlendParamSetDlg* Dialog() const;
    int Board() const { return m_channel + 1; }
    // A value part changed: the ramp and upload of the lower and upper
    // points, the single entry of the independent one. When the processor
    // does not take it, the curve goes back to `held` (what it holds), the
    // failure is told and a drag ends: false.
    bool SendValueChange(int valueCode, const BlendCurve& held);
    void DragHandle(CPoint point);
    // The release or the lost capture: the drag and its tip end.
    void EndDrag();
    // The dialog's edits from the handles, then a repaint.
    void ShowHandles();
    void ShowTip(CPoint cursor, int index, int value);
    void HideTip();
    void DrawPicture(CDC& dc, const CRect& client);
    void DrawTexts(CDC& dc) const;
    void DrawHandles(CDC& dc) const;

    CRect m_plot;
    CMouseDrag m_drag;
    int m_dragCode = kCurveNoHandle;
    int m_selected = kCurveNoHandle;
    CMsgTipDlg* m_tip = nullptr;
    BlendCurve m_curve{};
    int m_bandWidth = 0;
    int m_channel = 0;
    int m_paramSet = 0;
    double m_gain = 0.0;
    double m_p = 0.0;
    double m_gamma = 0.0;
    int m_side = kBlendLeft;
    CurveHandles m_handles;
};
