/*
 * Works out where the database file is, opens it on a connection the caller owns, and tells the
 * operator about the first failure only. GetPath runs again at each Open, so the shared instance
 * follows the program folder. The two free functions pass their record to that instance and drop
 * the result.
 */
#include "timing/ResolutionDatabase.h"

#include "framework/File.h"
#include "framework/MessageBox.h"
#include "framework/ModuleState.h"
#include "resources/resinfo_ids.h"
#include "timing/Sqlite.h"

CResolutionDatabase::CResolutionDatabase(CString path) : m_path(std::move(path)) {}

CResolutionDatabase& CResolutionDatabase::GetDefault()
{
    static CResolutionDatabase database{CString(), true};
    return database;
}

CString CResolutionDatabase::GetPath() const
{
    return m_besideProgram ? CString(AfxGetProgramFilesFolder().c_str()) + L"tzq71x.db" : m_path;
}

bool CResolutionDatabase::Open(CSqliteConnection& connection)
{
    const CString path = GetPath();
    CString problem;
    if (connection.Open(path, problem))
        return true;
    if (!m_reported) {
        m_reported = true;
        // The message shows the full path, or the path as it was used when no full path could be
        // formed.
        const CString full = AfxGetFullPath(path);
        CString text;
        text.Format(CString(MAKEINTRESOURCE(IDS_RES_DATABASE_UNUSABLE)),
                    full.IsEmpty() ? path.GetString() : full.GetString(), problem.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
    }
    return false;
}

void InsertOutputResolution(const stResInfo& record)
{
    CResolutionDatabase::GetDefault().InsertResolution(AddedResolutions::Output, record);
}

void InsertInputResolution(const stResInfo& record)
{
    CResolutionDatabase::GetDefault().InsertResolution(AddedResolutions::Input, record);
}
