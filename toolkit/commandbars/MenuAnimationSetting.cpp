/*
 * Reads go through one process-wide function pointer that starts at the system's reader.
 * Installing null puts that reader back, so the pointer is never null and reads need no check.
 */
#include "toolkit/commandbars/MenuAnimationSetting.h"

namespace {

BOOL ReadSystemSetting(UINT nAction, BOOL* pbValue)
{
    return ::SystemParametersInfoW(nAction, 0, pbValue, 0);
}

KTKMenuAnimationSettingReader g_pfnReader = &ReadSystemSetting;

} // namespace

BOOL KTKReadMenuAnimationSetting(UINT nAction, BOOL* pbValue)
{
    return g_pfnReader(nAction, pbValue);
}

KTKMenuAnimationSettingReader KTKSetMenuAnimationSettingReader(KTKMenuAnimationSettingReader pfnReader)
{
    KTKMenuAnimationSettingReader pfnPrevious = g_pfnReader;
    g_pfnReader = pfnReader ? pfnReader : &ReadSystemSetting;
    return pfnPrevious;
}
