#pragma once
// Browsers, frames, window descriptions and the client interfaces through
// which a browser reports to its owner.

#include <windows.h>

#include <string>
#include <vector>

#include "cef/CefBase.h"

struct CefRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct CefPoint {
    int x = 0, y = 0;
};

struct CefDraggableRegion {
    CefRect bounds;
    bool draggable = false;
};

// How the browser's window is made: a child filling a rectangle of a parent
// window, or a popup window of its own.
class CefWindowInfo {
public:
    void SetAsChild(HWND parent, const RECT& rect);
    void SetAsPopup(HWND parent, const CefString& windowName);

    HWND parent_window = nullptr;
    RECT bounds = {};
    bool popup = false;
    std::wstring window_name;
};

struct CefBrowserSettings { };

class CefDictionaryValue : public virtual CefBaseRefCounted { };
class CefRequestContext : public virtual CefBaseRefCounted { };

enum cef_errorcode_t {
    ERR_NONE = 0,
    ERR_FAILED = -2,
    ERR_ABORTED = -3,
    ERR_INVALID_ARGUMENT = -4,
    ERR_FILE_NOT_FOUND = -6,
    ERR_TIMED_OUT = -7,
    ERR_ACCESS_DENIED = -10,
    ERR_CONNECTION_REFUSED = -102,
    ERR_NAME_NOT_RESOLVED = -105,
    ERR_INVALID_URL = -300,
    ERR_UNKNOWN_URL_SCHEME = -302,
};
using ErrorCode = cef_errorcode_t;

class CefBrowser;
class CefBrowserHost;
class CefClient;

class CefFrame : public virtual CefBaseRefCounted {
public:
    // Runs the script in this frame; scriptUrl and startLine name it in
    // error reports.
    virtual void ExecuteJavaScript(const CefString& code, const CefString& scriptUrl, int startLine) = 0;
    // Shows the HTML text as this frame's document, in place of `url`.
    virtual void LoadString(const CefString& html, const CefString& url) = 0;
    virtual CefString GetURL() = 0;
};

class CefBrowser : public virtual CefBaseRefCounted {
public:
    virtual CefRefPtr<CefBrowserHost> GetHost() = 0;
    virtual CefRefPtr<CefFrame> GetMainFrame() = 0;
    virtual bool IsSame(CefRefPtr<CefBrowser> that) = 0;
};

class CefBrowserHost : public virtual CefBaseRefCounted {
public:
    // Creates the browser asynchronously: the client's OnAfterCreated tells
    // when it exists, then the page loads. False when the browser process
    // cannot be reached.
    static bool CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefString& url,
        const CefBrowserSettings& settings, CefRefPtr<CefDictionaryValue> extraInfo,
        CefRefPtr<CefRequestContext> requestContext);

    virtual CefRefPtr<CefClient> GetClient() = 0;
    virtual HWND GetWindowHandle() = 0;
    // Asks the client (DoClose) unless forced, then closes the browser and
    // its window; OnBeforeClose follows.
    virtual void CloseBrowser(bool forceClose) = 0;
    // Opens the inspector of this browser in a new browser of `client`.
    virtual void ShowDevTools(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
        const CefBrowserSettings& settings, const CefPoint& inspectElementAt) = 0;
};

class CefMenuModel : public virtual CefBaseRefCounted {
public:
    virtual bool AddItem(int commandId, const CefString& label) = 0;
    virtual size_t GetCount() = 0;
    virtual int GetCommandIdAt(size_t index) = 0;
    virtual CefString GetLabelAt(size_t index) = 0;
};

class CefContextMenuParams : public virtual CefBaseRefCounted {
public:
    virtual int GetXCoord() = 0;
    virtual int GetYCoord() = 0;
};

class CefDragData : public virtual CefBaseRefCounted {
public:
    virtual std::vector<CefString> GetFileNames() = 0;
};

enum cef_drag_operations_mask_t { DRAG_OPERATION_NONE = 0, DRAG_OPERATION_COPY = 1 };

class CefDisplayHandler : public virtual CefBaseRefCounted { };
class CefKeyboardHandler : public virtual CefBaseRefCounted { };
class CefDialogHandler : public virtual CefBaseRefCounted { };
class CefDownloadHandler : public virtual CefBaseRefCounted { };
class CefFindHandler : public virtual CefBaseRefCounted { };
class CefFocusHandler : public virtual CefBaseRefCounted { };
class CefJSDialogHandler : public virtual CefBaseRefCounted { };
class CefRenderHandler : public virtual CefBaseRefCounted { };
class CefRequestHandler : public virtual CefBaseRefCounted { };

class CefDragHandler : public virtual CefBaseRefCounted {
public:
    // True refuses the drag.
    virtual bool OnDragEnter(CefRefPtr<CefBrowser>, CefRefPtr<CefDragData>, cef_drag_operations_mask_t)
    {
        return false;
    }
    virtual void OnDraggableRegionsChanged(
        CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, const std::vector<CefDraggableRegion>&)
    {
    }
};

class CefLifeSpanHandler : public virtual CefBaseRefCounted {
public:
    virtual void OnAfterCreated(CefRefPtr<CefBrowser>) { }
    // False lets the close go ahead.
    virtual bool DoClose(CefRefPtr<CefBrowser>) { return false; }
    virtual void OnBeforeClose(CefRefPtr<CefBrowser>) { }
};

class CefLoadHandler : public virtual CefBaseRefCounted {
public:
    virtual void OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int /*httpStatusCode*/) { }
    virtual void OnLoadError(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, ErrorCode, const CefString& /*errorText*/,
        const CefString& /*failedUrl*/)
    {
    }
};

class CefContextMenuHandler : public virtual CefBaseRefCounted {
public:
    virtual void OnBeforeContextMenu(
        CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefContextMenuParams>, CefRefPtr<CefMenuModel>)
    {
    }
    virtual bool OnContextMenuCommand(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefContextMenuParams>,
        int /*commandId*/, int /*eventFlags*/)
    {
        return false;
    }
};

class CefClient : public virtual CefBaseRefCounted {
public:
    virtual CefRefPtr<CefContextMenuHandler> GetContextMenuHandler() { return nullptr; }
    virtual CefRefPtr<CefDialogHandler> GetDialogHandler() { return nullptr; }
    virtual CefRefPtr<CefDisplayHandler> GetDisplayHandler() { return nullptr; }
    virtual CefRefPtr<CefDownloadHandler> GetDownloadHandler() { return nullptr; }
    virtual CefRefPtr<CefDragHandler> GetDragHandler() { return nullptr; }
    virtual CefRefPtr<CefFindHandler> GetFindHandler() { return nullptr; }
    virtual CefRefPtr<CefFocusHandler> GetFocusHandler() { return nullptr; }
    virtual CefRefPtr<CefJSDialogHandler> GetJSDialogHandler() { return nullptr; }
    virtual CefRefPtr<CefKeyboardHandler> GetKeyboardHandler() { return nullptr; }
    virtual CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() { return nullptr; }
    virtual CefRefPtr<CefLoadHandler> GetLoadHandler() { return nullptr; }
    virtual CefRefPtr<CefRenderHandler> GetRenderHandler() { return nullptr; }
    virtual CefRefPtr<CefRequestHandler> GetRequestHandler() { return nullptr; }
};
