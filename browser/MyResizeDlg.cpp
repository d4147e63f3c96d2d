/*
 * Hosts an embedded browser in a dialog and links the two through a NewSimpleHandle, which
 * forwards load ends and page calls while its owner pointer is set. The constructor makes that
 * client, CreateBrowser starts a browser with it once the dialog has a window, and the destructor
 * cuts the link.
 */
#include "browser/MyResizeDlg.h"

#include "browser/BrowserApp.h"
#include "browser/ResizeHitTest.h"
#include "core/Utilities.h"

BEGIN_MESSAGE_MAP(CMyResizeDlg, CDialog)
ON_WM_SIZE()
ON_WM_NCHITTEST()
END_MESSAGE_MAP()

void CMyResizeDlg::NewSimpleHandle::OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int)
{
    if (m_pOwner)
        m_pOwner->LoadEndCallBack();
}

void CMyResizeDlg::NewSimpleHandle::JsCallCPP(std::string name, std::vector<std::string> args)
{
    if (m_pOwner)
        m_pOwner->JsCallCPP(name, args);
}

CMyResizeDlg::CMyResizeDlg(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent)
{
    GetBrowserApp().AddDialog(this);
    m_handler = new NewSimpleHandle(this);
}

CMyResizeDlg::~CMyResizeDlg()
{
    GetBrowserApp().RemoveDialog(this);
    // The downcast relies on m_handler still holding the NewSimpleHandle made in the constructor.
    static_cast<NewSimpleHandle*>(m_handler.get())->ForgetOwner();
}

void CMyResizeDlg::CreateBrowser(std::string url)
{
    CRect client;
    GetClientRect(&client);
    m_windowInfo.SetAsChild(GetSafeHwnd(), client);
    CefBrowserHost::CreateBrowser(m_windowInfo, m_handler.get(), url, CefBrowserSettings(), nullptr, nullptr);
}

void CMyResizeDlg::QueueJavaScript(std::string code)
{
    m_handler->AddPendingJavaScript(std::move(code));
}

void CMyResizeDlg::ExecuteJavaScript(std::string code)
{
    const auto& browsers = m_handler->GetBrowserList();
    // The list stays empty until OnAfterCreated, so script sent before that is dropped.
    if (browsers.empty())
        return;
    CefRefPtr<CefFrame> frame = browsers.front()->GetMainFrame();
    if (frame)
        frame->ExecuteJavaScript(code, frame->GetURL(), 0);
}

void CMyResizeDlg::JsCallCPP(std::string, std::vector<std::string>)
{
    OutputDebugStringA("CMyResizeDlg::JsCallCPP\n");
}

void CMyResizeDlg::LoadEndCallBack()
{
    OutputDebugStringA("CMyResizeDlg::LoadEndCallBack");
}

void CMyResizeDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    RECT size = {0, 0, cx, cy};
    // Passing the address of a local works because EnumChildWindows returns only after the last
    // callback.
    EnumChildWindows(GetSafeHwnd(), ResizeChildToRect, reinterpret_cast<LPARAM>(&size));
}

LRESULT CMyResizeDlg::OnNcHitTest(CPoint point)
{
    CRect window;
    GetWindowRect(&window);
    // Borders go first; otherwise the caption answer below would claim the edges and make them
    // move the dialog.
    if (LRESULT border = ResizeBorderHitTest(window, point); border != HTNOWHERE)
        return border;
    LRESULT hit = CDialog::OnNcHitTest(point);
    return hit == HTCLIENT ? HTCAPTION : hit;
}
