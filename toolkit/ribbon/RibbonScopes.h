#pragma once
// Scopes of the ribbon's exchanges: a section or an object being loaded is
// released when the scope ends, unless handed on. And how far a stored
// list reaches.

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

// Whether the entry holds any of the values.
inline BOOL KTKHoldsStoredMark(CKTKPropExchange* pEntry, std::initializer_list<KTKStoredMark> marks)
{
    for (const KTKStoredMark& mark : marks) {
        KTKRibbonRef<CKTKPropExchange> pSection(mark.pszSection ? pEntry->GetSection(mark.pszSection) : nullptr);
        CKTKPropExchange* pHolder = pSection ? pSection.get() : pEntry;
        CString strText;
        int nValue = 0;
        if (mark.bText ? PX_String(pHolder, mark.pszName, strText) : PX_Int(pHolder, mark.pszName, nValue))
            return TRUE;
    }
    return FALSE;
}

// How many of the nCount entries of the list pszEntry names a profile
// being loaded holds. Positional back ends hold every entry they count.
// Named back ends answer every section, present or not, so a count may
// promise entries the profile lost: the list ends after its last entry
// holding one of the marks every stored entry of its kind has, and an
// entry before that holding none was stored with nothing but defaults.
// With pEveryEntryMark, an entry holding marks but not that one was
// written before every entry had it, by a version whose counts held: all
// nCount entries load, as they did then.
inline DWORD KTKStoredListLength(CKTKPropExchange* pList, LPCTSTR pszEntry, DWORD nCount,
                                 std::initializer_list<KTKStoredMark> marks,
                                 const KTKStoredMark* pEveryEntryMark = nullptr)
{
    if (pList->IsKindOf(RUNTIME_CLASS(CKTKPropExchangeArchive)))
        return nCount;
    std::unique_ptr<CKTKPropExchangeEnumerator> pEntries(pList->GetEnumerator(pszEntry));
    POSITION pos = pEntries->GetPosition(0, FALSE);
    DWORD nLength = 0;
    for (DWORD i = 1; pos && i <= nCount; ++i) {
        KTKRibbonRef<CKTKPropExchange> pEntry(pEntries->GetNext(pos));
        if (!pEntry || !KTKHoldsStoredMark(pEntry.get(), marks))
            continue;
        if (pEveryEntryMark && !KTKHoldsStoredMark(pEntry.get(), {*pEveryEntryMark}))
            return nCount;
        nLength = i;
    }
    return nLength;
}
