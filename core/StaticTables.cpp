// The process-wide tables, all in this one file so that they are built in a
// fixed order and destroyed in the reverse one. The application object is
// defined with the program's entry, so that test programs can build their own;
// the USB HID device path with the HID transport, in the layer below.

#include "core/StaticTables.h"

namespace {

// N is deduced from both arrays, so lists of different length do not compile. The result only
// serves to initialise a static flag, which makes the copy run during static initialisation.
template <int N>
bool FillFromTexts(CString (&list)[N], const wchar_t* const (&texts)[N])
{
    for (int i = 0; i < N; ++i)
        list[i] = texts[i];
    return true;
}

} // namespace

CString ColorCurveLabels[kColorCurveLabelCount] = {L"R", L"G", L"B", L"W", L"复位", L"线性", L"区段"};

// The second member must repeat the key. Names are not unique: 9 and 27 are both "DP-4K", 22 and
// 38 both "HDMI-4K", so a name does not lead back to one code.
std::map<int, std::pair<CString, int>> InputSignalNames = {
    {1, {L"YCbCr", 1}},
    {2, {L"VGA", 2}},
    {6, {L"HDMI2K", 6}},
    {8, {L"DVI", 8}},
    {9, {L"DP-4K", 9}},
    {22, {L"HDMI-4K", 22}},
    {27, {L"DP-4K", 27}},
    {38, {L"HDMI-4K", 38}},
    {283, {L"DP-4K-1", 283}},
    {294, {L"HDMI-4K-1", 294}},
    {539, {L"DP-4K-2", 539}},
    {550, {L"HDMI-4K-2", 550}},
    {kSignalCodeCvbs, {L"CVBS", kSignalCodeCvbs}},
};

CString AdapterNameSlots[kAdapterNameSlotCount];

MultiPointUndoList MultiPointUndoLists[kChannelTableSize];

// The last entry has an empty name and page id 0 again; a search from the front meets the first
// page before it.
TabPageName TabPageNames[kTabPageNameCount] = {
    {L"主界面", 0},      {L"分辨率设置", 1}, {L"四点校正", 2},     {L"曲面校正", 3},   {L"疏密校正", 4},
    {L"多曲面校正", 5},  {L"融合带设置", 6}, {L"黑电平设置", 7},   {L"色差校正", 8},   {L"图像钝化", 9},
    {L"设备复位", 10},   {L"设备运行信息", 11}, {L"背景分辨率设置", 12}, {L"", 0},
};

// Destroying the map does not delete the managers, as it holds plain pointers.
std::map<int, COutputReMapManager*> OutputReMapManagers;

std::map<std::string, std::vector<std::string>> SpliceModeResolutions;

CString TimingNames126[kTimingNames126Count];
// Initialisers in one file run in order of definition, so each array must stand above its flag to
// be constructed before it is filled.
static const bool s_timingNames126 = FillFromTexts(TimingNames126, kTimingNames126Texts);
CString TimingNames80[kTimingNames80Count];
static const bool s_timingNames80 = FillFromTexts(TimingNames80, kTimingNames80Texts);
CString TimingNames115[kTimingNames115Count];
static const bool s_timingNames115 = FillFromTexts(TimingNames115, kTimingNames115Texts);
CString TimingNames120[kTimingNames120Count];
static const bool s_timingNames120 = FillFromTexts(TimingNames120, kTimingNames120Texts);
CString TimingNames19[kTimingNames19Count];
static const bool s_timingNames19 = FillFromTexts(TimingNames19, kTimingNames19Texts);
CString TimingNames17[kTimingNames17Count];
static const bool s_timingNames17 = FillFromTexts(TimingNames17, kTimingNames17Texts);

// Sixteen modes and the end marker make up the count of 17; a new mode goes before the marker and
// raises the constant.
CString TilingModeNames[kTilingModeNameCount] = {
    L"1x1 Mode",      L"1x2 Mode 水平", L"1x3 Mode 水平", L"1x4 Mode 水平", L"1x5 Mode 水平", L"1x6 Mode 水平",
    L"1x7 Mode 水平", L"2x1 Mode 垂直", L"3x1 Mode 垂直", L"4x1 Mode 垂直", L"5x1 Mode 垂直", L"6x1 Mode 垂直",
    L"7x1 Mode 垂直", L"2x2 Mode 网格", L"3x2 Mode 网格", L"2x3 Mode 网格", kTilingModeEnd,
};

// The seven modes stand at the same positions as in TilingModeNames.
CString HorizontalTilingModeNames[kHorizontalTilingModeNameCount] = {
    L"1x1 Mode",      L"1x2 Mode 水平", L"1x3 Mode 水平", L"1x4 Mode 水平",
    L"1x5 Mode 水平", L"1x6 Mode 水平", L"1x7 Mode 水平", kTilingModeEnd,
};

BuiltInTimingTable GetBuiltInTimingTable(BuiltInTimingList list)
{
    // The list value is the index, so this order must match the numbering of BuiltInTimingList.
    const CString* const names[] = {TimingNames126, TimingNames80, TimingNames115,
                                    TimingNames120, TimingNames19,  TimingNames17};
    // The count comes from the records alone, so the names array must have at least as many
    // entries. Nothing is copied; the result points into the tables.
    const std::span<const __st_timing__> records = BuiltInTimingRecords(list);
    return {static_cast<int32_t>(records.size()), names[static_cast<size_t>(list)], records.data()};
}
