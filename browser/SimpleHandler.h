#pragma once
// SimpleHandler: the client every embedded browser is created with. It keeps
// the browsers made with it, runs queued script when a frame has loaded,
// shows an error page when a load fails, offers the inspector from the
// context menu, refuses drags onto the page, lets the page mark areas that
// drag the program's window, and receives the page's calls (JsCallCPP).

#include <windows.h>

#include <list>
#include <string>
#include <vector>

#include "cef/CefBrowser.h"
#include "cef/CefV8.h"

// Command id of the context menu's "DevTools" entry.
constexpr int kDevToolsCommand = 220;

class SimpleHandler : public CefClient,
                      public CefDisplayHandler,
                      public CefDragHandler,
                      public CefLifeSpanHandler,
                      public CefLoadHandler,
                      public CefContextMenuHandler,
                      public CefKeyboardHandler {
public:
    // Turns each page call into the client's JsCallCPP: the string
    // arguments in order, converted to the ANSI code page; others skipped.
    class SimpleClientV8ExtensionHandler : public CefV8Handler {
    public:
        explicit SimpleClientV8ExtensionHandler(SimpleHandler* client)
            : m_client(client)
        {
        }
        bool Execute(const CefString& name, CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments,
            CefRefPtr<CefV8Value>& retval, CefString& exception) override;

    private:
        SimpleHandler* m_client;
        IMPLEMENT_REFCOUNTING(SimpleClientV8ExtensionHandler);
    };

    SimpleHandler();
    ~SimpleHandler() override;

    CefRefPtr<CefContextMenuHandler> GetContextMenuHandler() override { return this; }
    CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
    CefRefPtr<CefDragHandler> GetDragHandler() override { return this; }
    CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
    CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }

    void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
    bool DoClose(CefRefPtr<CefBrowser> browser) override;
    void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;

    void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int httpStatusCode) override;
    void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
        const CefString& errorText, const CefString& failedUrl) override;

    void OnBeforeContextMenu(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
        CefRefPtr<CefContextMenuParams> params, CefRefPtr<CefMenuModel> model) override;
    bool OnContextMenuCommand(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
        CefRefPtr<CefContextMenuParams> params, int commandId, int eventFlags) override;

    bool OnDragEnter(
        CefRefPtr<CefBrowser> browser, CefRefPtr<CefDragData> dragData, cef_drag_operations_mask_t mask) override;
    void OnDraggableRegionsChanged(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
        const std::vector<CefDraggableRegion>& regions) override;

    // Closes every browser of this client; from another thread the request
    // is moved to the browser library's UI thread.
    void CloseAllBrowsers(bool forceClose);
    // Script run in each frame at every load end (UI thread only).
    void AddPendingJavaScript(std::string code);
    // One call of the page. Here only a debugger trace.
    virtual void JsCallCPP(std::string name, std::vector<std::string> args);

    const std::list<CefRefPtr<CefBrowser>>& GetBrowserList() const { return m_browserList; }
    CefRefPtr<SimpleClientV8ExtensionHandler> GetV8Handler() const { return m_v8Handler; }
    HRGN GetDraggableRegion() const { return m_draggableRegion; }

    // The error page shown for a failed load, URL and text HTML-escaped.
    static std::string ErrorPage(const std::string& failedUrl, const std::string& errorText, int errorCode);

private:
    HRGN m_draggableRegion;
    std::list<CefRefPtr<CefBrowser>> m_browserList;
    std::vector<std::string> m_pendingScripts;
    CefRefPtr<SimpleClientV8ExtensionHandler> m_v8Handler;

    IMPLEMENT_REFCOUNTING(SimpleHandler);
};
