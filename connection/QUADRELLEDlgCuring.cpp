// The correction window's curing (storing the outputs' parameters
// permanently in the processor), its progress bar, the correction-thread
// pause, the correction-mode switch and the clock table.

#include <array>
#include <span>
#include <vector>

#include "connection/QUADRELLEDlg.h"
#include "core/CommandPacing.h"
#include "core/QUADRELLEApp.h"
#include "framework/MessageBox.h"
#include "framework/StdioFile.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "resources/mainwin_ids.h"
#include "resources/operations_ids.h"
#include "timing/BuiltInTimingLists.h"

namespace {

// The processor needs this long after each curing step.
constexpr DWORD kCuringStepPauseMs = 500;
constexpr int kAloneBoardBase = 320;
constexpr short kProgressUpper = 20;
constexpr int kProgressStep = 4;
constexpr int kProgressWrapPosition = 19;
// Warp points go out in sixteenths.
constexpr double kWarpPointScale = 16.0;
constexpr wchar_t kConnectFirstText[] = L"请连接设备后再尝试此操作！";
constexpr wchar_t kThreadRunningText[] = L"校正线程工作";
constexpr wchar_t kThreadPausedText[] = L"校正线程暂停";
constexpr int kWarpModeGeometry = 1;
constexpr int kWarpModeMultiPoint = 2;

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

int Sixteenths(double coordinate)
{
    return static_cast<int>(coordinate * kWarpPointScale);
}

// The values of one warp command: 0, then x and y (or all x, then all y) of
// the chosen points of a plane, read under lock A. Empty when the channel
// has no plane of the grid's size.
using PointList = std::vector<std::pair<int, int>>;

std::vector<int> PlaneValues(CQUADRELLEApp& app, CDoublePointArray* const* table, int channel,
                             const PointList& points, bool xThenY, size_t xCount)
{
    std::vector<int> values{0};
    const CSize grid = app.GetGridSize();
    app.LockCorrection();
    CDoublePointArray* plane = channel < kChannelTableSize ? table[channel] : nullptr;
    if (plane && plane->xDim >= grid.cx && plane->yDim >= grid.cy) {
        if (xThenY) {
            for (size_t n = 0; n < points.size(); ++n) {
                const DoublePoint& p = plane->GetPoint(points[n].first, points[n].second);
                values.push_back(Sixteenths(n < xCount ? p.x : p.y));
            }
        } else {
            for (const auto& [i, j] : points) {
                values.push_back(Sixteenths(plane->GetPoint(i, j).x));
                values.push_back(Sixteenths(plane->GetPoint(i, j).y));
            }
        }
    } else {
        values.clear();
    }
    app.UnlockCorrection();
    return values;
}

struct CuringStep {
    const char* code;
    int feature; // -1: always runs
    UINT progress;
    UINT error;
    bool localPrefix;  // "独立" instead of string 210 before an alone board
    bool twoSpaces;    // the progress text has two spaces before the name
};

constexpr std::array<CuringStep, 5> kCuringSteps{{
    {"SALL", -1, IDS_CURING_PARAMETERS, IDS_CURING_PARAMETERS_FAILED, false, false},
    {"SWPT", kFeatureMultiPoint, IDS_CURING_WARP, 0, false, false},
    {"SW4P", kFeatureFourPoint, IDS_CURING_FOUR_POINT, IDS_CURING_FOUR_POINT_FAILED, false, true},
    {"SW9P", kFeatureCurve, IDS_CURING_SURFACE, IDS_CURING_SURFACE_FAILED, true, true},
    {"SW5P", kFeatureDensity, IDS_CURING_DENSITY, IDS_CURING_DENSITY_FAILED, true, false},
}};

} // namespace

int CQUADRELLEDlg::CountPresentOutputsUpTo(int channel) const
{
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    int count = 0;
    for (int c = 0; c <= channel && c < kPresenceTableSize; ++c) {
        if (state.outputPresent[c] != 0)
            ++count;
    }
    return count;
}

bool CQUADRELLEDlg::CureChannel(int channel)
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    m_featureTabs.Page<CKDComplexCurveDialog>(kPageComplexCurve)->WriteGridToDevice(channel);
    const int position = CountPresentOutputsUpTo(channel) - 1;
    if (position < 0)
        return false;

    const int board = channel + 1;
    const bool alone = board > kAloneBoardBase;
    const int number = alone ? board - kAloneBoardBase : board;
    const CString prefix = alone ? LoadText(IDS_CURING_INDEPENDENT) : CString();
    const CString localPrefix = alone ? CString(L"独立") : CString();
    // Outputs beyond the grid tables have no warp points to store.
    std::vector<int> features;
    const auto& lists = app->m_deviceState.outputFeatures;
    if (channel < kChannelTableSize && position < static_cast<int>(lists.size()))
        features = lists[position];
    auto offers = [&](int feature) {
        return feature < 0 || (feature < static_cast<int>(features.size()) && features[feature] != 0);
    };

    const CSize grid = app->GetGridSize();
    const int lastColumn = grid.cx - 1;
    const int lastRow = grid.cy - 1;
    auto valuesOf = [&](const char* code) -> std::vector<int> {
        const std::string c = code;
        if (c == "SALL")
            return {};
        if (c == "SWPT")
            return {0};
        if (c == "SW4P")
            return PlaneValues(*app, app->m_fourPointGrids, channel,
                               {{0, 0}, {lastColumn, 0}, {0, lastRow}, {lastColumn, lastRow}}, false, 0);
        if (c == "SW9P") {
            PointList points;
            for (int j : {0, lastRow / 2, lastRow})
                for (int i : {0, lastColumn / 2, lastColumn})
                    points.emplace_back(i, j);
            return PlaneValues(*app, app->m_curveGrids, channel, points, false, 0);
        }
        PointList points;
        for (int i = 0; i < 5; ++i)
            points.emplace_back(i * (lastColumn / 4), lastRow / 2);
        for (int i = 0; i < 5; ++i)
            points.emplace_back(lastColumn / 2, i * (lastRow / 4));
        return PlaneValues(*app, app->m_densityGrids, channel, points, true, 5);
    };

    for (size_t s = 0; s < kCuringSteps.size(); ++s) {
        const CuringStep& step = kCuringSteps[s];
        const bool last = s + 1 == kCuringSteps.size();
        const CString& p = step.localPrefix ? localPrefix : prefix;
        const bool offered = offers(step.feature);
        std::vector<int> values = offered ? valuesOf(step.code) : std::vector<int>{};
        // A step that is not offered, or has no plane to read, sends nothing.
        const bool runs = offered && (std::string(step.code) == "SALL" || !values.empty());
        int result = 0;
        if (runs) {
            CString progress;
            progress.Format(step.twoSpaces ? L"%s%s%s%d  %s..." : L"%s%s%s%d %s...",
                            static_cast<LPCTSTR>(LoadText(IDS_CURING)), static_cast<LPCTSTR>(p),
                            static_cast<LPCTSTR>(LoadText(IDS_CURING_AISLE)), number,
                            static_cast<LPCTSTR>(LoadText(step.progress)));
            SetDlgItemText(IDC_PROGRESS_TEXT, progress);
            result = app->SendDeviceCommand(step.code, values, static_cast<unsigned>(values.size()), board, 0, 0);
        }
        if (last)
            StepProgress();
        if (runs && (result & 0x10000)) {
            CString error;
            if (step.error == 0) {
                error.Format(L"%s%s%s%d %s!", static_cast<LPCTSTR>(LoadText(IDS_CURING)), static_cast<LPCTSTR>(p),
                             static_cast<LPCTSTR>(LoadText(IDS_CURING_AISLE)), number,
                             static_cast<LPCTSTR>(LoadText(IDS_CURING_WARP) + LoadText(IDS_CURING_TIME_OUT)));
            } else {
                error.Format(L"%s%s%s%d %s！", static_cast<LPCTSTR>(LoadText(IDS_CURING)), static_cast<LPCTSTR>(p),
                             static_cast<LPCTSTR>(LoadText(IDS_CURING_AISLE)), number,
                             static_cast<LPCTSTR>(LoadText(step.error)));
            }
            app->ShowCommandError(error);
            return false;
        }
        PauseBetweenCommands(kCuringStepPauseMs);
        if (!last)
            StepProgress();
    }
    return true;
}

void CQUADRELLEDlg::OnCureAll()
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    if (app->m_connectKind == kConnectNone) {
        AfxShowMessageBox(m_hWnd, kConnectFirstText, LoadText(IDS_CURING_FAILED), MB_OK);
        return;
    }
    BeginProgress();
    GetDlgItem(IDC_PROGRESS_TEXT)->ShowWindow(SW_SHOW);
    for (int c = 0; c < kPresenceTableSize; ++c) {
        if (app->m_deviceState.outputPresent[c] == 0)
            continue;
        if (!CureChannel(c)) {
            AfxMessageBox(IDS_CURING_FAILED);
            GetDlgItem(IDC_PROGRESS_TEXT)->ShowWindow(SW_HIDE);
            EndProgress();
            return;
        }
    }
    AfxMessageBox(IDS_CURING_COMPLETED);
    GetDlgItem(IDC_PROGRESS_TEXT)->ShowWindow(SW_HIDE);
    EndProgress();
}

void CQUADRELLEDlg::OnCureCurrentChannel()
{
    const int channel = ChannelOfRow(m_selectedRow);
    if (channel < 0) {
        AfxMessageBox(IDS_SELECT_PORT);
        return;
    }
    BeginProgress();
    GetDlgItem(IDC_PROGRESS_TEXT)->ShowWindow(SW_SHOW);
    const bool cured = CureChannel(channel);
    AfxMessageBox(cured ? IDS_CURING_COMPLETED : IDS_CURING_FAILED);
    GetDlgItem(IDC_PROGRESS_TEXT)->ShowWindow(SW_HIDE);
    EndProgress();
}

void CQUADRELLEDlg::BeginProgress()
{
    BeginWaitCursor();
    m_progress.SetRange(0, kProgressUpper);
    m_progress.SetPos(0);
    m_progress.SetStep(kProgressStep);
    m_progress.ShowWindow(SW_SHOW);
    m_progressRunning = 1;
}

void CQUADRELLEDlg::StepProgress()
{
    if (m_progressRunning != 1)
        return;
    m_progress.StepIt();
    if (m_progress.GetPos() == kProgressWrapPosition)
        m_progress.SetPos(0);
}

void CQUADRELLEDlg::EndProgress()
{
    if (m_progressRunning != 1)
        return;
    m_progress.ShowWindow(SW_HIDE);
    m_progressRunning = 0;
    EndWaitCursor();
}

void CQUADRELLEDlg::OnToggleCorrectionThread()
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    app->LockCorrection();
    const bool working = IsDlgButtonChecked(IDC_CORRECTION_THREAD) == BST_CHECKED;
    SetDlgItemText(IDC_CORRECTION_THREAD, working ? kThreadRunningText : kThreadPausedText);
    app->m_correctionPaused = !working;
    app->UnlockCorrection();
}

void CQUADRELLEDlg::OnCorrectionModeChange()
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    const int channel = ChannelOfRow(m_selectedRow);
    // A row without a present output touches no channel record.
    ChannelState* record =
        channel >= 0 && channel < kChannelRecordCount ? &app->m_deviceState.outputChannels[channel] : nullptr;
    if (record && record->warpModePlusOne == kWarpModeGeometry)
        app->m_correctionMode = 1;
    else if (record && record->warpModePlusOne == kWarpModeMultiPoint)
        app->m_correctionMode = 0;

    const bool geometry = IsDlgButtonChecked(IDC_GEOMETRY_MODE) == BST_CHECKED;
    const int wanted = geometry ? 1 : 0;
    app->LockCorrection();
    const bool unchanged = app->m_correctionMode == wanted;
    app->m_correctionMode = wanted;
    if (record)
        record->warpModePlusOne = geometry ? kWarpModeGeometry : kWarpModeMultiPoint;
    app->UnlockCorrection();
    if (unchanged)
        return;
    m_featureTabs.RebuildTabs(app->m_deviceState, m_selectedRow);
    m_featureTabs.SelectPageByName(LoadText(182));
}

void CQUADRELLEDlg::OnComputeClock()
{
    CStdioFile file;
    if (!file.Open(L"Clock.txt", CFile::modeCreate | CFile::modeWrite | CFile::typeText))
        return;
    for (const __st_timing__& t : BuiltInTimingRecords(BuiltInTimingList::Names80)) {
        const double pixelRate =
            static_cast<double>(t.m_Hactive + t.m_HBlank) * (t.m_Vactive + t.m_VBlank) * t.m_Hz * 0.0001;
        CString line;
        line.Format(L"%d\r\n", static_cast<int>(pixelRate));
        file.WriteString(line);
    }
    file.Close();
}
