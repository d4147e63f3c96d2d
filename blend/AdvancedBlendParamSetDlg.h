#pragma once
// CAdvancedBlendParamSetDlg: the blend-curve editor. The blend band page
// reads one side's curve and hands it over with the band width and the ramp
// parameters; the operator shapes it with three handles on the plot, their
// edits and spins, and every value change goes to the processor at once.
// There is no OK or Cancel: closing (also with Escape) keeps what was sent.

#include "blend/AdvancedBlendCurve.h"
#include "blend/BlendBand.h"
#include "framework/Dialog.h"

class CAdvancedBlendParamView;

class CAdvancedBlendParamSetDlg : public CDialog {
public:
    explicit CAdvancedBlendParamSetDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The edits from the view's handles: 1-based positions and their values.
    void ShowHandles(const CurveHandles& handles, const BlendCurve& curve);
    CAdvancedBlendParamView* GetView() const { return m_pView; }

    // Set by the caller before DoModal.
    int m_channel = 0;
    int m_bandWidth = 0;
    int m_paramSet = kBlendNonPureWhite;
    double m_gain = 0.0;
    double m_p = 0.0;
    double m_gamma = 0.0;
    int m_side = kBlendLeft;
    int m_upperPoint = 64;
    int m_upperValue = 0;
    int m_lowerPoint = 1;
    int m_lowerValue = 0;
    int m_independentPoint = 32;
    int m_independentValue = 0;
    BlendCurve m_curve{};

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSpinDelta(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    // Enter in one of the six edits: the typed number, if it is inside its
    // limits, goes to the view; otherwise its message is shown.
    void ApplyEdit(int editId);
    // Whether `number` is a valid entry of the edit (positions 1-based),
    // judged by where the view's handles are; the upper spin may come down
    // to the lower point + 5, which Enter refuses.
    bool Accepts(int editId, int number, bool fromSpin) const;
    // What the edit of a handle part shows: the 1-based position of the
    // handle, or the curve's value there.
    int HandleNumber(int code) const;
    int& Member(int editId);

    // Owned by its window, which the dialog's window destroys.
    CAdvancedBlendParamView* m_pView = nullptr;
};
