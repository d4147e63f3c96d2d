// The demo's text half: a window of the engine's own elements (bordered,
// stacked, docked, wrapped and trimmed text, panels, a hyperlink and a
// markup tooltip), and the benchmark of text documents.

#include "markup_demo_text.h"

#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupFunctions.h"
#include "toolkit/markup/MarkupTextBlock.h"
#include "toolkit/markup/MarkupValues.h"

#include "toolkit/foundation/AlphaBitmaps.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Turns markup strings into element trees and either shows a tree in a window or times the engine
// on it. The three window functions differ in title and markup and share one runner, which creates
// the window and its context, parses the tree and hangs both on the window's user data. The window
// procedure then measures and renders the tree at each paint and offers other messages to the
// context. The benchmark takes a ready context, draws into a memory bitmap, parses a fresh tree
// per run and reports medians.
const char kTextTree[] =
    "<Border Background='#F4F4F4' Padding='8'><StackPanel>"
    "<Border BorderBrush='#336699' BorderThickness='2' CornerRadius='4' Padding='6' Margin='0,0,0,6'>"
    "<TextBlock TextWrapping='Wrap'>Bordered text with <Bold>bold</Bold>, <Italic>italic</Italic> and "
    "<Underline>underlined</Underline> words wraps inside its border; <Hyperlink>this link</Hyperlink> "
    "turns red under the mouse.</TextBlock></Border>"
    "<DockPanel Margin='0,0,0,6'>"
    "<Border DockPanel.Dock='Left' Background='#FFC000' Width='70' Padding='4'>"
    "<TextBlock TextAlignment='Center' FontWeight='Bold'>docked</TextBlock></Border>"
    "<TextBlock Background='#E0E8F0' Padding='4' TextWrapping='Wrap' TextAlignment='Justify'>Justified text fills "
    "every wrapped line to the width of its block, while the last line keeps to the left.</TextBlock>"
    "</DockPanel>"
    "<WrapPanel Margin='0,0,0,6'>"
    "<Border Background='#336699' Padding='4' Margin='0,0,4,4'><TextBlock Foreground='White'>wrap</TextBlock></Border>"
    "<Border Background='#336699' Padding='4' Margin='0,0,4,4'><TextBlock Foreground='White'>panel</TextBlock></Border>"
    "<Border Background='#336699' Padding='4' Margin='0,0,4,4'><TextBlock Foreground='White'>items</TextBlock></Border>"
    "<Border Background='#336699' Padding='4' Margin='0,0,4,4'><TextBlock Foreground='White'>move to the next "
    "row</TextBlock></Border>"
    "</WrapPanel>"
    "<UniformGrid Columns='3' Margin='0,0,0,6'>"
    "<Border BorderBrush='Gray' BorderThickness='1'><TextBlock TextAlignment='Center'>one</TextBlock></Border>"
    "<Border BorderBrush='Gray' BorderThickness='1'><TextBlock TextAlignment='Center'>two</TextBlock></Border>"
    "<Border BorderBrush='Gray' BorderThickness='1'><TextBlock TextAlignment='Center'>three</TextBlock></Border>"
    "<Border BorderBrush='Gray' BorderThickness='1'><TextBlock TextAlignment='Center'>four</TextBlock></Border>"
    "</UniformGrid>"
    "<TextBlock TextTrimming='CharacterEllipsis' Margin='0,0,0,6'>A line far too long for the pane is trimmed "
    "with an ellipsis where the room ends, whatever follows</TextBlock>"
    "<Border Background='#FFF0C0' Padding='4' HorizontalAlignment='Left' ToolTip='&lt;Border Padding=\"2\"&gt;"
    "&lt;TextBlock&gt;A &lt;Bold&gt;markup&lt;/Bold&gt; tooltip&lt;LineBreak/&gt;on two lines&lt;/TextBlock&gt;"
    "&lt;/Border&gt;'><TextBlock>Hover here for a markup tooltip</TextBlock></Border>"
    "</StackPanel></Border>";

// A grid of pixel, Auto and star columns holding the shapes and paths.
const char kShapesTree[] =
    "<Grid Background='#F4F4F4' Margin='8'>"
    "<Grid.ColumnDefinitions><ColumnDefinition Width='80'/><ColumnDefinition Width='Auto'/>"
    "<ColumnDefinition Width='*'/><ColumnDefinition Width='2*'/></Grid.ColumnDefinitions>"
    "<Grid.RowDefinitions><RowDefinition Height='Auto'/><RowDefinition Height='*'/><RowDefinition Height='60'/>"
    "</Grid.RowDefinitions>"
    "<TextBlock Grid.ColumnSpan='4' Background='#336699' Foreground='White' Padding='4'>Grid: 80, Auto, * and 2* "
    "columns; Auto, * and 60 rows</TextBlock>"
    "<Rectangle Grid.Row='1' Fill='#FFC000' Stroke='#336699' StrokeThickness='3' RadiusX='10' RadiusY='10' "
    "Margin='4'/>"
    "<Ellipse Grid.Row='1' Grid.Column='1' Width='60' Height='40' Fill='#E0E8F0' Stroke='Red' StrokeThickness='2' "
    "Margin='4'/>"
    "<Path Grid.Row='1' Grid.Column='2' Stretch='Uniform' Fill='#9BBB59' Stroke='#4F6228' StrokeThickness='2' "
    "Margin='4' Data='M 10 0 L 20 20 0 20 Z M 0 30 C 10 20 20 40 30 30 S 50 20 60 30'/>"
    "<Polygon Grid.Row='1' Grid.Column='3' Points='0,40 30,0 60,40 45,40 30,20 15,40' Fill='#C0504D' Margin='4'/>"
    "<Line Grid.Row='2' X1='0' Y1='10' X2='70' Y2='50' Stroke='#336699' StrokeThickness='3' Margin='4'/>"
    "<Polyline Grid.Row='2' Grid.Column='1' Grid.ColumnSpan='2' Points='0,40 20,10 40,40 60,10 80,40' Stroke='Red' "
    "StrokeThickness='2' Margin='4'/>"
    "<Border Grid.Row='2' Grid.Column='3' BorderBrush='Gray' BorderThickness='1' Margin='4'>"
    "<TextBlock TextWrapping='Wrap'>The last column takes two shares of the width left.</TextBlock></Border>"
    "</Grid>";

// Push buttons, check boxes, radio buttons and a scroll viewer with both
// bars over a list taller and wider than it.
std::string ControlsTree()
{
    // The text stops inside the open StackPanel of the ScrollViewer, so that the loop can append
    // rows before the closing tags follow in reverse order. An empty IsChecked is the third state,
    // not a missing value.
    std::string text =
        "<Border Background='#F4F4F4' Padding='8'><StackPanel>"
        "<StackPanel Orientation='Horizontal'><Button Padding='4' Margin='0,0,6,6'>Push me</Button>"
        "<Button Background='#9BBB59' Padding='4' Margin='0,0,6,6'>Coloured</Button>"
        "<Button IsEnabled='False' Padding='4' Margin='0,0,6,6'>Disabled</Button></StackPanel>"
        "<CheckBox Margin='0,0,0,4'>A two-state check box</CheckBox>"
        "<CheckBox IsThreeState='True' IsChecked='' Margin='0,0,0,4'>A three-state one, indeterminate</CheckBox>"
        "<StackPanel Orientation='Horizontal' Margin='0,0,0,6'><RadioButton IsChecked='True' Margin='0,0,10,0'>One"
        "</RadioButton><RadioButton Margin='0,0,10,0'>Two</RadioButton><RadioButton>Three</RadioButton>"
        "</StackPanel>"
        "<ScrollViewer Height='180' HorizontalScrollBarVisibility='Auto'><StackPanel Background='White'>";
    // Thirty rows in a height of 180 leave 6 pixels a row, and the padding alone takes 4, so the
    // list overflows and has something to scroll.
    for (int i = 1; i <= 30; ++i)
        text += "<TextBlock Padding='2'>Row " + std::to_string(i) + " of a list that scrolls with the wheel, the "
                "arrows, the track and the thumb</TextBlock>";
    return text + "</StackPanel></ScrollViewer></StackPanel></Border>";
}

// Lives on the stack of RunTreeWindow while the window's user data points at it, so it must
// outlast the message loop. RunTreeWindow also releases both pointers.
struct TextPane {
    CKTKMarkupContext* pContext = nullptr;
    CKTKMarkupUIElement* pRoot = nullptr;
};

// Handles painting and redraw requests itself, lets the context try the rest, and leaves what the
// context declines to the default procedure.
LRESULT CALLBACK TextPaneProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until RunTreeWindow has parsed the tree and stored the pane; messages sent while the
    // window is being created arrive in that state.
    auto* pPane = reinterpret_cast<TextPane*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    // Tested ahead of the null check so that the message loop ends even if no pane was attached.
    // There is no return here: the message still goes on to the context or the default procedure.
    if (message == WM_DESTROY)
        ::PostQuitMessage(0);
    if (!pPane)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hDC = ::BeginPaint(hWnd, &ps);
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        ::FillRect(hDC, &rc, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        // The client rectangle starts at 0,0, so right and bottom are its width and height.
        // Measuring at each paint makes the layout follow a resize without a WM_SIZE handler.
        KTKMeasureMarkupElement(pPane->pRoot, rc.right, rc.bottom);
        KTKRenderMarkupElement(pPane->pRoot, hDC, &rc);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    // Repaints the whole client area. The background needs no erasing because WM_PAINT fills it
    // before the tree is drawn.
    if (message == WM_KTK_MARKUPREDRAW) {
        ::InvalidateRect(hWnd, nullptr, FALSE);
        return 0;
    }
    // Holds an answer just when OnWndMsg returns true; otherwise it is dropped and the default
    // procedure supplies the result.
    LRESULT lResult = 0;
    if (pPane->pContext->OnWndMsg(pPane->pRoot, message, wParam, lParam, &lResult))
        return lResult;
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// A StackPanel of 333 borders, each a text block with a bold span and a
// run: 1,000 elements.
std::string DocumentText()
{
    // The count is one StackPanel plus 333 times a Border, a TextBlock and a Bold: 1 + 333 * 3 =
    // 1,000. The plain text after the bold span is not in that sum.
    std::string text = "<StackPanel>";
    for (int i = 0; i < 333; ++i)
        text += "<Border Padding='1'><TextBlock><Bold>Item " + std::to_string(i) + "</Bold> and its text</TextBlock></Border>";
    return text + "</StackPanel>";
}

std::string LongText()
{
    // The number cycles through 0 to 96, so words are 5 or 6 letters plus a space and one cycle is
    // 669 characters. Two cycles and 96 further words make exactly 2,000, so substr cuts nothing
    // now; it keeps the length fixed if the words are changed.
    std::string text;
    for (int i = 0; text.size() < 2000; ++i)
        text += "word" + std::to_string(i % 97) + " ";
    return "<TextBlock TextWrapping='Wrap'>" + text.substr(0, 2000) + "</TextBlock>";
}

using Clock = std::chrono::steady_clock;

// Gives fractional milliseconds since the given point. The steady clock is not moved by changes of
// the system time.
double Ms(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Takes its vector by value because sorting reorders it. Eleven times give index 5, the true
// middle; an even count would give the upper of the two middle values. The vector must not be
// empty.
double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int RunTextBenchmark(CKTKMarkupContext* pContext)
{
    // Built once outside the timed part, so that the parse time holds no string building.
    const std::string document = DocumentText();
    // A new memory DC holds a bitmap of one pixel, so the 800 by 600 one has to be selected before
    // anything is drawn.
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = KTKCreateDIBSection32(hDC, 800, 600, nullptr);
    // Kept to be selected back at the end, since a bitmap should not be deleted while a DC still
    // holds it.
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    const RECT rc{0, 0, 800, 600};
    // Odd, so that the median is one measured time.
    constexpr int kRuns = 11;
    std::vector<double> parse, measure, arrange, render, measureAgain, arrangeAgain, renderAgain;
    // Parsing anew in each run gives the first pass a tree that has not been laid out before.
    for (int i = 0; i < kRuns; ++i) {
        auto start = Clock::now();
        CKTKMarkupUIElement* pRoot = KTKParseMarkupText(pContext, document.c_str());
        parse.push_back(Ms(start));
        if (!pRoot) {
            printf("the document does not build\n");
            return 1;
        }
        // Pass 0 fills the first-time vectors and pass 1 repeats the steps on the same tree, so
        // what the tree keeps from the first pass shows as the difference between the two printed
        // rows.
        for (int nPass = 0; nPass < 2; ++nPass) {
            // Made anew for each pass and before the clock starts, so its construction is in none
            // of the times.
            CKTKMarkupDrawingContext dc(pContext, hDC);
            start = Clock::now();
            // The height is left unlimited, so the stack can report its full height although it is
            // then arranged into 600 pixels.
            pRoot->Measure(&dc, 800, INT_MAX);
            (nPass ? measureAgain : measure).push_back(Ms(start));
            start = Clock::now();
            pRoot->Arrange(rc);
            (nPass ? arrangeAgain : arrange).push_back(Ms(start));
            // GDI may batch drawing calls. The flush stands inside the timed part so that the
            // batched work counts as rendering and does not leak into the next measurement.
            start = Clock::now();
            pRoot->Render(&dc);
            ::GdiFlush();
            (nPass ? renderAgain : render).push_back(Ms(start));
        }
        KTKReleaseMarkupElement(&pRoot);
    }
    printf("\ntext document: a stack of 333 borders, each a text block with bold and a run (1,000 elements),\n"
           "into an 800 by 600 memory DC through the %s back end; %d fresh trees\n",
           pContext->IsGdiPlusPreferred() ? "GDI+" : "GDI", kRuns);
    printf("%-22s %10s %10s %10s %10s\n", "ms (median)", "parse", "measure", "arrange", "render");
    printf("%-22s %10.3f %10.3f %10.3f %10.3f\n", "first", Median(parse), Median(measure), Median(arrange),
           Median(render));
    // The parse column stays empty because a tree is parsed once and then passed over twice.
    printf("%-22s %10s %10.3f %10.3f %10.3f\n", "repeated", "", Median(measureAgain), Median(arrangeAgain),
           Median(renderAgain));

    const std::string longText = LongText();
    std::vector<double> layout;
    int nLines = 0;
    // Times Measure alone, where the text is broken into lines; the block is neither arranged nor
    // rendered.
    for (int i = 0; i < kRuns; ++i) {
        CKTKMarkupUIElement* pBlock = KTKParseMarkupText(pContext, longText.c_str());
        if (!pBlock)
            return 1;
        CKTKMarkupDrawingContext dc(pContext, hDC);
        const auto start = Clock::now();
        pBlock->Measure(&dc, 400, INT_MAX);
        layout.push_back(Ms(start));
        // The cast holds because the root element of LongText is a TextBlock. Text and width are
        // the same in each run, so the last run's count serves for the report.
        nLines = static_cast<int>(static_cast<CKTKMarkupTextBlock*>(pBlock)->GetLines().size());
        KTKReleaseMarkupElement(&pBlock);
    }
    printf("2,000-character text block wrapped at 400 pixels (%d lines): layout %.3f ms (median)\n", nLines,
           Median(layout));

    // A grid of 100 rows and three star columns, a text block in each cell.
    std::string grid = "<Grid><Grid.ColumnDefinitions><ColumnDefinition/><ColumnDefinition Width='2*'/>"
                       "<ColumnDefinition/></Grid.ColumnDefinitions><Grid.RowDefinitions>";
    for (int r = 0; r < 100; ++r)
        grid += "<RowDefinition Height='Auto'/>";
    grid += "</Grid.RowDefinitions>";
    // 100 rows by 3 columns give 300 text blocks, labelled from "cell 0,0" to "cell 99,2".
    for (int r = 0; r < 100; ++r) {
        for (int c = 0; c < 3; ++c)
            grid += "<TextBlock Grid.Row='" + std::to_string(r) + "' Grid.Column='" + std::to_string(c) + "'>cell " +
                    std::to_string(r) + "," + std::to_string(c) + "</TextBlock>";
    }
    grid += "</Grid>";
    std::vector<double> gridTimes;
    // One time covers the three steps and the flush here, unlike the document above, and parsing
    // stays outside it.
    for (int i = 0; i < kRuns; ++i) {
        CKTKMarkupUIElement* pGrid = KTKParseMarkupText(pContext, grid.c_str());
        if (!pGrid)
            return 1;
        CKTKMarkupDrawingContext dc(pContext, hDC);
        const auto start = Clock::now();
        pGrid->Measure(&dc, 800, 600);
        pGrid->Arrange(rc);
        pGrid->Render(&dc);
        ::GdiFlush();
        gridTimes.push_back(Ms(start));
        KTKReleaseMarkupElement(&pGrid);
    }
    printf("grid of 100 Auto rows and three star columns (300 text blocks): measure + arrange + render %.3f ms "
           "(median)\n", Median(gridTimes));
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    return 0;
}

// Creates the window, then the context for its handle, then the tree, and attaches the pane last,
// so that the window procedure never sees one half filled. Returns 1 if the markup gives no tree
// and 0 after the window is closed.
static int RunTreeWindow(LPCWSTR lpszTitle, const char* lpszTree)
{
    const HINSTANCE hInstance = ::GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    // The tree is laid out to the whole client area: any new size repaints all.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &TextPaneProc;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    // A second window in the same process finds this name registered already. That call then
    // fails, its result is not looked at, and the window is created from the first registration.
    wc.lpszClassName = L"MarkupDemoText";
    ::RegisterClassW(&wc);
    HWND hWnd = ::CreateWindowExW(0, L"MarkupDemoText", lpszTitle,
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 420, 420, nullptr, nullptr, hInstance,
                                  nullptr);
    // The window keeps a bare pointer to this local, which stays valid because the function does
    // not return before the message loop has ended.
    TextPane pane;
    pane.pContext = KTKCreateMarkupContext(hWnd);
    pane.pRoot = KTKParseMarkupText(pane.pContext, lpszTree);
    if (!pane.pRoot) {
        printf("the tree does not build\n");
        return 1;
    }
    ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&pane));
    ::InvalidateRect(hWnd, nullptr, TRUE);
    MSG msg;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; the comparison ends the loop on both.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // The tree goes before the context it was built with. After a normal close the window is
    // already destroyed, so no message can reach the released root.
    KTKReleaseMarkupElement(&pane.pRoot);
    KTKReleaseMarkupContext(&pane.pContext);
    return 0;
}

int RunTextWindow()
{
    return RunTreeWindow(L"Markup demo: text and panels", kTextTree);
}

int RunShapesWindow()
{
    return RunTreeWindow(L"Markup demo: grid, shapes and paths", kShapesTree);
}

int RunControlsWindow()
{
    // The temporary string lives until the end of the full expression, so the pointer stays valid
    // for the whole run of the window.
    return RunTreeWindow(L"Markup demo: buttons and a scroll viewer", ControlsTree().c_str());
}
