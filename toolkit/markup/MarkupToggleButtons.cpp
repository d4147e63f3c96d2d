/*
 * Implements the state, layout and drawing of check boxes and radio buttons. A click runs
 * OnToggle, which sets the IsChecked property; the property's change callback then picks the
 * matching routed event and hands it to OnChecked, OnUnchecked or OnIndeterminate to be raised.
 * Setting the property from code or markup takes the same path, so the property is the only place
 * the state is kept. Both controls share the glyph helpers, which reserve a strip on the left for
 * the glyph and lay the content out beside it. RegisterProperties must run before the static
 * events and properties are used.
 */
#include "toolkit/markup/MarkupButtons.h"

#include "toolkit/foundation/WinThemeWrapper.h"
#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupRoutedEvent.h"
#include "toolkit/markup/MarkupThickness.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>

namespace {

// Width kept free at the left edge; with a glyph of 13 it leaves 3 pixels before the content area.
constexpr int kGlyphSpace = 16;
constexpr int kGlyphSize = 13;
// Part numbers in the "BUTTON" theme class that MeasureBesideGlyph opens.
constexpr int kRadioPart = 2;
constexpr int kCheckBoxPart = 3;

} // namespace

CKTKMarkupRoutedEvent* CKTKMarkupToggleButton::m_pCheckedEvent = nullptr;
CKTKMarkupRoutedEvent* CKTKMarkupToggleButton::m_pUncheckedEvent = nullptr;
CKTKMarkupRoutedEvent* CKTKMarkupToggleButton::m_pIndeterminateEvent = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupToggleButton::m_pIsCheckedProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupToggleButton::m_pIsThreeStateProperty = nullptr;

void CKTKMarkupToggleButton::RegisterProperties()
{
    using Metadata = CKTKMarkupPropertyMetadata;
    m_pCheckedEvent = CKTKMarkupRoutedEvent::RegisterRoutedEvent(L"Checked", CKTKMarkupRoutedEvent::routingBubble,
                                                                 type);
    m_pUncheckedEvent = CKTKMarkupRoutedEvent::RegisterRoutedEvent(L"Unchecked",
                                                                   CKTKMarkupRoutedEvent::routingBubble, type);
    m_pIndeterminateEvent = CKTKMarkupRoutedEvent::RegisterRoutedEvent(L"Indeterminate",
                                                                       CKTKMarkupRoutedEvent::routingBubble, type);
    // The callback turns each change of state into an event. A change affects rendering only, as
    // the glyph takes the same room in every state.
    m_pIsCheckedProperty = CKTKMarkupDependencyProperty::Register(L"IsChecked", CKTKMarkupEnum::type, type,
        new Metadata(CKTKMarkupEnum::CreateValue(checkFalse), &CKTKMarkupBuilder::ConvertIsChecked,
                     &CKTKMarkupToggleButton::OnIsCheckedChanged, Metadata::flagAffectsRender));
    // Read only when a click toggles the button: changing it leaves the present state alone, and
    // SetChecked accepts checkIndeterminate without it.
    m_pIsThreeStateProperty = CKTKMarkupDependencyProperty::Register(L"IsThreeState", CKTKMarkupBool::type, type,
        new Metadata(CKTKMarkupBool::CreateFalseValue(), Metadata::flagAffectsRender));
}

int CKTKMarkupToggleButton::GetChecked() const
{
    return GetEnumValue(m_pIsCheckedProperty, checkFalse);
}

void CKTKMarkupToggleButton::SetChecked(int nState)
{
    SetValue(m_pIsCheckedProperty, CKTKMarkupEnum::CreateValue(nState));
}

void CKTKMarkupToggleButton::OnClick()
{
    // Toggled first, so that the base class handles the click with the new state already in place.
    OnToggle();
    CKTKMarkupButtonBase::OnClick();
}

void CKTKMarkupToggleButton::OnToggle()
{
    const CKTKMarkupObject* pThreeState = GetValue(m_pIsThreeStateProperty);
    // A missing value counts as two-state.
    const BOOL bThreeState = pThreeState && BOOL(*static_cast<const CKTKMarkupBool*>(pThreeState));
    // The cycle is unchecked, checked, then indeterminate if three states are allowed, and back to
    // unchecked.
    switch (GetChecked()) {
    case checkTrue:
        SetChecked(bThreeState ? checkIndeterminate : checkFalse);
        break;
    case checkIndeterminate:
        SetChecked(checkFalse);
        break;
    default:
        SetChecked(checkTrue);
        break;
    }
}

void CKTKMarkupToggleButton::OnIsCheckedChanged(CKTKMarkupObject* pObject, CKTKMarkupPropertyChangedEventArgs* e)
{
    // Markup may set an owner-qualified "IsChecked" on any object.
    if (!pObject->IsKindOf(type))
        return;
    auto* pButton = static_cast<CKTKMarkupToggleButton*>(pObject);
    // A null new value counts as unchecked, and so does any number other than checkTrue and
    // checkIndeterminate.
    const int nState = e->m_pNewValue ? int(*static_cast<const CKTKMarkupEnum*>(e->m_pNewValue)) : checkFalse;
    CKTKMarkupRoutedEvent* pEvent = nState == checkTrue            ? m_pCheckedEvent
                                    : nState == checkIndeterminate ? m_pIndeterminateEvent
                                                                   : m_pUncheckedEvent;
    // The smart pointer keeps the arguments alive until the event has been handled.
    CKTKMarkupPtr<CKTKMarkupRoutedEventArgs> args(new CKTKMarkupRoutedEventArgs(pEvent, pButton));
    if (nState == checkTrue)
        pButton->OnChecked(args.Get());
    else if (nState == checkIndeterminate)
        pButton->OnIndeterminate(args.Get());
    else
        pButton->OnUnchecked(args.Get());
}

void CKTKMarkupToggleButton::OnChecked(CKTKMarkupRoutedEventArgs* pArgs)
{
    RaiseEvent(pArgs);
}

void CKTKMarkupToggleButton::OnUnchecked(CKTKMarkupRoutedEventArgs* pArgs)
{
    RaiseEvent(pArgs);
}

void CKTKMarkupToggleButton::OnIndeterminate(CKTKMarkupRoutedEventArgs* pArgs)
{
    RaiseEvent(pArgs);
}

SIZE CKTKMarkupToggleButton::MeasureBesideGlyph(CKTKMarkupDrawingContext* pDC, int nAvailableWidth,
                                                int nAvailableHeight, BOOL bGlyphHeightWithoutContent)
{
    // The OnRender methods draw with this theme object but do not open it themselves, so it is
    // opened while measuring.
    m_pThemeButton->OpenThemeData(nullptr, L"BUTTON");
    CKTKMarkupPtr<CKTKMarkupThickness> padding(GetThickness(m_pPaddingProperty));
    // In 64 bits: sides set in code may be anywhere in the int range.
    const int nExtraWidth = KTKClampToInt(0LL + padding->left + padding->right + kGlyphSpace);
    const int nExtraHeight = KTKClampToInt(0LL + padding->top + padding->bottom);
    CKTKMarkupVisual* pContent = GetVisualChild(0);
    // Without an element as content only the padding and the glyph strip count. The flag decides
    // whether the height is also raised to the glyph's 13 pixels; radio buttons ask for this and
    // check boxes do not.
    if (!pContent || !pContent->IsKindOf(CKTKMarkupUIElement::type))
        return {nExtraWidth, bGlyphHeightWithoutContent ? std::max(nExtraHeight, kGlyphSize) : nExtraHeight};
    auto* pElement = static_cast<CKTKMarkupUIElement*>(pContent);
    // The room offered to the content never falls below zero: 10 available with 20 extra gives 0.
    pElement->Measure(pDC, KTKClampToInt(std::max(0LL + nAvailableWidth - nExtraWidth, 0LL)),
                      KTKClampToInt(std::max(0LL + nAvailableHeight - nExtraHeight, 0LL)));
    const SIZE szContent = pElement->GetDesiredSize();
    // Content of 50 by 6 with extras of 20 and 4 gives 70 by 13, since the glyph's height wins
    // over 10.
    return {KTKClampToInt(0LL + szContent.cx + nExtraWidth),
            std::max(KTKClampToInt(0LL + szContent.cy + nExtraHeight), kGlyphSize)};
}

void CKTKMarkupToggleButton::ArrangeBesideGlyph(int nFinalWidth, int nFinalHeight)
{
    CKTKMarkupVisual* pContent = GetVisualChild(0);
    if (!pContent || !pContent->IsKindOf(CKTKMarkupUIElement::type))
        return;
    CKTKMarkupPtr<CKTKMarkupThickness> padding(GetThickness(m_pPaddingProperty));
    // The same padding and glyph strip as in MeasureBesideGlyph are taken off here; the two must
    // stay in step.
    RECT rc = DeflateRect({0, 0, nFinalWidth, nFinalHeight}, padding.Get());
    // The left edge stops at the right one: a width of 10 without padding gives left 10 and an
    // empty rectangle, not an inverted one. If padding has already pushed left beyond right, left
    // stays put.
    rc.left = KTKClampToInt(std::min(0LL + rc.left + kGlyphSpace, 0LL + std::max(rc.right, rc.left)));
    static_cast<CKTKMarkupUIElement*>(pContent)->Arrange(rc);
}

void CKTKMarkupToggleButton::RenderGlyphFocusVisual(CKTKMarkupDrawingContext* pDC)
{
    // The focus rectangle surrounds the content, so without content there is none.
    if (!HasContentObject())
        return;
    // Starts one pixel before the content strip, at 15, and so stays clear of the glyph, which
    // ends at 13.
    RECT rc{kGlyphSpace - 1, 0, m_szRenderSize.cx, m_szRenderSize.cy};
    HDC hDC = pDC->GetDC();
    // DrawFocusRect depends on the DC's text and background colours. They are fixed to white and
    // black for the call and restored before the DC is released.
    const COLORREF clrOldText = ::SetTextColor(hDC, RGB(255, 255, 255));
    const COLORREF clrOldBack = ::SetBkColor(hDC, RGB(0, 0, 0));
    ::DrawFocusRect(hDC, &rc);
    ::SetBkColor(hDC, clrOldBack);
    ::SetTextColor(hDC, clrOldText);
    pDC->ReleaseDC(hDC);
}

int CKTKMarkupToggleButton::GetGlyphState() const
{
    // The order sets the priority: disabled beats pressed, and pressed beats hovered.
    return !IsEnabled() ? 4 : IsPressed() ? 3 : IsMouseOver() ? 2 : 1;
}

RECT CKTKMarkupToggleButton::GetGlyphRect() const
{
    // Centred vertically in 13 rows: a height of 20 gives a middle of 10 and rows 4 up to, but not
    // including, 17.
    const int nMiddle = m_szRenderSize.cy / 2;
    return {0, nMiddle - 6, kGlyphSize, nMiddle + 7};
}

SIZE CKTKMarkupCheckBox::MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight)
{
    return MeasureBesideGlyph(pDC, nAvailableWidth, nAvailableHeight, FALSE);
}

SIZE CKTKMarkupCheckBox::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    ArrangeBesideGlyph(nFinalWidth, nFinalHeight);
    return {nFinalWidth, nFinalHeight};
}

void CKTKMarkupCheckBox::OnRenderFocusVisual(CKTKMarkupDrawingContext* pDC)
{
    RenderGlyphFocusVisual(pDC);
}

void CKTKMarkupCheckBox::OnRender(CKTKMarkupDrawingContext* pDC)
{
    RECT rc = GetGlyphRect();
    const int nChecked = GetChecked();
    HDC hDC = pDC->GetDC();
    if (IsThemed()) {
        // Each check state has a block of four theme states: unchecked 1 to 4, checked 5 to 8,
        // indeterminate 9 to 12. A hovered, checked box is 2 + 4 = 6.
        const int nState = GetGlyphState() + (nChecked == checkTrue ? 4 : nChecked == checkIndeterminate ? 8 : 0);
        m_pThemeButton->DrawThemeBackground(hDC, kCheckBoxPart, nState, &rc, nullptr);
    } else {
        UINT nFlags = DFCS_BUTTONCHECK;
        if (nChecked == checkTrue)
            nFlags |= DFCS_CHECKED;
        else if (nChecked == checkIndeterminate)
            nFlags |= DFCS_BUTTON3STATE | DFCS_CHECKED;
        if (IsPressed())
            nFlags |= DFCS_PUSHED;
        ::DrawFrameControl(hDC, &rc, DFC_BUTTON, nFlags);
    }
    pDC->ReleaseDC(hDC);
}

SIZE CKTKMarkupRadioButton::MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth,
                                            int nAvailableHeight)
{
    return MeasureBesideGlyph(pDC, nAvailableWidth, nAvailableHeight, TRUE);
}

SIZE CKTKMarkupRadioButton::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    ArrangeBesideGlyph(nFinalWidth, nFinalHeight);
    return {nFinalWidth, nFinalHeight};
}

void CKTKMarkupRadioButton::OnRenderFocusVisual(CKTKMarkupDrawingContext* pDC)
{
    RenderGlyphFocusVisual(pDC);
}

void CKTKMarkupRadioButton::OnRender(CKTKMarkupDrawingContext* pDC)
{
    RECT rc = GetGlyphRect();
    // A radio button has no indeterminate look, so that state is drawn as checked.
    const BOOL bChecked = GetChecked() != checkFalse;
    HDC hDC = pDC->GetDC();
    if (IsThemed()) {
        // Two blocks of four states: 1 to 4 unchecked, 5 to 8 checked.
        m_pThemeButton->DrawThemeBackground(hDC, kRadioPart, GetGlyphState() + (bChecked ? 4 : 0), &rc, nullptr);
    } else {
        UINT nFlags = DFCS_BUTTONRADIO;
        if (bChecked)
            nFlags |= DFCS_CHECKED;
        if (IsPressed())
            nFlags |= DFCS_PUSHED;
        ::DrawFrameControl(hDC, &rc, DFC_BUTTON, nFlags);
    }
    pDC->ReleaseDC(hDC);
}

void CKTKMarkupRadioButton::OnToggle()
{
    // A click never unchecks a radio button.
    SetChecked(checkTrue);
}

// The group is made up of the radio buttons that are direct visual children of the same parent.
// Siblings are cleared before the event is raised, so a handler of Checked on this button finds
// them already unchecked. A button without a parent only raises its event.
void CKTKMarkupRadioButton::OnChecked(CKTKMarkupRoutedEventArgs* pArgs)
{
    if (CKTKMarkupVisual* pParent = GetVisualParent()) {
        for (int i = 0; i < pParent->GetVisualChildrenCount(); ++i) {
            CKTKMarkupVisual* pChild = pParent->GetVisualChild(i);
            if (pChild == this || !pChild || !pChild->IsKindOf(CKTKMarkupRadioButton::type))
                continue;
            auto* pRadio = static_cast<CKTKMarkupRadioButton*>(pChild);
            // An indeterminate sibling is cleared as well. Clearing goes through the property
            // callback to the sibling's OnUnchecked, not to OnChecked, so it does not start this
            // loop again.
            if (pRadio->GetChecked() != checkFalse)
                pRadio->SetChecked(checkFalse);
        }
    }
    RaiseEvent(pArgs);
}
