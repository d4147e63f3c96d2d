#pragma once
// What the browsers share: the browser process, the DevTools connection,
// the open browsers and the registered extensions.

#include <string>

#include <boost/json/object.hpp>

#include "cef/CefBrowser.h"
#include "cef/CefV8.h"

class CBrowserImpl;
class CDevToolsSession;

namespace browser_runtime {
// Starts the browser process and connects on first use; false on failure.
bool EnsureStarted();
CDevToolsSession* Session();
void Register(const std::string& session, CBrowserImpl* browser);
void Unregister(CBrowserImpl* browser);
// The bridge script and every extension's script, run before a page's own.
std::string DocumentStartScript();
// Runs one native call of a page: its extension's handler gets it.
void RunNativeCall(CBrowserImpl* browser, CefRefPtr<CefFrame> frame, const std::string& payload);
unsigned short DevToolsPort();
// Name of the page binding through which natives reach the program.
extern const char* const kBindingName;
} // namespace browser_runtime
