#pragma once
// The video walls of the connected processor, at most two. Refilled by
// device initialisation; no lock of its own.

#include <span>
#include <vector>

#include "core/ScreenWallRecord.h"
#include "framework/Object.h"

// "Port is incorrect"
constexpr UINT kStringBadPort = 302;
// "The window data is incorrect! <CALL,0A> returns a problem"
constexpr UINT kStringBadSceneWindows = 303;

class CScreenWallManager : public CObject {
public:
    // Created on first call, never destroyed.
    static CScreenWallManager* GetInstance();

    void ClearWalls();
    void AddWall(ScreenWallRecord record);
    int GetWallCount() const;
    // The id at a list position; -1 outside the list.
    int GetWallIdAt(int index) const;

    // Setters change every record with the id (SetCurrentScene only the
    // first); getters read the first and give 0 when none has the id.
    void SetWallEnabled(int id, int flag);
    int IsWallEnabled(int id) const;
    void SetSceneActive(int id, int flag);
    int IsSceneActive(int id) const;
    void SetCustomResolutionSupported(int id, int flag);
    int IsCustomResolutionSupported(int id) const;
    void SetRemapSupported(int id, int flag);
    void SetCurrentScene(int id, int scene);
    int GetCurrentScene(int id) const;

    void SetResolutionMode(int id, int timingList, int maxScreens, int layoutClass, int rateClass, int bandEdit);
    // Leaves the outputs untouched when no record has the id.
    void GetResolutionMode(int id, int* timingList, int* maxScreens, int* layoutClass, int* rateClass,
                           int* bandEdit) const;

    void SetInputTiming(int id, const WallInputTiming& timing);
    // An unknown id shows "Port is incorrect" and gives all zeros.
    WallInputTiming GetInputTiming(int id) const;
    // "%dx%d@%dHZ" of horizontal active, vertical active and refresh; empty
    // when absent.
    CString FormatInputTiming(int id) const;

    void SetSpliceMode(int id, int mode);
    int GetSpliceMode(int id) const;          // -1 when absent
    void SetSpliceClockFlag(int id, int value);

    // records[n + 1] becomes the blend values of screen n for each screen of
    // the current splice mode (at most seven, and only as many as there are
    // records); records[0] is the reply header.
    void SetScreenRects(int id, std::span<const ScreenBandValues> records);
    // A new array of seven pointers into the record (screen n's four blend
    // values, respectively two pair values); the caller deletes the array
    // and writes through the pointers. Null when absent.
    int32_t** GetScreenRectPointers(int id);
    int32_t** GetScreenPairPointers(int id);

    void SetCustomModeFields(int id, std::vector<CString> fields);
    std::vector<CString> GetCustomModeFields(int id) const; // empty when absent

    // The scene windows of the record at a list position; empty outside the
    // list.
    std::vector<SceneWindowEntry> GetSceneWindowsAt(int index) const;
    // Asks the processor for the windows of a scene (0: those shown now) and
    // replaces the wall's scene windows; true when its answer did (a scene
    // without windows included). A malformed answer leaves none and says so.
    // Without an answer (or with a refusal) the windows stay and the failure
    // is told once for the operation. False for a malformed answer, a
    // failure or no wall of that id.
    bool CallScene(int id, int scene);

private:
    CScreenWallManager() = default;

    template <typename Change>
    void ChangeAll(int id, Change change);
    const ScreenWallRecord* Find(int id) const;
    ScreenWallRecord* Find(int id);

    std::vector<ScreenWallRecord> m_walls;
};
