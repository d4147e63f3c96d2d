#pragma once
// The toolkit's way into the markup engine: a context per owner, markup
// text parsed into an element tree kept by the owner, measured and drawn
// when needed, released when the text changes. No function reports
// errors or lets one escape into the caller's paint code: a text that
// does not parse gives a null tree, which measures (0, 0) and draws
// nothing.

#include <windows.h>

class CKTKMarkupContext;
class CKTKMarkupUIElement;

// A new context (the caller owns its reference).
CKTKMarkupContext* KTKCreateMarkupContext(HWND hWndOwner);
void KTKReleaseMarkupContext(CKTKMarkupContext** ppContext);
// The root of the tree (the caller's), or null.
CKTKMarkupUIElement* KTKParseMarkupText(CKTKMarkupContext* pContext, LPCSTR lpszText);
CKTKMarkupUIElement* KTKParseMarkupText(CKTKMarkupContext* pContext, LPCWSTR lpszText);
void KTKReleaseMarkupElement(CKTKMarkupUIElement** ppElement);
// Borrowed; null for a null element.
CKTKMarkupContext* KTKGetMarkupElementContext(CKTKMarkupUIElement* pElement);
SIZE KTKMeasureMarkupElement(CKTKMarkupUIElement* pElement, int nAvailableWidth, int nAvailableHeight);
void KTKRenderMarkupElement(CKTKMarkupUIElement* pElement, HDC hDC, LPCRECT lpRect);
// A null font and a colour of -1 are left as they are.
void KTKSetMarkupDefaultFont(CKTKMarkupContext* pContext, HFONT hFont, COLORREF clrText);
