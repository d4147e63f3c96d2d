// The ribbon paint managers the command-bar paint managers make on first
// use: the image-set looks (the resource and ribbon looks) draw ribbons
// from their images, every other look with system colours.

#include <memory>

#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonSystemTheme.h"

namespace {

constexpr int kResourceLook = 5;
constexpr int kRibbonLook = 6;

CKTKRibbonPaintManager* CreateRibbonPaintManager(CKTKPaintManager* pOwner)
{
    const int nLook = pOwner->GetBaseTheme();
    if (nLook == kResourceLook || nLook == kRibbonLook)
        return new CKTKRibbonPaintManager(pOwner);
    return new CKTKRibbonSystemTheme(pOwner);
}

void RefreshRibbonPaintManager(CKTKRibbonPaintManager* pPaintManager)
{
    pPaintManager->RefreshMetrics();
}

void ReleaseRibbonPaintManager(CKTKRibbonPaintManager* pPaintManager)
{
    pPaintManager->InternalRelease();
}

BOOL DrawGroupedButton(CKTKRibbonPaintManager* pPaintManager, CDC* pDC, CKTKControl* pControl)
{
    return pPaintManager->DrawGroupedToolbarButton(pDC, pControl);
}

const KTKRibbonPaintManagerHooks g_hooks = {&CreateRibbonPaintManager, &RefreshRibbonPaintManager,
                                            &ReleaseRibbonPaintManager, &DrawGroupedButton};

const int g_nHooksRegistration = (KTKSetRibbonPaintManagerHooks(&g_hooks), 1);

} // namespace

CKTKRibbonPaintManager* KTKGetDefaultRibbonPaintManager()
{
    struct Release {
        void operator()(CKTKRibbonPaintManager* p) const { p->InternalRelease(); }
    };
    static std::unique_ptr<CKTKRibbonPaintManager, Release> pDefault(new CKTKRibbonPaintManager);
    return pDefault.get();
}
