#pragma once
// CKTKPropExchange: the one interface through which toolkit objects save and
// restore their settings. An object's exchange routine names each value,
// gives its default and calls a PX_ function; the same routine loads or
// stores depending on the exchange. Back ends (archive, INI file, registry)
// decide where the values go. Sections are reference-counted exchanges the
// caller releases; a parent outlives its sections.

#include <windows.h>
#include <oleauto.h>

#include "framework/Archive.h"
#include "framework/CmdTarget.h"
#include "framework/CollectionsBase.h"
#include "framework/GeometryTypes.h"
#include "framework/OleTypes.h"
#include "framework/String.h"

class CKTKPropExchange;

// Value kinds beyond the OLE variant types: a RECT and a SIZE or POINT.
constexpr VARTYPE VT_KTK_RECT = 100;
constexpr VARTYPE VT_KTK_SIZE = 101;

// No list the toolkit stores comes near this many items (command ids are 16
// bits); a loaded count beyond it, or below zero, is a damaged profile,
// which INI files and the registry would otherwise walk entry by missing
// entry.
constexpr DWORD ktkMaxStoredListCount = 0x10000;

// Names the sections "<base name>0", "<base name>1", ... of a counted list.
class CKTKPropExchangeEnumerator {
public:
    CKTKPropExchangeEnumerator(CKTKPropExchange* pContainer, LPCTSTR lpszSection);
    virtual ~CKTKPropExchangeEnumerator() = default;

    // Exchanges the count (dwCount when storing): as the value "Count", or
    // with bCompatible through the back end's own count form. Null when the
    // list is empty.
    virtual POSITION GetPosition(DWORD dwCount = 0, BOOL bCompatible = TRUE);
    // The next section, owned by the caller; pos becomes null after the last.
    virtual CKTKPropExchange* GetNext(POSITION& pos);
    virtual DWORD GetCount() const { return m_nCount; }

    CKTKPropExchangeEnumerator(const CKTKPropExchangeEnumerator&) = delete;
    CKTKPropExchangeEnumerator& operator=(const CKTKPropExchangeEnumerator&) = delete;

protected:
    CKTKPropExchange* m_pContainer;
    CString m_strSectionName;
    DWORD m_nCount = 0;
};

class CKTKPropExchange : public CCmdTarget {
    DECLARE_DYNAMIC(CKTKPropExchange)

public:
    // Kind 30 takes a CString variable and an LPCTSTR default, kind 8 a
    // BSTR variable and an LPCWSTR default, kind 7 a COleDateTime, kind 12
    // a COleVariant and a VARIANT default.
    virtual BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) = 0;
    // Loading into a null pointer allocates the block with malloc (the
    // caller frees it) and sets the count; a supplied buffer must hold it.
    virtual BOOL ExchangeBlob(LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes);
    virtual BOOL ExchangeRuntimeClass(LPCTSTR pszPropName, CRuntimeClass*& pClass, CRuntimeClass* pDefaultClass);
    // Loading creates the object of the stored class (default: the expected
    // one); it is returned only when it is of the expected class.
    virtual BOOL ExchangeObjectInstance(CObject*& pObject, CRuntimeClass* pObjectRuntime);
    // An archive over the named blob (null when loading finds none); given
    // back through ReleaseArchive, which stores the blob.
    virtual CArchive* GetArchive(LPCTSTR pszPropName);
    virtual void ReleaseArchive(LPCTSTR pszPropName, CArchive* pArchive);
    // Gives back an archive from GetArchive whose object failed half-way:
    // nothing of it is stored, and nothing is written that could fail.
    virtual void DiscardArchive(CArchive* pArchive);
    virtual CKTKPropExchange* GetSection(LPCTSTR pszSection) = 0;
    virtual void EmptySection();
    virtual void WriteCount(DWORD dwCount);
    virtual DWORD ReadCount();
    virtual void Write(LPCTSTR pszPropName, const void* lpBuf, UINT nCount);
    virtual UINT Read(LPCTSTR pszPropName, void* lpBuf, UINT nCount);
    // Values equal to their defaults may be left out when storing.
    virtual BOOL IsAllowDefaultValues() const { return TRUE; }
    // Lists may go into one serialised block instead of one section per item.
    virtual BOOL IsAllowBlobValues() const { return FALSE; }
    virtual BOOL OnBeforeExchange();
    // The caller deletes the enumerator.
    virtual CKTKPropExchangeEnumerator* GetEnumerator(LPCTSTR lpszSection);
    virtual void ExchangeSchema();

    void InitSection(CKTKPropExchange* pParent);
    BOOL CopyPropValue(VARTYPE vtProp, void* pvDest, const void* pvSrc);
    BOOL IsSamePropValue(VARTYPE vtProp, const void* pv1, const void* pv2);
    static int GetVarTypeSize(VARTYPE vtProp);

    void* m_pContext = nullptr;
    void* m_pOwner = nullptr;
    BOOL m_bLoading;
    DWORD m_dwSchema = 38;
    BOOL m_bChildSection = FALSE;
    BOOL m_bEmptySection = FALSE;
    BOOL m_bInitialized = FALSE;
    BOOL m_bUseDefaultOnLoad = TRUE;
    BOOL m_bUseDefaultOnSave = TRUE;

protected:
    explicit CKTKPropExchange(BOOL bLoading)
        : m_bLoading(bLoading)
    {
    }

    // A load that found no value: the default when one applies (TRUE),
    // else the variable is left alone (FALSE).
    BOOL LoadDefault(VARTYPE vtProp, void* pvProp, const void* pvDefault);
    // A store of a value equal to its default, which is then left out.
    BOOL IsStoredAsDefault(VARTYPE vtProp, const void* pvProp, const void* pvDefault);

    // The value as text and back (INI form). Rectangles and sizes that do
    // not parse take the default.
    BOOL ExchangePropText(CString& strValue, VARTYPE vtProp, void* pvProp, const void* pvDefault);
    BOOL ExchangePropDateText(CString& strValue, COleDateTime& date);
    // Backslash, line feed, carriage return and tab as two-character escapes.
    void EscapeString(CString& strValue);
};

// Both valid and less than half a second apart, or both null.
BOOL KTKIsSameDate(const COleDateTime& date1, const COleDateTime& date2);

// Two letters per byte: 'A' plus the low four bits, then 'A' plus the high.
CString KTKBlobToText(const BYTE* pData, DWORD nBytes);
// The reverse; FALSE for an odd length or a supplied buffer too small.
BOOL KTKTextToBlob(const CString& strText, BYTE*& pData, DWORD& nBytes);

// Each returns FALSE at once for a null exchange.
BOOL PX_Bool(CKTKPropExchange* pPX, LPCTSTR pszPropName, BOOL& bValue, BOOL bDefault);
BOOL PX_Int(CKTKPropExchange* pPX, LPCTSTR pszPropName, int& nValue, int nDefault);
BOOL PX_Int(CKTKPropExchange* pPX, LPCTSTR pszPropName, int& nValue);
BOOL PX_DWord(CKTKPropExchange* pPX, LPCTSTR pszPropName, DWORD& dwValue, DWORD dwDefault);
BOOL PX_Rect(CKTKPropExchange* pPX, LPCTSTR pszPropName, CRect& rcValue, CRect rcDefault);
BOOL PX_Size(CKTKPropExchange* pPX, LPCTSTR pszPropName, CSize& szValue, CSize szDefault);
BOOL PX_Size(CKTKPropExchange* pPX, LPCTSTR pszPropName, CPoint& ptValue, CPoint ptDefault);
BOOL PX_String(CKTKPropExchange* pPX, LPCTSTR pszPropName, CString& strValue, LPCTSTR lpszDefault);
BOOL PX_String(CKTKPropExchange* pPX, LPCTSTR pszPropName, CString& strValue);
BOOL PX_Blob(CKTKPropExchange* pPX, LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes);
BOOL PX_RuntimeClass(CKTKPropExchange* pPX, LPCTSTR pszPropName, CRuntimeClass*& pClass,
                     CRuntimeClass* pDefaultClass);
// The object's Serialize on the exchange's archive; archive and OLE
// exceptions it raises give FALSE. Any other exception passes on, after the
// archive is discarded: a store keeps nothing of the failed block.
BOOL PX_Serialize(CKTKPropExchange* pPX, LPCTSTR pszPropName, CObject* pObject);

// What became of an object exchanged as a serialised block.
enum KTKSerializeResult {
    ktkSerializeDone,
    ktkSerializeMissing, // no exchange, no object, or no stored block
    ktkSerializeDamaged, // a stored block that cannot be read, or that raised an archive or OLE exception
};
// PX_Serialize, telling a missing block from a damaged one.
KTKSerializeResult KTKSerializeProp(CKTKPropExchange* pPX, LPCTSTR pszPropName, CObject* pObject);
