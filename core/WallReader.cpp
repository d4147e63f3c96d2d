// The wall readers: wall configurations, the cells of wall A, the wall
// records with their capabilities and the scenes shown now.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "core/BoardQuery.h"
#include "core/DeviceBoardReader.h"
#include "core/QUADRELLEApp.h"
#include "core/ScreenWallManager.h"
#include "device/AsciiReply.h"

namespace {

constexpr size_t kWallAnswerValues = 300;
constexpr size_t kConfigurationAnswerValues = 20;
constexpr size_t kModeAnswerValues = 10;
constexpr int kWallInputTimingValues = 12;
constexpr int kCustomResolutionFunction = 544;
constexpr int kRemapFunction = 800;
// Fields of a cell answer: the code, then the cell, the output and the
// rectangle.
constexpr size_t kCellAnswerFields = 7;

// Narrows the field so ParseDecimal can read it. A character from 0x80 up becomes '?', which ends
// the number there instead of turning into a wrong digit. An empty field gives 0.
int FieldValue(const CString& field)
{
    std::string text;
    for (int i = 0; i < field.GetLength(); ++i)
        text += field[i] < 0x80 ? static_cast<char>(field[i]) : '?';
    return ParseDecimal(text);
}

// A missing field means no, so a short or failed answer needs no length test at the caller. The
// comparison is with the exact text "0": an empty field or "00" counts as yes.
bool FieldSays(const std::vector<CString>& fields, size_t index)
{
    return fields.size() > index && fields[index] != L"0";
}

// Hands back the result beside the fields because a refused command also leaves a field, the error
// code text. Test the result before reading the fields as data.
std::vector<CString> RawFields(CQUADRELLEApp& app, const std::string& frame, int* result)
{
    std::vector<CString> fields;
    *result = app.SendRawCommand(frame.c_str(), &fields);
    return fields;
}

} // namespace

void CDeviceBoardReader::ReadWallConfiguration(int wall)
{
    // Walls count from 1 here and the tables from 0, so this test also guards the wall - 1 indexes
    // below.
    if (wall < 1 || wall > kWallTableCount)
        return;
    BoardQuery<kConfigurationAnswerValues> query(m_app);
    const std::string code = "RCN" + std::to_string(wall);
    query.SendSlots(code.c_str(), BoardForm::System, 0, kConfigurationAnswerValues);
    // Leaves the earlier configuration and total in place when the answer fails, since nothing has
    // been stored yet.
    if (!query.Succeeded(WallConfiguration::kCount))
        return;
    WallConfiguration& configuration = m_state.wallConfig[wall - 1];
    for (int k = 0; k < WallConfiguration::kCount; ++k)
        configuration.values[k] = query[k];
    // Derived from the values stored just above, so it has to follow the loop.
    m_state.wallTotals[wall - 1] = configuration.TotalSize();
}

// Asks for each cell of one wall in turn. The number of cells comes from wallConfig, so
// ReadWallConfiguration has to run for that wall first. Letter 'B' selects the second table, and
// other letters select the first.
void CDeviceBoardReader::ReadScreenOutputs(char letter)
{
    const int wall = letter == 'B' ? 1 : 0;
    const int cells = m_state.wallConfig[wall].CellCount();
    if (cells == 0 && m_pages)
        m_pages->HideWallControls();
    // Cleared beforehand because the loop skips cells without a usable answer; those then read 0,
    // no output.
    std::fill(std::begin(m_state.cellOutputs[wall]), std::end(m_state.cellOutputs[wall]), 0);

    for (int k = 1; k <= cells; ++k) {
        char frame[32];
        // Cells count from 1 in the frame: cell 3 of wall A is "<GOPS,3A>".
        std::snprintf(frame, sizeof frame, "<GOPS,%d%c>", k, letter);
        int result = 0;
        const std::vector<CString> fields = RawFields(m_app, frame, &result);
        // The size test is needed beside the result: a plain "RTOK" reply also gives 0 but brings
        // no fields.
        if (result != 0 || fields.size() < kCellAnswerFields)
            continue;
        const int id = FieldValue(fields[2]);
        // The range is tested first because id - 1 indexes outputPresent. An output outside the
        // table or not present is stored as 0, so the cell shows as unassigned.
        const bool shown = id >= 1 && id < kChannelTableSize && m_state.outputPresent[id - 1] != 0;
        m_state.cellOutputs[wall][k - 1] = shown ? id : 0;
        m_state.cellOutputsCopy[wall][k - 1] = shown ? id : 0;
        m_state.cellRects[wall].push_back(
            {FieldValue(fields[3]), FieldValue(fields[4]), FieldValue(fields[5]), FieldValue(fields[6])});
    }
}

// The search starts at 0, so an empty list gives 0 and the result is never negative.
int CDeviceBoardReader::GetMaxRight(std::vector<ScreenCellRect> cells)
{
    int largest = 0;
    for (const ScreenCellRect& cell : cells)
        largest = std::max(largest, cell.right);
    return largest;
}

// Counterpart of GetMaxRight for the lower edge, with the same result of 0 for an empty list.
int CDeviceBoardReader::GetMaxBottom(std::vector<ScreenCellRect> cells)
{
    int largest = 0;
    for (const ScreenCellRect& cell : cells)
        largest = std::max(largest, cell.bottom);
    return largest;
}

// Rebuilds the wall list from the processor: first which walls exist, then the settings of each,
// last the scenes. Failed queries do not change the return value, which is true on each path.
bool CDeviceBoardReader::ReadScreenWalls()
{
    CScreenWallManager* walls = CScreenWallManager::GetInstance();
    walls->ClearWalls();
    BoardQuery<kModeAnswerValues> mode(m_app);
    mode.Send("GMDS", BoardForm::System, 0, {13});
    // Wall id is answered in value id, not id - 1, so value 0 is left out.
    for (int id = 1; id <= kWallTableCount; ++id) {
        if (mode[id] != 1)
            continue;
        ScreenWallRecord record;
        record.id = id;
        walls->AddWall(record);
    }

    BoardQuery<kWallAnswerValues> query(m_app);
    for (int position = 0; position < walls->GetWallCount(); ++position) {
        const int id = walls->GetWallIdAt(position);
        query.SendAddressed("GMDS", id, kAddressByNumber, {0});
        // A wall that does not answer 1 stays in the list but disabled, and none of its further
        // settings are asked for.
        if (!query.Succeeded(2) || query[1] != 1) {
            walls->SetWallEnabled(id, 0);
            continue;
        }
        walls->SetWallEnabled(id, 1);

        // From here each query stands alone: a failed one skips its own setter and the next is
        // still sent.
        query.SendAddressed("GRSM", id, kAddressByNumber);
        if (query.Succeeded(5))
            walls->SetResolutionMode(id, query[0], query[1], query[2], query[3], query[4]);
        query.SendAddressed("RINT", id, kAddressByNumber);
        if (query.Succeeded(kWallInputTimingValues)) {
            WallInputTiming timing{query[0], query[1], query[2], query[3], query[4],  query[5],
                                   query[6], query[7], query[8], query[9], query[10], query[11]};
            walls->SetInputTiming(id, timing);
        }

        int result = 0;
        walls->SetCustomModeFields(id, RawFields(m_app, "<" + std::to_string(id) + "B,RCMT>", &result));

        query.SendAddressed("RP3W", id, kAddressByNumber);
        if (query.Succeeded(2)) {
            walls->SetSpliceMode(id, query[0]);
            walls->SetSpliceClockFlag(id, query[1]);
            // The mode and clock flag just read are the first two values of the same answer that
            // is cut into groups below.
            if (walls->GetSpliceMode(id) != kSpliceModeNone) {
                // Groups of four values; the first is the answer's header.
                const size_t count = static_cast<size_t>(query.Count()) / 4;
                // The division drops an incomplete last group: 14 values give 3 records, and the
                // last 2 values are not copied.
                auto records = std::make_unique<ScreenBandValues[]>(count);
                for (size_t r = 0; r < count; ++r)
                    for (size_t v = 0; v < 4; ++v)
                        records[r][v] = query[4 * r + v];
                walls->SetScreenRects(id, std::span<const ScreenBandValues>(records.get(), count));
            }
        }

        const std::string board = "<" + std::to_string(position + 1) + "B,GFNS,";
        std::vector<CString> fields =
            RawFields(m_app, board + std::to_string(kCustomResolutionFunction) + ">", &result);
        // The two functions answer in different places, custom resolution in field 2 and remapping
        // in field 3. A failure counts as not supported.
        walls->SetCustomResolutionSupported(id, !IsCommandFailure(result) && FieldSays(fields, 2) ? 1 : 0);
        fields = RawFields(m_app, board + std::to_string(kRemapFunction) + ">", &result);
        walls->SetRemapSupported(id, !IsCommandFailure(result) && FieldSays(fields, 3) ? 1 : 0);
    }

    int result = 0;
    const std::vector<CString> scenes = RawFields(m_app, "<GMDS,14>", &result);
    // Without a scene answer the first two walls are marked as showing no scene, and the read
    // still counts as done.
    if (IsCommandFailure(result)) {
        walls->SetSceneActive(walls->GetWallIdAt(0), 0);
        walls->SetSceneActive(walls->GetWallIdAt(1), 0);
        return true;
    }
    for (int position = 0; position < kWallTableCount; ++position) {
        // The scenes start at field 2: position 0 reads field 2, position 1 field 3. A short
        // answer simply leaves the later walls out.
        const size_t field = 2 + static_cast<size_t>(position);
        if (!FieldSays(scenes, field))
            continue;
        const int id = walls->GetWallIdAt(position);
        walls->SetSceneActive(id, 1);
        walls->SetCurrentScene(id, FieldValue(scenes[field]));
        walls->CallScene(id, 0);
    }
    return true;
}
