#pragma once
// CKTKPropExchangeIniFile: values as text in an INI file, one INI section per
// exchange section ("parent\child"). Without an assigned file the exchange
// works in a temporary file that the root exchange deletes. The root and its
// sections share one image of the file, read at the first value; what an
// exchange stored is written when it goes (the root outlives its sections).

#include <memory>

#include "toolkit/foundation/PropExchange.h"

class CKTKIniFileImage;

class CKTKPropExchangeIniFile : public CKTKPropExchange {
    DECLARE_DYNAMIC(CKTKPropExchangeIniFile)

public:
    CKTKPropExchangeIniFile(BOOL bLoading, LPCTSTR lpszParentSection, LPCTSTR lpszSection);
    ~CKTKPropExchangeIniFile() override;

    // Works on that file, which may hold values already: values equal to
    // their defaults are then deleted. Null or empty: a temporary file.
    void SetFileName(LPCTSTR lpszFileName);
    const CString& GetFileName() const { return m_strFileName; }
    const CString& GetSectionName() const { return m_strSectionName; }

    // Storing: FALSE once the file is known not to keep the value (it was
    // refused when read, or a write failed); else the value is written with
    // the section, or by Commit.
    BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) override;
    // Writes what was stored now; FALSE when the file was refused or could
    // not be written (it is then as it was), or when a value stored through
    // this exchange or its sections was not kept.
    BOOL Commit();
    CKTKPropExchange* GetSection(LPCTSTR pszSection) override;
    // Deletes this section and every section below it.
    void EmptySection() override;
    BOOL OnBeforeExchange() override;

private:
    // The whole value of the key; empty when it is missing.
    CString ReadValue(LPCTSTR pszPropName) const;

    CString m_strSectionName;
    CString m_strFileName;
    BOOL m_bTempFile = TRUE;
    std::shared_ptr<CKTKIniFileImage> m_pImage;
    // Shared with the sections: a store returned FALSE.
    std::shared_ptr<bool> m_pStoreLost = std::make_shared<bool>(false);
};
