#pragma once
// CMPBlendSetDlg: the multi-projector blend-band dialog. Before a new output
// timing of a tiled projector wall is written, the operator sets the middle
// bands between neighbouring projectors (and, on some devices, the outer edge
// bands) and sees the blended total resolution they give. It sends nothing:
// on OK the caller copies out four band widths per projector, each
// projector's origin in the total picture and the totals.

#include <cstdint>

#include "blend/MPBlendLayout.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "framework/StdControls.h"
#include "timing/TimingRecord.h"

class CMPBlendSetDlg : public CDialog {
public:
    // The timing record stays the caller's and is only read; the band widths
    // (left, top, right, bottom per projector, row-major) are copied.
    CMPBlendSetDlg(const __st_timing__* pTiming, const int32_t (*bandWidths)[4], CWnd* pParent = nullptr);

    // A timing whose single screen no projector could show (a damaged
    // record) is refused with a message: the dialog ends with IDCANCEL.
    BOOL OnInitDialog() override;

    // Results, valid after IDOK.
    int32_t m_origins[kMPBlendScreens][2] = {}; // vertical, horizontal
    int32_t m_bandWidths[kMPBlendScreens][4] = {};
    int m_totalWidth = 0;
    int m_totalHeight = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnBandChanged(UINT id);
    afx_msg void OnTotalChanged(UINT id);
    afx_msg void OnLeftEdge();
    afx_msg void OnRightEdge();
    afx_msg void OnEdgeWidthChanged(UINT id);
    afx_msg void OnConfirm();

    DECLARE_MESSAGE_MAP()

private:
    void LoadBands();
    void ShowLayout();
    // Writes the members into the controls. Edits changed here do not run
    // the change handlers: those answer the operator's typing only.
    void ShowValues();
    // False (with the offending total selected and a message) when a total
    // exceeds the timing's active size.
    bool ValidateTotals();
    // False (with the band selected and a message) when a shown band or a
    // checked edge band is below 0 or as wide as a screen.
    bool ValidateBands();
    void ComputeOrigins();
    bool IsDeviceWithEdges() const;
    MPBlendBands Bands() const;
    void SetBands(const MPBlendBands& bands);
    MPBlendEdges Edges() const;
    void ApplyEdgeState(bool checked);

    const __st_timing__* m_pTiming;
    int m_layoutByte = 0;
    int m_count = 0;
    int m_bandCount = 0;
    int m_rows = 0;
    int m_columns = 0;
    int m_bands[kMPBlendBands] = {};
    CStatic m_picture;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    BOOL m_fixedWidth = FALSE;
    BOOL m_fixedHeight = FALSE;
    BOOL m_edgeTop = FALSE;
    BOOL m_edgeLeft = FALSE;
    BOOL m_edgeRight = FALSE;
    BOOL m_edgeBottom = FALSE;
    int m_edgeWidthLeft = 0;
    int m_edgeWidthRight = 0;
    int m_edgeWidthTop = 0;
    int m_edgeWidthBottom = 0;

    MPBlendLayout m_layout;
    // The left band of the first projector as the caller passed it: the edge
    // boxes start from it.
    int m_passedLeftEdge = 0;
    CBitmap m_pictureBitmap;
    bool m_showingValues = false;
};
