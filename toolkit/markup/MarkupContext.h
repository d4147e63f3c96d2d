#pragma once
// CKTKMarkupContext: what the element trees of one host share, and the
// host's way in for mouse input. A host makes one context, sets its owner
// window, builds its trees inside it, hands it the window's messages and
// redraws when the context sends it WM_KTK_MARKUPREDRAW. The context keeps
// the default font and text colour, a cache of GDI fonts, named delegates
// for event attributes, context-wide event handlers, a tooltip context and
// a keyboard-navigation object. Elements made through it hold a reference
// to it; it tracks the hot and the captured element without references
// and forgets them when they are released. The first context of the
// process registers the properties of every markup type; every context
// holds the GDI+ library while it lives.

#include <windows.h>
#include <commctrl.h>

#include "toolkit/foundation/ToolTipContext.h"
#include "toolkit/markup/MarkupCollection.h"

#include <map>
#include <memory>
#include <string>

class CKTKImageManager;
class CKTKMarkupDelegate;
class CKTKMarkupFont;
class CKTKMarkupHandlerMap;
class CKTKMarkupInputElement;
class CKTKMarkupKeyboardNavigation;
class CKTKMarkupMouseEventArgs;
class CKTKMarkupObject;
class CKTKMarkupRoutedEvent;
class CKTKMarkupRoutedEventArgs;
class CKTKMarkupType;

// Sent to the owner window when markup content needs redrawing; the
// engine never handles it.
constexpr UINT WM_KTK_MARKUPREDRAW = 0x2A5C;

class CKTKMarkupContext {
public:
    // The tooltip engine of the host; its tool hit test asks the context.
    class CTooltipContext : public CKTKToolTipContext {
    public:
        explicit CTooltipContext(CKTKMarkupContext* pMarkupContext) : m_pMarkupContext(pMarkupContext) {}
        INT_PTR OnToolHitTest(CWnd* pWnd, CPoint point, TOOLINFO* pToolInfo) override;

        CKTKMarkupContext* m_pMarkupContext;
    };

    // A chain of input elements, each held with a reference, that stays
    // out of the elements' trees.
    class CInputElementCollection : public CKTKMarkupCollection {
    public:
        CInputElementCollection();
        CKTKMarkupInputElement* GetItem(int nIndex) const;
    };

    CKTKMarkupContext();
    CKTKMarkupContext(const CKTKMarkupContext&) = delete;
    CKTKMarkupContext& operator=(const CKTKMarkupContext&) = delete;
    virtual ~CKTKMarkupContext();

    // TRUE when the message was consumed (*pResult then set where it says).
    virtual BOOL OnWndMsg(CKTKMarkupInputElement* pRoot, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT* pResult);
    // The element's rectangle and then the redraw message go to the owner.
    virtual void OnInvalidateVisual(CKTKMarkupInputElement* pElement);
    // The whole client area and the redraw message go to the owner.
    virtual void OnInvalidateArrange(CKTKMarkupInputElement* pElement);
    // The element's style triggers kept changing each other's properties
    // and were stopped at the nesting limit (told once per element); the
    // debugger's output hears of it.
    virtual void OnTriggerLoop(CKTKMarkupInputElement* pElement);

    LONG AddRef();
    // Does nothing and answers 0 once the count is 0.
    LONG Release();

    // The window the host draws into; target of invalidation, capture,
    // mouse tracking and tooltips.
    void SetOwnerWindow(HWND hWnd) { m_hWndOwner = hWnd; }
    HWND GetOwnerWindow() const { return m_hWndOwner; }
    COLORREF GetDefaultTextColor() const { return m_clrDefaultText; }
    const LOGFONTW& GetDefaultFont() const { return m_logFont; }
    // Neither redraws nor re-measures; hosts do that afterwards.
    void SetDefaultTextColor(COLORREF clr) { m_clrDefaultText = clr; }
    void SetDefaultFont(const LOGFONTW& logFont) { m_logFont = logFont; }
    // Drawing contexts made for this context draw through GDI+ (default)
    // or GDI.
    void SetGdiPlusPreferred(BOOL bGdiPlus) { m_bGdiPlus = bGdiPlus; }
    BOOL IsGdiPlusPreferred() const { return m_bGdiPlus; }

    // A new object of the type (one reference); an input element also gets
    // this context, which it holds a reference to.
    CKTKMarkupObject* CreateObject(CKTKMarkupType* pType);
    // An element made by this context is going away.
    void OnElementReleased(CKTKMarkupInputElement* pElement);

    // A font for the description, shared with every user of the same
    // face, size, weight, style, quality, rotation, character set,
    // underline and strike-out (a new reference).
    CKTKMarkupFont* GetFont(const LOGFONTW& logFont);
    // TRUE when the two descriptions make the same cached font.
    static BOOL IsSameFont(const LOGFONTW& first, const LOGFONTW& second);
    // The context's image manager, else the process-wide one.
    CKTKImageManager* GetImageManager() const;
    // Keeps a reference on the manager.
    void SetImageManager(CKTKImageManager* pImageManager);

    // Named delegates that markup event attributes refer to; the map takes
    // the delegate's reference and replaces one of the same name.
    void AddDelegate(LPCWSTR lpszName, CKTKMarkupDelegate* pDelegate);
    // Borrowed; null without one of that name (names are case-sensitive).
    CKTKMarkupDelegate* LookupDelegate(LPCWSTR lpszName) const;
    // A handler that runs for a bubbling event nobody on the route
    // handled; takes the delegate's reference.
    void AddContextHandler(CKTKMarkupRoutedEvent* pEvent, CKTKMarkupDelegate* pDelegate);
    void RaiseContextHandlers(CKTKMarkupRoutedEvent* pEvent, CKTKMarkupInputElement* pSender,
                              CKTKMarkupRoutedEventArgs* pArgs);

    void SetCapture(CKTKMarkupInputElement* pElement);
    void ReleaseCapture(CKTKMarkupInputElement* pElement);
    CKTKMarkupInputElement* GetCapturedElement() const { return m_pCapturedElement; }
    CKTKMarkupInputElement* GetHotElement() const { return m_pHotElement; }
    CKTKMarkupInputElement* GetHoverRoot() const { return m_pHoverRoot; }

    // The element's rectangle in owner-window client coordinates.
    RECT GetClientBoundingRect(CKTKMarkupObject* pElement) const;
    // The tool of the hot element chain's first "ToolTip" text, or -1.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pToolInfo);

    // The element and each logical ancestor that is an input element,
    // innermost first.
    static void BuildInputElementChain(CKTKMarkupObject* pElement, CInputElementCollection& chain);
    void UpdateHover(CKTKMarkupInputElement* pNewHot, int x, int y);
    void HandleMouseMove(CKTKMarkupInputElement* pRoot, int x, int y);
    BOOL HandleMouseButton(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL HandleMouseWheel(int nDelta);
    // Sets the cursor the hot chain asks for; FALSE when none does.
    BOOL HandleSetCursor();

    CKTKMarkupKeyboardNavigation* GetKeyboardNavigation() const { return m_pKeyboardNavigation; }
    CTooltipContext* GetToolTipContext() const { return m_pToolTipContext; }

private:
    struct CFontCache {
        CKTKMarkupFont* pFirst = nullptr;
        CKTKMarkupFont* pLast = nullptr;
    };

    // Mouse args go along the chain: each element's handlers, then its
    // notification, until one sets handled.
    template <class Args, class Notify>
    static void Deliver(CInputElementCollection& chain, Args* pArgs, Notify notify, BOOL bRaise = TRUE);
    void UnlinkFont(CKTKMarkupFont* pFont);

    HWND m_hWndOwner = nullptr;
    COLORREF m_clrDefaultText = 0;
    LOGFONTW m_logFont{};
    CKTKMarkupInputElement* m_pHotElement = nullptr;
    CKTKMarkupInputElement* m_pCapturedElement = nullptr;
    CKTKMarkupInputElement* m_pHoverRoot = nullptr;
    std::unique_ptr<CFontCache> m_pFontCache;
    std::unique_ptr<CKTKMarkupHandlerMap> m_pContextHandlers;
    std::unique_ptr<std::map<std::wstring, CKTKMarkupDelegate*>> m_pDelegates;
    CKTKMarkupKeyboardNavigation* m_pKeyboardNavigation = nullptr;
    CTooltipContext* m_pToolTipContext = nullptr;
    volatile LONG m_dwRef = 1;
    CKTKImageManager* m_pImageManager = nullptr;
    BOOL m_bGdiPlus = TRUE;

    friend class CKTKMarkupFont;
};
