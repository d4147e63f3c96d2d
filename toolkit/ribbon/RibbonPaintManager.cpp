#include "toolkit/ribbon/RibbonPaintManager.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "toolkit/tabs/TabPaintManager.h"

namespace {

// The tab row of small controls, and what it adds above the control
// height otherwise.
constexpr int kMinTabsHeight = 23;
constexpr int kTabsExtra = 2;
constexpr int kMinCaptionHeight = 18;
constexpr int kMinGroupCaptionHeight = 17;

} // namespace

CKTKRibbonPaintManager::CKTKRibbonPaintManager(CKTKPaintManager* pOwner)
    : m_pOwner(pOwner)
{
    m_pTabPaintManager = CreateTabPaintManager();
    RefreshMetrics();
}

CKTKRibbonPaintManager::~CKTKRibbonPaintManager()
{
    m_pTabPaintManager->InternalRelease();
}

int CKTKRibbonPaintManager::GetControlHeight() const
{
    return m_pOwner ? std::max(kMinControlHeight, m_pOwner->GetMinimumControlHeight()) : kMinControlHeight;
}

void CKTKRibbonPaintManager::RefreshMetrics()
{
    m_nCaptionHeight = std::max(::GetSystemMetrics(SM_CYCAPTION) + 1, kMinCaptionHeight);
    const int nControlHeight = GetControlHeight();
    m_nTabsHeight = nControlHeight <= kMinControlHeight ? kMinTabsHeight : nControlHeight + kTabsExtra;

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    m_fontGroupCaption.SetStandardFont(&metrics.lfMenuFont);
    const int nFontHeight = std::abs(static_cast<int>(metrics.lfMenuFont.lfHeight));
    m_nGroupCaptionHeight = std::max(kMinGroupCaptionHeight, nFontHeight + 4);

    m_pTabPaintManager->RefreshMetrics();
}

CKTKTabPaintManager* CKTKRibbonPaintManager::CreateTabPaintManager()
{
    return new CKTKTabPaintManager;
}

void CKTKRibbonPaintManager::FillGroups(CDC*, CKTKRibbonTab*, CRect) {}

void CKTKRibbonPaintManager::FillRibbonBar(CDC*, CKTKRibbonBar*) {}

void CKTKRibbonPaintManager::DrawGroup(CDC*, CKTKRibbonGroup*) {}

CSize CKTKRibbonPaintManager::DrawGroupPopupButton(CDC*, CKTKControl*, BOOL)
{
    // A collapsed group stands three controls high.
    return CSize(GetControlHeight() * 2, GetControlHeight() * 3);
}

CSize CKTKRibbonPaintManager::DrawGroupOptionButton(CDC*, CKTKControl*, BOOL)
{
    return CSize(15, 14);
}

void CKTKRibbonPaintManager::DrawRibbonTab(CDC*, CKTKRibbonTab*) {}

void CKTKRibbonPaintManager::DrawContextTabBackgrounds(CDC*, CKTKRibbonBar*, CRect) {}

void CKTKRibbonPaintManager::FillGroupPopupToolBar(CDC*, CKTKRibbonGroup*, CWnd*) {}

void CKTKRibbonPaintManager::DrawRibbonFrameCaption(CDC*, CKTKRibbonBar*, BOOL) {}

void CKTKRibbonPaintManager::DrawRibbonFrameCaptionBar(CDC*, CKTKRibbonBar*) {}

void CKTKRibbonPaintManager::DrawRibbonFrameEdges(CDC*, CKTKRibbonBar*) {}

void CKTKRibbonPaintManager::DrawSystemButton(CDC*, CKTKControl*, CRect) {}

void CKTKRibbonPaintManager::DrawContextHeaders(CDC*, CKTKRibbonBar*, CKTKRibbonTabContextHeaders*) {}

void CKTKRibbonPaintManager::DrawQuickAccessCustomizeButton(CDC*, CKTKControl*) {}

void CKTKRibbonPaintManager::DrawQuickAccessMoreButton(CDC*, CKTKControl*) {}

void CKTKRibbonPaintManager::DrawGroupsScrollButton(CDC*, CKTKControl*, BOOL) {}

void CKTKRibbonPaintManager::FillMorePopupToolBar(CDC*, CKTKCommandBar*) {}

void CKTKRibbonPaintManager::FillSystemPopupBar(CDC*, CKTKPopupBar*) {}

CSize CKTKRibbonPaintManager::DrawSystemPopupBarButton(CDC*, CKTKControl*)
{
    return CSize(0, 0);
}

BOOL CKTKRibbonPaintManager::DrawGroupedToolbarButton(CDC*, CKTKControl*)
{
    return FALSE;
}

void CKTKRibbonPaintManager::FillBackground(CDC*, CWnd*) {}

void CKTKRibbonPaintManager::DrawDwmCaptionText(CDC*, CRect, const CString&, CWnd*, BOOL) {}

void CKTKRibbonPaintManager::DrawFrameIcon(CDC*, CKTKRibbonBar*, CRect, HICON) {}

BOOL KTKIsCompositedRect(CWnd*, const CRect&)
{
    return FALSE;
}

CString KTKGetContextColorName(int nColor)
{
    static const wchar_t* const kNames[] = {L"BLUE", L"YELLOW", L"GREEN", L"RED", L"PURPLE", L"CYAN", L"ORANGE"};
    return nColor >= 1 && nColor <= 7 ? CString(kNames[nColor - 1]) : CString();
}

CKTKRibbonPaintManager* KTKGetDefaultRibbonPaintManager()
{
    struct Release {
        void operator()(CKTKRibbonPaintManager* p) const { p->InternalRelease(); }
    };
    static std::unique_ptr<CKTKRibbonPaintManager, Release> pDefault(new CKTKRibbonPaintManager);
    return pDefault.get();
}
