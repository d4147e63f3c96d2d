#pragma once
// CKTKPropExchangeRegistry: typed registry values, one key per exchange
// section below the parent key (by default the application's own key).

#include "toolkit/foundation/PropExchange.h"

class CKTKPropExchangeRegistry : public CKTKPropExchange {
    DECLARE_DYNAMIC(CKTKPropExchangeRegistry)

public:
    // A null parent is the application's key ("Software", its registry key
    // and profile name below HKEY_CURRENT_USER), opened here and closed on
    // destruction.
    CKTKPropExchangeRegistry(BOOL bLoading, HKEY hParentKey, LPCTSTR lpszSection);
    ~CKTKPropExchangeRegistry() override;

    BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) override;
    BOOL ExchangeBlob(LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes) override;
    CKTKPropExchange* GetSection(LPCTSTR pszSection) override;
    // Deletes the section's key with everything below it; the next value
    // creates it again.
    void EmptySection() override;
    BOOL IsAllowBlobValues() const override { return TRUE; }
    BOOL OnBeforeExchange() override;

private:
    struct SectionOf {};
    // A section below a key the parent exchange holds (possibly none).
    CKTKPropExchangeRegistry(BOOL bLoading, HKEY hParentKey, LPCTSTR lpszSection, SectionOf);

    BOOL LoadValue(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault);
    BOOL StoreValue(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp);
    // A REG_SZ value's text; FALSE when it is missing or cannot be read.
    BOOL QueryText(LPCTSTR pszPropName, CString& strValue) const;
    BOOL SetText(LPCTSTR pszPropName, const CString& strValue);

    HKEY m_hSectionKey = nullptr;
    HKEY m_hParentKey = nullptr;
    CString m_strSectionName;
    BOOL m_bCloseParentKey = FALSE;
};
