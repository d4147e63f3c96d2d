/*
 * Sets up and tears down the state that element trees share, and serves their requests for fonts,
 * delegates, capture, redraws and tooltips. CreateObject binds an input element to the context and
 * takes a reference, which OnElementReleased gives back. Fonts work the other way round: the cache
 * only links them, their users own them, and a font unlinks itself when it dies. Capture and
 * redraws go through the owner window, so invalidation does nothing until one is set.
 */
#include "toolkit/markup/MarkupContext.h"

#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ResourceManager.h"
#include "toolkit/foundation/ToolTipHelpers.h"
#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupFont.h"
#include "toolkit/markup/MarkupGdiPlus.h"
#include "toolkit/markup/MarkupInputElement.h"
#include "toolkit/markup/MarkupKeyboardNavigation.h"
#include "toolkit/markup/MarkupRoutedEvent.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"
#include "toolkit/markup/MarkupVisual.h"

#include <cstddef>
#include <cwchar>

CKTKMarkupContext::CInputElementCollection::CInputElementCollection()
{
    m_pElementType = CKTKMarkupInputElement::type;
    // As a logical parent the list would overwrite each element's real parent on Insert and clear
    // it on removal.
    m_bLogicalParent = FALSE;
}

CKTKMarkupInputElement* CKTKMarkupContext::CInputElementCollection::GetItem(int nIndex) const
{
    // The cast holds because Insert refuses objects that are not input elements.
    return static_cast<CKTKMarkupInputElement*>(CKTKMarkupCollection::GetItem(nIndex));
}

CKTKMarkupContext::CKTKMarkupContext()
{
    NONCLIENTMETRICSW metrics{};
    // The size stops before iPaddedBorderWidth, which gives the older structure that Windows
    // accepts with or without that field.
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        m_logFont = metrics.lfMessageFont;
    m_logFont.lfCharSet = KTKGetResourceManager()->GetFontCharset();

    m_pKeyboardNavigation = new CKTKMarkupKeyboardNavigation(this);
    m_pToolTipContext = new CTooltipContext(this);
    m_pToolTipContext->SetStyle(ktkToolTipMarkup);

    // Once per process, before the first object stores a value.
    static const bool bRegistered = (CKTKMarkupType::RegisterAll(), true);
    (void)bRegistered;
    CKTKMarkupGdiPlus::GetInstance().AddRef();
}

CKTKMarkupContext::~CKTKMarkupContext()
{
    SetImageManager(nullptr);
    m_pHotElement = nullptr;
    m_pKeyboardNavigation->Release();
    m_pContextHandlers.reset();
    if (m_pDelegates) {
        for (auto& entry : *m_pDelegates)
            entry.second->Release();
        m_pDelegates.reset();
    }
    if (m_pFontCache) {
        // Fonts still held elsewhere outlive the cache without an owner.
        for (CKTKMarkupFont* pFont = m_pFontCache->pFirst; pFont; pFont = pFont->m_pNextFont)
            pFont->m_pMarkupContext = nullptr;
        m_pFontCache.reset();
    }
    m_pToolTipContext->InternalRelease();
    CKTKMarkupGdiPlus::GetInstance().Release();
}

LONG CKTKMarkupContext::AddRef()
{
    return ::InterlockedIncrement(&m_dwRef);
}

LONG CKTKMarkupContext::Release()
{
    // The destructor runs with the count at 0 after the last Release, so another one that arrives
    // meanwhile stops here and cannot start a second delete.
    if (m_dwRef == 0)
        return 0;
    const LONG dwRef = ::InterlockedDecrement(&m_dwRef);
    if (dwRef == 0)
        delete this;
    return dwRef;
}

CKTKMarkupObject* CKTKMarkupContext::CreateObject(CKTKMarkupType* pType)
{
    CKTKMarkupObject* pObject = pType->CreateObject();
    if (pObject && pObject->IsKindOf(CKTKMarkupInputElement::type)) {
        static_cast<CKTKMarkupInputElement*>(pObject)->m_pMarkupContext = this;
        AddRef();
    }
    return pObject;
}

void CKTKMarkupContext::OnElementReleased(CKTKMarkupInputElement* pElement)
{
    if (m_pHotElement == pElement)
        m_pHotElement = nullptr;
    if (m_pHoverRoot == pElement)
        m_pHoverRoot = nullptr;
    if (m_pCapturedElement == pElement) {
        // Cleared before ::ReleaseCapture, which sends WM_CAPTURECHANGED at once; its handling
        // must not find the dying element.
        m_pCapturedElement = nullptr;
        ::ReleaseCapture();
    }
    pElement->m_pMarkupContext = nullptr;
    // Last, because it may delete this context.
    Release();
}

CKTKMarkupFont* CKTKMarkupContext::GetFont(const LOGFONTW& logFont)
{
    if (!m_pFontCache)
        m_pFontCache = std::make_unique<CFontCache>();
    for (CKTKMarkupFont* pFont = m_pFontCache->pFirst; pFont; pFont = pFont->m_pNextFont) {
        if (IsSameFont(pFont->m_logFont, logFont)) {
            // The caller gets its own reference; the cache holds none, so a font leaves the list
            // when its last user releases it.
            pFont->AddRef();
            return pFont;
        }
    }
    auto* pFont = new CKTKMarkupFont;
    pFont->m_logFont = logFont;
    // Forces a terminator, so a name that fills the array is cut to 31 characters.
    pFont->m_logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    pFont->m_hFont = ::CreateFontIndirectW(&pFont->m_logFont);
    pFont->m_pMarkupContext = this;
    if (m_pFontCache->pLast)
        m_pFontCache->pLast->m_pNextFont = pFont;
    else
        m_pFontCache->pFirst = pFont;
    m_pFontCache->pLast = pFont;
    return pFont;
}

BOOL CKTKMarkupContext::IsSameFont(const LOGFONTW& first, const LOGFONTW& second)
{
    // Fields left out here, such as lfWidth and lfPitchAndFamily, do not separate fonts: requests
    // that differ only there share the one made first. Face names compare case-sensitively.
    return first.lfHeight == second.lfHeight && first.lfWeight == second.lfWeight &&
           first.lfItalic == second.lfItalic && first.lfQuality == second.lfQuality &&
           first.lfEscapement == second.lfEscapement && first.lfOrientation == second.lfOrientation &&
           first.lfCharSet == second.lfCharSet && first.lfUnderline == second.lfUnderline &&
           first.lfStrikeOut == second.lfStrikeOut &&
           std::wcsncmp(first.lfFaceName, second.lfFaceName, LF_FACESIZE) == 0;
}

void CKTKMarkupContext::UnlinkFont(CKTKMarkupFont* pFont)
{
    if (!m_pFontCache)
        return;
    // Trails one node behind p, so that either the previous link or pFirst can be moved past the
    // font. Removing the only font leaves both ends null.
    CKTKMarkupFont* pPrevious = nullptr;
    for (CKTKMarkupFont* p = m_pFontCache->pFirst; p; pPrevious = p, p = p->m_pNextFont) {
        if (p != pFont)
            continue;
        (pPrevious ? pPrevious->m_pNextFont : m_pFontCache->pFirst) = p->m_pNextFont;
        if (m_pFontCache->pLast == p)
            m_pFontCache->pLast = pPrevious;
        return;
    }
}

CKTKMarkupFont::~CKTKMarkupFont()
{
    // Null when the context has gone first; its destructor clears the pointer in fonts that are
    // still linked.
    if (m_pMarkupContext)
        m_pMarkupContext->UnlinkFont(this);
    if (m_hFont)
        ::DeleteObject(m_hFont);
}

CKTKImageManager* CKTKMarkupContext::GetImageManager() const
{
    return m_pImageManager ? m_pImageManager : KTKGetImageManager();
}

void CKTKMarkupContext::SetImageManager(CKTKImageManager* pImageManager)
{
    // Added before the old one is released, so setting the same manager again cannot drop its last
    // reference on the way.
    if (pImageManager)
        pImageManager->InternalAddRef();
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
    m_pImageManager = pImageManager;
}

void CKTKMarkupContext::AddDelegate(LPCWSTR lpszName, CKTKMarkupDelegate* pDelegate)
{
    if (!m_pDelegates)
        m_pDelegates = std::make_unique<std::map<std::wstring, CKTKMarkupDelegate*>>();
    // operator[] creates a null entry for a new name, so a non-null one means a delegate is being
    // replaced. The name must not be null, since it becomes a std::wstring.
    CKTKMarkupDelegate*& pEntry = (*m_pDelegates)[lpszName];
    if (pEntry)
        pEntry->Release();
    pEntry = pDelegate;
}

CKTKMarkupDelegate* CKTKMarkupContext::LookupDelegate(LPCWSTR lpszName) const
{
    if (!m_pDelegates || !lpszName)
        return nullptr;
    const auto it = m_pDelegates->find(lpszName);
    return it == m_pDelegates->end() ? nullptr : it->second;
}

void CKTKMarkupContext::AddContextHandler(CKTKMarkupRoutedEvent* pEvent, CKTKMarkupDelegate* pDelegate)
{
    if (!m_pContextHandlers)
        m_pContextHandlers = std::make_unique<CKTKMarkupHandlerMap>();
    m_pContextHandlers->Add(pEvent, pDelegate);
}

void CKTKMarkupContext::RaiseContextHandlers(CKTKMarkupRoutedEvent* pEvent, CKTKMarkupInputElement* pSender,
                                             CKTKMarkupRoutedEventArgs* pArgs)
{
    if (m_pContextHandlers)
        m_pContextHandlers->Run(pEvent, pSender, pArgs);
}

void CKTKMarkupContext::SetCapture(CKTKMarkupInputElement* pElement)
{
    if (pElement == m_pCapturedElement)
        return;
    ::SetCapture(m_hWndOwner);
    m_pCapturedElement = pElement;
}

void CKTKMarkupContext::ReleaseCapture(CKTKMarkupInputElement* /*pElement*/)
{
    // Cleared whichever element asks, and before the WM_CAPTURECHANGED that ::ReleaseCapture
    // sends.
    m_pCapturedElement = nullptr;
    ::ReleaseCapture();
}

RECT CKTKMarkupContext::GetClientBoundingRect(CKTKMarkupObject* pElement) const
{
    RECT rc{};
    CKTKMarkupObject* pVisual = pElement;
    // For a content element the nearest framework element among its logical ancestors stands in;
    // without one the result is an empty rectangle.
    if (pElement && pElement->IsKindOf(CKTKMarkupFrameworkContentElement::type)) {
        pVisual = pElement->GetLogicalParent();
        while (pVisual && !pVisual->IsKindOf(CKTKMarkupFrameworkElement::type))
            pVisual = pVisual->GetLogicalParent();
    }
    if (!pVisual || !pVisual->IsKindOf(CKTKMarkupVisual::type))
        return rc;
    rc = static_cast<CKTKMarkupVisual*>(pVisual)->GetBoundingRect();
    // Starts at the visual itself: a box of (0,0,50,20) with its own offset (10,5) and a parent's
    // (100,40) becomes (110,45,160,65).
    for (auto* p = static_cast<CKTKMarkupVisual*>(pVisual); p; p = p->GetVisualParent())
        ::OffsetRect(&rc, p->GetVisualOffset().x, p->GetVisualOffset().y);
    return rc;
}

void CKTKMarkupContext::OnInvalidateVisual(CKTKMarkupInputElement* pElement)
{
    if (!m_hWndOwner)
        return;
    const RECT rc = GetClientBoundingRect(pElement);
    ::InvalidateRect(m_hWndOwner, &rc, FALSE);
    ::SendMessageW(m_hWndOwner, WM_KTK_MARKUPREDRAW, 0, 0);
}

// A layout change can move other elements too, hence the null rectangle for the whole client area.
// SendMessage returns only after the owner window has handled the message.
void CKTKMarkupContext::OnInvalidateArrange(CKTKMarkupInputElement* /*pElement*/)
{
    if (!m_hWndOwner)
        return;
    ::InvalidateRect(m_hWndOwner, nullptr, FALSE);
    ::SendMessageW(m_hWndOwner, WM_KTK_MARKUPREDRAW, 0, 0);
}

void CKTKMarkupContext::OnTriggerLoop(CKTKMarkupInputElement* pElement)
{
    CString strReport;
    strReport.Format(L"Markup: the style triggers of a '%ls' change each other's properties deeper than %i levels\n",
                     pElement->GetType()->GetClassName(), CKTKMarkupBuilder::kMaxNesting);
    ::OutputDebugStringW(strReport);
}

INT_PTR CKTKMarkupContext::CTooltipContext::OnToolHitTest(CWnd* /*pWnd*/, CPoint point, TOOLINFO* pToolInfo)
{
    return m_pMarkupContext->OnToolHitTest(point, pToolInfo);
}

INT_PTR CKTKMarkupContext::OnToolHitTest(CPoint /*point*/, TOOLINFO* pToolInfo)
{
    // The point is not used: the hot element already stands for the cursor's place. The chain
    // keeps its elements referenced until it goes out of scope.
    CInputElementCollection chain;
    BuildInputElementChain(m_pHotElement, chain);
    for (int i = 0; i < chain.GetCount(); ++i) {
        CKTKMarkupInputElement* pElement = chain.GetItem(i);
        const CKTKMarkupObject* pToolTip = pElement->GetValue(CKTKMarkupInputElement::m_pToolTipProperty);
        // A tooltip that is not a string is passed over, and an ancestor further out may still
        // supply one.
        if (!pToolTip || !pToolTip->IsKindOf(CKTKMarkupString::type))
            continue;
        // The element's address serves as the tool's id, which tells the tools of different
        // elements apart.
        const INT_PTR nHit = reinterpret_cast<INT_PTR>(pElement);
        KTKFillToolInfo(pToolInfo, m_hWndOwner, GetClientBoundingRect(pElement), nHit,
                        *static_cast<const CKTKMarkupString*>(pToolTip));
        return nHit;
    }
    return -1;
}
