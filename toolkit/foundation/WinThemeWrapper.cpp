#include "toolkit/foundation/WinThemeWrapper.h"

#include "toolkit/foundation/WindowsVersion.h"

namespace {

const char* const kFunctionNames[CKTKWinThemeFunctionTable::fnCount] = {
    "OpenThemeData",
    "CloseThemeData",
    "DrawThemeBackground",
    "DrawThemeTextEx",
    "GetThemeColor",
    "GetThemeInt",
    "GetThemeSysBool",
    "IsAppThemed",
    "IsThemeActive",
    "GetCurrentThemeName",
    "BeginBufferedPaint",
    "EndBufferedPaint",
};

CKTKWinThemeFunctionTable* SharedTable(BOOL bAutoReload)
{
    static CKTKWinThemeFunctionTable reloadingTable;
    static CKTKWinThemeFunctionTable fixedTable;
    return bAutoReload ? &reloadingTable : &fixedTable;
}

} // namespace

CKTKWinThemeFunctionTable::CKTKWinThemeFunctionTable()
    : CKTKWinThemeFunctionTable(::LoadLibraryA("UXTHEME.DLL"), CKTKWindowsVersion::GetComCtlVersion())
{
}

CKTKWinThemeFunctionTable::CKTKWinThemeFunctionTable(HMODULE hModule, DWORD dwComCtlVersion)
    : m_hModule(hModule)
    , m_dwComCtlVersion(dwComCtlVersion)
{
}

void* CKTKWinThemeFunctionTable::Resolve(Function fn)
{
    void* pfn = m_rgFunctions[fn].load(std::memory_order_relaxed);
    HMODULE hModule = m_hModule.load(std::memory_order_relaxed);
    if (!pfn && hModule) {
        pfn = reinterpret_cast<void*>(::GetProcAddress(hModule, kFunctionNames[fn]));
        m_rgFunctions[fn].store(pfn, std::memory_order_relaxed);
    }
    return pfn;
}

void CKTKWinThemeFunctionTable::Reset(HMODULE hModule)
{
    m_hModule = hModule;
    for (auto& slot : m_rgFunctions)
        slot = nullptr;
}

CKTKWinThemeWrapper::CKTKWinThemeWrapper(BOOL bAutoReload)
    : m_bAutoReload(bAutoReload)
{
}

CKTKWinThemeWrapper::CKTKWinThemeWrapper(BOOL bAutoReload, CKTKWinThemeFunctionTable* pPrivateTable)
    : m_bAutoReload(bAutoReload)
    , m_pPrivateTable(pPrivateTable)
{
}

CKTKWinThemeWrapper::~CKTKWinThemeWrapper()
{
    CloseThemeData();
    delete m_pPrivateTable;
}

CKTKWinThemeFunctionTable* CKTKWinThemeWrapper::GetFunctionTable() const
{
    return m_pPrivateTable ? m_pPrivateTable : SharedTable(m_bAutoReload);
}

void CKTKWinThemeWrapper::ReloadIfChanged()
{
    if (!m_bAutoReload)
        return;
    CKTKWinThemeFunctionTable* pTable = GetFunctionTable();
    HMODULE hCurrent = ::GetModuleHandleA("UXTHEME.DLL");
    if (hCurrent == pTable->GetModule())
        return;
    // The open handle belongs to the module going away, which closes it.
    CloseThemeData();
    pTable->Reset(hCurrent);
}

template <class TResult, class... TArgs>
TResult CKTKWinThemeWrapper::Call(CKTKWinThemeFunctionTable::Function fn, TResult fallback, TArgs... args)
{
    auto pfn = reinterpret_cast<TResult(WINAPI*)(TArgs...)>(GetFunctionTable()->Resolve(fn));
    if (!pfn)
        return fallback;
    try {
        return pfn(args...);
    } catch (...) {
        return fallback;
    }
}

void CKTKWinThemeWrapper::OpenThemeData(HWND hWnd, LPCWSTR pszClassList)
{
    ReloadIfChanged();
    CloseThemeData();
    m_hTheme = Call<HTHEME>(CKTKWinThemeFunctionTable::fnOpenThemeData, nullptr, hWnd, pszClassList);
}

void CKTKWinThemeWrapper::CloseThemeData()
{
    if (m_hTheme)
        Call<HRESULT>(CKTKWinThemeFunctionTable::fnCloseThemeData, E_FAIL, m_hTheme);
    m_hTheme = nullptr;
}

HRESULT CKTKWinThemeWrapper::DrawThemeBackground(HDC hDC, int iPartId, int iStateId, const RECT* pRect,
                                                 const RECT* pClipRect)
{
    return Call<HRESULT>(CKTKWinThemeFunctionTable::fnDrawThemeBackground, E_FAIL, m_hTheme, hDC, iPartId, iStateId,
                         pRect, pClipRect);
}

HRESULT CKTKWinThemeWrapper::DrawThemeTextEx(HDC hDC, int iPartId, int iStateId, LPCWSTR pszText, int cchText,
                                             DWORD dwTextFlags, RECT* pRect, const DTTOPTS* pOptions)
{
    return Call<HRESULT>(CKTKWinThemeFunctionTable::fnDrawThemeTextEx, E_FAIL, m_hTheme, hDC, iPartId, iStateId,
                         pszText, cchText, dwTextFlags, pRect, pOptions);
}

HRESULT CKTKWinThemeWrapper::GetThemeColor(int iPartId, int iStateId, int iPropId, COLORREF* pColor)
{
    return Call<HRESULT>(CKTKWinThemeFunctionTable::fnGetThemeColor, E_FAIL, m_hTheme, iPartId, iStateId, iPropId,
                         pColor);
}

HRESULT CKTKWinThemeWrapper::GetThemeInt(int iPartId, int iStateId, int iPropId, int* piVal)
{
    return Call<HRESULT>(CKTKWinThemeFunctionTable::fnGetThemeInt, E_FAIL, m_hTheme, iPartId, iStateId, iPropId,
                         piVal);
}

BOOL CKTKWinThemeWrapper::GetThemeSysBool(int iBoolId)
{
    return Call<BOOL>(CKTKWinThemeFunctionTable::fnGetThemeSysBool, FALSE, m_hTheme, iBoolId);
}

HPAINTBUFFER CKTKWinThemeWrapper::BeginBufferedPaint(HDC hdcTarget, const RECT* prcTarget, BP_BUFFERFORMAT dwFormat,
                                                     BP_PAINTPARAMS* pPaintParams, HDC* phdc)
{
    return Call<HPAINTBUFFER>(CKTKWinThemeFunctionTable::fnBeginBufferedPaint, nullptr, hdcTarget, prcTarget,
                              dwFormat, pPaintParams, phdc);
}

void CKTKWinThemeWrapper::EndBufferedPaint(HPAINTBUFFER hBufferedPaint, BOOL fUpdateTarget)
{
    Call<HRESULT>(CKTKWinThemeFunctionTable::fnEndBufferedPaint, E_FAIL, hBufferedPaint, fUpdateTarget);
}

HRESULT CKTKWinThemeWrapper::GetCurrentThemeName(LPWSTR pszThemeFileName, int cchMaxNameChars, LPWSTR pszColorBuff,
                                                 int cchMaxColorChars, LPWSTR pszSizeBuff, int cchMaxSizeChars)
{
    ReloadIfChanged();
    return Call<HRESULT>(CKTKWinThemeFunctionTable::fnGetCurrentThemeName, E_FAIL, pszThemeFileName,
                         cchMaxNameChars, pszColorBuff, cchMaxColorChars, pszSizeBuff, cchMaxSizeChars);
}

BOOL CKTKWinThemeWrapper::IsThemeActive()
{
    if (!m_hTheme)
        ReloadIfChanged();
    return Call<BOOL>(CKTKWinThemeFunctionTable::fnIsThemeActive, FALSE);
}

BOOL CKTKWinThemeWrapper::IsAppThemed()
{
    if (!m_hTheme)
        return FALSE;
    return Call<BOOL>(CKTKWinThemeFunctionTable::fnIsAppThemed, FALSE);
}

BOOL CKTKWinThemeWrapper::IsThemeReady()
{
    if (!IsThemeActive())
        return FALSE;
    CKTKWinThemeFunctionTable* pTable = GetFunctionTable();
    return pTable->GetModule() == KTK_SKIN_THEME_MODULE || HIWORD(pTable->GetComCtlVersion()) > 5;
}
