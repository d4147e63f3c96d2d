/*
 * Builds markup from text against one shared context, and gives tests a bitmap whose pixels can be
 * read and a real window to send messages to. A build runs a builder over the text's bytes and
 * carries the root and the last error away in its result. The window's Post queues a message with
 * a marker behind it and dispatches until WindowProc meets the marker; by then WindowProc has
 * passed the message to the context and stored the answer.
 */
#include "markup_test_support.h"

#include "toolkit/markup/MarkupParser.h"

#include "toolkit/foundation/AlphaBitmaps.h"

namespace markup_test {

namespace {

CKTKMarkupContext* g_pContext = nullptr;
constexpr UINT kPostedDone = WM_APP + 77;

} // namespace

CKTKMarkupContext* GetContext()
{
    if (!g_pContext)
        g_pContext = new CKTKMarkupContext;
    return g_pContext;
}

void ReleaseContext()
{
    if (g_pContext)
        g_pContext->Release();
    g_pContext = nullptr;
}

BuildResult Build(const std::string& text, CKTKMarkupContext* pContext)
{
    CKTKMarkupParser parser;
    const auto* pText = reinterpret_cast<const BYTE*>(text.data());
    // The end pointer is one past the last byte, and no terminating zero is included.
    parser.SetBuffer(pText, pText + text.size());
    CKTKMarkupBuilder builder(pContext ? pContext : GetContext());
    BuildResult result;
    result.root.Reset(builder.Parse(&parser));
    result.error = builder.GetLastError();
    return result;
}

CTestBitmap::CTestBitmap(int nWidth, int nHeight, COLORREF clrFill)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_hDC(::CreateCompatibleDC(nullptr))
{
    void* pvBits = nullptr;
    m_hBitmap = KTKCreateDIBSection32(m_hDC, nWidth, nHeight, &pvBits);
    m_pBits = static_cast<DWORD*>(pvBits);
    // The previous bitmap is kept because the destructor must select it back: GDI does not delete
    // a bitmap that is still selected into a DC.
    m_hOldBitmap = ::SelectObject(m_hDC, m_hBitmap);
    Fill(clrFill);
}

CTestBitmap::~CTestBitmap()
{
    ::SelectObject(m_hDC, m_hOldBitmap);
    ::DeleteObject(m_hBitmap);
    ::DeleteDC(m_hDC);
}

COLORREF CTestBitmap::GetPixel(int x, int y) const
{
    ::GdiFlush();
    // Rows are stored bottom up. With width 4 and height 10, pixel (1, 0) is at (10 - 1 - 0) * 4 +
    // 1 = 37. Neither x nor y is checked against the size.
    const DWORD dw = m_pBits[static_cast<size_t>(m_nHeight - 1 - y) * m_nWidth + x];
    return RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF);
}

void CTestBitmap::Fill(COLORREF clr)
{
    // Opaque text output with an empty string paints just the rectangle in the background colour,
    // which stays set on the DC.
    const RECT rc{0, 0, m_nWidth, m_nHeight};
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
}

bool CTestBitmap::SameAs(const CTestBitmap& other) const
{
    // Equal sizes keep GetPixel in range for both bitmaps.
    if (m_nWidth != other.m_nWidth || m_nHeight != other.m_nHeight)
        return false;
    for (int y = 0; y < m_nHeight; ++y) {
        for (int x = 0; x < m_nWidth; ++x) {
            if (GetPixel(x, y) != other.GetPixel(x, y))
                return false;
        }
    }
    return true;
}

CTestHostWindow::CTestHostWindow(CKTKMarkupContext* pContext, int nWidth, int nHeight) : m_pContext(pContext)
{
    // A window class can be registered only once, so the static keeps the atom for later windows.
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &WindowProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"MarkupTestHost";
        wc.style = CS_DBLCLKS;
        return ::RegisterClassW(&wc);
    }();
    m_hWnd = ::CreateWindowExW(0, MAKEINTATOM(atom), L"markup", WS_POPUP | WS_VISIBLE, 0, 0, nWidth, nHeight,
                               nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    pContext->SetOwnerWindow(m_hWnd);
}

CTestHostWindow::~CTestHostWindow()
{
    m_pContext->SetOwnerWindow(nullptr);
    ::DestroyWindow(m_hWnd);
}

BOOL CTestHostWindow::Post(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_bHandled = FALSE;
    m_bLastAnswer = FALSE;
    m_nPostedMessage = message;
    ::PostMessageW(m_hWnd, message, wParam, lParam);
    ::PostMessageW(m_hWnd, kPostedDone, 0, 0);
    MSG msg;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop too.
    while (!m_bHandled && ::GetMessageW(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessageW(&msg);
    return m_bLastAnswer;
}

LRESULT CALLBACK CTestHostWindow::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* pHost = reinterpret_cast<CTestHostWindow*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    // Messages sent while CreateWindowExW runs arrive before the user data is set.
    if (!pHost)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    if (message == kPostedDone) {
        pHost->m_bHandled = TRUE;
        return 0;
    }
    if (message == WM_KTK_MARKUPREDRAW) {
        ++pHost->m_nRedrawCount;
        return 0;
    }
    if (message == WM_PAINT)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    LRESULT lResult = 0;
    const BOOL bAnswer = pHost->m_pContext->OnWndMsg(pHost->m_pRoot, message, wParam, lParam, &lResult);
    // Other messages may arrive in between, so only the posted kind is recorded.
    if (message == pHost->m_nPostedMessage) {
        pHost->m_bLastAnswer = bAnswer;
        pHost->m_lastResult = lResult;
    }
    if (bAnswer)
        return lResult;
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

} // namespace markup_test
