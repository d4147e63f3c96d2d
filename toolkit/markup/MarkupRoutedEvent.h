#pragma once
// Routed events: an event is a property record that markup event
// attributes name; handlers are delegates kept per element and event. A
// direct event runs the handlers of the element it is raised on; a
// bubbling one climbs the logical tree until handled and ends at the
// context-wide handlers. The argument objects carry the event, its source,
// the handled flag and the mouse data.

#include "toolkit/markup/MarkupDependencyProperty.h"

class CKTKMarkupInputElement;
class CKTKMarkupRoutedEventArgs;

class CKTKMarkupRoutedEvent : public CKTKMarkupDependencyProperty {
    DECLARE_MARKUPCLASS(CKTKMarkupRoutedEvent)

public:
    enum { routingBubble = 1 };

    BOOL IsEvent() const override { return TRUE; }
    BOOL IsBubbling() const { return (GetFlags() & routingBubble) != 0; }

    // A new event of the owner type, valued by delegate name; flags 0 are
    // direct, routingBubble bubbles.
    static CKTKMarkupRoutedEvent* RegisterRoutedEvent(LPCWSTR lpszName, DWORD dwRoutingFlags,
                                                      CKTKMarkupType* pOwnerType);
};

// A handler that markup event attributes refer to by name; hosts supply
// the concrete ones.
class CKTKMarkupDelegate : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupDelegate)

public:
    // pSender is the element whose handler list runs.
    virtual void Execute(CKTKMarkupObject* pSender, CKTKMarkupRoutedEventArgs* pArgs);
};

class CKTKMarkupRoutedEventArgs : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupRoutedEventArgs)

public:
    CKTKMarkupRoutedEventArgs(CKTKMarkupRoutedEvent* pEvent = nullptr, CKTKMarkupObject* pSource = nullptr)
        : m_pEvent(pEvent), m_pSource(pSource)
    {
    }

    CKTKMarkupRoutedEvent* m_pEvent;
    CKTKMarkupObject* m_pSource;
    BOOL m_bHandled = FALSE;
};

class CKTKMarkupMouseEventArgs : public CKTKMarkupRoutedEventArgs {
    DECLARE_MARKUPCLASS(CKTKMarkupMouseEventArgs)

public:
    using CKTKMarkupRoutedEventArgs::CKTKMarkupRoutedEventArgs;

    // The point in the element's own coordinates.
    POINT GetPosition(CKTKMarkupInputElement* pElement) const;

    HWND m_hWnd = nullptr;
    int m_x = 0;
    int m_y = 0;
};

class CKTKMarkupMouseButtonEventArgs : public CKTKMarkupMouseEventArgs {
    DECLARE_MARKUPCLASS(CKTKMarkupMouseButtonEventArgs)

public:
    using CKTKMarkupMouseEventArgs::CKTKMarkupMouseEventArgs;
};

class CKTKMarkupMouseWheelEventArgs : public CKTKMarkupMouseEventArgs {
    DECLARE_MARKUPCLASS(CKTKMarkupMouseWheelEventArgs)

public:
    using CKTKMarkupMouseEventArgs::CKTKMarkupMouseEventArgs;

    int m_nDelta = 0;
};

class CKTKMarkupQueryCursorEventArgs : public CKTKMarkupMouseEventArgs {
    DECLARE_MARKUPCLASS(CKTKMarkupQueryCursorEventArgs)

public:
    using CKTKMarkupMouseEventArgs::CKTKMarkupMouseEventArgs;

    HCURSOR m_hCursor = nullptr;
};
