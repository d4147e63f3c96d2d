/*
 * Measures and draws plain or rich text without a window, by hosting the windowless text services
 * of RICHED20.dll. The constructor fills the default formats, loads the library and creates the
 * services with m_xTextHost as their host, which they call back for formats, properties and
 * notifications. SetText streams the content in, GetTextExtent lays it out at trial widths and
 * reads the size that TxNotify stores in m_szRequested, and DrawText paints it. When the services
 * could not be created, m_pTextServices is null and these three methods return early.
 */
#include "toolkit/foundation/RichRender.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "framework/Gdi.h"
#include "framework/MemFile.h"

namespace {

// {8D33F740-CF58-11CE-A89D-00AA006CADC5}
constexpr IID kIIDTextServices = {0x8D33F740, 0xCF58, 0x11CE, {0xA8, 0x9D, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};
// {13E670F4-1A5A-11CF-ABEB-00AA00B65EA1}
constexpr IID kIIDTextHost = {0x13E670F4, 0x1A5A, 0x11CF, {0xAB, 0xEB, 0x00, 0xAA, 0x00, 0xB6, 0x5E, 0xA1}};

using PFNCREATETEXTSERVICES = HRESULT(WINAPI*)(IUnknown*, ITextHost*, IUnknown**);

// The masks name the members of the format structures that count; the services ignore a member
// whose bit is missing.
constexpr DWORD kCharFormatMask =
    CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET;
constexpr DWORD kParaFormatMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS |
                                  PFM_NUMBERING | PFM_RTLPARA | PFM_OFFSETINDENT;
constexpr DWORD kPropertyBits = TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP;
constexpr DWORD kMaxTextLength = 0x1000000;

// The message font of the non-client metrics (without the padded border
// member, as older systems know the structure).
LOGFONTW MessageFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    return metrics.lfMessageFont;
}

// RTF is a byte stream in the system code page.
std::string AnsiBytes(LPCWSTR lpszText)
{
    // A length of -1 makes the count include the terminator, which the resize below cuts off
    // again.
    int nBytes = ::WideCharToMultiByte(CP_ACP, 0, lpszText, -1, nullptr, 0, nullptr, nullptr);
    // At least one zero byte is kept, so a failed conversion ends as an empty string.
    std::string strBytes(nBytes > 0 ? nBytes : 1, '\0');
    if (nBytes > 0)
        ::WideCharToMultiByte(CP_ACP, 0, lpszText, -1, strBytes.data(), nBytes, nullptr, nullptr);
    strBytes.resize(std::strlen(strBytes.c_str()));
    return strBytes;
}

int ScreenPixelsPerInchY()
{
    HDC hDC = ::GetDC(nullptr);
    int nLogPixelsY = hDC ? ::GetDeviceCaps(hDC, LOGPIXELSY) : 96;
    if (hDC)
        ::ReleaseDC(nullptr, hDC);
    return nLogPixelsY;
}

} // namespace

CKTKRichRender::CKTKRichRender()
{
    LOGFONTW lfMessage = MessageFont();
    m_charFormat.cbSize = sizeof(CHARFORMATW);
    m_charFormat.dwMask = kCharFormatMask;
    // A negative lfHeight is the character height in pixels, and yHeight is in twips, 1440 to the
    // inch. At 96 pixels per inch, -12 becomes 12 * 1440 / 96 = 180 twips, or 9 points.
    m_charFormat.yHeight = -::MulDiv(lfMessage.lfHeight, 1440, ScreenPixelsPerInchY());
    m_charFormat.crTextColor = ::GetSysColor(COLOR_BTNTEXT);
    m_charFormat.bCharSet = 0;
    ::wcsncpy(m_charFormat.szFaceName, lfMessage.lfFaceName, LF_FACESIZE - 1);

    m_paraFormat.cbSize = sizeof(PARAFORMAT);
    m_paraFormat.dwMask = kParaFormatMask;
    m_paraFormat.wAlignment = PFA_LEFT;

    m_hRichEditModule = ::LoadLibraryA("RICHED20.dll");
    if (!m_hRichEditModule)
        return;
    auto pfnCreateTextServices = reinterpret_cast<PFNCREATETEXTSERVICES>(
        reinterpret_cast<void*>(::GetProcAddress(m_hRichEditModule, "CreateTextServices")));
    IUnknown* pUnknown = nullptr;
    // The formats are filled before this call, because the services may ask the host for them
    // while they are being created. The null first argument means no aggregation.
    if (!pfnCreateTextServices || FAILED(pfnCreateTextServices(nullptr, &m_xTextHost, &pUnknown)) || !pUnknown)
        return;
    pUnknown->QueryInterface(kIIDTextServices, reinterpret_cast<void**>(&m_pTextServices));
    // Drops only the reference from creation; the one QueryInterface returned keeps the services
    // alive until the destructor.
    pUnknown->Release();
}

CKTKRichRender::~CKTKRichRender()
{
    // The services go before the code that implements them.
    if (m_pTextServices)
        m_pTextServices->Release();
    if (m_hRichEditModule)
        ::FreeLibrary(m_hRichEditModule);
}

DWORD CALLBACK CKTKRichRender::StreamInCallback(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    // The cookie is the CMemFile set up by StreamIn. At its end Read gives 0 bytes, which ends the
    // stream; the return value 0 reports no error.
    auto* pFile = reinterpret_cast<CMemFile*>(dwCookie);
    *pcb = static_cast<LONG>(pFile->Read(pbBuff, static_cast<UINT>(cb)));
    return 0;
}

LRESULT CKTKRichRender::StreamIn(LPCVOID lpData, UINT nBytes, WPARAM nFormat, ULONGLONG* pBytesRead)
{
    // The cast is needed because the constructor takes a writable pointer, though the data is only
    // read. The file may live on the stack, since EM_STREAMIN finishes before TxSendMessage
    // returns.
    CMemFile file(static_cast<BYTE*>(const_cast<void*>(lpData)), nBytes);
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&file);
    stream.pfnCallback = &CKTKRichRender::StreamInCallback;
    LRESULT lResult = 0;
    m_pTextServices->TxSendMessage(EM_STREAMIN, nFormat, reinterpret_cast<LPARAM>(&stream), &lResult);
    // The file position is the number of bytes the services actually took, independent of the
    // message's own answer.
    if (pBytesRead)
        *pBytesRead = file.GetPosition();
    return lResult;
}

LRESULT CKTKRichRender::SetText(LPCTSTR lpszText)
{
    if (!m_pTextServices)
        return 0;
    if (!lpszText || !*lpszText) {
        m_pTextServices->TxSetText(L"");
        return 0;
    }
    // A leading brace only suggests RTF. If the RTF reader reports nothing read, the same text
    // goes in as plain text below.
    if (lpszText[0] == L'{') {
        std::string strRtf = AnsiBytes(lpszText);
        LRESULT nRead = StreamIn(strRtf.data(), static_cast<UINT>(strRtf.size()), SF_RTF, nullptr);
        if (nRead > 0)
            return nRead;
    }
    // Counted here: some versions of the library answer a Unicode stream
    // with its bytes instead of its characters.
    ULONGLONG nBytesRead = 0;
    StreamIn(lpszText, static_cast<UINT>(std::wcslen(lpszText) * sizeof(WCHAR)), SF_TEXT | SF_UNICODE, &nBytesRead);
    // "abc" is streamed as 6 bytes without its terminator and gives 3.
    return static_cast<LRESULT>(nBytesRead / sizeof(WCHAR));
}

void CKTKRichRender::SetDefaultCharFormat(const CHARFORMATW* pcf)
{
    if (!pcf)
        return;
    // The stored copy is what TxGetCharFormat hands out; the message below passes the same format
    // to services that already exist. Without services only the copy changes.
    m_charFormat = *pcf;
    if (m_pTextServices) {
        LRESULT lResult = 0;
        m_pTextServices->TxSendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(pcf), &lResult);
    }
}

void CKTKRichRender::LayOut(HDC hDC, int nWidth)
{
    // Only the width matters here: the height is a token 1, and the height the text needs comes
    // back through the resize request. The empty update rectangle leaves nothing to paint.
    RECTL rcBounds = {0, 0, nWidth, 1};
    RECT rcUpdate = {0, 0, 0, 0};
    m_pTextServices->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, hDC, nullptr, &rcBounds, nullptr, &rcUpdate,
                            nullptr, 0, TXTVIEW_INACTIVE);
}

CSize CKTKRichRender::GetTextExtent(CDC* pDC, int nMaxWidth)
{
    if (!m_pTextServices)
        return CSize(0, 0);
    LRESULT lResult = 0;
    // Without this event mask the services send no EN_REQUESTRESIZE, and m_szRequested would stay
    // at zero.
    m_pTextServices->TxSendMessage(EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE, &lResult);
    m_szRequested = CSize(0, 0);

    HDC hDC = pDC ? pDC->GetSafeHdc() : nullptr;
    int nLow = 0;
    // Doubled so that the first midpoint is exactly nMaxWidth. The height found there is the
    // reference, and the search then looks for the narrowest width that needs no more height.
    int nHigh = 2 * nMaxWidth;
    int nReferenceHeight = 0;
    bool bFirstPass = true;
    do {
        int nMiddle = (nLow + nHigh) / 2;
        LayOut(hDC, nMiddle);
        if (bFirstPass) {
            nReferenceHeight = m_szRequested.cy;
            bFirstPass = false;
        }
        // For nMaxWidth 200 the first pass tries 200 and sets nHigh to 199; the next tries 99 and,
        // if the text grows taller, sets nLow to 100. The first pass equals its own reference, so
        // the search only ever narrows from there.
        if (m_szRequested.cy > nReferenceHeight)
            nLow = nMiddle + 1;
        else
            nHigh = nMiddle - 1;
    } while (nLow < nHigh);

    // The last trial was too narrow, so m_szRequested holds the wrong size. nHigh is always one
    // below the narrowest width that fitted, so nHigh + 1 is laid out again to get the right one.
    if (m_szRequested.cy > nReferenceHeight)
        LayOut(hDC, nHigh + 1);
    return m_szRequested;
}

void CKTKRichRender::DrawText(CDC* pDC, LPCRECT lpRect)
{
    if (!m_pTextServices || !lpRect)
        return;
    RECTL rcBounds = {lpRect->left, lpRect->top, lpRect->right, lpRect->bottom};
    // Unlike LayOut, this passes no update rectangle, so painting is not limited to a part of the
    // bounds.
    m_pTextServices->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, pDC ? pDC->GetSafeHdc() : nullptr, nullptr,
                            &rcBounds, nullptr, nullptr, nullptr, 0, TXTVIEW_INACTIVE);
}

HRESULT CKTKRichRender::XTextHost::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // The host answers for these two interfaces; for others the result pointer is cleared, as COM
    // requires.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, kIIDTextHost)) {
        *ppv = static_cast<ITextHost*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// An empty inset lets the text use the full bounds, so measured and drawn widths have no margin to
// allow for.
HRESULT CKTKRichRender::XTextHost::TxGetViewInset(LPRECT prc)
{
    ::SetRectEmpty(prc);
    return S_OK;
}

// Hands out a pointer to the renderer's member, not a copy, so the format must stay in place while
// the services use it.
HRESULT CKTKRichRender::XTextHost::TxGetCharFormat(const CHARFORMATW** ppCF)
{
    *ppCF = &m_pThis->m_charFormat;
    return S_OK;
}

HRESULT CKTKRichRender::XTextHost::TxGetParaFormat(const PARAFORMAT** ppPF)
{
    *ppPF = &m_pThis->m_paraFormat;
    return S_OK;
}

// Transparent, so what the caller painted beneath the text stays visible.
HRESULT CKTKRichRender::XTextHost::TxGetBackStyle(TXTBACKSTYLE* pStyle)
{
    *pStyle = TXTBACK_TRANSPARENT;
    return S_OK;
}

HRESULT CKTKRichRender::XTextHost::TxGetMaxLength(DWORD* pLength)
{
    *pLength = kMaxTextLength;
    return S_OK;
}

HRESULT CKTKRichRender::XTextHost::TxGetScrollBars(DWORD* pdwScrollBar)
{
    *pdwScrollBar = 0;
    return S_OK;
}

// -1 tells the services that no character is an accelerator to underline.
HRESULT CKTKRichRender::XTextHost::TxGetAcceleratorPos(LONG* pcp)
{
    *pcp = -1;
    return S_OK;
}

// Answers only for the bits asked about. A requested bit outside kPropertyBits, such as
// TXTBIT_READONLY, comes back as 0.
HRESULT CKTKRichRender::XTextHost::TxGetPropertyBits(DWORD dwMask, DWORD* pdwBits)
{
    *pdwBits = dwMask & kPropertyBits;
    return S_OK;
}

HRESULT CKTKRichRender::XTextHost::TxNotify(DWORD iNotify, void* pv)
{
    // Arrives during a layout pass, before TxDraw returns to LayOut, which is why GetTextExtent
    // can read the size right afterwards. A rectangle from (0, 0) to (120, 32) is kept as 120 x
    // 32; other notifications are ignored.
    if (iNotify == EN_REQUESTRESIZE && pv) {
        const RECT& rc = static_cast<const REQRESIZE*>(pv)->rc;
        m_pThis->m_szRequested = CSize(rc.right - rc.left, rc.bottom - rc.top);
    }
    return S_OK;
}

HRESULT CKTKRichRender::XTextHost::TxGetSelectionBarWidth(LONG* plSelBarWidth)
{
    *plSelBarWidth = 0;
    return S_OK;
}
