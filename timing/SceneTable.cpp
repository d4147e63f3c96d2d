/*
 * Reads and changes rows of the scene table over one connection, which the constructor opens and
 * the methods share. If that open fails it is not tried again here, and later calls return
 * failure, so a caller can ask IsOpen first. The two free functions at the end build a temporary
 * table object for a single call, which opens and closes the file each time.
 */
#include "timing/SceneTable.h"

#include <cstring>

namespace {

const char kSelectScenes[] = "select * from scene  where screen = ?  ORDER BY scene_id asc ;";
// Values go in by column position: number, name, two times, screen. The screen is thus the third
// parameter but the fifth column.
const char kInsertScene[] = " insert into  scene values( ?, ? , '00:00:05' , '00:00:05' , ? ) ;";
const char kRenameScene[] = "UPDATE scene SET scene_name = ? WHERE scene_id = ? and screen = ? ;";
const char kDeleteScene[] = "delete from  scene  WHERE scene_id = ? and screen = ? ;";
// "or ignore" turns a clash with a unique key into no change instead of an error. Keeping a listed
// scene's row therefore rests on the table having such a key that covers the scene.
const char kAddMissingScene[] = "insert or ignore into  scene values(?, ? , '00:00:05' , '00:00:05' , '1');";
const char kRenameSceneOfScreenA[] = "UPDATE scene SET scene_name = ? WHERE scene_id = ? and screen = '1' ;";
const char kSetRunTime[] = "UPDATE scene SET run_time = ? WHERE scene_id = ? and screen = ? ;";

// The synchronisation's screen, stored as '1'.
constexpr int kScreenA = 1;

// Scene numbers and screens are stored as decimal texts.
CString Decimal(int value)
{
    // The screen 1 becomes "1", the same text that the two screen-A statements above spell out as
    // '1'; the two forms must stay alike.
    CString text;
    text.Format(L"%d", value);
    return text;
}

} // namespace

CSceneTable::CSceneTable(CResolutionDatabase& database)
{
    database.Open(m_connection);
}

bool CSceneTable::Load(int screen, std::vector<SceneRow>& rows)
{
    // Emptied before the query, so a failed load does not leave the rows of an earlier one.
    rows.clear();
    return ExecuteQuery(m_connection, kSelectScenes, {Decimal(screen)}, [&rows](const CSqliteRow& row) {
        SceneRow& scene = rows.emplace_back();
        for (int column = 0; column < row.ColumnCount(); ++column) {
            const char* name = row.ColumnName(column);
            if (std::strcmp(name, "scene_id") == 0)
                scene.sceneId = row.Text(column);
            else if (std::strcmp(name, "scene_name") == 0)
                scene.name = row.Text(column);
            else if (std::strcmp(name, "run_time") == 0)
                scene.runTime = row.Text(column);
        }
    });
}

DatabaseResult CSceneTable::Add(int screen, int sceneId, const CString& name)
{
    return ExecuteChange(m_connection, kInsertScene, {Decimal(sceneId), name, Decimal(screen)});
}

DatabaseResult CSceneTable::Rename(int screen, const CString& name, const CString& sceneId)
{
    return ExecuteChange(m_connection, kRenameScene, {name, sceneId, Decimal(screen)});
}

DatabaseResult CSceneTable::Delete(int screen, int sceneId)
{
    return ExecuteChange(m_connection, kDeleteScene, {Decimal(sceneId), Decimal(screen)});
}

DatabaseResult CSceneTable::SetRunTime(int screen, const CString& sceneId, const CString& runTime)
{
    return ExecuteChange(m_connection, kSetRunTime, {runTime, sceneId, Decimal(screen)});
}

DatabaseResult CSceneTable::Save(const CString& name, int sceneId)
{
    // A listed scene keeps the run time the operator gave it in the polling
    // dialog; only a new one starts at five seconds. The name is set
    // whatever the insert gave.
    const DatabaseResult added = ExecuteChange(m_connection, kAddMissingScene, {Decimal(sceneId), name});
    // The name comes first here, since the set clause precedes the condition; the insert above
    // takes the number first.
    const DatabaseResult renamed = ExecuteChange(m_connection, kRenameSceneOfScreenA, {name, Decimal(sceneId)});
    // An insert error takes precedence. Otherwise `changes` counts the rows the update matched, so
    // it is 1 for a single listed scene even though the insert added nothing.
    return added.ok ? renamed : added;
}

void SaveSceneRecord(const CString& name, int sceneId)
{
    CSceneTable(CResolutionDatabase::GetDefault()).Save(name, sceneId);
}

void DeleteSceneRecord(int sceneId)
{
    CSceneTable(CResolutionDatabase::GetDefault()).Delete(kScreenA, sceneId);
}
