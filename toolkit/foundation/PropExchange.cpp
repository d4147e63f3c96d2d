/*
 * Supplies the behaviour that the back ends of the exchange inherit, built on their ExchangeProp
 * and GetSection. Blocks of bytes, class names, counts and the schema are each reduced to a string
 * or an integer value. An object is serialised into a memory archive from GetArchive, which must
 * go back exactly once through ReleaseArchive or DiscardArchive; its bytes travel as text through
 * ExchangeBlob. m_bLoading picks the direction, and the PX_ functions add the null check on the
 * exchange.
 */
#include "toolkit/foundation/PropExchange.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "framework/Encoding.h"
#include "framework/Exceptions.h"
#include "framework/MemFile.h"

IMPLEMENT_DYNAMIC(CKTKPropExchange, CCmdTarget)

namespace {

constexpr UINT kArchiveBufferSize = 4096;
constexpr UINT kMemFileGrowBytes = 1024;

// Half a second in days.
constexpr double kHalfSecond = 5.787037037037037e-6;

// Command targets are reference-counted and give up the reference they were created with; other
// objects are simply deleted.
void ReleaseObject(CObject* pObject)
{
    if (CCmdTarget* pTarget = dynamic_cast<CCmdTarget*>(pObject))
        pTarget->InternalRelease();
    else
        delete pObject;
}

} // namespace

CKTKPropExchangeEnumerator::CKTKPropExchangeEnumerator(CKTKPropExchange* pContainer, LPCTSTR lpszSection)
    : m_pContainer(pContainer)
    , m_strSectionName(lpszSection)
{
}

// A position is the item's index plus one, because a null position has to mean the end. For three
// items the positions are 1, 2 and 3, while the section names end in 0, 1 and 2.
POSITION CKTKPropExchangeEnumerator::GetPosition(DWORD dwCount, BOOL bCompatible)
{
    m_nCount = dwCount;
    if (!bCompatible) {
        int nCount = static_cast<int>(m_nCount);
        PX_Int(m_pContainer, L"Count", nCount, 0);
        m_nCount = static_cast<DWORD>(nCount);
    } else if (m_pContainer->m_bLoading) {
        m_nCount = m_pContainer->ReadCount();
    } else {
        m_pContainer->WriteCount(m_nCount);
    }
    // A negative count also fails here: -1 becomes 4294967295 as a DWORD. The count is cleared
    // first, so GetCount reports an empty list to whoever catches the exception.
    if (m_pContainer->m_bLoading && m_nCount > ktkMaxStoredListCount) {
        m_nCount = 0;
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    return m_nCount ? reinterpret_cast<POSITION>(1) : nullptr;
}

CKTKPropExchange* CKTKPropExchangeEnumerator::GetNext(POSITION& pos)
{
    const DWORD_PTR nPosition = reinterpret_cast<DWORD_PTR>(pos);
    CString strSection;
    strSection.Format(L"%s%i", m_strSectionName, static_cast<int>(nPosition - 1));
    CKTKPropExchange* pSection = m_pContainer->GetSection(strSection);
    // With three items, position 2 moves on to 3, and position 3 gives 4 > 3 and so null.
    pos = nPosition + 1 > m_nCount ? nullptr : reinterpret_cast<POSITION>(nPosition + 1);
    return pSection;
}

// The block travels as a string value made by KTKBlobToText. Loading passes no default, so a
// missing value gives FALSE, while an empty stored string gives TRUE with a count of 0.
BOOL CKTKPropExchange::ExchangeBlob(LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes)
{
    if (!m_bLoading) {
        CString strText = KTKBlobToText(pData, nBytes);
        PX_String(this, pszPropName, strText, L"");
        return TRUE;
    }
    CString strText;
    if (!PX_String(this, pszPropName, strText))
        return FALSE;
    return KTKTextToBlob(strText, pData, nBytes);
}

// Stores the class by name. When loading, a missing name selects the default class and succeeds
// even if that is null, whereas a name that matches no known class fails and leaves pClass null.
BOOL CKTKPropExchange::ExchangeRuntimeClass(LPCTSTR pszPropName, CRuntimeClass*& pClass,
                                            CRuntimeClass* pDefaultClass)
{
    if (m_bLoading) {
        CString strClassName;
        if (!PX_String(this, pszPropName, strClassName)) {
            pClass = pDefaultClass;
            return TRUE;
        }
        pClass = CRuntimeClass::FromName(strClassName.GetString());
        return pClass != nullptr;
    }
    if (!pClass)
        return FALSE;
    CString strClassName = Encoding::FromUtf8(pClass->m_lpszClassName);
    CString strDefault = pDefaultClass ? Encoding::FromUtf8(pDefaultClass->m_lpszClassName) : CString();
    return PX_String(this, pszPropName, strClassName, pDefaultClass ? strDefault.GetString() : nullptr);
}

// Only the class name is exchanged here, not the object's contents. When loading, pObject changes
// only on success, and whatever it pointed to before is not released.
BOOL CKTKPropExchange::ExchangeObjectInstance(CObject*& pObject, CRuntimeClass* pObjectRuntime)
{
    if (!m_bLoading) {
        if (!pObject)
            return FALSE;
        CRuntimeClass* pClass = pObject->GetRuntimeClass();
        return ExchangeRuntimeClass(L"Class", pClass, pObjectRuntime);
    }
    CRuntimeClass* pClass = nullptr;
    // The class is tested as well because a missing name with a null default succeeds without one.
    if (!ExchangeRuntimeClass(L"Class", pClass, pObjectRuntime) || !pClass)
        return FALSE;
    CObject* pNew = pClass->CreateObject();
    if (!pNew)
        return FALSE;
    if (!pNew->IsKindOf(pObjectRuntime)) {
        // Nobody else holds the object of the wrong class.
        ReleaseObject(pNew);
        return FALSE;
    }
    pObject = pNew;
    return TRUE;
}

// When loading, the archive reads from the block ExchangeBlob allocated, which therefore has to
// live until the archive is given back; an empty block counts as missing. When storing, the memory
// file starts empty and grows.
CArchive* CKTKPropExchange::GetArchive(LPCTSTR pszPropName)
{
    if (m_bLoading) {
        BYTE* pData = nullptr;
        DWORD nBytes = 0;
        if (!ExchangeBlob(pszPropName, pData, nBytes) || nBytes == 0) {
            std::free(pData);
            return nullptr;
        }
        CMemFile* pFile = new CMemFile(pData, nBytes);
        return new CArchive(pFile, CArchive::load, kArchiveBufferSize);
    }
    CMemFile* pFile = new CMemFile(kMemFileGrowBytes);
    return new CArchive(pFile, CArchive::store, kArchiveBufferSize);
}

void CKTKPropExchange::ReleaseArchive(LPCTSTR pszPropName, CArchive* pArchive)
{
    if (!pArchive)
        return;
    CFile* pFile = pArchive->GetFile();
    if (!pFile || !pFile->IsKindOf(RUNTIME_CLASS(CMemFile)))
        return;
    CMemFile* pMemFile = static_cast<CMemFile*>(pFile);
    if (!m_bLoading) {
        // The order matters: flushing moves the buffered bytes into the file, so its position then
        // equals the number of bytes written, and the block is detached once the archive has let
        // go of the file.
        pArchive->Flush();
        BYTE* pData = nullptr;
        DWORD nBytes = static_cast<DWORD>(pMemFile->GetPosition());
        pArchive->Close();
        pData = pMemFile->Detach();
        ExchangeBlob(pszPropName, pData, nBytes);
        std::free(pData);
    } else {
        pArchive->Close();
        // The block is the one ExchangeBlob allocated in GetArchive.
        std::free(pMemFile->Detach());
    }
    pMemFile->Close();
    delete pArchive;
    delete pMemFile;
}

void CKTKPropExchange::DiscardArchive(CArchive* pArchive)
{
    if (!pArchive)
        return;
    CFile* pFile = pArchive->GetFile();
    if (!pFile || !pFile->IsKindOf(RUNTIME_CLASS(CMemFile)))
        return;
    CMemFile* pMemFile = static_cast<CMemFile*>(pFile);
    // Abort lets go of the file without flushing, which in a store could fail again.
    pArchive->Abort();
    std::free(pMemFile->Detach());
    pMemFile->Close();
    delete pArchive;
    delete pMemFile;
}

void CKTKPropExchange::EmptySection()
{
    m_bEmptySection = TRUE;
}

void CKTKPropExchange::WriteCount(DWORD dwCount)
{
    int nCount = static_cast<int>(dwCount);
    PX_Int(this, L"Count", nCount, 0);
}

DWORD CKTKPropExchange::ReadCount()
{
    int nCount = 0;
    PX_Int(this, L"Count", nCount, 0);
    return static_cast<DWORD>(nCount);
}

// Meant for a storing exchange, where ExchangeBlob only reads the bytes; the const_cast relies on
// that. A loading exchange would write into lpBuf.
void CKTKPropExchange::Write(LPCTSTR pszPropName, const void* lpBuf, UINT nCount)
{
    BYTE* pData = static_cast<BYTE*>(const_cast<void*>(lpBuf));
    DWORD nBytes = nCount;
    ExchangeBlob(pszPropName, pData, nBytes);
}

// lpBuf must not be null, as a null pointer asks ExchangeBlob to allocate. The result is 0 when
// the value is missing, empty or too large for the buffer.
UINT CKTKPropExchange::Read(LPCTSTR pszPropName, void* lpBuf, UINT nCount)
{
    BYTE* pData = static_cast<BYTE*>(lpBuf);
    DWORD nBytes = nCount;
    return ExchangeBlob(pszPropName, pData, nBytes) ? nBytes : 0;
}

BOOL CKTKPropExchange::OnBeforeExchange()
{
    m_bInitialized = TRUE;
    return TRUE;
}

CKTKPropExchangeEnumerator* CKTKPropExchange::GetEnumerator(LPCTSTR lpszSection)
{
    return new CKTKPropExchangeEnumerator(this, lpszSection);
}

void CKTKPropExchange::ExchangeSchema()
{
    // A profile without a schema value loads as 32. A new exchange holds 38, which differs from
    // this default and so is stored rather than left out.
    const DWORD dwDefault = 32;
    ExchangeProp(L"Schema", VT_I4, &m_dwSchema, &dwDefault);
}

// The settings are copied once, so a later change in the parent does not reach the section. A null
// parent only marks the exchange as a child.
void CKTKPropExchange::InitSection(CKTKPropExchange* pParent)
{
    m_bChildSection = TRUE;
    if (!pParent)
        return;
    m_dwSchema = pParent->m_dwSchema;
    m_pContext = pParent->m_pContext;
    m_bEmptySection = pParent->m_bEmptySection;
    m_bUseDefaultOnLoad = pParent->m_bUseDefaultOnLoad;
    m_bUseDefaultOnSave = pParent->m_bUseDefaultOnSave;
    m_bLoading = pParent->m_bLoading;
}

// Sizes of the variables the PX_ functions pass, not of the OLE types: VT_BOOL is a four-byte
// BOOL, not a two-byte VARIANT_BOOL. Kinds without a fixed size, such as VT_LPSTR, give 0.
int CKTKPropExchange::GetVarTypeSize(VARTYPE vtProp)
{
    switch (vtProp) {
    case VT_I2:
        return 2;
    case VT_I4:
    case VT_R4:
    case VT_BOOL:
        return 4;
    case VT_R8:
    case VT_CY:
    case VT_KTK_SIZE:
        return 8;
    case VT_DATE:
        return sizeof(DATE) + sizeof(DWORD);
    case VT_BSTR:
        return sizeof(BSTR);
    case VT_VARIANT:
        return sizeof(VARIANT);
    case VT_UI1:
        return 1;
    case VT_KTK_RECT:
        return 16;
    default:
        return 0;
    }
}

namespace {

// Kinds whose values are plain bytes, copied and compared as they lie.
bool IsPlainValueKind(VARTYPE vtProp)
{
    switch (vtProp) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_BOOL:
    case VT_UI1:
    case VT_KTK_RECT:
    case VT_KTK_SIZE:
        return true;
    default:
        return false;
    }
}

} // namespace

// pvSrc has the form of a default and pvDest that of a variable, which differ for strings: a
// CString or BSTR is filled from a plain character pointer.
BOOL CKTKPropExchange::CopyPropValue(VARTYPE vtProp, void* pvDest, const void* pvSrc)
{
    if (!pvSrc || !pvDest)
        return FALSE;
    if (IsPlainValueKind(vtProp)) {
        std::memcpy(pvDest, pvSrc, GetVarTypeSize(vtProp));
        return TRUE;
    }
    switch (vtProp) {
    case VT_DATE:
        *static_cast<COleDateTime*>(pvDest) = *static_cast<const COleDateTime*>(pvSrc);
        return TRUE;
    // Allocates a new string that whoever holds the variable must free with SysFreeString.
    case VT_BSTR:
        *static_cast<BSTR*>(pvDest) = ::SysAllocString(static_cast<LPCWSTR>(pvSrc));
        return TRUE;
    case VT_VARIANT:
        try {
            *static_cast<COleVariant*>(pvDest) = *static_cast<const VARIANT*>(pvSrc);
        } catch (CException* e) {
            e->Delete();
            return FALSE;
        }
        return TRUE;
    case VT_LPSTR:
        *static_cast<CString*>(pvDest) = static_cast<LPCTSTR>(pvSrc);
        return TRUE;
    default:
        return FALSE;
    }
}

// pv1 is the variable and pv2 the default, so the two cannot be swapped for strings. Two null
// pointers count as equal, a single null as different.
BOOL CKTKPropExchange::IsSamePropValue(VARTYPE vtProp, const void* pv1, const void* pv2)
{
    if (pv1 == pv2)
        return TRUE;
    if (!pv1 || !pv2)
        return FALSE;
    if (IsPlainValueKind(vtProp))
        return std::memcmp(pv1, pv2, GetVarTypeSize(vtProp)) == 0;
    switch (vtProp) {
    case VT_DATE:
        return KTKIsSameDate(*static_cast<const COleDateTime*>(pv1), *static_cast<const COleDateTime*>(pv2));
    case VT_BSTR: {
        const BSTR bstr = *static_cast<const BSTR*>(pv1);
        return std::wcscmp(bstr ? bstr : L"", static_cast<LPCWSTR>(pv2)) == 0;
    }
    case VT_VARIANT:
        return *static_cast<const COleVariant*>(pv1) == *static_cast<const VARIANT*>(pv2);
    case VT_LPSTR:
        return static_cast<const CString*>(pv1)->Compare(static_cast<LPCTSTR>(pv2)) == 0;
    default:
        return FALSE;
    }
}

// Restores what IsStoredAsDefault let a store leave out, so both directions must pass the same
// default or the value comes back changed.
BOOL CKTKPropExchange::LoadDefault(VARTYPE vtProp, void* pvProp, const void* pvDefault)
{
    if (!pvDefault || !m_bUseDefaultOnLoad)
        return FALSE;
    return CopyPropValue(vtProp, pvProp, pvDefault);
}

BOOL CKTKPropExchange::IsStoredAsDefault(VARTYPE vtProp, const void* pvProp, const void* pvDefault)
{
    return m_bUseDefaultOnSave && pvDefault && IsSamePropValue(vtProp, pvProp, pvDefault);
}

BOOL KTKIsSameDate(const COleDateTime& date1, const COleDateTime& date2)
{
    if (date1.GetStatus() != date2.GetStatus())
        return FALSE;
    if (date1.GetStatus() == COleDateTime::null)
        return TRUE;
    if (date1.GetStatus() != COleDateTime::valid)
        return FALSE;
    // Half a second is 0.5 / 86400 of a day. Dates 0.4 seconds apart differ by about 4.63e-6 and
    // match; at 0.6 seconds the difference is about 6.94e-6 and they do not.
    const double fDifference = date1.m_dt - date2.m_dt;
    return fDifference < kHalfSecond && fDifference > -kHalfSecond;
}

CString KTKBlobToText(const BYTE* pData, DWORD nBytes)
{
    CString strText;
    for (DWORD i = 0; pData && i < nBytes; ++i) {
        // The byte 0x3A has the low half 10 and the high half 3, so it becomes KD. Only the
        // letters A to P can occur, so the text holds nothing that needs escaping.
        strText.AppendChar(static_cast<wchar_t>(L'A' + (pData[i] & 0x0F)));
        strText.AppendChar(static_cast<wchar_t>(L'A' + (pData[i] >> 4)));
    }
    return strText;
}

BOOL KTKTextToBlob(const CString& strText, BYTE*& pData, DWORD& nBytes)
{
    const int nLength = strText.GetLength();
    // Empty text is a valid block of no bytes; pData is left as it was, so a null pointer stays
    // null.
    if (nLength == 0) {
        nBytes = 0;
        return TRUE;
    }
    if (nLength % 2 != 0)
        return FALSE;
    const DWORD nNeeded = static_cast<DWORD>(nLength / 2);
    if (!pData) {
        pData = static_cast<BYTE*>(std::malloc(nNeeded));
        if (!pData)
            return FALSE;
        nBytes = nNeeded;
    } else if (nBytes < nNeeded) {
        return FALSE;
    }
    for (DWORD i = 0; i < nNeeded; ++i) {
        const int nLow = strText.GetAt(static_cast<int>(2 * i)) - L'A';
        const int nHigh = strText.GetAt(static_cast<int>(2 * i + 1)) - L'A';
        // KD gives 10 and 3, so 3 * 16 + 10 = 58, the 0x3A it came from.
        pData[i] = static_cast<BYTE>(nHigh * 16 + nLow);
    }
    return TRUE;
}

BOOL PX_Bool(CKTKPropExchange* pPX, LPCTSTR pszPropName, BOOL& bValue, BOOL bDefault)
{
    return pPX ? pPX->ExchangeProp(pszPropName, VT_BOOL, &bValue, &bDefault) : FALSE;
}

BOOL PX_Int(CKTKPropExchange* pPX, LPCTSTR pszPropName, int& nValue, int nDefault)
{
    return pPX ? pPX->ExchangeProp(pszPropName, VT_I4, &nValue, &nDefault) : FALSE;
}

BOOL PX_DWord(CKTKPropExchange* pPX, LPCTSTR pszPropName, DWORD& dwValue, DWORD dwDefault)
{
    // Stored as the four bytes of an integer, as the schema is.
    return pPX ? pPX->ExchangeProp(pszPropName, VT_I4, &dwValue, &dwDefault) : FALSE;
}

BOOL PX_Int(CKTKPropExchange* pPX, LPCTSTR pszPropName, int& nValue)
{
    // With no default to fall back on, a missing value can be told from a stored zero by the
    // result.
    return pPX ? pPX->ExchangeProp(pszPropName, VT_I4, &nValue, nullptr) : FALSE;
}

BOOL PX_Rect(CKTKPropExchange* pPX, LPCTSTR pszPropName, CRect& rcValue, CRect rcDefault)
{
    return pPX ? pPX->ExchangeProp(pszPropName, VT_KTK_RECT, static_cast<RECT*>(&rcValue),
                                   static_cast<const RECT*>(&rcDefault))
               : FALSE;
}

BOOL PX_Size(CKTKPropExchange* pPX, LPCTSTR pszPropName, CSize& szValue, CSize szDefault)
{
    return pPX ? pPX->ExchangeProp(pszPropName, VT_KTK_SIZE, static_cast<SIZE*>(&szValue),
                                   static_cast<const SIZE*>(&szDefault))
               : FALSE;
}

BOOL PX_Size(CKTKPropExchange* pPX, LPCTSTR pszPropName, CPoint& ptValue, CPoint ptDefault)
{
    // A POINT shares the kind of a SIZE, being two LONGs as well: x is stored where cx would be.
    return pPX ? pPX->ExchangeProp(pszPropName, VT_KTK_SIZE, static_cast<POINT*>(&ptValue),
                                   static_cast<const POINT*>(&ptDefault))
               : FALSE;
}

BOOL PX_String(CKTKPropExchange* pPX, LPCTSTR pszPropName, CString& strValue, LPCTSTR lpszDefault)
{
    return pPX ? pPX->ExchangeProp(pszPropName, VT_LPSTR, &strValue, lpszDefault) : FALSE;
}

BOOL PX_String(CKTKPropExchange* pPX, LPCTSTR pszPropName, CString& strValue)
{
    return pPX ? pPX->ExchangeProp(pszPropName, VT_LPSTR, &strValue, nullptr) : FALSE;
}

BOOL PX_Blob(CKTKPropExchange* pPX, LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes)
{
    return pPX ? pPX->ExchangeBlob(pszPropName, pData, nBytes) : FALSE;
}

BOOL PX_RuntimeClass(CKTKPropExchange* pPX, LPCTSTR pszPropName, CRuntimeClass*& pClass,
                     CRuntimeClass* pDefaultClass)
{
    return pPX ? pPX->ExchangeRuntimeClass(pszPropName, pClass, pDefaultClass) : FALSE;
}

BOOL PX_Serialize(CKTKPropExchange* pPX, LPCTSTR pszPropName, CObject* pObject)
{
    return KTKSerializeProp(pPX, pszPropName, pObject) == ktkSerializeDone;
}

KTKSerializeResult KTKSerializeProp(CKTKPropExchange* pPX, LPCTSTR pszPropName, CObject* pObject)
{
    if (!pPX || !pObject)
        return ktkSerializeMissing;
    CArchive* pArchive = pPX->GetArchive(pszPropName);
    if (!pArchive) {
        // A block stored as text that gives no bytes (of an odd length) is
        // there, and damaged.
        CString strStored;
        return pPX->m_bLoading && PX_String(pPX, pszPropName, strStored) && !strStored.IsEmpty()
                   ? ktkSerializeDamaged
                   : ktkSerializeMissing;
    }
    KTKSerializeResult nResult = ktkSerializeDone;
    try {
        pObject->Serialize(*pArchive);
    } catch (COleException* e) {
        e->Delete();
        nResult = ktkSerializeDamaged;
    } catch (CArchiveException* e) {
        e->Delete();
        nResult = ktkSerializeDamaged;
    } catch (...) {
        pPX->DiscardArchive(pArchive);
        throw;
    }
    // A store that failed writes nothing: the block stored before stays.
    if (nResult != ktkSerializeDone && !pPX->m_bLoading)
        pPX->DiscardArchive(pArchive);
    else
        pPX->ReleaseArchive(pszPropName, pArchive);
    // After a damaged load the archive has been released, but the object may be only partly
    // filled.
    return nResult;
}
