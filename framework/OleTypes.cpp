/*
 * Wraps the system's date and variant routines in value types and moves variants through an
 * archive. Failed copies and conversions in COleVariant become exceptions through CheckError,
 * while COleDateTime records failure in its status. COleVariant constructors call VariantInit
 * before anything else, since the assignments they go on to use clear the old value first. The two
 * archive operators mirror each other: the type word read back selects the layout in which the
 * value was written.
 */
#include "framework/OleTypes.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>

namespace {

// Any success code passes, S_FALSE included; running out of memory gets its own exception type,
// other failures carry their HRESULT.
void CheckError(HRESULT hr)
{
    if (SUCCEEDED(hr))
        return;
    if (hr == E_OUTOFMEMORY)
        AfxThrowMemoryException();
    AfxThrowOleException(hr);
}

// A null text becomes an empty BSTR, not a null one, and the caller owns the result.
BSTR AllocText(LPCTSTR text)
{
    BSTR bstr = SysAllocString(text ? text : L"");
    if (!bstr)
        AfxThrowMemoryException();
    return bstr;
}

// Texts are read in chunks so that a damaged count cannot demand more
// memory than the data holds.
constexpr DWORD kTextChunk = 0x20000;

} // namespace

// ---- COleDateTime ----

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc)
{
    m_status = SystemTimeToVariantTime(const_cast<SYSTEMTIME*>(&systimeSrc), &m_dt) ? valid : invalid;
}

// m_dt changes only on success, so a refused date keeps the old day count beside the invalid
// status.
int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    m_status = invalid;
    // The system routine accepts some parts out of range; ours do not.
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 || nHour > 23
        || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59)
        return m_status;
    SYSTEMTIME st {};
    st.wYear = static_cast<WORD>(nYear);
    st.wMonth = static_cast<WORD>(nMonth);
    st.wDay = static_cast<WORD>(nDay);
    st.wHour = static_cast<WORD>(nHour);
    st.wMinute = static_cast<WORD>(nMin);
    st.wSecond = static_cast<WORD>(nSec);
    DATE date = 0;
    if (!SystemTimeToVariantTime(&st, &date))
        return m_status;
    // A day past the month's end must not roll into the next month.
    SYSTEMTIME back {};
    // The date is converted back and compared: had 31 April become 1 May, month 5 would differ
    // from 4 and the date would be refused.
    if (!VariantTimeToSystemTime(date, &back) || back.wMonth != st.wMonth || back.wDay != st.wDay)
        return m_status;
    m_dt = date;
    m_status = valid;
    return m_status;
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& sysTime) const
{
    // With any status but valid nothing is converted; a valid status can still fail here when m_dt
    // lies outside the system's range.
    return m_status == valid && VariantTimeToSystemTime(m_dt, &sysTime);
}

int COleDateTime::GetYear() const
{
    SYSTEMTIME st;
    // The value -1 marks failure, and st is read only after a successful conversion; the other
    // getters work alike.
    return GetAsSystemTime(st) ? st.wYear : -1;
}

int COleDateTime::GetMonth() const
{
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wMonth : -1;
}

int COleDateTime::GetDay() const
{
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wDay : -1;
}

int COleDateTime::GetHour() const
{
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wHour : -1;
}

int COleDateTime::GetMinute() const
{
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wMinute : -1;
}

int COleDateTime::GetSecond() const
{
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wSecond : -1;
}

CString COleDateTime::Format(LPCTSTR pFormat) const
{
    if (m_status == null)
        return CString();
    SYSTEMTIME st;
    if (!GetAsSystemTime(st))
        return CString(L"Invalid DateTime");
    std::tm tm {};
    // The tm structure counts years from 1900 and months from 0: March 2024 gives 124 and 2. The
    // weekday needs no shift, as both structures count from Sunday as 0.
    tm.tm_year = st.wYear - 1900;
    tm.tm_mon = st.wMonth - 1;
    tm.tm_mday = st.wDay;
    tm.tm_hour = st.wHour;
    tm.tm_min = st.wMinute;
    tm.tm_sec = st.wSecond;
    tm.tm_wday = st.wDayOfWeek;
    tm.tm_isdst = -1;
    wchar_t text[256];
    // wcsftime returns 0 when the text with its terminator does not fit in 256 characters; the
    // result is then an empty string.
    size_t length = std::wcsftime(text, sizeof(text) / sizeof(text[0]), pFormat ? pFormat : L"", &tm);
    return CString(text, static_cast<int>(length));
}

// ---- COleVariant ----

COleVariant::COleVariant(const VARIANT& varSrc)
{
    VariantInit(this);
    // VariantCopy frees what the target holds before copying, so the target must already be
    // initialised. It duplicates a BSTR and adds a reference to an interface pointer.
    CheckError(VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
}

COleVariant::COleVariant(const COleVariant& varSrc)
    : tagVARIANT()
{
    VariantInit(this);
    CheckError(VariantCopy(this, const_cast<COleVariant*>(&varSrc)));
}

COleVariant::COleVariant(LPCTSTR lpszSrc)
{
    VariantInit(this);
    *this = lpszSrc;
}

COleVariant::COleVariant(const CString& strSrc)
    : COleVariant(strSrc.GetString())
{
}

COleVariant::COleVariant(BYTE nSrc)
{
    VariantInit(this);
    *this = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    // VARIANT_TRUE is -1, so a nonzero number such as 1 is normalised rather than stored. Any
    // vtSrc other than VT_BOOL gives VT_I2.
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        *this = nSrc;
    }
}

COleVariant::COleVariant(long lSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (vtSrc == VT_ERROR) {
        vt = VT_ERROR;
        scode = lSrc;
    } else {
        *this = lSrc;
    }
}

COleVariant::COleVariant(float fltSrc)
{
    VariantInit(this);
    *this = fltSrc;
}

COleVariant::COleVariant(double dblSrc)
{
    VariantInit(this);
    *this = dblSrc;
}

COleVariant::COleVariant(const COleDateTime& dateSrc)
{
    VariantInit(this);
    *this = dateSrc;
}

const COleVariant& COleVariant::operator=(const VARIANT& varSrc)
{
    if (&varSrc != this)
        CheckError(VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
    return *this;
}

const COleVariant& COleVariant::operator=(const COleVariant& varSrc)
{
    // The cast selects the VARIANT overload; without it this operator would call itself without
    // end.
    return *this = static_cast<const VARIANT&>(varSrc);
}

const COleVariant& COleVariant::operator=(LPCTSTR lpszSrc)
{
    // The text may live in this variant.
    BSTR text = AllocText(lpszSrc);
    // Cleared only after the allocation, so a failure there leaves the old value in place.
    Clear();
    vt = VT_BSTR;
    bstrVal = text;
    return *this;
}

const COleVariant& COleVariant::operator=(const CString& strSrc)
{
    // Passing a plain pointer ends the text at the first embedded zero.
    return *this = strSrc.GetString();
}

const COleVariant& COleVariant::operator=(BYTE nSrc)
{
    Clear();
    vt = VT_UI1;
    bVal = nSrc;
    return *this;
}

const COleVariant& COleVariant::operator=(short nSrc)
{
    Clear();
    vt = VT_I2;
    iVal = nSrc;
    return *this;
}

const COleVariant& COleVariant::operator=(long lSrc)
{
    Clear();
    vt = VT_I4;
    lVal = lSrc;
    return *this;
}

const COleVariant& COleVariant::operator=(float fltSrc)
{
    Clear();
    vt = VT_R4;
    fltVal = fltSrc;
    return *this;
}

const COleVariant& COleVariant::operator=(double dblSrc)
{
    Clear();
    vt = VT_R8;
    dblVal = dblSrc;
    return *this;
}

const COleVariant& COleVariant::operator=(const COleDateTime& dateSrc)
{
    Clear();
    vt = VT_DATE;
    // The day count alone is taken; the variant has no place for the status.
    date = dateSrc.m_dt;
    return *this;
}

// Types must match exactly: 5 as VT_I2 and 5 as VT_I4 differ. Signed and unsigned types share a
// case because equal bits mean equal values. Types without a case, such as arrays, are unequal
// unless both sides are the same object.
BOOL COleVariant::operator==(const VARIANT& varSrc) const
{
    if (&varSrc == this)
        return TRUE;
    if (varSrc.vt != vt)
        return FALSE;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
        return TRUE;
    case VT_BOOL:
        return varSrc.boolVal == boolVal;
    case VT_I1:
    case VT_UI1:
        return varSrc.bVal == bVal;
    case VT_I2:
    case VT_UI2:
        return varSrc.iVal == iVal;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR:
        return varSrc.lVal == lVal;
    case VT_I8:
    case VT_UI8:
    case VT_CY:
        return varSrc.llVal == llVal;
    case VT_R4:
        return varSrc.fltVal == fltVal;
    case VT_R8:
    case VT_DATE:
        return varSrc.dblVal == dblVal;
    case VT_BSTR: {
        UINT length = SysStringByteLen(bstrVal);
        return SysStringByteLen(varSrc.bstrVal) == length && std::memcmp(varSrc.bstrVal, bstrVal, length) == 0;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return varSrc.punkVal == punkVal;
    default:
        return FALSE;
    }
}

void COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc)
{
    if (!pSrc)
        pSrc = this;
    // Converting in place to the type already held is skipped; with another variant as source the
    // call is needed even when the types match, to copy the value.
    if (pSrc != this || vartype != vt)
        CheckError(VariantChangeType(this, pSrc, 0, vartype));
}

VARIANT COleVariant::Detach()
{
    VARIANT result = *this;
    // The type is reset without VariantClear, which would free the text or release the interface
    // the caller now owns.
    vt = VT_EMPTY;
    return result;
}

// ---- archive form ----

CArchive& operator<<(CArchive& ar, const COleVariant& varSrc)
{
    ar << static_cast<WORD>(varSrc.vt);
    switch (varSrc.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return ar;
    case VT_BOOL:
        return ar << static_cast<WORD>(varSrc.boolVal);
    case VT_I1:
        return ar << varSrc.cVal;
    case VT_UI1:
        return ar << varSrc.bVal;
    case VT_I2:
        // A value of -1 goes out as 0xFFFF; loading fills uiVal, which shares its storage with
        // iVal, so -1 comes back.
        return ar << static_cast<WORD>(varSrc.iVal);
    case VT_UI2:
        return ar << varSrc.uiVal;
    case VT_I4:
    case VT_INT:
        return ar << static_cast<LONG>(varSrc.lVal);
    case VT_UI4:
    case VT_UINT:
        return ar << static_cast<DWORD>(varSrc.ulVal);
    case VT_ERROR:
        return ar << static_cast<LONG>(varSrc.scode);
    case VT_I8:
        return ar << static_cast<LONGLONG>(varSrc.llVal);
    case VT_UI8:
        return ar << static_cast<ULONGLONG>(varSrc.ullVal);
    case VT_CY:
        return ar << static_cast<DWORD>(varSrc.cyVal.Lo) << static_cast<LONG>(varSrc.cyVal.Hi);
    case VT_R4:
        return ar << varSrc.fltVal;
    case VT_R8:
        return ar << varSrc.dblVal;
    case VT_DATE:
        return ar << static_cast<double>(varSrc.date);
    case VT_BSTR: {
        // A null text counts 0 bytes and so loads as an empty, non-null BSTR.
        DWORD length = SysStringByteLen(varSrc.bstrVal);
        ar << length;
        ar.Write(varSrc.bstrVal, length);
        return ar;
    }
    default:
        AfxThrowOleException(DISP_E_BADVARTYPE);
    }
}

CArchive& operator>>(CArchive& ar, COleVariant& varSrc)
{
    // The target is emptied first and filled only at the end, so an exception on the way leaves it
    // empty.
    varSrc.Clear();
    WORD type;
    ar >> type;
    VARIANT value;
    VariantInit(&value);
    switch (type) {
    case VT_EMPTY:
    case VT_NULL:
        break;
    case VT_BOOL: {
        WORD w;
        ar >> w;
        value.boolVal = static_cast<VARIANT_BOOL>(w);
        break;
    }
    case VT_I1:
        ar >> value.cVal;
        break;
    case VT_UI1:
        ar >> value.bVal;
        break;
    case VT_I2:
    case VT_UI2:
        ar >> value.uiVal;
        break;
    case VT_I4:
    case VT_INT:
    case VT_ERROR: {
        LONG l;
        ar >> l;
        value.lVal = l;
        break;
    }
    case VT_UI4:
    case VT_UINT: {
        DWORD d;
        ar >> d;
        value.ulVal = d;
        break;
    }
    case VT_I8:
    case VT_UI8: {
        ULONGLONG q;
        ar >> q;
        value.ullVal = q;
        break;
    }
    case VT_CY: {
        DWORD lo;
        LONG hi;
        ar >> lo >> hi;
        value.cyVal.Lo = lo;
        value.cyVal.Hi = hi;
        break;
    }
    case VT_R4:
        ar >> value.fltVal;
        break;
    case VT_R8:
        ar >> value.dblVal;
        break;
    case VT_DATE: {
        double d;
        ar >> d;
        value.date = d;
        break;
    }
    case VT_BSTR: {
        DWORD length;
        ar >> length;
        std::string bytes;
        while (bytes.size() < length) {
            // The buffer grows just ahead of each read: a count of 0x30000 is taken as 0x20000 and
            // then 0x10000 bytes.
            size_t chunk = std::min<size_t>(kTextChunk, length - bytes.size());
            size_t old = bytes.size();
            bytes.resize(old + chunk);
            ar.EnsureRead(bytes.data() + old, static_cast<UINT>(chunk));
        }
        value.bstrVal = SysAllocStringByteLen(bytes.data(), length);
        if (!value.bstrVal)
            AfxThrowMemoryException();
        break;
    }
    default:
        AfxThrowOleException(DISP_E_BADVARTYPE);
    }
    // The type is set once the value is complete; the plain VARIANT assignment below then passes
    // ownership of a BSTR to varSrc without another copy.
    value.vt = type;
    *static_cast<VARIANT*>(&varSrc) = value;
    return ar;
}
