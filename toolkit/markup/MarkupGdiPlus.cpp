/*
 * Loads the GDI+ library on the first AddRef, starts it, and hands out its functions by index
 * until the last Release shuts it down. The token decides whether GetProc answers at all: a
 * library that loaded but did not start gives null for each function. Looked-up addresses are
 * cleared at the start of a load and at its end, so none outlives the module it came from.
 */
#include "toolkit/markup/MarkupGdiPlus.h"

#include <string>

namespace {

// Indexed by Function, so the order must match the enumeration in the header: entry 2 is the name
// GetProc looks up for fnCreateFromHDC.
const char* const kFunctionNames[CKTKMarkupGdiPlus::fnCount] = {
    "GdiplusStartup",
    "GdiplusShutdown",
    "GdipCreateFromHDC",
    "GdipCreateFromHDC2",
    "GdipDeleteGraphics",
    "GdipSetPageUnit",
    "GdipSetSmoothingMode",
    "GdipSetPixelOffsetMode",
    "GdipCreateSolidFill",
    "GdipCreateLineBrush",
    "GdipSetLinePresetBlend",
    "GdipDeleteBrush",
    "GdipCreatePen1",
    "GdipCreatePen2",
    "GdipDeletePen",
    "GdipSetPenDashArray",
    "GdipSetPenLineJoin",
    "GdipSetPenStartCap",
    "GdipSetPenEndCap",
    "GdipDrawLineI",
    "GdipDrawLinesI",
    "GdipDrawPolygonI",
    "GdipFillPolygonI",
    "GdipFillRectangleI",
    "GdipFillEllipse",
    "GdipDrawEllipse",
    "GdipCreatePath2",
    "GdipDeletePath",
    "GdipFillPath",
    "GdipDrawPath",
};

struct GdiplusStartupInput {
    UINT32 GdiplusVersion;
    void* DebugEventCallback;
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;
};

using PFN_GdiplusStartup = int(WINAPI*)(ULONG_PTR*, const GdiplusStartupInput*, void*);
using PFN_GdiplusShutdown = void(WINAPI*)(ULONG_PTR);

std::string& LibraryName()
{
    static std::string strName = "GdiPlus.dll";
    return strName;
}

} // namespace

CKTKMarkupGdiPlus& CKTKMarkupGdiPlus::GetInstance()
{
    static CKTKMarkupGdiPlus instance;
    return instance;
}

void CKTKMarkupGdiPlus::SetLibraryName(LPCSTR lpszName)
{
    LibraryName() = lpszName ? lpszName : "GdiPlus.dll";
}

void CKTKMarkupGdiPlus::ClearProcs()
{
    for (int i = 0; i < fnCount; ++i) {
        m_procs[i] = nullptr;
        m_bLookedUp[i] = FALSE;
    }
}

void CKTKMarkupGdiPlus::AddRef()
{
    // The count goes up even when loading or starting fails below, so each AddRef still needs its
    // Release, and a new attempt is made only once the count is back at 0.
    if (m_nLoadCount++ != 0)
        return;
    ClearProcs();
    m_hModule = ::LoadLibraryA(LibraryName().c_str());
    if (!m_hModule)
        return;
    const auto pfnStartup = reinterpret_cast<PFN_GdiplusStartup>(reinterpret_cast<void*>(::GetProcAddress(m_hModule, "GdiplusStartup")));
    const GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
    ULONG_PTR token = 0;
    if (pfnStartup && pfnStartup(&token, &input, nullptr) == 0 && token) {
        m_token = token;
        ++m_nStartCount;
    }
}

void CKTKMarkupGdiPlus::Release()
{
    if (m_nLoadCount == 0 || --m_nLoadCount != 0)
        return;
    if (m_hModule) {
        const auto pfnShutdown = reinterpret_cast<PFN_GdiplusShutdown>(
            reinterpret_cast<void*>(::GetProcAddress(m_hModule, "GdiplusShutdown")));
        // Shutdown has to come before FreeLibrary, because its code lives in the module.
        if (m_token && pfnShutdown)
            pfnShutdown(m_token);
        ::FreeLibrary(m_hModule);
    }
    ClearProcs();
    m_hModule = nullptr;
    m_token = 0;
}

void* CKTKMarkupGdiPlus::GetProc(Function fn)
{
    if (!m_token || fn < 0 || fn >= fnCount)
        return nullptr;
    // A function the library lacks is remembered as null too, so the search by name runs once per
    // load.
    if (!m_bLookedUp[fn]) {
        m_procs[fn] = reinterpret_cast<void*>(::GetProcAddress(m_hModule, kFunctionNames[fn]));
        m_bLookedUp[fn] = TRUE;
    }
    return m_procs[fn];
}

BOOL CKTKMarkupGdiPlus::HasProcs(std::initializer_list<Function> functions)
{
    for (Function fn : functions) {
        if (!GetProc(fn))
            return FALSE;
    }
    return m_token != 0;
}

void CKTKMarkupGdiPlus::SetProcForTest(Function fn, void* pProc)
{
    m_procs[fn] = pProc;
    m_bLookedUp[fn] = TRUE;
}
