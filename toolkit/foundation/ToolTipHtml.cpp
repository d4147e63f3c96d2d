/*
 * Shows tips whose text is HTML in a web browser control hosted as a child window. The first
 * measurement creates the browser and loads an empty page with the context's font and background
 * colour; later ones only replace the body's content. The tip's size comes from resizing the
 * browser until the narrowest fitting width is found. A browser state kept between calls remembers
 * success or failure, and destroying the window resets it. A nested site object answers the
 * browser's questions about how to host the page.
 */
#include "toolkit/foundation/ToolTipHtml.h"

#include <oleauto.h>

#include "framework/OleControlSite.h"

namespace {

// {8856F961-340A-11D0-A96B-00C04FD705A2}
constexpr CLSID kCLSIDWebBrowser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
// {D30C1661-CDAF-11D0-8A3E-00C04FC9E26E}
constexpr IID kIIDWebBrowser2 = {0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};

constexpr UINT kBrowserId = 0xE900;
constexpr int kMeasureWidth = 650;
constexpr int kMeasureHeight = 200;
// With neither scroll bars nor a 3D border, the page gets the whole browser window, so the size
// measured for the content is the size the window needs.
constexpr DWORD kHostFlags =
    DOCHOSTUIFLAG_DIALOG | DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO | DOCHOSTUIFLAG_THEME;

// Owns one BSTR for the length of a call. Copying is barred because two owners would free the same
// string.
class CBstr {
public:
    explicit CBstr(LPCWSTR lpsz) : m_bstr(::SysAllocString(lpsz)) {}
    ~CBstr() { ::SysFreeString(m_bstr); }
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;
    operator BSTR() const { return m_bstr; }

private:
    BSTR m_bstr;
};

// Handles what is queued, so the browser can load.
bool PumpWaitingMessages()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message is posted again so that the outer message loop still sees it; false
        // ends the wait for the page.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return true;
}

} // namespace

CKTKToolTipContext::CHTMLToolTip::CHTMLToolTip(CKTKToolTipContext* pContext) : CKTKToolTipContextToolTip(pContext)
{
    AfxEnableControlContainer();
}

CKTKToolTipContext::CHTMLToolTip::~CHTMLToolTip()
{
    ReleaseBrowser();
}

LRESULT CKTKToolTipContext::CHTMLToolTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The browser goes before the base class handles the message. Resetting the state, even after
    // a failure, lets a window created later try again.
    if (message == WM_DESTROY) {
        ReleaseBrowser();
        m_nBrowserState = browserNotMade;
    }
    return CKTKToolTipContextToolTip::WindowProc(message, wParam, lParam);
}

// May run repeatedly, since the pointer is nulled. OpenPage relies on that null to notice that the
// browser went while it was waiting.
void CKTKToolTipContext::CHTMLToolTip::ReleaseBrowser()
{
    if (m_pBrowser) {
        m_pBrowser->Release();
        m_pBrowser = nullptr;
    }
    m_wndBrowser.DestroyWindow();
}

BOOL CKTKToolTipContext::CHTMLToolTip::EnsureBrowser()
{
    if (m_nBrowserState != browserNotMade)
        return m_nBrowserState == browserReady;
    // Waiting for the page runs messages that may ask for a tip again.
    m_nBrowserState = browserFailed;
    // After a failure the state stays browserFailed, so later tips give up at once and do not wait
    // for the timeout again.
    if (!CreateBrowser() || !OpenPage()) {
        ReleaseBrowser();
        return FALSE;
    }
    m_nBrowserState = browserReady;
    return TRUE;
}

BOOL CKTKToolTipContext::CHTMLToolTip::CreateBrowser()
{
    if (!m_wndBrowser.CreateControl(kCLSIDWebBrowser, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), this,
                                    kBrowserId))
        return FALSE;
    IUnknown* pUnknown = m_wndBrowser.GetControlUnknown();
    if (!pUnknown || FAILED(pUnknown->QueryInterface(kIIDWebBrowser2, reinterpret_cast<void**>(&m_pBrowser))))
        return FALSE;
    IOleObject* pObject = nullptr;
    if (FAILED(pUnknown->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&pObject))))
        return FALSE;
    // The browser looks for IDocHostUIHandler on its client site, so this site must be in place
    // before OpenPage navigates for GetHostInfo to take effect.
    pObject->SetClientSite(&m_xDocHostSite);
    pObject->Release();
    return TRUE;
}

BOOL CKTKToolTipContext::CHTMLToolTip::OpenPage()
{
    CString strFace = L"Arial";
    int nHeight = 11;
    LOGFONT lf{};
    if (m_pContext->GetFont()->GetLogFont(&lf)) {
        strFace = lf.lfFaceName;
        // A negative lfHeight is a character height, a positive one a cell height; only the amount
        // is used, so -12 gives font-size:12.
        nHeight = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    }
    COLORREF clrBack = m_pContext->GetTipBkColor();
    CString strColor;
    // COLORREF holds red in its lowest byte while HTML wants it first, hence the separate parts:
    // RGB(255, 255, 225) becomes #ffffe1.
    strColor.Format(L"#%0.2x%0.2x%0.2x", GetRValue(clrBack), GetGValue(clrBack), GetBValue(clrBack));
    CString strUrl;
    strUrl.Format(L"about:<head><style> body {font-family:%s; font-size:%i;}table {font-family:%s; font-size:%i;}"
                  L"</style></head><body topmargin=0 leftmargin=0 bottommargin=0 rightmargin=0 bgColor=%s></body>",
                  static_cast<LPCTSTR>(strFace), nHeight, static_cast<LPCTSTR>(strFace), nHeight,
                  static_cast<LPCTSTR>(strColor));

    CBstr bstrUrl(strUrl);
    VARIANT vtEmpty;
    ::VariantInit(&vtEmpty);
    if (FAILED(m_pBrowser->Navigate(bstrUrl, &vtEmpty, &vtEmpty, &vtEmpty, &vtEmpty)))
        return FALSE;

    // A browser without a page engine never completes the page.
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        READYSTATE nState = READYSTATE_UNINITIALIZED;
        // Checked on each round because the messages pumped below may destroy the window and
        // release the browser.
        if (!m_pBrowser)
            return FALSE;
        if (SUCCEEDED(m_pBrowser->get_ReadyState(&nState)) && nState == READYSTATE_COMPLETE)
            return GetBody() != nullptr;
        // The unsigned difference stays right when the tick count wraps around to zero.
        if (::GetTickCount() - dwStart >= kPageLoadTimeout || !PumpWaitingMessages())
            return FALSE;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// Returns null when there is no browser, document or body. The pointer carries no reference, so
// callers must not release it.
IHTMLElement* CKTKToolTipContext::CHTMLToolTip::GetBody() const
{
    IDispatch* pDispatch = nullptr;
    if (!m_pBrowser || FAILED(m_pBrowser->get_Document(&pDispatch)) || !pDispatch)
        return nullptr;
    IHTMLDocument2* pDocument = nullptr;
    IHTMLElement* pBody = nullptr;
    if (SUCCEEDED(pDispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&pDocument)))) {
        pDocument->get_body(&pBody);
        pDocument->Release();
    }
    pDispatch->Release();
    if (pBody)
        pBody->Release();
    // The document keeps its body; callers query it again for what they need.
    return pBody;
}

// Scroll sizes tell the content's extent, even beyond the window: a width above nWidth means
// something in it cannot wrap that narrow. This moves the real browser window, so CalcTipSize has
// to place it again afterwards.
CSize CKTKToolTipContext::CHTMLToolTip::MeasureAt(IHTMLElement2* pBody, int nWidth)
{
    m_wndBrowser.MoveWindow(CRect(0, 0, nWidth, kMeasureHeight));
    long nScrollWidth = 0;
    long nScrollHeight = 0;
    pBody->get_scrollWidth(&nScrollWidth);
    pBody->get_scrollHeight(&nScrollHeight);
    return CSize(nScrollWidth, nScrollHeight);
}

CSize CKTKToolTipContext::CHTMLToolTip::CalcTipSize(TOOLITEM* pTool)
{
    if (!EnsureBrowser())
        return CSize(0, 0);
    CString strText = GetToolText(pTool);
    if (strText.IsEmpty())
        return CSize(0, 0);
    IHTMLElement* pBody = GetBody();
    IHTMLElement2* pBody2 = nullptr;
    if (!pBody || FAILED(pBody->QueryInterface(IID_IHTMLElement2, reinterpret_cast<void**>(&pBody2))))
        return CSize(0, 0);
    pBody->put_innerHTML(CBstr(strText));

    // The height at this generous width is the target; the search looks for the narrowest width
    // that keeps it.
    const int nHeight = MeasureAt(pBody2, kMeasureWidth).cy;
    const int nMaxWidth = GetMaxTipWidth();
    int nLow = 0;
    int nHigh = 2 * nMaxWidth;
    int nBest = nMaxWidth;
    // Binary search: too tall moves the lower bound up, a fit is noted and the upper bound moves
    // down. With a maximum of 400 and content that keeps its height from 120 up, it tries 400,
    // 199, 99, 149, 124 and so on, and ends with 120. If nothing fits, nBest stays at the maximum
    // width.
    while (nLow <= nHigh) {
        const int nMiddle = (nLow + nHigh) / 2;
        const CSize szScroll = MeasureAt(pBody2, nMiddle);
        if (szScroll.cx > nMiddle) {
            // Content that overflows sideways without growing taller needs just its own scroll
            // width, so the search can stop.
            if (szScroll.cy <= nHeight) {
                nBest = szScroll.cx;
                break;
            }
            nLow = nMiddle + 1;
        } else if (szScroll.cy > nHeight) {
            nLow = nMiddle + 1;
        } else {
            nHigh = nMiddle - 1;
            nBest = nMiddle;
        }
    }
    pBody2->Release();

    const CRect& rcMargin = m_pContext->GetMargin();
    // Three pixels on each side separate margin and browser, hence the 6 below: with zero margins,
    // content of 120 by 30 sits at (3, 3) in a tip of 126 by 36.
    m_wndBrowser.MoveWindow(CRect(CPoint(rcMargin.left + 3, rcMargin.top + 3), CSize(nBest, nHeight)));
    return CSize(rcMargin.left + rcMargin.right + nBest + 6, rcMargin.top + rcMargin.bottom + nHeight + 6);
}

HRESULT CKTKToolTipContext::CHTMLToolTip::XDocHostSite::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // Each interface needs its own cast because the two bases lie at different addresses in the
    // object; IUnknown has to give the same pointer every time.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite))
        *ppv = static_cast<IOleClientSite*>(this);
    else if (IsEqualIID(riid, IID_IDocHostUIHandler))
        *ppv = static_cast<IDocHostUIHandler*>(this);
    else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG CKTKToolTipContext::CHTMLToolTip::XDocHostSite::AddRef()
{
    // The site is a member of the tip and keeps no count of its own; references to it count on the
    // tip.
    return m_pThis->InternalAddRef();
}

ULONG CKTKToolTipContext::CHTMLToolTip::XDocHostSite::Release()
{
    return m_pThis->InternalRelease();
}

HRESULT CKTKToolTipContext::CHTMLToolTip::XDocHostSite::GetHostInfo(DOCHOSTUIINFO* pInfo)
{
    pInfo->dwFlags = kHostFlags;
    pInfo->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
}
