// Prints the object tree the markup engine builds of a sample text (the
// test element types stand in for the engine's elements). With
// --benchmark it times, on a generated text of at least 1,000 elements,
// the parser alone, parse plus build, and parse plus build of the text
// eight times under one root (which should take about eight times as
// long), each as median and best of repeated runs beside the floor of
// widening the text's bytes, and the parser's characters per second.
// With --benchmark it also times measure, arrange and render of a
// 1,000-element tree through each drawing back end, and of a text document
// of the engine's own elements; with --window it shows a tree through both
// back ends side by side, hover triggers live; with --text it shows
// bordered, stacked and wrapped text, panels and a markup tooltip; with
// --shapes a grid of shapes and paths; with --controls buttons and a scroll
// viewer; with --corpus the toolkit's own markup texts through both back
// ends (--benchmark times those too).
// Run by hand: scripts/wine-run build/tests/markup/markup_demo.exe
// [--benchmark | --window | --text | --shapes | --controls | --corpus |
// --help]; --help prints the options, and an unknown option is refused
// with them.

#include "markup_demo_corpus.h"
#include "markup_demo_render.h"
#include "markup_demo_text.h"
#include "markup_test_types.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupParser.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char kSample[] =
    "<TestPanel x:Name='root' Title='Sample'>\r\n"
    "  <TestPanel.Resources>\r\n"
    "    <SolidColorBrush x:Key='accent' Color='#80FF8000'/>\r\n"
    "  </TestPanel.Resources>\r\n"
    "  <TestText>Hello <TestBold>markup</TestBold> &amp; world</TestText>\r\n"
    "  <TestPanel Background='{StaticResource accent}' Count='3'>\r\n"
    "    <TestPanel Background='{x:Static SystemColors.WindowBrush}' Title='inner'/>\r\n"
    "  </TestPanel>\r\n"
    "</TestPanel>\r\n";

std::string Narrow(LPCWSTR lpszText)
{
    const int nBytes = ::WideCharToMultiByte(CP_UTF8, 0, lpszText, -1, nullptr, 0, nullptr, nullptr);
    std::string text(nBytes > 0 ? nBytes - 1 : 0, '\0');
    if (nBytes > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, lpszText, -1, text.data(), nBytes, nullptr, nullptr);
    return text;
}

std::string ValueText(const CKTKMarkupObject* pValue)
{
    char szText[32];
    if (LPCWSTR lpszText = markup_test::TextOf(pValue))
        return "\"" + Narrow(lpszText) + "\"";
    if (pValue->IsKindOf(CKTKMarkupInt::type))
        return std::to_string(int(*static_cast<const CKTKMarkupInt*>(pValue)));
    if (pValue->IsKindOf(CKTKMarkupSolidColorBrush::type)) {
        const CKTKMarkupObject* pColor = pValue->GetValue(CKTKMarkupSolidColorBrush::m_pColorProperty);
        const COLORREF clr = pColor ? COLORREF(*static_cast<const CKTKMarkupColor*>(pColor)) : 0;
        snprintf(szText, sizeof(szText), "brush 0x%08lX", static_cast<unsigned long>(clr));
        return szText;
    }
    return Narrow(pValue->GetType()->GetClassName());
}

void PrintTree(const CKTKMarkupObject* pObject, int nDepth)
{
    const std::string indent(nDepth * 2, ' ');
    if (LPCWSTR lpszText = markup_test::TextOf(pObject)) {
        printf("%s\"%s\"\n", indent.c_str(), Narrow(lpszText).c_str());
        return;
    }
    printf("%s%s (%s)", indent.c_str(), pObject->GetTagName() ? Narrow(pObject->GetTagName()).c_str() : "-",
           Narrow(pObject->GetType()->GetClassName()).c_str());
    for (LPCWSTR lpszProperty : {L"Name", L"Title", L"Count", L"Background"}) {
        const CKTKMarkupDependencyProperty* pProperty =
            CKTKMarkupDependencyProperty::FindProperty(pObject->GetType(), lpszProperty);
        if (const CKTKMarkupObject* pValue = pObject->GetValue(pProperty))
            printf(" %s=%s", Narrow(lpszProperty).c_str(), ValueText(pValue).c_str());
    }
    printf("\n");
    for (int i = 0; i < pObject->GetLogicalChildrenCount(); ++i)
        PrintTree(pObject->GetLogicalChild(i), nDepth + 1);
}

CKTKMarkupUIElement* BuildText(CKTKMarkupContext* pContext, const std::string& text, std::wstring* pError = nullptr)
{
    CKTKMarkupParser parser;
    const auto* pText = reinterpret_cast<const BYTE*>(text.data());
    parser.SetBuffer(pText, pText + text.size());
    CKTKMarkupBuilder builder(pContext);
    CKTKMarkupUIElement* pRoot = builder.Parse(&parser);
    if (pError)
        *pError = builder.GetLastError();
    return pRoot;
}

// A text of panels with attributes, property elements, inline text and a
// style, of at least nElements elements; the count made goes to nMade.
std::string GenerateText(int nElements, int& nMade)
{
    std::string text =
        "<TestPanel x:Name='root' Title='benchmark'>\r\n"
        " <TestPanel.Resources>\r\n"
        "  <Style x:Key='accent' TargetType='TestPanel'><Setter Property='Background' Value='#FF336699'/>"
        "<Setter Property='Count' Value='3'/></Style>\r\n"
        "  <SolidColorBrush x:Key='b' Color='Red'/>\r\n"
        " </TestPanel.Resources>\r\n";
    nMade = 8;
    for (int i = 0; nMade < nElements; ++i) {
        const std::string n = std::to_string(i);
        text += " <TestPanel Title='panel " + n + "' Count='" + n + "'>\r\n"
                "  <TestPanel.Background><SolidColorBrush Color='#80FF8000'/></TestPanel.Background>\r\n"
                "  <TestText>Text " + n + " with <TestBold>bold</TestBold> words &amp; more</TestText>\r\n"
                "  <TestPanel Background='{StaticResource b}' Title='inner'/>\r\n"
                " </TestPanel>\r\n";
        nMade += 6;
    }
    return text + "</TestPanel>\r\n";
}

struct Timing {
    double dMedian;
    double dBest;
};

// Median and best time in milliseconds over repeated runs (at least 11,
// about half a second).
Timing Measure(const std::function<void()>& run)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    const auto start = Clock::now();
    while (times.size() < 11 || (Clock::now() - start < std::chrono::milliseconds(500) && times.size() < 1001)) {
        const auto before = Clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front()};
}

int RunBenchmark(CKTKMarkupContext* pContext)
{
    constexpr int kRepeats = 8;
    int nElements = 0;
    const std::string text = GenerateText(1000, nElements);
    std::wstring error;
    if (CKTKMarkupUIElement* pRoot = BuildText(pContext, text, &error))
        pRoot->Release();
    if (!error.empty()) {
        printf("the generated text does not build: %s\n", Narrow(error.c_str()).c_str());
        return 1;
    }
    printf("text: %d elements, %zu characters\n", nElements, text.size());

    std::vector<WCHAR> wide(text.size());
    const Timing floor = Measure([&] {
        for (size_t i = 0; i < text.size(); ++i)
            wide[i] = static_cast<BYTE>(text[i]);
    });
    int nTokens = 0;
    const Timing parse = Measure([&] {
        CKTKMarkupParser parser;
        const auto* pText = reinterpret_cast<const BYTE*>(text.data());
        parser.SetBuffer(pText, pText + text.size());
        nTokens = 0;
        while (parser.GetNextToken() > 0)
            ++nTokens;
    });
    const auto buildOf = [&](const std::string& markup) {
        return Measure([&] {
            if (CKTKMarkupUIElement* pRoot = BuildText(pContext, markup))
                pRoot->Release();
        });
    };
    const Timing build = buildOf(text);
    // The same text eight times under one root: building must stay linear.
    std::string repeated = "<TestPanel>\r\n";
    for (int i = 0; i < kRepeats; ++i)
        repeated += text;
    repeated += "</TestPanel>\r\n";
    const Timing buildRepeated = buildOf(repeated);
    printf("%-22s %10s %10s\n", "ms", "median", "best");
    printf("%-22s %10.3f %10.3f\n", "widening floor", floor.dMedian, floor.dBest);
    printf("%-22s %10.3f %10.3f  (%d tokens)\n", "parser", parse.dMedian, parse.dBest, nTokens);
    printf("%-22s %10.3f %10.3f\n", "parse and build", build.dMedian, build.dBest);
    printf("%-22s %10.3f %10.3f  (%.1f times the single text)\n", "parse and build x8", buildRepeated.dMedian,
           buildRepeated.dBest, buildRepeated.dMedian / build.dMedian);
    printf("parser: %.1f million characters per second (median)\n", text.size() / parse.dMedian / 1000.0);
    if (RunRenderBenchmark(pContext) != 0)
        return 1;
    for (BOOL bGdiPlus : {FALSE, TRUE}) {
        pContext->SetGdiPlusPreferred(bGdiPlus);
        if (RunTextBenchmark(pContext) != 0)
            return 1;
    }
    return RunCorpusBenchmark(pContext);
}

void PrintUsage(FILE* pOut)
{
    fprintf(pOut, "usage: markup_demo [MODE] [--help]\n"
                  "  (no mode)    prints a sample text and the object tree built of it\n"
                  "  --benchmark  times parsing, building, layout and rendering, and ends\n"
                  "  --window     a tree through both drawing back ends, hover triggers live\n"
                  "  --text       bordered, stacked and wrapped text, panels and a tooltip\n"
                  "  --shapes     a grid of shapes and paths\n"
                  "  --controls   buttons and a scroll viewer\n"
                  "  --corpus     the toolkit's own markup texts through both back ends\n"
                  "  --help       prints this text\n");
}

int PrintSampleTree(CKTKMarkupContext* pContext)
{
    std::wstring error;
    CKTKMarkupPtr<CKTKMarkupUIElement> root(BuildText(pContext, kSample, &error));
    printf("%s", kSample);
    printf("--\n");
    if (root)
        PrintTree(root.Get(), 0);
    else
        printf("error: %s\n", Narrow(error.c_str()).c_str());
    return root ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const struct {
        const char* pszOption;
        std::function<int(CKTKMarkupContext*)> run;
    } modes[] = {
        {"--benchmark", RunBenchmark},
        {"--window", [](CKTKMarkupContext*) { return RunWindow(); }},
        {"--shapes", [](CKTKMarkupContext*) { return RunShapesWindow(); }},
        {"--text", [](CKTKMarkupContext*) { return RunTextWindow(); }},
        {"--controls", [](CKTKMarkupContext*) { return RunControlsWindow(); }},
        {"--corpus", [](CKTKMarkupContext*) { return RunCorpusWindow(); }},
    };
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--help") == 0) {
            PrintUsage(stdout);
            return 0;
        }
    }
    std::function<int(CKTKMarkupContext*)> run = PrintSampleTree;
    if (argc > 1) {
        const auto* pMode = std::find_if(std::begin(modes), std::end(modes),
                                         [&](const auto& mode) { return strcmp(argv[1], mode.pszOption) == 0; });
        const char* pszUnknown = pMode == std::end(modes) ? argv[1] : argc > 2 ? argv[2] : nullptr;
        if (pszUnknown) {
            fprintf(stderr, "markup_demo: unknown option %s\n", pszUnknown);
            PrintUsage(stderr);
            return 2;
        }
        run = pMode->run;
    }
    auto* pContext = new CKTKMarkupContext;
    const int nResult = run(pContext);
    pContext->Release();
    return nResult;
}
