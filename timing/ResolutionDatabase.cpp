#include "timing/ResolutionDatabase.h"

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
        wchar_t full[MAX_PATH];
        const DWORD length = GetFullPathNameW(m_path, MAX_PATH, full, nullptr);
        CString text;
        text.Format(L"The database \"%s\" is missing or cannot be read (%s). "
                    L"Resolution lists, port names and scenes cannot be loaded or saved.",
                    length > 0 && length < MAX_PATH ? full : m_path.GetString(), problem.GetString());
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
