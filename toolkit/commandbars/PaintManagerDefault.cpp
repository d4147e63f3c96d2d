// The process-wide default paint manager and the factory of looks.

#include "toolkit/commandbars/PaintManager.h"

#include "toolkit/commandbars/DefaultTheme.h"
#include "toolkit/commandbars/NativeXPTheme.h"
#include "toolkit/commandbars/OfficeTheme.h"
#include "toolkit/commandbars/VisualStudio6Theme.h"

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

} // namespace

CKTKPaintManager* KTKCreatePaintManagerTheme(int nTheme)
{
    switch (nTheme) {
    case 1:
        return new CKTKOfficeTheme;
    case 3:
        return new CKTKNativeXPTheme;
    case 8:
        return new CKTKVisualStudio6Theme;
    default:
        return new CKTKDefaultTheme;
    }
}

void KTKSetPaintManagerTheme(int nTheme)
{
    if (CKTKPaintManager* pPaintManager = KTKCreatePaintManagerTheme(nTheme))
        KTKSetPaintManager(pPaintManager);
}

void KTKSetPaintManager(CKTKPaintManager* pPaintManager)
{
    DefaultPaintManager& holder = Default();
    // Given the default again: releasing it first would free the object
    // about to be stored.
    if (pPaintManager != holder.pPaintManager) {
        if (holder.pPaintManager)
            holder.pPaintManager->InternalRelease();
        holder.pPaintManager = pPaintManager;
    }
    if (pPaintManager)
        pPaintManager->RefreshMetrics();
}

CKTKPaintManager* KTKGetPaintManager()
{
    if (!Default().pPaintManager)
        KTKSetPaintManagerTheme(0);
    return Default().pPaintManager;
}
