#pragma once
// CKTKPropExchangeArchive: values one after another in a framework archive,
// in the order of the calls; names and defaults are ignored, so loading
// must make the same calls as storing.

#include "toolkit/foundation/PropExchange.h"

class CKTKPropExchangeArchive : public CKTKPropExchange {
    DECLARE_DYNAMIC(CKTKPropExchangeArchive)

public:
    // Loads when the archive loads; the archive stays the caller's.
    explicit CKTKPropExchangeArchive(CArchive& ar);

    BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) override;
    BOOL ExchangeBlob(LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes) override;
    BOOL ExchangeRuntimeClass(LPCTSTR pszPropName, CRuntimeClass*& pClass, CRuntimeClass* pDefaultClass) override;
    BOOL ExchangeObjectInstance(CObject*& pObject, CRuntimeClass* pObjectRuntime) override;
    CArchive* GetArchive(LPCTSTR pszPropName) override;
    void ReleaseArchive(LPCTSTR pszPropName, CArchive* pArchive) override;
    void DiscardArchive(CArchive* pArchive) override;
    CKTKPropExchange* GetSection(LPCTSTR pszSection) override;
    void WriteCount(DWORD dwCount) override;
    DWORD ReadCount() override;
    void Write(LPCTSTR pszPropName, const void* lpBuf, UINT nCount) override;
    UINT Read(LPCTSTR pszPropName, void* lpBuf, UINT nCount) override;
    BOOL IsAllowDefaultValues() const override { return FALSE; }
    BOOL IsAllowBlobValues() const override { return TRUE; }
    // Storing writes the marker 0x0FF0ADBF before the schema; data without
    // the marker is schema 17 and nothing of it is taken.
    void ExchangeSchema() override;

protected:
    CArchive& m_ar;
};
