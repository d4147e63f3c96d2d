#pragma once
// Native functions that page script calls. A handler registered with an
// extension (CefRegisterExtension) receives each call of the extension's
// `native function` declarations, on the UI thread, with the arguments the
// page passed. The call returns to the page at once: values and exceptions
// set by the handler do not reach it.

#include <vector>

#include "cef/CefBase.h"
#include "cef/CefBrowser.h"

class CefV8Value : public virtual CefBaseRefCounted {
public:
    virtual bool IsString() = 0;
    virtual bool IsDouble() = 0;
    virtual bool IsBool() = 0;
    virtual bool IsNull() = 0;
    virtual CefString GetStringValue() = 0;
    virtual double GetDoubleValue() = 0;
    virtual bool GetBoolValue() = 0;
};

using CefV8ValueList = std::vector<CefRefPtr<CefV8Value>>;

// The page whose call is being handled, valid while a handler runs.
class CefV8Context : public virtual CefBaseRefCounted {
public:
    static CefRefPtr<CefV8Context> GetCurrentContext();
    virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
};

class CefV8Handler : public virtual CefBaseRefCounted {
public:
    virtual bool Execute(const CefString& name, CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments,
        CefRefPtr<CefV8Value>& retval, CefString& exception) = 0;
};

// Adds script that runs in every page before the page's own scripts, in
// browsers created from now on. Each "native function NAME();" in it
// declares a function that hands its calls to `handler`. Registering a name
// again replaces its script.
bool CefRegisterExtension(
    const CefString& extensionName, const CefString& javascriptCode, CefRefPtr<CefV8Handler> handler);
