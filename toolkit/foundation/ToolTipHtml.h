#pragma once
// The HTML tip: the tool text is the inner HTML of a page in a web browser
// control, a child of the tip, which shows it; the tip measures the page and
// searches the narrowest width that keeps its height. It is the browser's
// client site, so the browser shows no border, scroll bars or context menu.

#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>
#include <mshtmhst.h>

#include "framework/Wnd.h"
#include "toolkit/foundation/ToolTipContext.h"
#include "toolkit/foundation/ToolTipContextToolTip.h"

class CKTKToolTipContext::CHTMLToolTip : public CKTKToolTipContextToolTip {
public:
    // The longest wait for the browser's empty page; without it there is no
    // tip.
    static constexpr DWORD kPageLoadTimeout = 3000;

    // Enables the framework's control container.
    explicit CHTMLToolTip(CKTKToolTipContext* pContext);
    ~CHTMLToolTip() override;

    CSize CalcTipSize(TOOLITEM* pTool) override;
    // The browser child shows the page.
    void DrawContent(CDC*, TOOLITEM*, CRect) override {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Client site and UI handler of the browser; counts and queries go to
    // the tip.
    class XDocHostSite : public IOleClientSite, public IDocHostUIHandler {
    public:
        explicit XDocHostSite(CHTMLToolTip* pThis) : m_pThis(pThis) {}

        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;

        HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer**) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE ShowObject() override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

        HRESULT STDMETHODCALLTYPE ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* pInfo) override;
        HRESULT STDMETHODCALLTYPE ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                                         IOleInPlaceUIWindow*) override
        {
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE HideUI() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE UpdateUI() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, const GUID*, DWORD) override { return S_FALSE; }
        HRESULT STDMETHODCALLTYPE GetOptionKeyPath(LPOLESTR*, DWORD) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget*, IDropTarget**) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE GetExternal(IDispatch**) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE TranslateUrl(DWORD, LPWSTR, LPWSTR*) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE FilterDataObject(IDataObject*, IDataObject**) override { return E_NOTIMPL; }

    private:
        CHTMLToolTip* m_pThis;
    };

private:
    enum BrowserState { browserNotMade, browserReady, browserFailed };

    // Creates the browser and opens the empty page, once.
    BOOL EnsureBrowser();
    BOOL CreateBrowser();
    BOOL OpenPage();
    void ReleaseBrowser();
    // The page body, or null.
    IHTMLElement* GetBody() const;
    // Scroll size of the body with the browser at that width.
    CSize MeasureAt(IHTMLElement2* pBody, int nWidth);

    XDocHostSite m_xDocHostSite{this};
    CWnd m_wndBrowser;
    IWebBrowser2* m_pBrowser = nullptr;
    BrowserState m_nBrowserState = browserNotMade;
};
