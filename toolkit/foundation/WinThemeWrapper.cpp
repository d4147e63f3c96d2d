/*
 * Routes visual-style calls through function pointers looked up at run time. A wrapper method goes
 * through Call, which picks the private or a shared table, resolves the function there and falls
 * back to a fixed result when there is none. Wrappers with the same reload flag and no private
 * table share one table, so a reload by one of them changes the module for the others. Each
 * wrapper therefore keeps, beside its theme handle, the module that opened it and that module's
 * close function. OpenThemeData has to succeed before the calls that draw or query theme data have
 * a handle to pass.
 */
#include "toolkit/foundation/WinThemeWrapper.h"

#include "toolkit/foundation/WindowsVersion.h"

namespace {

// Resolve indexes this array with the Function enumerator, so the names must stay in the
// enumerators' order.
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

// There are two tables so that wrappers that do not reload keep their module when a reloading
// wrapper resets its own. Both are built on the first call, whichever is asked for.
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

// A filled slot is returned without asking the module. A failed lookup leaves the slot null, so a
// missing export is looked up again on the next call.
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

// Slots filled through SetFunction are cleared too and must be set again after a reset.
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

// The theme is closed while its table still exists. Without a private table the delete acts on
// null and the shared tables stay.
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
    // GetModuleHandleA neither loads the library nor adds a reference. When the library is not
    // loaded it returns null; the table is then reset to no module and the calls give their
    // fallbacks.
    HMODULE hCurrent = ::GetModuleHandleA("UXTHEME.DLL");
    if (hCurrent == pTable->GetModule())
        return;
    // The open handle belongs to the module going away.
    CloseThemeData();
    pTable->Reset(hCurrent);
}

// The pointer type is built from TResult and the deduced argument types, so each caller must pass
// arguments of exactly the types the library function declares. An int passed where a DWORD is
// declared would change the signature called through.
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
    // Reloading comes first, so that the new handle is opened by the module that is current now.
    ReloadIfChanged();
    CloseThemeData();
    m_hTheme = Call<HTHEME>(CKTKWinThemeFunctionTable::fnOpenThemeData, nullptr, hWnd, pszClassList);
    // Another wrapper may move the shared table on to another module while
    // this handle is open: only the module that opened it can close it.
    if (m_hTheme) {
        m_hThemeModule = GetFunctionTable()->GetModule();
        m_pfnCloseTheme = GetFunctionTable()->Resolve(CKTKWinThemeFunctionTable::fnCloseThemeData);
    }
}

void CKTKWinThemeWrapper::CloseThemeData()
{
    // The close function was saved when the handle was opened, so a table that was reset since
    // does not matter. Without one the handle is merely forgotten. Clearing the three fields makes
    // a second call do nothing.
    auto pfnClose = reinterpret_cast<HRESULT(WINAPI*)(HTHEME)>(m_pfnCloseTheme);
    if (m_hTheme && pfnClose) {
        try {
            pfnClose(m_hTheme);
        } catch (...) {
        }
    }
    m_hTheme = nullptr;
    m_hThemeModule = nullptr;
    m_pfnCloseTheme = nullptr;
}

// After a mismatch this returns null, and the drawing and query calls pass a null theme until
// OpenThemeData is called again.
HTHEME CKTKWinThemeWrapper::GetOwnTheme()
{
    // The handle of a module the table no longer stands for is closed
    // rather than handed to another module's calls.
    if (m_hTheme && GetFunctionTable()->GetModule() != m_hThemeModule)
        CloseThemeData();
    return m_hTheme;
}

// GetOwnTheme runs as an argument, so a stale handle is already closed when Call looks up the
// function. The other calls on theme data follow the same pattern.
HRESULT CKTKWinThemeWrapper::DrawThemeBackground(HDC hDC, int iPartId, int iStateId, const RECT* pRect,
                                                 const RECT* pClipRect)
{
    return Call<HRESULT>(CKTKWinThemeFunctionTable::fnDrawThemeBackground, E_FAIL, GetOwnTheme(), hDC, iPartId,
                         iStateId, pRect, pClipRect);
}

HRESULT CKTKWinThemeWrapper::DrawThemeTextEx(HDC hDC, int iPartId, int iStateId, LPCWSTR pszText, int cchText,
                                             DWORD dwTextFlags, RECT* pRect, const DTTOPTS* pOptions)
{
    return Call<HRESULT>(CKTKWinThemeFunctionTable::fnDrawThemeTextEx, E_FAIL, GetOwnTheme(), hDC, iPartId,
                         iStateId, pszText, cchText, dwTextFlags, pRect, pOptions);
}

HRESULT CKTKWinThemeWrapper::GetThemeColor(int iPartId, int iStateId, int iPropId, COLORREF* pColor)
{
    return Call<HRESULT>(CKTKWinThemeFunctionTable::fnGetThemeColor, E_FAIL, GetOwnTheme(), iPartId, iStateId,
                         iPropId, pColor);
}

HRESULT CKTKWinThemeWrapper::GetThemeInt(int iPartId, int iStateId, int iPropId, int* piVal)
{
    return Call<HRESULT>(CKTKWinThemeFunctionTable::fnGetThemeInt, E_FAIL, GetOwnTheme(), iPartId, iStateId,
                         iPropId, piVal);
}

// FALSE can mean that the setting is off or that the function could not be called; the caller
// cannot tell which.
BOOL CKTKWinThemeWrapper::GetThemeSysBool(int iBoolId)
{
    return Call<BOOL>(CKTKWinThemeFunctionTable::fnGetThemeSysBool, FALSE, GetOwnTheme(), iBoolId);
}

// When the function is missing the result is null and phdc is left unwritten, so check the result
// before using the device context.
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
    // This call needs no theme handle, so it checks for a changed module itself instead of relying
    // on an earlier OpenThemeData.
    ReloadIfChanged();
    return Call<HRESULT>(CKTKWinThemeFunctionTable::fnGetCurrentThemeName, E_FAIL, pszThemeFileName,
                         cchMaxNameChars, pszColorBuff, cchMaxColorChars, pszSizeBuff, cchMaxSizeChars);
}

BOOL CKTKWinThemeWrapper::IsThemeActive()
{
    // A reload closes the theme data when the module changed, so the check is skipped while a
    // handle is open; a mere query must not take the handle away.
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

// IsThemeActive goes first because it may reset the table, and the module compared below should be
// the one after that.
BOOL CKTKWinThemeWrapper::IsThemeReady()
{
    if (!IsThemeActive())
        return FALSE;
    CKTKWinThemeFunctionTable* pTable = GetFunctionTable();
    // The major version is in the high word: 6.0 passes and 5.82 does not. The skin framework's
    // module passes with any version.
    return pTable->GetModule() == KTK_SKIN_THEME_MODULE || HIWORD(pTable->GetComCtlVersion()) > 5;
}
