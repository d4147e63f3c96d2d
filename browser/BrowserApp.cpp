/*
 * Owns the link between page scripts and the program: one dispatcher serves all registered
 * extensions and finds the right handler at call time. GetBrowserApp creates the application
 * object on demand and starts the library.
 */
#include "browser/BrowserApp.h"

#include <algorithm>

#include "browser/SimpleHandler.h"
#include "core/QUADRELLEApp.h"

namespace {
// Hands every page call to the V8 handler of the calling page's client.
class CPageCallDispatcher : public CefV8Handler {
public:
    bool Execute(const CefString& name, CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments,
        CefRefPtr<CefV8Value>& retval, CefString& exception) override
    {
        // The calling page is known only from the current V8 context. Without a SimpleHandler
        // client the call returns false, which tells CEF it was not handled.
        CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
        CefRefPtr<CefBrowser> browser = context ? context->GetBrowser() : nullptr;
        auto* client = browser ? dynamic_cast<SimpleHandler*>(browser->GetHost()->GetClient().get()) : nullptr;
        if (!client)
            return false;
        return client->GetV8Handler()->Execute(name, object, arguments, retval, exception);
    }

private:
    IMPLEMENT_REFCOUNTING(CPageCallDispatcher);
};
} // namespace

CBrowserApp::CBrowserApp()
    : m_pageCalls(new CPageCallDispatcher)
{
}

void CBrowserApp::AddDialog(CMyResizeDlg* dialog)
{
    m_dialogs.push_back(dialog);
}

void CBrowserApp::RemoveDialog(CMyResizeDlg* dialog)
{
    // The list holds plain pointers and deletes no dialog; removing one that is not listed changes
    // nothing.
    m_dialogs.erase(std::remove(m_dialogs.begin(), m_dialogs.end(), dialog), m_dialogs.end());
}

void CBrowserApp::RegisterExtension(const std::string& name, const std::string& javascript)
{
    CefRegisterExtension(name, javascript, m_pageCalls);
}

CefRefPtr<CefApp> CreateBrowserApp()
{
    CefRefPtr<CBrowserApp> app(new CBrowserApp);
    CefInitialize(CefSettings(), app.get());
    return app.get();
}

CBrowserApp& GetBrowserApp()
{
    // Without an application object (tools, tests) the process keeps it.
    static CefRefPtr<CefApp> s_withoutApplication;
    CQUADRELLEApp* application = GetQuadrelleApp();
    // A reference, so that a newly created object is stored in the application itself.
    CefRefPtr<CefApp>& browserApp = application ? application->m_browserApp : s_withoutApplication;
    if (!browserApp)
        browserApp = CreateBrowserApp();
    // The library may have been shut down with another application object.
    CefInitialize(CefSettings(), browserApp);
    // The cast relies on m_browserApp holding a CBrowserApp, as CreateBrowserApp makes it.
    return *static_cast<CBrowserApp*>(browserApp.get());
}
