#pragma once
// Icon directories as stored in RT_GROUP_ICON resources and .ico files, and
// the raw bytes of a module resource.

#include <windows.h>

#include <cstring>

#pragma pack(push, 2)
// The header of an icon directory, in a group resource or an .ico file.
struct KTKIconDirectoryHeader {
    WORD wReserved;
    WORD wType;
    WORD wCount;
};
// One image of a group resource; nId names its RT_ICON resource.
struct KTKGroupIconEntry {
    BYTE bWidth;
    BYTE bHeight;
    BYTE bColorCount;
    BYTE bReserved;
    WORD wPlanes;
    WORD wBitCount;
    DWORD dwBytesInRes;
    WORD nId;
};
#pragma pack(pop)
static_assert(sizeof(KTKGroupIconEntry) == 14, "icon group entries are 14 bytes");

// An entry's width or height: 0 stands for 256.
inline int KTKIconEntryExtent(BYTE bValue)
{
    return bValue == 0 ? 256 : bValue;
}

// The entries a group resource of nSize bytes really holds: its count, cut
// to the bytes there are; 0 when even the header is cut short.
inline DWORD KTKGroupIconEntryCount(const BYTE* pGroup, DWORD nSize)
{
    if (nSize < sizeof(KTKIconDirectoryHeader))
        return 0;
    KTKIconDirectoryHeader header;
    std::memcpy(&header, pGroup, sizeof(header));
    const DWORD nAvailable = (nSize - sizeof(KTKIconDirectoryHeader)) / sizeof(KTKGroupIconEntry);
    return header.wCount < nAvailable ? header.wCount : nAvailable;
}

// Entry nIndex (below KTKGroupIconEntryCount) of a group resource.
inline KTKGroupIconEntry KTKGroupIconEntryAt(const BYTE* pGroup, DWORD nIndex)
{
    KTKGroupIconEntry entry;
    std::memcpy(&entry, pGroup + sizeof(KTKIconDirectoryHeader) + nIndex * sizeof(KTKGroupIconEntry), sizeof(entry));
    return entry;
}

// The bytes of a found resource, their count through pnSize; null when
// there is no resource or it cannot be loaded.
inline const BYTE* KTKResourceBytes(HINSTANCE hInstance, HRSRC hResource, DWORD* pnSize)
{
    if (!hResource)
        return nullptr;
    HGLOBAL hGlobal = ::LoadResource(hInstance, hResource);
    if (!hGlobal)
        return nullptr;
    *pnSize = ::SizeofResource(hInstance, hResource);
    return static_cast<const BYTE*>(::LockResource(hGlobal));
}
