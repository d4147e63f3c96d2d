/*
 * Implements the browser client: browsers enter m_browserList in OnAfterCreated and leave it in
 * OnBeforeClose, and load, menu, drag and script callbacks act on the browser or frame passed in.
 * One region handle, made in the constructor and freed in the destructor, is shared with the
 * subclassed windows and rewritten in place when the page's draggable areas change.
 */
#include "browser/SimpleHandler.h"

#include "browser/DraggableRegionHook.h"
#include "cef/CefApp.h"
#include "core/Utilities.h"

namespace {
// Works in one pass over the source text, so the ampersand of an inserted entity is not escaped
// again.
std::string HtmlEscaped(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}
} // namespace

// Skipped arguments leave no gap: a call with "a", 5, "b" delivers two strings, a and b. The
// result stays unset, so the page gets no answer, and true reports the call as handled.
bool SimpleHandler::SimpleClientV8ExtensionHandler::Execute(
    const CefString& name, CefRefPtr<CefV8Value>, const CefV8ValueList& arguments, CefRefPtr<CefV8Value>&, CefString&)
{
    std::vector<std::string> args;
    for (const CefRefPtr<CefV8Value>& argument : arguments)
        if (argument->IsString())
            args.push_back(WideToAnsi(argument->GetStringValue().ToWString()));
    if (m_client)
        m_client->JsCallCPP(name.ToString(), std::move(args));
    return true;
}

SimpleHandler::SimpleHandler()
    : m_draggableRegion(CreateRectRgn(0, 0, 0, 0))
    , m_v8Handler(new SimpleClientV8ExtensionHandler(this))
{
}

SimpleHandler::~SimpleHandler()
{
    // Windows still subclassed with this region let it go before it is freed.
    ReleaseDraggableRegion(m_draggableRegion);
    DeleteObject(m_draggableRegion);
}

void SimpleHandler::OnAfterCreated(CefRefPtr<CefBrowser> browser)
{
    m_browserList.push_back(browser);
}

bool SimpleHandler::DoClose(CefRefPtr<CefBrowser>)
{
    // False lets an unforced close go ahead; true would make CBrowserImpl::CloseBrowser stop.
    return false;
}

void SimpleHandler::OnBeforeClose(CefRefPtr<CefBrowser> browser)
{
    for (auto it = m_browserList.begin(); it != m_browserList.end(); ++it) {
        // IsSame is used to find the entry instead of comparing the pointers.
        if ((*it)->IsSame(browser)) {
            m_browserList.erase(it);
            break;
        }
    }
    // The message loop ends with the last browser, and an open inspector counts as one because it
    // shares this client.
    if (m_browserList.empty())
        CefQuitMessageLoop();
}

void SimpleHandler::OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, int)
{
    std::string url = frame->GetURL().ToString();
    if (url.find("Light leakage band") != std::string::npos)
        frame->ExecuteJavaScript("canvasApp();", frame->GetURL(), 0);
    // The list is not cleared, so the same scripts run again after a reload and in subframes, in
    // the order they were added.
    for (const std::string& script : m_pendingScripts)
        frame->ExecuteJavaScript(script, frame->GetURL(), 0);
}

std::string SimpleHandler::ErrorPage(const std::string& failedUrl, const std::string& errorText, int errorCode)
{
    return "<html><body bgcolor=\"white\"><h2>Failed to load URL " + HtmlEscaped(failedUrl) + " with error " +
        HtmlEscaped(errorText) + " (" + std::to_string(errorCode) + ").</h2></body></html>";
}

void SimpleHandler::OnLoadError(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
    const CefString& errorText, const CefString& failedUrl)
{
    // An aborted load, for example one replaced by a newer navigation, must not overwrite the
    // frame with an error page.
    if (errorCode == ERR_ABORTED)
        return;
    frame->LoadString(ErrorPage(failedUrl.ToString(), errorText.ToString(), errorCode), failedUrl);
}

void SimpleHandler::OnBeforeContextMenu(
    CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefContextMenuParams>, CefRefPtr<CefMenuModel> model)
{
    model->AddItem(kDevToolsCommand, "DevTools");
}

bool SimpleHandler::OnContextMenuCommand(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame>, CefRefPtr<CefContextMenuParams>, int commandId, int)
{
    if (commandId != kDevToolsCommand)
        return false;
    CefWindowInfo windowInfo;
    windowInfo.SetAsPopup(browser->GetHost()->GetWindowHandle(), "DevTools");
    // Passing this client puts the inspector's browser into m_browserList, so CloseAllBrowsers
    // closes it too.
    browser->GetHost()->ShowDevTools(windowInfo, this, CefBrowserSettings(), CefPoint {100, 100});
    return true;
}

bool SimpleHandler::OnDragEnter(CefRefPtr<CefBrowser>, CefRefPtr<CefDragData>, cef_drag_operations_mask_t)
{
    // True cancels the drag, so CBrowserImpl::OnFilesDropped does not navigate to the dropped
    // file.
    return true;
}

void SimpleHandler::OnDraggableRegionsChanged(
    CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, const std::vector<CefDraggableRegion>& regions)
{
    // The handle is emptied and refilled, not replaced, because subclassed windows keep it in a
    // property and are skipped by a later install.
    SetRectRgn(m_draggableRegion, 0, 0, 0, 0);
    for (const CefDraggableRegion& region : regions) {
        HRGN rectangle = CreateRectRgn(region.bounds.x, region.bounds.y, region.bounds.x + region.bounds.width,
            region.bounds.y + region.bounds.height);
        // List order decides overlaps: a draggable area 200 wide followed by a non-draggable one
        // at x 170, width 30, leaves x 0 to 169 draggable.
        CombineRgn(m_draggableRegion, m_draggableRegion, rectangle, region.draggable ? RGN_OR : RGN_DIFF);
        DeleteObject(rectangle);
    }
    if (regions.empty())
        RemoveDraggableRegionHooks();
    else
        InstallDraggableRegionHooks(m_draggableRegion);
}

void SimpleHandler::CloseAllBrowsers(bool forceClose)
{
    if (!CefCurrentlyOn(TID_UI)) {
        // The reference held by the task keeps this client alive until the UI thread runs it.
        CefRefPtr<SimpleHandler> self(this);
        CefPostTask(TID_UI, [self, forceClose] { self->CloseAllBrowsers(forceClose); });
        return;
    }
    for (const CefRefPtr<CefBrowser>& browser : m_browserList)
        browser->GetHost()->CloseBrowser(forceClose);
}

void SimpleHandler::AddPendingJavaScript(std::string code)
{
    m_pendingScripts.push_back(std::move(code));
}

void SimpleHandler::JsCallCPP(std::string, std::vector<std::string>)
{
    OutputDebugStringA("SimpleHandler::JsCallCPP\n");
}
