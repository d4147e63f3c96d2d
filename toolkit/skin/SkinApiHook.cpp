/*
 * Redirects chosen Windows calls made by the modules of this process to the skin's replacements,
 * by rewriting the address slots in each module's import table. InstallHooks walks a fixed table
 * of rows, AddHook finds the system routine for each, and CreateHookEntry stores the row and then
 * switches the slots. OnModuleLoaded does the same for a module that arrives later, and
 * RemoveHooks puts the system addresses back. The KTKSkinSystem functions at the end reach the
 * real routines through the stored rows, so they work whether or not the hooks are in place.
 */
#include "toolkit/skin/SkinApiHook.h"

#include "toolkit/skin/SkinApiReplacements.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinModuleList.h"

#include <mutex>

namespace {

// Going through void* lets functions of any signature share one pointer type. Such a pointer must
// be cast back to its true signature before it is called.
template <class TFunction>
FARPROC AsFarProc(TFunction pfn)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(pfn));
}

// A row of the hook table: the entry point and the apply option that gates
// it (0: always installed).
struct HookRow {
    // The row's place in m_arrFunctions, which must be below ktkHookCount. It is independent of
    // the row's position in the table.
    int nIndex;
    LPCSTR lpszModule;
    LPCSTR lpszFunction;
    DWORD dwGate;
    FARPROC pfnReplacement;
};

// In the order the rows are installed.
const HookRow* HookRows(int& nCount)
{
    // LoadLibraryExW has two rows because slots are found by the DLL name written in the importing
    // module, and a module may name the API set instead of KERNEL32. Each row needs an index of
    // its own, or the later one would take the earlier one's place.
    static const HookRow rows[] = {
        {ktkHookLoadLibraryA, "KERNEL32.DLL", "LoadLibraryA", 0, AsFarProc(&KTKSkinLoadLibraryA)},
        {ktkHookLoadLibraryW, "KERNEL32.DLL", "LoadLibraryW", 0, AsFarProc(&KTKSkinLoadLibraryW)},
        {ktkHookLoadLibraryExA, "KERNEL32.DLL", "LoadLibraryExA", 0, AsFarProc(&KTKSkinLoadLibraryExA)},
        {ktkHookLoadLibraryExW, "KERNEL32.DLL", "LoadLibraryExW", 0, AsFarProc(&KTKSkinLoadLibraryExW)},
        {ktkHookGetProcAddress, "KERNEL32.DLL", "GetProcAddress", 0, AsFarProc(&KTKSkinGetProcAddress)},
        {ktkHookGetModuleHandleA, "KERNEL32.DLL", "GetModuleHandleA", 0, AsFarProc(&KTKSkinGetModuleHandleA)},
        {ktkHookCreateThread, "KERNEL32.DLL", "CreateThread", 0, AsFarProc(&KTKSkinCreateThread)},
        {ktkHookLoadLibraryExWApiSet, "API-MS-WIN-CORE-LIBRARYLOADER-L1-1-0.DLL", "LoadLibraryExW", 0,
         AsFarProc(&KTKSkinLoadLibraryExW)},
        {ktkHookRegisterClassA, "USER32.DLL", "RegisterClassA", 0, AsFarProc(&KTKSkinRegisterClassA)},
        {ktkHookRegisterClassW, "USER32.DLL", "RegisterClassW", 0, AsFarProc(&KTKSkinRegisterClassW)},
        {ktkHookGetSysColor, "USER32.DLL", "GetSysColor", SKIN_APPLY_COLORS, AsFarProc(&KTKSkinGetSysColor)},
        {ktkHookGetSysColorBrush, "USER32.DLL", "GetSysColorBrush", SKIN_APPLY_COLORS,
         AsFarProc(&KTKSkinGetSysColorBrush)},
        {ktkHookDrawEdge, "USER32.DLL", "DrawEdge", SKIN_APPLY_COLORS, AsFarProc(&KTKSkinDrawEdgeHook)},
        {ktkHookFillRect, "USER32.DLL", "FillRect", SKIN_APPLY_COLORS, AsFarProc(&KTKSkinFillRect)},
        {ktkHookDeleteObject, "GDI32.DLL", "DeleteObject", SKIN_APPLY_COLORS, AsFarProc(&KTKSkinDeleteObject)},
        {ktkHookOpenThemeData, "UXTHEME.DLL", "OpenThemeData", SKIN_APPLY_COLORS, AsFarProc(&KTKSkinOpenThemeData)},
        {ktkHookDrawThemeBackground, "UXTHEME.DLL", "DrawThemeBackground", SKIN_APPLY_COLORS,
         AsFarProc(&KTKSkinDrawThemeBackground)},
        {ktkHookCloseThemeData, "UXTHEME.DLL", "CloseThemeData", SKIN_APPLY_COLORS,
         AsFarProc(&KTKSkinCloseThemeData)},
        {ktkHookGetThemeColor, "UXTHEME.DLL", "GetThemeColor", SKIN_APPLY_COLORS, AsFarProc(&KTKSkinGetThemeColor)},
        {ktkHookGetThemeInt, "UXTHEME.DLL", "GetThemeInt", SKIN_APPLY_COLORS, AsFarProc(&KTKSkinGetThemeInt)},
        {ktkHookIsAppThemed, "UXTHEME.DLL", "IsAppThemed", SKIN_APPLY_COLORS, AsFarProc(&KTKSkinIsAppThemed)},
        {ktkHookIsThemeActive, "UXTHEME.DLL", "IsThemeActive", SKIN_APPLY_COLORS, AsFarProc(&KTKSkinIsThemeActive)},
        {ktkHookGetCurrentThemeName, "UXTHEME.DLL", "GetCurrentThemeName", SKIN_APPLY_COLORS,
         AsFarProc(&KTKSkinGetCurrentThemeName)},
        {ktkHookGetThemeSysBool, "UXTHEME.DLL", "GetThemeSysBool", SKIN_APPLY_COLORS,
         AsFarProc(&KTKSkinGetThemeSysBool)},
        {ktkHookGetThemeSysColor, "UXTHEME.DLL", "GetThemeSysColor", SKIN_APPLY_COLORS,
         AsFarProc(&KTKSkinGetThemeSysColor)},
        {ktkHookGetThemePartSize, "UXTHEME.DLL", "GetThemePartSize", SKIN_APPLY_COLORS,
         AsFarProc(&KTKSkinGetThemePartSize)},
        {ktkHookDrawFrameControl, "USER32.DLL", "DrawFrameControl", SKIN_APPLY_COLORS,
         AsFarProc(&KTKSkinDrawFrameControlHook)},
        {ktkHookSetScrollInfo, "USER32.DLL", "SetScrollInfo", SKIN_APPLY_FRAME, AsFarProc(&KTKSkinSetScrollInfo)},
        {ktkHookSetScrollPos, "USER32.DLL", "SetScrollPos", SKIN_APPLY_FRAME, AsFarProc(&KTKSkinSetScrollPos)},
        {ktkHookGetScrollInfo, "USER32.DLL", "GetScrollInfo", SKIN_APPLY_FRAME, AsFarProc(&KTKSkinGetScrollInfo)},
        {ktkHookEnableScrollBar, "USER32.DLL", "EnableScrollBar", SKIN_APPLY_FRAME,
         AsFarProc(&KTKSkinEnableScrollBar)},
        {ktkHookTrackPopupMenu, "USER32.DLL", "TrackPopupMenu", SKIN_APPLY_MENUS,
         AsFarProc(&KTKSkinTrackPopupMenuHook)},
        {ktkHookTrackPopupMenuEx, "USER32.DLL", "TrackPopupMenuEx", SKIN_APPLY_MENUS,
         AsFarProc(&KTKSkinTrackPopupMenuExHook)},
        {ktkHookDrawMenuBar, "USER32.DLL", "DrawMenuBar", SKIN_APPLY_FRAME, AsFarProc(&KTKSkinDrawMenuBar)},
        {ktkHookSystemParametersInfoA, "USER32.DLL", "SystemParametersInfoA", SKIN_APPLY_METRICS,
         AsFarProc(&KTKSkinSystemParametersInfoA)},
        {ktkHookSystemParametersInfoW, "USER32.DLL", "SystemParametersInfoW", SKIN_APPLY_METRICS,
         AsFarProc(&KTKSkinSystemParametersInfoW)},
        {ktkHookAdjustWindowRectEx, "USER32.DLL", "AdjustWindowRectEx", SKIN_APPLY_METRICS,
         AsFarProc(&KTKSkinAdjustWindowRectEx)},
        {ktkHookAdjustWindowRect, "USER32.DLL", "AdjustWindowRect", SKIN_APPLY_METRICS,
         AsFarProc(&KTKSkinAdjustWindowRect)},
        {ktkHookGetSystemMetrics, "USER32.DLL", "GetSystemMetrics", SKIN_APPLY_METRICS,
         AsFarProc(&KTKSkinGetSystemMetrics)},
        {ktkHookDefWindowProcA, "USER32.DLL", "DefWindowProcA", 0, AsFarProc(&KTKSkinDefWindowProcA)},
        {ktkHookDefWindowProcW, "USER32.DLL", "DefWindowProcW", 0, AsFarProc(&KTKSkinDefWindowProcW)},
        {ktkHookDefFrameProcA, "USER32.DLL", "DefFrameProcA", 0, AsFarProc(&KTKSkinDefFrameProcA)},
        {ktkHookDefFrameProcW, "USER32.DLL", "DefFrameProcW", 0, AsFarProc(&KTKSkinDefFrameProcW)},
        {ktkHookDefDlgProcA, "USER32.DLL", "DefDlgProcA", 0, AsFarProc(&KTKSkinDefDlgProcA)},
        {ktkHookDefDlgProcW, "USER32.DLL", "DefDlgProcW", 0, AsFarProc(&KTKSkinDefDlgProcW)},
        {ktkHookDefMDIChildProcA, "USER32.DLL", "DefMDIChildProcA", 0, AsFarProc(&KTKSkinDefMDIChildProcA)},
        {ktkHookDefMDIChildProcW, "USER32.DLL", "DefMDIChildProcW", 0, AsFarProc(&KTKSkinDefMDIChildProcW)},
        {ktkHookCallWindowProcA, "USER32.DLL", "CallWindowProcA", 0, AsFarProc(&KTKSkinCallWindowProcA)},
        {ktkHookCallWindowProcW, "USER32.DLL", "CallWindowProcW", 0, AsFarProc(&KTKSkinCallWindowProcW)},
    };
    nCount = static_cast<int>(sizeof(rows) / sizeof(rows[0]));
    return rows;
}

// Modules whose import tables are never written: the system's own
// libraries call each other directly.
const LPCWSTR kExcludedModules[] = {L"KERNEL32.DLL", L"USER32.DLL", L"GDI32.DLL", L"WININET.DLL", L"MSCTF.DLL"};

// The import descriptors of a loaded image, or null.
PIMAGE_IMPORT_DESCRIPTOR ImportDescriptors(HMODULE hModule)
{
    // A module handle is the address where the image is loaded, so its headers can be read in
    // place.
    auto pBase = reinterpret_cast<BYTE*>(hModule);
    auto pDos = reinterpret_cast<PIMAGE_DOS_HEADER>(pBase);
    if (!pBase || pDos->e_magic != IMAGE_DOS_SIGNATURE)
        return nullptr;
    auto pNt = reinterpret_cast<PIMAGE_NT_HEADERS>(pBase + pDos->e_lfanew);
    // The magic number must match this build's own header layout, 32-bit or 64-bit; with the other
    // layout the data directory would be read from the wrong offset.
    if (pNt->Signature != IMAGE_NT_SIGNATURE || pNt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR_MAGIC)
        return nullptr;
    const IMAGE_DATA_DIRECTORY& directory = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // An image without imports gives null, which ends the caller's loop before its first step.
    if (!directory.VirtualAddress || !directory.Size)
        return nullptr;
    return reinterpret_cast<PIMAGE_IMPORT_DESCRIPTOR>(pBase + directory.VirtualAddress);
}

// Import slots usually lie in pages that are read-only once the loader is done, so the page is
// opened, the slot written and the old protection restored. FALSE means the slot was left as it
// was.
BOOL WriteImportSlot(FARPROC* pSlot, FARPROC pfnNew)
{
    MEMORY_BASIC_INFORMATION mbi{};
    if (!::VirtualQuery(pSlot, &mbi, sizeof(mbi)))
        return FALSE;
    DWORD dwOldProtect = 0;
    // The query returns a run of pages that share one protection, so the single old value saved
    // here is right for the whole run when it is restored.
    if (!::VirtualProtect(mbi.BaseAddress, mbi.RegionSize, PAGE_READWRITE, &dwOldProtect))
        return FALSE;
    *pSlot = pfnNew;
    // VirtualProtect fails when it gets no place to store the previous protection, so one is
    // passed although nobody reads it.
    DWORD dwIgnored = 0;
    ::VirtualProtect(mbi.BaseAddress, mbi.RegionSize, dwOldProtect, &dwIgnored);
    return TRUE;
}

// The image range of a module, read on demand.
struct ModuleRange {
    const char* pszName;
    HMODULE hModule = nullptr;
    ULONG_PTR nStart = 0;
    ULONG_PTR nEnd = 0;

    // Keeps the range from the last call and reads it again only when the module's handle has
    // changed, so a DLL that is loaded late or at another address is picked up. While the module
    // is not loaded the range is empty and nothing matches.
    BOOL Contains(ULONG_PTR nAddress)
    {
        HMODULE hCurrent = ::GetModuleHandleA(pszName);
        if (hCurrent != hModule) {
            hModule = hCurrent;
            nStart = nEnd = 0;
            MODULEINFO info{};
            CKTKSkinManagerModuleList modules(::GetCurrentProcessId());
            if (hCurrent && modules.GetModuleInformation(hCurrent, &info)) {
                nStart = reinterpret_cast<ULONG_PTR>(info.lpBaseOfDll);
                nEnd = nStart + info.SizeOfImage;
            }
        }
        // Both bounds are excluded: the start holds the image header, not code, and the end is one
        // past the image. From 0x10000000 with a size of 0x1000, 0x10000FFF is inside and
        // 0x10001000 is not.
        return nAddress > nStart && nAddress < nEnd;
    }
};

} // namespace

// --- One entry point -----------------------------------------------------------

CKTKSkinManagerApiFunction::CKTKSkinManagerApiFunction(CKTKSkinManagerApiHook* pOwner, LPCSTR lpszModule,
                                                       LPCSTR lpszFunction, FARPROC pfnSystem,
                                                       FARPROC pfnReplacement)
    : m_pOwner(pOwner)
    , m_pfnSystem(pfnSystem)
    , m_pfnReplacement(pfnReplacement)
{
    // lstrcpynA cuts a name that does not fit and still ends it with a null. A cut name would no
    // longer match in the comparisons, so the buffer must hold the longest module name in the
    // table, the API set's 40 characters and the null.
    lstrcpynA(m_szModule, lpszModule, sizeof(m_szModule));
    lstrcpynA(m_szFunction, lpszFunction, sizeof(m_szFunction));
}

BOOL CKTKSkinManagerApiFunction::Hook()
{
    // TRUE once at least one module had a slot to replace. FALSE is no final answer, since
    // OnModuleLoaded can set the flag later.
    m_bHooked = m_pOwner->ReplaceInAllModules(m_szModule, m_pfnSystem, m_pfnReplacement);
    return m_bHooked;
}

BOOL CKTKSkinManagerApiFunction::Unhook()
{
    // Rows without a system routine never become hooked, so they leave here.
    if (!m_bHooked)
        return FALSE;
    // The same walk with the two addresses exchanged: slots that hold the replacement get the
    // system routine back.
    m_pOwner->ReplaceInAllModules(m_szModule, m_pfnReplacement, m_pfnSystem);
    m_bHooked = FALSE;
    return TRUE;
}

// --- The hook table --------------------------------------------------------------

CKTKSkinManagerApiHook* KTKGetSkinApiHook()
{
    // Built on the first call and destroyed when the program ends, where the destructor takes the
    // hooks out.
    static CKTKSkinManagerApiHook hook;
    return &hook;
}

CKTKSkinManagerApiHook::CKTKSkinManagerApiHook()
{
    ::InitializeCriticalSection(&m_cs);
    // Only the names are stored here; the handles are looked up when the hooks are installed or a
    // module is loaded.
    for (LPCWSTR pszModule : kExcludedModules) {
        EXCLUDEDMODULE excluded;
        excluded.strModule = pszModule;
        m_arrExcludedModules.Add(excluded);
    }
}

CKTKSkinManagerApiHook::~CKTKSkinManagerApiHook()
{
    // Must come before the critical section is deleted, because restoring the slots enters it.
    RemoveHooks();
    ::DeleteCriticalSection(&m_cs);
}

void CKTKSkinManagerApiHook::InstallHooks()
{
    // A second call does nothing, so a change in the apply options takes effect only after
    // RemoveHooks and a new install.
    if (m_bInstalled)
        return;
    for (INT_PTR i = 0; i < m_arrExcludedModules.GetSize(); i++) {
        EXCLUDEDMODULE& excluded = m_arrExcludedModules[i];
        // A name ending in an asterisk is a prefix that may fit several modules, so it has no
        // single handle; IsModuleExcluded compares file names for it.
        if (excluded.strModule.Right(1) != L"*")
            excluded.hModule = ::GetModuleHandleW(excluded.strModule);
    }

    DWORD dwOptions = KTKGetSkinManager()->GetApplyOptions();
    int nCount = 0;
    const HookRow* pRows = HookRows(nCount);
    for (int i = 0; i < nCount; i++) {
        // A row without a gate always goes in; for the others one shared bit with the options is
        // enough.
        if (!pRows[i].dwGate || (dwOptions & pRows[i].dwGate))
            AddHook(pRows[i].nIndex, pRows[i].lpszModule, pRows[i].lpszFunction, pRows[i].pfnReplacement);
    }
    m_bInstalled = TRUE;
}

void CKTKSkinManagerApiHook::RemoveHooks()
{
    if (!m_bInstalled)
        return;
    for (int i = 0; i < ktkHookCount; i++) {
        CKTKSkinManagerApiFunction* pFunction = m_arrFunctions[i];
        if (!pFunction)
            continue;
        // The slots first: until they hold the system routines again, a
        // replacement without its row would call its own import.
        pFunction->Unhook();
        m_arrFunctions[i] = nullptr;
        // The row is kept, not deleted, because another thread may have fetched it through
        // GetEntry just before. A later install can take it up again.
        m_arrRemoved[i] = pFunction;
    }
    m_bInstalled = FALSE;
}

void CKTKSkinManagerApiHook::AddHook(int nIndex, LPCSTR lpszModule, LPCSTR lpszFunction, FARPROC pfnReplacement)
{
    // The first row for a module and function wins and a repeated one is ignored. Both names are
    // compared without regard to case.
    for (CKTKSkinManagerApiFunction* pFunction : m_arrFunctions) {
        if (pFunction && lstrcmpiA(pFunction->m_szModule, lpszModule) == 0
            && lstrcmpiA(pFunction->m_szFunction, lpszFunction) == 0)
            return;
    }
    if (lstrcmpiA(lpszModule, "UXTHEME.DLL") == 0) {
        // Theme rows are stored with no system routine, so no import slot is changed for them and
        // GetSystemRoutine returns null. Their replacements are found by name through
        // GetUxThemeReplacement.
        CreateHookEntry(nIndex, lpszModule, lpszFunction, nullptr, pfnReplacement);
        return;
    }
    // The routine as the loader resolves an import of it (forwarders
    // followed), which is what the import slots hold.
    HMODULE hModule = ::GetModuleHandleA(lpszModule);
    FARPROC pfnSystem = hModule ? KTKSkinSystemGetProcAddress(hModule, lpszFunction) : nullptr;
    // The module may not be loaded yet, so it is loaded and asked again. It is not freed
    // afterwards, which keeps the stored address valid.
    if (!pfnSystem) {
        hModule = ::LoadLibraryA(lpszModule);
        pfnSystem = hModule ? KTKSkinSystemGetProcAddress(hModule, lpszFunction) : nullptr;
    }
    // A function this system does not offer gets no row, and its callers fall back to their own
    // import.
    if (pfnSystem)
        CreateHookEntry(nIndex, lpszModule, lpszFunction, pfnSystem, pfnReplacement);
}

void CKTKSkinManagerApiHook::CreateHookEntry(int nIndex, LPCSTR lpszModule, LPCSTR lpszFunction, FARPROC pfnSystem,
                                             FARPROC pfnReplacement)
{
    // The index is used on two arrays below, so one out of range is dropped here.
    if (nIndex < 0 || nIndex >= ktkHookCount)
        return;
    // A removed row is taken up again when it fits; one that no longer fits
    // stays allocated for whoever may still read it.
    CKTKSkinManagerApiFunction* pFunction = m_arrRemoved[nIndex];
    // Every part must agree, the system address included, since a DLL loaded again may lie
    // elsewhere. A row taken up leaves the removed list, so it is never in both.
    if (pFunction && pFunction->m_pfnSystem == pfnSystem && pFunction->m_pfnReplacement == pfnReplacement
        && lstrcmpiA(pFunction->m_szModule, lpszModule) == 0 && lstrcmpiA(pFunction->m_szFunction, lpszFunction) == 0)
        m_arrRemoved[nIndex] = nullptr;
    else
        pFunction = new CKTKSkinManagerApiFunction(this, lpszModule, lpszFunction, pfnSystem, pfnReplacement);
    // Stored before the slots change: a replacement can run as soon as the first slot points to
    // it, and it needs this row to find the system routine. Without the row it would call its own
    // import, which may lead back to itself.
    m_arrFunctions[nIndex] = pFunction;
    if (pfnSystem)
        pFunction->Hook();
}

// Static, so replacements can ask without holding the hook object. Null means there is no row, or
// a theme row without a system routine, and the caller needs a fallback.
FARPROC CKTKSkinManagerApiHook::GetSystemRoutine(int nIndex)
{
    const CKTKSkinManagerApiFunction* pFunction = KTKGetSkinApiHook()->GetEntry(nIndex);
    return pFunction ? pFunction->m_pfnSystem : nullptr;
}

const CKTKSkinManagerApiFunction* CKTKSkinManagerApiHook::GetEntry(int nIndex) const
{
    // The entry is read atomically and without the critical section, so a reader on another thread
    // sees either a whole row pointer or null.
    return nIndex >= 0 && nIndex < ktkHookCount ? m_arrFunctions[nIndex].load() : nullptr;
}

// Null when the name has no row, which holds for all theme functions if SKIN_APPLY_COLORS was off
// at the install.
FARPROC CKTKSkinManagerApiHook::GetUxThemeReplacement(LPCSTR lpszFunction) const
{
    for (const CKTKSkinManagerApiFunction* pFunction : m_arrFunctions) {
        if (pFunction && lstrcmpiA(pFunction->m_szModule, "UXTHEME.DLL") == 0
            && lstrcmpiA(pFunction->m_szFunction, lpszFunction) == 0)
            return pFunction->m_pfnReplacement;
    }
    return nullptr;
}

void CKTKSkinManagerApiHook::OnModuleLoaded(HMODULE hModule, DWORD dwFlags)
{
    // Handles still missing are looked up before the test below, so an excluded module that has
    // just been loaded is already recognized.
    for (INT_PTR i = 0; i < m_arrExcludedModules.GetSize(); i++) {
        EXCLUDEDMODULE& excluded = m_arrExcludedModules[i];
        if (!excluded.hModule && excluded.strModule.Right(1) != L"*")
            excluded.hModule = ::GetModuleHandleW(excluded.strModule);
    }
    // A module loaded as a data file has no resolved imports, so there are no slots to write.
    if (!hModule || IsModuleExcluded(hModule) || (dwFlags & LOAD_LIBRARY_AS_DATAFILE))
        return;
    for (CKTKSkinManagerApiFunction* pFunction : m_arrFunctions) {
        // Only the new module is walked. The flag is set but never cleared here, because other
        // modules may hold the replacement even when this one does not import the function.
        if (pFunction && pFunction->m_pfnSystem
            && ReplaceInModule(pFunction->m_szModule, pFunction->m_pfnSystem, pFunction->m_pfnReplacement, hModule))
            pFunction->m_bHooked = TRUE;
    }
}

BOOL CKTKSkinManagerApiHook::IsModuleExcluded(HMODULE hModule) const
{
    for (INT_PTR i = 0; i < m_arrExcludedModules.GetSize(); i++) {
        const EXCLUDEDMODULE& excluded = m_arrExcludedModules[i];
        // An excluded module that is not loaded has a null handle, so a null argument must not
        // count as a match.
        if (excluded.hModule == hModule && hModule)
            return TRUE;
        // The name without its asterisk is compared with the start of the file name, ignoring
        // case: ABC* would fit abcdef.dll.
        if (excluded.strModule.Right(1) == L"*") {
            WCHAR szPath[MAX_PATH] = {};
            if (!::GetModuleFileNameW(hModule, szPath, MAX_PATH))
                continue;
            CString strFile(szPath);
            // Without a backslash ReverseFind gives -1, so Mid starts at 0 and keeps the whole
            // string.
            strFile = strFile.Mid(strFile.ReverseFind(L'\\') + 1);
            CString strPrefix = excluded.strModule.Left(excluded.strModule.GetLength() - 1);
            if (strFile.Left(strPrefix.GetLength()).CompareNoCase(strPrefix) == 0)
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CKTKSkinManagerApiHook::ReplaceInAllModules(LPCSTR lpszModule, FARPROC pfnOld, FARPROC pfnNew)
{
    // Theme rows come here with a null system routine and must not touch a slot. A null written
    // into a slot would also look like the end of its list to later walks.
    if (!pfnOld || !pfnNew)
        return FALSE;
    HMODULE hProgram = ::GetModuleHandleW(nullptr);
    BOOL bResult = FALSE;
    CKTKSkinManagerModuleList modules(::GetCurrentProcessId());
    for (HMODULE hModule = modules.GetFirstModule(); hModule; hModule = modules.GetNextModule()) {
        if (hModule != hProgram && !IsModuleExcluded(hModule) && ReplaceInModule(lpszModule, pfnOld, pfnNew, hModule))
            bResult = TRUE;
    }
    // The program itself is left out of the loop and done last, without the exclusion test. The
    // result is TRUE if any module, this one included, had its slot changed.
    if (ReplaceInModule(lpszModule, pfnOld, pfnNew, hProgram))
        bResult = TRUE;
    return bResult;
}

// The critical section keeps two threads from changing the same pages at once; otherwise one could
// restore the read-only protection just before the other writes its slot.
BOOL CKTKSkinManagerApiHook::ReplaceInModule(LPCSTR lpszModule, FARPROC pfnOld, FARPROC pfnNew, HMODULE hModule)
{
    ::EnterCriticalSection(&m_cs);
    BOOL bResult = FALSE;
    auto pBase = reinterpret_cast<BYTE*>(hModule);
    // The descriptor list has no count; an entry with a zero name ends it.
    for (PIMAGE_IMPORT_DESCRIPTOR pDescriptor = ImportDescriptors(hModule); pDescriptor && pDescriptor->Name;
         pDescriptor++) {
        if (lstrcmpiA(reinterpret_cast<LPCSTR>(pBase + pDescriptor->Name), lpszModule) != 0)
            continue;
        auto pSlot = reinterpret_cast<FARPROC*>(pBase + pDescriptor->FirstThunk);
        // The slots hold the addresses the loader resolved and end with a null. Comparing
        // addresses also finds functions imported by number, and a slot that was already switched
        // no longer matches, so a repeated call changes nothing.
        for (; *pSlot; pSlot++) {
            if (*pSlot == pfnOld) {
                // The walk stops at the first matching slot and returns whether the write
                // succeeded, so the critical section has to be left on this path as well.
                bResult = WriteImportSlot(pSlot, pfnNew);
                ::LeaveCriticalSection(&m_cs);
                return bResult;
            }
        }
    }
    ::LeaveCriticalSection(&m_cs);
    return bResult;
}

// --- System procedures -------------------------------------------------------------

BOOL KTKSkinIsSystemProc(const void* pAddress)
{
    auto nAddress = reinterpret_cast<ULONG_PTR>(pAddress);
    // Both ends count: 0xFFFF0000 passes at once, while 0xFFFEFFFF goes on to the module ranges.
    if (nAddress >= 0xFFFF0000 && nAddress <= 0xFFFFFFFF)
        return TRUE;
    // Windows of any thread are attached here.
    static std::mutex lock;
    static ModuleRange user32{"USER32.DLL"};
    static ModuleRange comctl32{"COMCTL32.DLL"};
    static ModuleRange ntdll{"NTDLL.DLL"};
    // Contains may rewrite the range it keeps, and the three ranges are shared by all callers, so
    // the lock is held across all the tests.
    std::lock_guard<std::mutex> guard(lock);
    return user32.Contains(nAddress) || comctl32.Contains(nAddress) || ntdll.Contains(nAddress);
}

BOOL WINAPI KTKSkinSystemAdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle)
{
    // The row exists only if SKIN_APPLY_METRICS was set at the install. Without it the import was
    // not redirected by this table and can be called directly.
    auto pfn = KTKSkinFunctionCast<decltype(&::AdjustWindowRectEx)>(
        CKTKSkinManagerApiHook::GetSystemRoutine(ktkHookAdjustWindowRectEx));
    return (pfn ? pfn : &::AdjustWindowRectEx)(lpRect, dwStyle, bMenu, dwExStyle);
}

LRESULT WINAPI KTKSkinSystemCallWindowProc(WNDPROC pfnProc, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam,
                                           BOOL bUnicode)
{
    // The two forms have separate rows, and the caller must pick the one that fits the character
    // set of its message.
    if (bUnicode) {
        auto pfn = KTKSkinFunctionCast<decltype(&::CallWindowProcW)>(
            CKTKSkinManagerApiHook::GetSystemRoutine(ktkHookCallWindowProcW));
        return (pfn ? pfn : &::CallWindowProcW)(pfnProc, hWnd, nMessage, wParam, lParam);
    }
    auto pfn = KTKSkinFunctionCast<decltype(&::CallWindowProcA)>(
        CKTKSkinManagerApiHook::GetSystemRoutine(ktkHookCallWindowProcA));
    return (pfn ? pfn : &::CallWindowProcA)(pfnProc, hWnd, nMessage, wParam, lParam);
}

// AddHook itself relies on this. Rows installed before the GetProcAddress row use the plain
// import; later ones use the stored routine, because the import may by then lead to the
// replacement.
FARPROC WINAPI KTKSkinSystemGetProcAddress(HMODULE hModule, LPCSTR lpszName)
{
    auto pfn = KTKSkinFunctionCast<decltype(&::GetProcAddress)>(
        CKTKSkinManagerApiHook::GetSystemRoutine(ktkHookGetProcAddress));
    return (pfn ? pfn : &::GetProcAddress)(hModule, lpszName);
}

// Lets a replacement delete an object for real: a direct call could go through a redirected slot
// and end up in the replacement again.
BOOL WINAPI KTKSkinSystemDeleteObject(HGDIOBJ hObject)
{
    auto pfn = KTKSkinFunctionCast<decltype(&::DeleteObject)>(
        CKTKSkinManagerApiHook::GetSystemRoutine(ktkHookDeleteObject));
    return (pfn ? pfn : &::DeleteObject)(hObject);
}
