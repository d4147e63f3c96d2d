#include "timing/ResolutionDatabase.h"

#include "framework/File.h"
#include "framework/MessageBox.h"
#include "framework/ModuleState.h"
#include "timing/Sqlite.h"

CResolutionDatabase::CResolutionDatabase(CString path) : m_path(std::move(path)) {}

CResolutionDatabase& CResolutionDatabase::GetDefault()
{
    static CResolutionDatabase database{CString()};
    database.m_path = CString(AfxGetProgramFilesFolder().c_str()) + L"tzq71x.db";
    return database;
}

bool CResolutionDatabase::Open(CSqliteConnection& connection)
{
    CString problem;
    if (connection.Open(m_path, problem))
        return true;
    if (!m_reported) {
        m_reported = true;
        const CString full = AfxGetFullPath(m_path);
        CString text;
        text.Format(L"The database \"%s\" is missing or cannot be read (%s). "
                    L"Resolution lists, port names and scenes cannot be loaded or saved.",
                    full.IsEmpty() ? m_path.GetString() : full.GetString(), problem.GetString());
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
