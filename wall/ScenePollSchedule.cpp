/*
 * Lays the ticked rows end to end as spans of seconds and walks a counter through them. Build sets
 * the spans, Tick reports what happens at the current second and then advances, and Reset empties
 * everything. Build leaves the counter alone, so starting again from second 0 takes a Reset first.
 */
#include "wall/ScenePollSchedule.h"

#include <cstdint>
#include <cwchar>

namespace {

std::optional<int> DecimalField(const std::wstring& text)
{
    // At most nine digits keep the value within int: the largest result is 999999999.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        value = value * 10 + (c - L'0');
    }
    return value;
}

} // namespace

std::optional<int> RunTimeSeconds(const std::wstring& text)
{
    const size_t first = text.find(L':');
    const size_t second = first == std::wstring::npos ? first : text.find(L':', first + 1);
    if (second == std::wstring::npos || text.find(L':', second + 1) != std::wstring::npos)
        return std::nullopt;
    // "1:02:03" splits into 1, 2 and 3 and gives 3600 + 120 + 3 = 3723.
    const std::optional<int> hours = DecimalField(text.substr(0, first));
    const std::optional<int> minutes = DecimalField(text.substr(first + 1, second - first - 1));
    const std::optional<int> seconds = DecimalField(text.substr(second + 1));
    if (!hours || !minutes || !seconds || *hours > 9999)
        return std::nullopt;
    // Minutes and seconds may have nine digits each in a hand-edited table.
    const int64_t total = int64_t{*hours} * 3600 + int64_t{*minutes} * 60 + *seconds;
    if (total > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(total);
}

std::wstring FormatDuration(int seconds)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

void CScenePollSchedule::Build(const std::vector<ScenePollRow>& rows)
{
    m_entries.clear();
    int t = 0;
    for (size_t row = 0; row < rows.size(); ++row) {
        if (!rows[row].ticked)
            continue;
        const std::optional<int> duration = RunTimeSeconds(rows[row].runTime);
        // A run time that would take the cycle past the counter's range is
        // not polled, as one that is not a time.
        if (!duration || *duration > INT32_MAX - t)
            continue;
        // Run times of 10 and 5 seconds give the spans 0 to 10 and 10 to 15. Skipped rows still
        // count in the row index.
        m_entries[rows[row].sceneId] = ScheduleEntry{t, t + *duration, static_cast<int>(row)};
        t += *duration;
    }
    m_cycleLength = t;
}

ScenePollTick CScenePollSchedule::Tick()
{
    ScenePollTick tick;
    const int c = m_elapsed;
    // At second 10 of those two spans the first scene shows 00:00:00 and the second is recalled.
    for (const auto& [sceneId, entry] : m_entries) {
        if (entry.start == c)
            tick.recalls.push_back(sceneId);
        else if (entry.start < c && entry.end >= c)
            tick.timeLeft.emplace_back(entry.row, FormatDuration(entry.end > c ? entry.end - c : 0));
    }
    // A cycle length of 15 takes the counter through 0 to 15, sixteen ticks. An empty schedule
    // stays at 0.
    m_elapsed = c == m_cycleLength ? 0 : c + 1;
    return tick;
}

void CScenePollSchedule::Reset()
{
    m_entries.clear();
    m_cycleLength = 0;
    m_elapsed = 0;
}
