// The correction window's device initialisation: after a connect, check that
// the processor is one this program serves and read it into the device state,
// the record managers and the pages.

#include "connection/DeviceInitialisation.h"

#include "connection/QUADRELLEDlg.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "blend/BlendSetDlg.h"
#include "blend/KDBlackLevelDialog.h"
#include "blend/KDBlendDialog.h"
#include "blend/KDColorCorrectDialog.h"
#include "blend/PassivationDlg.h"
#include "connection/ResetDeviceDlg.h"
#include "connection/T610MainDlg.h"
#include "core/QUADRELLEApp.h"
#include "core/ScreenWallManager.h"
#include "core/StaticTables.h"
#include "device/AsciiFrame.h"
#include "device/CommandHandleToUI.h"
#include "device/ResultWords.h"
#include "framework/CmdTarget.h"
#include "framework/Encoding.h"
#include "framework/MessageBox.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/KD4PointDialog.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "geometrypages/KDCurveDialog.h"
#include "geometrypages/KDDensityDialog.h"
#include "timingpages/ScreenTimingSetDlg.h"
#include "timingpages/TimingSetDialog.h"
#include "wall/OutputReMapManager.h"
#include "wall/SplitWindowDlg.h"

namespace {

constexpr int kFirstInputBoard = 1;
constexpr unsigned char kInputAddress = 1;
constexpr int kHandshakeKey = 5128;
constexpr int kHandshakeVersion = 1408;
constexpr int kModelQuery = 132;
// The model word's top byte of the processors this program serves.
constexpr uint32_t kServedModel = 0x84;

// "Error! Failed to communicate with Halvorn device"
constexpr UINT kStringHandshakeFailed = 339;
// "Failed to read device model and function!"
constexpr UINT kStringModelFailed = 340;
// "The device refused the connection check (error %d)."
constexpr UINT kStringHandshakeRefused = 19005;

// "Device initialisation failed; the device is disconnected!"
constexpr UINT kStringInitialisationFailed = 19003;
// "This software does not match the device: please use its own adjustment software!"
constexpr UINT kStringSoftwareMismatch = 19004;

// One query of the system or an input board; the first answer value when the
// exchange brought at least one.
std::optional<int> QueryFirstValue(const char* code, int argument, unsigned count, int board, unsigned char xyFlag)
{
    int values[8] = {argument};
    const int result = GetQuadrelleApp()->SendDeviceCommand(code, std::span<int>(values), count, board, xyFlag, 0);
    if (IsCommandFailure(result) || result < 1 || (result & CMD_STRING_REPLY))
        return std::nullopt;
    return values[0];
}

struct TimingTableChoice {
    int boardId;
    BuiltInTimingList list;
};

constexpr TimingTableChoice kTimingTableChoices[] = {
    {0x6001, BuiltInTimingList::Names126}, {0x6002, BuiltInTimingList::Names126},
    {0x6011, BuiltInTimingList::Names126}, {0x6021, BuiltInTimingList::Names126},
    {0x6022, BuiltInTimingList::Names126}, {0x6032, BuiltInTimingList::Names126},
    {0x6031, BuiltInTimingList::Names80},  {0x6041, BuiltInTimingList::Names115},
};

// Holds lock A while the device state, the output records and the warp
// parameter maps are refilled: the warp-generation thread reads them under it.
class CorrectionLockHold {
public:
    explicit CorrectionLockHold(CQUADRELLEApp& app) : m_app(app) { m_app.LockCorrection(); }
    ~CorrectionLockHold() { m_app.UnlockCorrection(); }
    CorrectionLockHold(const CorrectionLockHold&) = delete;
    CorrectionLockHold& operator=(const CorrectionLockHold&) = delete;

private:
    CQUADRELLEApp& m_app;
};

// Steps that refill the device state, the output records and the warp maps,
// under lock A; false when the boards could not be read, which has been told
// together with `failure`.
bool RefillDeviceState(CQUADRELLEDlg& dlg, CQUADRELLEApp& app, const CString& failure)
{
    // A lost link is asked about once lock A is free again.
    CDeviceLink::QuestionAfterScope questionAfter(app.m_deviceLink);
    CorrectionLockHold hold(app);
    // Every connection reads like the first: nothing of the last device stays.
    dlg.ResetDeviceState();
    DeviceState& state = app.m_deviceState;
    std::fill(std::begin(state.inputPresent), std::end(state.inputPresent), 0);
    std::fill(std::begin(state.outputPresent), std::end(state.outputPresent), 0);
    // Nor the resolutions or colour curves of outputs this processor lacks
    // or cannot tell.
    for (ChannelState& channel : state.outputChannels) {
        channel.inputTiming = {};
        channel.outputTiming = {};
        channel.colourCurvesRead = 0;
    }
    if (!dlg.ReadDeviceBoards(failure))
        return false;
    dlg.ReadScreenWalls();
    dlg.ReadInputBoardId();
    dlg.SelectTimingTables();
    dlg.ReadOutputChannels();
    return true;
}

// Whether output channel c is present and every read of it succeeded so far.
bool IsReadablePresentChannel(const DeviceState& state, int c)
{
    return state.outputPresent[c] != 0 && state.outputChannels[c].readOk == 1;
}

// The wall pages of the outer main window and the correction window's wall
// views, once the processor has walls.
void RefreshWallPages(CQUADRELLEDlg& dlg)
{
    CScreenWallManager* walls = CScreenWallManager::GetInstance();
    CT610MainDlg* mainDlg = GetQuadrelleApp()->m_pMainDlg;
    CSplitWindowDlg* splitWindow = mainDlg ? mainDlg->GetSplitWindowDlg() : nullptr;
    if (splitWindow)
        splitWindow->RefreshSourceTree();
    if (CBlendSetDlg* fusion = mainDlg ? mainDlg->GetBlendSetDlg() : nullptr) {
        fusion->RebuildOutputTree();
        fusion->SelectDeviceOutputResolution();
        fusion->LoadDeviceLayout();
        fusion->LoadDeviceBandWidths();
        fusion->SelectDefaultBand();
        fusion->ShowTotalResolution(fusion->GetColumnCount(), fusion->GetRowCount());
    }
    dlg.FillOutputTree();
    if (splitWindow)
        splitWindow->LoadWallWindows(walls->GetSceneWindowsAt(0));
    auto* wallTiming = dlg.m_featureTabs.Page<CScreenTimingSetDlg>(kPageScreenTimingSet);
    if (walls->IsWallEnabled(1))
        wallTiming->ShowWallMode(0);
    wallTiming->ShowCustomResolutionButton(walls->IsCustomResolutionSupported(1) ? 1 : 0);
    wallTiming->HideOutputRemapButton(COutputReMapManager::GetManager(1)->IsSupported() ? 1 : 0);
}

} // namespace

int FindFirstReadChannel(const DeviceState& state)
{
    for (int c = 0; c < kPresenceTableSize; ++c)
        if (IsReadablePresentChannel(state, c))
            return c;
    return -1;
}

bool CQUADRELLEDlg::CheckHandshake()
{
    int values[8] = {kHandshakeKey};
    const int result = GetQuadrelleApp()->SendDeviceCommand("RMVR", std::span<int>(values), 1, kSystemBoard, 0, 0);
    if (!IsCommandFailure(result) && result >= 1 && !(result & CMD_STRING_REPLY) && values[0] == kHandshakeVersion)
        return true;
    // A device that answers with an error word communicates well enough:
    // it refuses, and says with which code.
    if (result == CMD_REFUSED) {
        CString text;
        text.Format(CString(MAKEINTRESOURCE(kStringHandshakeRefused)), values[0]);
        AfxMessageBox(text, MB_OK);
        return false;
    }
    GetQuadrelleApp()->ShowCommandError(CString(MAKEINTRESOURCE(kStringHandshakeFailed)));
    return false;
}

bool CQUADRELLEDlg::ReadDeviceModel(int* boardId, int* deviceId)
{
    const std::optional<int> board = QueryFirstValue("RDID", 0, 0, kSystemBoard, 0);
    if (board)
        *boardId = *board;
    const std::optional<int> model = QueryFirstValue("RDFN", kModelQuery, 1, kSystemBoard, 0);
    if (model)
        *deviceId = *model;
    if (board && model)
        return true;
    GetQuadrelleApp()->ShowCommandError(CString(MAKEINTRESOURCE(kStringModelFailed)));
    return false;
}

void CQUADRELLEDlg::ReadInputBoardId()
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    if (!app->AnyChannelEnabled())
        return;
    // Without an answer the system board's id stays.
    if (const std::optional<int> id = QueryFirstValue("RDID", 0, 0, kFirstInputBoard, kInputAddress))
        app->m_deviceState.boardId = *id;
}

void CQUADRELLEDlg::SelectTimingTables()
{
    DeviceState& state = GetQuadrelleApp()->m_deviceState;
    const auto* choice = std::find_if(std::begin(kTimingTableChoices), std::end(kTimingTableChoices),
                                      [&](const TimingTableChoice& c) { return c.boardId == state.boardId; });
    if (choice == std::end(kTimingTableChoices))
        return;
    const BuiltInTimingTable table = GetBuiltInTimingTable(choice->list);
    state.timingTableCount = table.count;
    state.timingNames = table.names;
    state.timingTable = table.records;
}

void CQUADRELLEDlg::RefreshFeaturePages()
{
    auto* timing = m_featureTabs.Page<CTimingSetDialog>(kPageTimingSet);
    timing->UpdateInputRadios();
    timing->FillModeLists();
    auto* blend = m_featureTabs.Page<CKDBlendDialog>(kPageBlend);
    blend->SelectFirstChannel();
    blend->RefreshChannel();
    auto* blackLevel = m_featureTabs.Page<CKDBlackLevelDialog>(kPageBlackLevel);
    blackLevel->SelectFirstChannel();
    blackLevel->LoadFirstChannel();
    auto* colour = m_featureTabs.Page<CKDColorCorrectDialog>(kPageColorCorrect);
    colour->SelectFirstChannel();
    colour->RefreshChannel();
    m_featureTabs.Page<CKD4PointDialog>(kPage4Point)->LoadFirstChannel();
    m_featureTabs.Page<CKDCurveDialog>(kPageCurve)->RebuildAllChannels();
    m_featureTabs.Page<CKDDensityDialog>(kPageDensity)->RebuildAllChannels();
    m_featureTabs.Page<CKDComplexCurveDialog>(kPageComplexCurve)->ResetAllChannels();
    m_featureTabs.Page<CPassivationDlg>(kPagePassivation)->SelectFirstChannel();
    if (CT610MainDlg* mainDlg = GetQuadrelleApp()->m_pMainDlg; mainDlg && mainDlg->GetResetDeviceDlg())
        mainDlg->GetResetDeviceDlg()->RefreshBoards();
}

void CQUADRELLEDlg::InitializeDevice()
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    DeviceState& state = app->m_deviceState;
    UpdateData(TRUE);
    const CString failure(MAKEINTRESOURCE(kStringInitialisationFailed));
    ResetCorrectionForNewDevice(*app);
    CWaitCursor wait;
    // Hundreds of exchanges follow; their log lines go to one open file.
    CommandLogHold logHold(app->m_deviceLink);

    auto giveUp = [&](const CString& text) {
        Disconnect();
        app->ShowCommandError(text);
    };
    if (!CheckHandshake())
        return giveUp(failure);
    const std::string deviceCode = CCommandHandleToUI::GetInstance().GetDeviceCode();
    app->m_deviceLink.SetCommandLogPath(app->BuildCommandLogPath(Encoding::FromCp936(deviceCode.c_str())));
    if (!ReadDeviceModel(&state.boardId, reinterpret_cast<int*>(&state.deviceId)))
        return giveUp(failure);
    if ((state.deviceId >> 24) != kServedModel)
        return giveUp(CString(MAKEINTRESOURCE(kStringSoftwareMismatch)));
    CheckDeviceStatus();
    bool refilled = false;
    {
        // The boards whose reads failed are named once lock A is free.
        COutputChannelReader::TellAfterScope tellAfter(m_channelReader);
        refilled = RefillDeviceState(*this, *app, failure);
    }
    if (!refilled) {
        Disconnect();
        return;
    }

    if (const int first = FindFirstReadChannel(state); first >= 0)
        ApplyChannelResolution(first);
    RefreshFeaturePages();
    FillOutputTreeSimple();
    auto* multiPoint = m_featureTabs.Page<CKDComplexCurveDialog>(kPageComplexCurve);
    for (int k = 0; k < kPresenceTableSize && state.outputList[k] != 0; ++k)
        multiPoint->ReadGridFromDevice(state.outputList[k] - 1);

    CScreenWallManager* walls = CScreenWallManager::GetInstance();
    if (walls->GetWallCount() > 0)
        OnSelectWall1();
    OnSelectRow(0);
    if (walls->GetWallCount() > 0)
        RefreshWallPages(*this);
}

void CQUADRELLEDlg::RereadOutputState()
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    DeviceState& state = app->m_deviceState;
    // The boards whose reads fail now are named once, as after the first
    // read; those that failed then are not read, nor named again.
    std::vector<int> failed;
    {
        // A lost link is asked about once lock A is free again.
        CDeviceLink::QuestionAfterScope questionAfter(app->m_deviceLink);
        CorrectionLockHold hold(*app);
        const COutputChannelReader::QuietReads quiet(m_channelReader);
        const auto read = [&](int c, bool ok) {
            state.outputChannels[c].readOk = ok ? 1 : 0;
            if (!ok)
                failed.push_back(c);
        };
        for (int c = 0; c < kPresenceTableSize; ++c)
            if (IsReadablePresentChannel(state, c))
                read(c, ReadOutputTimings(c));
        for (int c = 0; c < kPresenceTableSize; ++c)
            if (IsReadablePresentChannel(state, c))
                read(c, ReadWarpPoints(c, GetOutputCardIndex(c + 1)));
    }
    // With lock A free.
    m_channelReader.TellFailedChannels(failed);
    SelectChannel(state.outputList[m_selectedRow] - 1);
    m_featureTabs.ResetGeometryGrids();
}
