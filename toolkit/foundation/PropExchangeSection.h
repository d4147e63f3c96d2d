#pragma once
// CKTKPropExchangeSectionPtr: one section of the application's profile as a
// property exchange for the holder's lifetime: a registry exchange below the
// application's key when the application keeps its profile in the registry,
// else an INI-file exchange on its profile file. Without an application the
// exchange works in a temporary INI file (nothing is kept).

#include "toolkit/foundation/PropExchange.h"

class CKTKPropExchangeSectionPtr {
public:
    CKTKPropExchangeSectionPtr(BOOL bLoading, LPCTSTR lpszSection);
    // Releases the exchange.
    ~CKTKPropExchangeSectionPtr();

    CKTKPropExchangeSectionPtr(const CKTKPropExchangeSectionPtr&) = delete;
    CKTKPropExchangeSectionPtr& operator=(const CKTKPropExchangeSectionPtr&) = delete;

    // Writes what was stored: TRUE at once for the registry, the INI file's
    // write for a profile file (FALSE when it was refused or not written).
    BOOL Commit() const;
    // Tells the user that what was stored did not reach the profile.
    void TellNotStored() const;

    // Never null.
    CKTKPropExchange* operator->() const { return m_pSection; }
    operator CKTKPropExchange*() const { return m_pSection; }

private:
    CKTKPropExchange* m_pSection;
};
