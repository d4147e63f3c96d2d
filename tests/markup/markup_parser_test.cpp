// The parser's token streams: elements, attributes, text runs, references,
// sections in chunks, the two 8-bit decodings and UTF-16, every error
// message, and positions.

#include "toolkit/markup/MarkupParser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Tokens = std::vector<std::wstring>;

// Each token as one line: "<a" element start, "/a" element end, "@b=x"
// attribute, "T:x" text, "W:" whitespace, "D:x" data, "<!--" and "-->",
// "<![CDATA[" and "]]>", "<?" and "?>", "!message" error; the end of
// input ends the list.
Tokens Read(CKTKMarkupParser& parser)
{
    // Reading goes on until the end of input, an error or an unlisted token. The first leaves no
    // entry of its own, so a stream that stops early shows as a shorter list.
    Tokens tokens;
    for (;;) {
        const int nToken = parser.GetNextToken();
        switch (nToken) {
        case CKTKMarkupParser::tokenEnd:
            return tokens;
        // For an error token the parser's value is the message, and nothing is asked of the parser
        // after it.
        case CKTKMarkupParser::tokenError:
            tokens.push_back(std::wstring(L"!") + parser.GetValue());
            return tokens;
        case CKTKMarkupParser::tokenElementStart:
            tokens.push_back(std::wstring(L"<") + parser.GetTagName());
            break;
        case CKTKMarkupParser::tokenElementEnd:
            // An empty element reaches this case too: "<a/>" gives "<a" and then "/a", with the
            // name still held by the parser although the text has no end tag.
            tokens.push_back(std::wstring(L"/") + parser.GetTagName());
            break;
        case CKTKMarkupParser::tokenAttribute:
            tokens.push_back(std::wstring(L"@") + parser.GetAttributeName() + L"=" + parser.GetValue());
            break;
        case CKTKMarkupParser::tokenText:
            tokens.push_back(std::wstring(L"T:") + parser.GetValue());
            break;
        case CKTKMarkupParser::tokenWhitespace:
            tokens.push_back(std::wstring(L"W:") + parser.GetValue());
            break;
        case CKTKMarkupParser::tokenData:
            tokens.push_back(std::wstring(L"D:") + parser.GetValue());
            break;
        case CKTKMarkupParser::tokenCommentStart:
            tokens.push_back(L"<!--");
            break;
        case CKTKMarkupParser::tokenCommentEnd:
            tokens.push_back(L"-->");
            break;
        case CKTKMarkupParser::tokenCDataStart:
            tokens.push_back(L"<![CDATA[");
            break;
        case CKTKMarkupParser::tokenCDataEnd:
            tokens.push_back(L"]]>");
            break;
        case CKTKMarkupParser::tokenProcessingInstructionStart:
            tokens.push_back(L"<?");
            break;
        case CKTKMarkupParser::tokenProcessingInstructionEnd:
            tokens.push_back(L"?>");
            break;
        default:
            // A token number without a case becomes an entry such as "?99" and ends the list, so a
            // comparison fails visibly and the loop cannot run on.
            tokens.push_back(L"?" + std::to_wstring(nToken));
            return tokens;
        }
    }
}

// Input is given as a start and a one-past-the-end pointer, so its length does not depend on a
// terminating zero. A code page of 0 is one of the two 8-bit decodings; the UTF-8 cases pass
// CP_UTF8.
Tokens Read(const std::string& text, UINT nCodePage = 0)
{
    CKTKMarkupParser parser;
    const auto* pText = reinterpret_cast<const BYTE*>(text.data());
    parser.SetBuffer(pText, pText + text.size());
    parser.SetCodePage(nCodePage);
    return Read(parser);
}

// The input is a std::string and not a character pointer because one case carries a zero byte in
// its middle, which needs an explicit length.
struct TokenCase {
    const char* name;
    std::string text;
    Tokens tokens;
    UINT nCodePage = 0;
};

// Googletest finds this function by argument-dependent look-up and prints the case's name with it;
// without it a failure would show the raw bytes of the structure.
void PrintTo(const TokenCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarkupParserTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(MarkupParserTokens, ReadsTheTokenStream)
{
    EXPECT_EQ(GetParam().tokens, Read(GetParam().text, GetParam().nCodePage));
}

// Two cases expect this message, a value without quotes and a value the end of input cuts off. The
// leading exclamation mark is the one Read puts before errors.
const std::wstring kQuoteError = L"!Unexpected token. The expected token is '\"' or '''";

// In element content a run breaks at whitespace and before each reference, while plain characters
// join the run a reference began: "a&amp;b " gives "a", "&b" and " ". An attribute value stays
// whole. A reference that cannot be resolved is copied as written. The expected values take
// "&#0101;" as octal, 64 + 1 = 65, the letter A. Above the basic plane a pair results: 0x1F600
// less 0x10000 is 0xF600, whose upper ten bits 0x3D give D83D and lower ten bits 0x200 give DE00.
INSTANTIATE_TEST_SUITE_P(Markup, MarkupParserTokens, ::testing::Values(
    TokenCase{"EmptyElementWithSpacedAttribute", "<a b = 'x'/>", {L"<a", L"@b=x", L"/a"}},
    TokenCase{"QuotedTagCharacters", "<a b=\"1>2\" c='\"<'>", {L"<a", L"@b=1>2", L"@c=\"<"}},
    TokenCase{"UnquotedValue", "<a b=1>", {L"<a", kQuoteError}},
    TokenCase{"ValueCutByTheEnd", "<a b=\"1", {L"<a", kQuoteError}},
    TokenCase{"AttributeOnAnEndTag", "</a x>", {L"!Unexpected token. The expected token is '>'"}},
    TokenCase{"SlashWithoutClose", "<a /x>", {L"<a", L"!Unexpected token. The expected token is '>'"}},
    TokenCase{"NameCutByTheEnd", "<abc", {L"!Unexpected end of file has occurred."}},
    TokenCase{"CloseWhereEqualsBelongs", "<a b>", {L"<a", L"!'>' is an unexpected token. The expected token is '='"}},
    TokenCase{"OpenWhereEqualsBelongs", "<a b<", {L"<a", L"!'<' is an unexpected token. The expected token is '='"}},
    TokenCase{"SpaceWhereEqualsBelongs", "<a b c='1'>", {L"<a", L"!Unexpected token. The expected token is '='"}},
    TokenCase{"AttributeCutByTheEnd", "<a b", {L"<a"}},
    TokenCase{"EmptyName", "<>x", {L"<", L"T:x"}},
    TokenCase{"TextAndWhitespaceRuns", "<a>a  b\r\n</a>", {L"<a", L"T:a", L"W:  ", L"T:b", L"W:\r\n", L"/a"}},
    TokenCase{"NumericReferences", "<a>&#65;&#x41;&#0101;</a>", {L"<a", L"T:A", L"T:A", L"T:A", L"/a"}},
    TokenCase{"ReferenceAboveTheBasicPlane", "<a>&#x1F600;</a>", {L"<a", L"T:\xD83D\xDE00", L"/a"}},
    TokenCase{"ReferenceBeyondUnicode", "<a>&#x110000;</a>", {L"<a", L"T:&#x110000;", L"/a"}},
    TokenCase{"UnresolvedReferencesCopied", "<a>&#X41;&foo;&#;&#-65;</a>",
              {L"<a", L"T:&#X41;", L"T:&foo;", L"T:&#;", L"T:&#-65;", L"/a"}},
    TokenCase{"ReferenceStartsARun", "<a>a&amp;b &lt;&gt;&apos;&quot;</a>",
              {L"<a", L"T:a", L"T:&b", L"W: ", L"T:<", L"T:>", L"T:'", L"T:\"", L"/a"}},
    TokenCase{"ReferenceWithoutSemicolon", "<a>&abcdefghijklmnopqrstuvwxyz012345</a>",
              {L"<a", L"T:&abcdefghijklmnopqrstuvwxyz012345", L"/a"}},
    TokenCase{"ReferenceInAttribute", "<a b='&#x41;&amp;&lt;'/>", {L"<a", L"@b=A&<", L"/a"}},
    TokenCase{"CommentAndCData", "<a><!-- c -- d --><![CDATA[<x>]]]]></a>",
              {L"<a", L"<!--", L"D: c -- d ", L"-->", L"<![CDATA[", L"D:<x>]]", L"]]>", L"/a"}},
    TokenCase{"InstructionDropsWhitespace", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>",
              {L"<?", L"D:xmlversion=\"1.0\"encoding=\"utf-8\"", L"?>", L"<a", L"/a"}},
    TokenCase{"CommentCutByTheEnd", "<!-- open", {L"<!--"}},
    TokenCase{"Utf8ThreeBytes", "<a>\xE2\x82\xAC</a>", {L"<a", L"T:\x20AC", L"/a"}, CP_UTF8},
    TokenCase{"Utf8FourBytesEndTheInput", "<a>x\xF0\x9F\x98\x80</a>", {L"<a", L"T:x"}, CP_UTF8},
    TokenCase{"Utf8StrayContinuationEndsTheInput", "<a>x\x80y</a>", {L"<a", L"T:x"}, CP_UTF8},
    TokenCase{"Utf8CutByTheEnd", "<a>x\xC3", {L"<a", L"T:x"}, CP_UTF8},
    TokenCase{"NulEndsTheInput", std::string("<a>x\0y</a>", 10), {L"<a", L"T:x"}}));

TEST(MarkupParser, LongTagNamesKeepTheirFirst127Characters)
{
    // The name is longer than the 127 characters the parser keeps. The other 73 must be read and
    // dropped: if they stayed in the input, the attribute after them would not come out as "a".
    const std::string name(200, 'n');
    const Tokens tokens = Read("<" + name + " a='1'/>");
    // The third token is the element's end. The assertion stops the test before the indexing below
    // could run past a shorter list.
    ASSERT_EQ(3u, tokens.size());
    EXPECT_EQ(L"<" + std::wstring(127, L'n'), tokens[0]);
    EXPECT_EQ(L"@a=1", tokens[1]);
}

// The data of a comment as the parser hands it out, and whether the
// comment's end was found.
struct Section {
    std::wstring data;
    // The length of each data token in order, without the two characters of its "D:" prefix, so
    // that a test can check the size limit of a piece.
    std::vector<size_t> chunks;
    bool bEnded = false;
    // Everything behind the end marker, which shows that the parser resumes at the right
    // character; it stays empty when no end was found.
    Tokens after;
};

// The text must begin with a comment. Data tokens are joined until another kind follows, so the
// pieces can be compared with the original content regardless of where the parser split them.
Section ReadComment(const std::string& text)
{
    Section section;
    const Tokens tokens = Read(text);
    size_t i = 0;
    // Access through at() throws on an empty list, where plain indexing would read outside it.
    EXPECT_EQ(L"<!--", tokens.at(i++));
    for (; i < tokens.size() && tokens[i].starts_with(L"D:"); ++i) {
        section.data += tokens[i].substr(2);
        section.chunks.push_back(tokens[i].size() - 2);
    }
    // Running out of tokens and meeting a token other than the end marker both leave the flag
    // false.
    section.bEnded = i < tokens.size() && tokens[i] == L"-->";
    if (section.bEnded)
        section.after.assign(tokens.begin() + i + 1, tokens.end());
    return section;
}

TEST(MarkupParser, HandsOutALongCommentInChunks)
{
    // With at most 1023 characters in a piece, four pieces hold 4092, so 5000 characters need at
    // least five. Both limits are checked below, but not the exact split.
    const std::string content(5000, 'c');
    const Section section = ReadComment("<!--" + content + "--><a/>");
    EXPECT_TRUE(section.bEnded);
    EXPECT_EQ(std::wstring(content.begin(), content.end()), section.data);
    EXPECT_GT(section.chunks.size(), 4u);
    for (size_t nChunk : section.chunks)
        EXPECT_LE(nChunk, 1023u);
    EXPECT_EQ((Tokens{L"<a", L"/a"}), section.after);
}

TEST(MarkupParser, FindsAnEndMarkerAcrossTwoChunks)
{
    // The marker starts 1, 2 and 3 characters before the first chunk's end.
    for (size_t nBefore : {1020u, 1021u, 1022u}) {
        // A piece holds 1023 characters. With 1021 before the marker, its two dashes still fit
        // into the first piece and the ">" falls into the next, so the parser may not hand the
        // dashes out as data before it has seen what follows. With 1020 the marker ends exactly at
        // the piece's end.
        const std::string content(nBefore, 'c');
        const Section section = ReadComment("<!--" + content + "--><a/>");
        EXPECT_TRUE(section.bEnded) << nBefore;
        EXPECT_EQ(std::wstring(content.begin(), content.end()), section.data) << nBefore;
        EXPECT_EQ((Tokens{L"<a", L"/a"}), section.after) << nBefore;
    }
    // Dashes that only look like the marker's start stay data.
    const std::string dashes = std::string(1021, 'c') + "--x";
    // Here 1021 characters and two dashes fill the first piece and an "x" follows. The dashes held
    // back as a possible marker have to come out as data again, in their place before the "x".
    const Section section = ReadComment("<!--" + dashes + "-->");
    EXPECT_TRUE(section.bEnded);
    EXPECT_EQ(std::wstring(dashes.begin(), dashes.end()), section.data);
}

// Positions counted from 0 after the first bytes of a text's content: a
// carriage return, a line feed, or the two as a pair end one line.
TEST(MarkupParser, CountsLinesAndColumnsFromZero)
{
    const struct {
        const char* content;
        // An offset within the content alone; the three characters of the opening tag are added
        // when the position is asked for.
        int nCounted; // bytes of the content
        int nLine;
        int nColumn;
    } cases[] = {
        {"xy", 2, 0, 5},
        {"x\ny", 2, 1, 0},
        {"x\ny", 3, 1, 1},
        {"x\ry", 3, 1, 1},
        {"x\r\ny", 4, 1, 1},
        {"x\r\ny", 2, 1, 0}, // between the pair's two characters
        {"x\r\ny", 3, 1, 0},
        {"x\n\ry", 4, 2, 1},
        {"x\r\ry", 4, 2, 1},
        {"x\n\ny", 4, 2, 1},
        {"x\r\r\ny", 5, 2, 1},
        {"x\r\n\r\ny", 6, 2, 1},
        {"x\r\n\ny", 5, 2, 1},
        {"\r\n\r\n\r\n", 6, 3, 0},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("<a>") + c.content + "</a>";
        CKTKMarkupParser parser;
        const auto* pText = reinterpret_cast<const BYTE*>(text.data());
        parser.SetBuffer(pText, pText + text.size());
        // The position has to be available before the first token is read, too.
        EXPECT_EQ(0, parser.GetPosition(parser.GetOffset()).nLine);
        // The tokens themselves are dropped. Reading to the end first means that the positions
        // below are asked for text the parser has already passed.
        Read(parser);
        const CKTKMarkupParser::Position position = parser.GetPosition(3 + c.nCounted);
        EXPECT_EQ(c.nLine, position.nLine) << testing::PrintToString(c.content) << ", " << c.nCounted;
        EXPECT_EQ(c.nColumn, position.nColumn) << testing::PrintToString(c.content) << ", " << c.nCounted;
    }
}

// The reader's own position counts a character it read ahead and put
// back once.
TEST(MarkupParser, TheReadersPositionIncludesTheCharacterReadAhead)
{
    CKTKMarkupParser parser;
    const std::string text = "<a>x\r\ny</a>";
    const auto* pText = reinterpret_cast<const BYTE*>(text.data());
    parser.SetBuffer(pText, pText + text.size());
    EXPECT_EQ(0, parser.GetLine());
    EXPECT_EQ(0, parser.GetColumn());
    // The four tokens are the element start, "x", the line break as one whitespace run, and "y".
    // The parser learns that the last run is over by reading the "<" behind it, which is the
    // character counted ahead.
    for (int i = 0; i < 4; ++i)
        parser.GetNextToken();
    EXPECT_STREQ(L"y", parser.GetValue());
    // y and the '<' read after it are the second line's two characters.
    EXPECT_EQ(1, parser.GetLine());
    EXPECT_EQ(2, parser.GetColumn());
}

TEST(MarkupParser, CountsMultiByteCharactersOnce)
{
    CKTKMarkupParser parser;
    // The three bytes E2 82 AC are one character and C3 A9 another, so five bytes advance the
    // column by two. The stray "x" in the end tag makes the parser stop with an error just there,
    // which fixes the place where the column is read.
    const std::string text = "<a>\xE2\x82\xAC\xC3\xA9</a x>";
    const auto* pText = reinterpret_cast<const BYTE*>(text.data());
    parser.SetBuffer(pText, pText + text.size());
    parser.SetCodePage(CP_UTF8);
    const Tokens tokens = Read(parser);
    ASSERT_EQ(3u, tokens.size());
    EXPECT_EQ(L"T:\x20AC\xE9", tokens[1]);
    EXPECT_EQ(0, parser.GetLine());
    EXPECT_EQ(10, parser.GetColumn()); // "<a>", two characters, "</a x"
}

TEST(MarkupParser, ReadsUtf16Input)
{
    const std::wstring text = L"<a b='\x4E2D'>\x6587 &#x41;</a>";
    CKTKMarkupParser parser;
    // The length is given in UTF-16 units, not in bytes, and no code page is set. References are
    // resolved here as in 8-bit input.
    parser.SetUnicodeBuffer(text.c_str(), static_cast<int>(text.size()));
    EXPECT_EQ((Tokens{L"<a", L"@b=\x4E2D", L"T:\x6587", L"W: ", L"T:A", L"/a"}), Read(parser));
}

TEST(MarkupParser, SkipToRootAcceptsOnlyWhitespaceBeforeTheFirstTag)
{
    struct Case {
        std::string text;
        BOOL bRoot;
    };
    // Empty input and input of whitespace alone have no root to find. The three bytes of a UTF-8
    // byte order mark are not whitespace, so a caller has to step over them before asking.
    const Case cases[] = {{" \r\n\t<a/>", TRUE}, {"", FALSE}, {"   ", FALSE}, {"x<a/>", FALSE},
                          {"\xEF\xBB\xBF<a/>", FALSE}};
    for (const Case& c : cases) {
        CKTKMarkupParser parser;
        const auto* pText = reinterpret_cast<const BYTE*>(c.text.data());
        parser.SetBuffer(pText, pText + c.text.size());
        EXPECT_EQ(c.bRoot, parser.SkipToRoot()) << c.text;
    }
}

TEST(MarkupParser, EndsOnRandomBytes)
{
    // Markup fragments shuffled with stray bytes: every stream ends.
    const std::string pieces[] = {"<a", ">", "</a>", " b='1'", "=", "\"", "'", "&#x41;", "&amp", "<!--", "-->",
                                  "<![CDATA[", "]]>", "<?", "?>", "/", "\r\n", "\xE2\x82", "\xF0", "\x80", "x"};
    // The seed is fixed and the standard defines this generator's sequence, so each run sees the
    // same 2000 texts. The remainder is used in place of a library distribution, whose results may
    // differ between implementations.
    std::mt19937 random(20240613);
    for (int nRun = 0; nRun < 2000; ++nRun) {
        std::string text;
        // Between 0 and 39 pieces are joined, so empty input occurs as well.
        const int nPieces = static_cast<int>(random() % 40);
        for (int i = 0; i < nPieces; ++i)
            text += pieces[random() % std::size(pieces)];
        CKTKMarkupParser parser;
        const auto* pText = reinterpret_cast<const BYTE*>(text.data());
        parser.SetBuffer(pText, pText + text.size());
        // Odd runs decode as UTF-8, where the cut sequences among the pieces matter; even runs
        // take the other decoding.
        parser.SetCodePage(nRun % 2 ? CP_UTF8 : 0);
        int nTokens = 0;
        // Both the end and an error are expected to be zero or less, so either stops the loop. A
        // parser that stands still while handing out tokens fails at the limit of 1000 and does
        // not hang the test.
        for (int nToken = parser.GetNextToken(); nToken > 0; nToken = parser.GetNextToken())
            ASSERT_LT(++nTokens, 1000) << text;
        // Input cut in the middle of a character or a marker must not carry the offset past the
        // buffer's end.
        EXPECT_LE(parser.GetOffset(), static_cast<int>(text.size()));
    }
}

} // namespace
