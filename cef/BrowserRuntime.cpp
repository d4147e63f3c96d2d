/*
 * Holds the one runtime that the library's entry points share, and carries messages between the
 * DevTools connection and the open browsers. CefInitialize only binds the UI thread and stores its
 * arguments; the browser process starts when CreateBrowser calls EnsureStarted. Events arrive in
 * the session's callback, are posted to the UI thread and find their browser there by session id.
 * In pages, an injected script packs native calls as JSON, which RunNativeCall unpacks for the
 * drag handler or an extension's handler. CefShutdown closes browsers, session and process in that
 * order.
 */
#include "cef/BrowserRuntime.h"

#include <future>
#include <map>
#include <regex>
#include <vector>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "cef/BrowserImpl.h"
#include "cef/BrowserProcess.h"
#include "cef/CefApp.h"
#include "cef/DevToolsSession.h"
#include "cef/UiThread.h"

namespace json = boost::json;

namespace {
// An extension is known to pages by its index in Runtime::extensions, which is written into its
// script. Entries must therefore keep their places while pages are open.
struct Extension {
    std::string name;
    std::string script;
    CefRefPtr<CefV8Handler> handler;
};

struct Runtime {
    CefSettings settings;
    CefRefPtr<CefApp> application;
    bool initialized = false;
    CBrowserProcess process;
    // Owned here: EnsureStarted creates it, and it is deleted there or in CefShutdown.
    CDevToolsSession* session = nullptr;
    // Keyed by DevTools session id. The pointers are not counted, so a browser must be
    // unregistered before it is destroyed.
    std::map<std::string, CBrowserImpl*> browsers;
    std::vector<Extension> extensions;
};

// Never destroyed: the application object, a global made before it, shuts
// the library down from its destructor while the process exits, after the
// static objects made later are gone. CefShutdown frees what it holds; a
// process that ends without it ends the browser process through the pipe.
Runtime& TheRuntime()
{
    static Runtime& runtime = *new Runtime;
    return runtime;
}

// What a page's script needs before its own runs: the draggable-region
// report of the top frame, then every extension.
const char* const kRegionScript = R"JS(
(function() {
  if (window.top !== window) return;
  var sent = false;
  function report() {
    var regions = [];
    var all = document.querySelectorAll('*');
    for (var i = 0; i < all.length; i++) {
      var style = getComputedStyle(all[i]);
      var region = style.getPropertyValue('app-region') || style.getPropertyValue('-webkit-app-region');
      if (region !== 'drag' && region !== 'no-drag') continue;
      var box = all[i].getBoundingClientRect();
      regions.push({x: Math.round(box.left), y: Math.round(box.top), width: Math.round(box.width),
                    height: Math.round(box.height), draggable: region === 'drag'});
    }
    if (!regions.length && !sent) return;
    sent = true;
    window.cefNativeCall(JSON.stringify({regions: regions}));
  }
  addEventListener('load', report);
  addEventListener('resize', report);
})();
)JS";

// "native function NAME();" becomes a function that hands its arguments to
// the extension's handler.
std::string WithNativeCalls(const std::string& script, size_t extension)
{
    // With index 2, "native function foo(a, b);" becomes a function foo() that sends {extension:
    // 2, name: 'foo', args: [...]}. The parameter names are dropped because the arguments object
    // carries the values. The new function returns nothing, and JSON turns an undefined argument
    // into null.
    static const std::regex kNative(R"(native\s+function\s+([A-Za-z_$][\w$]*)\s*\([^)]*\)\s*;?)");
    return std::regex_replace(script, kNative,
        "function $1() { window.cefNativeCall(JSON.stringify({extension: " + std::to_string(extension) +
            ", name: '$1', args: Array.prototype.slice.call(arguments)})); }");
}

void RouteEvent(const std::string& method, const json::object& params, const std::string& session)
{
    Runtime& runtime = TheRuntime();
    // This name concerns the connection as a whole, so every browser is told. The loop walks a
    // copy because closing a browser may unregister it, and erasing from the map during the walk
    // would break the iterator.
    if (method == "closed") {
        auto browsers = runtime.browsers;
        for (auto& [id, browser] : browsers) {
            (void)id;
            browser->OnConnectionLost();
        }
        return;
    }
    // The session that ended is named in the parameters, so the browser is looked up by that id
    // and not by the session argument. A missing or unknown id is ignored.
    if (method == "Target.detachedFromTarget") {
        const json::value* detached = params.if_contains("sessionId");
        auto found = detached && detached->is_string() ? runtime.browsers.find(std::string(detached->as_string()))
                                                       : runtime.browsers.end();
        if (found != runtime.browsers.end())
            found->second->OnConnectionLost();
        return;
    }
    // Events wait in the UI thread's queue, so the browser may be unregistered by the time one
    // runs; such an event is dropped.
    auto found = runtime.browsers.find(session);
    if (found != runtime.browsers.end())
        found->second->OnEvent(method, params);
}

// Shows one JSON argument of a native call to a handler. A getter of the wrong type returns an
// empty string, 0 or false, where the JSON library's own accessors would throw. An array or object
// answers false to all four type tests.
class CV8ValueImpl : public CefV8Value {
public:
    explicit CV8ValueImpl(json::value value)
        : m_value(std::move(value))
    {
    }
    bool IsString() override { return m_value.is_string(); }
    // True for whole numbers too: the parser stores 3 as an integer and 3.5 as a double, while to
    // a script both are plain numbers.
    bool IsDouble() override { return m_value.is_number(); }
    bool IsBool() override { return m_value.is_bool(); }
    bool IsNull() override { return m_value.is_null(); }
    CefString GetStringValue() override
    {
        return m_value.is_string() ? CefString(std::string(m_value.as_string())) : CefString();
    }
    double GetDoubleValue() override { return m_value.is_number() ? m_value.to_number<double>() : 0.0; }
    bool GetBoolValue() override { return m_value.is_bool() && m_value.as_bool(); }

private:
    json::value m_value;
    IMPLEMENT_REFCOUNTING(CV8ValueImpl);
};

class CV8ContextImpl : public CefV8Context {
public:
    explicit CV8ContextImpl(CefRefPtr<CefBrowser> browser)
        : m_browser(std::move(browser))
    {
    }
    CefRefPtr<CefBrowser> GetBrowser() override { return m_browser; }

private:
    CefRefPtr<CefBrowser> m_browser;
    IMPLEMENT_REFCOUNTING(CV8ContextImpl);
};

// Set only while RunNativeCall runs a handler, so that GetCurrentContext can tell the handler
// which browser called. Null at other times.
CefRefPtr<CefV8Context> s_currentContext;

// Turns the list sent by kRegionScript into regions, in the same order. Items that are not objects
// are skipped.
std::vector<CefDraggableRegion> RegionsOf(const json::array& list)
{
    std::vector<CefDraggableRegion> regions;
    for (const json::value& item : list) {
        if (!item.is_object())
            continue;
        const json::object& region = item.as_object();
        // A key that is absent or not a number counts as 0.
        auto number = [&region](const char* key) {
            const json::value* value = region.if_contains(key);
            return value && value->is_number() ? value->to_number<int>() : 0;
        };
        const json::value* draggable = region.if_contains("draggable");
        regions.push_back({{number("x"), number("y"), number("width"), number("height")},
            draggable && draggable->is_bool() && draggable->as_bool()});
    }
    return regions;
}
} // namespace

namespace browser_runtime {
const char* const kBindingName = "cefNativeCall";

bool EnsureStarted()
{
    // Refused before CefInitialize and on other threads, since the runtime has no lock of its own.
    Runtime& runtime = TheRuntime();
    if (!runtime.initialized || !IsUiThread())
        return false;
    if (runtime.session && runtime.session->IsOpen())
        return true;
    // Reached on first use and also after the connection was lost. The old session and process are
    // cleared away first, so a browser that died is replaced by the next CreateBrowser. The
    // exchange sets the pointer to null before the delete, so Session() cannot hand out a deleted
    // object.
    delete std::exchange(runtime.session, nullptr);
    runtime.process.Stop();
    std::string path = runtime.settings.browser_path.empty() ? "/usr/bin/chromium" : runtime.settings.browser_path;
    if (!runtime.process.Start(path, runtime.settings.startup_timeout_ms))
        return false;
    runtime.session = new CDevToolsSession;
    bool connected = runtime.session->Connect(runtime.process.Port(), runtime.process.EndpointPath(),
        [](const std::string& method, const json::object& params, const std::string& session) {
            // The arguments are references that may end with the callback, so the posted function
            // takes copies. Posting also keeps the browsers map to the UI thread.
            PostToUiThread([method, params, session] { RouteEvent(method, params, session); });
        });
    // Undoes both steps, so that the next call starts afresh instead of finding a process without
    // a connection.
    if (!connected) {
        delete std::exchange(runtime.session, nullptr);
        runtime.process.Stop();
    }
    return connected;
}

CDevToolsSession* Session()
{
    return TheRuntime().session;
}

void Register(const std::string& session, CBrowserImpl* browser)
{
    TheRuntime().browsers[session] = browser;
}

void Unregister(CBrowserImpl* browser)
{
    auto& browsers = TheRuntime().browsers;
    // Searches by pointer, since the caller gives no session id, and removes each entry of this
    // browser. One that was never registered changes nothing.
    for (auto it = browsers.begin(); it != browsers.end();)
        it = it->second == browser ? browsers.erase(it) : std::next(it);
}

std::string DocumentStartScript()
{
    std::string script = kRegionScript;
    const auto& extensions = TheRuntime().extensions;
    // The index passed here is the one RunNativeCall later looks up. The line break keeps a script
    // that ends in a line comment from swallowing the next one. An extension registered later
    // appears only in texts built after that.
    for (size_t i = 0; i < extensions.size(); ++i)
        script += WithNativeCalls(extensions[i].script, i) + "\n";
    return script;
}

// Takes two kinds of payload: {"regions": [...]} for the drag handler, and {"extension": 0,
// "name": "foo", "args": [1, "a"]} for an extension. Text that is not JSON, or lacks the needed
// fields, is dropped without an answer to the page.
void RunNativeCall(CBrowserImpl* browser, CefRefPtr<CefFrame> frame, const std::string& payload)
{
    boost::system::error_code ec;
    json::value call = json::parse(payload, ec);
    if (ec || !call.is_object())
        return;
    const json::object& object = call.as_object();
    // Checked first, so a payload with this key never reaches an extension, even if it names one.
    if (const json::value* regions = object.if_contains("regions")) {
        if (!regions->is_array())
            return;
        if (CefRefPtr<CefDragHandler> drag = browser->GetClient()->GetDragHandler())
            drag->OnDraggableRegionsChanged(browser, frame, RegionsOf(regions->as_array()));
        return;
    }
    const json::value* extension = object.if_contains("extension");
    const json::value* name = object.if_contains("name");
    const json::value* args = object.if_contains("args");
    const auto& extensions = TheRuntime().extensions;
    if (!extension || !extension->is_number() || !name || !name->is_string())
        return;
    size_t index = extension->to_number<size_t>();
    // With two extensions, 0 and 1 pass and 2 is dropped. An extension may also be registered
    // without a handler, as script alone.
    if (index >= extensions.size() || !extensions[index].handler)
        return;
    CefV8ValueList arguments;
    // Missing arguments are not an error; the handler then gets an empty list.
    if (args && args->is_array())
        for (const json::value& arg : args->as_array())
            arguments.push_back(new CV8ValueImpl(arg));
    // Execute needs a place for its result and its exception, but neither is sent back to the
    // page.
    CefRefPtr<CefV8Value> retval;
    CefString exception;
    // A counted reference of its own: the handler may call CefRegisterExtension while it runs,
    // which can replace this entry or move the whole vector.
    CefRefPtr<CefV8Handler> handler = extensions[index].handler;
    s_currentContext = new CV8ContextImpl(browser);
    handler->Execute(std::string(name->as_string()), nullptr, arguments, retval, exception);
    s_currentContext = nullptr;
}

unsigned short DevToolsPort()
{
    return TheRuntime().process.Port();
}
} // namespace browser_runtime

// --- the library's entry points ------------------------------------------------

bool CefInitialize(const CefSettings& settings, CefRefPtr<CefApp> application)
{
    // A second call succeeds but changes nothing; its settings and application are ignored.
    Runtime& runtime = TheRuntime();
    if (runtime.initialized)
        return true;
    // Comes before anything is stored, so a failure leaves the runtime uninitialized and the call
    // can be repeated.
    if (!BindUiThread())
        return false;
    runtime.settings = settings;
    runtime.application = application;
    runtime.initialized = true;
    return true;
}

void CefShutdown()
{
    Runtime& runtime = TheRuntime();
    if (!runtime.initialized)
        return;
    // A copy for the same reason as in RouteEvent: a browser may unregister itself while it
    // closes.
    auto browsers = runtime.browsers;
    for (auto& [id, browser] : browsers) {
        (void)id;
        browser->OnConnectionLost();
    }
    if (runtime.session) {
        // Let the browser end its processes itself, then make sure.
        auto closed = std::make_shared<std::promise<void>>();
        runtime.session->Send(
            "Browser.close", {}, {}, [closed](const json::object&, const std::string&) { closed->set_value(); });
        // Waits at most 3 seconds, so a browser that does not answer cannot hold up the program's
        // exit for good.
        closed->get_future().wait_for(std::chrono::seconds(3));
        runtime.session->Close();
        delete std::exchange(runtime.session, nullptr);
    }
    // Closes the watcher's socket, upon which the shell ends whatever is left of the browser and
    // removes the profile.
    runtime.process.Stop();
    runtime.browsers.clear();
    runtime.extensions.clear();
    runtime.application = nullptr;
    runtime.initialized = false;
    // Last, after the browsers have been closed on this thread; CefInitialize can then bind again.
    UnbindUiThread();
}

void CefQuitMessageLoop() { }

// The Unix process id, or 0 while no browser process is running.
int CefBrowserProcessId()
{
    return TheRuntime().process.ProcessId();
}

bool CefRegisterExtension(
    const CefString& extensionName, const CefString& javascriptCode, CefRefPtr<CefV8Handler> handler)
{
    auto& extensions = TheRuntime().extensions;
    std::string name = extensionName.ToString();
    // A known name is replaced in place, so its index stays the same and pages that already carry
    // the old script still reach the new handler. A new name goes at the end and moves no other
    // index.
    for (Extension& extension : extensions) {
        if (extension.name == name) {
            extension.script = javascriptCode.ToString();
            extension.handler = handler;
            return true;
        }
    }
    extensions.push_back({name, javascriptCode.ToString(), handler});
    return true;
}

CefRefPtr<CefV8Context> CefV8Context::GetCurrentContext()
{
    return s_currentContext;
}

// Only records what is wanted; CBrowserImpl::Create makes the window.
void CefWindowInfo::SetAsChild(HWND parent, const RECT& rect)
{
    parent_window = parent;
    bounds = rect;
    popup = false;
}

// Leaves the bounds as they were, where SetAsChild sets them.
void CefWindowInfo::SetAsPopup(HWND parent, const CefString& windowName)
{
    parent_window = parent;
    window_name = windowName.ToWString();
    popup = true;
}

bool CefBrowserHost::CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefString& url,
    const CefBrowserSettings&, CefRefPtr<CefDictionaryValue>, CefRefPtr<CefRequestContext>)
{
    // A null client is refused here because RunNativeCall uses the browser's client without a
    // check of its own. The unnamed parameters have no effect.
    if (!client || !browser_runtime::EnsureStarted())
        return false;
    // Keeps the browser alive during Create. The runtime's map does not count references, so after
    // the return the browser lives only through references held elsewhere.
    CefRefPtr<CBrowserImpl> browser(new CBrowserImpl(client, url.ToString()));
    return browser->Create(windowInfo);
}
