/*
 * Creates the shared font holder on the first KTKGetAuxData call, as a static object that lives
 * until the process ends.
 */
#include "toolkit/foundation/AuxData.h"

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/FontHelpers.h"
#include "toolkit/foundation/ResourceManager.h"

CKTKAuxData::CKTKAuxData()
{
    KTKRefreshColors();
    CreateSystemFonts();
}

void CKTKAuxData::CreateSystemFonts()
{
    NONCLIENTMETRICS metrics{};
    KTKFillNonClientMetrics(&metrics);
    LOGFONT logFont = metrics.lfMenuFont;
    logFont.lfCharSet = KTKGetResourceManager()->GetFontCharset();

    // The old font is deleted first, so the method can be called again to rebuild both fonts.
    font.DeleteObject();
    font.CreateFontIndirect(&logFont);
    logFont.lfWeight = FW_BOLD;
    fontBold.DeleteObject();
    fontBold.CreateFontIndirect(&logFont);
}

CKTKAuxData* KTKGetAuxData()
{
    static CKTKAuxData auxData;
    return &auxData;
}
