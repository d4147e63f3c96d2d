/*
 * Lists the modules loaded in one process, and their base, size and entry point, through whichever
 * of two system interfaces is present. The list picks its enumerator once, in its constructor:
 * PSAPI when that library loads, otherwise ToolHelp when KERNEL32 exports it. Its methods then
 * forward to that enumerator, answering null or FALSE without one. A walk starts with
 * GetFirstModule, which discards the previous walk's state, and goes on with GetNextModule until
 * null. GetModuleInformation opens its own handle on each call, so it can be used in the middle of
 * a walk.
 */
#include "toolkit/skin/SkinModuleList.h"

#include <algorithm>

namespace {

// A null module gives a null pointer, so callers meet a missing library and a missing export in
// the same way and need only test the pointer.
template <class TFunction>
TFunction ResolveExport(HMODULE hModule, const char* pszName)
{
    return hModule ? reinterpret_cast<TFunction>(reinterpret_cast<void*>(::GetProcAddress(hModule, pszName)))
                   : nullptr;
}

// Built on first use; the library stays loaded for the process.
struct ModuleListAvailability {
    HMODULE hPsapi = ::LoadLibraryA("PSAPI.DLL");
    BOOL bAvailable = hPsapi || ResolveExport<FARPROC>(::GetModuleHandleA("KERNEL32.DLL"), "CreateToolhelp32Snapshot");
};

const ModuleListAvailability& Availability()
{
    static const ModuleListAvailability availability;
    return availability;
}

// EnumProcessModules and GetModuleInformation need both rights on the process handle.
constexpr DWORD kProcessAccess = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ;

} // namespace

// --- PSAPI -------------------------------------------------------------------

CKTKSkinManagerModuleList::CPsapiModuleEnumerator::CPsapiModuleEnumerator(DWORD dwProcessId, HMODULE hPsapi)
    : CModuleEnumerator(dwProcessId)
    , m_pfnEnumProcessModules(ResolveExport<PFNENUMPROCESSMODULES>(hPsapi, "EnumProcessModules"))
    , m_pfnGetModuleInformation(ResolveExport<PFNGETMODULEINFORMATION>(hPsapi, "GetModuleInformation"))
{
}

CKTKSkinManagerModuleList::CPsapiModuleEnumerator::~CPsapiModuleEnumerator()
{
    delete[] m_pModules;
}

HANDLE CKTKSkinManagerModuleList::CPsapiModuleEnumerator::OpenProcess() const
{
    return ::OpenProcess(kProcessAccess, FALSE, m_dwProcessId);
}

HMODULE CKTKSkinManagerModuleList::CPsapiModuleEnumerator::GetFirstModule()
{
    delete[] m_pModules;
    m_pModules = nullptr;
    // Cleared before the early returns, so that after a failed start GetNextModule finds an empty
    // list instead of the freed array.
    m_dwCount = m_dwIndex = 0;
    if (!m_pfnEnumProcessModules)
        return nullptr;
    HANDLE hProcess = OpenProcess();
    if (!hProcess)
        return nullptr;

    HMODULE hFirst = nullptr;
    DWORD cbNeeded = 0;
    // The first call offers room for one handle only; its purpose is cbNeeded, the byte size of
    // the full list.
    if (m_pfnEnumProcessModules(hProcess, &hFirst, sizeof(HMODULE), &cbNeeded) && cbNeeded) {
        DWORD dwCount = cbNeeded / sizeof(HMODULE);
        m_pModules = new HMODULE[dwCount]();
        // The process may load or unload modules between the two calls. With room for 10 handles,
        // a list grown to 12 is cut to the 10 that were written, and one shrunk to 8 counts only
        // 8.
        if (m_pfnEnumProcessModules(hProcess, m_pModules, dwCount * sizeof(HMODULE), &cbNeeded))
            m_dwCount = std::min<DWORD>(dwCount, cbNeeded / sizeof(HMODULE));
    }
    ::CloseHandle(hProcess);
    return m_dwCount ? m_pModules[0] : nullptr;
}

HMODULE CKTKSkinManagerModuleList::CPsapiModuleEnumerator::GetNextModule()
{
    // Adding to the index rather than subtracting from the unsigned count keeps an empty list from
    // wrapping round. With 3 modules, index 2 is the last: 2 + 1 >= 3 ends the walk, and further
    // calls keep returning null.
    if (m_dwIndex + 1 >= m_dwCount)
        return nullptr;
    return m_pModules[++m_dwIndex];
}

BOOL CKTKSkinManagerModuleList::CPsapiModuleEnumerator::GetModuleInformation(HMODULE hModule, MODULEINFO* pInfo)
{
    if (!m_pfnGetModuleInformation)
        return FALSE;
    HANDLE hProcess = OpenProcess();
    if (!hProcess)
        return FALSE;
    MODULEINFO info{};
    BOOL bResult = m_pfnGetModuleInformation(hProcess, hModule, &info, sizeof(info));
    ::CloseHandle(hProcess);
    // The caller's structure is left untouched on failure.
    if (bResult)
        *pInfo = info;
    return bResult;
}

// --- ToolHelp ----------------------------------------------------------------

CKTKSkinManagerModuleList::CToolHelpModuleEnumerator::CToolHelpModuleEnumerator(DWORD dwProcessId)
    : CModuleEnumerator(dwProcessId)
{
    HMODULE hKernel = ::GetModuleHandleA("KERNEL32");
    m_pfnCreateSnapshot = ResolveExport<PFNCREATETOOLHELP32SNAPSHOT>(hKernel, "CreateToolhelp32Snapshot");
    m_pfnModule32First = ResolveExport<PFNMODULE32FIRST>(hKernel, "Module32FirstW");
    m_pfnModule32Next = ResolveExport<PFNMODULE32NEXT>(hKernel, "Module32NextW");
}

CKTKSkinManagerModuleList::CToolHelpModuleEnumerator::~CToolHelpModuleEnumerator()
{
    if (m_hSnapshot != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_hSnapshot);
}

HMODULE CKTKSkinManagerModuleList::CToolHelpModuleEnumerator::GetFirstModule()
{
    if (m_hSnapshot != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_hSnapshot);
    // Reset before the exports are checked, so that an early return leaves no closed handle for
    // GetNextModule or the destructor to use.
    m_hSnapshot = INVALID_HANDLE_VALUE;
    if (!m_pfnCreateSnapshot || !m_pfnModule32First || !m_pfnModule32Next)
        return nullptr;
    m_hSnapshot = m_pfnCreateSnapshot(TH32CS_SNAPMODULE, m_dwProcessId);
    if (m_hSnapshot == INVALID_HANDLE_VALUE)
        return nullptr;
    m_entry = MODULEENTRY32W{};
    // Module32First fails unless dwSize is set beforehand.
    m_entry.dwSize = sizeof(m_entry);
    return m_pfnModule32First(m_hSnapshot, &m_entry) ? m_entry.hModule : nullptr;
}

HMODULE CKTKSkinManagerModuleList::CToolHelpModuleEnumerator::GetNextModule()
{
    if (m_hSnapshot == INVALID_HANDLE_VALUE)
        return nullptr;
    return m_pfnModule32Next(m_hSnapshot, &m_entry) ? m_entry.hModule : nullptr;
}

BOOL CKTKSkinManagerModuleList::CToolHelpModuleEnumerator::GetModuleInformation(HMODULE hModule, MODULEINFO* pInfo)
{
    if (!m_pfnCreateSnapshot || !m_pfnModule32First || !m_pfnModule32Next)
        return FALSE;
    HANDLE hSnapshot = m_pfnCreateSnapshot(TH32CS_SNAPMODULE, m_dwProcessId);
    if (hSnapshot == INVALID_HANDLE_VALUE)
        return FALSE;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    BOOL bFound = FALSE;
    // Once the module is found, the loop still steps one entry further before its condition ends
    // it, so the values must be copied out inside the body.
    for (BOOL bMore = m_pfnModule32First(hSnapshot, &entry); bMore && !bFound;
         bMore = m_pfnModule32Next(hSnapshot, &entry)) {
        if (entry.hModule == hModule) {
            pInfo->lpBaseOfDll = entry.modBaseAddr;
            pInfo->SizeOfImage = entry.modBaseSize;
            // ToolHelp entries carry no entry point, so callers must accept null here even on
            // success.
            pInfo->EntryPoint = nullptr;
            bFound = TRUE;
        }
    }
    ::CloseHandle(hSnapshot);
    return bFound;
}

// --- The list ------------------------------------------------------------------

CKTKSkinManagerModuleList::CKTKSkinManagerModuleList(DWORD dwProcessId)
{
    const ModuleListAvailability& availability = Availability();
    if (availability.hPsapi)
        m_pEnumerator = new CPsapiModuleEnumerator(dwProcessId, availability.hPsapi);
    else if (availability.bAvailable)
        m_pEnumerator = new CToolHelpModuleEnumerator(dwProcessId);
}

CKTKSkinManagerModuleList::~CKTKSkinManagerModuleList()
{
    delete m_pEnumerator;
}

HMODULE CKTKSkinManagerModuleList::GetFirstModule()
{
    return m_pEnumerator ? m_pEnumerator->GetFirstModule() : nullptr;
}

HMODULE CKTKSkinManagerModuleList::GetNextModule()
{
    return m_pEnumerator ? m_pEnumerator->GetNextModule() : nullptr;
}

BOOL CKTKSkinManagerModuleList::GetModuleInformation(HMODULE hModule, MODULEINFO* pInfo)
{
    return m_pEnumerator && hModule ? m_pEnumerator->GetModuleInformation(hModule, pInfo) : FALSE;
}

// TRUE means only that PSAPI loaded or the ToolHelp export exists; a walk can still yield nothing,
// for instance when the process cannot be opened.
BOOL CKTKSkinManagerModuleList::IsAvailable()
{
    return Availability().bAvailable;
}
