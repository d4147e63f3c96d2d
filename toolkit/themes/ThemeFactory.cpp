#include "toolkit/themes/ThemeFactory.h"

#include "toolkit/commandbars/PaintManager.h"

#include "toolkit/themes/DefaultTheme.h"
#include "toolkit/themes/NativeXPTheme.h"
#include "toolkit/themes/Office2003Theme.h"
#include "toolkit/themes/OfficeTheme.h"
#include "toolkit/themes/ResourceTheme.h"
#include "toolkit/themes/RibbonSystemFrameTheme.h"
#include "toolkit/themes/VisualStudio2008Theme.h"
#include "toolkit/themes/VisualStudio2010Theme.h"
#include "toolkit/themes/VisualStudio6Theme.h"
#include "toolkit/themes/WhidbeyTheme.h"

namespace {

template <class TTheme>
CKTKPaintManager* Create()
{
    return new TTheme;
}

// Constant-initialised, so the ribbon's start-up registration may come
// before or after this unit's.
PFNKTKCREATERIBBONTHEME s_pfnCreateRibbonTheme = nullptr;

CKTKPaintManager* CreateRibbonTheme()
{
    if (s_pfnCreateRibbonTheme)
        return s_pfnCreateRibbonTheme();
    return new CKTKDefaultTheme;
}

struct ThemeRow {
    int nTheme;
    CKTKPaintManager* (*pfnCreate)();
};

const ThemeRow kThemes[] = {
    {1, &Create<CKTKOfficeTheme>},
    {2, &Create<CKTKOffice2003Theme>},
    {3, &Create<CKTKNativeXPTheme>},
    {4, &Create<CKTKWhidbeyTheme>},
    {5, &Create<CKTKResourceTheme>},
    {6, &CreateRibbonTheme},
    {7, &Create<CKTKVisualStudio2008Theme>},
    {8, &Create<CKTKVisualStudio6Theme>},
    {9, &Create<CKTKVisualStudio2010Theme>},
};

} // namespace

CKTKPaintManager* KTKCreateTheme(int nTheme)
{
    // A look has no colours or fonts until its first refresh; the one made
    // here is ready to draw, whoever it is handed to.
    CKTKPaintManager* pLook = nullptr;
    for (const ThemeRow& row : kThemes) {
        if (row.nTheme == nTheme)
            pLook = row.pfnCreate();
    }
    if (!pLook)
        pLook = new CKTKDefaultTheme;
    pLook->RefreshMetrics();
    return pLook;
}

void KTKSetRibbonThemeCreator(PFNKTKCREATERIBBONTHEME pfnCreate)
{
    s_pfnCreateRibbonTheme = pfnCreate;
}

const int KTKThemeFactoryRegistration = (KTKSetPaintManagerThemeCreator(&KTKCreateTheme), 1);

// Looks without a frame look of their own draw the system-colour frame.
static const int s_nFrameThemeRegistration = (KTKSetFramePaintManagerCreator(&KTKCreateSystemFrameTheme), 1);
