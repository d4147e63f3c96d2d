/*
 * Splits a buffer of markup into tokens, one for each GetNextToken call. The work is done by the
 * scanner that m_pfnScanner points at: ScanContent calls ScanTag, which switches to attributes, a
 * comment, a CDATA section or a processing instruction, and those switch back to ScanContent when
 * they are complete. Scanners take single characters from ReadChar or runs of plain bytes from
 * AppendBytes, and collect text in one shared value buffer that later tokens overwrite. Code page
 * changes are logged with their offsets so that GetPosition can decode the input again from the
 * start.
 */
#include "toolkit/markup/MarkupParser.h"

#include "toolkit/foundation/SystemHelpers.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cwchar>
#include <mbctype.h>

namespace {

// Byte classes: each stop class lists the bytes that end one kind of run
// in the fast path. Every stop class holds 0 and the bytes from 0x80, which
// the character reader decodes.
enum : BYTE {
    ccSpace = 0x01,         // tab, line feed, form feed, carriage return, space
    ccText = 0x02,          // ends a text run: '<', '&' and whitespace
    ccNotSpace = 0x04,      // ends a whitespace run: everything else
    ccName = 0x08,          // ends a tag name: whitespace, '/' and '>'
    ccAttributeName = 0x10, // ends an attribute name: whitespace, '=', '>' and '<'
    ccQuoted = 0x20,        // ends a quoted run: both quotes and '&'
    ccSection = 0x40,       // ends a section run: '>', the last character of every end marker
};

constexpr std::array<BYTE, 256> MakeByteClasses()
{
    std::array<BYTE, 256> classes{};
    const BYTE kStops = ccText | ccNotSpace | ccName | ccAttributeName | ccQuoted | ccSection;
    for (int b = 0; b < 256; ++b) {
        if (b == 0 || b >= 0x80)
            classes[b] = kStops;
        else
            classes[b] = ccNotSpace;
    }
    // Assigned and not merged, so that whitespace loses the ccNotSpace bit given above and does
    // not end its own run. ccQuoted is left out, which keeps tabs and line breaks inside a quoted
    // run.
    for (BYTE b : {9, 10, 12, 13, 32})
        classes[b] = ccSpace | ccText | ccName | ccAttributeName;
    classes['<'] |= ccText | ccAttributeName;
    classes['&'] |= ccText | ccQuoted;
    classes['/'] |= ccName;
    classes['>'] |= ccName | ccAttributeName | ccSection;
    classes['='] |= ccAttributeName;
    classes['"'] |= ccQuoted;
    classes['\''] |= ccQuoted;
    return classes;
}

constexpr std::array<BYTE, 256> kByteClasses = MakeByteClasses();

constexpr int kInitialValueCapacity = 1024;
constexpr int kMaxErrorLength = 1024;
// Comments, CDATA sections and processing instructions are handed out in
// chunks of this many characters.
constexpr int kSectionChunk = 1023;
// Longest reference name read before the '&' is taken as plain text. It also sizes the arrays in
// AppendEntity and ResolveEntity.
constexpr int kMaxEntityName = 31;
constexpr UINT kMaxCodePoint = 0x10FFFF;

// The range test guards the table index, as a WCHAR can exceed 255. 0 is not whitespace, so loops
// that skip whitespace stop at the end of the input.
bool IsSpace(WCHAR ch)
{
    return ch < 0x80 && (kByteClasses[ch] & ccSpace);
}

// Decodes the character at p (below end) and moves p past it. 0, with p
// unchanged, for a NUL, a broken UTF-8 sequence or one cut by the end: the
// input ends there.
WCHAR DecodeChar(const BYTE*& p, const BYTE* end, BOOL bUnicode, UINT nCodePage, BOOL bMultiByteOem)
{
    if (bUnicode) {
        if (end - p < 2)
            return 0;
        // Low byte first. A single byte left over at the end has already ended the input above.
        const WCHAR ch = static_cast<WCHAR>(p[0] | (p[1] << 8));
        if (ch)
            p += 2;
        return ch;
    }
    const BYTE b = *p;
    if (b < 0x80) {
        if (b)
            ++p;
        return b;
    }
    if (nCodePage == CP_UTF8) {
        // Sequences of four bytes and stray continuation bytes end the input.
        if (b >= 0xF0 || b < 0xC0)
            return 0;
        // The bytes E2 82 AC, for example, are three long and give (2 << 12) | (2 << 6) | 0x2C =
        // 0x20AC.
        const int nLength = b < 0xE0 ? 2 : 3;
        if (end - p < nLength)
            return 0;
        const WCHAR ch = nLength == 2 ? static_cast<WCHAR>(((b & 0x1F) << 6) | (p[1] & 0x3F))
                                      : static_cast<WCHAR>(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        if (ch)
            p += nLength;
        return ch;
    }
    // Two bytes are taken together only for a lead byte that has a successor in the buffer. The
    // output has room for one WCHAR, so a character that needs more ends the input too.
    const int nLength = bMultiByteOem && _ismbblead(b) && end - p >= 2 ? 2 : 1;
    WCHAR ch = 0;
    if (::MultiByteToWideChar(nCodePage, 0, reinterpret_cast<LPCCH>(p), nLength, &ch, 1) != 1)
        return 0;
    if (ch)
        p += nLength;
    return ch;
}

} // namespace

// GrowValue finds a new capacity by doubling, so the buffer must start with a capacity above 0.
CKTKMarkupParser::CKTKMarkupParser()
    : m_pValue(std::make_unique<WCHAR[]>(kInitialValueCapacity)), m_nValueCapacity(kInitialValueCapacity),
      m_bMultiByteOem(KTKGetOEMMaxCharSize() > 1)
{
}

CKTKMarkupParser::~CKTKMarkupParser() = default;

// Keeps the pointers and makes no copy, so the memory has to stay valid while the parser reads it
// or GetPosition is called. The code page in force becomes the initial one for this buffer; logged
// changes belong to the previous buffer and are dropped.
void CKTKMarkupParser::SetBuffer(const BYTE* lpStart, const BYTE* lpEnd)
{
    m_pStart = m_pCurrent = lpStart;
    m_pEnd = lpEnd;
    m_bUnicode = FALSE;
    m_nInitialCodePage = m_nCodePage;
    m_codePageChanges.clear();
}

void CKTKMarkupParser::SetUnicodeBuffer(LPCWSTR lpStart, int nLength)
{
    // SetBuffer clears m_bUnicode, so the flag can be set only after it. nLength counts
    // characters, while the stored pointers are byte pointers.
    SetBuffer(reinterpret_cast<const BYTE*>(lpStart), reinterpret_cast<const BYTE*>(lpStart + nLength));
    m_bUnicode = TRUE;
}

void CKTKMarkupParser::SetCodePage(UINT nCodePage)
{
    if (nCodePage == m_nCodePage)
        return;
    // Logged in reading order, which lets GetPosition replay the changes in a single pass. Setting
    // the page already in force adds no entry.
    m_codePageChanges.push_back({GetOffset(), nCodePage});
    m_nCodePage = nCodePage;
}

// A scanner that needs a different one for the next token stores it in m_pfnScanner before it
// returns.
int CKTKMarkupParser::GetNextToken()
{
    return (this->*m_pfnScanner)();
}

BOOL CKTKMarkupParser::SkipToRoot()
{
    const WCHAR ch = SkipWhitespace();
    if (ch != L'<')
        return FALSE;
    // Put back so that the first ScanContent call sees the whole tag. On failure the character
    // read is not put back.
    PushBack(ch);
    return TRUE;
}

// A pushed-back character comes before the buffer. The slot holds one character and 0 marks it as
// empty, just as a result of 0 marks the end of the input.
WCHAR CKTKMarkupParser::ReadChar()
{
    if (m_chPushBack) {
        const WCHAR ch = m_chPushBack;
        m_chPushBack = 0;
        return ch;
    }
    if (m_pCurrent >= m_pEnd)
        return 0;
    const BYTE* p = m_pCurrent;
    const WCHAR ch = DecodeChar(p, m_pEnd, m_bUnicode, m_nCodePage, m_bMultiByteOem);
    if (!ch) {
        // Pulling the end in to the current position makes it final: later reads return 0 without
        // decoding the same bytes again, and the byte loops stop here too.
        m_pEnd = m_pCurrent;
        return 0;
    }
    m_pCurrent = p;
    return ch;
}

WCHAR CKTKMarkupParser::SkipWhitespace()
{
    WCHAR ch;
    do {
        ch = ReadChar();
    } while (IsSpace(ch));
    return ch;
}

// Copies bytes straight into the value until one in bStopClass, which stays unread for ReadChar.
// This works because a byte below 0x80 decodes to itself and the others stop the run. It does
// nothing while a character is pushed back, which would otherwise come out after the bytes that
// follow it, or for Unicode input, whose bytes are not characters. Callers go on with ReadChar, so
// they get the same text without it.
void CKTKMarkupParser::AppendBytes(BYTE bStopClass, int nLimit)
{
    if (m_chPushBack || m_bUnicode)
        return;
    const BYTE* pRun = m_pCurrent;
    const BYTE* pEnd = m_pEnd;
    // nLimit bounds the whole value and not this run: with 1000 characters held and a limit of
    // 1023, at most 23 bytes are taken.
    if (pEnd - pRun > nLimit - m_nValueLength)
        pEnd = pRun + (nLimit - m_nValueLength);
    const BYTE* p = pRun;
    while (p < pEnd && !(kByteClasses[*p] & bStopClass))
        ++p;
    const int nCount = static_cast<int>(p - pRun);
    if (!nCount)
        return;
    GrowValue(m_nValueLength + nCount + 1);
    WCHAR* pOut = m_pValue.get() + m_nValueLength;
    for (int i = 0; i < nCount; ++i)
        pOut[i] = pRun[i];
    m_nValueLength += nCount;
    m_pCurrent = p;
}

void CKTKMarkupParser::AppendValue(WCHAR ch)
{
    // Grown while one free place remains, so the terminator always fits.
    if (m_nValueLength + 1 >= m_nValueCapacity)
        GrowValue(m_nValueCapacity * 2);
    m_pValue[m_nValueLength++] = ch;
}

void CKTKMarkupParser::AppendCodePoint(UINT nCodePoint)
{
    if (nCodePoint <= 0xFFFF) {
        AppendValue(static_cast<WCHAR>(nCodePoint));
        return;
    }
    // Above 0xFFFF a character takes two surrogates: 0x1F600 less 0x10000 is 0xF600, which gives
    // 0xD83D and 0xDE00.
    nCodePoint -= 0x10000;
    AppendValue(static_cast<WCHAR>(0xD800 + (nCodePoint >> 10)));
    AppendValue(static_cast<WCHAR>(0xDC00 + (nCodePoint & 0x3FF)));
}

// Doubles until the request fits: 3000 from a capacity of 1024 gives 4096. Only m_nValueLength
// characters are moved, so a terminator has to be written again, and pointers into the old buffer
// no longer hold.
void CKTKMarkupParser::GrowValue(int nRequired)
{
    if (nRequired <= m_nValueCapacity)
        return;
    int nCapacity = m_nValueCapacity;
    while (nCapacity < nRequired)
        nCapacity *= 2;
    auto pValue = std::make_unique<WCHAR[]>(nCapacity);
    wmemcpy(pValue.get(), m_pValue.get(), m_nValueLength);
    m_pValue = std::move(pValue);
    m_nValueCapacity = nCapacity;
}

// The message takes the place of the value, cut at kMaxErrorLength characters. The current scanner
// stays in place.
int CKTKMarkupParser::Error(LPCWSTR lpszMessage)
{
    ClearValue();
    for (int i = 0; lpszMessage[i] && i < kMaxErrorLength; ++i)
        AppendValue(lpszMessage[i]);
    TerminateValue();
    return tokenError;
}

// A token is either all whitespace or free of literal whitespace, so "a b" comes out as text,
// whitespace, text. A reference also starts a new token: "a&lt;b" gives "a" and then "<b".
int CKTKMarkupParser::ScanContent()
{
    ClearValue();
    WCHAR ch = ReadChar();
    if (!ch)
        return tokenEnd;
    if (ch == L'<')
        return ScanTag();

    // A run starting with a reference is text, whatever it stands for.
    const bool bSpace = ch != L'&' && IsSpace(ch);
    if (ch == L'&')
        AppendEntity();
    else
        AppendValue(ch);
    for (;;) {
        AppendBytes(bSpace ? ccNotSpace : ccText, INT_MAX);
        ch = ReadChar();
        // The run is still handed out when the input ends; the next call reads nothing and returns
        // tokenEnd.
        if (!ch)
            break;
        if (ch == L'<' || ch == L'&' || IsSpace(ch) != bSpace) {
            // The character that ends this run is needed as the first one of the next token.
            PushBack(ch);
            break;
        }
        AppendValue(ch);
    }
    TerminateValue();
    return bSpace ? tokenWhitespace : tokenText;
}

// Runs with the '<' already read. An end tag is finished here; for a start tag the first character
// after the name and whitespace is pushed back and the rest is left to ScanAttributes. In an
// element closed by "/>" that character is the '/', which ScanAttributes turns into
// tokenElementEnd while m_szTagName still holds the name.
int CKTKMarkupParser::ScanTag()
{
    m_nTagNameLength = 0;
    m_szTagName[0] = 0;
    WCHAR ch = ReadChar();
    bool bEndTag = false;
    if (ch == L'/') {
        bEndTag = true;
        ch = ReadChar();
    } else if (ch == L'?') {
        m_pfnScanner = &CKTKMarkupParser::ScanProcessingInstruction;
        return tokenProcessingInstructionStart;
    }

    while (ch && !IsSpace(ch) && ch != L'/' && ch != L'>') {
        if (m_nTagNameLength < kNameSize - 1) {
            m_szTagName[m_nTagNameLength++] = ch;
            m_szTagName[m_nTagNameLength] = 0;
        }
        // Names starting with '!' are read one character at a time and tested after each, since
        // section text may follow the marker directly. In a comment that starts "!--ab" the switch
        // happens before "ab" is read; the fast path below would take it into the name.
        if (m_szTagName[0] == L'!') {
            if (wcscmp(m_szTagName, L"!--") == 0) {
                m_pfnScanner = &CKTKMarkupParser::ScanComment;
                return tokenCommentStart;
            }
            if (wcscmp(m_szTagName, L"![CDATA[") == 0) {
                m_pfnScanner = &CKTKMarkupParser::ScanCData;
                return tokenCDataStart;
            }
        } else if (!m_chPushBack && !m_bUnicode) {
            // The rest of a plain name in one go; characters past the
            // buffer are dropped.
            const BYTE* p = m_pCurrent;
            for (; p < m_pEnd && !(kByteClasses[*p] & ccName); ++p) {
                if (m_nTagNameLength < kNameSize - 1)
                    m_szTagName[m_nTagNameLength++] = *p;
            }
            m_szTagName[m_nTagNameLength] = 0;
            m_pCurrent = p;
        }
        ch = ReadChar();
    }
    while (IsSpace(ch))
        ch = ReadChar();
    if (!ch)
        return Error(L"Unexpected end of file has occurred.");
    // ScanContent is still the current scanner at this point, so an end tag needs no switch.
    if (bEndTag)
        return ch == L'>' ? tokenElementEnd : Error(L"Unexpected token. The expected token is '>'");
    PushBack(ch);
    m_pfnScanner = &CKTKMarkupParser::ScanAttributes;
    return tokenElementStart;
}

// Returns one attribute per call, with its name in m_szAttributeName and its value in the value
// buffer. The '>' of a start tag gives no token of its own: the scanner is switched and the first
// content token is returned at once.
int CKTKMarkupParser::ScanAttributes()
{
    WCHAR ch = SkipWhitespace();
    if (ch == L'>') {
        m_pfnScanner = &CKTKMarkupParser::ScanContent;
        return ScanContent();
    }
    if (ch == L'/') {
        ch = ReadChar();
        if (ch == L'>') {
            m_pfnScanner = &CKTKMarkupParser::ScanContent;
            return tokenElementEnd;
        }
        PushBack(ch);
        return Error(L"Unexpected token. The expected token is '>'");
    }

    m_nAttributeNameLength = 0;
    m_szAttributeName[0] = 0;
    ClearValue();
    while (ch != L'=') {
        if (!ch)
            return tokenEnd;
        if (ch == L'>')
            return Error(L"'>' is an unexpected token. The expected token is '='");
        if (ch == L'<')
            return Error(L"'<' is an unexpected token. The expected token is '='");
        if (IsSpace(ch)) {
            // Whitespace after a name is accepted only when '=' comes next; this call also
            // consumes that '='.
            if (SkipWhitespace() != L'=')
                return Error(L"Unexpected token. The expected token is '='");
            break;
        }
        // Characters past the buffer are dropped, but reading goes on to the '=' so that the value
        // is still found.
        if (m_nAttributeNameLength < kNameSize - 1) {
            m_szAttributeName[m_nAttributeNameLength++] = ch;
            m_szAttributeName[m_nAttributeNameLength] = 0;
        }
        ch = ReadChar();
    }

    const WCHAR chQuote = SkipWhitespace();
    static const WCHAR kQuoteError[] = L"Unexpected token. The expected token is '\"' or '''";
    if (chQuote != L'"' && chQuote != L'\'')
        return Error(kQuoteError);
    // Both kinds of quote stop the fast path, but only the opening kind ends the value: in "it's"
    // the apostrophe is appended and the loop goes on.
    for (;;) {
        AppendBytes(ccQuoted, INT_MAX);
        ch = ReadChar();
        if (!ch)
            return Error(kQuoteError);
        if (ch == chQuote)
            break;
        if (ch == L'&')
            AppendEntity();
        else
            AppendValue(ch);
    }
    TerminateValue();
    return tokenAttribute;
}

int CKTKMarkupParser::ScanComment()
{
    return ScanSection(L"-->", 3, tokenCommentEnd, TRUE);
}

int CKTKMarkupParser::ScanCData()
{
    return ScanSection(L"]]>", 3, tokenCDataEnd, TRUE);
}

int CKTKMarkupParser::ScanProcessingInstruction()
{
    return ScanSection(L"?>", 2, tokenProcessingInstructionEnd, FALSE);
}

// Hands out the section as one or more tokenData chunks and gives the end token on the call after
// the last one. A comment holding "ab" gives tokenCommentStart, tokenData with "ab" and
// tokenCommentEnd; an empty one still gives a tokenData with an empty value.
int CKTKMarkupParser::ScanSection(LPCWSTR lpszMarker, int nMarkerLength, int nEndToken, BOOL bKeepWhitespace)
{
    // The end token leaves the data of the last chunk in the value buffer.
    if (m_bSectionEnd) {
        m_bSectionEnd = FALSE;
        m_pfnScanner = &CKTKMarkupParser::ScanContent;
        return nEndToken;
    }
    ClearValue();
    // Characters held back from the previous chunk go in first, so a marker split between two
    // chunks is matched as a whole below.
    for (int i = 0; i < m_nSectionCarry; ++i)
        AppendValue(m_szSectionCarry[i]);
    m_nSectionCarry = 0;

    for (;;) {
        // Not used for processing instructions: a run would take in whitespace, which is dropped
        // there character by character.
        if (bKeepWhitespace)
            AppendBytes(ccSection, kSectionChunk);
        if (m_nValueLength < kSectionChunk) {
            const WCHAR ch = ReadChar();
            if (!ch)
                return tokenEnd;
            if (!bKeepWhitespace && IsSpace(ch))
                continue;
            AppendValue(ch);
            // The markers end in '>', where the fast path stops, so their last character comes
            // through here and is tested. For "a-->" the value is cut from 4 characters back to 1.
            if (m_nValueLength >= nMarkerLength &&
                wmemcmp(m_pValue.get() + m_nValueLength - nMarkerLength, lpszMarker, nMarkerLength) == 0) {
                m_nValueLength -= nMarkerLength;
                TerminateValue();
                m_bSectionEnd = TRUE;
                return tokenData;
            }
        }
        if (m_nValueLength >= kSectionChunk) {
            // A chunk ending in the start of the marker keeps that start for
            // the next chunk, where the marker may complete.
            for (int nCarry = nMarkerLength - 1; nCarry > 0; --nCarry) {
                // The longest start is tried first: a comment chunk of 1023 characters ending in
                // "--" goes out with 1021 and carries both hyphens.
                if (wmemcmp(m_pValue.get() + m_nValueLength - nCarry, lpszMarker, nCarry) == 0) {
                    m_nValueLength -= nCarry;
                    wmemcpy(m_szSectionCarry, m_pValue.get() + m_nValueLength, nCarry);
                    m_nSectionCarry = nCarry;
                    break;
                }
            }
            TerminateValue();
            return tokenData;
        }
    }
}

// Runs with the '&' already read. A finished reference that is not known, or a name that reaches
// the length limit without a ';', goes into the value as written: "&foo;" stays "&foo;".
void CKTKMarkupParser::AppendEntity()
{
    WCHAR szName[kMaxEntityName + 1];
    int nLength = 0;
    bool bSemicolon = false;
    while (nLength < kMaxEntityName) {
        const WCHAR ch = ReadChar();
        if (!ch)
            return;
        if (ch == L';') {
            bSemicolon = true;
            break;
        }
        szName[nLength++] = ch;
    }
    szName[nLength] = 0;

    if (bSemicolon) {
        static const struct {
            LPCWSTR lpszName;
            WCHAR ch;
        } kPredefined[] = {{L"gt", L'>'}, {L"lt", L'<'}, {L"amp", L'&'}, {L"apos", L'\''}, {L"quot", L'"'}};
        for (const auto& entity : kPredefined) {
            if (wcscmp(szName, entity.lpszName) == 0) {
                AppendValue(entity.ch);
                return;
            }
        }
        // 0 means no character, so "&#0;" stays as text and puts no NUL into the value.
        if (const UINT nCodePoint = ResolveEntity(szName, nLength)) {
            AppendCodePoint(nCodePoint);
            return;
        }
    }
    AppendValue(L'&');
    for (int i = 0; i < nLength; ++i)
        AppendValue(szName[i]);
    if (bSemicolon)
        AppendValue(L';');
}

// Gives the code point of a numeric reference, or 0 if there is none. "#x41" is read as
// hexadecimal from its third character and "#65" from its second; both give 65.
UINT CKTKMarkupParser::ResolveEntity(LPCWSTR lpszName, int nLength)
{
    if (nLength < 2 || lpszName[0] != L'#')
        return 0;
    WCHAR szNumber[kMaxEntityName + 1];
    const int nCopied = nLength < kMaxEntityName ? nLength : kMaxEntityName;
    wmemcpy(szNumber, lpszName, nCopied);
    szNumber[nCopied] = 0;

    WCHAR* pEnd = nullptr;
    unsigned long nValue;
    if (szNumber[1] == L'x' && nLength > 2) {
        // A number too large for the type comes back as the type's largest value, which the range
        // test at the end turns into 0.
        nValue = wcstoul(szNumber + 2, &pEnd, 16);
        if (pEnd == szNumber + 2)
            return 0;
    } else {
        const long nSigned = wcstol(szNumber + 1, &pEnd, 0);
        if (pEnd == szNumber + 1 || nSigned < 0)
            return 0;
        nValue = static_cast<unsigned long>(nSigned);
    }
    // Beyond the last code point there is no character to give.
    return nValue <= kMaxCodePoint ? static_cast<UINT>(nValue) : 0;
}

CKTKMarkupParser::Position CKTKMarkupParser::GetPosition(int nOffset) const
{
    Position position{0, 0};
    UINT nCodePage = m_nInitialCodePage;
    size_t nChange = 0;
    const BYTE* p = m_pStart;
    const BYTE* pEnd = m_pStart + std::clamp(nOffset, 0, GetOffset());
    WCHAR chPrevious = 0;
    while (p < pEnd) {
        // Applied before decoding at p, so that each character is decoded with the code page that
        // was in force at its offset.
        while (nChange < m_codePageChanges.size() && m_codePageChanges[nChange].nOffset <= p - m_pStart)
            nCodePage = m_codePageChanges[nChange++].nCodePage;
        // Decodes up to m_pEnd and not pEnd, so a character that nOffset falls inside is counted
        // whole.
        const WCHAR ch = DecodeChar(p, m_pEnd, m_bUnicode, nCodePage, m_bMultiByteOem);
        if (!ch)
            break;
        if (ch == L'\n' && chPrevious == L'\r') {
            // The line feed of a CR LF pair: the carriage return began the line.
        } else if (ch == L'\r' || ch == L'\n') {
            ++position.nLine;
            position.nColumn = 0;
        } else {
            ++position.nColumn;
        }
        chPrevious = ch;
    }
    return position;
}
