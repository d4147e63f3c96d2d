/*
 * Builds the path of a per-device text log and appends time-stamped lines to it. Building a path
 * also creates its folders, but lines go there only once the path has been passed to
 * SetCommandLogPath. Each append normally opens and closes the file; while at least one hold is
 * counted, one open file is kept and reused. The path, the hold count and the held file are shared
 * between threads and are touched under m_logLock.
 */
#include "device/CommandLog.h"

#include <shlobj.h>

#include <algorithm>
#include <iterator>

#include "device/DeviceLink.h"
#include "framework/Encoding.h"
#include "framework/StdioFile.h"

namespace {

// Created when missing, never truncated, every line at the end, open to others.
constexpr UINT kLogOpenFlags =
    CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyNone | CFile::typeText;

// A static inside the function is constructed on first use, so it does not depend on the
// initialisation order of other files.
CString& AppDataOverride()
{
    static CString folder;
    return folder;
}

} // namespace

CString GetLocalAppDataFolder()
{
    if (!AppDataOverride().IsEmpty())
        return AppDataOverride();
    // Asked for as a known folder, the path comes whole however long it is.
    PWSTR folder = nullptr;
    CString path;
    // When the lookup fails the result is an empty path. The returned buffer has to be freed in
    // either case, and freeing null does nothing.
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder)))
        path = folder;
    ::CoTaskMemFree(folder);
    return path;
}

void SetLocalAppDataFolderOverride(const CString& folder)
{
    AppDataOverride() = folder;
}

CString SafeFolderName(const CString& text)
{
    // Cutting comes first so that the rule about a trailing dot applies to the name as it will be
    // used.
    CString name = text.Left(kMaxFolderNameLength);
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        // Dots at either end are replaced, so ".." becomes "__" and cannot climb to the parent
        // folder; "AB/1.2" becomes "AB_1.2".
        const bool kept = (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z')
                          || c == L'-' || c == L'_' || (c == L'.' && i > 0 && i + 1 < name.GetLength());
        if (!kept)
            name.SetAt(i, L'_');
    }
    // The system takes CON, NUL, COM1 and the like (with any extension) for
    // devices, not folders.
    const int dot = name.Find(L'.');
    // Only the part before the first dot decides: "nul.txt" has the stem "nul" and becomes
    // "_nul.txt".
    const CString stem = dot < 0 ? name : name.Left(dot);
    static const wchar_t* const kDeviceNames[] = {L"CON", L"PRN", L"AUX", L"NUL"};
    bool device = std::any_of(std::begin(kDeviceNames), std::end(kDeviceNames),
                              [&](const wchar_t* reserved) { return stem.CompareNoCase(reserved) == 0; });
    // The length test also guards the index 3.
    if (stem.GetLength() == 4 && stem[3] >= L'0' && stem[3] <= L'9') {
        const CString prefix = stem.Left(3);
        device = device || prefix.CompareNoCase(L"COM") == 0 || prefix.CompareNoCase(L"LPT") == 0;
    }
    return device ? L"_" + name : name;
}

CString CommandLogPathUnder(const CString& appData, const CString& deviceCode)
{
    CString path = appData + L"\\Halvorn\\DeviceInfo" + L"\\";
    if (!deviceCode.IsEmpty())
        path += SafeFolderName(deviceCode) + L"\\";
    return path + L"CommandLog.txt";
}

void CreateFoldersOfPath(const CString& path)
{
    // Folders are made from left to right because CreateDirectoryW creates one level at a time.
    // For "C:\a\b.txt" the drive is skipped, "C:\a" is created and the file name, having no
    // separator after it, is left alone. A folder that exists just makes the call fail, which is
    // ignored.
    for (int separator = path.FindOneOf(L"\\/"); separator >= 0;) {
        const CString folder = path.Left(separator);
        // Drive roots ("C:") and the empty start of a UNC path exist already.
        if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != L':')
            ::CreateDirectoryW(folder, nullptr);
        const int next = path.Mid(separator + 1).FindOneOf(L"\\/");
        // `next` counts from the character after the separator: from 2 in "C:\a\b.txt" it is 1,
        // which gives 4.
        separator = next < 0 ? -1 : separator + 1 + next;
    }
}

CString FormatCommandLogLine(const SYSTEMTIME& time, const CString& text)
{
    CString line;
    line.Format(L"[%d:%d:%d] %s\n", time.wHour, time.wMinute, time.wSecond, text.GetString());
    return line;
}

CString CDeviceLink::BuildCommandLogPath(LPCTSTR deviceCode)
{
    const CString path = CommandLogPathUnder(GetLocalAppDataFolder(), CString(deviceCode));
    // Opening the log can create the file but not its folders.
    CreateFoldersOfPath(path);
    return path;
}

void CDeviceLink::SetCommandLogPath(const CString& path)
{
    std::lock_guard<std::mutex> hold(m_logLock);
    // A held file of the old path stays open until the next append notices the change.
    m_commandLogPath = path;
}

void CDeviceLink::AppendCommandLog(const char* text)
{
    AppendCommandLog(Encoding::FromCp936(text).GetString());
}

void CDeviceLink::AppendCommandLog(const wchar_t* text)
{
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    const CString line = FormatCommandLogLine(now, CString(text));
    std::lock_guard<std::mutex> hold(m_logLock);
    if (m_logHolds > 0) {
        AppendToHeldLog(line);
        return;
    }
    CStdioFile file;
    // A log that cannot be opened drops the line silently.
    if (!file.Open(m_commandLogPath, kLogOpenFlags))
        return;
    try {
        file.WriteString(line);
        file.Close();
    } catch (CException* error) {
        // A full disk loses the line, never the exchange being logged.
        error->Delete();
        // Abort closes the file without throwing, unlike Close.
        file.Abort();
    }
}

// The caller must already hold m_logLock. False means that the line was not written.
bool CDeviceLink::AppendToHeldLog(const CString& line)
{
    if (m_heldLog.m_pStream && m_heldLogPath != m_commandLogPath)
        m_heldLog.Abort();
    if (!m_heldLog.m_pStream) {
        if (!m_heldLog.Open(m_commandLogPath, kLogOpenFlags))
            return false;
        m_heldLogPath = m_commandLogPath;
    }
    try {
        m_heldLog.WriteString(line);
        // The file stays open between lines, so each one is flushed to be readable at once.
        m_heldLog.Flush();
    } catch (CException* error) {
        error->Delete();
        // Closing after a failed write lets the next line try a fresh open.
        m_heldLog.Abort();
        return false;
    }
    return true;
}

void CDeviceLink::HoldCommandLog()
{
    std::lock_guard<std::mutex> hold(m_logLock);
    // Holds nest, and the file is opened only when the next line arrives.
    ++m_logHolds;
}

void CDeviceLink::ReleaseCommandLog()
{
    std::lock_guard<std::mutex> hold(m_logLock);
    // Only the last release closes the file; a release without a hold leaves the count at 0.
    if (m_logHolds > 0 && --m_logHolds == 0 && m_heldLog.m_pStream)
        m_heldLog.Abort();
}
