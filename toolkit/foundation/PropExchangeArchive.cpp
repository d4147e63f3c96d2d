/*
 * Moves property values through an archive by position alone: a plain value carries no name or
 * type, and only a blob is preceded by its length. A section is another exchange over the same
 * archive, so its values land between those of its parent. The schema can come from two places
 * when loading, the marker read by ExchangeSchema or the class record read by
 * ExchangeRuntimeClass, and the later call wins. ExchangeSchema has to run exactly where the
 * marker would stand, because it inspects the next four bytes.
 */
#include "toolkit/foundation/PropExchangeArchive.h"

#include <cstdlib>
#include <cstring>

#include "framework/Exceptions.h"

IMPLEMENT_DYNAMIC(CKTKPropExchangeArchive, CKTKPropExchange)

namespace {

// Must keep its value: data stored with another marker would be taken for unmarked data.
constexpr DWORD kSchemaMarker = 0x0FF0ADBF;
// Data written before the marker existed.
constexpr DWORD kUnmarkedSchema = 17;

template <typename T>
void Exchange(CArchive& ar, BOOL bLoading, void* pvProp)
{
    if (bLoading)
        ar >> *static_cast<T*>(pvProp);
    else
        ar << *static_cast<T*>(pvProp);
}

template <typename T>
void ExchangeArray(CArchive& ar, BOOL bLoading, void* pvProp, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        Exchange<T>(ar, bLoading, static_cast<T*>(pvProp) + i);
}

} // namespace

CKTKPropExchangeArchive::CKTKPropExchangeArchive(CArchive& ar)
    : CKTKPropExchange(ar.IsLoading())
    , m_ar(ar)
{
}

BOOL CKTKPropExchangeArchive::ExchangeProp(LPCTSTR, VARTYPE vtProp, void* pvProp, const void*)
{
    switch (vtProp) {
    case VT_I2:
        Exchange<short>(m_ar, m_bLoading, pvProp);
        break;
    case VT_I4:
    // VT_BOOL here is the four-byte BOOL, not the two-byte VARIANT_BOOL, so it shares the LONG
    // form.
    case VT_BOOL:
        Exchange<LONG>(m_ar, m_bLoading, pvProp);
        break;
    case VT_R4:
        Exchange<float>(m_ar, m_bLoading, pvProp);
        break;
    case VT_R8:
        Exchange<double>(m_ar, m_bLoading, pvProp);
        break;
    case VT_CY:
        // A currency value is eight bytes and goes as two DWORDs, in memory order.
        ExchangeArray<DWORD>(m_ar, m_bLoading, pvProp, 2);
        break;
    case VT_DATE: {
        COleDateTime& date = *static_cast<COleDateTime*>(pvProp);
        if (m_bLoading) {
            // The status goes ahead of the day number as a LONG, so a null or invalid date comes
            // back as such.
            LONG nStatus = 0;
            m_ar >> nStatus >> date.m_dt;
            date.SetStatus(static_cast<COleDateTime::DateTimeStatus>(nStatus));
        } else {
            m_ar << static_cast<LONG>(date.GetStatus()) << date.m_dt;
        }
        break;
    }
    case VT_VARIANT:
        Exchange<COleVariant>(m_ar, m_bLoading, pvProp);
        break;
    case VT_UI1:
        Exchange<BYTE>(m_ar, m_bLoading, pvProp);
        break;
    case VT_LPSTR:
        Exchange<CString>(m_ar, m_bLoading, pvProp);
        break;
    case VT_KTK_RECT:
        ExchangeArray<LONG>(m_ar, m_bLoading, pvProp, 4);
        break;
    case VT_KTK_SIZE:
        ExchangeArray<LONG>(m_ar, m_bLoading, pvProp, 2);
        break;
    default:
        break;
    }
    return TRUE;
}

BOOL CKTKPropExchangeArchive::ExchangeBlob(LPCTSTR, BYTE*& pData, DWORD& nBytes)
{
    if (!m_bLoading) {
        // The count is written even for an empty blob, since loading reads one in every case.
        m_ar.WriteCount(nBytes);
        if (nBytes)
            m_ar.Write(pData, nBytes);
        return TRUE;
    }
    const DWORD nStored = static_cast<DWORD>(m_ar.ReadCount());
    if (!pData) {
        // malloc(0) may return null, which would look like a failure, so an empty blob still gets
        // one byte. The caller owns the buffer and releases it with free.
        pData = static_cast<BYTE*>(std::malloc(nStored ? nStored : 1));
        if (!pData)
            return FALSE;
        nBytes = nStored;
    } else if (nBytes < nStored) {
        return FALSE;
    }
    return m_ar.Read(pData, nStored) == nStored;
}

BOOL CKTKPropExchangeArchive::ExchangeRuntimeClass(LPCTSTR, CRuntimeClass*& pClass, CRuntimeClass* pDefaultClass)
{
    if (!m_bLoading) {
        m_ar.WriteClass(pClass);
        return TRUE;
    }
    UINT nSchema = 0;
    pClass = m_ar.ReadClass(pDefaultClass, &nSchema);
    // Loading replaces the exchange's schema with the one stored beside the class.
    m_dwSchema = nSchema;
    return TRUE;
}

BOOL CKTKPropExchangeArchive::ExchangeObjectInstance(CObject*& pObject, CRuntimeClass* pObjectRuntime)
{
    if (!CKTKPropExchange::ExchangeObjectInstance(pObject, pObjectRuntime))
        return FALSE;
    // Registers the object in the archive's map, so that references to it from objects serialized
    // later resolve to this instance. Storing and loading both do it, which keeps the map's
    // numbering in step.
    m_ar.MapObject(pObject);
    return TRUE;
}

CArchive* CKTKPropExchangeArchive::GetArchive(LPCTSTR)
{
    return &m_ar;
}

void CKTKPropExchangeArchive::ReleaseArchive(LPCTSTR, CArchive*)
{
}

// The archive is the caller's, which the error reaches.
void CKTKPropExchangeArchive::DiscardArchive(CArchive*)
{
}

CKTKPropExchange* CKTKPropExchangeArchive::GetSection(LPCTSTR)
{
    // The section name leaves no trace in the stream; the new exchange continues at the archive's
    // current position.
    CKTKPropExchangeArchive* pSection = new CKTKPropExchangeArchive(m_ar);
    pSection->InitSection(this);
    return pSection;
}

void CKTKPropExchangeArchive::WriteCount(DWORD dwCount)
{
    m_ar.WriteCount(dwCount);
}

DWORD CKTKPropExchangeArchive::ReadCount()
{
    return static_cast<DWORD>(m_ar.ReadCount());
}

void CKTKPropExchangeArchive::Write(LPCTSTR, const void* lpBuf, UINT nCount)
{
    m_ar.Write(lpBuf, nCount);
}

UINT CKTKPropExchangeArchive::Read(LPCTSTR, void* lpBuf, UINT nCount)
{
    return m_ar.Read(lpBuf, nCount);
}

void CKTKPropExchangeArchive::ExchangeSchema()
{
    if (!m_bLoading) {
        m_ar << kSchemaMarker << m_dwSchema;
        return;
    }
    const UINT nBuffered = static_cast<UINT>(m_ar.m_lpBufMax - m_ar.m_lpBufCur);
    if (nBuffered < sizeof(DWORD)) {
        try {
            // Asks only for what is missing: with one byte buffered, three more. The peek below
            // needs all four bytes in the buffer at once.
            m_ar.FillBuffer(static_cast<UINT>(sizeof(DWORD)) - nBuffered);
        } catch (CArchiveException* e) {
            // Fewer than four bytes left: they cannot hold the marker.
            e->Delete();
            m_dwSchema = kUnmarkedSchema;
            return;
        }
    }
    DWORD dwMarker = 0;
    // Copies without moving m_lpBufCur, so unmarked data keeps these bytes for the next value.
    // memcpy also copes with an unaligned position.
    std::memcpy(&dwMarker, m_ar.m_lpBufCur, sizeof(dwMarker));
    if (dwMarker != kSchemaMarker) {
        m_dwSchema = kUnmarkedSchema;
        return;
    }
    // Only now is the marker consumed, followed by the schema.
    m_ar >> dwMarker >> m_dwSchema;
}
