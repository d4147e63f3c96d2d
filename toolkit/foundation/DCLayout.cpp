/*
 * Reads and sets the mirroring of a device context through GDI calls looked up by name, so a gdi32
 * without them costs the mirroring and not the program's start. The CDC versions check for null
 * and pass the DC's handle on.
 */
#include "toolkit/foundation/DCLayout.h"

#include "framework/Gdi.h"
#include "toolkit/foundation/ColorManager.h"

namespace {

using PFNGETLAYOUT = DWORD(WINAPI*)(HDC);
using PFNSETLAYOUT = DWORD(WINAPI*)(HDC, DWORD);

template <class TFunction>
TFunction Gdi32Entry(const char* pszName)
{
    HMODULE hGdi32 = ::GetModuleHandleA("GDI32.DLL");
    return hGdi32 ? reinterpret_cast<TFunction>(reinterpret_cast<void*>(::GetProcAddress(hGdi32, pszName)))
                  : nullptr;
}

} // namespace

DWORD KTKGetLayout(HDC hDC)
{
    static const PFNGETLAYOUT pfnGetLayout = Gdi32Entry<PFNGETLAYOUT>("GetLayout");
    return pfnGetLayout ? pfnGetLayout(hDC) : 0;
}

void KTKSetLayout(HDC hDC, DWORD dwLayout)
{
    static const PFNSETLAYOUT pfnSetLayout = Gdi32Entry<PFNSETLAYOUT>("SetLayout");
    if (pfnSetLayout)
        pfnSetLayout(hDC, dwLayout);
}

BOOL KTKIsRightToLeftDC(CDC* pDC)
{
    if (!pDC)
        return FALSE;
    // GetLayout reports failure as GDI_ERROR, which is non-zero, so without the second test a bad
    // handle would count as mirrored.
    const DWORD dwLayout = KTKGetLayout(pDC->GetSafeHdc());
    return dwLayout != 0 && dwLayout != GDI_ERROR;
}

void KTKSetDCLayout(CDC* pDC, DWORD dwLayout)
{
    if (pDC)
        KTKSetLayout(pDC->GetSafeHdc(), dwLayout);
}

BOOL KTKIsLowColorDC(HDC hDC)
{
    return CKTKColorManager::IsLowColorDisplay(hDC);
}
