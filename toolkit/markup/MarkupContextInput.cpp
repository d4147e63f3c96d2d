// The host window's messages turned into mouse notifications of the
// elements: hover with enter and leave along the element chains, buttons
// to the captured or hot element, wheel and cursor queries, lost capture,
// and the tooltip filter.

#include "toolkit/markup/MarkupContext.h"

#include "toolkit/markup/MarkupInputElement.h"
#include "toolkit/markup/MarkupKeyboardNavigation.h"
#include "toolkit/markup/MarkupRoutedEvent.h"

#include "framework/Wnd.h"

#include <windowsx.h>

namespace {

// Same value as WM_MOUSELEAVE, the message that TME_LEAVE tracking posts when the pointer leaves
// the window.
constexpr UINT kWmMouseLeave = 0x2A3;
// Upper end, inclusive, of the range handed to the tooltip filter. Counted from WM_MOUSEFIRST
// (0x200), it takes in moves, buttons and the vertical wheel (0x20A).
constexpr UINT kWmLastMouseMessage = 0x20D;

} // namespace

// Walks the logical parents from pElement up to the root, so index 0 is the innermost element and
// the last index the outermost. Objects that are not input elements are stepped over, but their
// parents are still visited. A null pElement leaves the chain empty.
void CKTKMarkupContext::BuildInputElementChain(CKTKMarkupObject* pElement, CInputElementCollection& chain)
{
    for (CKTKMarkupObject* pObject = pElement; pObject; pObject = pObject->GetLogicalParent()) {
        if (!pObject->IsKindOf(CKTKMarkupInputElement::type))
            continue;
        // Nothing here gives this reference back: it goes with the chain, because the handlers run
        // from the chain later may drop elements from the tree.
        pObject->AddRef();
        chain.Add(pObject);
    }
}

// Bubbles one args object from the innermost element outwards. Each element first gets the routed
// event, if bRaise is set, and then its own notification method. Setting m_bHandled in either one
// ends the delivery, so neither that element's remaining step nor its ancestors see it.
template <class Args, class Notify>
void CKTKMarkupContext::Deliver(CInputElementCollection& chain, Args* pArgs, Notify notify, BOOL bRaise)
{
    for (int i = 0; i < chain.GetCount(); ++i) {
        CKTKMarkupInputElement* pElement = chain.GetItem(i);
        if (bRaise) {
            pElement->RaiseEvent(pArgs);
            if (pArgs->m_bHandled)
                return;
        }
        (pElement->*notify)(pArgs);
        if (pArgs->m_bHandled)
            return;
    }
}

// Moves the hot state to pNewHot, which may be null, and notifies just the elements whose hover
// state differs. For example, going from a button to a text that share a panel and a page sends
// leave to the button and enter to the text.
void CKTKMarkupContext::UpdateHover(CKTKMarkupInputElement* pNewHot, int x, int y)
{
    if (pNewHot == m_pHotElement)
        return;
    if (!pNewHot)
        m_pHoverRoot = nullptr;
    CInputElementCollection oldChain;
    CInputElementCollection newChain;
    BuildInputElementChain(m_pHotElement, oldChain);
    BuildInputElementChain(pNewHot, newChain);
    // The chains end at the root, so shared ancestors are matched and removed from the back. The
    // pointer stays inside those, and they must get neither leave nor enter.
    while (oldChain.GetCount() > 0 && newChain.GetCount() > 0 &&
           oldChain.GetItem(oldChain.GetCount() - 1) == newChain.GetItem(newChain.GetCount() - 1)) {
        oldChain.RemoveAt(oldChain.GetCount() - 1);
        newChain.RemoveAt(newChain.GetCount() - 1);
    }
    // The leave args name the old hot element as their source, so they have to be built before
    // m_pHotElement changes.
    CKTKMarkupPtr<CKTKMarkupMouseEventArgs> leave(
        new CKTKMarkupMouseEventArgs(CKTKMarkupInputElement::m_pMouseLeaveEvent, m_pHotElement));
    CKTKMarkupPtr<CKTKMarkupMouseEventArgs> enter(
        new CKTKMarkupMouseEventArgs(CKTKMarkupInputElement::m_pMouseEnterEvent, pNewHot));
    for (CKTKMarkupMouseEventArgs* pArgs : {leave.Get(), enter.Get()}) {
        pArgs->m_hWnd = m_hWndOwner;
        pArgs->m_x = x;
        pArgs->m_y = y;
    }
    // Set before any handler runs, so a handler that sends another mouse message back into the
    // context finds the new hot element.
    m_pHotElement = pNewHot;
    Deliver(oldChain, leave.Get(), &CKTKMarkupInputElement::OnMouseLeave);
    Deliver(newChain, enter.Get(), &CKTKMarkupInputElement::OnMouseEnter);
}

void CKTKMarkupContext::HandleMouseMove(CKTKMarkupInputElement* pRoot, int x, int y)
{
    CKTKMarkupInputElement* pHit = pRoot->InputHitTest(x, y);
    // While an element holds the capture, hover is limited to it: a hit on it or on something
    // below it counts as the captured element itself, and a hit elsewhere counts as no element at
    // all.
    if (m_pCapturedElement && pHit) {
        CKTKMarkupObject* pObject = pHit;
        while (pObject && pObject != m_pCapturedElement)
            pObject = pObject->GetLogicalParent();
        pHit = pObject ? m_pCapturedElement : nullptr;
    }
    if (pHit != m_pHotElement) {
        UpdateHover(pHit, x, y);
        // Windows drops the tracking request once it has posted the leave message, so it is asked
        // for again on each change to a hot element. Without it the last element would stay hot
        // after the pointer left the window.
        if (m_pHotElement) {
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWndOwner, 0};
            ::TrackMouseEvent(&track);
        }
        if (!HandleSetCursor())
            ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
    }
    // Remembers which root the hover belongs to, so that OnWndMsg can end the hover when it is
    // later called without a root.
    m_pHoverRoot = m_pHotElement ? pRoot : nullptr;
    if (!m_pHotElement)
        return;
    CInputElementCollection chain;
    BuildInputElementChain(m_pHotElement, chain);
    CKTKMarkupPtr<CKTKMarkupMouseEventArgs> args(
        new CKTKMarkupMouseEventArgs(CKTKMarkupInputElement::m_pMouseMoveEvent, m_pHotElement));
    args->m_hWnd = m_hWndOwner;
    args->m_x = x;
    args->m_y = y;
    Deliver(chain, args.Get(), &CKTKMarkupInputElement::OnMouseMove);
}

// The captured element gets the button even when the pointer is outside it; otherwise the hot one
// does. Returns TRUE only if a handler marked the args handled, so unclaimed clicks go on to the
// host.
BOOL CKTKMarkupContext::HandleMouseButton(UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    CKTKMarkupInputElement* pTarget = m_pCapturedElement ? m_pCapturedElement : m_pHotElement;
    if (!pTarget)
        return FALSE;
    using Notification = void (CKTKMarkupInputElement::*)(CKTKMarkupMouseButtonEventArgs*);
    CKTKMarkupRoutedEvent* pEvent = nullptr;
    Notification notify = nullptr;
    switch (message) {
    case WM_LBUTTONDOWN:
    // A double click arrives in place of the second press, so it is delivered as an ordinary
    // press.
    case WM_LBUTTONDBLCLK:
        pEvent = CKTKMarkupInputElement::m_pMouseLeftButtonDownEvent;
        notify = &CKTKMarkupInputElement::OnMouseLeftButtonDown;
        break;
    case WM_LBUTTONUP:
        pEvent = CKTKMarkupInputElement::m_pMouseLeftButtonUpEvent;
        notify = &CKTKMarkupInputElement::OnMouseLeftButtonUp;
        break;
    case WM_RBUTTONDOWN:
        pEvent = CKTKMarkupInputElement::m_pMouseRightButtonDownEvent;
        notify = &CKTKMarkupInputElement::OnMouseRightButtonDown;
        break;
    case WM_RBUTTONUP:
        pEvent = CKTKMarkupInputElement::m_pMouseRightButtonUpEvent;
        notify = &CKTKMarkupInputElement::OnMouseRightButtonUp;
        break;
    default:
        return FALSE;
    }
    CKTKMarkupPtr<CKTKMarkupMouseButtonEventArgs> args(new CKTKMarkupMouseButtonEventArgs(pEvent, pTarget));
    args->m_hWnd = m_hWndOwner;
    // These macros keep the sign, which matters during capture, when the pointer can be left of or
    // above the client area.
    args->m_x = GET_X_LPARAM(lParam);
    args->m_y = GET_Y_LPARAM(lParam);
    CInputElementCollection chain;
    BuildInputElementChain(pTarget, chain);
    Deliver(chain, args.Get(), notify);
    return args->m_bHandled;
}

BOOL CKTKMarkupContext::HandleMouseWheel(int nDelta)
{
    if (!m_pHotElement)
        return FALSE;
    // There is no routed event for the wheel: the args carry a null event, and bRaise is FALSE so
    // that RaiseEvent is never called with them.
    CKTKMarkupPtr<CKTKMarkupMouseWheelEventArgs> args(new CKTKMarkupMouseWheelEventArgs(nullptr, m_pHotElement));
    args->m_hWnd = m_hWndOwner;
    args->m_nDelta = nDelta;
    CInputElementCollection chain;
    BuildInputElementChain(m_pHotElement, chain);
    Deliver(chain, args.Get(), &CKTKMarkupInputElement::OnMouseWheel, FALSE);
    return args->m_bHandled;
}

// Asks the hot chain for a cursor and sets it. The result depends on m_hCursor alone, not on
// m_bHandled. A handler that sets a cursor without marking the args handled can be overruled by an
// ancestor.
BOOL CKTKMarkupContext::HandleSetCursor()
{
    if (!m_pHotElement)
        return FALSE;
    CKTKMarkupPtr<CKTKMarkupQueryCursorEventArgs> args(new CKTKMarkupQueryCursorEventArgs(nullptr, m_pHotElement));
    args->m_hWnd = m_hWndOwner;
    CInputElementCollection chain;
    BuildInputElementChain(m_pHotElement, chain);
    Deliver(chain, args.Get(), &CKTKMarkupInputElement::OnQueryCursor, FALSE);
    if (!args->m_hCursor)
        return FALSE;
    ::SetCursor(args->m_hCursor);
    return TRUE;
}

BOOL CKTKMarkupContext::OnWndMsg(CKTKMarkupInputElement* pRoot, UINT message, WPARAM wParam, LPARAM lParam,
                                 LRESULT* pResult)
{
    if (!m_hWndOwner)
        return FALSE;
    if (!pRoot) {
        // With no tree to hit, a hover left from an earlier root is ended with leave
        // notifications. The -1, -1 stands in for a position, since there is none to report.
        if (m_pHoverRoot)
            UpdateHover(nullptr, -1, -1);
        return FALSE;
    }
    if (message == WM_MOUSEMOVE)
        HandleMouseMove(pRoot, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (message == WM_DESTROY || message == kWmMouseLeave)
        UpdateHover(nullptr, -1, -1);
    // Comes after the hover update, so the hot element is already current when the filter sees the
    // message.
    if ((message >= WM_MOUSEFIRST && message <= kWmLastMouseMessage) || message == kWmMouseLeave)
        m_pToolTipContext->FilterToolTipMessage(CWnd::FromHandle(m_hWndOwner), message, wParam, lParam);

    switch (message) {
    case WM_SETCURSOR:
        // A result of 1 with TRUE keeps the default handling from replacing the cursor just set.
        // When no element offers one, FALSE lets the host choose.
        if (!HandleSetCursor())
            return FALSE;
        *pResult = 1;
        return TRUE;
    case WM_MOUSEWHEEL:
        if (!HandleMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam)))
            return FALSE;
        *pResult = 1;
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return HandleMouseButton(message, wParam, lParam);
    case WM_CAPTURECHANGED:
        if (CKTKMarkupInputElement* pCaptured = m_pCapturedElement) {
            // The capture is gone before the handlers run: they may take it
            // again, or release the element's tree.
            m_pCapturedElement = nullptr;
            // The smart pointer takes over this added reference, which keeps the element alive
            // from RaiseEvent to OnLostMouseCapture. The loss is reported to this element alone,
            // not along its chain.
            pCaptured->AddRef();
            CKTKMarkupPtr<CKTKMarkupInputElement> captured(pCaptured);
            CKTKMarkupPtr<CKTKMarkupMouseEventArgs> args(
                new CKTKMarkupMouseEventArgs(CKTKMarkupInputElement::m_pLostMouseCaptureEvent, pCaptured));
            pCaptured->RaiseEvent(args.Get());
            if (!args->m_bHandled)
                pCaptured->OnLostMouseCapture(args.Get());
        }
        return FALSE;
    case WM_KEYDOWN:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return m_pKeyboardNavigation->OnWndMsg(message, wParam, lParam, pResult);
    default:
        return FALSE;
    }
}
