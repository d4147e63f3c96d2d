#pragma once
// CBrowserApp: the browser application object. It is the browser library's
// application (CefApp), keeps the list of open browser dialogs and is the
// page-bridge context: the data a page dialog hands to its page, and the
// extensions through which pages call the program. The application object
// holds it as m_browserApp from start-up on.

#include <cstdint>
#include <string>
#include <vector>

#include "cef/CefApp.h"
#include "cef/CefV8.h"

class CMyResizeDlg;

class CBrowserApp : public CefApp {
public:
    CBrowserApp();

    // The open browser dialogs, in construction order.
    void AddDialog(CMyResizeDlg* dialog);
    void RemoveDialog(CMyResizeDlg* dialog);
    const std::vector<CMyResizeDlg*>& Dialogs() const { return m_dialogs; }

    // Script that runs in every page created from now on, before the page's
    // own; each "native function NAME();" in it becomes a page call NAME
    // that reaches the JsCallCPP of the page's client.
    void RegisterExtension(const std::string& name, const std::string& javascript);

    // The multi-point black level page's data.
    int32_t m_leakSide = 0;
    std::vector<int32_t> m_leakWidths;
    int32_t m_leakCount = 0;
    int32_t m_leakChannel = 0;

private:
    std::vector<CMyResizeDlg*> m_dialogs;
    CefRefPtr<CefV8Handler> m_pageCalls;

    IMPLEMENT_REFCOUNTING(CBrowserApp);
};

// Creates the browser application object and starts the browser library on
// the calling thread (the program's UI thread); start-up stores it in the
// application object.
CefRefPtr<CefApp> CreateBrowserApp();

// The application object's browser application, created on first use when
// start-up did not create it.
CBrowserApp& GetBrowserApp();
