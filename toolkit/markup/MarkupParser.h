#pragma once
// CKTKMarkupParser: reads markup text (the XML subset of the markup engine)
// in one pass and hands out one token at a time: element starts and ends,
// attributes, text and whitespace runs, and the data of comments, CDATA
// sections and processing instructions. 8-bit input is decoded in the ANSI
// code page until the builder switches it to UTF-8; UTF-16LE input is read
// as it is. Names and texts land in buffers the parser reuses for every
// token. Lines and columns are worked out only when asked, from the start
// of the text, which the builder does once for an error message.

#include <windows.h>

#include <memory>
#include <vector>

class CKTKMarkupParser {
public:
    enum {
        tokenError = -1,
        tokenEnd = 0,
        tokenElementStart = 1,
        tokenElementEnd = 2,
        tokenAttribute = 3,
        tokenText = 4,
        tokenWhitespace = 5,
        tokenData = 6,
        tokenCommentStart = 7,
        tokenCommentEnd = 8,
        tokenCDataStart = 9,
        tokenCDataEnd = 10,
        tokenProcessingInstructionStart = 11,
        tokenProcessingInstructionEnd = 12,
    };

    CKTKMarkupParser();
    CKTKMarkupParser(const CKTKMarkupParser&) = delete;
    CKTKMarkupParser& operator=(const CKTKMarkupParser&) = delete;
    virtual ~CKTKMarkupParser();

    // 8-bit input from lpStart up to lpEnd; it must outlive the parser's use.
    void SetBuffer(const BYTE* lpStart, const BYTE* lpEnd);
    // UTF-16LE input of nLength characters.
    void SetUnicodeBuffer(LPCWSTR lpStart, int nLength);
    // The code page of 8-bit input from the reader's position on: 0 (ANSI)
    // or CP_UTF8.
    void SetCodePage(UINT nCodePage);
    UINT GetCodePage() const { return m_nCodePage; }

    int GetNextToken();
    // Skips leading whitespace; TRUE when the text then starts with '<'.
    BOOL SkipToRoot();

    // The name of the element of the last element start or end token.
    LPCWSTR GetTagName() const { return m_szTagName; }
    LPCWSTR GetAttributeName() const { return m_szAttributeName; }
    // The text of the last text, whitespace, data or attribute token, or
    // the message of an error token.
    LPCWSTR GetValue() const { return m_pValue.get(); }
    int GetValueLength() const { return m_nValueLength; }

    // Bytes of input read so far.
    int GetOffset() const { return static_cast<int>(m_pCurrent - m_pStart); }
    // Where the reader was after nOffset bytes (at most GetOffset()), both
    // counted from 0: every character advances the column; a carriage
    // return, a line feed, or the two as a pair start a line. Decodes the
    // text up to there: ask once per message, not per token.
    struct Position {
        int nLine;
        int nColumn;
    };
    Position GetPosition(int nOffset) const;
    int GetLine() const { return GetPosition(GetOffset()).nLine; }
    int GetColumn() const { return GetPosition(GetOffset()).nColumn; }

protected:
    // A numeric character reference ("#65", "#x41"): its code point, or 0
    // when the name is not one.
    virtual UINT ResolveEntity(LPCWSTR lpszName, int nLength);

private:
    using Scanner = int (CKTKMarkupParser::*)();

    int ScanContent();
    int ScanAttributes();
    int ScanComment();
    int ScanCData();
    int ScanProcessingInstruction();
    int ScanTag();
    int ScanSection(LPCWSTR lpszMarker, int nMarkerLength, int nEndToken, BOOL bKeepWhitespace);
    int Error(LPCWSTR lpszMessage);

    WCHAR ReadChar();
    void PushBack(WCHAR ch) { m_chPushBack = ch; }
    WCHAR SkipWhitespace();
    // Appends the bytes at the reader that are plain ASCII outside the stop
    // classes, up to nLimit characters of value; the fast path of long runs.
    void AppendBytes(BYTE bStopClass, int nLimit);
    void AppendEntity();
    void AppendValue(WCHAR ch);
    void AppendCodePoint(UINT nCodePoint);
    void ClearValue() { m_nValueLength = 0; m_pValue[0] = 0; }
    void TerminateValue() { m_pValue[m_nValueLength] = 0; }
    void GrowValue(int nRequired);

    static constexpr int kNameSize = 128;

    Scanner m_pfnScanner = &CKTKMarkupParser::ScanContent;
    std::unique_ptr<WCHAR[]> m_pValue;
    int m_nValueLength = 0;
    int m_nValueCapacity = 0;
    WCHAR m_szTagName[kNameSize] = {};
    int m_nTagNameLength = 0;
    WCHAR m_szAttributeName[kNameSize] = {};
    int m_nAttributeNameLength = 0;
    WCHAR m_chPushBack = 0;
    BOOL m_bSectionEnd = FALSE;
    // The start of an end marker that a section chunk ended with, kept for
    // the next chunk so that a marker across the two is still found.
    WCHAR m_szSectionCarry[2] = {};
    int m_nSectionCarry = 0;
    BOOL m_bUnicode = FALSE;
    UINT m_nCodePage = 0;
    BOOL m_bMultiByteOem;
    const BYTE* m_pStart = nullptr;
    const BYTE* m_pEnd = nullptr;
    const BYTE* m_pCurrent = nullptr;

    // Where the code page changed, to count positions as they were read.
    struct CodePageChange {
        int nOffset;
        UINT nCodePage;
    };
    std::vector<CodePageChange> m_codePageChanges;
    UINT m_nInitialCodePage = 0;
};
