/*
 * Keeps one set of bitmaps together with the INI values that describe it, both read from the
 * resources of one module. SetHandle chooses the module and the INI name and ends in LoadIni,
 * which drops the cached images, parses the new text and then notifies the connection. GetImage
 * translates a name through the "Images" section, loads the bitmap and caches it, while the typed
 * getters convert the stored string anew on each call. RemoveAll and GetImage hold the critical
 * section while they work on the image cache.
 */
#include "toolkit/foundation/ResourceImages.h"

#include <cwchar>
#include <cstdlib>

#include "framework/ModuleState.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/NotifyConnection.h"
#include "toolkit/foundation/SystemHelpers.h"

namespace {

const LPCTSTR kTextFileType = L"TEXTFILE";
const LPCTSTR kDefaultIniName = L"OFFICE2007BLUE_INI";

BOOL CALLBACK TakeFirstName(HMODULE, LPCTSTR, LPTSTR lpszName, LONG_PTR lParam)
{
    auto* pName = reinterpret_cast<CString*>(lParam);
    // A resource identified by a number arrives as that number in the pointer, not as text; 101
    // becomes "#101", a form FindResource accepts.
    if (IS_INTRESOURCE(lpszName))
        pName->Format(L"#%u", static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszName)));
    else
        *pName = lpszName;
    // FALSE ends the enumeration, so the first name is the one that stays.
    return FALSE;
}

} // namespace

CKTKResourceImages* KTKGetResourceImages()
{
    static CKTKResourceImages images;
    return &images;
}

CKTKResourceImages::CKTKResourceImages()
    : m_mapImages(10)
{
    m_mapImages.InitHashTable(199, FALSE);
    ::InitializeCriticalSection(&m_cs);
    void* pBits = nullptr;
    m_hbmBuffer = KTKCreateDIBSection32(nullptr, kBufferSize, kBufferSize, &pBits);
    m_pBufferBits = static_cast<DWORD*>(pBits);
    SetHandle(AfxGetModuleState()->m_hCurrentInstanceHandle, nullptr, FALSE);
}

CKTKResourceImages::~CKTKResourceImages()
{
    // The images go while the critical section still exists, since RemoveAll enters it.
    RemoveAll();
    if (m_pConnection)
        m_pConnection->InternalRelease();
    if (m_bFreeModule && m_hModule)
        ::FreeLibrary(m_hModule);
    // GDI does not delete a bitmap that is selected into a DC, so it is deselected first.
    m_dc.Deselect();
    if (m_hbmBuffer)
        ::DeleteObject(m_hbmBuffer);
    ::DeleteCriticalSection(&m_cs);
}

BOOL CKTKResourceImages::SetHandle(HMODULE hModule, LPCTSTR lpszIniName, BOOL bFreeOnRelease)
{
    // Each call with bFreeOnRelease hands over one load of the module: the
    // set keeps one, and frees a second one of the same module at once.
    const BOOL bOwned = m_bFreeModule && m_hModule;
    const BOOL bSameModule = hModule == m_hModule;
    if (bOwned && (!bSameModule || bFreeOnRelease)) {
        if (!bSameModule)
            RemoveAll();
        ::FreeLibrary(m_hModule);
    }
    m_strIniName = lpszIniName;
    m_strIniName.Replace(L'.', L'_');
    m_hModule = hModule;
    // Giving an owned module again without the flag keeps it owned; a different module given
    // without the flag is not owned.
    m_bFreeModule = bFreeOnRelease || (bOwned && bSameModule);
    m_pIniBegin = nullptr;
    m_pIniEnd = nullptr;
    return LoadIni();
}

HRSRC CKTKResourceImages::FindFirstIniResource()
{
    CString strName;
    ::EnumResourceNames(m_hModule, kTextFileType, TakeFirstName, reinterpret_cast<LONG_PTR>(&strName));
    return strName.IsEmpty() ? nullptr : ::FindResource(m_hModule, strName, kTextFileType);
}

BOOL CKTKResourceImages::LoadIni()
{
    RemoveAll();
    m_pIniBegin = nullptr;
    m_pIniEnd = nullptr;
    m_bLoaded = FALSE;

    HRSRC hResource = nullptr;
    BOOL bNamed = FALSE;
    if (m_hModule) {
        // A name given by the caller is the only one tried. Without a name the default is tried,
        // and m_strIniName stays empty if that fails, which is what lets the first TEXTFILE
        // resource be taken below.
        if (!m_strIniName.IsEmpty()) {
            hResource = ::FindResource(m_hModule, m_strIniName, kTextFileType);
        } else {
            hResource = ::FindResource(m_hModule, kDefaultIniName, kTextFileType);
            if (hResource)
                m_strIniName = kDefaultIniName;
        }
        bNamed = hResource != nullptr;
        if (!hResource && m_strIniName.IsEmpty())
            hResource = FindFirstIniResource();
    }

    BOOL bResult = FALSE;
    HGLOBAL hGlobal = hResource ? ::LoadResource(m_hModule, hResource) : nullptr;
    if (const char* pText = hGlobal ? static_cast<const char*>(::LockResource(hGlobal)) : nullptr) {
        m_pIniBegin = pText;
        // The end comes from the resource's size, as resource data need not end with a zero byte.
        m_pIniEnd = pText + ::SizeofResource(m_hModule, hResource);
        // Text taken from the first TEXTFILE resource still makes the method return TRUE, but
        // leaves m_bLoaded FALSE.
        m_bLoaded = bNamed;
        bResult = TRUE;
    }
    // Without a text both pointers are null, and Parse then just empties the old values.
    m_values.Parse(m_pIniBegin, m_pIniEnd);

    // Set before the notification, so that images loaded by its sinks
    // follow the new set.
    m_bPremultiplyImages = GetImageInt(L"Global", L"PremultiplyImages", 0);
    if (m_pConnection)
        m_pConnection->SendEvent(KTK_NOTIFY_RESOURCEIMAGES_RELOAD, 0, 0);
    return bResult;
}

CString CKTKResourceImages::GetImageResourceName(LPCTSTR lpszName) const
{
    CString strName = GetImageValue(L"Images", lpszName);
    // A name the INI text does not map stands for itself: "Menu.File\Icon" is looked up as
    // "Menu_File_Icon".
    if (strName.IsEmpty())
        strName = lpszName;
    strName.Replace(L'.', L'_');
    strName.Replace(L'\\', L'_');
    return strName;
}

CKTKResourceImage* CKTKResourceImages::GetImage(LPCTSTR lpszName)
{
    // Held through the load as well, so two threads asking for the same name cannot both load it.
    CKTKCriticalSectionGuard guard(m_cs);
    if (!m_hModule || !lpszName || !*lpszName)
        return nullptr;
    void* pCached = nullptr;
    // A stored null is a hit too, so a name that failed before returns null here without another
    // attempt.
    if (m_mapImages.Lookup(lpszName, pCached))
        return static_cast<CKTKResourceImage*>(pCached);

    auto* pImage = new CKTKResourceImage(this);
    if (!pImage->LoadFile(m_hModule, GetImageResourceName(lpszName))) {
        pImage->InternalRelease();
        pImage = nullptr;
    } else if (m_bPremultiplyImages) {
        pImage->PremultiplyAlpha();
    }
    // The cache keeps the image's initial reference and none is added for the caller; the pointer
    // may dangle after RemoveAll unless the caller holds a reference of its own.
    m_mapImages.SetAt(lpszName, pImage);
    return pImage;
}

void CKTKResourceImages::RemoveAll()
{
    CKTKCriticalSectionGuard guard(m_cs);
    POSITION pos = m_mapImages.GetStartPosition();
    while (pos) {
        CString strName;
        void* pImage = nullptr;
        m_mapImages.GetNextAssoc(pos, strName, pImage);
        if (pImage)
            static_cast<CKTKResourceImage*>(pImage)->InternalRelease();
    }
    m_mapImages.RemoveAll();
}

CString CKTKResourceImages::GetImageValue(LPCTSTR lpszSection, LPCTSTR lpszKey) const
{
    CString strValue;
    // A missing key and a key with an empty value both give an empty string, so the typed getters
    // use their default for either.
    if (!m_pIniBegin || !m_values.Lookup(lpszSection, lpszKey, strValue))
        return CString();
    return strValue;
}

int CKTKResourceImages::GetImageInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nDefault) const
{
    const CString strValue = GetImageValue(lpszSection, lpszKey);
    // Parsing stops at the first character that is no digit: "12px" gives 12, and text without a
    // leading number gives 0, not nDefault.
    return strValue.IsEmpty() ? nDefault : static_cast<int>(std::wcstol(strValue, nullptr, 10));
}

COLORREF CKTKResourceImages::GetImageColor(LPCTSTR lpszSection, LPCTSTR lpszKey, COLORREF clrDefault) const
{
    const CString strValue = GetImageValue(lpszSection, lpszKey);
    if (strValue.IsEmpty())
        return clrDefault;
    int nRed = 0, nGreen = 0, nBlue = 0;
    // %i also reads hexadecimal and octal: "0x10" is 16 and "010" is 8. Numbers that are not read
    // keep their preset 0.
    std::swscanf(strValue, L"%i %i %i", &nRed, &nGreen, &nBlue);
    // The casts keep the low eight bits, so 256 becomes 0.
    return RGB(static_cast<BYTE>(nRed), static_cast<BYTE>(nGreen), static_cast<BYTE>(nBlue));
}

CRect CKTKResourceImages::GetImageRect(LPCTSTR lpszSection, LPCTSTR lpszKey, CRect rcDefault) const
{
    const CString strValue = GetImageValue(lpszSection, lpszKey);
    if (strValue.IsEmpty())
        return rcDefault;
    int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    std::swscanf(strValue, L"%i %i %i %i", &nLeft, &nTop, &nRight, &nBottom);
    return CRect(nLeft, nTop, nRight, nBottom);
}

CKTKNotifyConnection* CKTKResourceImages::GetConnection()
{
    // LoadIni skips its notification while this is null, so a reload before the first request
    // creates no connection. The set holds a reference and releases it in its destructor.
    if (!m_pConnection)
        m_pConnection = new CKTKNotifyConnection;
    return m_pConnection;
}
