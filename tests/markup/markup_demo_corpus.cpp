// The toolkit's own markup texts in the demo: a window that draws each of
// them through GDI and GDI+ side by side, and their render times.

#include "markup_demo_corpus.h"

#include "markup_corpus.h"

#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupFunctions.h"
#include "toolkit/markup/MarkupVisual.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using markup_test::CorpusText;

// Both entry points walk the joined list from AllTexts, once through each back end. The window
// parses, draws and releases every text anew on each paint, by way of DrawText. The benchmark
// parses a text once for each back end and times 21 rounds of layout and drawing on that tree. The
// back end is a setting of the context, so both paths set it before they parse.
constexpr int kCellWidth = 100;
constexpr int kCellHeight = 30;
constexpr int kRowHeight = 36;

std::vector<CorpusText> AllTexts()
{
    std::vector<CorpusText> texts(std::begin(markup_test::kFrameCorpus), std::end(markup_test::kFrameCorpus));
    texts.insert(texts.end(), std::begin(markup_test::kRibbonCorpus), std::end(markup_test::kRibbonCorpus));
    return texts;
}

// Glyph texts draw into a 26 by 26 box like the caption buttons.
bool IsGlyph(const CorpusText& text)
{
    // Looks at the second character, the first letter of the root's name when the text opens
    // directly with its tag. A leading space or another root name starting with C would change the
    // box the text gets.
    return text.lpszText[1] == 'C';
}

void DrawText(CKTKMarkupContext* pContext, const CorpusText& text, HDC hDC, const RECT& rc, BOOL bGdiPlus)
{
    pContext->SetGdiPlusPreferred(bGdiPlus);
    CKTKMarkupUIElement* pRoot = KTKParseMarkupText(pContext, text.lpszText);
    // A text that does not parse leaves its cell blank, and the rest of the window is still
    // painted.
    if (!pRoot)
        return;
    KTKMeasureMarkupElement(pRoot, rc.right - rc.left, rc.bottom - rc.top);
    KTKRenderMarkupElement(pRoot, hDC, &rc);
    KTKReleaseMarkupElement(&pRoot);
}

LRESULT CALLBACK CorpusProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        ::PostQuitMessage(0);
    if (message != WM_PAINT)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    auto* pContext = reinterpret_cast<CKTKMarkupContext*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(hWnd, &ps);
    RECT rcClient;
    ::GetClientRect(hWnd, &rcClient);
    ::FillRect(hDC, &rcClient, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    const std::vector<CorpusText> texts = AllTexts();
    // Rounds up so that an odd count fits in two columns: 39 texts give 20 in the first and 19 in
    // the second. Text 20 then starts the second column at x 458, y 8.
    const int nPerColumn = (static_cast<int>(texts.size()) + 1) / 2;
    ::SetBkMode(hDC, TRANSPARENT);
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        const int x = (i / nPerColumn) * 450 + 8;
        const int y = (i % nPerColumn) * kRowHeight + 8;
        const CorpusText& text = texts[i];
        const int nWidth = IsGlyph(text) ? 26 : kCellWidth;
        const int nHeight = IsGlyph(text) ? 26 : kCellHeight;
        for (const BOOL bGdiPlus : {FALSE, TRUE}) {
            // The GDI+ copy is moved by the full cell width even for the narrow glyphs, which
            // keeps the copies aligned: at x 8 they start at 8 and 116, and the label runs from
            // 224 to 448.
            const RECT rc{x + (bGdiPlus ? kCellWidth + 8 : 0), y, x + (bGdiPlus ? kCellWidth + 8 : 0) + nWidth,
                          y + nHeight};
            DrawText(pContext, text, hDC, rc, bGdiPlus);
        }
        RECT rcLabel{x + 2 * kCellWidth + 16, y, x + 440, y + kCellHeight};
        ::DrawTextA(hDC, text.lpszUse, -1, &rcLabel, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    ::EndPaint(hWnd, &ps);
    return 0;
}

using Clock = std::chrono::steady_clock;

} // namespace

int RunCorpusBenchmark(CKTKMarkupContext* pContext)
{
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = KTKCreateDIBSection32(hDC, kCellWidth, kCellHeight, nullptr);
    // The old bitmap is kept to be selected back at the end, since a bitmap must not be deleted
    // while a DC holds it.
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    const RECT rc{0, 0, kCellWidth, kCellHeight};
    constexpr int kRuns = 21;
    printf("\ncorpus: each text parsed once, then measure + arrange + render into a %d by %d memory DC, "
           "median of %d (ms)\n%-52s %8s %8s\n", kCellWidth, kCellHeight, kRuns, "text", "GDI", "GDI+");
    for (const CorpusText& text : AllTexts()) {
        double medians[2] = {};
        for (const BOOL bGdiPlus : {FALSE, TRUE}) {
            pContext->SetGdiPlusPreferred(bGdiPlus);
            CKTKMarkupUIElement* pRoot = KTKParseMarkupText(pContext, text.lpszText);
            if (!pRoot) {
                printf("%s does not build\n", text.lpszUse);
                return 1;
            }
            std::vector<double> times;
            for (int i = 0; i < kRuns; ++i) {
                const auto start = Clock::now();
                CKTKMarkupDrawingContext dc(pContext, hDC);
                // Each round measures the same tree at the same size, so the earlier measure is
                // marked stale first; a reused result would make the later rounds look too cheap.
                pRoot->InvalidateMeasure();
                pRoot->Measure(&dc, kCellWidth, kCellHeight);
                pRoot->Arrange(rc);
                pRoot->Render(&dc);
                ::GdiFlush();
                // The clock is read after GdiFlush because GDI may batch its calls, and the time
                // would otherwise miss drawing still queued.
                times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
            std::sort(times.begin(), times.end());
            // Of 21 sorted times index 10 is the true middle, so a slow first round does not shift
            // the result.
            medians[bGdiPlus ? 1 : 0] = times[times.size() / 2];
            KTKReleaseMarkupElement(&pRoot);
        }
        printf("%-52s %8.3f %8.3f\n", text.lpszUse, medians[0], medians[1]);
    }
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    return 0;
}

int RunCorpusWindow()
{
    const HINSTANCE hInstance = ::GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = &CorpusProc;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = L"MarkupDemoCorpus";
    ::RegisterClassW(&wc);
    HWND hWnd = ::CreateWindowExW(0, L"MarkupDemoCorpus", L"Markup demo: the toolkit's own texts, GDI | GDI+",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 920, 780, nullptr, nullptr, hInstance,
                                  nullptr);
    // The context needs the window's handle, so it is stored only after creation; the repaint
    // asked for next is handled in the loop below, when CorpusProc can find it.
    CKTKMarkupContext* pContext = KTKCreateMarkupContext(hWnd);
    ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pContext));
    ::InvalidateRect(hWnd, nullptr, TRUE);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
    // The window's pointer was cleared just before, so no message can reach the context through it
    // after this release.
    KTKReleaseMarkupContext(&pContext);
    return 0;
}
