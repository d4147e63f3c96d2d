/*
 * Builds the four lines of the chart's tip from string resources and the numbers passed in,
 * holding no state of its own, so each call gives a fresh list.
 */
#include "blend/ColourChartTexts.h"

#include "blend/ChartDrawing.h"
#include "blend/ColorChart.h"
#include "resources/colour_ids.h"

namespace {

// Indexed by colour like the table below it, so both must keep the same order.
constexpr UINT kColourTipNames[kChartColourCount] = {IDS_CHART_TIP_RED, IDS_CHART_TIP_GREEN, IDS_CHART_TIP_BLUE,
                                                      IDS_CHART_TIP_WHITE};
constexpr COLORREF kColourTipColours[kChartColourCount] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                                           RGB(100, 50, 80)};

CString ColourChartText(UINT id)
{
    return CString(MAKEINTRESOURCE(id));
}

_MSG_TIP ColourTipLine(const CString& label, const CString& value, COLORREF colour)
{
    _MSG_TIP line;
    line.strLabel = label;
    line.strValue = value;
    line.crColor = colour;
    return line;
}

} // namespace

std::vector<_MSG_TIP> ColourTipLines(int colour, int entry, int level)
{
    // An unknown colour is treated as red, which keeps both table lookups in range.
    const int known = colour >= 0 && colour < kChartColourCount ? colour : kChartRed;
    const COLORREF text = kColourTipColours[known];
    const CString heading = ColourChartText(IDS_CHART_TIP_HEADING);
    // The heading text fills both label and value and has its own colour; the other lines share
    // the chosen one's.
    return {ColourTipLine(heading, heading, CMsgTipDlg::kHeading),
            ColourTipLine(ColourChartText(IDS_CHART_TIP_COLOUR), ColourChartText(kColourTipNames[known]), text),
            ColourTipLine(ColourChartText(IDS_CHART_TIP_VALUE), DecimalText(entry), text),
            ColourTipLine(ColourChartText(IDS_CHART_STANDARD_VALUE), DecimalText(level), text)};
}
