/*
 * Gives the hyperlink its default look and turns a press and release of the left button into a
 * routed click. Registration borrows the buttons' click event and attaches a style whose trigger
 * changes the text colour under the mouse. At run time m_bPressed links the mouse handlers:
 * pressing sets it, leaving clears it, and a release raises the event only while it is set.
 */
#include "toolkit/markup/MarkupInline.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupButtons.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupRoutedEvent.h"
#include "toolkit/markup/MarkupStyle.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

namespace {

constexpr int kHandCursor = 32649;

// Underlined blue text with the hand cursor, red while under the mouse.
CKTKMarkupStyle* CreateHyperlinkStyle()
{
    // The SetValue calls below need the property pointers of the style and the trigger, which
    // registration fills in.
    for (CKTKMarkupType* pType : {CKTKMarkupStyle::type, CKTKMarkupTrigger::type, CKTKMarkupSolidColorBrush::type})
        pType->EnsurePropertiesRegistered();
    auto* pStyle = new CKTKMarkupStyle;
    CKTKMarkupSetterColection* pSetters = pStyle->GetSetters();
    pSetters->Add(new CKTKMarkupSetter(CKTKMarkupTextElement::m_pTextDecorationsProperty,
                                       CKTKMarkupEnum::CreateValue(1)));
    pSetters->Add(new CKTKMarkupSetter(CKTKMarkupTextElement::m_pForegroundProperty,
                                       new CKTKMarkupSolidColorBrush(RGB(0, 0, 255))));
    pSetters->Add(new CKTKMarkupSetter(CKTKMarkupInputElement::m_pCursorProperty, new CKTKMarkupInt(kHandCursor)));

    auto* pTrigger = new CKTKMarkupTrigger(CKTKMarkupInputElement::m_pIsMouseOverProperty,
                                           CKTKMarkupBool::CreateTrueValue());
    auto* pHoverSetters = new CKTKMarkupSetterColection;
    pHoverSetters->Add(new CKTKMarkupSetter(CKTKMarkupTextElement::m_pForegroundProperty,
                                            new CKTKMarkupSolidColorBrush(RGB(255, 0, 0))));
    pTrigger->SetValue(CKTKMarkupTrigger::m_pSettersProperty, pHoverSetters);
    auto* pTriggers = new CKTKMarkupTriggerCollection;
    pTriggers->Add(pTrigger);
    pStyle->SetValue(CKTKMarkupStyle::m_pTriggersProperty, pTriggers);
    return pStyle;
}

} // namespace

CKTKMarkupRoutedEvent* CKTKMarkupHyperlink::m_pClickEvent = nullptr;

void CKTKMarkupHyperlink::RegisterProperties()
{
    // The buttons' "Click", so that one handler serves both.
    CKTKMarkupButtonBase::type->EnsurePropertiesRegistered();
    m_pClickEvent = static_cast<CKTKMarkupRoutedEvent*>(CKTKMarkupButtonBase::m_pClickEvent->AddOwner(type));
    type->SetTypeStyle(CreateHyperlinkStyle());
}

void CKTKMarkupHyperlink::OnClick()
{
    CKTKMarkupPtr<CKTKMarkupRoutedEventArgs> args(new CKTKMarkupRoutedEventArgs(m_pClickEvent, this));
    RaiseEvent(args.Get());
}

void CKTKMarkupHyperlink::OnMouseLeftButtonDown(CKTKMarkupMouseButtonEventArgs* pArgs)
{
    m_bPressed = TRUE;
    pArgs->m_bHandled = TRUE;
}

void CKTKMarkupHyperlink::OnMouseLeftButtonUp(CKTKMarkupMouseButtonEventArgs* pArgs)
{
    // A release without a press on this link is no click, and the event stays unmarked.
    if (!m_bPressed)
        return;
    // Cleared before the handlers run, so one press gives one click even if a handler causes more
    // mouse input.
    m_bPressed = FALSE;
    OnClick();
    pArgs->m_bHandled = TRUE;
}

// Pressing, dragging out and releasing gives no click, even after moving back in, because the
// press is forgotten here.
void CKTKMarkupHyperlink::OnMouseLeave(CKTKMarkupMouseEventArgs* pArgs)
{
    m_bPressed = FALSE;
    CKTKMarkupSpan::OnMouseLeave(pArgs);
}
