/*
 * Hosts one ActiveX control in a CWnd. CWnd::CreateControl makes a site, which creates the control
 * and activates it; during activation the control can call back into the same site for its frame,
 * parent window and rectangle, and the CWnd then attaches to the control's window. Control and
 * site refer to each other, so DestroyControl has to come before the final Release.
 */
#include "framework/OleControlSite.h"

#include <atomic>

#include "framework/Wnd.h"

namespace {

std::atomic<bool> g_bControlContainer{false};

} // namespace

void AfxEnableControlContainer()
{
    g_bControlContainer = true;
}

BOOL AfxIsControlContainerEnabled()
{
    return g_bControlContainer;
}

COleControlSite::COleControlSite(HWND hWndContainer) : m_hWndContainer(hWndContainer) {}

COleControlSite::~COleControlSite()
{
    DestroyControl();
}

HRESULT COleControlSite::CreateControl(REFCLSID clsid, const RECT& rect)
{
    // Stored before activation, because the control asks for it through GetWindowContext while
    // DoVerb runs.
    m_rect = rect;
    HRESULT hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                    reinterpret_cast<void**>(&m_pObject));
    if (FAILED(hr))
        return hr;
    m_pObject->SetClientSite(this);
    // InitNew gives the control its default state; a control without this interface is activated
    // as it is.
    IPersistStreamInit* pPersist = nullptr;
    if (SUCCEEDED(m_pObject->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&pPersist)))) {
        pPersist->InitNew();
        pPersist->Release();
    }
    RECT rcPos = rect;
    hr = m_pObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, m_hWndContainer, &rcPos);
    // Fetched only after activation; GetControlWindow returns null until this pointer is set.
    if (SUCCEEDED(hr))
        hr = m_pObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&m_pInPlaceObject));
    if (FAILED(hr))
        DestroyControl();
    return hr;
}

HWND COleControlSite::GetControlWindow() const
{
    HWND hWnd = nullptr;
    if (m_pInPlaceObject)
        m_pInPlaceObject->GetWindow(&hWnd);
    return hWnd;
}

// The control is deactivated and closed while it still has its site. SetClientSite(nullptr) then
// makes it drop its reference to this site; without that the count could not reach zero. The
// cleared pointers make a second call, such as the destructor's, do nothing.
void COleControlSite::DestroyControl()
{
    if (m_pInPlaceObject) {
        m_pInPlaceObject->InPlaceDeactivate();
        m_pInPlaceObject->Release();
        m_pInPlaceObject = nullptr;
    }
    if (m_pObject) {
        m_pObject->Close(OLECLOSE_NOSAVE);
        m_pObject->SetClientSite(nullptr);
        m_pObject->Release();
        m_pObject = nullptr;
    }
}

HRESULT COleControlSite::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // IUnknown and IOleWindow are reachable through several bases, so the casts name one; a query
    // for IUnknown must give the same pointer every time.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite))
        *ppv = static_cast<IOleClientSite*>(this);
    else if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceSite))
        *ppv = static_cast<IOleInPlaceSite*>(this);
    else if (IsEqualIID(riid, IID_IOleInPlaceUIWindow) || IsEqualIID(riid, IID_IOleInPlaceFrame))
        *ppv = static_cast<IOleInPlaceFrame*>(this);
    else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG COleControlSite::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs));
}

ULONG COleControlSite::Release()
{
    // The count starts at 1 for the creator. The result is kept in a local because the object is
    // gone after the delete.
    LONG nRefs = ::InterlockedDecrement(&m_nRefs);
    if (nRefs == 0)
        delete this;
    return static_cast<ULONG>(nRefs);
}

HRESULT COleControlSite::GetContainer(IOleContainer** ppContainer)
{
    *ppContainer = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleControlSite::GetWindow(HWND* phwnd)
{
    *phwnd = m_hWndContainer;
    return S_OK;
}

HRESULT COleControlSite::GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                          LPRECT lprcPosRect, LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    *ppFrame = static_cast<IOleInPlaceFrame*>(this);
    // The frame pointer handed out is this object, and the caller releases it.
    AddRef();
    *ppDoc = nullptr;
    *lprcPosRect = m_rect;
    *lprcClipRect = m_rect;
    lpFrameInfo->fMDIApp = FALSE;
    lpFrameInfo->hwndFrame = m_hWndContainer;
    lpFrameInfo->haccel = nullptr;
    lpFrameInfo->cAccelEntries = 0;
    return S_OK;
}

HRESULT COleControlSite::OnPosRectChange(LPCRECT lprcPosRect)
{
    m_rect = *lprcPosRect;
    // Still null while DoVerb runs inside CreateControl; then just the rectangle is stored.
    if (m_pInPlaceObject)
        m_pInPlaceObject->SetObjectRects(&m_rect, &m_rect);
    return S_OK;
}

BOOL CWnd::CreateControl(REFCLSID clsid, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID)
{
    if (m_hWnd || !AfxIsControlContainerEnabled() || !pParentWnd || !pParentWnd->GetSafeHwnd())
        return FALSE;
    auto* pSite = new COleControlSite(pParentWnd->GetSafeHwnd());
    HWND hWndControl = SUCCEEDED(pSite->CreateControl(clsid, rect)) ? pSite->GetControlWindow() : nullptr;
    if (!hWndControl || !Attach(hWndControl)) {
        pSite->DestroyControl();
        pSite->Release();
        return FALSE;
    }
    // The reference that came with new passes to the CWnd, which gives it up in DestroyControl.
    m_pCtrlSite = pSite;
    ::SetWindowLongPtr(hWndControl, GWLP_ID, static_cast<LONG_PTR>(nID));
    if (lpszWindowName)
        ::SetWindowText(hWndControl, lpszWindowName);
    ::ShowWindow(hWndControl, (dwStyle & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    return TRUE;
}

IUnknown* CWnd::GetControlUnknown() const
{
    return m_pCtrlSite ? m_pCtrlSite->GetControlUnknown() : nullptr;
}

BOOL CWnd::DestroyControl()
{
    COleControlSite* pSite = m_pCtrlSite;
    m_pCtrlSite = nullptr;
    HWND hWnd = Detach();
    pSite->DestroyControl();
    pSite->Release();
    // Closing the control may already have destroyed its window.
    if (::IsWindow(hWnd))
        ::DestroyWindow(hWnd);
    return TRUE;
}
