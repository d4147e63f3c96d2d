/*
 * Overwrites one slot of the executable's import address table and puts the old pointer back on
 * destruction. The constructor finds the slot by library and function name; Write does the swap in
 * both directions.
 */
#include "ImportPatch.h"

#include <cstring>

ImportPatch::ImportPatch(const char* library, const char* function, FARPROC pfn)
{
    auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
    auto* nt = reinterpret_cast<PIMAGE_NT_HEADERS>(base + reinterpret_cast<PIMAGE_DOS_HEADER>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* desc = reinterpret_cast<PIMAGE_IMPORT_DESCRIPTOR>(base + dir.VirtualAddress); desc->Name && !m_pSlot;
         ++desc) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + desc->Name), library) != 0)
            continue;
        // The two arrays run in parallel: the loader fills FirstThunk with addresses, so the names
        // are read from OriginalFirstThunk, and the same index finds the slot.
        auto* names = reinterpret_cast<PIMAGE_THUNK_DATA>(base + desc->OriginalFirstThunk);
        auto* slots = reinterpret_cast<FARPROC*>(base + desc->FirstThunk);
        for (int i = 0; names[i].u1.AddressOfData && !m_pSlot; ++i) {
            if (IMAGE_SNAP_BY_ORDINAL(names[i].u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<PIMAGE_IMPORT_BY_NAME>(base + names[i].u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                m_pSlot = &slots[i];
        }
    }
    if (m_pSlot)
        m_pfnOld = Write(pfn);
}

ImportPatch::~ImportPatch()
{
    if (m_pSlot)
        Write(m_pfnOld);
}

FARPROC ImportPatch::Write(FARPROC pfn)
{
    // The table's page may be read-only, so it is made writable for the store and then gets its
    // former protection back.
    DWORD dwProtect = 0;
    ::VirtualProtect(m_pSlot, sizeof(*m_pSlot), PAGE_READWRITE, &dwProtect);
    const FARPROC pfnOld = *m_pSlot;
    *m_pSlot = pfn;
    ::VirtualProtect(m_pSlot, sizeof(*m_pSlot), dwProtect, &dwProtect);
    return pfnOld;
}
