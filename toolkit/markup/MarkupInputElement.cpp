/*
 * Gives input elements their properties, routed events, handler lists and mouse notifications, and
 * ties content elements to the layout of their host. A markup attribute that names an event is
 * turned into a counted delegate in the element's handler map, and RaiseEvent later runs those
 * lists up the logical parents and finally in the markup context. Capture, focus and cursor
 * changes go through the same context pointer, so an element without a context ignores them.
 * RegisterProperties must have run before elements are used, because the static property and event
 * pointers start out null.
 */
#include "toolkit/markup/MarkupInputElement.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupKeyboardNavigation.h"
#include "toolkit/markup/MarkupRoutedEvent.h"
#include "toolkit/markup/MarkupStyle.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"
#include "toolkit/markup/MarkupVisual.h"

CKTKMarkupDependencyProperty* CKTKMarkupInputElement::m_pCursorProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupInputElement::m_pIsMouseOverProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupInputElement::m_pResourcesProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupInputElement::m_pStyleProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupInputElement::m_pIsKeyboardFocusedProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupInputElement::m_pIsFocusableProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupInputElement::m_pToolTipProperty = nullptr;
CKTKMarkupRoutedEvent* CKTKMarkupInputElement::m_pMouseLeaveEvent = nullptr;
CKTKMarkupRoutedEvent* CKTKMarkupInputElement::m_pMouseEnterEvent = nullptr;
CKTKMarkupRoutedEvent* CKTKMarkupInputElement::m_pMouseLeftButtonUpEvent = nullptr;
CKTKMarkupRoutedEvent* CKTKMarkupInputElement::m_pMouseLeftButtonDownEvent = nullptr;
CKTKMarkupRoutedEvent* CKTKMarkupInputElement::m_pMouseRightButtonUpEvent = nullptr;
CKTKMarkupRoutedEvent* CKTKMarkupInputElement::m_pMouseRightButtonDownEvent = nullptr;
CKTKMarkupRoutedEvent* CKTKMarkupInputElement::m_pMouseMoveEvent = nullptr;
CKTKMarkupRoutedEvent* CKTKMarkupInputElement::m_pLostMouseCaptureEvent = nullptr;

CKTKMarkupHandlerMap::~CKTKMarkupHandlerMap()
{
    for (auto& entry : m_lists) {
        // Each pointer leaves the list before its Release, so the list never holds a delegate that
        // this Release may have destroyed.
        while (!entry.second.empty()) {
            CKTKMarkupDelegate* pDelegate = entry.second.back();
            entry.second.pop_back();
            pDelegate->Release();
        }
    }
}

// Appends, so handlers run in the order they were added. A delegate added twice for one event runs
// twice and needs two references, as the destructor releases each entry.
void CKTKMarkupHandlerMap::Add(CKTKMarkupRoutedEvent* pEvent, CKTKMarkupDelegate* pDelegate)
{
    m_lists[pEvent].push_back(pDelegate);
}

void CKTKMarkupHandlerMap::Run(CKTKMarkupRoutedEvent* pEvent, CKTKMarkupObject* pSender,
                               CKTKMarkupRoutedEventArgs* pArgs) const
{
    const auto it = m_lists.find(pEvent);
    if (it == m_lists.end())
        return;
    // The index and the size are read afresh on each pass, so a handler may add another one for
    // the same event: a reallocated vector does no harm, and the new handler runs in this same
    // pass.
    for (size_t i = 0; i < it->second.size(); ++i)
        it->second[i]->Execute(pSender, pArgs);
}

void CKTKMarkupInputElement::RegisterProperties()
{
    // The style type has to register first, since its "Resources" property is shared through
    // AddOwner below and its static pointer would otherwise still be null.
    CKTKMarkupStyle::type->EnsurePropertiesRegistered();
    // The default is null rather than some cursor, which lets OnQueryCursor tell an element
    // without a cursor from one that chose it.
    m_pCursorProperty = CKTKMarkupDependencyProperty::Register(L"Cursor", CKTKMarkupInt::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, &CKTKMarkupBuilder::ConvertCursor, &OnCursorChanged));
    m_pIsMouseOverProperty = CKTKMarkupDependencyProperty::Register(L"IsMouseOver", CKTKMarkupBool::type, type,
        new CKTKMarkupPropertyMetadata(CKTKMarkupBool::CreateFalseValue()));
    m_pResourcesProperty = CKTKMarkupStyle::m_pResourcesProperty->AddOwner(type);
    m_pStyleProperty = CKTKMarkupDependencyProperty::Register(L"Style", CKTKMarkupStyle::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, &OnStyleChanged));
    m_pIsKeyboardFocusedProperty = CKTKMarkupDependencyProperty::Register(L"IsKeyboardFocused",
        CKTKMarkupBool::type, type,
        new CKTKMarkupPropertyMetadata(CKTKMarkupBool::CreateFalseValue(),
                                       CKTKMarkupPropertyMetadata::flagAffectsRender));
    m_pIsFocusableProperty = CKTKMarkupDependencyProperty::Register(L"IsFocusable", CKTKMarkupBool::type, type,
        new CKTKMarkupPropertyMetadata(CKTKMarkupBool::CreateFalseValue()));
    m_pToolTipProperty = CKTKMarkupDependencyProperty::Register(L"ToolTip", CKTKMarkupObject::type, type);

    // Pairs each static pointer with its markup name, so a new event needs its static member, its
    // definition above and one row here.
    const struct {
        CKTKMarkupRoutedEvent** ppEvent;
        LPCWSTR lpszName;
    } events[] = {
        {&m_pMouseLeaveEvent, L"MouseLeave"},
        {&m_pMouseEnterEvent, L"MouseEnter"},
        {&m_pMouseLeftButtonUpEvent, L"MouseLeftButtonUp"},
        {&m_pMouseLeftButtonDownEvent, L"MouseLeftButtonDown"},
        {&m_pMouseRightButtonUpEvent, L"MouseRightButtonUp"},
        {&m_pMouseRightButtonDownEvent, L"MouseRightButtonDown"},
        {&m_pMouseMoveEvent, L"MouseMove"},
        {&m_pLostMouseCaptureEvent, L"LostMouseCapture"},
    };
    for (const auto& entry : events)
        *entry.ppEvent = CKTKMarkupRoutedEvent::RegisterRoutedEvent(entry.lpszName, 0, type);
}

CKTKMarkupInputElement::~CKTKMarkupInputElement()
{
    // Reset by hand so that the delegates go before the style and trigger references; left to the
    // member's own destructor, they would go after this body.
    m_pHandlers.reset();
    if (m_pStyle)
        m_pStyle->Release();
    if (m_pActiveTriggers)
        m_pActiveTriggers->Release();
    if (m_pTriggerProperties)
        m_pTriggerProperties->Release();
}

void CKTKMarkupInputElement::OnFinalRelease()
{
    // The context is told while the element is still whole; after the delete it could only be
    // given a dangling pointer.
    if (m_pMarkupContext)
        m_pMarkupContext->OnElementReleased(this);
    delete this;
}

void CKTKMarkupInputElement::OnStyleChanged(CKTKMarkupObject* pObject, CKTKMarkupPropertyChangedEventArgs* e)
{
    if (!pObject->IsKindOf(type))
        return;
    // A null value or one of another type counts as no style, so the element drops the style it
    // had.
    auto* pStyle = e->m_pNewValue && e->m_pNewValue->IsKindOf(CKTKMarkupStyle::type)
                       ? static_cast<CKTKMarkupStyle*>(e->m_pNewValue)
                       : nullptr;
    // The new style gains its reference before the old one is released. If both are the same
    // object, the opposite order could destroy it in between.
    if (pStyle) {
        pStyle->Seal();
        pStyle->AddRef();
    }
    auto* pElement = static_cast<CKTKMarkupInputElement*>(pObject);
    if (pElement->m_pStyle)
        pElement->m_pStyle->Release();
    pElement->m_pStyle = pStyle;
}

void CKTKMarkupInputElement::OnCursorChanged(CKTKMarkupObject* pObject, CKTKMarkupPropertyChangedEventArgs* /*e*/)
{
    // Markup may set an owner-qualified "Cursor" on any object.
    if (!pObject->IsKindOf(type))
        return;
    auto* pElement = static_cast<CKTKMarkupInputElement*>(pObject);
    if (pElement->m_pMarkupContext)
        pElement->m_pMarkupContext->HandleSetCursor();
}

void CKTKMarkupInputElement::SetPropertyObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupDependencyProperty* pProperty,
                                               CKTKMarkupObject* pValue)
{
    // Anything but an event takes the ordinary property path, which also receives the value; the
    // rest of this method deals with events only.
    if (!pProperty || !pProperty->IsEvent()) {
        CKTKMarkupObject::SetPropertyObject(pBuilder, pProperty, pValue);
        return;
    }
    // Delegates are looked up by name in the context, so an event attribute cannot be resolved
    // without one. The code below relies on this call not returning, as it uses the pointer
    // unchecked.
    if (!m_pMarkupContext)
        pBuilder->ThrowBuilderException(L"Markup Context is NULL");
    LPCWSTR lpszName = pValue && pValue->IsKindOf(CKTKMarkupString::type)
                           ? static_cast<LPCWSTR>(*static_cast<CKTKMarkupString*>(pValue))
                           : L"";
    CKTKMarkupDelegate* pDelegate = m_pMarkupContext->LookupDelegate(lpszName);
    if (!pDelegate)
        pBuilder->ThrowBuilderException(L"'%ls' delegate not found", lpszName);
    // AddHandler keeps the reference it is given, so one is taken here for the handler map and the
    // context's own stays untouched.
    pDelegate->AddRef();
    AddHandler(static_cast<CKTKMarkupRoutedEvent*>(pProperty), pDelegate);
    // On the event path the value served only as a name, so the reference passed in is given up
    // here.
    if (pValue)
        pValue->Release();
}

void CKTKMarkupInputElement::AddHandler(CKTKMarkupRoutedEvent* pEvent, CKTKMarkupDelegate* pDelegate)
{
    // The map is made with the first handler; elements that never get one carry only a null
    // pointer, which RaiseHandlers checks.
    if (!m_pHandlers)
        m_pHandlers = std::make_unique<CKTKMarkupHandlerMap>();
    m_pHandlers->Add(pEvent, pDelegate);
}

void CKTKMarkupInputElement::RaiseHandlers(CKTKMarkupRoutedEvent* pEvent, CKTKMarkupRoutedEventArgs* pArgs)
{
    if (m_pHandlers)
        m_pHandlers->Run(pEvent, this, pArgs);
}

// An event that does not bubble runs this element's handlers only. A bubbling one climbs the
// logical parents, and the handled flag is tested between elements, not between handlers: if a
// handler on a span sets it, the span's other handlers still run, but its parents and the context
// see nothing.
void CKTKMarkupInputElement::RaiseEvent(CKTKMarkupRoutedEventArgs* pArgs)
{
    CKTKMarkupRoutedEvent* pEvent = pArgs->m_pEvent;
    if (!pEvent)
        return;
    if (!pEvent->IsBubbling()) {
        RaiseHandlers(pEvent, pArgs);
        return;
    }
    for (CKTKMarkupObject* pObject = this; pObject; pObject = pObject->GetLogicalParent()) {
        // Parents that are not input elements have no handlers; they are stepped over without
        // ending the climb.
        if (!pObject->IsKindOf(type))
            continue;
        static_cast<CKTKMarkupInputElement*>(pObject)->RaiseHandlers(pEvent, pArgs);
        if (pArgs->m_bHandled)
            return;
    }
    // Reached only if no element handled the event. The sender here is the element that raised it,
    // while in the climb each element passes itself.
    if (m_pMarkupContext)
        m_pMarkupContext->RaiseContextHandlers(pEvent, this, pArgs);
}

// IsMouseOver reads a null value as not over. An override should call this method and
// OnMouseEnter, or the property no longer follows the mouse.
void CKTKMarkupInputElement::OnMouseLeave(CKTKMarkupMouseEventArgs* /*pArgs*/)
{
    SetValue(m_pIsMouseOverProperty, nullptr);
}

void CKTKMarkupInputElement::OnMouseEnter(CKTKMarkupMouseEventArgs* /*pArgs*/)
{
    SetValue(m_pIsMouseOverProperty, CKTKMarkupBool::CreateTrueValue());
}

void CKTKMarkupInputElement::OnMouseMove(CKTKMarkupMouseEventArgs* /*pArgs*/)
{
}

void CKTKMarkupInputElement::OnQueryCursor(CKTKMarkupQueryCursorEventArgs* pArgs)
{
    // Without a cursor value the arguments stay as they came, unhandled. Otherwise the integer is
    // the resource number of a system cursor, for example 32512 for the standard arrow; such
    // cursors are shared and must not be destroyed.
    if (const CKTKMarkupObject* pCursor = GetValue(m_pCursorProperty)) {
        pArgs->m_bHandled = TRUE;
        pArgs->m_hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(int(*static_cast<const CKTKMarkupInt*>(pCursor))));
    }
}

void CKTKMarkupInputElement::OnMouseLeftButtonUp(CKTKMarkupMouseButtonEventArgs* /*pArgs*/)
{
}

void CKTKMarkupInputElement::OnMouseRightButtonUp(CKTKMarkupMouseButtonEventArgs* /*pArgs*/)
{
}

void CKTKMarkupInputElement::OnMouseLeftButtonDown(CKTKMarkupMouseButtonEventArgs* /*pArgs*/)
{
}

void CKTKMarkupInputElement::OnMouseRightButtonDown(CKTKMarkupMouseButtonEventArgs* /*pArgs*/)
{
}

void CKTKMarkupInputElement::OnLostMouseCapture(CKTKMarkupMouseEventArgs* /*pArgs*/)
{
}

void CKTKMarkupInputElement::OnMouseWheel(CKTKMarkupMouseWheelEventArgs* /*pArgs*/)
{
}

CKTKMarkupInputElement* CKTKMarkupInputElement::InputHitTest(int /*x*/, int /*y*/)
{
    return nullptr;
}

void CKTKMarkupInputElement::CaptureMouse()
{
    if (m_pMarkupContext)
        m_pMarkupContext->SetCapture(this);
}

void CKTKMarkupInputElement::ReleaseMouseCapture()
{
    if (m_pMarkupContext)
        m_pMarkupContext->ReleaseCapture(this);
}

void CKTKMarkupInputElement::Focus()
{
    if (m_pMarkupContext)
        m_pMarkupContext->GetKeyboardNavigation()->Focus(this);
}

BOOL CKTKMarkupInputElement::IsMouseOver() const
{
    const CKTKMarkupObject* pValue = GetValue(m_pIsMouseOverProperty);
    return pValue && BOOL(*static_cast<const CKTKMarkupBool*>(pValue));
}

// Takes away the offset of the element and of each visual above it. With the mouse at (120, 80),
// an element at (10, 5) and its parent at (30, 20), the result is (80, 55). Objects that are not
// visuals add nothing, so an inline gets the point relative to its nearest visual ancestor; a null
// element gives the stored point.
POINT CKTKMarkupMouseEventArgs::GetPosition(CKTKMarkupInputElement* pElement) const
{
    POINT pt{m_x, m_y};
    for (CKTKMarkupObject* pObject = pElement; pObject; pObject = pObject->GetLogicalParent()) {
        if (pObject->IsKindOf(CKTKMarkupVisual::type)) {
            const POINT ptOffset = static_cast<CKTKMarkupVisual*>(pObject)->GetVisualOffset();
            pt.x -= ptOffset.x;
            pt.y -= ptOffset.y;
        }
    }
    return pt;
}

CKTKMarkupDependencyProperty* CKTKMarkupFrameworkContentElement::m_pTagProperty = nullptr;

void CKTKMarkupFrameworkContentElement::RegisterProperties()
{
    // Same order rule as above: the "Tag" property must exist before this type can become another
    // owner of it.
    CKTKMarkupFrameworkElement::type->EnsurePropertiesRegistered();
    m_pTagProperty = CKTKMarkupFrameworkElement::m_pTagProperty->AddOwner(type);
}

void CKTKMarkupFrameworkContentElement::OnPropertyChanged(CKTKMarkupDependencyProperty* pProperty,
                                                          CKTKMarkupObject* pOldValue, CKTKMarkupObject* pNewValue)
{
    CKTKMarkupInputElement::OnPropertyChanged(pProperty, pOldValue, pNewValue);
    // Triggers are updated before the host is looked up, so they also follow changes on an element
    // that is not yet in a tree. What they change may notify this method again.
    UpdateTriggers(pProperty, pNewValue);
    CKTKMarkupFrameworkElement* pHost = GetHostElement();
    if (!pHost)
        return;
    // The flags are tested one by one because a property may carry several, and each asks the host
    // for its own kind of work.
    const DWORD dwFlags = pProperty->GetFlags();
    if (dwFlags & CKTKMarkupPropertyMetadata::flagAffectsMeasure)
        pHost->InvalidateMeasure();
    if (dwFlags & CKTKMarkupPropertyMetadata::flagAffectsArrange)
        pHost->InvalidateArrange();
    if (dwFlags & CKTKMarkupPropertyMetadata::flagAffectsRender)
        pHost->InvalidateVisual();
}

// The search starts at the parent and passes through enclosing spans: for a run in a Bold in a
// text block it skips the Bold and returns the text block.
CKTKMarkupFrameworkElement* CKTKMarkupFrameworkContentElement::GetHostElement() const
{
    for (CKTKMarkupObject* pObject = m_pLogicalParent; pObject; pObject = pObject->GetLogicalParent()) {
        if (pObject->IsKindOf(CKTKMarkupFrameworkElement::type))
            return static_cast<CKTKMarkupFrameworkElement*>(pObject);
    }
    return nullptr;
}

RECT CKTKMarkupFrameworkContentElement::GetHostBoundingRect() const
{
    const CKTKMarkupFrameworkElement* pHost = GetHostElement();
    return pHost ? pHost->GetBoundingRect() : RECT{0, 0, 0, 0};
}
