/*
 * Declares a browser that is CefBrowser and CefBrowserHost in one object, and the frames it keeps.
 * Events come in through OnEvent and the loss of the connection or target through
 * OnConnectionLost; both are called by RouteEvent in BrowserRuntime.cpp, which finds the browser
 * by session id and holds it by plain pointer. Each frame points back to its browser until it is
 * detached.
 */
#pragma once
// One browser: a page target of the browser process, shown in a window of
// its own (a child of the owner's window, or a popup).

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "cef/CefBrowser.h"

class CBrowserImpl;

class CFrameImpl : public CefFrame {
public:
    CFrameImpl(CBrowserImpl* browser, std::string id)
        : m_browser(browser)
        , m_id(std::move(id))
    {
    }

    void ExecuteJavaScript(const CefString& code, const CefString& scriptUrl, int startLine) override;
    void LoadString(const CefString& html, const CefString& url) override;
    CefString GetURL() override { return m_url; }

    void SetUrl(const std::string& programUrl) { m_url = programUrl; }
    void SetContext(int64_t context) { m_context = context; }
    int64_t Context() const { return m_context; }
    // A frame is reference counted, so a holder can keep it longer than its browser lives; this
    // clears the pointer back before that can matter.
    void Detach() { m_browser = nullptr; }

private:
    // Not a counted reference: the browser already counts its frames in m_frames, and a counted
    // pointer back would make a cycle that keeps both alive.
    CBrowserImpl* m_browser;
    std::string m_id;
    std::string m_url;
    // Stays 0 until SetContext is called.
    int64_t m_context = 0;

    IMPLEMENT_REFCOUNTING(CFrameImpl);
};

class CBrowserImpl : public CefBrowser, public CefBrowserHost {
public:
    // The first of two steps: CefBrowserHost::CreateBrowser calls Create right after this and
    // returns its result.
    CBrowserImpl(CefRefPtr<CefClient> client, std::string url);

    // CefBrowser
    CefRefPtr<CefBrowserHost> GetHost() override { return this; }
    CefRefPtr<CefFrame> GetMainFrame() override;
    // The object has two bases, whose addresses can differ, so both sides are compared as
    // CefBrowser pointers. A null argument gives false.
    bool IsSame(CefRefPtr<CefBrowser> that) override { return that.get() == static_cast<CefBrowser*>(this); }

    // CefBrowserHost
    CefRefPtr<CefClient> GetClient() override { return m_client; }
    HWND GetWindowHandle() override { return m_window; }
    void CloseBrowser(bool forceClose) override;
    void ShowDevTools(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefBrowserSettings& settings,
        const CefPoint& inspectElementAt) override;

    // Makes the window and the page target; OnAfterCreated, then the load.
    bool Create(const CefWindowInfo& windowInfo);
    // An event of this browser's DevTools session, on the UI thread.
    void OnEvent(const std::string& method, const boost::json::object& params);
    // The browser process went away: the browser closes.
    void OnConnectionLost() { Close(); }

    void Send(const std::string& method, boost::json::object params);
    void Navigate(const std::string& programUrl, const std::string& frameId = {});
    void Evaluate(const std::string& code, int64_t context);
    const std::string& TargetId() const { return m_targetId; }

private:
    // Static because Windows calls a window procedure without an object.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Attach();
    void Ready();
    void Close();
    CefRefPtr<CFrameImpl> FrameOf(const std::string& frameId, bool create);
    void OnFrameNavigated(const boost::json::object& frame);
    void OnLoadStopped(const std::string& frameId);
    void OnBindingCalled(const boost::json::object& params);
    void OnScreencastFrame(const boost::json::object& params);
    void SendMouse(const char* type, LPARAM position, const char* button, int clicks);
    void SendKey(const char* type, WPARAM key, const std::wstring& text);
    void ResizeView();
    void ShowContextMenu(int x, int y);
    void OnFilesDropped(HDROP drop);
    void Paint(HDC dc);

    CefRefPtr<CefClient> m_client;
    std::string m_url;
    HWND m_window = nullptr;
    std::string m_targetId;
    std::string m_session;
    std::string m_mainFrameId;
    std::map<std::string, CefRefPtr<CFrameImpl>> m_frames;
    std::vector<uint32_t> m_pixels;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    bool m_created = false;
    bool m_closed = false;
    bool m_navigated = false;

    // Both bases share this one count, so a reference to the host from GetHost keeps the whole
    // browser alive.
    IMPLEMENT_REFCOUNTING(CBrowserImpl);
};
