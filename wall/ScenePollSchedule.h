#pragma once
// The scene polling cycle without any window: which scenes to recall at a
// tick and what the "time left" column shows. The polling dialog calls Tick
// once a second; tests call it directly.

#include <map>
#include <optional>
#include <string>
#include <vector>

// One polled scene: seconds from the start of the cycle, the list row.
struct ScheduleEntry {
    int start = 0;
    int end = 0;
    int row = 0;
};

// A row of the polling list as the schedule needs it.
struct ScenePollRow {
    std::wstring sceneId;
    std::wstring runTime; // "HH:MM:SS"
    bool ticked = false;
};

struct ScenePollTick {
    // Scene numbers to recall, in the order to send them.
    std::vector<std::wstring> recalls;
    // (row, text) for the "time left" column.
    std::vector<std::pair<int, std::wstring>> timeLeft;
};

class CScenePollSchedule {
public:
    // The ticked rows one after the other from second 0, in list order. A
    // row whose run time is not three ':'-separated numbers, or would make
    // the cycle longer than INT32_MAX seconds, is not polled.
    void Build(const std::vector<ScenePollRow>& rows);
    // What happens at this tick; the counter then moves on, back to 0 after
    // the cycle's last second.
    ScenePollTick Tick();
    // Empties the schedule and sets the counter to 0.
    void Reset();

    bool IsEmpty() const { return m_entries.empty(); }
    int CycleLength() const { return m_cycleLength; }

private:
    // By scene number as text, so "10" comes before "2".
    std::map<std::wstring, ScheduleEntry> m_entries;
    int m_cycleLength = 0;
    int m_elapsed = 0;
};

// Hours, minutes and seconds of "H:M:S" in seconds (hours up to 9999,
// minutes and seconds up to nine digits); nothing when the text is not three
// decimal fields or the sum exceeds INT32_MAX.
std::optional<int> RunTimeSeconds(const std::wstring& text);
// "HH:MM:SS" with at least two digits for the hours.
std::wstring FormatDuration(int seconds);
