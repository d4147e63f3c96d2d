/*
 * Carries the width points of one side from the processor to a browser page and back. The opener
 * reads the counts first, and OnInitDialog then reads the widths, stores them with side and
 * channel in the context from GetBrowserApp, and registers extensions whose script text holds
 * those values. The page's calls come back through the handler to OnPageCall, which edits the
 * widths in that shared context. SendLeakPoints sends from there too, so the context, not the
 * dialog, holds the state being edited.
 */
#include "blend/BlackLevelAdvSetDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "blend/LinkFailure.h"
#include "browser/BrowserApp.h"
#include "browser/ResizeHitTest.h"
#include "core/QUADRELLEApp.h"
#include "core/Utilities.h"
#include "device/ResultWords.h"
#include "framework/MessageBox.h"
#include "framework/Wnd.h"
#include "resources/browser_ids.h"

namespace {
// Points per "RLKW" or "WLKW" block, and the values around them: side, first
// point and count come first.
constexpr int kBlockPoints = 256;
// Also the index of the first width, in the request for "WLKW" and in the reply to "RLKW".
constexpr int kBlockHeader = 3;
// The most points a side's light-leakage band has: no more than the pixels
// along the side of the largest (8K) picture. A count past it is a damaged
// answer, which would otherwise keep the page reading for hours.
constexpr int kMostLeakPoints = 8192;
constexpr UINT kStringNotSupported = 348;
constexpr UINT kStringCommunicationFailed = 331;
constexpr UINT kStringCommandFailed = 284;

void Trace(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    OutputDebugStringA(text);
}

std::string JsonArray(const std::vector<int32_t>& values)
{
    // The values 5 and 7 give "[5,7]"; an empty list gives "[]", which is still a valid script
    // array.
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? "," : "") + std::to_string(values[i]);
    return text + "]";
}

// An extension object with one function that answers a fixed value.
std::string DataExtension(const std::string& object, const std::string& function, const std::string& value)
{
    // The object is created only when it does not exist yet, so several extensions can add
    // functions to one object. The value goes in as script text, so it must already be a valid
    // expression.
    return "var " + object + ";if (!" + object + ")    " + object + " = {};(function() {    " + object + "." +
        function + " = function() {        return " + value + ";    };})();";
}

// An extension object with one function that calls the program.
std::string CallExtension(const std::string& object, const std::string& function, const std::string& parameters)
{
    // The native function is declared inside the wrapper under the same name, so the inner call
    // reaches the program and not the wrapper. With "index, width" the names serve both as the
    // wrapper's parameters and as the arguments passed on.
    return "var " + object + ";if (!" + object + ")    " + object + " = {};(function() {    " + object + "." +
        function + " = function(" + parameters + ") {        native function " + function + "();        " + function +
        "(" + parameters + ");    };})();";
}
} // namespace

BEGIN_MESSAGE_MAP(CBlackLevelAdvSetDlg, CDialog)
ON_WM_NCHITTEST()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_CLOSE()
END_MESSAGE_MAP()

void CBlackLevelAdvSetDlg::LeakPageHandler::JsCallCPP(std::string name, std::vector<std::string> args)
{
    // The handler is reference-counted and can outlive the dialog; once ForgetOwner has run, calls
    // of the page are dropped here.
    if (m_pOwner)
        m_pOwner->OnPageCall(name, args);
}

CBlackLevelAdvSetDlg::CBlackLevelAdvSetDlg(CWnd* parent)
    : CDialog(IDD_BLACK_LEVEL_ADV_SET, parent)
{
}

CBlackLevelAdvSetDlg::~CBlackLevelAdvSetDlg()
{
    // The browser may still hold a reference to the handler, so its pointer back to this dialog
    // must be cleared before the dialog is gone. The handler is null when a read failed before the
    // page was created.
    if (m_handler)
        m_handler->ForgetOwner();
}

bool CBlackLevelAdvSetDlg::ReadLeakPointCounts()
{
    // The reply comes back in the same array as the request: two values go out and at least four
    // must return.
    std::array<int, 8> values = {0, 0};
    int result = GetQuadrelleApp()->SendDeviceCommand("GLKL", values, 2, m_channel + 1, 0, 0);
    // A failed or short answer means no light-leakage points, not a count.
    if (IsCommandFailure(result) || result < 4)
        return false;
    // Changes the counts only after a good read. An answer of -5 becomes 0 and one of 9000 becomes
    // 8192.
    std::transform(values.begin(), values.begin() + 4, m_pointCounts.begin(),
                   [](int count) { return std::clamp(count, 0, kMostLeakPoints); });
    char text[64];
    std::snprintf(
        text, sizeof text, "%d\n%d\n%d\n%d\n", m_pointCounts[0], m_pointCounts[1], m_pointCounts[2], m_pointCounts[3]);
    OutputDebugStringA(text);
    return std::any_of(m_pointCounts.begin(), m_pointCounts.end(), [](int32_t count) { return count != 0; });
}

bool CBlackLevelAdvSetDlg::ReadLeakPoints(int side, std::vector<int32_t>& widths)
{
    // The side is used as an index without a check, so it must be 0 to 3.
    const int count = m_pointCounts[side];
    Trace("Hac:---%d\n", count);
    widths.clear();
    // A count of 600 is read in three blocks, starting at 0, 256 and 512 with 256, 256 and 88
    // points. A count of 0 reads nothing and succeeds.
    for (int first = 0; first < count; first += kBlockPoints) {
        const int points = std::min(kBlockPoints, count - first);
        // The reply holds the three request values and up to 256 widths.
        std::array<int, kBlockHeader + kBlockPoints> values = {side, first, points};
        int result = GetQuadrelleApp()->SendDeviceCommand("RLKW", values, kBlockHeader, m_channel + 1, 0, 0);
        // The reply must hold the header and every point asked for, or the copy below would take
        // request leftovers or zeros as widths.
        if (IsCommandFailure(result) || result < kBlockHeader + points) {
            if (!TellLinkFailure())
                AfxMessageBox(kStringCommunicationFailed, MB_OK | MB_ICONERROR);
            // The blocks read so far stay in the caller's vector, so its content counts only when
            // the result is true.
            return false;
        }
        widths.insert(widths.end(), values.begin() + kBlockHeader, values.begin() + kBlockHeader + points);
    }
    return true;
}

bool CBlackLevelAdvSetDlg::SendLeakPoints()
{
    const CBrowserApp& context = GetBrowserApp();
    // Side, channel and widths all come from the shared context, so what is sent includes each
    // change OnPageCall has stored. With no widths nothing is sent and the result is true.
    const std::vector<int32_t>& widths = context.m_leakWidths;
    for (int first = 0; first < static_cast<int>(widths.size()); first += kBlockPoints) {
        const int points = std::min(kBlockPoints, static_cast<int>(widths.size()) - first);
        std::array<int, kBlockHeader + kBlockPoints> values = {context.m_leakSide, first, points};
        std::copy_n(widths.begin() + first, points, values.begin() + kBlockHeader);
        // The length covers the header and this block's points only: for 600 widths the last block
        // sends 3 + 88 = 91 values.
        int result = GetQuadrelleApp()->SendDeviceCommand(
            "WLKW", values, kBlockHeader + points, context.m_leakChannel + 1, 0, 0);
        // Stops at the first block not taken; the blocks sent before it are not taken back.
        if (IsCommandFailure(result)) {
            if (!TellLinkFailure())
                AfxMessageBox(kStringCommandFailed, MB_OK | MB_ICONERROR);
            return false;
        }
    }
    return true;
}

void CBlackLevelAdvSetDlg::OnPageCall(const std::string& name, const std::vector<std::string>& args)
{
    std::vector<int32_t>& widths = GetBrowserApp().m_leakWidths;
    // Changes the stored width only; nothing reaches the processor until "SendCurPoints". An index
    // outside the list, a wrong number of arguments or another name is ignored.
    if (name == "SetPointWidth" && args.size() == 2) {
        int index = std::atoi(args[0].c_str());
        if (index >= 0 && index < static_cast<int>(widths.size()))
            widths[index] = std::atoi(args[1].c_str());
    } else if (name == "SendCurPoints") {
        // The page calls from outside any window's handler: its send is one
        // operation, whose lost link is told once.
        CHandlerInvocation operation;
        SendLeakPoints();
    }
}

void CBlackLevelAdvSetDlg::RegisterPageExtensions()
{
    // The values are copied into the script text here, so the context and the point counts must be
    // set before. Later changes to them do not alter these scripts.
    CBrowserApp& context = GetBrowserApp();
    context.RegisterExtension("v8/Points", DataExtension("Points", "GetPoints", JsonArray(context.m_leakWidths)));
    context.RegisterExtension("v8/Direct", DataExtension("Direct", "GetDirect", std::to_string(context.m_leakSide)));
    context.RegisterExtension(
        "v8/topWidth", DataExtension("topWidth", "GetTopWidth", std::to_string(m_pointCounts[1])));
    context.RegisterExtension(
        "v8/BottomWidth", DataExtension("BottomWidth", "GetBottomWidth", std::to_string(m_pointCounts[3])));
    // The page gets the channel counted from 1, as the device commands do.
    context.RegisterExtension("v8/app", DataExtension("app", "GetActive", std::to_string(context.m_leakChannel + 1)));
    context.RegisterExtension("v8/SetPoint", CallExtension("SetPoint", "SetPointWidth", "index, width"));
    context.RegisterExtension("v8/SendCurPoints", CallExtension("SendCurPoints", "SendCurPoints", ""));
}

BOOL CBlackLevelAdvSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The reads come first: a page that cannot open never shows.
    std::vector<int32_t> widths;
    // This read also sets m_pointCounts, which ReadLeakPoints needs for its number of blocks.
    if (!ReadLeakPointCounts()) {
        if (!TellLinkFailure())
            AfxMessageBox(kStringNotSupported, MB_OK);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // No message here, because ReadLeakPoints has already told the operator. The widths go into a
    // local vector, so a partial read never reaches the context.
    if (!ReadLeakPoints(m_side, widths)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Maximized before the client area is measured, so that the browser is created at its full
    // size.
    ShowWindow(SW_MAXIMIZE);
    m_handler = new LeakPageHandler(this);
    const std::string url = "file://" + GetExeDirectory() + "/Light leakage band/BlackLevelAdvSet-Mul-Point.html";
    CRect client;
    GetClientRect(&client);
    m_windowInfo.SetAsChild(GetSafeHwnd(), client);
    m_handlerCopy = m_handler;

    // The order matters from here: fill the context, register the extensions built from it, and
    // only then create the browser that loads the page.
    CBrowserApp& context = GetBrowserApp();
    context.m_leakWidths = widths;
    context.m_leakCount = m_pointCounts[m_side];
    context.m_leakSide = m_side;
    context.m_leakChannel = m_channel;
    RegisterPageExtensions();
    CefBrowserHost::CreateBrowser(m_windowInfo, m_handler.get(), url, CefBrowserSettings(), nullptr, nullptr);
    return TRUE;
}

// Left empty so that the Enter key does not close the page.
void CBlackLevelAdvSetDlg::OnOK() { }

LRESULT CBlackLevelAdvSetDlg::OnNcHitTest(CPoint point)
{
    CRect window;
    GetWindowRect(&window);
    // The borders are tested first so that resizing wins. The rest of the client area then counts
    // as caption, which lets the operator move the window by dragging it.
    if (LRESULT border = ResizeBorderHitTest(window, point); border != HTNOWHERE)
        return border;
    LRESULT hit = CDialog::OnNcHitTest(point);
    return hit == HTCLIENT ? HTCAPTION : hit;
}

void CBlackLevelAdvSetDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // The browser's windows do not follow the dialog by themselves; each child window is handed
    // the new client size.
    RECT size = {0, 0, cx, cy};
    EnumChildWindows(GetSafeHwnd(), ResizeChildToRect, reinterpret_cast<LPARAM>(&size));
}

void CBlackLevelAdvSetDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // Only raises the system's minimum; while m_minTrackSize is 0, 0 it changes nothing.
    info->ptMinTrackSize.x = std::max(info->ptMinTrackSize.x, m_minTrackSize.x);
    info->ptMinTrackSize.y = std::max(info->ptMinTrackSize.y, m_minTrackSize.y);
}

void CBlackLevelAdvSetDlg::OnClose()
{
    // The handler is null when a read failed in OnInitDialog. The false arguments ask for a close
    // that is not forced.
    if (m_handler) {
        m_handler->CloseAllBrowsers(false);
        if (!m_handler->GetBrowserList().empty())
            m_handler->GetBrowserList().front()->GetHost()->CloseBrowser(false);
    }
    CDialog::OnClose();
}

void ShowBlackLevelAdvSetPage(int channel, int side, CWnd* parent)
{
    CBlackLevelAdvSetDlg dlg(parent);
    // Side and channel must be set before the count is read, because the command is addressed to
    // channel + 1.
    dlg.m_side = side;
    dlg.m_channel = channel;
    // Reading the counts first means that no dialog is opened for an output without points.
    if (dlg.ReadLeakPointCounts())
        dlg.DoModal();
    else if (!TellLinkFailure())
        AfxMessageBox(kStringNotSupported, MB_OK);
}
