#pragma once
// CKTKMarkupInputElement: the first element layer. An input element
// belongs to a markup context, keeps event handlers, receives mouse input
// through its notifications, and carries its style state: the style in
// use, the triggers now active and the values they set. Property reads
// look at the local value, then the active triggers, the style and the
// type's default style.

#include "toolkit/markup/MarkupObject.h"

#include <map>
#include <memory>
#include <vector>

class CKTKMarkupActiveTriggerCollection;
class CKTKMarkupContext;
class CKTKMarkupDelegate;
class CKTKMarkupMouseButtonEventArgs;
class CKTKMarkupMouseEventArgs;
class CKTKMarkupMouseWheelEventArgs;
class CKTKMarkupQueryCursorEventArgs;
class CKTKMarkupRoutedEvent;
class CKTKMarkupRoutedEventArgs;
class CKTKMarkupStyle;
struct CKTKMarkupPropertyChangedEventArgs;

// Delegates per routed event, each holding one reference, run head to tail.
class CKTKMarkupHandlerMap {
public:
    CKTKMarkupHandlerMap() = default;
    CKTKMarkupHandlerMap(const CKTKMarkupHandlerMap&) = delete;
    CKTKMarkupHandlerMap& operator=(const CKTKMarkupHandlerMap&) = delete;
    // Releases every list's delegates from its tail.
    ~CKTKMarkupHandlerMap();

    // Takes the delegate's reference.
    void Add(CKTKMarkupRoutedEvent* pEvent, CKTKMarkupDelegate* pDelegate);
    // Every handler of the event runs, whatever they do to the handled flag.
    void Run(CKTKMarkupRoutedEvent* pEvent, CKTKMarkupObject* pSender, CKTKMarkupRoutedEventArgs* pArgs) const;

private:
    std::map<CKTKMarkupRoutedEvent*, std::vector<CKTKMarkupDelegate*>> m_lists;
};

class CKTKMarkupInputElement : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupInputElement)

public:
    CKTKMarkupInputElement() = default;
    ~CKTKMarkupInputElement() override;

    CKTKMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }

    // Local value, active triggers, style, type style, in that order.
    CKTKMarkupObject* GetLocalValue(const CKTKMarkupDependencyProperty* pProperty) const override;
    // An event attribute adds the delegate it names as a handler.
    void SetPropertyObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupDependencyProperty* pProperty,
                           CKTKMarkupObject* pValue) override;
    // Gives the context back before the element goes.
    void OnFinalRelease() override;

    virtual void OnMouseLeave(CKTKMarkupMouseEventArgs* pArgs);
    virtual void OnMouseEnter(CKTKMarkupMouseEventArgs* pArgs);
    virtual void OnMouseMove(CKTKMarkupMouseEventArgs* pArgs);
    virtual void OnQueryCursor(CKTKMarkupQueryCursorEventArgs* pArgs);
    virtual void OnMouseLeftButtonUp(CKTKMarkupMouseButtonEventArgs* pArgs);
    virtual void OnMouseRightButtonUp(CKTKMarkupMouseButtonEventArgs* pArgs);
    virtual void OnMouseLeftButtonDown(CKTKMarkupMouseButtonEventArgs* pArgs);
    virtual void OnMouseRightButtonDown(CKTKMarkupMouseButtonEventArgs* pArgs);
    virtual void OnLostMouseCapture(CKTKMarkupMouseEventArgs* pArgs);
    virtual void OnMouseWheel(CKTKMarkupMouseWheelEventArgs* pArgs);
    // The element under the point of the parent's coordinates (borrowed);
    // null here, visuals hit-test themselves.
    virtual CKTKMarkupInputElement* InputHitTest(int x, int y);
    // Picks up a style keyed by the element's type when none is set, then
    // evaluates the style's triggers.
    virtual void ApplyStyle();

    // Takes the delegate's reference.
    void AddHandler(CKTKMarkupRoutedEvent* pEvent, CKTKMarkupDelegate* pDelegate);
    void RaiseEvent(CKTKMarkupRoutedEventArgs* pArgs);
    // Runs this element's own handlers of the event.
    void RaiseHandlers(CKTKMarkupRoutedEvent* pEvent, CKTKMarkupRoutedEventArgs* pArgs);
    void CaptureMouse();
    void ReleaseMouseCapture();
    void Focus();
    BOOL IsMouseOver() const;
    CKTKMarkupStyle* GetStyle() const { return m_pStyle; }

    // Switches triggers on and off for a change of the property (null: the
    // first evaluation of every trigger) and notifies what they changed.
    // Triggers whose setters keep changing each other's properties would
    // notify each other for ever, during a build or later (on hover):
    // updates nested deeper than the builder's nesting limit switch the
    // triggers but notify nothing, and the element remembers it and tells
    // its markup context the first time.
    void UpdateTriggers(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pValue);
    BOOL HasTriggerLoop() const { return m_bTriggerLoop; }
    // ApplyStyle on every input element of the tree, children first; the
    // first element of the tree (children first) whose triggers loop, or
    // null.
    static CKTKMarkupInputElement* ApplyStyles(CKTKMarkupObject* pRoot);

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pCursorProperty;
    static CKTKMarkupDependencyProperty* m_pIsMouseOverProperty;
    static CKTKMarkupDependencyProperty* m_pResourcesProperty;
    static CKTKMarkupDependencyProperty* m_pStyleProperty;
    static CKTKMarkupDependencyProperty* m_pIsKeyboardFocusedProperty;
    static CKTKMarkupDependencyProperty* m_pIsFocusableProperty;
    static CKTKMarkupDependencyProperty* m_pToolTipProperty;
    static CKTKMarkupRoutedEvent* m_pMouseLeaveEvent;
    static CKTKMarkupRoutedEvent* m_pMouseEnterEvent;
    static CKTKMarkupRoutedEvent* m_pMouseLeftButtonUpEvent;
    static CKTKMarkupRoutedEvent* m_pMouseLeftButtonDownEvent;
    static CKTKMarkupRoutedEvent* m_pMouseRightButtonUpEvent;
    static CKTKMarkupRoutedEvent* m_pMouseRightButtonDownEvent;
    static CKTKMarkupRoutedEvent* m_pMouseMoveEvent;
    static CKTKMarkupRoutedEvent* m_pLostMouseCaptureEvent;

protected:
    std::unique_ptr<CKTKMarkupHandlerMap> m_pHandlers;
    CKTKMarkupContext* m_pMarkupContext = nullptr;
    CKTKMarkupActiveTriggerCollection* m_pActiveTriggers = nullptr;
    CKTKMarkupProperties* m_pTriggerProperties = nullptr;
    // Counted: an implicit style lives in an ancestor's dictionary, which
    // may go before the element.
    CKTKMarkupStyle* m_pStyle = nullptr;
    BOOL m_bTriggerLoop = FALSE;

private:
    static void ApplyStylesOfTree(CKTKMarkupObject* pRoot);
    static CKTKMarkupInputElement* FindTriggerLoop(CKTKMarkupObject* pRoot);
    BOOL CollectActiveTriggers(CKTKMarkupStyle* pStyle, CKTKMarkupDependencyProperty* pProperty,
                               CKTKMarkupObject* pValue);
    static void OnStyleChanged(CKTKMarkupObject* pObject, CKTKMarkupPropertyChangedEventArgs* e);
    static void OnCursorChanged(CKTKMarkupObject* pObject, CKTKMarkupPropertyChangedEventArgs* e);

    friend class CKTKMarkupContext;
};

class CKTKMarkupFrameworkElement;

// Framework content elements (inlines) and framework elements refresh
// their triggers when a property changes and turn the change into layout
// work by the property's metadata; a content element has no layout of its
// own, so the work goes to the element that hosts it.
class CKTKMarkupFrameworkContentElement : public CKTKMarkupInputElement {
    DECLARE_MARKUPCLASS(CKTKMarkupFrameworkContentElement)

public:
    void OnPropertyChanged(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pOldValue,
                           CKTKMarkupObject* pNewValue) override;
    CKTKMarkupInputElement* InputHitTest(int /*x*/, int /*y*/) override { return this; }

    // The nearest logical ancestor that is a framework element (borrowed).
    CKTKMarkupFrameworkElement* GetHostElement() const;
    // That element's bounding rectangle; empty without one.
    RECT GetHostBoundingRect() const;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pTagProperty;
};
