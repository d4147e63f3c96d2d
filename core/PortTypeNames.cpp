/*
 * Turns a port type code into a display name by searching a fixed table and adding a suffix from
 * the string table.
 */
#include "core/PortTypeNames.h"

#include <algorithm>
#include <iterator>

#include "core/DeviceReadStrings.h"

namespace {

struct PortTypePrefix {
    int code;
    const wchar_t* prefix;
};

// The codes have gaps, so the table is searched by code and not indexed; the order of its entries
// does not matter.
constexpr PortTypePrefix kPortTypePrefixes[] = {
    {0, L"CVBS"},    {1, L"YPbPr"},    {2, L"VGA"},       {3, L"SDI"},       {6, L"HDMI"},
    {7, L"HDBASET"}, {8, L"DVI_D"},    {9, L"DP"},        {10, L"IP"},       {16, L"DVI_I"},
    {18, L"DVI_A"},  {22, L"HDMI4K"},  {23, L"HDBASET4K"}, {24, L"DL_DVI"},  {38, L"HDMI4K60"},
    {128, L"DVI_M"},
};

} // namespace

CString FormatPortTypeName(int code)
{
    const auto found = std::find_if(std::begin(kPortTypePrefixes), std::end(kPortTypePrefixes),
                                    [code](const PortTypePrefix& p) { return p.code == code; });
    // Returns before the suffix is loaded, so an unlisted code such as 4 gives the bare word.
    if (found == std::end(kPortTypePrefixes))
        return CString(L"UnKnown");
    CString suffix;
    suffix.LoadString(kStringPortSuffix);
    return CString(found->prefix) + suffix;
}
