/*
 * Holds the wall records in the order they were added and reads or changes their settings by wall
 * id. Nothing here keeps ids unique: setters built on ChangeAll update every record with the id,
 * while getters built on Find answer from the first. Position matters as well, because CallScene
 * addresses the record at index 0 as 'A' and the others as 'B'. The methods take no lock, so
 * callers must keep concurrent use apart themselves.
 */
#include "core/ScreenWallManager.h"

#include <algorithm>
#include <utility>

#include "framework/MessageBox.h"

CScreenWallManager* CScreenWallManager::GetInstance()
{
    // Allocated and never deleted, so the manager outlives static objects that may still use it
    // during exit.
    static CScreenWallManager* const instance = new CScreenWallManager;
    return instance;
}

void CScreenWallManager::ClearWalls()
{
    m_walls.clear();
}

void CScreenWallManager::AddWall(ScreenWallRecord record)
{
    m_walls.push_back(std::move(record));
}

int CScreenWallManager::GetWallCount() const
{
    return static_cast<int>(m_walls.size());
}

int CScreenWallManager::GetWallIdAt(int index) const
{
    // Tested while the index is still signed; cast to size_t, -1 would become a huge position.
    if (index < 0 || index >= GetWallCount())
        return -1;
    return m_walls[static_cast<size_t>(index)].id;
}

// Applies the change to each record with the id, and does nothing when there is none. The change
// runs before this returns, so callers' lambdas may capture their arguments by reference.
template <typename Change>
void CScreenWallManager::ChangeAll(int id, Change change)
{
    for (ScreenWallRecord& record : m_walls)
        if (record.id == id)
            change(record);
}

// The pointer leads into the vector, so it must not be kept across AddWall, which may move the
// records, or ClearWalls.
const ScreenWallRecord* CScreenWallManager::Find(int id) const
{
    auto it = std::find_if(m_walls.begin(), m_walls.end(), [id](const ScreenWallRecord& r) { return r.id == id; });
    return it == m_walls.end() ? nullptr : &*it;
}

// Reuses the const search. Without as_const this overload would call itself endlessly; casting
// const away is allowed because this object is not const here.
ScreenWallRecord* CScreenWallManager::Find(int id)
{
    return const_cast<ScreenWallRecord*>(std::as_const(*this).Find(id));
}

void CScreenWallManager::SetWallEnabled(int id, int flag)
{
    ChangeAll(id, [flag](ScreenWallRecord& r) { r.enabled = flag; });
}

int CScreenWallManager::IsWallEnabled(int id) const
{
    const ScreenWallRecord* record = Find(id);
    // A result of 0 means either a disabled wall or an unknown id.
    return record ? record->enabled : 0;
}

void CScreenWallManager::SetSceneActive(int id, int flag)
{
    ChangeAll(id, [flag](ScreenWallRecord& r) { r.sceneActive = flag; });
}

int CScreenWallManager::IsSceneActive(int id) const
{
    const ScreenWallRecord* record = Find(id);
    return record ? record->sceneActive : 0;
}

void CScreenWallManager::SetCustomResolutionSupported(int id, int flag)
{
    ChangeAll(id, [flag](ScreenWallRecord& r) { r.customResolution = flag; });
}

int CScreenWallManager::IsCustomResolutionSupported(int id) const
{
    const ScreenWallRecord* record = Find(id);
    return record ? record->customResolution : 0;
}

void CScreenWallManager::SetRemapSupported(int id, int flag)
{
    ChangeAll(id, [flag](ScreenWallRecord& r) { r.remapSupported = flag; });
}

void CScreenWallManager::SetCurrentScene(int id, int scene)
{
    // Unlike the ChangeAll setters, this reaches only the first record with the id.
    if (ScreenWallRecord* record = Find(id))
        record->SetCurrentScene(scene);
}

int CScreenWallManager::GetCurrentScene(int id) const
{
    const ScreenWallRecord* record = Find(id);
    return record ? record->currentScene : 0;
}

void CScreenWallManager::SetResolutionMode(int id, int timingList, int maxScreens, int layoutClass, int rateClass,
                                           int bandEdit)
{
    ChangeAll(id, [=](ScreenWallRecord& r) {
        r.timingList = timingList;
        r.maxScreens = maxScreens;
        r.layoutClass = layoutClass;
        r.rateClass = rateClass;
        r.bandEdit = bandEdit;
    });
}

void CScreenWallManager::GetResolutionMode(int id, int* timingList, int* maxScreens, int* layoutClass,
                                           int* rateClass, int* bandEdit) const
{
    // For an unknown id the five outputs keep their earlier values, so callers should initialise
    // them; otherwise all five pointers must be valid.
    const ScreenWallRecord* record = Find(id);
    if (!record)
        return;
    *timingList = record->timingList;
    *maxScreens = record->maxScreens;
    *layoutClass = record->layoutClass;
    *rateClass = record->rateClass;
    *bandEdit = record->bandEdit;
}

void CScreenWallManager::SetInputTiming(int id, const WallInputTiming& timing)
{
    ChangeAll(id, [&timing](ScreenWallRecord& r) { r.inputTiming = timing; });
}

WallInputTiming CScreenWallManager::GetInputTiming(int id) const
{
    if (const ScreenWallRecord* record = Find(id))
        return record->inputTiming;
    // An unknown id interrupts the user with a message and yields a zeroed timing, whereas
    // FormatInputTiming quietly returns empty text.
    AfxMessageBox(kStringBadPort, MB_OK);
    return WallInputTiming{};
}

CString CScreenWallManager::FormatInputTiming(int id) const
{
    CString text;
    if (const ScreenWallRecord* record = Find(id)) {
        const WallInputTiming& t = record->inputTiming;
        // An active size of 1920 by 1080 at rate 60 gives "1920x1080@60HZ".
        text.Format(L"%dx%d@%dHZ", t.hActive, t.vActive, t.refreshRate);
    }
    return text;
}

void CScreenWallManager::SetSpliceMode(int id, int mode)
{
    ChangeAll(id, [mode](ScreenWallRecord& r) { r.spliceMode = mode; });
}

int CScreenWallManager::GetSpliceMode(int id) const
{
    const ScreenWallRecord* record = Find(id);
    return record ? record->spliceMode : -1;
}

void CScreenWallManager::SetSpliceClockFlag(int id, int value)
{
    ChangeAll(id, [value](ScreenWallRecord& r) { r.clockFlag = value; });
}

// Element 0 of the records is skipped: screen n takes element n + 1. With five records and a
// splice mode of two screens, elements 1 and 2 are copied, and the remaining screens keep their
// old values. The count comes from the record's current splice mode, so call SetSpliceMode first.
void CScreenWallManager::SetScreenRects(int id, std::span<const ScreenBandValues> records)
{
    ChangeAll(id, [records](ScreenWallRecord& r) {
        // The empty case is handled apart because size() - 1 would wrap to a huge count.
        const size_t available = records.empty() ? 0 : records.size() - 1;
        const size_t screens = std::min(static_cast<size_t>(SpliceScreenCount(r.spliceMode)), available);
        for (size_t n = 0; n < screens; ++n)
            std::copy(std::begin(records[n + 1]), std::end(records[n + 1]), r.bandValues[n]);
    });
}

int32_t** CScreenWallManager::GetScreenRectPointers(int id)
{
    ScreenWallRecord* record = Find(id);
    if (!record)
        return nullptr;
    // The caller owns this array and frees it with delete[], but not the rows, which belong to the
    // record. Writing through a row changes the record. All kWallMaxScreens rows are given,
    // whatever the splice mode.
    auto** pointers = new int32_t*[kWallMaxScreens];
    for (int n = 0; n < kWallMaxScreens; ++n)
        pointers[n] = record->bandValues[n];
    return pointers;
}

int32_t** CScreenWallManager::GetScreenPairPointers(int id)
{
    ScreenWallRecord* record = Find(id);
    if (!record)
        return nullptr;
    auto** pointers = new int32_t*[kWallMaxScreens];
    for (int n = 0; n < kWallMaxScreens; ++n)
        pointers[n] = record->screenPairs[n];
    return pointers;
}

void CScreenWallManager::SetCustomModeFields(int id, std::vector<CString> fields)
{
    // The fields are passed on without being moved, since a second record with the same id needs
    // them too.
    ChangeAll(id, [&fields](ScreenWallRecord& r) { r.SetCustomModeFields(fields); });
}

std::vector<CString> CScreenWallManager::GetCustomModeFields(int id) const
{
    const ScreenWallRecord* record = Find(id);
    return record ? record->GetCustomModeFields() : std::vector<CString>();
}

// Takes a position, not a wall id. The result is a copy, so a later CallScene does not alter it.
std::vector<SceneWindowEntry> CScreenWallManager::GetSceneWindowsAt(int index) const
{
    if (index < 0 || index >= GetWallCount())
        return {};
    return m_walls[static_cast<size_t>(index)].sceneWindows;
}
