/*
 * Drives a page over a DevTools session and presents it as an ordinary window. Startup is a chain
 * of replies: Create makes the window and a blank target, Attach opens the session and prepares
 * the page, and Ready tells the client and loads the real URL. After that, window messages become
 * input commands, events update the frames and call the client's handlers, and screencast pictures
 * are decoded into m_pixels for Paint. Replies are moved to the UI thread before they touch the
 * browser, and m_closed makes late ones do nothing.
 */
#include "cef/BrowserImpl.h"

#include <shellapi.h>

#include <png.h>

#include "cef/BrowserRuntime.h"
#include "cef/CefV8.h"
#include "cef/DevToolsSession.h"
#include "cef/FileUrl.h"
#include "cef/UiThread.h"

namespace json = boost::json;

namespace {
const wchar_t* const kWindowClass = L"CefBrowserWindow";

// A missing key and a value that is not a string both give an empty string, which callers treat as
// absent.
std::string Text(const json::object& object, const char* key)
{
    const json::value* value = object.if_contains(key);
    return value && value->is_string() ? std::string(value->as_string()) : std::string();
}

// The pointer leads into the object passed in, so it is valid only as long as that object is
// neither changed nor destroyed.
const json::object* Object(const json::object& object, const char* key)
{
    const json::value* value = object.if_contains(key);
    return value && value->is_object() ? &value->as_object() : nullptr;
}

// The browser library's error code for a DevTools error text such as
// "net::ERR_FILE_NOT_FOUND".
ErrorCode ErrorCodeOf(const std::string& errorText)
{
    static const std::pair<const char*, ErrorCode> kCodes[] = {
        {"ERR_ABORTED", ERR_ABORTED},
        {"ERR_INVALID_ARGUMENT", ERR_INVALID_ARGUMENT},
        {"ERR_FILE_NOT_FOUND", ERR_FILE_NOT_FOUND},
        {"ERR_TIMED_OUT", ERR_TIMED_OUT},
        {"ERR_ACCESS_DENIED", ERR_ACCESS_DENIED},
        {"ERR_CONNECTION_REFUSED", ERR_CONNECTION_REFUSED},
        {"ERR_NAME_NOT_RESOLVED", ERR_NAME_NOT_RESOLVED},
        {"ERR_INVALID_URL", ERR_INVALID_URL},
        {"ERR_UNKNOWN_URL_SCHEME", ERR_UNKNOWN_URL_SCHEME},
    };
    for (const auto& [name, code] : kCodes)
        if (errorText.find(name) != std::string::npos && errorText.size() - errorText.find(name) == strlen(name))
            return code;
    return ERR_FAILED;
}

// Collects 6 bits per digit and emits a byte whenever 8 are there. For "TWFu", T is 19 and W is
// 22, so value is 1238 with 12 bits; shifting by 4 gives 77, the letter M, and 4 bits wait for the
// next digit. Bits shifted out of the top of value were already emitted, so its wrap-around does
// no harm.
std::vector<unsigned char> DecodeBase64(const std::string& text)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() * 3 / 4);
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        int digit = c >= 'A' && c <= 'Z' ? c - 'A'
            : c >= 'a' && c <= 'z'       ? c - 'a' + 26
            : c >= '0' && c <= '9'       ? c - '0' + 52
            : c == '+'                   ? 62
            : c == '/'                   ? 63
                                         : -1;
        // Padding and line breaks are skipped, and leftover bits too few for a byte are dropped at
        // the end.
        if (digit < 0)
            continue;
        value = (value << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<unsigned char>(value >> bits));
        }
    }
    return bytes;
}

// Collects the client's entries in OnBeforeContextMenu; ShowContextMenu then builds the system
// menu from them in the same order. Duplicate ids are accepted.
class CMenuModelImpl : public CefMenuModel {
public:
    bool AddItem(int commandId, const CefString& label) override
    {
        m_items.push_back({commandId, label});
        return true;
    }
    size_t GetCount() override { return m_items.size(); }
    // An index past the end gives -1 here and an empty label below, not an out-of-range access.
    int GetCommandIdAt(size_t index) override { return index < m_items.size() ? m_items[index].first : -1; }
    CefString GetLabelAt(size_t index) override { return index < m_items.size() ? m_items[index].second : CefString(); }

private:
    std::vector<std::pair<int, CefString>> m_items;
    IMPLEMENT_REFCOUNTING(CMenuModelImpl);
};

// Carries the click position in client coordinates of the browser window.
class CContextMenuParamsImpl : public CefContextMenuParams {
public:
    CContextMenuParamsImpl(int x, int y)
        : m_x(x)
        , m_y(y)
    {
    }
    int GetXCoord() override { return m_x; }
    int GetYCoord() override { return m_y; }

private:
    int m_x, m_y;
    IMPLEMENT_REFCOUNTING(CContextMenuParamsImpl);
};

class CDragDataImpl : public CefDragData {
public:
    explicit CDragDataImpl(std::vector<CefString> files)
        : m_files(std::move(files))
    {
    }
    std::vector<CefString> GetFileNames() override { return m_files; }

private:
    std::vector<CefString> m_files;
    IMPLEMENT_REFCOUNTING(CDragDataImpl);
};
} // namespace

// --- frames -------------------------------------------------------------------

void CFrameImpl::ExecuteJavaScript(const CefString& code, const CefString& scriptUrl, int)
{
    // The client may keep a frame after the browser has detached it, so a frame without a browser
    // ignores the call.
    if (!m_browser)
        return;
    std::string source = code.ToString();
    // The source name goes on a line of its own, so a line comment at the end of the script cannot
    // swallow it. DevTools then lists the script under that URL.
    if (!scriptUrl.empty())
        source += "\n//# sourceURL=" + scriptUrl.ToString();
    m_browser->Evaluate(source, m_context);
}

// Shows the HTML by navigating this frame to a data URL. Letters and digits stay as they are and
// other bytes become percent codes, so a space turns into %20; the URL argument is not used.
void CFrameImpl::LoadString(const CefString& html, const CefString&)
{
    if (!m_browser)
        return;
    static const char* const kHex = "0123456789ABCDEF";
    std::string url = "data:text/html;charset=utf-8,";
    // The unsigned type matters: a negative char from a UTF-8 sequence would be invalid for
    // isalnum and would give a negative index into kHex.
    for (unsigned char c : html.ToString()) {
        if (std::isalnum(c)) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    m_browser->Navigate(url, m_id);
}

// --- browser ------------------------------------------------------------------

CBrowserImpl::CBrowserImpl(CefRefPtr<CefClient> client, std::string url)
    : m_client(std::move(client))
    , m_url(std::move(url))
{
}

CefRefPtr<CefFrame> CBrowserImpl::GetMainFrame()
{
    // The id is unknown until Attach has its last reply, so callers must expect null before that.
    if (m_mainFrameId.empty())
        return nullptr;
    return FrameOf(m_mainFrameId, true).get();
}

// True means only that the window exists. The target, the session and OnAfterCreated follow
// asynchronously, and a failure there closes the browser again.
bool CBrowserImpl::Create(const CefWindowInfo& windowInfo)
{
    WNDCLASSW windowClass = {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    // The result is ignored because registration fails when an earlier browser has already
    // registered the class, and creation works all the same.
    RegisterClassW(&windowClass);

    const RECT& r = windowInfo.bounds;
    // A popup gets a fixed size at a position the system chooses and ignores the bounds; a child
    // window takes them, converted from edges to width and height.
    if (windowInfo.popup) {
        m_window = CreateWindowExW(0, kWindowClass, windowInfo.window_name.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
            CW_USEDEFAULT, CW_USEDEFAULT, 900, 650, windowInfo.parent_window, nullptr, windowClass.hInstance, this);
    } else {
        m_window = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, r.left,
            r.top, r.right - r.left, r.bottom - r.top, windowInfo.parent_window, nullptr, windowClass.hInstance, this);
    }
    if (!m_window)
        return false;
    DragAcceptFiles(m_window, TRUE);

    json::object params;
    // The real URL waits for Ready, because the binding and the start script must be in place
    // before the program's page runs.
    params["url"] = "about:blank";
    // The reference captured by the callbacks keeps the browser alive while a reply is
    // outstanding.
    CefRefPtr<CBrowserImpl> self(this);
    browser_runtime::Session()->Send(
        "Target.createTarget", params, {}, [self](const json::object& result, const std::string& error) {
            // The id is copied out here because the posted task runs later and should not depend
            // on the reply object.
            std::string target = Text(result, "targetId");
            PostToUiThread([self, target, error] {
                if (self->m_closed)
                    return;
                if (!error.empty() || target.empty()) {
                    // OnAfterCreated has not run yet, so Close ends this attempt without calling
                    // OnBeforeClose.
                    self->Close();
                    return;
                }
                self->m_targetId = target;
                self->Attach();
            });
        });
    return true;
}

void CBrowserImpl::Attach()
{
    json::object params;
    params["targetId"] = m_targetId;
    // With flatten, messages of the new session travel over the existing connection and are told
    // apart by their session id.
    params["flatten"] = true;
    CefRefPtr<CBrowserImpl> self(this);
    browser_runtime::Session()->Send(
        "Target.attachToTarget", params, {}, [self](const json::object& result, const std::string& error) {
            std::string session = Text(result, "sessionId");
            PostToUiThread([self, session, error] {
                if (self->m_closed)
                    return;
                if (!error.empty() || session.empty()) {
                    self->Close();
                    return;
                }
                // The session id must be set first, since Send drops commands without one.
                // Registering before the enable commands lets their events find this browser.
                self->m_session = session;
                browser_runtime::Register(session, self.get());
                self->Send("Page.enable", {});
                self->Send("Runtime.enable", {});
                self->Send("Runtime.addBinding", {{"name", browser_runtime::kBindingName}});
                self->Send(
                    "Page.addScriptToEvaluateOnNewDocument", {{"source", browser_runtime::DocumentStartScript()}});
                // WM_SIZE messages that came before the session had no effect, so the current size
                // is sent now, which also starts the screencast.
                self->ResizeView();
                browser_runtime::Session()->Send(
                    "Page.getFrameTree", {}, session, [self](const json::object& tree, const std::string&) {
                        const json::object* frameTree = Object(tree, "frameTree");
                        const json::object* frame = frameTree ? Object(*frameTree, "frame") : nullptr;
                        // If the reply has no frame tree, the target id serves as the main frame's
                        // id.
                        std::string mainFrame = frame ? Text(*frame, "id") : self->m_targetId;
                        PostToUiThread([self, mainFrame] {
                            if (self->m_closed)
                                return;
                            self->m_mainFrameId = mainFrame;
                            self->Ready();
                        });
                    });
            });
        });
}

void CBrowserImpl::Ready()
{
    // Set before the callback, so a client that closes the browser inside OnAfterCreated still
    // gets its OnBeforeClose.
    m_created = true;
    // The main frame is created up front so that GetMainFrame works inside OnAfterCreated.
    FrameOf(m_mainFrameId, true);
    if (CefRefPtr<CefLifeSpanHandler> lifeSpan = m_client->GetLifeSpanHandler())
        lifeSpan->OnAfterCreated(this);
    // The callback above may have closed the browser.
    if (!m_closed)
        Navigate(m_url);
}

// Sends without a reply handler; before the session exists the command is silently dropped, not
// queued.
void CBrowserImpl::Send(const std::string& method, json::object params)
{
    if (!m_session.empty())
        browser_runtime::Session()->Send(method, std::move(params), m_session);
}

// Loads a URL in the given frame, or in the main frame when the id is empty. Only failures are
// reported from the reply; a successful load reaches the client through OnLoadStopped. The client
// gets the URL in the program's form, not the converted one.
void CBrowserImpl::Navigate(const std::string& programUrl, const std::string& frameId)
{
    if (m_session.empty())
        return;
    json::object params;
    params["url"] = ToBrowserUrl(programUrl);
    if (!frameId.empty())
        params["frameId"] = frameId;
    CefRefPtr<CBrowserImpl> self(this);
    std::string target = frameId.empty() ? m_mainFrameId : frameId;
    browser_runtime::Session()->Send(
        "Page.navigate", params, m_session, [self, programUrl, target](const json::object& result, const std::string&) {
            std::string errorText = Text(result, "errorText");
            if (errorText.empty())
                return;
            PostToUiThread([self, programUrl, target, errorText] {
                if (self->m_closed)
                    return;
                CefRefPtr<CefLoadHandler> load = self->m_client->GetLoadHandler();
                if (!load)
                    return;
                // The prefix is cut for display, so "net::ERR_FAILED" becomes "ERR_FAILED"; the
                // code lookup takes the full text.
                std::string shortText = errorText.rfind("net::", 0) == 0 ? errorText.substr(5) : errorText;
                load->OnLoadError(
                    self.get(), self->FrameOf(target, true).get(), ErrorCodeOf(errorText), shortText, programUrl);
            });
        });
}

void CBrowserImpl::Evaluate(const std::string& code, int64_t context)
{
    json::object params;
    params["expression"] = code;
    // Zero stands for no known context; leaving the id out makes DevTools evaluate in the page's
    // main context.
    if (context)
        params["contextId"] = context;
    Send("Runtime.evaluate", params);
}

// Keeps one object per frame id, so the URL and context stored by different events end up in the
// same frame. Without create, an unknown id gives null and adds nothing.
CefRefPtr<CFrameImpl> CBrowserImpl::FrameOf(const std::string& frameId, bool create)
{
    auto found = m_frames.find(frameId);
    if (found != m_frames.end())
        return found->second;
    if (!create)
        return nullptr;
    CefRefPtr<CFrameImpl> frame(new CFrameImpl(this, frameId));
    m_frames.emplace(frameId, frame);
    return frame;
}

void CBrowserImpl::OnEvent(const std::string& method, const json::object& params)
{
    if (m_closed)
        return;
    if (method == "Page.frameNavigated") {
        if (const json::object* frame = Object(params, "frame"))
            OnFrameNavigated(*frame);
    } else if (method == "Page.frameStoppedLoading") {
        OnLoadStopped(Text(params, "frameId"));
    } else if (method == "Page.frameDetached") {
        auto found = m_frames.find(Text(params, "frameId"));
        // The main frame's entry stays, since GetMainFrame and Navigate depend on its id. A child
        // frame is detached before it is erased because the client may still hold a reference.
        if (found != m_frames.end() && found->first != m_mainFrameId) {
            found->second->Detach();
            m_frames.erase(found);
        }
    } else if (method == "Runtime.executionContextCreated") {
        const json::object* context = Object(params, "context");
        const json::object* aux = context ? Object(*context, "auxData") : nullptr;
        const json::value* isDefault = aux ? aux->if_contains("isDefault") : nullptr;
        const json::value* id = context ? context->if_contains("id") : nullptr;
        // A frame can have several script contexts. Only the default one sees the page's own
        // functions, so isolated ones must not replace it.
        if (aux && id && isDefault && isDefault->is_bool() && isDefault->as_bool())
            FrameOf(Text(*aux, "frameId"), true)->SetContext(id->to_number<int64_t>());
    } else if (method == "Runtime.bindingCalled") {
        OnBindingCalled(params);
    } else if (method == "Page.screencastFrame") {
        OnScreencastFrame(params);
    } else if (method == "Page.javascriptDialogOpening") {
        // A modal page dialog would stop the page; nobody can answer it.
        Send("Page.handleJavaScriptDialog", {{"accept", true}});
    }
}

void CBrowserImpl::OnFrameNavigated(const json::object& frame)
{
    std::string id = Text(frame, "id");
    // A frame without a parent is the top one, and its id becomes the main frame's from here on.
    if (!frame.contains("parentId"))
        m_mainFrameId = id;
    FrameOf(id, true)->SetUrl(ToProgramUrl(Text(frame, "url")));
}

void CBrowserImpl::OnLoadStopped(const std::string& frameId)
{
    CefRefPtr<CFrameImpl> frame = FrameOf(frameId, false);
    // The browser's own error page is replaced by the client's; the initial
    // blank page is not a load of the program's.
    if (!frame)
        return;
    std::string url = frame->GetURL().ToString();
    if (url.rfind("chrome-error:", 0) == 0 || url.empty() || url == "about:blank")
        return;
    // The status is a fixed 200, not taken from a response.
    if (CefRefPtr<CefLoadHandler> load = m_client->GetLoadHandler())
        load->OnLoadEnd(this, frame.get(), 200);
}

void CBrowserImpl::OnBindingCalled(const json::object& params)
{
    if (Text(params, "name") != browser_runtime::kBindingName)
        return;
    // The main frame is the fallback when the event has no context id or no known frame owns it.
    CefRefPtr<CefFrame> frame = GetMainFrame();
    if (const json::value* context = params.if_contains("executionContextId")) {
        for (auto& [id, candidate] : m_frames) {
            (void)id;
            if (candidate->Context() == context->to_number<int64_t>())
                frame = candidate.get();
        }
    }
    browser_runtime::RunNativeCall(this, frame, Text(params, "payload"));
}

void CBrowserImpl::OnScreencastFrame(const json::object& params)
{
    // Acknowledged before decoding, because the browser holds back further pictures until then and
    // a picture that fails to decode leaves this method early.
    if (const json::value* session = params.if_contains("sessionId"))
        Send("Page.screencastFrameAck", {{"sessionId", *session}});
    std::vector<unsigned char> png = DecodeBase64(Text(params, "data"));
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return;
    // BGRA is the byte order of a 32-bit DIB, so Paint can hand the pixels over without
    // conversion.
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
    // A row stride of 0 means tightly packed rows, which matches the width times height buffer.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return;
    }
    // Swapped in only after a complete decode, so a damaged picture leaves the previous one on
    // screen.
    m_pixels.swap(pixels);
    m_pixelWidth = static_cast<int>(image.width);
    m_pixelHeight = static_cast<int>(image.height);
    if (m_window)
        InvalidateRect(m_window, nullptr, FALSE);
}

// Fits the page and the screencast to the client area. The scale factor of 1 makes one page pixel
// one window pixel, which is why mouse positions and Paint need no scaling. The screencast is
// restarted because its size limits are given only at the start.
void CBrowserImpl::ResizeView()
{
    if (!m_window || m_session.empty())
        return;
    RECT client = {};
    GetClientRect(m_window, &client);
    // A minimized or empty window has a client size of 0, so each side is raised to at least 1.
    int width = std::max<LONG>(client.right, 1), height = std::max<LONG>(client.bottom, 1);
    Send("Emulation.setDeviceMetricsOverride",
        {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", false}});
    Send("Page.stopScreencast", {});
    Send("Page.startScreencast", {{"format", "png"}, {"maxWidth", width}, {"maxHeight", height}});
}

void CBrowserImpl::SendMouse(const char* type, LPARAM position, const char* button, int clicks)
{
    // The casts keep the sign: while the mouse is captured it can leave the window, and a low word
    // of 0xFFFB then means x = -5.
    Send("Input.dispatchMouseEvent",
        {{"type", type}, {"x", static_cast<short>(LOWORD(position))}, {"y", static_cast<short>(HIWORD(position))},
            {"button", button}, {"clickCount", clicks}});
}

void CBrowserImpl::SendKey(const char* type, WPARAM key, const std::wstring& text)
{
    json::object params;
    params["type"] = type;
    params["windowsVirtualKeyCode"] = static_cast<int>(key);
    // Only the char event carries text, converted from UTF-16; key down and key up pass an empty
    // string and omit the field.
    if (!text.empty())
        params["text"] = CefString(text).ToString();
    Send("Input.dispatchKeyEvent", params);
}

// Lets the client fill a model, shows it as a popup menu and returns the choice to the client. If
// the client adds nothing, no menu appears.
void CBrowserImpl::ShowContextMenu(int x, int y)
{
    CefRefPtr<CefContextMenuHandler> handler = m_client->GetContextMenuHandler();
    if (!handler)
        return;
    CefRefPtr<CMenuModelImpl> model(new CMenuModelImpl);
    CefRefPtr<CefContextMenuParams> params(new CContextMenuParamsImpl(x, y));
    handler->OnBeforeContextMenu(this, GetMainFrame(), params, model.get());
    if (model->GetCount() == 0)
        return;
    HMENU menu = CreatePopupMenu();
    for (size_t i = 0; i < model->GetCount(); ++i)
        AppendMenuW(menu, MF_STRING, model->GetCommandIdAt(i), model->GetLabelAt(i).ToWString().c_str());
    POINT screen = {x, y};
    ClientToScreen(m_window, &screen);
    // TPM_RETURNCMD returns the chosen id directly instead of posting WM_COMMAND. Zero means the
    // menu was dismissed, so an entry with id 0 could not be told from that.
    int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_window, nullptr);
    DestroyMenu(menu);
    if (chosen)
        handler->OnContextMenuCommand(this, GetMainFrame(), params, chosen, 0);
}

void CBrowserImpl::OnFilesDropped(HDROP drop)
{
    std::vector<CefString> files;
    // The index 0xFFFFFFFF asks for the number of files.
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length query leaves out the terminator, so a path of 12 characters needs a buffer of
        // 13; the resize below cuts it back to the 12 copied.
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        files.emplace_back(path);
    }
    // Frees the drop handle, so the paths have to be copied out first.
    DragFinish(drop);
    CefRefPtr<CefDragHandler> handler = m_client->GetDragHandler();
    CefRefPtr<CefDragData> data(new CDragDataImpl(files));
    // True from the client refuses the drop. Otherwise the first file is opened and the rest are
    // ignored.
    if (handler && handler->OnDragEnter(this, data, DRAG_OPERATION_COPY))
        return;
    if (!files.empty())
        Navigate("file://" + files.front().ToString());
}

void CBrowserImpl::Paint(HDC dc)
{
    RECT client = {};
    GetClientRect(m_window, &client);
    if (!m_pixels.empty()) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = m_pixelWidth;
        // A negative height marks the rows as top-down, the order in which the decoder stored
        // them.
        info.bmiHeader.biHeight = -m_pixelHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(
            dc, 0, 0, m_pixelWidth, m_pixelHeight, 0, 0, 0, m_pixelHeight, m_pixels.data(), &info, DIB_RGB_COLORS);
        // Taking the picture out of the clip limits the white fill to the area it does not cover,
        // which avoids flicker while the window grows. Before the first picture the whole area
        // turns white.
        ExcludeClipRect(dc, 0, 0, m_pixelWidth, m_pixelHeight);
    }
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

LRESULT CALLBACK CBrowserImpl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // The pointer passed to CreateWindowExW is stored with the window, so later messages find
        // their browser.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* browser = reinterpret_cast<CBrowserImpl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // m_window is set only after CreateWindowExW returns and cleared when closing, so messages
    // during creation and destruction take the default path.
    if (!browser || browser->m_window != window)
        return DefWindowProcW(window, message, wParam, lParam);
    // Handling a message can close the browser and drop other references; this one keeps the
    // object alive until the call returns.
    CefRefPtr<CBrowserImpl> keep(browser);
    return browser->HandleMessage(message, wParam, lParam);
}

LRESULT CBrowserImpl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Kept in a local because m_window can become null while the message is being handled.
    HWND window = m_window;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased, since Paint covers the whole client area itself.
        return 1;
    case WM_SIZE:
        ResizeView();
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(window);
        // Capture brings the button release here even when it happens outside the window, so the
        // page is not left with a pressed button.
        SetCapture(window);
        // Windows sends WM_LBUTTONDBLCLK in place of the second button press, so it has to count
        // as a press with two clicks.
        SendMouse("mousePressed", lParam, "left", message == WM_LBUTTONDBLCLK ? 2 : 1);
        return 0;
    case WM_LBUTTONUP:
        ReleaseCapture();
        SendMouse("mouseReleased", lParam, "left", 1);
        return 0;
    case WM_MOUSEMOVE:
        SendMouse("mouseMoved", lParam, (wParam & MK_LBUTTON) ? "left" : "none", 0);
        return 0;
    case WM_RBUTTONUP:
        ShowContextMenu(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    case WM_MOUSEWHEEL: {
        // Unlike the other mouse messages, the wheel reports screen coordinates.
        POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ScreenToClient(window, &point);
        // Windows counts a forward roll as positive while the page scrolls up on a negative delta,
        // so +120 is sent as -120.
        Send("Input.dispatchMouseEvent",
            {{"type", "mouseWheel"}, {"x", point.x}, {"y", point.y}, {"deltaX", 0},
                {"deltaY", -static_cast<short>(HIWORD(wParam))}});
        return 0;
    }
    case WM_KEYDOWN:
        // Sent without text, because TranslateMessage produces a separate WM_CHAR for the
        // character and text in both would enter it twice.
        SendKey("rawKeyDown", wParam, {});
        return 0;
    case WM_KEYUP:
        SendKey("keyUp", wParam, {});
        return 0;
    case WM_CHAR:
        SendKey("char", wParam, std::wstring(1, static_cast<wchar_t>(wParam)));
        return 0;
    case WM_GETDLGCODE:
        // Enter and Escape stay with the dialog that holds the browser.
        return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_DROPFILES:
        OnFilesDropped(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_DESTROY:
        // The owner's window went: the browser closes with it.
        m_window = nullptr;
        // With m_window already null, Close does not call DestroyWindow on a window that is being
        // destroyed.
        Close();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void CBrowserImpl::CloseBrowser(bool forceClose)
{
    CefRefPtr<CBrowserImpl> self(this);
    PostToUiThread([self, forceClose] {
        if (self->m_closed)
            return;
        CefRefPtr<CefLifeSpanHandler> lifeSpan = self->m_client->GetLifeSpanHandler();
        // Only an unforced close asks the client, and true from DoClose cancels it.
        if (!forceClose && lifeSpan && lifeSpan->DoClose(self.get()))
            return;
        self->Close();
    });
}

// Ends the browser once, whoever asks first. The flag is set before anything else because
// destroying the window or calling the client can lead back here. Events are cut off next, then
// target, window and frames go, and the client hears of it last, only if it was told of the
// creation.
void CBrowserImpl::Close()
{
    if (m_closed)
        return;
    m_closed = true;
    // Unregistering and the client's callback may drop the last outside references, so one is held
    // until the end.
    CefRefPtr<CBrowserImpl> self(this);
    browser_runtime::Unregister(this);
    if (!m_targetId.empty())
        browser_runtime::Session()->Send("Target.closeTarget", {{"targetId", m_targetId}}, {});
    // Clearing the member first makes WindowProc ignore the messages that DestroyWindow sends.
    if (HWND window = std::exchange(m_window, nullptr))
        DestroyWindow(window);
    for (auto& [id, frame] : m_frames) {
        (void)id;
        frame->Detach();
    }
    if (m_created)
        if (CefRefPtr<CefLifeSpanHandler> lifeSpan = m_client->GetLifeSpanHandler())
            lifeSpan->OnBeforeClose(this);
}

// Opens the inspector as a further browser whose page connects to this browser's target through
// the DevTools port. The given client receives its callbacks, and the point to inspect is not
// used.
void CBrowserImpl::ShowDevTools(
    const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefBrowserSettings& settings, const CefPoint&)
{
    std::string url =
        "devtools://devtools/bundled/inspector.html?ws=127.0.0.1:" + std::to_string(browser_runtime::DevToolsPort()) +
        "/devtools/page/" + m_targetId;
    CefBrowserHost::CreateBrowser(windowInfo, client, url, settings, nullptr, nullptr);
}
