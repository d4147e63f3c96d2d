/*
 * Loads the curve editor's labels from the string table and joins them to formatted numbers. A
 * side or a handle code becomes an offset from the first id of its group, so the ids of a group
 * must stay consecutive and in code order.
 */
#include "blend/CurveEditorTexts.h"

#include "blend/AdvancedBlendCurve.h"
#include "blend/BlendBand.h"
#include "resources/blend_ids.h"

namespace {

CString CurveText(UINT id)
{
    return CString(MAKEINTRESOURCE(id));
}

} // namespace

CurveSideTexts CurveSideTextsOf(int side)
{
    // An unknown side such as -1 or kBlendSideCount is read as left, which keeps all three offsets
    // inside their groups.
    const int known = side >= 0 && side < kBlendSideCount ? side : kBlendLeft;
    return {CurveText(IDS_CURVE_BAND_LEFT + known), CurveText(IDS_CURVE_OUTER_LEFT + known),
            CurveText(IDS_CURVE_INNER_LEFT + known)};
}

CString CurveModeText(int code)
{
    return CurveText(IDS_CURVE_MODE_NONE + CurveHandleOf(code));
}

std::vector<_MSG_TIP> CurveTipLines(const CurveTipValues& values, COLORREF labelColour, COLORREF lastColour)
{
    CString parameters;
    parameters.Format(L"Alpha-%2.2f P-%2.2f Gamma-%2.2f", values.gain, values.p, values.gamma);
    CString position;
    position.Format(L"%d", values.index + 1);
    CString blendValue;
    blendValue.Format(L"%d", values.value);
    // Any set other than kBlendNonPureWhite gets the pure-white text.
    const UINT mode = values.paramSet == kBlendNonPureWhite ? IDS_CURVE_TIP_NON_PURE_WHITE : IDS_CURVE_TIP_PURE_WHITE;
    return {
        {CurveText(IDS_CURVE_TIP_HEADING), L"", CMsgTipDlg::kHeading},
        {CurveText(IDS_CURVE_TIP_MODE), CurveText(mode), labelColour},
        {CurveText(IDS_CURVE_TIP_PARAMETERS), parameters, labelColour},
        {CurveText(IDS_CURVE_TIP_POSITION), position, labelColour},
        {CurveText(IDS_CURVE_TIP_VALUE), blendValue, lastColour},
    };
}
