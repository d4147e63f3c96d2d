#pragma once
// Reads, for every present output channel, the settings the processor holds
// for it: timings, blend bands, black level, colour curves, the warp points
// of the three geometry planes, the filter and time values and the warp
// parameter pairs. The reads of a channel form a chain: each reader returns
// whether it succeeded, the result goes into the channel's read flag, and a
// channel whose flag is 0 is skipped by every later reader until the next
// connection. A failed read says so (string 331) and leaves its values;
// within ReadOutputChannels (and while a QuietReads lives) the failed boards
// are named once at the end instead.
//
// Channels are 0-based (output number c + 1). A reader guarded by a feature
// of the output does nothing and succeeds when the output lacks it.

#include <vector>

#include "core/DeviceState.h"

class CQUADRELLEApp;

class COutputChannelReader {
public:
    explicit COutputChannelReader(CQUADRELLEApp& app);

    // While one lives, the reads say nothing of their own: their failures
    // are told once afterwards, by TellFailedChannels.
    class QuietReads {
    public:
        explicit QuietReads(COutputChannelReader& reader);
        ~QuietReads();
        QuietReads(const QuietReads&) = delete;
        QuietReads& operator=(const QuietReads&) = delete;

    private:
        COutputChannelReader& m_reader;
        bool m_wasQuiet;
    };

    // While one lives, ReadOutputChannels keeps the boards that failed, and
    // the box naming them waits until the scope ends: made outside a lock
    // the reads are done under, it is told with that lock free.
    class TellAfterScope {
    public:
        explicit TellAfterScope(COutputChannelReader& reader);
        ~TellAfterScope();
        TellAfterScope(const TellAfterScope&) = delete;
        TellAfterScope& operator=(const TellAfterScope&) = delete;

    private:
        friend class COutputChannelReader;
        COutputChannelReader& m_reader;
        TellAfterScope* m_outer;
        std::vector<int> m_channels;
        std::vector<int> m_inputs;
    };

    // Every reader for every present channel; false when a board failed.
    // The failures are said once, in one box at the end (at the end of a
    // TellAfterScope while one lives) that names input boards 1 and 2 and
    // every output board that failed, or by the missing or lost link alone.
    bool ReadOutputChannels();
    // Tells once that the reads of these output channels and input boards
    // (0-based) failed: by the missing or lost link alone, else in one box
    // naming the input boards, then the output boards (an alone board as
    // the output tree names it). True when none failed.
    bool TellFailedChannels(const std::vector<int>& channels, const std::vector<int>& inputs = {});
    // The output's position among the present outputs: how many come before
    // it; the number of present outputs when it is absent.
    int GetOutputCardIndex(int output) const;

    bool ReadOutputTimings(int channel);
    bool ReadBlendData(int channel);
    bool ReadBlackLevelData(int channel);
    // Always true; the curves stay as they were when the read fails.
    bool ReadColourCurves(int channel);
    // `position`: the channel's position among the present outputs. Only
    // channels with geometry planes (below 507) keep the points.
    bool ReadWarpPoints(int channel, int position);
    bool ReadFilterValue(int channel);
    bool ReadTimeValues(int channel);

private:
    // Feature `feature` of the channel's output is 1.
    bool HasFeature(int channel, int feature) const;
    // "GWPP" and "GWPT" into the warp parameter maps.
    void ReadWarpParameters(int channel);
    // ReadOutputChannels' work, while the channels' reads say nothing of
    // their own.
    bool ReadEveryChannel();
    // A failed read, told unless the summary will name its board.
    bool Failed();

    CQUADRELLEApp& m_app;
    DeviceState& m_state;
    bool m_summarising = false;
    TellAfterScope* m_tellAfter = nullptr;
};
