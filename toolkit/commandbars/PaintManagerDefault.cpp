// The process-wide default paint manager and the factory of looks. The
// looks live in a layer above this one, which hands its creator in.

#include "toolkit/commandbars/PaintManager.h"

namespace {

// Holds the default's reference and releases it at process exit.
struct DefaultPaintManager {
    ~DefaultPaintManager()
    {
        if (pPaintManager)
            pPaintManager->InternalRelease();
    }
    CKTKPaintManager* pPaintManager = nullptr;
};

DefaultPaintManager& Default()
{
    static DefaultPaintManager holder;
    return holder;
}

// Constant-initialised, so a creator handed in by another unit's
// initialiser is never overwritten.
PFNKTKCREATEPAINTMANAGERTHEME g_pfnCreateTheme = nullptr;
PFNKTKCREATEFRAMEPAINTMANAGER g_pfnCreateFrame = nullptr;
const KTKRibbonPaintManagerHooks* g_pRibbonHooks = nullptr;

} // namespace

void KTKSetPaintManagerThemeCreator(PFNKTKCREATEPAINTMANAGERTHEME pfnCreate)
{
    g_pfnCreateTheme = pfnCreate;
}

void KTKSetFramePaintManagerCreator(PFNKTKCREATEFRAMEPAINTMANAGER pfnCreate)
{
    g_pfnCreateFrame = pfnCreate;
}

void KTKSetRibbonPaintManagerHooks(const KTKRibbonPaintManagerHooks* pHooks)
{
    g_pRibbonHooks = pHooks;
}

const KTKRibbonPaintManagerHooks* KTKGetRibbonPaintManagerHooks()
{
    return g_pRibbonHooks;
}

CKTKFramePaintManager* KTKCreateFramePaintManager(CKTKPaintManager* pPaintManager)
{
    return g_pfnCreateFrame ? g_pfnCreateFrame(pPaintManager) : nullptr;
}

CKTKPaintManager* KTKCreatePaintManagerTheme(int nTheme)
{
    return g_pfnCreateTheme ? g_pfnCreateTheme(nTheme) : nullptr;
}

void KTKSetPaintManagerTheme(int nTheme)
{
    if (CKTKPaintManager* pPaintManager = KTKCreatePaintManagerTheme(nTheme))
        KTKSetPaintManager(pPaintManager);
}

void KTKSetPaintManager(CKTKPaintManager* pPaintManager)
{
    DefaultPaintManager& holder = Default();
    // Stored before the old one goes: given the default again, the caller's
    // reference is the one kept.
    CKTKPaintManager* pOld = holder.pPaintManager;
    holder.pPaintManager = pPaintManager;
    if (pOld)
        pOld->InternalRelease();
    if (pPaintManager)
        pPaintManager->RefreshMetrics();
}

CKTKPaintManager* KTKGetPaintManager()
{
    if (!Default().pPaintManager)
        KTKSetPaintManagerTheme(0);
    return Default().pPaintManager;
}
