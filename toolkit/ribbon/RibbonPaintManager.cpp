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
    , m_pTabPaintManager(new CKTKTabPaintManager)
{
    RefreshMetrics();
}

CKTKRibbonPaintManager::~CKTKRibbonPaintManager()
{
    m_pTabPaintManager->InternalRelease();
}

void CKTKRibbonPaintManager::RefreshMetrics()
{
    m_nCaptionHeight = std::max(::GetSystemMetrics(SM_CYCAPTION) + 1, kMinCaptionHeight);
    m_nTabsHeight = m_nControlHeight <= kMinControlHeight ? kMinTabsHeight : m_nControlHeight + kTabsExtra;

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    m_fontGroupCaption.DeleteObject();
    m_fontGroupCaption.CreateFontIndirect(&metrics.lfMenuFont);
    const int nFontHeight = std::abs(static_cast<int>(metrics.lfMenuFont.lfHeight));
    m_nGroupCaptionHeight = std::max(kMinGroupCaptionHeight, nFontHeight + 4);

    m_pTabPaintManager->RefreshMetrics();
}

CSize CKTKRibbonPaintManager::DrawGroupPopupButton(CDC*, CKTKControl*, BOOL)
{
    // A collapsed group stands three controls high.
    return CSize(m_nControlHeight * 2, m_nControlHeight * 3);
}

CKTKRibbonPaintManager* KTKGetDefaultRibbonPaintManager()
{
    struct Release {
        void operator()(CKTKRibbonPaintManager* p) const { p->InternalRelease(); }
    };
    static std::unique_ptr<CKTKRibbonPaintManager, Release> pDefault(new CKTKRibbonPaintManager);
    return pDefault.get();
}
