/*
 * Turns mouse notifications into a press, a hover look and a click. Two states run side by side:
 * m_bPushed spans the whole press, from button down to release or lost capture, while the
 * IsPressed property follows the pointer and drops when it moves outside. OnMouseLeftButtonDown
 * starts the press, the enter and leave handlers only change its look, and both endings go through
 * SetPressed, which also settles a hover that was held back.
 */
#include "toolkit/markup/MarkupButtons.h"

#include "toolkit/foundation/WinThemeWrapper.h"
#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupRoutedEvent.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

CKTKMarkupRoutedEvent* CKTKMarkupButtonBase::m_pClickEvent = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupButtonBase::m_pIsPressedProperty = nullptr;

void CKTKMarkupButtonBase::RegisterProperties()
{
    m_pClickEvent = CKTKMarkupRoutedEvent::RegisterRoutedEvent(L"Click", CKTKMarkupRoutedEvent::routingBubble, type);
    m_pIsPressedProperty = CKTKMarkupDependencyProperty::Register(L"IsPressed", CKTKMarkupBool::type, type,
        new CKTKMarkupPropertyMetadata(CKTKMarkupBool::CreateFalseValue(),
                                       CKTKMarkupPropertyMetadata::flagAffectsArrange));
}

CKTKMarkupButtonBase::CKTKMarkupButtonBase() : m_pThemeButton(std::make_unique<CKTKWinThemeWrapper>(TRUE))
{
    SetValue(m_pFocusableProperty, CKTKMarkupBool::CreateTrueValue());
}

// Defaulted here and not in the header because the unique_ptr needs the complete
// CKTKWinThemeWrapper to delete it, and the header only declares that class.
CKTKMarkupButtonBase::~CKTKMarkupButtonBase() = default;

BOOL CKTKMarkupButtonBase::IsPressed() const
{
    const CKTKMarkupObject* pValue = GetValue(m_pIsPressedProperty);
    return pValue && BOOL(*static_cast<const CKTKMarkupBool*>(pValue));
}

BOOL CKTKMarkupButtonBase::IsEnabled() const
{
    const CKTKMarkupObject* pValue = GetValue(m_pIsEnabledProperty);
    // No value counts as enabled, the opposite of IsPressed, where no value means not pressed.
    return !pValue || BOOL(*static_cast<const CKTKMarkupBool*>(pValue));
}

CKTKMarkupObject* CKTKMarkupButtonBase::GetLocalValue(const CKTKMarkupDependencyProperty* pProperty) const
{
    // The null test matters before registration, when m_pForegroundProperty is null too and a null
    // pProperty would match it.
    if (pProperty != m_pForegroundProperty || !pProperty || IsEnabled())
        return CKTKMarkupContentControl::GetLocalValue(pProperty);
    if (!m_disabledForeground)
        m_disabledForeground.Reset(new CKTKMarkupSolidColorBrush(::GetSysColor(COLOR_GRAYTEXT)));
    return m_disabledForeground.Get();
}

void CKTKMarkupButtonBase::OnPropertyChanged(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pOldValue,
                                             CKTKMarkupObject* pNewValue)
{
    CKTKMarkupContentControl::OnPropertyChanged(pProperty, pOldValue, pNewValue);
    // GetLocalValue answers a different Foreground once this value flips, without that property
    // being set, so the redraw has to be asked for here.
    if (pProperty == m_pIsEnabledProperty)
        InvalidateVisual();
}

BOOL CKTKMarkupButtonBase::IsThemed() const
{
    return m_pThemeButton->GetThemeHandle() && m_pThemeButton->IsAppThemed();
}

BOOL CKTKMarkupButtonBase::IsPointerOver(CKTKMarkupMouseEventArgs* pArgs)
{
    POINT pt{};
    if (pArgs) {
        pt = pArgs->GetPosition(this);
    } else {
        // No mouse message (the capture went elsewhere): the cursor's place.
        CKTKMarkupMouseEventArgs cursor;
        ::GetCursorPos(&pt);
        if (m_pMarkupContext && m_pMarkupContext->GetOwnerWindow())
            ::ScreenToClient(m_pMarkupContext->GetOwnerWindow(), &pt);
        cursor.m_x = pt.x;
        cursor.m_y = pt.y;
        // Going through an args object gives the cursor the same conversion to button coordinates
        // as a real event.
        pt = cursor.GetPosition(this);
    }
    // Half open: a width of 80 takes x from 0 to 79.
    return pt.x >= 0 && pt.y >= 0 && pt.x < m_szRenderSize.cx && pt.y < m_szRenderSize.cy;
}

void CKTKMarkupButtonBase::SetPressed(CKTKMarkupMouseEventArgs* pArgs, BOOL bPressed)
{
    if (bPressed) {
        if (m_bPushed)
            return;
        m_bPushed = TRUE;
        SetValue(m_pIsPressedProperty, CKTKMarkupBool::CreateTrueValue());
        return;
    }
    // Releasing the capture may already have ended the press through OnLostMouseCapture; the
    // second call then stops here.
    if (!m_bPushed)
        return;
    m_bPushed = FALSE;
    SetValue(m_pIsPressedProperty, nullptr);
    // Released outside: the leave that came while pressed kept the hover.
    if (IsMouseOver() && !IsPointerOver(pArgs)) {
        SetValue(m_pIsMouseOverProperty, nullptr);
        InvalidateVisual();
    }
}

void CKTKMarkupButtonBase::OnMouseEnter(CKTKMarkupMouseEventArgs* pArgs)
{
    m_bMouseOver = TRUE;
    if (m_bPushed) {
        // Press, drag out and back in: IsPressed goes TRUE, FALSE, TRUE while m_bPushed stays
        // TRUE. The base call is skipped because the leave did not reach the base either.
        SetValue(m_pIsPressedProperty, CKTKMarkupBool::CreateTrueValue());
        return;
    }
    CKTKMarkupContentControl::OnMouseEnter(pArgs);
    InvalidateVisual();
}

void CKTKMarkupButtonBase::OnMouseLeave(CKTKMarkupMouseEventArgs* pArgs)
{
    m_bMouseOver = FALSE;
    if (m_bPushed) {
        // Looks released while the pointer is outside.
        SetValue(m_pIsPressedProperty, nullptr);
        return;
    }
    CKTKMarkupContentControl::OnMouseLeave(pArgs);
    InvalidateVisual();
}

void CKTKMarkupButtonBase::OnMouseLeftButtonDown(CKTKMarkupMouseButtonEventArgs* pArgs)
{
    // Set before the enabled test, so a press on a disabled button counts as handled as well.
    pArgs->m_bHandled = TRUE;
    if (!IsEnabled())
        return;
    Focus();
    SetPressed(pArgs, TRUE);
    CaptureMouse();
}

void CKTKMarkupButtonBase::OnMouseLeftButtonUp(CKTKMarkupMouseButtonEventArgs* pArgs)
{
    if (!m_bPushed)
        return;
    ReleaseMouseCapture();
    SetPressed(pArgs, FALSE);
    // OnClick comes after the press has ended, so handlers see a released button; a release
    // outside ends the press without a click.
    if (IsPointerOver(pArgs))
        OnClick();
    pArgs->m_bHandled = TRUE;
}

void CKTKMarkupButtonBase::OnLostMouseCapture(CKTKMarkupMouseEventArgs* /*pArgs*/)
{
    SetPressed(nullptr, FALSE);
}

void CKTKMarkupButtonBase::OnClick()
{
    CKTKMarkupPtr<CKTKMarkupRoutedEventArgs> args(new CKTKMarkupRoutedEventArgs(m_pClickEvent, this));
    RaiseEvent(args.Get());
}
