#pragma once
// CKTKRichRender: lays out and draws plain or RTF text into any device
// context without a window, through the rich-edit library's windowless text
// services (RICHED20.dll), which it hosts with its own ITextHost. Without the
// library every operation does nothing.

#include <windows.h>
#include <richedit.h>
#include <textserv.h>

#include "framework/CmdTarget.h"
#include "framework/GeometryTypes.h"

class CDC;

class CKTKRichRender : public CCmdTarget {
public:
    // Builds the default formats from the message font and creates the
    // text services.
    CKTKRichRender();
    ~CKTKRichRender() override;

    CKTKRichRender(const CKTKRichRender&) = delete;
    CKTKRichRender& operator=(const CKTKRichRender&) = delete;

    // A text starting with '{' is read as RTF; when that reads nothing, and
    // for any other text, it is read as plain text. The number of
    // characters read (0 for no text).
    LRESULT SetText(LPCTSTR lpszText);
    // Becomes the default character format of the text; null changes
    // nothing.
    void SetDefaultCharFormat(const CHARFORMATW* pcf);
    // The size of the text laid out at the smallest width up to twice
    // nMaxWidth that keeps the line count it has at nMaxWidth.
    CSize GetTextExtent(CDC* pDC, int nMaxWidth);
    void DrawText(CDC* pDC, LPCRECT lpRect);

    ITextServices* GetTextServices() const { return m_pTextServices; }
    const CHARFORMATW& GetDefaultCharFormat() const { return m_charFormat; }

    // Reads from the CMemFile given as the cookie.
    static DWORD CALLBACK StreamInCallback(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);

protected:
    // The host lives inside the renderer: reference counting does nothing.
    class XTextHost : public ITextHost {
    public:
        explicit XTextHost(CKTKRichRender* pThis) : m_pThis(pThis) {}

        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }

        HDC TxGetDC() override { return nullptr; }
        INT TxReleaseDC(HDC) override { return FALSE; }
        WINBOOL TxShowScrollBar(INT, WINBOOL) override { return FALSE; }
        WINBOOL TxEnableScrollBar(INT, INT) override { return FALSE; }
        WINBOOL TxSetScrollRange(INT, LONG, INT, WINBOOL) override { return FALSE; }
        WINBOOL TxSetScrollPos(INT, INT, WINBOOL) override { return FALSE; }
        void TxInvalidateRect(LPCRECT, WINBOOL) override {}
        void TxViewChange(WINBOOL) override {}
        WINBOOL TxCreateCaret(HBITMAP, INT, INT) override { return FALSE; }
        WINBOOL TxShowCaret(WINBOOL) override { return FALSE; }
        WINBOOL TxSetCaretPos(INT, INT) override { return FALSE; }
        WINBOOL TxSetTimer(UINT, UINT) override { return FALSE; }
        void TxKillTimer(UINT) override {}
        void TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) override {}
        void TxSetCapture(WINBOOL) override {}
        void TxSetFocus() override {}
        void TxSetCursor(HCURSOR, WINBOOL) override {}
        WINBOOL TxScreenToClient(LPPOINT) override { return FALSE; }
        WINBOOL TxClientToScreen(LPPOINT) override { return FALSE; }
        HRESULT TxActivate(LONG*) override { return E_FAIL; }
        HRESULT TxDeactivate(LONG) override { return E_FAIL; }
        HRESULT TxGetClientRect(LPRECT) override { return E_FAIL; }
        HRESULT TxGetViewInset(LPRECT prc) override;
        HRESULT TxGetCharFormat(const CHARFORMATW** ppCF) override;
        HRESULT TxGetParaFormat(const PARAFORMAT** ppPF) override;
        COLORREF TxGetSysColor(int nIndex) override { return ::GetSysColor(nIndex); }
        HRESULT TxGetBackStyle(TXTBACKSTYLE* pStyle) override;
        HRESULT TxGetMaxLength(DWORD* pLength) override;
        HRESULT TxGetScrollBars(DWORD* pdwScrollBar) override;
        HRESULT TxGetPasswordChar(TCHAR*) override { return S_FALSE; }
        HRESULT TxGetAcceleratorPos(LONG* pcp) override;
        HRESULT TxGetExtent(LPSIZEL) override { return E_NOTIMPL; }
        HRESULT OnTxCharFormatChange(const CHARFORMATW*) override { return E_FAIL; }
        HRESULT OnTxParaFormatChange(const PARAFORMAT*) override { return E_FAIL; }
        HRESULT TxGetPropertyBits(DWORD dwMask, DWORD* pdwBits) override;
        HRESULT TxNotify(DWORD iNotify, void* pv) override;
        HIMC TxImmGetContext() override { return nullptr; }
        void TxImmReleaseContext(HIMC) override {}
        HRESULT TxGetSelectionBarWidth(LONG* plSelBarWidth) override;

    private:
        CKTKRichRender* m_pThis;
    };

    XTextHost m_xTextHost{this};
    ITextServices* m_pTextServices = nullptr;
    CHARFORMATW m_charFormat{};
    PARAFORMAT m_paraFormat{};
    HMODULE m_hRichEditModule = nullptr;
    // What the text services last asked for with EN_REQUESTRESIZE.
    CSize m_szRequested{0, 0};

private:
    LRESULT StreamIn(LPCVOID lpData, UINT nBytes, WPARAM nFormat, ULONGLONG* pBytesRead);
    void LayOut(HDC hDC, int nWidth);
};
