/*
 * Finds the program's folder, joins paths and picks unused numbered file names by probing the
 * disk.
 */
#include "core/Utilities.h"

#include "framework/Encoding.h"
#include "framework/ModuleState.h"

namespace {

// The number of a free name: two digits below 100, plain from then on.
CString NumberText(int n)
{
    CString text;
    text.Format(n < 100 ? L"%02d" : L"%d", n);
    return text;
}

bool NameExists(const CString& path)
{
    // A folder of that name counts as taken too.
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

std::string GetExeDirectory()
{
    std::wstring text = AfxGetModuleFilePath();
    const size_t cut = text.find_last_of(L"\\/");
    if (cut != std::wstring::npos)
        text.resize(cut);
    return std::string(Encoding::ToUtf8(text.c_str(), static_cast<int>(text.size())).GetString());
}

int MakeFreeNumberedFileName(CString path)
{
    CString base = path;
    CString extension;
    const int length = path.GetLength();
    // Only a dot four characters from the end starts an extension: "grid.txt" is numbered as
    // "grid01.txt", but "grid.json" as "grid.json01".
    if (length >= 4 && path[length - 4] == L'.') {
        base = path.Left(length - 4);
        extension = path.Right(4);
    }
    int n = 1;
    // Nothing is created here, so the number stays free only until some file takes it.
    while (NameExists(base + NumberText(n) + extension))
        ++n;
    return n;
}

CString JoinPath(CString folder, CString name)
{
    // An empty folder also gets a backslash.
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != L'\\')
        folder += L'\\';
    return folder + name;
}
