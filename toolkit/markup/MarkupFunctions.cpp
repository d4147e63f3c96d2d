/*
 * Offers the markup engine as plain functions: create a context, parse text into an element tree,
 * measure or render it, and release both. Parsing, measuring and rendering run guarded, so a
 * failure comes back as null, a zero size or an unfinished drawing instead of an exception.
 */
#include "toolkit/markup/MarkupFunctions.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupParser.h"
#include "toolkit/markup/MarkupVisual.h"

#include <cstring>
#include <cwchar>

namespace {

// Exceptions thrown as framework pointers are deleted; anything else is
// only caught.
template <class Function>
bool RunGuarded(Function function)
{
    try {
        function();
        return true;
    } catch (CException* pException) {
        pException->Delete();
    } catch (...) {
    }
    // Reached only after a caught exception; callers learn that the work failed, not why.
    return false;
}

// The root is assigned only once Parse has returned, so a failure partway yields null.
CKTKMarkupUIElement* ParseWith(CKTKMarkupContext* pContext, CKTKMarkupParser& parser)
{
    CKTKMarkupUIElement* pRoot = nullptr;
    if (!RunGuarded([&] {
            CKTKMarkupBuilder builder(pContext);
            pRoot = builder.Parse(&parser);
        })) {
        return nullptr;
    }
    return pRoot;
}

} // namespace

// The caller gets the new context and gives it back through KTKReleaseMarkupContext.
CKTKMarkupContext* KTKCreateMarkupContext(HWND hWndOwner)
{
    CKTKMarkupContext* pContext = new CKTKMarkupContext;
    pContext->SetOwnerWindow(hWndOwner);
    return pContext;
}

void KTKReleaseMarkupContext(CKTKMarkupContext** ppContext)
{
    // The caller's pointer is cleared after the release, so a second call does nothing.
    if (ppContext && *ppContext) {
        (*ppContext)->Release();
        *ppContext = nullptr;
    }
}

CKTKMarkupUIElement* KTKParseMarkupText(CKTKMarkupContext* pContext, LPCSTR lpszText)
{
    if (!pContext || !lpszText)
        return nullptr;
    CKTKMarkupParser parser;
    const BYTE* lpStart = reinterpret_cast<const BYTE*>(lpszText);
    // The end pointer lies on the terminator, which is not part of the text. Empty text still
    // reaches the parser; only null is turned away.
    parser.SetBuffer(lpStart, lpStart + std::strlen(lpszText));
    return ParseWith(pContext, parser);
}

CKTKMarkupUIElement* KTKParseMarkupText(CKTKMarkupContext* pContext, LPCWSTR lpszText)
{
    if (!pContext || !lpszText)
        return nullptr;
    CKTKMarkupParser parser;
    // The length counts wchar_t units, not bytes.
    parser.SetUnicodeBuffer(lpszText, static_cast<int>(std::wcslen(lpszText)));
    return ParseWith(pContext, parser);
}

void KTKReleaseMarkupElement(CKTKMarkupUIElement** ppElement)
{
    if (ppElement && *ppElement) {
        (*ppElement)->Release();
        *ppElement = nullptr;
    }
}

CKTKMarkupContext* KTKGetMarkupElementContext(CKTKMarkupUIElement* pElement)
{
    // No reference is added here, so the caller must not release the result on account of this
    // call.
    return pElement ? pElement->GetMarkupContext() : nullptr;
}

// Measures without a window or a caller's DC. Framework elements treat an available size of
// 1073741824 or more as unbounded.
SIZE KTKMeasureMarkupElement(CKTKMarkupUIElement* pElement, int nAvailableWidth, int nAvailableHeight)
{
    SIZE sz{0, 0};
    if (!pElement)
        return sz;
    if (!RunGuarded([&] {
            CKTKMarkupDrawingContext dc(pElement->GetMarkupContext());
            pElement->Measure(&dc, nAvailableWidth, nAvailableHeight);
            sz = pElement->GetDesiredSize();
        })) {
        return {0, 0};
    }
    return sz;
}

void KTKRenderMarkupElement(CKTKMarkupUIElement* pElement, HDC hDC, LPCRECT lpRect)
{
    if (!pElement || !hDC || !lpRect)
        return;
    RunGuarded([&] {
        CKTKMarkupDrawingContext dc(pElement->GetMarkupContext(), hDC);
        // Measured again for this rectangle, since Arrange relies on the measured sizes and an
        // earlier measure may have used another size.
        pElement->Measure(&dc, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top);
        pElement->Arrange(*lpRect);
        pElement->Render(&dc);
    });
}

void KTKSetMarkupDefaultFont(CKTKMarkupContext* pContext, HFONT hFont, COLORREF clrText)
{
    if (!pContext)
        return;
    LOGFONTW logFont{};
    // GetObjectW returns the number of bytes it stored, so a handle that is no font fails the
    // comparison and the default font stays. Only the description is passed on, not the handle.
    if (hFont && ::GetObjectW(hFont, sizeof(logFont), &logFont) == sizeof(logFont))
        pContext->SetDefaultFont(logFont);
    // A colour of -1 means keep the current one, so the font can be changed alone.
    if (clrText != static_cast<COLORREF>(-1))
        pContext->SetDefaultTextColor(clrText);
}
