#pragma once
// Building markup in tests: a context shared by the program's tests (made
// on first use, which registers every type's properties), and a build of
// an 8-bit text that keeps the root and the error text. Drawing in tests:
// a memory DC over a 32-bit DIB whose pixels can be read, and a host
// window that hands its messages to a context.

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupVisual.h"

#include <string>

namespace markup_test {

CKTKMarkupContext* GetContext();
// Releases the shared context; the next GetContext makes a new one.
void ReleaseContext();

struct BuildResult {
    CKTKMarkupPtr<CKTKMarkupUIElement> root;
    std::wstring error;
};

BuildResult Build(const std::string& text, CKTKMarkupContext* pContext = nullptr);

// A width by height 32-bit DIB selected into a memory DC.
class CTestBitmap {
public:
    CTestBitmap(int nWidth, int nHeight, COLORREF clrFill = RGB(255, 255, 255));
    CTestBitmap(const CTestBitmap&) = delete;
    CTestBitmap& operator=(const CTestBitmap&) = delete;
    ~CTestBitmap();

    HDC GetDC() const { return m_hDC; }
    // The pixel at column x, row y (0 = top) as RGB.
    COLORREF GetPixel(int x, int y) const;
    void Fill(COLORREF clr);
    // TRUE when every pixel equals the other bitmap's.
    bool SameAs(const CTestBitmap& other) const;

    int m_nWidth;
    int m_nHeight;

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOldBitmap;
    DWORD* m_pBits = nullptr;
};

// A visible window whose mouse messages go to the context's OnWndMsg with
// the given root; it counts WM_KTK_MARKUPREDRAW.
class CTestHostWindow {
public:
    CTestHostWindow(CKTKMarkupContext* pContext, int nWidth = 200, int nHeight = 200);
    CTestHostWindow(const CTestHostWindow&) = delete;
    CTestHostWindow& operator=(const CTestHostWindow&) = delete;
    ~CTestHostWindow();

    HWND GetHwnd() const { return m_hWnd; }
    void SetRoot(CKTKMarkupInputElement* pRoot) { m_pRoot = pRoot; }
    // Posts the message and runs the thread's queue until it is handled;
    // answers what the context answered.
    BOOL Post(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL MoveTo(int x, int y) { return Post(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

    int m_nRedrawCount = 0;
    LRESULT m_lastResult = 0;

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
    CKTKMarkupContext* m_pContext;
    CKTKMarkupInputElement* m_pRoot = nullptr;
    BOOL m_bHandled = FALSE;
    UINT m_nPostedMessage = 0;
    BOOL m_bLastAnswer = FALSE;
};

} // namespace markup_test
