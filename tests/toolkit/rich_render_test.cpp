// Windowless rich text: plain, RTF and brace texts that are not RTF, and
// the width search that lays a text out at its smallest width.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <string>

#include "framework/Gdi.h"
#include "toolkit/foundation/RichRender.h"

namespace {

// Reads the text back from the text services, so a test sees what the control holds and not what
// was passed in. Trailing line ends are cut because a rich text closes with a paragraph mark. A
// failed read gives an empty string.
std::wstring ServicesText(CKTKRichRender& render)
{
    BSTR bstr = nullptr;
    if (FAILED(render.GetTextServices()->TxGetText(&bstr)) || !bstr)
        return {};
    // The length comes from the BSTR itself, so a null character inside the text wouldn't cut it
    // short. The BSTR belongs to the caller and is freed next.
    std::wstring text(bstr, ::SysStringLen(bstr));
    ::SysFreeString(bstr);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n'))
        text.pop_back();
    return text;
}

// The expected count is that of the characters streamed in as text, not of the input: the RTF row
// shows "Bold tip" and gives 8, while "{not rtf}" keeps its braces and gives 9.
struct TextCase {
    const wchar_t* input;
    LRESULT read;
    const wchar_t* shown;
};

class RichRenderText : public testing::TestWithParam<TextCase> {};

TEST_P(RichRenderText, StreamsInAsRtfOrPlainText)
{
    CKTKRichRender render;
    ASSERT_NE(render.GetTextServices(), nullptr);
    EXPECT_EQ(render.SetText(GetParam().input), GetParam().read);
    EXPECT_EQ(ServicesText(render), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, RichRenderText,
                         testing::Values(TextCase{L"Plain tip", 9, L"Plain tip"},
                                         TextCase{L"{\\rtf1\\ansi Bold {\\b tip}}", 8, L"Bold tip"},
                                         TextCase{L"{not rtf}", 9, L"{not rtf}"},
                                         TextCase{L"", 0, L""}));

// Holds the screen's device context for a scope. The destructor detaches it first, because a
// context from GetDC must go back through ReleaseDC and not be deleted by the CDC base.
class ScreenDC : public CDC {
public:
    ScreenDC() { Attach(::GetDC(nullptr)); }
    ~ScreenDC() override { ::ReleaseDC(nullptr, Detach()); }
};

TEST(RichRender, OneLineTextIsMeasuredAtItsSmallestOneLineWidth)
{
    CKTKRichRender render;
    render.SetText(L"A short line of tip text");
    ScreenDC dc;
    // The 1000 is only an upper limit. The result must be the narrow width that the text needs,
    // hence the bound of 500 below.
    const CSize oneLine = render.GetTextExtent(&dc, 1000);
    EXPECT_GT(oneLine.cx, 0);
    EXPECT_LT(oneLine.cx, 500);

    // At the width found the text still fits one line; two pixels less wrap it.
    EXPECT_EQ(render.GetTextExtent(&dc, oneLine.cx), oneLine);
    EXPECT_GT(render.GetTextExtent(&dc, oneLine.cx - 2).cy, oneLine.cy);
}

TEST(RichRender, WrappedRtfTextStaysWithinItsWidth)
{
    CKTKRichRender render;
    render.SetText(L"{\\rtf1\\ansi A much longer text that wraps over {\\b several} lines at a small width}");
    ScreenDC dc;
    const CSize wrapped = render.GetTextExtent(&dc, 150);
    EXPECT_LE(wrapped.cx, 150);
    // At 2000 the same text needs fewer lines, so the greater height at 150 proves that it
    // wrapped.
    EXPECT_GT(wrapped.cy, render.GetTextExtent(&dc, 2000).cy);
}

} // namespace
