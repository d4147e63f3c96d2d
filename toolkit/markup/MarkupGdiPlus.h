#pragma once
// The GDI+ flat API as the markup engine uses it: the library is loaded by
// name (never imported) and started while at least one markup context
// holds a reference, and each function is looked up on first use. A
// function the library lacks answers null, and callers then draw with GDI.

#include <windows.h>

#include <initializer_list>

class CKTKMarkupGdiPlus {
public:
    enum Function {
        fnStartup,
        fnShutdown,
        fnCreateFromHDC,
        fnCreateFromHDC2,
        fnDeleteGraphics,
        fnSetPageUnit,
        fnSetSmoothingMode,
        fnSetPixelOffsetMode,
        fnCreateSolidFill,
        fnCreateLineBrush,
        fnSetLinePresetBlend,
        fnDeleteBrush,
        fnCreatePen1,
        fnCreatePen2,
        fnDeletePen,
        fnSetPenDashArray,
        fnSetPenLineJoin,
        fnSetPenStartCap,
        fnSetPenEndCap,
        fnDrawLineI,
        fnDrawLinesI,
        fnDrawPolygonI,
        fnFillPolygonI,
        fnFillRectangleI,
        fnFillEllipse,
        fnDrawEllipse,
        fnCreatePath2,
        fnDeletePath,
        fnFillPath,
        fnDrawPath,
        fnCount
    };

    // The process-wide table.
    static CKTKMarkupGdiPlus& GetInstance();

    // The first reference loads and starts the library; the last shuts it
    // down and frees it.
    void AddRef();
    void Release();

    BOOL IsStarted() const { return m_token != 0; }
    LONG GetLoadCount() const { return m_nLoadCount; }
    HMODULE GetModule() const { return m_hModule; }
    // Times the library was loaded and started since the process began.
    int GetStartCount() const { return m_nStartCount; }

    // The function, or null when the library is not started or lacks it.
    void* GetProc(Function fn);
    template <class T>
    T GetProc(Function fn)
    {
        return reinterpret_cast<T>(GetProc(fn));
    }
    // TRUE when the library is started and has every function.
    BOOL HasProcs(std::initializer_list<Function> functions);

    // Test seams: the library name the next load uses (null restores
    // "GdiPlus.dll"), and a slot answered as given until the next load or
    // unload.
    static void SetLibraryName(LPCSTR lpszName);
    void SetProcForTest(Function fn, void* pProc);

private:
    CKTKMarkupGdiPlus() = default;
    void ClearProcs();

    HMODULE m_hModule = nullptr;
    ULONG_PTR m_token = 0;
    LONG m_nLoadCount = 0;
    int m_nStartCount = 0;
    void* m_procs[fnCount] = {};
    BOOL m_bLookedUp[fnCount] = {};
};
