/*
 * Chooses where a profile section lives and holds that exchange until destruction. The choice is
 * made once, in the constructor; Commit and TellNotStored later find it out again by a cast, as
 * only an INI-file exchange has a delayed write.
 */
#include "toolkit/foundation/PropExchangeSection.h"

#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "toolkit/foundation/PropExchangeIniFile.h"
#include "toolkit/foundation/PropExchangeRegistry.h"

CKTKPropExchangeSectionPtr::CKTKPropExchangeSectionPtr(BOOL bLoading, LPCTSTR lpszSection)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pszRegistryKey) {
        // A null parent is the application's key.
        m_pSection = new CKTKPropExchangeRegistry(bLoading, nullptr, lpszSection);
        return;
    }
    CKTKPropExchangeIniFile* pIniFile = new CKTKPropExchangeIniFile(bLoading, nullptr, lpszSection);
    // A null or empty profile name leaves the exchange on its temporary file.
    if (pApp)
        pIniFile->SetFileName(pApp->m_pszProfileName);
    m_pSection = pIniFile;
}

CKTKPropExchangeSectionPtr::~CKTKPropExchangeSectionPtr()
{
    m_pSection->InternalRelease();
}

// Call it before destruction to learn the outcome: the write made when an INI exchange goes
// reports nothing.
BOOL CKTKPropExchangeSectionPtr::Commit() const
{
    auto* pIniFile = dynamic_cast<CKTKPropExchangeIniFile*>(m_pSection);
    return !pIniFile || pIniFile->Commit();
}

void CKTKPropExchangeSectionPtr::TellNotStored() const
{
    auto* pIniFile = dynamic_cast<CKTKPropExchangeIniFile*>(m_pSection);
    CString strText;
    strText.Format(L"The settings could not be stored in \"%s\": the file could not be read whole or written.",
                   pIniFile ? pIniFile->GetFileName().GetString() : L"");
    AfxShowMessageBox(nullptr, strText, AfxGetAppName(), MB_OK | MB_ICONWARNING);
}
