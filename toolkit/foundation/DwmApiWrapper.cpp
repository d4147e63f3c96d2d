/*
 * Forwards desktop-composition calls to an installed seam or, without one, to dwmapi.dll functions
 * found by name at run time. The wrapper holds no state of its own: the seam pointer and the
 * function tables are shared by the whole process, and the seam is asked before the library is
 * touched.
 */
#include "toolkit/foundation/DwmApiWrapper.h"

#include <uxtheme.h>

#include <atomic>

namespace {

// The values index both kFunctionNames and the pointer table, so a new function needs its name at
// the same position there.
enum DwmFunction { fnDwmDefWindowProc, fnDwmIsCompositionEnabled, fnDwmExtendFrameIntoClientArea, fnCount };

const char* const kFunctionNames[fnCount] = {
    "DwmDefWindowProc",
    "DwmIsCompositionEnabled",
    "DwmExtendFrameIntoClientArea",
};

class DwmFunctionTable {
public:
    DwmFunctionTable()
        : m_hModule(::LoadLibraryA("dwmapi.dll"))
    {
    }

    void* Resolve(DwmFunction fn)
    {
        // Threads that race here look up the same address and store the same value, so relaxed
        // order is enough. A missing function stays null and is looked up again on the next call.
        void* pfn = m_rgFunctions[fn].load(std::memory_order_relaxed);
        if (!pfn && m_hModule) {
            pfn = reinterpret_cast<void*>(::GetProcAddress(m_hModule, kFunctionNames[fn]));
            m_rgFunctions[fn].store(pfn, std::memory_order_relaxed);
        }
        return pfn;
    }

private:
    HMODULE m_hModule;
    std::atomic<void*> m_rgFunctions[fnCount]{};
};

template <class TFunction>
TFunction Resolve(DwmFunction fn)
{
    // Every function type instantiates its own table, created at the first call of that type that
    // gets past the seam.
    static DwmFunctionTable table;
    return reinterpret_cast<TFunction>(table.Resolve(fn));
}

CKTKDwmApiSeam* g_pSeam = nullptr;

} // namespace

CKTKDwmApiSeam* KTKSetDwmApiSeam(CKTKDwmApiSeam* pSeam)
{
    CKTKDwmApiSeam* pPrevious = g_pSeam;
    // Just the pointer is kept, so the seam must outlive its installation.
    g_pSeam = pSeam;
    return pPrevious;
}

HRESULT CKTKDwmApiWrapper::DwmDefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                            LRESULT* plResult)
{
    if (g_pSeam)
        return g_pSeam->DwmDefWindowProc(hWnd, message, wParam, lParam, plResult);
    auto pfn = Resolve<BOOL(WINAPI*)(HWND, UINT, WPARAM, LPARAM, LRESULT*)>(fnDwmDefWindowProc);
    return pfn ? pfn(hWnd, message, wParam, lParam, plResult) : E_FAIL;
}

HRESULT CKTKDwmApiWrapper::DwmExtendFrameIntoClientArea(HWND hWnd, int cxLeftWidth, int cxRightWidth,
                                                        int cyTopHeight, int cyBottomHeight)
{
    if (g_pSeam)
        return g_pSeam->DwmExtendFrameIntoClientArea(hWnd, cxLeftWidth, cxRightWidth, cyTopHeight, cyBottomHeight);
    auto pfn = Resolve<HRESULT(WINAPI*)(HWND, const MARGINS*)>(fnDwmExtendFrameIntoClientArea);
    if (!pfn)
        return E_FAIL;
    MARGINS margins{cxLeftWidth, cxRightWidth, cyTopHeight, cyBottomHeight};
    return pfn(hWnd, &margins);
}

BOOL CKTKDwmApiWrapper::IsCompositionEnabled()
{
    if (g_pSeam)
        return g_pSeam->IsCompositionEnabled();
    auto pfn = Resolve<HRESULT(WINAPI*)(BOOL*)>(fnDwmIsCompositionEnabled);
    BOOL bEnabled = FALSE;
    if (!pfn || FAILED(pfn(&bEnabled)))
        return FALSE;
    return bEnabled;
}
