#pragma once
// Start and end of the browser library. Our layer runs Debian's Chromium
// headless as a separate Unix process with a private profile folder, and
// talks to it over the DevTools protocol on loopback; each browser is one
// page target whose frames are painted into the browser's window and whose
// mouse and key input is forwarded to it. The browser process starts with the
// first browser and ends with CefShutdown, or with this process: it is tied
// to this process by a pipe and killed, children included, when that closes.

#include "cef/CefBase.h"

class CefApp : public virtual CefBaseRefCounted { };

struct CefSettings {
    // Unix path of the browser program; empty: "/usr/bin/chromium".
    std::string browser_path;
    // Longest wait for the browser process to offer its DevTools endpoint.
    int startup_timeout_ms = 30000;
};

// Binds the library to the calling thread, which becomes its UI thread.
// The browser process starts on the first CreateBrowser. Once initialised,
// further calls change nothing until CefShutdown.
bool CefInitialize(const CefSettings& settings, CefRefPtr<CefApp> application);
// Closes every browser, asks the browser process to end and ends its
// processes; waits a bounded time.
void CefShutdown();
// The program's own message loop runs the library's work, so there is no
// loop of the library's own to leave: this does nothing.
void CefQuitMessageLoop();

// Unix process id of the browser process, or 0 while none runs.
int CefBrowserProcessId();
