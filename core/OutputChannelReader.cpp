// The output channel readers and their read-flag chain.

#include "core/OutputChannelReader.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/BlendFixedPoint.h"
#include "core/BoardQuery.h"
#include "core/DeviceReadStrings.h"
#include "core/OutputNames.h"
#include "core/QUADRELLEApp.h"
#include "device/CommandHandleToUI.h"
#include "device/CommandSets.h"
#include "framework/MessageBox.h"

namespace {

constexpr size_t kTimingAnswerValues = 20;
constexpr size_t kBlendAnswerValues = 24;
constexpr int kBlackLevelZones = 9;
constexpr int kZoneValues = 13;
// The failed-board message names input boards 1 and 2 and every output.
constexpr int kNamedInputs = 2;
// The colour-difference curves: red, green and blue, 256 bytes each.
constexpr unsigned char kColourCurveRead = 0x18;
constexpr unsigned int kColourCurveAddress = 7;
constexpr unsigned short kColourCurveBytes = 768;

// The readers that index the channel state check this first; an out-of-range channel makes them
// return false without any message.
bool IsChannel(int channel)
{
    return channel >= 0 && channel < kPresenceTableSize;
}

// The address carries the 1-based output number, so channel 0 becomes "1Y".
std::string OutputAddress(int channel)
{
    return std::to_string(channel + 1) + "Y";
}

} // namespace

// The state is a reference into the application object, which must therefore outlive the reader.
COutputChannelReader::COutputChannelReader(CQUADRELLEApp& app) : m_app(app), m_state(app.m_deviceState)
{
}

// The result is false whether or not a message is shown, so a reader can end with `return
// Failed()` and have its channel's flag cleared.
bool COutputChannelReader::Failed()
{
    if (!m_summarising)
        m_app.ShowCommandError(L"ErrorMsg");
    return false;
}

// Counts present slots up to the output's own. With outputs 1, 3 and 4 present, output 3 gives 1,
// and the absent output 2 gives 3.
int COutputChannelReader::GetOutputCardIndex(int output) const
{
    int before = 0;
    for (int c = 0; c < kPresenceTableSize; ++c) {
        if (m_state.outputPresent[c] == 0)
            continue;
        if (c == output - 1)
            return before;
        ++before;
    }
    return before;
}

// The feature lists are ordered by position among the present outputs, not by channel, so the
// channel is translated first. A position or feature beyond the lists counts as not having the
// feature, and the cast to size_t turns a negative feature into a huge number that fails the same
// bound.
bool COutputChannelReader::HasFeature(int channel, int feature) const
{
    const size_t position = static_cast<size_t>(GetOutputCardIndex(channel + 1));
    if (position >= m_state.outputFeatures.size())
        return false;
    const std::vector<int>& features = m_state.outputFeatures[position];
    return static_cast<size_t>(feature) < features.size() && features[feature] == 1;
}

// The previous setting is kept and put back by the destructor, so the end of a nested scope does
// not make the reads of an outer one speak again.
COutputChannelReader::QuietReads::QuietReads(COutputChannelReader& reader)
    : m_reader(reader), m_wasQuiet(std::exchange(reader.m_summarising, true))
{
}

COutputChannelReader::QuietReads::~QuietReads()
{
    m_reader.m_summarising = m_wasQuiet;
}

// Scopes nest as a chain through m_outer. Only the innermost one collects, and each tells its own
// boards when it ends.
COutputChannelReader::TellAfterScope::TellAfterScope(COutputChannelReader& reader)
    : m_reader(reader), m_outer(std::exchange(reader.m_tellAfter, this))
{
}

COutputChannelReader::TellAfterScope::~TellAfterScope()
{
    // Unhooked before the telling, so that a read started while the box is open does not add its
    // failures to a scope that is already ending.
    m_reader.m_tellAfter = m_outer;
    m_reader.TellFailedChannels(m_channels, m_inputs);
}

bool COutputChannelReader::ReadOutputChannels()
{
    // The failed boards are named once at the end, not at each read.
    const QuietReads quiet(*this);
    return ReadEveryChannel();
}

bool COutputChannelReader::ReadEveryChannel()
{
    ChannelState* channels = m_state.outputChannels;
    // The timings of the present channels are read in a pass of their own before any other
    // setting. A failure stores 0 in the flag, which keeps the second pass from asking that board
    // again.
    for (int c = 0; c < kPresenceTableSize; ++c)
        if (m_state.outputPresent[c] != 0 && channels[c].readOk == 1)
            channels[c].readOk = ReadOutputTimings(c);

    int position = 0;
    for (int c = 0; c < kPresenceTableSize; ++c) {
        if (m_state.outputPresent[c] == 0)
            continue;
        ChannelState& channel = channels[c];
        if (channel.readOk == 1)
            channel.readOk = ReadBlendData(c);
        if (channel.readOk == 1)
            channel.readOk = ReadBlackLevelData(c);
        if (channel.readOk == 1) {
            if (HasFeature(c, kFeatureColour))
                channel.readOk = ReadColourCurves(c);
            // Asked whether or not the output has the colour feature. The answer is stored
            // inverted and leaves the read flag alone, so an unsupported function does not stop
            // the chain.
            const bool supported =
                CCommandSupportFunction::GetInstance().IsFunctionSupported("GFNU", "519", OutputAddress(c));
            channel.function519Unsupported = supported ? 0 : 1;
        }
        if (channel.readOk == 1)
            channel.readOk = ReadWarpPoints(c, position);
        if (channel.readOk == 1)
            channel.readOk = ReadFilterValue(c);
        if (channel.readOk == 1)
            channel.readOk = ReadTimeValues(c);
        // Stands outside the chain: it runs even for a channel whose flag is 0, and its outcome
        // does not change the flag.
        ReadWarpParameters(c);
        // Counted for failed channels too, because the position is among the present outputs. With
        // outputs 1, 3 and 4 present and output 1 failed, output 3 must still get position 1.
        ++position;
    }

    std::vector<int> failedInputs;
    std::vector<int> failedChannels;
    for (int i = 0; i < kNamedInputs; ++i)
        if (m_state.inputPresent[i] != 0 && m_state.inputChannels[i].readOk == 0)
            failedInputs.push_back(i);
    // Collects by the flag as it stands now, so a channel that was already at 0 before this call
    // is listed again although it was not read.
    for (int c = 0; c < kPresenceTableSize; ++c)
        if (m_state.outputPresent[c] != 0 && channels[c].readOk == 0)
            failedChannels.push_back(c);
    if (m_tellAfter) {
        // Appended rather than assigned, since several calls may run within one scope. A channel
        // that stays at 0 is then listed once for each call.
        m_tellAfter->m_channels.insert(m_tellAfter->m_channels.end(), failedChannels.begin(), failedChannels.end());
        m_tellAfter->m_inputs.insert(m_tellAfter->m_inputs.end(), failedInputs.begin(), failedInputs.end());
        return failedChannels.empty() && failedInputs.empty();
    }
    return TellFailedChannels(failedChannels, failedInputs);
}

bool COutputChannelReader::TellFailedChannels(const std::vector<int>& channels, const std::vector<int>& inputs)
{
    // Comes before the link check, so a run without failures says nothing about the link.
    if (channels.empty() && inputs.empty())
        return true;
    // Reads that failed because an earlier one lost the link were never
    // sent, and without a connection none was: the operator is told about
    // the link, not the boards.
    if (m_app.m_deviceLink.TellLinkFailure())
        return false;
    // One board a line (the names of the string table end in a blank), set
    // off from the advice by an empty line.
    CString failed;
    const auto name = [&failed](CString board) {
        board.Trim();
        failed += board + L"\n";
    };
    const CString inputBoard(MAKEINTRESOURCE(kStringFailedInputBoard));
    const CString outputBoard(MAKEINTRESOURCE(kStringFailedOutputBoard));
    CString board;
    for (int i : inputs) {
        board.Format(inputBoard, i + 1);
        name(board);
    }
    // An alone board by the name the output tree gives it.
    for (int c : channels) {
        // Channel 320 is output 321, the first alone board; channel 319 still takes the ordinary
        // output board text.
        if (IsAloneOutput(c + 1))
            board = AloneOutputName(c + 1);
        else
            board.Format(outputBoard, c + 1);
        name(board);
    }
    CString advice;
    advice.LoadString(kStringReplugBoards);
    AfxMessageBox(failed + L"\n" + advice, MB_OK | MB_ICONERROR);
    return false;
}

void COutputChannelReader::ReadWarpParameters(int channel)
{
    using Warp = CCommandHandleToUI::CWarpTable;
    CCommandHandleToUI& reads = CCommandHandleToUI::GetInstance();
    Warp& table = Warp::GetInstance();
    const std::string address = OutputAddress(channel);
    // The table is keyed by output number, so the pair of channel 0 goes under 1. What the two
    // reads give is stored without a check here.
    table.SetPointParams(channel + 1, Warp::ToParamPair(reads.ReadTwoIntValues(address, "GWPP", {})));
    table.SetTableParams(channel + 1, Warp::ToParamPair(reads.ReadTwoIntValues(address, "GWPT", {})));
}

bool COutputChannelReader::ReadOutputTimings(int channel)
{
    if (!IsChannel(channel))
        return false;
    ChannelState& state = m_state.outputChannels[channel];
    const int board = channel + 1;
    // One query object serves the commands in turn, so the values of an answer are copied out
    // before the next Send.
    BoardQuery<kTimingAnswerValues> query(m_app);
    if (HasFeature(channel, kFeatureInputTiming)) {
        query.Send("RINT", BoardForm::Output, board);
        // Leaving here skips the GETR read as well, so the output timing and the grid sizes keep
        // their former values.
        if (!query.Succeeded(8))
            return Failed();
        state.inputTiming.m_Hz = query[0];
        state.inputTiming.m_Hactive = query[2];
        // The blanking is derived, not sent: values 2200 and 1920 at positions 1 and 2 give 280.
        state.inputTiming.m_HBlank = SaturatedDifference(query[1], query[2]);
        // The vertical pair sits at 6 and 7 in this answer but at 3 and 4 in that of GETR, so the
        // two blocks cannot share their indices.
        state.inputTiming.m_Vactive = query[7];
        state.inputTiming.m_VBlank = SaturatedDifference(query[6], query[7]);
    }

    query.Send("GETR", BoardForm::Output, board);
    if (!query.Succeeded(5))
        return Failed();
    state.outputTiming.m_Hz = query[0];
    state.outputTiming.m_Hactive = query[2];
    state.outputTiming.m_HBlank = SaturatedDifference(query[1], query[2]);
    state.outputTiming.m_Vactive = query[4];
    state.outputTiming.m_VBlank = SaturatedDifference(query[3], query[4]);
    // The grid parameters are shared by the whole application, not kept per channel. After the
    // timing pass they hold the size of the last channel whose GETR read succeeded.
    m_app.m_gridParams.inputWidth = m_app.m_gridParams.outputWidth = query[2];
    m_app.m_gridParams.inputHeight = m_app.m_gridParams.outputHeight = query[4];

    if (HasFeature(channel, kFeatureOutputRoute)) {
        query.Send("ROUT", BoardForm::Output, board);
        // Only the success of this command matters; the values of its answer are not used.
        if (query.Failed())
            return Failed();
        state.routAnswered = 255;
    }
    return true;
}

bool COutputChannelReader::ReadBlendData(int channel)
{
    if (!IsChannel(channel))
        return false;
    if (!HasFeature(channel, kFeatureBlend))
        return true;
    ChannelState& state = m_state.outputChannels[channel];
    const int board = channel + 1;
    BoardQuery<kBlendAnswerValues> query(m_app);

    query.Send("RBDW", BoardForm::Output, board);
    if (!query.Succeeded(4))
        return Failed();
    for (size_t k = 0; k < 4; ++k)
        state.bandWidths[k] = query[k];

    query.Send("RBDP", BoardForm::Output, board);
    if (!query.Succeeded(24))
        return Failed();
    // Both lambdas read whatever answer the query holds when they are called, which is why plain
    // can serve the RBLP answer further down as well.
    auto plain = [&](size_t i) { return BlendFraction(static_cast<uint32_t>(query[i])); };
    // The value is multiplied by 16 before the conversion, so 5 goes in as 80. The cast to
    // unsigned comes first to keep the shift off a signed value.
    auto scaled = [&](size_t i) { return BlendFraction(static_cast<uint32_t>(query[i]) << 4); };
    // The 24 values are two blocks of four triples, and the second and third value of each triple
    // go to C and B, or F and E, in that order. For k = 1, A, C and B come from 3, 4 and 5, and D,
    // F and E from 15, 16 and 17.
    for (size_t k = 0; k < 4; ++k) {
        state.bandParamA[k] = plain(3 * k);
        state.bandParamB[k] = scaled(3 * k + 2);
        state.bandParamC[k] = scaled(3 * k + 1);
        state.bandParamD[k] = plain(12 + 3 * k);
        state.bandParamE[k] = scaled(14 + 3 * k);
        state.bandParamF[k] = scaled(13 + 3 * k);
    }

    // Older boards do not answer the blend level; that is not a failure.
    query.Send("RBLT", BoardForm::Output, board);
    if (query.Succeeded(1)) {
        state.blendLevelRead = 1;
        state.blendLevelType = query[0];
        query.Send("RBLP", BoardForm::Output, board);
        // The level counts as read once its type has arrived. If this second answer fails, the
        // parameters stay as they were and the chain goes on.
        if (query.Succeeded(4))
            for (size_t k = 0; k < 4; ++k)
                state.blendLevelParams[k] = plain(k);
    } else {
        state.blendLevelRead = 0;
    }

    query.Send("RBDE", BoardForm::Output, board);
    if (!query.Succeeded(1))
        return Failed();
    // Reduced to 0 or 1, whatever nonzero value the board sends.
    state.bandEnable = query[0] != 0 ? 1 : 0;

    query.Send("RBDT", BoardForm::Output, board);
    if (!query.Succeeded(1))
        return Failed();
    state.bandType = query[0];
    return true;
}

bool COutputChannelReader::ReadBlackLevelData(int channel)
{
    if (!IsChannel(channel))
        return false;
    if (!HasFeature(channel, kFeatureBlackLevel))
        return true;
    ChannelState& state = m_state.outputChannels[channel];
    const int board = channel + 1;
    BoardQuery<kBlendAnswerValues> query(m_app);

    query.Send("RLVT", BoardForm::Output, board);
    if (!query.Succeeded(8))
        return Failed();
    for (size_t k = 0; k < 8; ++k)
        state.levelValues[k] = query[k];

    // Each zone is a command of its own with the zone number as argument. A failure at zone 5
    // leaves zones 0 to 4 with new values and the rest with their old ones.
    for (int zone = 0; zone < kBlackLevelZones; ++zone) {
        query.Send("RBLV", BoardForm::Output, board, {zone});
        if (!query.Succeeded(kZoneValues))
            return Failed();
        for (size_t k = 0; k < kZoneValues; ++k)
            state.zoneTable[zone][k] = state.zoneLevels[k] = query[k];
    }

    query.Send("RLKT", BoardForm::Output, board);
    if (!query.Succeeded(8))
        return Failed();
    // The eight values are four consecutive pairs: k = 2 takes values 4 and 5.
    for (size_t k = 0; k < 4; ++k) {
        state.leakPairs[k][0] = query[2 * k];
        state.leakPairs[k][1] = query[2 * k + 1];
    }

    query.Send("RBLE", BoardForm::Output, board);
    if (!query.Succeeded(1))
        return Failed();
    // Kept as the board sends it, not reduced to 0 or 1 as bandEnable is.
    state.blackLevelEnable = query[0];
    return true;
}

bool COutputChannelReader::ReadColourCurves(int channel)
{
    if (!IsChannel(channel))
        return false;
    ChannelState& state = m_state.outputChannels[channel];
    // A local buffer takes the answer, so a short one cannot overwrite part of the curves already
    // held.
    unsigned char curves[kColourCurveBytes] = {};
    const int result = m_app.SendBinaryCommand(kColourCurveRead, kColourCurveAddress, curves, kColourCurveBytes,
                                               channel + 1);
    // Anything but the full 768 bytes is dropped, yet the result is true, so missing curves do not
    // stop the reads that follow.
    if (result != kColourCurveBytes)
        return true;
    std::memcpy(state.colourCurves, curves, sizeof curves);
    state.colourCurvesRead = 1;
    return true;
}

bool COutputChannelReader::ReadFilterValue(int channel)
{
    if (!IsChannel(channel))
        return false;
    if (!HasFeature(channel, kFeatureFilter))
        return true;
    ChannelState& state = m_state.outputChannels[channel];
    BoardQuery<kTimingAnswerValues> query(m_app);
    query.Send("RFLI", BoardForm::Output, channel + 1);
    if (!query.Succeeded(1)) {
        // A failed read replaces the old filter value with -1. An output without the feature
        // returns earlier and keeps what it had.
        state.filterValue = -1;
        return Failed();
    }
    state.filterValue = query[0];
    return true;
}

bool COutputChannelReader::ReadTimeValues(int channel)
{
    if (!IsChannel(channel))
        return false;
    if (!HasFeature(channel, kFeatureTime))
        return true;
    ChannelState& state = m_state.outputChannels[channel];
    BoardQuery<kTimingAnswerValues> query(m_app);
    query.Send("RTIM", BoardForm::Output, channel + 1);
    // Both values must have arrived before either is stored, so the pair stays consistent.
    if (!query.Succeeded(2))
        return Failed();
    state.timeValues[0] = query[0];
    state.timeValues[1] = query[1];
    return true;
}
