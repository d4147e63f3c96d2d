// The board readers: card presence, input boards with their port types,
// resolutions and timings, output boards with their records and feature
// lists.

#include "core/DeviceBoardReader.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/BoardQuery.h"
#include "core/DeviceReadStrings.h"
#include "core/InputManager.h"
#include "core/OutputManager.h"
#include "core/PortTypeNames.h"
#include "core/QUADRELLEApp.h"
#include "core/ScreenOutputMap.h"
#include "core/StaticTables.h"
#include "device/CommandHandleToUI.h"
#include "device/CommandSets.h"
#include "device/DeviceStrings.h"
#include "framework/MessageBox.h"

namespace {

// Answer buffers, in values.
constexpr size_t kCardAnswerValues = 3005;
constexpr size_t kPortTypeAnswerValues = 30;
constexpr size_t kResolutionAnswerValues = 100;
constexpr size_t kTimingAnswerValues = 20;
constexpr size_t kBoardListAnswerValues = 300;
constexpr size_t kFeatureAnswerValues = 10;

constexpr int kDpDviBoard = 254;
constexpr int kPortTypeCodeDp = 9;
constexpr int kPortTypeCodeDviM = 128;
constexpr int kPortTypeCodeHdmi4k = 22;
// Port types of a DP/DVI board that are matched against its signal mode.
constexpr size_t kMatchedPortTypes = 8;
// Values of the input timing ("RINT") and resolution ("GETR") answers.
constexpr int kInputTimingValues = 12;
constexpr int kResolutionValues = 5;
// Output precision when the board does not tell it.
constexpr int kDefaultWarpPrecision = 16;

using CardQuery = BoardQuery<kCardAnswerValues>;

// The slot counts of a "GCMG" answer; false when the query failed, a count
// is negative or the answer is shorter than its counts claim.
bool CardCounts(const CardQuery& query, int* inputSlots, int* outputSlots)
{
    if (!query.Succeeded(2) || query[0] < 0 || query[1] < 0)
        return false;
    // Summed in 64 bits, since two counts near the int maximum would overflow. Counts of 16 and 8
    // need 2 + 16 + 8 = 26 values. ReadDeviceBoards relies on this check when it cuts the output
    // words out of the answer.
    if (2 + static_cast<int64_t>(query[0]) + query[1] > query.Count())
        return false;
    *inputSlots = query[0];
    *outputSlots = query[1];
    return true;
}

// Counts above 255 stay at 255; a plain cast would turn 256 into 0, which reads as no boards at
// all.
uint8_t CountByte(int count)
{
    return static_cast<uint8_t>(std::min(count, 255));
}

// Output 3 gives "3Y", the form in which ReadOutputCardInfo names an output to the
// function-support and warp-precision lookups.
std::string OutputAddress(int output)
{
    return std::to_string(output) + "Y";
}

// The signal-mode answers of a DP/DVI board that name each port type.
CString DpDviTypeName(int mode)
{
    switch (mode) {
    case 9: case 27: case 283: case 539:
        return FormatPortTypeName(kPortTypeCodeDp);
    case 0: case 1: case 2: case 6: case 8:
        return FormatPortTypeName(kPortTypeCodeDviM);
    default:
        return FormatPortTypeName(kPortTypeCodeHdmi4k);
    }
}

} // namespace

CDeviceBoardReader::CDeviceBoardReader(CQUADRELLEApp& app, IBoardReadPages* pages)
    : m_app(app), m_state(app.m_deviceState), m_pages(pages)
{
}

// A consequence, when there is one, goes on a second line of the same message, so the operator
// gets one notice per failure.
void CDeviceBoardReader::TellReadFailure(const CString& reason, const CString& consequence)
{
    m_app.ShowCommandError(consequence.IsEmpty() ? reason : reason + L"\n" + consequence);
}

// Rebuilds the state step by step: walls, board lists, inputs, outputs, features, screen cells. A
// false return comes after the operator has been told and undoes nothing: what the earlier steps
// stored stays, and the later parts are not refreshed.
bool CDeviceBoardReader::ReadDeviceBoards(const CString& consequence)
{
    m_state.inputPorts.clear();
    m_state.outputTimings.clear();
    // Set before the scene query, so that the scenes read as unknown when that query fails.
    std::fill(std::begin(m_state.wallScenes), std::end(m_state.wallScenes), kUnknownWallScene);

    BoardQuery<kFeatureAnswerValues> mode(m_app);
    mode.Send("GMDS", BoardForm::System, 0, {32});
    mode.Send("GMDS", BoardForm::System, 0, {13});
    // Both flags are copied out of the answer to 13, because the same object is sent again with 14
    // below. Only a value of exactly 1 has the wall read.
    const bool wall1 = mode[1] == 1, wall2 = mode[2] == 1;
    if (wall1)
        ReadWallConfiguration(1);
    if (wall2)
        ReadWallConfiguration(2);
    // A data answer gives both scene numbers, 0 for one it leaves out.
    mode.Send("GMDS", BoardForm::System, 0, {14});
    if (mode.Succeeded(2)) {
        m_state.wallScenes[0] = mode[1];
        m_state.wallScenes[1] = mode[2];
    }
    if (m_pages)
        m_pages->LoadWallLayout();
    ReadBoardLists();

    // This one answer serves both loops: the output words are taken from it only after every input
    // board has been queried, so the board queries in between use objects of their own.
    auto cards = std::make_unique<CardQuery>(m_app);
    cards->Send("GCMG", BoardForm::System, 0, {kCardPresenceQuery});
    int inputSlots = 0, outputSlots = 0;
    // Tested before either manager is cleared, so an unusable answer leaves their present inputs
    // and outputs in place.
    if (!CardCounts(*cards, &inputSlots, &outputSlots)) {
        TellReadFailure(CString(MAKEINTRESOURCE(kStringDeviceInfoFailed)), consequence);
        return false;
    }

    CInputManager::GetInstance()->ClearInputs();
    int inputs = 0;
    // Slots past the presence table are ignored. The index i counts from 0 and boards from 1, so
    // the word at value 2 belongs to board 1.
    for (int i = 0; i < std::min(inputSlots, kPresenceTableSize); ++i) {
        m_state.inputPresent[i] = (*cards)[2 + i];
        if (m_state.inputPresent[i] == 0)
            continue;
        CInputManager::GetInstance()->AddInput(i + 1);
        // The port type comes first: it creates the inputPorts entry that ReadInputResolution then
        // fills in.
        ReadInputPortType(i + 1);
        ReadInputResolution(i + 1);
        // The silent query is used here, so that a failure gives one message, with the consequence
        // in it. It ends the whole read before inputCount is stored and before the outputs are
        // touched.
        if (!QueryInputTiming(i)) {
            TellReadFailure(CString(MAKEINTRESOURCE(kStringCommunicationError)), consequence);
            return false;
        }
        ++inputs;
    }
    m_state.inputCount = CountByte(inputs);

    COutputManager::GetInstance()->ClearOutputs();
    std::fill(std::begin(m_state.outputList), std::end(m_state.outputList), 0);
    // Output words follow all N input words, whether or not a slot is used.
    std::vector<int> outputWords;
    // The offset uses the full input slot count, not the capped one. With 4 input and 3 output
    // slots the output words are values 6 to 8.
    const int outputCount = OutputPresence(cards->Values().subspan(2 + static_cast<size_t>(inputSlots), outputSlots),
                                           &outputWords);
    int outputs = 0;
    for (int j = 0; j < outputCount; ++j) {
        m_state.outputPresent[j] = outputWords[j];
        if (outputWords[j] == 0)
            continue;
        OutputRecord record;
        record.id = j + 1;
        // Added first, because ReadOutputCardInfo then sets the warp and cursor properties in the
        // same manager by output number.
        COutputManager::GetInstance()->AddOutput(record);
        ReadOutputCardInfo(j + 1);
        // The list is packed while outputPresent keeps the slot positions: with outputs 1 and 3 in
        // use it starts 1, 3, and outputPresent[1] is 0.
        m_state.outputList[outputs++] = j + 1;
    }
    m_state.outputCount = CountByte(outputs);

    // Boards of one kind are enough to go on; only when both kinds are absent does the read fail,
    // with the two texts joined into one message.
    if (inputs == 0 && outputs == 0) {
        CString text, part;
        text.LoadString(kStringNoInputBoard);
        part.LoadString(kStringNoOutputBoard);
        TellReadFailure(text + part, consequence);
        return false;
    }

    // ReadOutputFeatures appends to both lists, so they must start empty. Entries follow the
    // outputs in use, not the slots: with outputs 1 and 3, the features of output 3 are entry 1.
    m_state.outputFeatures.clear();
    m_app.m_channelFlags.clear();
    for (int j = 0; j < outputCount; ++j)
        if (m_state.outputPresent[j] != 0)
            ReadOutputFeatures(j + 1);

    for (std::vector<ScreenCellRect>& rects : m_state.cellRects)
        rects.clear();
    ReadScreenOutputs('A');
    GetSavedScreenOutputMap()->LoadFromDevice(m_state.wallConfig[0].CellCount());
    ResetWorkingScreenOutputMap();

    // Needs the cell rectangles in their final state. The 1 is added because a total counts from
    // coordinate 0: a largest right edge of 1919 gives 1920.
    for (int wall = 0; wall < kWallTableCount; ++wall)
        m_state.wallTotals[wall] = {SaturatedSum(GetMaxRight(m_state.cellRects[wall]), 1),
                                    SaturatedSum(GetMaxBottom(m_state.cellRects[wall]), 1)};
    // Reached only when the whole read succeeds, whereas the wall layout page above is loaded even
    // if a board query fails later.
    if (m_pages)
        m_pages->LoadOutputTable();
    return true;
}

// Gives a table of fixed length and returns how many of its entries count. Channels of the alone
// board card are placed from the threshold on: with 4 slot words, a threshold of 16 and channels 1
// and 3, entries 16 and 18 become 1 and the result is 19. Entries 4 to 15 stay 0, which the caller
// skips as unused.
int CDeviceBoardReader::OutputPresence(std::span<const int> slotWords, std::vector<int>* words)
{
    words->assign(kPresenceTableSize, 0);
    int count = std::min(static_cast<int>(slotWords.size()), kPresenceTableSize);
    std::copy_n(slotWords.begin(), count, words->begin());

    CCommandHandleToUI::CAloneBoardCard& alone = CCommandHandleToUI::CAloneBoardCard::GetInstance();
    const int threshold = alone.GetThreshold();
    const boost::optional<std::vector<int>> channels = alone.GetChannels();
    if (!channels || channels->size() <= 2)
        return count;
    int largest = 0;
    // Channels start at the third value, which is why a list of two values or fewer adds nothing.
    for (size_t k = 2; k < channels->size(); ++k) {
        const int channel = (*channels)[k];
        // Keeps the write below inside the table: the highest channel let through, table size less
        // threshold, lands on the last entry.
        if (channel < 1 || channel > kPresenceTableSize - threshold)
            continue;
        (*words)[threshold + channel - 1] = 1;
        largest = std::max(largest, channel);
    }
    return largest > 0 ? threshold + largest : count;
}

// Refreshes the inputs alone and leaves the input manager as it is. An unusable presence answer
// changes no input state and still returns true.
bool CDeviceBoardReader::ReadInputCards()
{
    auto cards = std::make_unique<CardQuery>(m_app);
    cards->Send("GCMG", BoardForm::System, 0, {kCardPresenceQuery});
    int inputSlots = 0, outputSlots = 0;
    if (!CardCounts(*cards, &inputSlots, &outputSlots))
        return true;
    int inputs = 0;
    for (int i = 0; i < std::min(inputSlots, kPresenceTableSize); ++i) {
        m_state.inputPresent[i] = (*cards)[2 + i];
        if (m_state.inputPresent[i] == 0)
            continue;
        ReadInputPortType(i + 1);
        ReadInputResolution(i + 1);
        // Unlike in ReadDeviceBoards, a failed timing is told and the loop goes on, with the board
        // still counted.
        ReadInputTiming(i);
        ++inputs;
    }
    m_state.inputCount = CountByte(inputs);
    return true;
}

// A failed query is not treated as an error: nothing is added to the lists and the result is true
// all the same.
bool CDeviceBoardReader::ReadBoardLists()
{
    BoardQuery<kBoardListAnswerValues> lists(m_app);
    lists.Send("GMMG", BoardForm::System, 0, {0});
    if (!lists.Succeeded(2))
        return true;
    const int listed = lists.Count() - 2;
    // The claimed lengths are cut to what arrived, list A first. With 6 values claiming 3 and 5,
    // four entries are listed, so A takes 3 and B the 1 left; a negative claim counts as 0.
    const int countA = std::clamp(lists[0], 0, listed);
    const int countB = std::clamp(lists[1], 0, listed - countA);
    for (int k = 0; k < countA; ++k)
        m_state.boardListA.push_back(lists[2 + k]);
    for (int k = 0; k < countB; ++k)
        m_state.boardListB.push_back(lists[2 + countA + k]);
    return true;
}

// Stores a fresh entry for the board on every path, a failed query included, so nothing from an
// earlier read survives in it and ReadInputResolution finds one to fill.
void CDeviceBoardReader::ReadInputPortType(int board)
{
    BoardQuery<kPortTypeAnswerValues> type(m_app);
    type.Send("GCTP", BoardForm::Input, board);
    InputPortInfo info;
    if (!type.Succeeded(1)) {
        info.typeName.LoadString(kStringUnknownPort);
        info.typeCode = type[0];
        m_state.inputPorts[board] = info;
        return;
    }
    info.typeCode = type[0];
    if (info.typeCode != kDpDviBoard) {
        info.typeName = FormatPortTypeName(info.typeCode);
        m_state.inputPorts[board] = info;
        return;
    }

    // This general name stays when the signal mode cannot be read; otherwise the mode picks a more
    // exact one.
    info.typeName = L"DP/DVI";
    BoardQuery<kPortTypeAnswerValues> signalMode(m_app);
    signalMode.Send("GPM3", BoardForm::Input, board);
    int mode = 0;
    if (signalMode.Succeeded(1)) {
        mode = signalMode[0];
        info.typeName = DpDviTypeName(mode);
    }
    info.portTypes = CCommandHandleToUI::GetInstance().GetPortTypes(board);
    for (size_t k = 0; k < std::min(info.portTypes.size(), kMatchedPortTypes); ++k) {
        // Taken by reference, so that a 0 replaced here is also stored as kSignalCodeCvbs in the
        // entry's portTypes.
        int& portType = info.portTypes[k];
        if (portType == 0)
            portType = kSignalCodeCvbs;
        const auto name = InputSignalNames.find(portType);
        // A port type matches when it equals the mode or lies kSignalCodeCvbs above it, so a type
        // of exactly kSignalCodeCvbs matches mode 0. The loop does not stop at a match: the last
        // one names the port.
        if (name != InputSignalNames.end() && (portType == mode || portType - kSignalCodeCvbs == mode))
            info.portName = name->second.first;
    }
    m_state.inputPorts[board] = info;
}

// Expects ReadInputPortType to have run for the board. Without an entry it only creates a default
// one and the answer's values are not kept; a failed query clears signalPresent and leaves the
// other fields alone.
void CDeviceBoardReader::ReadInputResolution(int board)
{
    BoardQuery<kResolutionAnswerValues> resolution(m_app);
    resolution.Send("GETR", BoardForm::Input, board);
    const auto found = m_state.inputPorts.find(board);
    if (!resolution.Succeeded(kResolutionValues)) {
        if (found != m_state.inputPorts.end())
            found->second.signalPresent = 0;
        return;
    }
    if (found == m_state.inputPorts.end()) {
        m_state.inputPorts[board] = InputPortInfo();
        return;
    }
    InputPortInfo& info = found->second;
    info.refreshRate = resolution[0];
    info.hTotal = resolution[1];
    info.hActive = resolution[2];
    info.vTotal = resolution[3];
    info.vActive = resolution[4];
    // A complete answer can still mean no signal: a refresh rate of 0 says so.
    info.signalPresent = resolution[0] != 0 ? 1 : 0;
}

bool CDeviceBoardReader::ReadInputTiming(int input)
{
    if (QueryInputTiming(input))
        return true;
    m_app.ShowCommandError(L"ErrorMsg");
    return false;
}

// Takes the index from 0 and asks for board input + 1, where the port type and resolution readers
// take the board number itself. It shows no message, which leaves the wording to the caller; a
// failed exchange clears readOk and keeps the earlier timing values.
bool CDeviceBoardReader::QueryInputTiming(int input)
{
    if (input < 0 || input >= kPresenceTableSize)
        return false;
    BoardQuery<kTimingAnswerValues> timing(m_app);
    timing.Send("RINT", BoardForm::Input, input + 1, {0});
    if (!timing.Succeeded(kInputTimingValues)) {
        m_state.inputChannels[input].readOk = 0;
        return false;
    }
    // Only the low 16 bits of each value count: 0x12340780 gives 0x0780, which is 1920.
    auto low = [&](size_t i) { return static_cast<int32_t>(timing[i] & 0xFFFF); };
    __st_timing__& t = m_state.inputChannels[input].inputTiming;
    t.m_Hz = low(0);
    t.m_Hactive = low(2);
    // The answer carries totals, so blanking is total less active: 2200 and 1920 give 280. Both
    // are at most 65535 here, so the difference cannot overflow.
    t.m_HBlank = low(1) - low(2);
    t.m_HFrontPorch = low(3);
    t.m_HSyncTime = low(4);
    t.m_HPolarity = low(5);
    t.m_Vactive = low(7);
    t.m_VBlank = low(6) - low(7);
    t.m_VFrontPorch = low(8);
    t.m_VSyncTime = low(9);
    t.m_VPolarity = low(10);
    t.m_PixelRate = low(11);
    return true;
}

void CDeviceBoardReader::ReadOutputCardInfo(int output)
{
    if (output < 1 || output > kPresenceTableSize)
        return;
    COutputManager* outputs = COutputManager::GetInstance();
    ChannelState& channel = m_state.outputChannels[output - 1];

    // One object serves every query below, so each answer has to be used up before the next Send.
    BoardQuery<kTimingAnswerValues> query(m_app);
    query.Send("GETR", BoardForm::Output, output);
    if (query.Succeeded(kResolutionValues)) {
        OutputTimingInfo timing;
        timing.values[OutputTimingInfo::kHActive] = query[2];
        // These values are not cut to 16 bits as in the input timing, hence the saturating
        // difference in place of a plain one.
        timing.values[OutputTimingInfo::kHBlank] = SaturatedDifference(query[1], query[2]);
        timing.values[OutputTimingInfo::kVActive] = query[4];
        timing.values[OutputTimingInfo::kVBlank] = SaturatedDifference(query[3], query[4]);
        timing.values[OutputTimingInfo::kRefreshRate] = query[0];
        timing.values[OutputTimingInfo::kHTotal] = query[1];
        timing.values[OutputTimingInfo::kVTotal] = query[3];
        m_state.outputTimings[output] = timing;
    }
    query.Send("GFNS", BoardForm::Output, output, {513});
    if (query.Succeeded(2))
        outputs->SetWarpTableSupport(output, query[1]);
    query.Send("GFNS", BoardForm::Output, output, {514});
    if (query.Succeeded(2))
        outputs->SetCursorSupport(output, query[1]);

    const std::string address = OutputAddress(output);
    // The manager and the channel state both hold the warp mode and must be set together; the
    // channel keeps it plus one, so mode 0 is stored as 1.
    auto useDefaultWarp = [&] {
        outputs->SetWarpPrecision(output, kDefaultWarpPrecision, kDefaultWarpPrecision);
        outputs->SetWarpMode(output, 0);
        channel.warpModePlusOne = 1;
    };
    // With function 520 the board tells its mode and both precisions in one answer. Without it the
    // mode stays 0 and only the precisions can be read, through query 515.
    if (CCommandSupportFunction::GetInstance().IsFunctionNumberSupported("520", address)) {
        query.Send("GWPM", BoardForm::Output, output);
        if (query.Succeeded(3)) {
            outputs->SetWarpPrecision(output, query[1], query[2]);
            outputs->SetWarpMode(output, query[0]);
            channel.warpModePlusOne = query[0] + 1;
        } else {
            useDefaultWarp();
        }
        outputs->SetPrecisionModes(output, CCommandHandleToUI::GetInstance().GetWarpPrecisionModes(address));
        return;
    }
    // Set before the query, so that a board that does not answer 515 keeps 16 by 16.
    useDefaultWarp();
    query.Send("GFNS", BoardForm::Output, output, {515});
    if (query.Succeeded(3))
        outputs->SetWarpPrecision(output, query[1], query[2]);
}

// Runs every number of kFeatureQueries against one output and appends one row of flags, while a
// few numbers also set channel fields.
void CDeviceBoardReader::ReadOutputFeatures(int output)
{
    if (output < 1 || output > kPresenceTableSize)
        return;
    ChannelState& channel = m_state.outputChannels[output - 1];
    channel.multiPointSupported = 0;
    std::vector<int> features;
    BoardQuery<kFeatureAnswerValues> query(m_app);
    for (int number : kFeatureQueries) {
        query.Send("GMDS", BoardForm::Output, output, {number});
        const int flag = query[1];
        // Appended whether or not the query succeeded, so that a flag's position in the row always
        // matches its number's position in kFeatureQueries.
        features.push_back(flag);
        if (number == 2 && flag == 1) {
            BoardQuery<kFeatureAnswerValues> modes(m_app);
            modes.Send("GRSM", BoardForm::Output, output);
            for (int k = 0; k < 5; ++k)
                channel.resolutionMode[k] = modes[k];
        }
        if ((number == 4 || number == 5 || number == 6) && flag == 1)
            channel.warpSupported = 1;
        // Appended for a flag of 0 as well, so that an output without the feature still takes its
        // place in m_channelFlags.
        if (number == 5)
            m_app.m_channelFlags.push_back(query[2] == 1 ? 1 : 0);
        if (number == 7 && flag == 1)
            channel.multiPointSupported = 1;
        if (number == 17)
            channel.featureValue17 = query[2];
    }
    m_state.outputFeatures.push_back(std::move(features));
}
