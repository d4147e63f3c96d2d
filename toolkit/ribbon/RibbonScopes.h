#pragma once
// Scopes of the ribbon's exchanges: a section or an object being loaded is
// released when the scope ends, unless handed on. And where a stored list
// ends.

#include <initializer_list>
#include <memory>

#include "framework/CmdTarget.h"
#include "toolkit/foundation/PropExchange.h"
#include "toolkit/foundation/PropExchangeArchive.h"

struct CKTKRibbonRelease {
    void operator()(CCmdTarget* pTarget) const { pTarget->InternalRelease(); }
};

template <class T>
using KTKRibbonRef = std::unique_ptr<T, CKTKRibbonRelease>;

// A value the entry holds: a text, or an integer of the entry or of one of
// its sections (empty: the entry itself).
struct KTKStoredMark {
    LPCTSTR pszSection;
    LPCTSTR pszName;
    BOOL bText;
};

// Named back ends answer every section, present or not: a list being
// loaded ends at the first entry that holds none of the marks every stored
// entry of its kind has, whatever the list's count says. Positional back
// ends hold every entry they count.
inline BOOL KTKIsPastStoredList(CKTKPropExchange* pList, CKTKPropExchange* pEntry,
                                std::initializer_list<KTKStoredMark> marks)
{
    if (!pEntry)
        return TRUE;
    if (pList->IsKindOf(RUNTIME_CLASS(CKTKPropExchangeArchive)))
        return FALSE;
    for (const KTKStoredMark& mark : marks) {
        KTKRibbonRef<CKTKPropExchange> pSection(mark.pszSection ? pEntry->GetSection(mark.pszSection) : nullptr);
        CKTKPropExchange* pHolder = pSection ? pSection.get() : pEntry;
        CString strText;
        int nValue = 0;
        if (mark.bText ? PX_String(pHolder, mark.pszName, strText) : PX_Int(pHolder, mark.pszName, nValue))
            return FALSE;
    }
    return TRUE;
}
