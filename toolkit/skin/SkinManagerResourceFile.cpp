/*
 * Locates a skin's INI text and hands it out line by line. Open settles on one of two sources, an
 * open file or a range of memory inside a module's resources, and ReadString serves whichever is
 * set until the text is used up. Each Open starts with Close, so a reader can be reopened; the
 * module set beforehand, the path and the INI name outlast a Close. CreateSchema makes the
 * consumer of these lines, which keeps a reference to the reader.
 */
#include "toolkit/skin/SkinManagerResourceFile.h"

#include "framework/StdioFile.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerSchema.h"

#include <algorithm>
#include <new>

namespace {

constexpr LPCTSTR kTextFileType = L"TEXTFILE";

BOOL IsExistingFile(const CString& strPath)
{
    DWORD dwAttributes = ::GetFileAttributes(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The UTF-16 text of a TEXTFILE resource: an even byte count, without a
// leading byte-order mark. FALSE when the module has no such resource.
BOOL FindTextResource(HMODULE hModule, LPCTSTR lpszName, const WCHAR*& lpText, const WCHAR*& lpTextEnd)
{
    HRSRC hResource = ::FindResource(hModule, lpszName, kTextFileType);
    if (!hResource)
        return FALSE;
    HGLOBAL hData = ::LoadResource(hModule, hResource);
    auto lpData = static_cast<const WCHAR*>(hData ? ::LockResource(hData) : nullptr);
    if (!lpData)
        return FALSE;
    lpText = lpData;
    // An odd trailing byte is cut off: 101 bytes become 100, which is 50 characters. The pointers
    // lead straight into the module's memory and hold only while it stays loaded.
    lpTextEnd = lpData + (::SizeofResource(hModule, hResource) & ~1u) / sizeof(WCHAR);
    if (lpText < lpTextEnd && *lpText == 0xFEFF)
        lpText++;
    return TRUE;
}

} // namespace

CKTKSkinManagerResourceFile::CKTKSkinManagerResourceFile(CKTKSkinManager* pManager)
    : m_pManager(pManager ? pManager : KTKGetSkinManager())
{
}

CKTKSkinManagerResourceFile::~CKTKSkinManagerResourceFile()
{
    // The qualified call runs this class's Close; a derived class with an override must release
    // its own resources in its own destructor.
    CKTKSkinManagerResourceFile::Close();
}

CString CKTKSkinManagerResourceFile::GetResourceName(CString strFileName)
{
    // "Blue\Button.bmp" becomes "Blue_Button_bmp". The parameter is a copy, so the caller's string
    // keeps its form.
    strFileName.Replace(L'.', L'_');
    strFileName.Replace(L'\\', L'_');
    return strFileName;
}

BOOL CKTKSkinManagerResourceFile::Open(LPCTSTR lpszResourcePath, LPCTSTR lpszIniFileName)
{
    Close();
    m_strResourcePath = lpszResourcePath ? lpszResourcePath : L"";
    m_strIniFileName = lpszIniFileName ? lpszIniFileName : L"";

    if (m_hModuleSet) {
        // The index is not consulted: the INI must be named.
        if (m_strIniFileName.IsEmpty())
            return FALSE;
        m_hModule = m_hModuleSet;
    } else {
        if (m_strResourcePath.IsEmpty())
            return FALSE;
        if (!m_strIniFileName.IsEmpty()) {
            CString strIniPath = m_strResourcePath + L"\\" + m_strIniFileName;
            // When the path is itself a module file, no file can exist beneath it, so the test
            // fails and the module is loaded below. An INI file that exists but cannot be opened
            // ends the attempt without trying a module.
            if (IsExistingFile(strIniPath)) {
                m_pIniFile = new CStdioFile();
                if (m_pIniFile->Open(strIniPath, CFile::modeRead | CFile::typeText))
                    return TRUE;
                delete m_pIniFile;
                m_pIniFile = nullptr;
                return FALSE;
            }
        }
        m_hModule = ::LoadLibrary(m_strResourcePath);
        // A module that cannot be loaded as code, such as one built for another processor, can
        // still give its resources when mapped as data.
        if (!m_hModule)
            m_hModule = ::LoadLibraryEx(m_strResourcePath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (!m_hModule)
            return FALSE;
        m_bModuleLoaded = TRUE;
    }

    if (m_strIniFileName.IsEmpty())
        m_strIniFileName = FindIniFileName();
    // When the text is not found, a module loaded above stays loaded until the next Open, Close or
    // the destructor.
    return FindTextResource(m_hModule, GetResourceName(m_strIniFileName), m_lpTextFile, m_lpTextFileEnd);
}

CString CKTKSkinManagerResourceFile::FindIniFileName() const
{
    const WCHAR* lpText = nullptr;
    const WCHAR* lpTextEnd = nullptr;
    if (!m_hModule || !FindTextResource(m_hModule, L"THEMES_INI", lpText, lpTextEnd))
        return CString();

    static constexpr WCHAR kFileSection[] = L"[File.";
    // The terminating NUL is not part of the pattern. For "[File.NormalBlue]" the name runs from
    // after the dot to the bracket and the result is "NormalBlue_ini", already in resource form,
    // so GetResourceName leaves it as it is. The search is case-sensitive.
    constexpr size_t nSectionLength = std::size(kFileSection) - 1;
    const WCHAR* lpSection = std::search(lpText, lpTextEnd, kFileSection, kFileSection + nSectionLength);
    if (lpSection == lpTextEnd)
        return CString();
    const WCHAR* lpName = lpSection + nSectionLength;
    const WCHAR* lpNameEnd = std::find(lpName, lpTextEnd, L']');
    if (lpNameEnd == lpTextEnd)
        return CString();
    return CString(lpName, static_cast<int>(lpNameEnd - lpName)) + L"_ini";
}

BOOL CKTKSkinManagerResourceFile::ReadString(CString& str)
{
    if (m_pIniFile) {
        if (m_pIniFile->ReadString(str))
            return TRUE;
        // The file is released as soon as it is used up, so IsOpen turns FALSE and further calls
        // end at the null text pointer below.
        m_pIniFile->Close();
        delete m_pIniFile;
        m_pIniFile = nullptr;
        return FALSE;
    }

    if (!m_lpTextFile || m_lpTextFile >= m_lpTextFileEnd)
        return FALSE;
    const WCHAR* lpLineEnd = m_lpTextFile;
    while (lpLineEnd < m_lpTextFileEnd && *lpLineEnd != L'\0' && *lpLineEnd != L'\r' && *lpLineEnd != L'\n')
        lpLineEnd++;

    // The text ends at its end or at a NUL; what stands before it is the
    // last line.
    if (lpLineEnd == m_lpTextFileEnd || *lpLineEnd == L'\0') {
        BOOL bLine = lpLineEnd > m_lpTextFile;
        if (bLine)
            str = CString(m_lpTextFile, static_cast<int>(lpLineEnd - m_lpTextFile));
        // Moving to the end makes later calls return FALSE, even when more text follows a NUL.
        m_lpTextFile = m_lpTextFileEnd;
        return bLine;
    }

    str = CString(m_lpTextFile, static_cast<int>(lpLineEnd - m_lpTextFile));
    m_lpTextFile = lpLineEnd + 1;
    // CR LF counts as one line end, so "A", CR LF, CR LF, "B" gives "A", an empty line and "B".
    // Empty lines return TRUE; only the end of the text gives FALSE.
    if (*lpLineEnd == L'\r' && m_lpTextFile < m_lpTextFileEnd && *m_lpTextFile == L'\n')
        m_lpTextFile++;
    return TRUE;
}

void CKTKSkinManagerResourceFile::Close()
{
    if (m_pIniFile) {
        m_pIniFile->Close();
        delete m_pIniFile;
        m_pIniFile = nullptr;
    }
    if (m_hModule && m_bModuleLoaded)
        ::FreeLibrary(m_hModule);
    // The text pointers are cleared along with the module because they point into it. A module
    // given through SetModuleHandle is only let go of here, not freed, and the next Open uses it
    // again.
    m_hModule = nullptr;
    m_bModuleLoaded = FALSE;
    m_lpTextFile = nullptr;
    m_lpTextFileEnd = nullptr;
}

CKTKSkinManagerSchema* CKTKSkinManagerResourceFile::CreateSchema()
{
    return new (std::nothrow) CKTKSkinManagerSchema(this);
}
