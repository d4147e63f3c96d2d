/*
 * Answers COM-style interface queries by walking linked interface maps, from the one
 * GetInterfaceMap returns along each pfnGetBaseMap link until a map has none. GetInterface only
 * finds the part; InternalQueryInterface stores it and takes the reference. The external calls
 * forward to the internal ones.
 */
#include "framework/CmdTarget.h"

const AFX_INTERFACEMAP* CCmdTarget::GetThisInterfaceMap()
{
    static const AFX_INTERFACEMAP_ENTRY entries[] = {{nullptr, nullptr}};
    static const AFX_INTERFACEMAP interfaceMap = {nullptr, &entries[0]};
    return &interfaceMap;
}

const AFX_INTERFACEMAP* CCmdTarget::GetInterfaceMap() const
{
    return GetThisInterfaceMap();
}

LPUNKNOWN CCmdTarget::GetInterface(const void* iid)
{
    const IID& wanted = *static_cast<const IID*>(iid);
    // IID_IUnknown accepts the first entry met in the walk, so no map has to list it.
    const BOOL bIdentity = IsEqualIID(wanted, IID_IUnknown);
    for (const AFX_INTERFACEMAP* map = GetInterfaceMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_INTERFACEMAP_ENTRY* entry = map->pEntry; entry->piid; ++entry) {
            if (bIdentity || IsEqualIID(wanted, *entry->piid))
                return entry->pfnGetPart(this);
        }
    }
    return nullptr;
}

DWORD CCmdTarget::InternalQueryInterface(const void* iid, LPVOID* ppvObj)
{
    LPUNKNOWN lpUnk = GetInterface(iid);
    *ppvObj = lpUnk;
    // By now *ppvObj is already null, so a failed query leaves no stale pointer.
    if (!lpUnk)
        return static_cast<DWORD>(E_NOINTERFACE);
    InternalAddRef();
    return S_OK;
}

DWORD CCmdTarget::ExternalQueryInterface(const void* iid, LPVOID* ppvObj)
{
    return InternalQueryInterface(iid, ppvObj);
}

DWORD CCmdTarget::ExternalAddRef()
{
    return InternalAddRef();
}

DWORD CCmdTarget::ExternalRelease()
{
    return InternalRelease();
}
