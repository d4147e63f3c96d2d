#pragma once
// OLE value types: COleDateTime (a day count with a status) and COleVariant
// (an owning VARIANT) with its archive form. Currency is the system's CY
// (two 32-bit halves, Lo then Hi).

#include "framework/Archive.h"
#include "framework/String.h"

#include <windows.h>
#include <oleauto.h>

typedef const VARIANT* LPCVARIANT;

// Days since 30 December 1899; the fraction is the time of day.
class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(DATE dtSrc) : m_dt(dtSrc) {}
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    explicit COleDateTime(const SYSTEMTIME& systimeSrc);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator DATE() const { return m_dt; }

    // Calendar parts the system accepts make a valid date (result 0);
    // anything else leaves the status invalid (result 1).
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

    // Calendar parts of a valid date, to the nearest second; -1 otherwise.
    BOOL GetAsSystemTime(SYSTEMTIME& sysTime) const;
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;

    // strftime formatting of a valid date; "" for a null date and
    // "Invalid DateTime" for an invalid one.
    CString Format(LPCTSTR pFormat) const;

    bool operator==(const COleDateTime& date) const { return m_status == date.m_status && m_dt == date.m_dt; }
    bool operator!=(const COleDateTime& date) const { return !(*this == date); }

    DATE m_dt = 0;
    DateTimeStatus m_status = valid;
};

class COleVariant : public tagVARIANT {
public:
    COleVariant() { VariantInit(this); }
    COleVariant(const VARIANT& varSrc);
    COleVariant(const COleVariant& varSrc);
    COleVariant(LPCTSTR lpszSrc);
    COleVariant(const CString& strSrc);
    COleVariant(BYTE nSrc);
    // vtSrc: VT_I2 or VT_BOOL.
    COleVariant(short nSrc, VARTYPE vtSrc = VT_I2);
    // vtSrc: VT_I4, VT_ERROR or VT_BOOL.
    COleVariant(long lSrc, VARTYPE vtSrc = VT_I4);
    COleVariant(float fltSrc);
    COleVariant(double dblSrc);
    COleVariant(const COleDateTime& dateSrc);
    ~COleVariant() { VariantClear(this); }

    // Failures throw COleException (CMemoryException when out of memory).
    const COleVariant& operator=(const VARIANT& varSrc);
    const COleVariant& operator=(const COleVariant& varSrc);
    const COleVariant& operator=(LPCTSTR lpszSrc);
    const COleVariant& operator=(const CString& strSrc);
    const COleVariant& operator=(BYTE nSrc);
    const COleVariant& operator=(short nSrc);
    const COleVariant& operator=(long lSrc);
    const COleVariant& operator=(float fltSrc);
    const COleVariant& operator=(double dblSrc);
    const COleVariant& operator=(const COleDateTime& dateSrc);

    // Same type and same value (texts compared byte for byte).
    BOOL operator==(const VARIANT& varSrc) const;
    BOOL operator!=(const VARIANT& varSrc) const { return !(*this == varSrc); }

    void Clear() { VariantClear(this); }
    // Converts in place, or from pSrc; throws COleException on failure.
    void ChangeType(VARTYPE vartype, LPVARIANT pSrc = nullptr);
    // Hands the VARIANT over to the caller; this one becomes empty.
    VARIANT Detach();

    operator LPVARIANT() { return this; }
    operator LPCVARIANT() const { return this; }
};

// The archive form: the 16-bit type, then the value (BOOL and 16-bit types
// as 16 bits, 32-bit types as 32, currency Lo then Hi, dates and doubles as
// 8 bytes, texts as a 32-bit byte count and the UTF-16 bytes, nothing for
// empty and null). Other types throw COleException (DISP_E_BADVARTYPE).
CArchive& operator<<(CArchive& ar, const COleVariant& varSrc);
CArchive& operator>>(CArchive& ar, COleVariant& varSrc);
