/*
 * Turns an INI file into a list of sections and lines, edits that list, and writes it back in the
 * encoding found at reading. The constructor loads and parses; lookups go through an index of
 * upper-case section names, and edits record what kind of write is due. Flush then either appends
 * the sections the file does not yet hold or replaces the file whole, and the destructor flushes
 * whatever is still pending. The index holds iterators into the section list, so a change that
 * removes sections has to rebuild it.
 */
#include "toolkit/foundation/IniFileImage.h"

#include <algorithm>
#include <cwctype>
#include <iterator>

namespace {

constexpr BYTE kBomUtf8[] = {0xEF, 0xBB, 0xBF};
constexpr BYTE kBomUtf16LE[] = {0xFF, 0xFE};
constexpr BYTE kBomUtf16BE[] = {0xFE, 0xFF};
// The end-of-file mark of old text files counts as a blank.
constexpr wchar_t kTextEnd = 0x1A;

bool IsBlank(wchar_t ch)
{
    return std::iswspace(ch) || ch == kTextEnd;
}

// Blank input gives an empty string: the first loop stops at pEnd, and the second then has nothing
// left to look at.
std::wstring Trimmed(const wchar_t* pBegin, const wchar_t* pEnd)
{
    while (pBegin < pEnd && IsBlank(*pBegin))
        ++pBegin;
    while (pEnd > pBegin && IsBlank(pEnd[-1]))
        --pEnd;
    return std::wstring(pBegin, pEnd);
}

// Builds the key for the section index. Storing and searching both go through here, so names that
// differ only in case meet in one entry.
std::wstring UpperCase(LPCTSTR psz)
{
    std::wstring str(psz);
    if (!str.empty())
        ::CharUpperBuffW(str.data(), static_cast<DWORD>(str.size()));
    return str;
}

// The length is compared first, so a file shorter than the mark, even an empty one, is not read
// past its end.
bool StartsWith(const BYTE* pData, size_t nBytes, const BYTE* pPrefix, size_t nPrefix)
{
    return nBytes >= nPrefix && memcmp(pData, pPrefix, nPrefix) == 0;
}

std::wstring FromCodePage(UINT nCodePage, const BYTE* pData, size_t nBytes)
{
    const int nBytesIn = static_cast<int>(nBytes);
    // The first call only measures and the second fills the string. The length is passed
    // explicitly, so no terminator is counted; zero bytes give zero characters and an empty
    // string.
    const int nChars = ::MultiByteToWideChar(nCodePage, 0, reinterpret_cast<LPCSTR>(pData), nBytesIn, nullptr, 0);
    std::wstring text(nChars, L'\0');
    ::MultiByteToWideChar(nCodePage, 0, reinterpret_cast<LPCSTR>(pData), nBytesIn, text.data(), nChars);
    return text;
}

std::string ToCodePage(UINT nCodePage, const std::wstring& text)
{
    const int nChars = static_cast<int>(text.size());
    const int nBytes = ::WideCharToMultiByte(nCodePage, 0, text.data(), nChars, nullptr, 0, nullptr, nullptr);
    std::string bytes(nBytes, '\0');
    ::WideCharToMultiByte(nCodePage, 0, text.data(), nChars, bytes.data(), nBytes, nullptr, nullptr);
    return bytes;
}

} // namespace

CKTKIniFileImage::CKTKIniFileImage(const CString& strFileName)
    : m_strFileName(strFileName)
{
    Read();
}

// The result of this flush is lost here; a caller that must know whether the write succeeded calls
// Flush itself first.
CKTKIniFileImage::~CKTKIniFileImage()
{
    Flush();
}

BOOL CKTKIniFileImage::ReadBytes(std::vector<BYTE>& data) const
{
    HANDLE hFile = ::CreateFileW(m_strFileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        // Only a missing file or folder counts as success with no data. Any other error, such as a
        // sharing violation, makes Read refuse the file.
        const DWORD dwError = ::GetLastError();
        return dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND;
    }
    LARGE_INTEGER size;
    BOOL bRead = ::GetFileSizeEx(hFile, &size) && static_cast<ULONGLONG>(size.QuadPart) <= kMaxIniFileSize;
    if (bRead) {
        data.resize(static_cast<size_t>(size.QuadPart));
        DWORD nRead = 0;
        // A short read counts as a failure, because a later rewrite from a partial image would
        // drop the rest of the file. An empty file needs no read.
        bRead = data.empty() || (::ReadFile(hFile, data.data(), static_cast<DWORD>(data.size()), &nRead, nullptr) &&
                                 nRead == data.size());
    }
    ::CloseHandle(hFile);
    return bRead;
}

void CKTKIniFileImage::Read()
{
    std::vector<BYTE> data;
    if (!ReadBytes(data)) {
        m_bRefused = TRUE;
        return;
    }

    const BYTE* pData = data.data();
    const size_t nBytes = data.size();
    std::wstring text;
    if (StartsWith(pData, nBytes, kBomUtf8, sizeof(kBomUtf8))) {
        m_encoding = Encoding::Utf8;
        text = FromCodePage(CP_UTF8, pData + sizeof(kBomUtf8), nBytes - sizeof(kBomUtf8));
    } else if (StartsWith(pData, nBytes, kBomUtf16LE, sizeof(kBomUtf16LE)) ||
               StartsWith(pData, nBytes, kBomUtf16BE, sizeof(kBomUtf16BE))) {
        // One of the two UTF-16 marks has already matched, so the first byte is enough to tell
        // them apart.
        m_encoding = pData[0] == kBomUtf16LE[0] ? Encoding::Utf16LE : Encoding::Utf16BE;
        // Starts behind the two-byte mark and takes whole pairs only. With 7 bytes the pairs at 2
        // and 4 are read, and the odd byte at 6 is left out.
        for (size_t i = 2; i + 1 < nBytes; i += 2) {
            const BYTE lo = m_encoding == Encoding::Utf16LE ? pData[i] : pData[i + 1];
            const BYTE hi = m_encoding == Encoding::Utf16LE ? pData[i + 1] : pData[i];
            text += static_cast<wchar_t>(lo | (hi << 8));
        }
    } else {
        text = FromCodePage(CP_ACP, pData, nBytes);
    }
    Parse(text);
    // A file with nothing but a mark or blank lines yields no sections and counts as having no
    // text, so the first flush replaces it instead of appending.
    m_bFileHasText = !m_sections.empty();
}

void CKTKIniFileImage::Parse(const std::wstring& text)
{
    Section* pSection = nullptr;
    const wchar_t* p = text.data();
    const wchar_t* const pText = p + text.size();
    while (p < pText) {
        const wchar_t* pLineEnd = p;
        while (pLineEnd < pText && *pLineEnd != L'\r' && *pLineEnd != L'\n')
            ++pLineEnd;
        const wchar_t* pNext = pLineEnd;
        if (pNext < pText && *pNext == L'\r')
            ++pNext;
        if (pNext < pText && *pNext == L'\n')
            ++pNext;

        const wchar_t* pStart = p;
        // Moved on before the line is examined, so that each continue below still advances to the
        // next line.
        p = pNext;
        while (pStart < pLineEnd && IsBlank(*pStart))
            ++pStart;
        if (pStart == pLineEnd)
            continue;
        if (*pStart == L'[') {
            // Searches backwards for the last bracket, so "[a]b]" names the section "a]b". Reading
            // at pLineEnd is valid even at the end of the text, where the string's terminator
            // stands. Without a closing bracket the search stops at the opening one and the line
            // is kept as an ordinary line.
            const wchar_t* pClose = pLineEnd;
            while (pClose > pStart && *pClose != L']')
                --pClose;
            if (*pClose == L']') {
                m_sections.push_back({std::wstring(pStart + 1, pClose), {}, true});
                IndexSection(std::prev(m_sections.end()));
                pSection = &m_sections.back();
                continue;
            }
        }
        // Reached only before the first header. This nameless section is left out of the index,
        // and ToText writes its lines without a header.
        if (!pSection) {
            m_sections.push_back({std::wstring(), {}, true});
            pSection = &m_sections.back();
        }
        // The first equals sign splits the line: "a=b=c" becomes key "a" with value "b=c".
        const wchar_t* pEquals = std::find(pStart, pLineEnd, L'=');
        if (pEquals == pLineEnd)
            pSection->lines.push_back({Trimmed(pStart, pLineEnd), std::wstring(), false});
        else
            pSection->lines.push_back({Trimmed(pStart, pEquals), Trimmed(pEquals + 1, pLineEnd), true});
    }
}

void CKTKIniFileImage::IndexSection(SectionList::iterator it)
{
    // emplace leaves an existing entry alone, so the first of several sections with one name is
    // the one found. The others stay in the list and are still written. List iterators stay valid
    // while sections are added.
    m_index.emplace(UpperCase(it->strName.c_str()), it);
}

CKTKIniFileImage::Section* CKTKIniFileImage::FindSection(LPCTSTR pszSection) const
{
    auto found = m_index.find(UpperCase(pszSection));
    return found == m_index.end() ? nullptr : &*found->second;
}

// Returns the first match and skips lines without a value. The pointer goes into the section's
// vector, so it holds only until a line is added or removed.
CKTKIniFileImage::Line* CKTKIniFileImage::FindLine(Section* pSection, LPCTSTR pszKey) const
{
    if (!pSection)
        return nullptr;
    for (Line& line : pSection->lines)
        if (line.bHasValue && ::lstrcmpiW(line.strKey.c_str(), pszKey) == 0)
            return &line;
    return nullptr;
}

BOOL CKTKIniFileImage::GetValue(LPCTSTR pszSection, LPCTSTR pszKey, CString& strValue) const
{
    const Line* pLine = FindLine(FindSection(pszSection), pszKey);
    if (!pLine)
        return FALSE;
    const std::wstring& str = pLine->strValue;
    const size_t nLength = str.size();
    // Quotes come off only for the caller; the stored value keeps them, so a rewrite preserves
    // them. A 5-character "abc" in quotes returns 3 characters, while a lone quote is returned as
    // it is.
    if (nLength >= 2 && (str[0] == L'"' || str[0] == L'\'') && str[nLength - 1] == str[0])
        strValue = CString(str.c_str() + 1, static_cast<int>(nLength - 2));
    else
        strValue = CString(str.c_str(), static_cast<int>(nLength));
    return TRUE;
}

void CKTKIniFileImage::SetValue(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue)
{
    Section* pSection = FindSection(pszSection);
    if (!pSection) {
        m_sections.push_back({Trimmed(pszSection, pszSection + wcslen(pszSection)), {}, false});
        IndexSection(std::prev(m_sections.end()));
        pSection = &m_sections.back();
    }
    const std::wstring strValue = Trimmed(pszValue, pszValue + wcslen(pszValue));
    if (Line* pLine = FindLine(pSection, pszKey)) {
        // Storing an equal value leaves the image unmodified and so costs no write. The comparison
        // includes stored quotes, so abc over a quoted "abc" is a change.
        if (pLine->strValue != strValue) {
            pLine->strValue = strValue;
            Touch(pSection);
        }
        return;
    }
    pSection->lines.push_back({Trimmed(pszKey, pszKey + wcslen(pszKey)), strValue, true});
    Touch(pSection);
}

// An append can only add text behind the file's end, so changing a section the file already holds
// forces a rewrite. A section not yet written just becomes part of the next append.
void CKTKIniFileImage::Touch(Section* pSection)
{
    m_bDirty = TRUE;
    if (pSection->bWritten)
        m_bRewrite = TRUE;
}

void CKTKIniFileImage::DeleteKey(LPCTSTR pszSection, LPCTSTR pszKey)
{
    Section* pSection = FindSection(pszSection);
    Line* pLine = FindLine(pSection, pszKey);
    if (!pLine)
        return;
    // Converts the line's address to its index in the vector, which erase needs as an iterator.
    pSection->lines.erase(pSection->lines.begin() + (pLine - pSection->lines.data()));
    Touch(pSection);
}

void CKTKIniFileImage::DeleteSectionTree(const CString& strSection)
{
    const std::wstring strRoot(strSection.GetString(), strSection.GetLength());
    // An empty root would match the nameless section and each name that starts with a backslash.
    if (strRoot.empty())
        return;
    const size_t nBefore = m_sections.size();
    m_sections.remove_if([&strRoot](const Section& section) {
        const std::wstring& strName = section.strName;
        // For root "a" this matches "a" and "a\b" but not "ab". The character behind the root is
        // read only when the name is longer than the root.
        return strName.compare(0, strRoot.size(), strRoot) == 0 &&
               (strName.size() == strRoot.size() || strName[strRoot.size()] == L'\\');
    });
    if (m_sections.size() == nBefore)
        return;
    m_bDirty = TRUE;
    m_bRewrite = TRUE;
    // A section of the same name in another case may now be the first.
    m_index.clear();
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it)
        if (!it->strName.empty())
            IndexSection(it);
}

std::wstring CKTKIniFileImage::ToText(bool bNewOnly) const
{
    std::wstring text;
    // When appending, the output starts with a line break if the file has text. If the file's last
    // line has no line end, that break finishes it, so the new header still starts on its own
    // line.
    bool bHasText = bNewOnly && m_bFileHasText;
    for (const Section& section : m_sections) {
        if (bNewOnly && section.bWritten)
            continue;
        if (!section.strName.empty()) {
            if (bHasText)
                text += L"\r\n";
            text += L"[" + section.strName + L"]\r\n";
        }
        for (const Line& line : section.lines) {
            text += line.strKey;
            if (line.bHasValue)
                text += L"=" + line.strValue;
            text += L"\r\n";
        }
        bHasText = bHasText || !text.empty();
    }
    return text;
}

// The mark is wanted only when the whole file is written; appended text follows a mark already in
// the file. ANSI text gets none in either case.
std::string CKTKIniFileImage::Encode(const std::wstring& text, bool bMark) const
{
    std::string bytes;
    switch (m_encoding) {
    case Encoding::Ansi:
        return ToCodePage(CP_ACP, text);
    case Encoding::Utf8:
        if (bMark)
            bytes.assign(reinterpret_cast<const char*>(kBomUtf8), sizeof(kBomUtf8));
        return bytes + ToCodePage(CP_UTF8, text);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        break;
    }
    const bool bLittle = m_encoding == Encoding::Utf16LE;
    if (bMark)
        bytes.assign(reinterpret_cast<const char*>(bLittle ? kBomUtf16LE : kBomUtf16BE), 2);
    // The letter A, 0x0041, becomes the bytes 41 00 in little-endian order and 00 41 in big-endian
    // order.
    for (wchar_t ch : text) {
        const char lo = static_cast<char>(ch & 0xFF);
        const char hi = static_cast<char>(ch >> 8);
        bytes += bLittle ? lo : hi;
        bytes += bLittle ? hi : lo;
    }
    return bytes;
}

BOOL CKTKIniFileImage::Append(const std::string& bytes) const
{
    HANDLE hFile = ::CreateFileW(m_strFileName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    LARGE_INTEGER end{};
    // A move of zero from the end stores the current length in end, the point to which a partly
    // written append is cut back.
    BOOL bWritten = ::SetFilePointerEx(hFile, LARGE_INTEGER{}, &end, FILE_END);
    DWORD nWritten = 0;
    bWritten = bWritten && ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr) &&
               nWritten == bytes.size();
    if (!bWritten) {
        // Nothing of a failed append stays behind the sections.
        ::SetFilePointerEx(hFile, end, nullptr, FILE_BEGIN);
        ::SetEndOfFile(hFile);
    }
    ::CloseHandle(hFile);
    return bWritten;
}

BOOL CKTKIniFileImage::Replace(const std::string& bytes) const
{
    // The temporary file lies in the same folder, so the final move is a rename within one volume.
    // Until that move the old file is untouched.
    const CString strTemp = m_strFileName + L".tmp";
    HANDLE hFile = ::CreateFileW(strTemp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD nWritten = 0;
    // The data is flushed to disk before the move, so the name does not pass to a file whose
    // contents are still in the cache. The handle must also be closed by then, as it was opened
    // without sharing.
    BOOL bWritten = ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr) &&
                    nWritten == bytes.size() && ::FlushFileBuffers(hFile);
    ::CloseHandle(hFile);
    bWritten = bWritten && ::MoveFileExW(strTemp, m_strFileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!bWritten)
        ::DeleteFileW(strTemp);
    return bWritten;
}

BOOL CKTKIniFileImage::Flush()
{
    if (m_bRefused)
        return FALSE;
    if (!m_bDirty)
        return TRUE;
    // Appending needs both a file with text and no change to what it holds. Otherwise the whole
    // image is written, with its mark.
    const bool bAppend = !m_bRewrite && m_bFileHasText;
    const std::string bytes = Encode(ToText(bAppend), !bAppend);
    m_bWriteFailed = !(bAppend ? Append(bytes) : Replace(bytes));
    // The dirty and rewrite flags stay set after a failure, so the next Flush, or the destructor,
    // tries the same write again.
    if (m_bWriteFailed)
        return FALSE;
    for (Section& section : m_sections)
        section.bWritten = true;
    m_bFileHasText = !m_sections.empty();
    m_bDirty = FALSE;
    m_bRewrite = FALSE;
    return TRUE;
}
