// The demo's drawing half: a window that shows one test tree through the
// GDI back end (left) and the GDI+ one (right), with hover triggers live,
// and the layout and rendering benchmark on a tree of 1,000 elements.

#include "markup_demo_render.h"

#include "markup_test_types.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupFont.h"
#include "toolkit/markup/MarkupParser.h"
#include "toolkit/markup/MarkupValues.h"

#include "toolkit/foundation/AlphaBitmaps.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// Test boxes and labels are built from markup into a generated grid that is timed and a small tree
// that is shown in a window. Labels ask the context for their font whenever they are measured and
// count the requests in these globals, which the benchmark clears for each back end and prints
// afterwards. The window holds two panes, each with its own context and tree, so back end and
// hover state stay apart. PaneProc finds its pane through the window's user data.
int g_nFontRequests = 0;
// Holds each distinct font handle once, so requests minus the size of this set is the number of
// requests answered with a font already seen.
std::set<HFONT> g_fonts;

// "DemoLabel": a test box that shows its "Text" in the context's default
// face at its "FontSize" (pixels). Like a run of text it asks the
// context's font cache when it is measured and keeps the font.
class CDemoLabel : public markup_test::CTestBox {
    DECLARE_MARKUPCLASS(CDemoLabel)

public:
    // Takes the larger value for each side separately: a base size of 19 by 23 and a text extent
    // of 12 by 25 give 19 by 25.
    SIZE MeasureCore(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override
    {
        SIZE size = CTestBox::MeasureCore(pDC, nAvailableWidth, nAvailableHeight);
        // The font is kept in the member because OnRender draws with it and does not ask again, so
        // a label has to be measured before it is rendered.
        m_font.Reset(RequestFont());
        pDC->SetFont(m_font.Get());
        LPCWSTR lpszText = Text();
        const SIZE extent = pDC->GetTextExtent(lpszText, static_cast<int>(wcslen(lpszText)));
        return {std::max(size.cx, extent.cx), std::max(size.cy, extent.cy)};
    }
    void OnRender(CKTKMarkupDrawingContext* pDC) override
    {
        // The box is drawn first so that its fill lies under the text.
        CTestBox::OnRender(pDC);
        pDC->SetFont(m_font.Get());
        pDC->SetTextColor(static_cast<CKTKMarkupBrush*>(GetValue(m_pForegroundProperty)));
        LPCWSTR lpszText = Text();
        const RECT rc{0, 0, m_szRenderSize.cx, m_szRenderSize.cy};
        pDC->DrawTextLine(lpszText, static_cast<int>(wcslen(lpszText)), &rc);
    }

    // Handed to IMPLEMENT_MARKUPCLASS below; the two static properties stay null until it has run,
    // and Text and RequestFont rely on them.
    static void RegisterProperties()
    {
        m_pTextProperty = CKTKMarkupDependencyProperty::Register(L"Text", CKTKMarkupString::type, type);
        m_pFontSizeProperty = CKTKMarkupDependencyProperty::Register(L"FontSize", CKTKMarkupInt::type, type);
    }
    static CKTKMarkupDependencyProperty* m_pTextProperty;
    static CKTKMarkupDependencyProperty* m_pFontSizeProperty;

private:
    CKTKMarkupPtr<CKTKMarkupFont> m_font;

    LPCWSTR Text() const
    {
        LPCWSTR lpszText = markup_test::TextOf(GetValue(m_pTextProperty));
        // An unset Text becomes an empty string, since both callers pass the result to wcslen,
        // which must not get null.
        return lpszText ? lpszText : L"";
    }
    CKTKMarkupFont* RequestFont() const
    {
        LOGFONTW logFont = GetMarkupContext()->GetDefaultFont();
        // A negative lfHeight asks GDI for the height of the characters without the internal
        // leading, so a FontSize of 20 becomes -20.
        logFont.lfHeight = -GetInt(m_pFontSizeProperty, 12);
        CKTKMarkupFont* pFont = GetMarkupContext()->GetFont(logFont);
        ++g_nFontRequests;
        g_fonts.insert(pFont->GetHandle());
        return pFont;
    }
};

CKTKMarkupDependencyProperty* CDemoLabel::m_pTextProperty = nullptr;
CKTKMarkupDependencyProperty* CDemoLabel::m_pFontSizeProperty = nullptr;
IMPLEMENT_MARKUPCLASS(L"DemoLabel", CDemoLabel, markup_test::CTestBox, &CDemoLabel::RegisterProperties)

CKTKMarkupUIElement* Build(CKTKMarkupContext* pContext, const std::string& text)
{
    CKTKMarkupParser parser;
    const auto* pText = reinterpret_cast<const BYTE*>(text.data());
    parser.SetBuffer(pText, pText + text.size());
    CKTKMarkupBuilder builder(pContext);
    CKTKMarkupUIElement* pRoot = builder.Parse(&parser);
    if (!pRoot)
        printf("the tree does not build: %ls\n", builder.GetLastError());
    return pRoot;
}

// Measures with every element asked again.
class CForcedDrawingContext : public CKTKMarkupDrawingContext {
public:
    using CKTKMarkupDrawingContext::CKTKMarkupDrawingContext;
    // The benchmark measures an unchanged tree at an unchanged size in every round; without this
    // answer, stored sizes could be reused and little work would be left to time.
    BOOL ForceRemeasure() const override { return TRUE; }
};

// Both trees put this directly after their root's opening tag, so the keys exist before any cell
// refers to them. The sky stops lie outside 0 to 1 on purpose of the range: a box shows the
// stretch from 0.5 / 2.5 to 1.5 / 2.5, that is from 20 to 60 percent of the way to white.
const char kStyles[] =
    "<TestBox.Resources>"
    "<Style x:Key='hot' TargetType='TestBox'><Setter Property='Fill' Value='#336699'/><Style.Triggers><Trigger Property='IsMouseOver' Value='True'>"
    "<Trigger.Setters><Setter Property='Fill' Value='#FFC000'/></Trigger.Setters></Trigger></Style.Triggers></Style>"
    "<Style x:Key='hotLabel' TargetType='DemoLabel'><Setter Property='Foreground' Value='#202020'/>"
    "<Style.Triggers><Trigger Property='IsMouseOver' Value='True'><Trigger.Setters>"
    "<Setter Property='Foreground' Value='Red'/></Trigger.Setters></Trigger></Style.Triggers></Style>"
    "<LinearGradientBrush x:Key='sky' EndPoint='0,1'><GradientStop Color='#FF3070C0' Offset='-0.5'/>"
    "<GradientStop Color='#FFFFFFFF' Offset='2.0'/></LinearGradientBrush>"
    "</TestBox.Resources>";

// 25 rows of 39 cells of 20 by 24 pixels (1,001 elements): labels, solid,
// translucent and gradient boxes.
std::string BenchmarkText()
{
    std::string text = "<TestBox BoxWidth='800' BoxHeight='600' Fill='White'>";
    text += kStyles;
    for (int nRow = 0; nRow < 25; ++nRow) {
        text += "<TestBox Top='" + std::to_string(nRow * 24) + "'>";
        for (int nColumn = 0; nColumn < 39; ++nColumn) {
            // Left counts within the row's box, which carries the Top. Cells are 19 by 23 on a
            // pitch of 20 by 24, so a strip one pixel wide stays free between neighbours.
            const std::string place = "Left='" + std::to_string(nColumn * 20) + "' BoxWidth='19' BoxHeight='23'";
            // Adding row and column shifts the pattern by one cell in each row, so the four kinds
            // run in diagonals. Row 1, column 3 gives 4 % 4 = 0, a label reading 3 at size 11 + 3
            // % 3 = 11.
            switch ((nRow + nColumn) % 4) {
            case 0:
                text += "<DemoLabel " + place + " Style='{StaticResource hotLabel}' Text='" +
                        std::to_string(nColumn) + "' FontSize='" + std::to_string(11 + nColumn % 3) + "'/>";
                break;
            case 1:
                text += "<TestBox " + place + " Style='{StaticResource hot}'/>";
                break;
            case 2:
                text += "<TestBox " + place + " Fill='#80FF8000'/>";
                break;
            default:
                text += "<TestBox " + place + " Fill='{StaticResource sky}'/>";
                break;
            }
        }
        text += "</TestBox>";
    }
    return text + "</TestBox>";
}

// Sorts its own copy, so the caller's list keeps its order. The list must not be empty; an even
// count yields the upper of the two middle values.
double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The demo tree of the window.
const std::string kWindowTree = std::string("<TestBox Fill='#F4F4F4'>") + kStyles +
    "<TestBox Left='10' Top='10' BoxWidth='280' BoxHeight='60' Fill='{StaticResource sky}'>"
    "<DemoLabel Left='10' Top='10' FontSize='20' Text='Hover the boxes' Style='{StaticResource hotLabel}'/></TestBox>"
    "<TestBox Left='10' Top='80' BoxWidth='80' BoxHeight='80' Style='{StaticResource hot}'/>"
    "<TestBox Left='110' Top='80' BoxWidth='80' BoxHeight='80' Style='{StaticResource hot}'>"
    "<TestBox Left='20' Top='20' BoxWidth='40' BoxHeight='40' Style='{StaticResource hot}'/></TestBox>"
    "<TestBox Left='210' Top='80' BoxWidth='80' BoxHeight='80' Fill='#80FF0000'/>"
    "<TestBox Left='170' Top='120' BoxWidth='80' BoxHeight='80' Fill='#800000FF'/>"
    "<DemoLabel Left='10' Top='220' FontSize='14' Text='GDI left, GDI+ right'/>"
    "</TestBox>";

// Holds one reference to the context and one to the root, both released by RunWindow. The window's
// user data points at this struct, so it must stay in place while the pane still gets messages.
struct Pane {
    CKTKMarkupContext* pContext = nullptr;
    CKTKMarkupUIElement* pRoot = nullptr;
};

LRESULT CALLBACK PaneProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* pPane = reinterpret_cast<Pane*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    // Messages sent while the window is being created arrive before the user data is set and take
    // the default path.
    if (!pPane)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hDC = ::BeginPaint(hWnd, &ps);
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        // Arranging on every paint fits the tree to the client area as it is now.
        pPane->pRoot->Arrange(rc);
        {
            // The inner block ends the drawing context before EndPaint gives the DC back.
            CKTKMarkupDrawingContext dc(pPane->pContext, hDC);
            pPane->pRoot->Render(&dc);
        }
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    LRESULT lResult = 0;
    // Everything except painting is offered to the context first, which is how mouse messages
    // reach the tree; only what it does not handle goes to the default procedure.
    if (pPane->pContext->OnWndMsg(pPane->pRoot, message, wParam, lParam, &lResult))
        return lResult;
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// Only the frame posts the quit message; the panes are its children and are destroyed with it.
LRESULT CALLBACK FrameProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        ::PostQuitMessage(0);
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

} // namespace

int RunRenderBenchmark(CKTKMarkupContext* pContext)
{
    const std::string text = BenchmarkText();
    printf("\nlayout and rendering of %d elements into an 800 by 600 memory DC\n", 1 + 25 + 25 * 39);
    printf("%-22s %10s %10s %10s\n", "ms (median)", "measure", "arrange", "render");
    for (BOOL bGdiPlus : {FALSE, TRUE}) {
        pContext->SetGdiPlusPreferred(bGdiPlus);
        // Each back end gets a tree of its own, so nothing stored in the first tree can speed up
        // the second.
        CKTKMarkupPtr<CKTKMarkupUIElement> root(Build(pContext, text));
        if (!root)
            return 1;
        HDC hDC = ::CreateCompatibleDC(nullptr);
        HBITMAP hBitmap = KTKCreateDIBSection32(hDC, 800, 600, nullptr);
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        // Cleared after the build and before the first measure, so the printed figures cover this
        // back end's rounds alone.
        g_nFontRequests = 0;
        g_fonts.clear();
        std::vector<double> measure, arrange, render;
        using Clock = std::chrono::steady_clock;
        const auto Ms = [](Clock::time_point from) {
            return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
        };
        for (int i = 0; i < 21; ++i) {
            {
                // Only measuring uses the forcing context; rendering below gets a plain one, and
                // making either is left out of the times.
                CForcedDrawingContext dc(pContext, hDC);
                const auto start = Clock::now();
                root->Measure(&dc, 800, 600);
                measure.push_back(Ms(start));
            }
            auto start = Clock::now();
            root->Arrange({0, 0, 800, 600});
            arrange.push_back(Ms(start));
            CKTKMarkupDrawingContext dc(pContext, hDC);
            start = Clock::now();
            root->Render(&dc);
            ::GdiFlush();
            // Read after GdiFlush so that batched GDI calls are part of the render time.
            render.push_back(Ms(start));
        }
        printf("%-22s %10.3f %10.3f %10.3f\n", bGdiPlus ? "GDI+ back end" : "GDI back end", Median(measure),
               Median(arrange), Median(render));
        // The grid has 244 labels in three sizes. Measured once in each of 21 rounds they make
        // 5124 requests, and with one shared font for each size 5121 of them are hits.
        printf("  font cache: %d requests, %zu fonts, %d hits\n", g_nFontRequests, g_fonts.size(),
               g_nFontRequests - static_cast<int>(g_fonts.size()));
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hDC);
    }
    pContext->SetGdiPlusPreferred(TRUE);
    return 0;
}

int RunWindow()
{
    const HINSTANCE hInstance = ::GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = &FrameProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = L"MarkupDemoFrame";
    ::RegisterClassW(&wc);
    // The same structure is registered again with only procedure and name changed, so the panes
    // share the frame's background brush and cursor.
    wc.lpfnWndProc = &PaneProc;
    wc.lpszClassName = L"MarkupDemoPane";
    ::RegisterClassW(&wc);

    HWND hFrame = ::CreateWindowExW(0, L"MarkupDemoFrame", L"Markup demo: GDI (left), GDI+ (right)",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 640, 300, nullptr, nullptr,
                                    hInstance, nullptr);
    Pane panes[2];
    for (int i = 0; i < 2; ++i) {
        panes[i].pContext = new CKTKMarkupContext;
        panes[i].pContext->SetGdiPlusPreferred(i == 1);
        panes[i].pRoot = Build(panes[i].pContext, kWindowTree);
        if (!panes[i].pRoot)
            return 1;
        // The panes start at x 4 and 316 and are 304 wide, which leaves 8 pixels between them.
        HWND hPane = ::CreateWindowExW(0, L"MarkupDemoPane", nullptr, WS_CHILD | WS_VISIBLE, 4 + i * 312, 4, 304,
                                       250, hFrame, nullptr, hInstance, nullptr);
        ::SetWindowLongPtrW(hPane, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&panes[i]));
        // The pane window exists only now, so the context learns its owner after the tree is
        // built.
        panes[i].pContext->SetOwnerWindow(hPane);
    }
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    for (Pane& pane : panes) {
        // The tree goes before its context. The loop has ended by now and the panes were destroyed
        // with the frame, so PaneProc no longer uses either.
        pane.pRoot->Release();
        pane.pContext->Release();
    }
    return 0;
}
