/*
 * Keeps an ordered list of output ids for each screen cell and can rebuild it by querying the
 * processor cell by cell. Two long-lived maps share this code: edits to the working map reach the
 * saved one through SaveScreenOutputMap, and ResetWorkingScreenOutputMap throws them away by
 * copying back. Both copies go through Assign and duplicate the lists, so a later edit to one map
 * leaves the other as it was.
 */
#include "core/ScreenOutputMap.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/QUADRELLEApp.h"
#include "device/CommandHandleToUI.h"

namespace {

// Output ids the map takes from the processor.
constexpr int kHighestMappedOutput = 200;
// Cells asked for at most, whatever the layout claims: the size of the
// device state's cell tables.
constexpr int kHighestCell = kChannelTableSize;
// "GOPS" values before the output ids: the cell, its first output and its
// rectangle.
constexpr size_t kFirstOutputValue = 6;

// Ids count from 1 but the presence table from 0, so id 1 reads entry 0. The range test comes
// first because it guards that index. Without an application object no output counts as present.
bool IsPresentOutput(int id)
{
    const CQUADRELLEApp* app = GetQuadrelleApp();
    return id >= 1 && id <= kHighestMappedOutput && app && app->m_deviceState.outputPresent[id - 1] != 0;
}

} // namespace

CScreenOutputMap CScreenOutputMap::Assign(const CScreenOutputMap& other)
{
    m_screens = other.m_screens;
    return *this;
}

std::vector<int> CScreenOutputMap::GetOutputs(int screen) const
{
    if (screen <= 0)
        return {};
    // Looks up with find because operator[] would add an empty entry for a cell that is merely
    // asked about.
    auto it = m_screens.find(screen);
    return it == m_screens.end() ? std::vector<int>() : it->second;
}

void CScreenOutputMap::AddOutputToScreen(int screen, int output)
{
    m_screens[screen].push_back(output);
}

void CScreenOutputMap::RemoveOutput(int output)
{
    for (auto& [screen, outputs] : m_screens) {
        auto it = std::find(outputs.begin(), outputs.end(), output);
        if (it != outputs.end())
            outputs.erase(it);
    }
}

int CScreenOutputMap::FindScreenOfOutput(int output) const
{
    for (const auto& [screen, outputs] : m_screens)
        if (std::find(outputs.begin(), outputs.end(), output) != outputs.end())
            return screen;
    return 0;
}

CString CScreenOutputMap::GetOutputText(int screen) const
{
    CString text;
    auto it = m_screens.find(screen);
    if (it == m_screens.end())
        return text;
    // Outputs 3 and 7 give "3,7"; the first one goes in without a comma.
    for (size_t i = 0; i < it->second.size(); ++i)
        text.AppendFormat(i == 0 ? L"%d" : L",%d", it->second[i]);
    return text;
}

void CScreenOutputMap::Clear()
{
    m_screens.clear();
}

void CScreenOutputMap::LoadFromDevice(int cellCount)
{
    // Cleared before the first read, so a failure at cell 3 leaves at most cells 1 and 2, not the
    // earlier mapping. The presence table must be current by now, since ids it marks absent are
    // dropped below.
    Clear();
    const int cells = std::min(cellCount, kHighestCell);
    for (int cell = 1; cell <= cells; ++cell) {
        const boost::optional<boost::any> read =
            CCommandHandleToUI::GetInstance().ReadStringValues(std::to_string(cell) + "A", "GOPS", {""});
        if (!read)
            return;
        const auto& values = boost::any_cast<const std::vector<std::string>&>(*read);
        // Seven values are the least that name an output; a shorter answer leaves the cell without
        // an entry.
        if (values.size() <= kFirstOutputValue)
            continue;
        // The entry is made before the ids are filtered, so a cell whose ids are all rejected
        // still gets an empty list.
        std::vector<int>& outputs = m_screens[cell];
        for (size_t i = kFirstOutputValue; i < values.size(); ++i) {
            // Text that is not a number converts to 0, which IsPresentOutput rejects.
            const int id = static_cast<int>(std::strtol(values[i].c_str(), nullptr, 10));
            if (IsPresentOutput(id))
                outputs.push_back(id);
        }
    }
}

CScreenOutputMap* GetSavedScreenOutputMap()
{
    static CScreenOutputMap saved;
    return &saved;
}

CScreenOutputMap* GetScreenOutputMap()
{
    static CScreenOutputMap* const working = new CScreenOutputMap(*GetSavedScreenOutputMap());
    return working;
}

void SaveScreenOutputMap(CScreenOutputMap* source)
{
    GetSavedScreenOutputMap()->Assign(*source);
}

void ResetWorkingScreenOutputMap()
{
    GetScreenOutputMap()->Assign(*GetSavedScreenOutputMap());
}
