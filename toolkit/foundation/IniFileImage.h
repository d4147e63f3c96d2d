#pragma once
// CKTKIniFileImage: an INI file held in memory, read once, in the text form
// and encoding of the Windows profile functions (which read what it writes,
// and whose files it reads). The profile functions rewrite the whole file
// for each key they write, so storing many keys through them takes time
// that grows with the square of the file; the INI-file exchange works on
// this image instead and writes it out when each of its sections is done.
// A write that only adds sections at the end appends them to the file, so
// storing section after section stays linear. Section and key names
// compare without regard to case, as the profile functions do.

#include <windows.h>

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/String.h"

// Larger profile files are refused: none of this toolkit's comes near it.
constexpr ULONGLONG kMaxIniFileSize = 16 * 1024 * 1024;

class CKTKIniFileImage {
public:
    // The file's lines as they are now; a missing file gives an empty image.
    // A file that exists but cannot be opened or read whole, or is larger
    // than kMaxIniFileSize, is refused: the image is empty and the file is
    // never written, so the sections it holds survive.
    explicit CKTKIniFileImage(const CString& strFileName);
    // Writes what changed (Flush), unless the image was discarded.
    ~CKTKIniFileImage();

    CKTKIniFileImage(const CKTKIniFileImage&) = delete;
    CKTKIniFileImage& operator=(const CKTKIniFileImage&) = delete;

    // The value as the profile functions read it: blanks around it and one
    // pair of enclosing quotes taken off. FALSE when the key is missing.
    BOOL GetValue(LPCTSTR pszSection, LPCTSTR pszKey, CString& strValue) const;
    // Replaces the first key of that name, else appends the key (and the
    // section when it is new).
    void SetValue(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue);
    void DeleteKey(LPCTSTR pszSection, LPCTSTR pszKey);
    // Deletes the section and every section whose name continues it after
    // a backslash (names compared case-sensitively).
    void DeleteSectionTree(const CString& strSection);

    // Writes what changed since the file was read or last written: the new
    // sections appended when nothing else changed, else the whole file in
    // its encoding, through a temporary file beside it that then takes the
    // file's place. FALSE when the file was refused or cannot be written;
    // the file is then as it was.
    BOOL Flush();
    BOOL IsRefused() const { return m_bRefused; }
    // The last flush failed, or the file was refused.
    BOOL HasFailed() const { return m_bRefused || m_bWriteFailed; }
    // Changes are dropped (the file is going away).
    void Discard() { m_bDirty = FALSE; }

private:
    enum class Encoding { Ansi, Utf8, Utf16LE, Utf16BE };

    // A line of a section: a key and its value, or a line without "=" (a
    // comment), kept as its text without a value.
    struct Line {
        std::wstring strKey;
        std::wstring strValue;
        bool bHasValue;
    };
    struct Section {
        std::wstring strName;
        std::vector<Line> lines;
        // The file holds the section as it is.
        bool bWritten;
    };
    using SectionList = std::list<Section>;

    void Read();
    // The whole file's bytes; FALSE when it exists and cannot be read whole
    // or is too large (a missing file is empty).
    BOOL ReadBytes(std::vector<BYTE>& data) const;
    BOOL Append(const std::string& bytes) const;
    BOOL Replace(const std::string& bytes) const;
    void Parse(const std::wstring& text);
    // The sections as text; with bNewOnly those not yet written, which
    // follow the rest (a separating blank line first when the file holds
    // text).
    std::wstring ToText(bool bNewOnly) const;
    std::string Encode(const std::wstring& text, bool bMark) const;
    // A change to a section the file holds means the whole file is written.
    void Touch(Section* pSection);
    Section* FindSection(LPCTSTR pszSection) const;
    Line* FindLine(Section* pSection, LPCTSTR pszKey) const;
    void IndexSection(SectionList::iterator it);

    CString m_strFileName;
    Encoding m_encoding = Encoding::Ansi;
    // Lines before the first section header belong to a section of no name.
    SectionList m_sections;
    // The first section of each name, by its upper-case name.
    std::unordered_map<std::wstring, SectionList::iterator> m_index;
    BOOL m_bDirty = FALSE;
    BOOL m_bRewrite = FALSE;
    BOOL m_bFileHasText = FALSE;
    BOOL m_bRefused = FALSE;
    BOOL m_bWriteFailed = FALSE;
};
