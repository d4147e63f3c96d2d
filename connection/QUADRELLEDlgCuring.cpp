// The correction window's curing (storing the outputs' parameters
// permanently in the processor), its progress bar, the correction-thread
// pause, the correction-mode switch and the clock table.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "connection/QUADRELLEDlg.h"
#include "connection/QUADRELLEDlgShared.h"
#include "core/CommandPacing.h"
#include "core/FileReplace.h"
#include "core/QUADRELLEApp.h"
#include "core/StartupFiles.h"
#include "device/ResultWords.h"
#include "framework/MessageBox.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "resources/mainwin_ids.h"
#include "resources/operations_ids.h"
#include "timing/BuiltInTimingLists.h"

namespace {

// The processor needs this long after each curing step.
constexpr DWORD kCuringStepPauseMs = 500;
constexpr short kProgressUpper = 20;
constexpr int kProgressStep = 4;
constexpr int kProgressWrapPosition = 19;
// Warp points go out in sixteenths.
constexpr double kWarpPointScale = 16.0;
// "Correction thread" and "Correction thread paused".
constexpr UINT kStringThreadRunning = 18204;
constexpr UINT kStringThreadPaused = 18205;

int Sixteenths(double coordinate)
{
    return static_cast<int>(coordinate * kWarpPointScale);
}

// Which values a curing step sends.
enum class StepValues { None, Zero, FourPoint, Curve, Density };

struct CuringStep {
    const char* code;
    int feature; // -1: always runs
    StepValues values;
    UINT progress;
    UINT error;        // 0: the warp text followed by "Time Out"
    bool twoSpaces;    // the progress text has two spaces before the name
};

constexpr std::array<CuringStep, 5> kCuringSteps{{
    {"SALL", -1, StepValues::None, IDS_CURING_PARAMETERS, IDS_CURING_PARAMETERS_FAILED, false},
    {"SWPT", kFeatureMultiPoint, StepValues::Zero, IDS_CURING_WARP, 0, false},
    {"SW4P", kFeatureFourPoint, StepValues::FourPoint, IDS_CURING_FOUR_POINT, IDS_CURING_FOUR_POINT_FAILED, true},
    {"SW9P", kFeatureCurve, StepValues::Curve, IDS_CURING_SURFACE, IDS_CURING_SURFACE_FAILED, true},
    {"SW5P", kFeatureDensity, StepValues::Density, IDS_CURING_DENSITY, IDS_CURING_DENSITY_FAILED, false},
}};

// The warp points of a step as its command sends them: 0, then x and y of
// each point (the density step: the x of its first five points, then the y
// of the other five), read from the channel's plane under lock A. Nothing
// when the channel has no plane of the grid's size.
std::optional<std::vector<int>> WarpPointValues(CQUADRELLEApp& app, StepValues kind, int channel)
{
    const CSize grid = app.GetGridSize();
    const int lastColumn = grid.cx - 1;
    const int lastRow = grid.cy - 1;
    std::vector<std::pair<int, int>> points;
    CDoublePointArray** table = nullptr;
    switch (kind) {
    case StepValues::None:
        return std::vector<int>{};
    case StepValues::Zero:
        return std::vector<int>{0};
    case StepValues::FourPoint:
        table = app.m_fourPointGrids;
        points = {{0, 0}, {lastColumn, 0}, {0, lastRow}, {lastColumn, lastRow}};
        break;
    case StepValues::Curve:
        table = app.m_curveGrids;
        for (int j : {0, lastRow / 2, lastRow})
            for (int i : {0, lastColumn / 2, lastColumn})
                points.emplace_back(i, j);
        break;
    case StepValues::Density:
        table = app.m_densityGrids;
        for (int i = 0; i < 5; ++i)
            points.emplace_back(i * (lastColumn / 4), lastRow / 2);
        for (int i = 0; i < 5; ++i)
            points.emplace_back(lastColumn / 2, i * (lastRow / 4));
        break;
    }
    std::optional<std::vector<int>> values;
    app.LockCorrection();
    const CDoublePointArray* plane = app.GridPlane(table, channel);
    if (plane && plane->xDim >= grid.cx && plane->yDim >= grid.cy) {
        values.emplace(1, 0);
        for (size_t n = 0; n < points.size(); ++n) {
            const DoublePoint& point = plane->GetPoint(points[n].first, points[n].second);
            if (kind == StepValues::Density) {
                values->push_back(Sixteenths(n < points.size() / 2 ? point.x : point.y));
            } else {
                values->push_back(Sixteenths(point.x));
                values->push_back(Sixteenths(point.y));
            }
        }
    }
    app.UnlockCorrection();
    return values;
}

// A curing failure not told by a step: "Curing failed!", or the lost or
// missing link alone.
bool TellCuringFailed(CQUADRELLEApp& app)
{
    if (!app.m_deviceLink.TellLinkFailure())
        AfxMessageBox(IDS_CURING_FAILED, MB_ICONERROR);
    return false;
}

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
    auto* multiPoint = m_featureTabs.Page<CKDComplexCurveDialog>(kPageComplexCurve);
    const bool gridWritten = multiPoint->WriteGridToDevice(channel) != 0;
    const int position = CountPresentOutputsUpTo(channel) - 1;
    if (position < 0)
        return TellCuringFailed(*app);

    const int board = channel + 1;
    const bool alone = board > kAloneBoardBase;
    const int number = alone ? board - kAloneBoardBase : board;
    const CString prefix = alone ? CString(MAKEINTRESOURCE(IDS_CURING_INDEPENDENT)) : CString();
    // Outputs beyond the grid tables have no warp points to store.
    std::vector<int> features;
    const auto& lists = app->m_deviceState.outputFeatures;
    if (channel < kChannelTableSize && position < static_cast<int>(lists.size()))
        features = lists[position];
    auto offers = [&](int feature) {
        return feature < 0 || (feature < static_cast<int>(features.size()) && features[feature] != 0);
    };
    // An output that takes warp tables is not cured over a multi-point grid
    // it did not take; without a plane no grid was sent.
    if (!gridWritten && offers(kFeatureMultiPoint) && app->GridPlane(app->m_multiPointGrids, channel))
        return TellCuringFailed(*app);

    for (size_t s = 0; s < kCuringSteps.size(); ++s) {
        const CuringStep& step = kCuringSteps[s];
        const bool last = s + 1 == kCuringSteps.size();
        // A step that is not offered, or has no plane to read, sends nothing.
        std::optional<std::vector<int>> values;
        if (offers(step.feature))
            values = WarpPointValues(*app, step.values, channel);
        const bool runs = values.has_value();
        CString head;
        head.Format(L"%s%s%s%d", static_cast<LPCTSTR>(CString(MAKEINTRESOURCE(IDS_CURING))),
                    static_cast<LPCTSTR>(prefix), static_cast<LPCTSTR>(CString(MAKEINTRESOURCE(IDS_CURING_AISLE))),
                    number);
        int result = 0;
        if (runs) {
            const CString progress(MAKEINTRESOURCE(step.progress));
            SetDlgItemText(IDC_PROGRESS_TEXT, head + (step.twoSpaces ? L"  " : L" ") + progress + L"...");
            result = app->SendDeviceCommand(step.code, *values, static_cast<unsigned>(values->size()), board, 0, 0);
        }
        if (last)
            StepProgress();
        if (runs && IsCommandFailure(result)) {
            const CString reason = step.error ? CString(MAKEINTRESOURCE(step.error)) + L"！"
                                              : CString(MAKEINTRESOURCE(IDS_CURING_WARP)) +
                                                    CString(MAKEINTRESOURCE(IDS_CURING_TIME_OUT)) + L"!";
            if (!app->m_deviceLink.TellLinkFailure())
                app->ShowCommandError(head + L" " + reason);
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
        AfxShowMessageBox(m_hWnd, CString(MAKEINTRESOURCE(kStringConnectFirst)), CString(MAKEINTRESOURCE(IDS_CURING_FAILED)),
                          MB_OK);
        return;
    }
    BeginProgress();
    GetDlgItem(IDC_PROGRESS_TEXT)->ShowWindow(SW_SHOW);
    for (int c = 0; c < kPresenceTableSize; ++c) {
        if (app->m_deviceState.outputPresent[c] == 0)
            continue;
        // The failure has been told, by its step or as the curing's.
        if (!CureChannel(c)) {
            GetDlgItem(IDC_PROGRESS_TEXT)->ShowWindow(SW_HIDE);
            EndProgress();
            return;
        }
    }
    AfxMessageBox(IDS_CURING_COMPLETED, MB_ICONINFORMATION);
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
    if (CureChannel(channel))
        AfxMessageBox(IDS_CURING_COMPLETED, MB_ICONINFORMATION);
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

void CQUADRELLEDlg::ShowStatusText(const CString& text)
{
    SetDlgItemText(IDC_PROGRESS_TEXT, text);
    GetDlgItem(IDC_PROGRESS_TEXT)->ShowWindow(SW_SHOW);
}

void CQUADRELLEDlg::HideStatusText()
{
    GetDlgItem(IDC_PROGRESS_TEXT)->ShowWindow(SW_HIDE);
}

void CQUADRELLEDlg::OnToggleCorrectionThread()
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    app->LockCorrection();
    const bool working = IsDlgButtonChecked(IDC_CORRECTION_THREAD) == BST_CHECKED;
    SetDlgItemText(IDC_CORRECTION_THREAD, CString(MAKEINTRESOURCE(working ? kStringThreadRunning : kStringThreadPaused)));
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
    m_featureTabs.SelectPageByName(CString(MAKEINTRESOURCE(182)));
}

// Each line "%d\r\n" as a text file writes it: its line feed becomes CR LF,
// so lines end in CR CR LF. The file is replaced whole; a failure is told.
void CQUADRELLEDlg::OnComputeClock()
{
    std::string text;
    for (const __st_timing__& t : BuiltInTimingRecords(BuiltInTimingList::Names80)) {
        const double pixelRate =
            static_cast<double>(t.m_Hactive + t.m_HBlank) * (t.m_Vactive + t.m_VBlank) * t.m_Hz * 0.0001;
        text += std::to_string(static_cast<int>(pixelRate)) + "\r\r\n";
    }
    const CString path = GetProgramFolder() + L"Clock.txt";
    if (!ReplaceFileContents(path, text))
        TellFileNotWritten(path);
}
