#pragma once
// The mirror of the processor's scenes in the database's scene table: one row
// per scene number and screen ("1" for screen A, "2" for screen B).

#include <vector>

#include "framework/String.h"
#include "timing/ResolutionDatabase.h"
#include "timing/Sqlite.h"

struct SceneRow {
    CString sceneId;
    CString name;
    CString runTime; // "HH:MM:SS"
};

// A connection held for the life of a scene dialog.
class CSceneTable {
public:
    explicit CSceneTable(CResolutionDatabase& database = CResolutionDatabase::GetDefault());

    bool IsOpen() const { return m_connection.IsOpen(); }
    void Close() { m_connection.Close(); }

    // The scenes of one screen by scene number.
    bool Load(int screen, std::vector<SceneRow>& rows);
    // A new row for the screen, both time columns "00:00:05".
    DatabaseResult Add(int screen, int sceneId, const CString& name);
    // Renames the scene's row of that screen only.
    DatabaseResult Rename(int screen, const CString& name, const CString& sceneId);
    // Removes the scene's row of that screen only: the other wall may still
    // hold a scene of that number.
    DatabaseResult Delete(int screen, int sceneId);
    // Sets the polling run time of the scene's row of that screen only.
    DatabaseResult SetRunTime(int screen, const CString& sceneId, const CString& runTime);

    // Adds the screen-A row of a scene found in the processor when it is
    // missing (both time columns "00:00:05"), then sets its name; a listed
    // row keeps its times.
    DatabaseResult Save(const CString& name, int sceneId);

private:
    CSqliteConnection m_connection;
};

// The scene synchronisation after connecting walks wall A, so both write
// and remove screen A's rows only; each on a connection of its own; the
// outcome is not reported.
void SaveSceneRecord(const CString& name, int sceneId);
void DeleteSceneRecord(int sceneId);
