/*
 * Sizes, places and paints a push button around a single content element. Measuring adds padding
 * and a fixed edge space to the content's size, and arranging takes the same amounts off again,
 * shifting the content while a classic or coloured button is pressed. Painting picks one of three
 * looks: edges derived from the background brush, the system theme, or the classic system colours.
 * Measuring also opens the theme that painting draws with.
 */
#include "toolkit/markup/MarkupButtons.h"

#include "toolkit/foundation/ColorFunctions.h"
#include "toolkit/foundation/WinThemeWrapper.h"
#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupThickness.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>

namespace {

constexpr int kEdgeSpace = 4;
constexpr int kPushButtonPart = 1;

COLORREF WithLightness(DWORD dwHLS, int nLightness)
{
    // Lightness sits in bits 16 to 23, and the low 16 bits are kept: 0x00804020 with lightness
    // 0xB8 becomes 0x00B84020.
    return KTKColorHLSToRGB((dwHLS & 0x00FFFF) | (DWORD(nLightness & 0xFF) << 16));
}

// Draws a frame one pixel thick inside the rectangle. The vertical sides leave out the first and
// last rows, which the horizontal ones have already filled.
void FrameSolidRect(CKTKMarkupDrawingContext* pDC, const RECT& rc, COLORREF clr)
{
    pDC->FillSolidRect({rc.left, rc.top, rc.right, rc.top + 1}, clr);
    pDC->FillSolidRect({rc.left, rc.bottom - 1, rc.right, rc.bottom}, clr);
    pDC->FillSolidRect({rc.left, rc.top + 1, rc.left + 1, rc.bottom - 1}, clr);
    pDC->FillSolidRect({rc.right - 1, rc.top + 1, rc.right, rc.bottom - 1}, clr);
}

} // namespace

SIZE CKTKMarkupButton::MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight)
{
    m_pThemeButton->OpenThemeData(nullptr, L"BUTTON");
    CKTKMarkupPtr<CKTKMarkupThickness> padding(GetThickness(m_pPaddingProperty));
    // In 64 bits: sides set in code may be anywhere in the int range.
    const int nExtraWidth = KTKClampToInt(0LL + padding->left + padding->right + 2 * kEdgeSpace);
    // With 1 of padding on both sides the extra is 1 + 1 + 2 * 4 = 10, so an available 50 leaves
    // 40 for the content. Less space than the extra leaves 0, not a negative size.
    const int nExtraHeight = KTKClampToInt(0LL + padding->top + padding->bottom + 2 * kEdgeSpace);
    CKTKMarkupVisual* pContent = GetVisualChild(0);
    if (!pContent || !pContent->IsKindOf(CKTKMarkupUIElement::type))
        return {nExtraWidth, nExtraHeight};
    auto* pElement = static_cast<CKTKMarkupUIElement*>(pContent);
    pElement->Measure(pDC, KTKClampToInt(std::max(0LL + nAvailableWidth - nExtraWidth, 0LL)),
                      KTKClampToInt(std::max(0LL + nAvailableHeight - nExtraHeight, 0LL)));
    const SIZE szContent = pElement->GetDesiredSize();
    return {KTKClampToInt(0LL + szContent.cx + nExtraWidth), KTKClampToInt(0LL + szContent.cy + nExtraHeight)};
}

SIZE CKTKMarkupButton::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    CKTKMarkupVisual* pContent = GetVisualChild(0);
    if (!pContent || !pContent->IsKindOf(CKTKMarkupUIElement::type))
        return {nFinalWidth, nFinalHeight};
    // A classic or coloured button pushes its content down-right.
    const long long nPush = IsPressed() && (!IsThemed() || GetValue(m_pBackgroundProperty)) ? 1 : 0;
    CKTKMarkupPtr<CKTKMarkupThickness> padding(GetThickness(m_pPaddingProperty));
    // In 64 bits: the final size and sides set in code may be anywhere in
    // the int range.
    const long long nLeft = std::min(nPush + padding->left, nPush + nFinalWidth);
    const long long nTop = std::min(nPush + padding->top, nPush + nFinalHeight);
    const long long nRight = std::max(nPush + nFinalWidth - padding->right, nLeft);
    const long long nBottom = std::max(nPush + nFinalHeight - padding->bottom, nTop);
    const RECT rc{KTKClampToInt(nLeft + kEdgeSpace), KTKClampToInt(nTop + kEdgeSpace),
                  KTKClampToInt(nRight - kEdgeSpace), KTKClampToInt(nBottom - kEdgeSpace)};
    static_cast<CKTKMarkupUIElement*>(pContent)->Arrange(rc);
    return {nFinalWidth, nFinalHeight};
}

void CKTKMarkupButton::OnRender(CKTKMarkupDrawingContext* pDC)
{
    const RECT rc{0, 0, m_szRenderSize.cx, m_szRenderSize.cy};
    const BOOL bPressed = IsPressed();
    COLORREF clrLight;
    COLORREF clrShadow;
    COLORREF clrDark;
    // A background brush takes precedence over the theme, so a coloured button gets hand-drawn
    // edges even when themes are on.
    if (CKTKMarkupObject* pBackground = GetValue(m_pBackgroundProperty)) {
        auto* pBrush = static_cast<CKTKMarkupBrush*>(pBackground);
        const DWORD dwHLS = KTKColorRGBToHLS(pBrush->GetBrushColor());
        const int nLightness = int((dwHLS >> 16) & 0xFF);
        // The light edge lies halfway between the brush's lightness and 240, the shadow at about
        // two thirds of it. Lightness 120 gives 180 and (240 + 1) / 3 = 80; the dark edge then
        // halves the shadow's red, green and blue.
        clrLight = WithLightness(dwHLS, (nLightness + 240) / 2);
        clrShadow = WithLightness(dwHLS, (nLightness * 2 + 1) / 3);
        clrDark = RGB(GetRValue(clrShadow) / 2, GetGValue(clrShadow) / 2, GetBValue(clrShadow) / 2);
        pDC->FillRectangle(rc, pBrush);
    } else if (IsThemed()) {
        // Being disabled outranks being pressed, which outranks the mouse being over the button.
        const int nState = !IsEnabled() ? 4 : bPressed ? 3 : IsMouseOver() ? 2 : 1;
        HDC hDC = pDC->GetDC();
        m_pThemeButton->DrawThemeBackground(hDC, kPushButtonPart, nState, &rc, nullptr);
        pDC->ReleaseDC(hDC);
        // The theme paints the border as well, so the edge drawing below is skipped.
        return;
    } else {
        clrLight = ::GetSysColor(COLOR_WINDOW);
        clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
        clrDark = ::GetSysColor(COLOR_3DDKSHADOW);
        pDC->FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
    }
    // The pressed look has no light side: a window frame colour outside and the shadow colour one
    // pixel further in.
    if (bPressed) {
        FrameSolidRect(pDC, rc, ::GetSysColor(COLOR_WINDOWFRAME));
        FrameSolidRect(pDC, {rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1}, clrShadow);
        return;
    }
    // The order matters at the corners: the dark lines come last and cover the light ones at the
    // top right and bottom left.
    pDC->FillSolidRect({rc.left, rc.top, rc.right, 1}, clrLight);
    pDC->FillSolidRect({rc.left, rc.top, rc.left + 1, rc.bottom}, clrLight);
    pDC->FillSolidRect({rc.left + 1, rc.bottom - 2, rc.right - 1, rc.bottom - 1}, clrShadow);
    pDC->FillSolidRect({rc.right - 2, rc.top + 1, rc.right - 1, rc.bottom - 1}, clrShadow);
    pDC->FillSolidRect({rc.left, rc.bottom - 1, rc.right - 1, rc.bottom}, clrDark);
    pDC->FillSolidRect({rc.right - 1, rc.top, rc.right, rc.bottom}, clrDark);
}

void CKTKMarkupButton::OnRenderFocusVisual(CKTKMarkupDrawingContext* pDC)
{
    RECT rc{0, 0, m_szRenderSize.cx, m_szRenderSize.cy};
    ::InflateRect(&rc, -3, -3);
    HDC hDC = pDC->GetDC();
    // DrawFocusRect builds its dotted XOR pattern from the text and background colours of the
    // device context. Fixing them to white and black makes the result independent of what was set
    // before, and the old colours go back before the context is released.
    const COLORREF clrOldText = ::SetTextColor(hDC, RGB(255, 255, 255));
    const COLORREF clrOldBack = ::SetBkColor(hDC, RGB(0, 0, 0));
    ::DrawFocusRect(hDC, &rc);
    ::SetBkColor(hDC, clrOldBack);
    ::SetTextColor(hDC, clrOldText);
    pDC->ReleaseDC(hDC);
}
