// The text forms of exchanged values, as INI files keep them.
#include "toolkit/foundation/PropExchange.h"

#include <cmath>
#include <cstring>
#include <cwchar>

#include "framework/Exceptions.h"

namespace {

// Reads "\\", "\n", "\r" and "\t" in one pass, so every stored text comes
// back as it was escaped; other backslashes stay as they are.
CString Unescape(const CString& strValue)
{
    CString strResult;
    const int nLength = strValue.GetLength();
    for (int i = 0; i < nLength; ++i) {
        const wchar_t ch = strValue.GetAt(i);
        // A backslash at the very end has no partner and is kept.
        if (ch != L'\\' || i + 1 == nLength) {
            strResult.AppendChar(ch);
            continue;
        }
        const wchar_t chNext = strValue.GetAt(i + 1);
        switch (chNext) {
        case L'\\':
            strResult.AppendChar(L'\\');
            break;
        case L'n':
            strResult.AppendChar(L'\n');
            break;
        case L'r':
            strResult.AppendChar(L'\r');
            break;
        case L't':
            strResult.AppendChar(L'\t');
            break;
        default:
            // An unknown pair such as "\q" keeps both characters.
            strResult.AppendChar(ch);
            strResult.AppendChar(chNext);
            break;
        }
        // Skips the second character of the pair so that it cannot start another. Two backslashes
        // and an "n" thus become one backslash and an "n", not a backslash and a line break.
        ++i;
    }
    return strResult;
}

// Works on the low bytes of a 32-bit value. The short -2 is stored as "65534", and loading copies
// the low two bytes, 0xFFFE, which are -2 again. Text without a number loads as 0 and still
// returns TRUE.
BOOL IntegerText(CString& strValue, VARTYPE vtProp, void* pvProp, BOOL bLoading)
{
    const int nSize = CKTKPropExchange::GetVarTypeSize(vtProp);
    if (bLoading) {
        const long nValue = std::wcstol(strValue, nullptr, 10);
        std::memcpy(pvProp, &nValue, nSize);
    } else {
        DWORD dwValue = 0;
        std::memcpy(&dwValue, pvProp, nSize);
        strValue.Format(L"%i", static_cast<int>(dwValue));
    }
    return TRUE;
}

BOOL FloatText(CString& strValue, VARTYPE vtProp, void* pvProp, BOOL bLoading)
{
    if (bLoading) {
        const double fValue = std::wcstod(strValue, nullptr);
        if (vtProp == VT_R4)
            *static_cast<float*>(pvProp) = static_cast<float>(fValue);
        else
            *static_cast<double*>(pvProp) = fValue;
    } else {
        // %g keeps six significant digits: 1234567.0 is stored as "1.23457e+06".
        strValue.Format(L"%g", vtProp == VT_R4 ? *static_cast<float*>(pvProp) : *static_cast<double*>(pvProp));
    }
    return TRUE;
}

} // namespace

void CKTKPropExchange::EscapeString(CString& strValue)
{
    if (m_bLoading) {
        if (strValue.Find(L'\\') >= 0)
            strValue = Unescape(strValue);
        return;
    }
    // Backslashes go first. If they came last, the one just added for a line break would be
    // doubled, and loading would give a backslash and an "n".
    strValue.Replace(L"\\", L"\\\\");
    strValue.Replace(L"\n", L"\\n");
    strValue.Replace(L"\r", L"\\r");
    strValue.Replace(L"\t", L"\\t");
}

// The text has the day before the month, in both directions: 5 March 2024 is "2024-05-03". When
// loading, FALSE means the text is neither a date nor a time, and the date is left untouched.
BOOL CKTKPropExchange::ExchangePropDateText(CString& strValue, COleDateTime& date)
{
    if (!m_bLoading) {
        if (date.GetStatus() != COleDateTime::valid) {
            strValue = date.Format(L"");
            return TRUE;
        }
        // A day number whose whole part is zero is a time alone: 0.75 gives "18:00:00". A later
        // day at midnight is written as a date alone.
        if (std::trunc(date.m_dt) == 0)
            strValue = date.Format(L"%H:%M:%S");
        else if (date.GetHour() == 0 && date.GetMinute() == 0 && date.GetSecond() == 0)
            strValue = date.Format(L"%Y-%d-%m");
        else
            strValue = date.Format(L"%Y-%d-%mT%H:%M:%S");
        return TRUE;
    }

    unsigned short nYear = 0, nDay = 0, nMonth = 0, nHour = 0, nMinute = 0, nSecond = 0;
    const int nDateParts =
        std::swscanf(strValue, L"%hu-%hu-%huT%hu:%hu:%hu", &nYear, &nDay, &nMonth, &nHour, &nMinute, &nSecond);
    // Three parts are a date, five a date with hour and minute, six add the seconds. Other counts
    // fall through to the time form, where "18:30" stopped after one part.
    if (nDateParts == 3 || nDateParts == 5 || nDateParts == 6) {
        COleDateTime parsed;
        parsed.SetDateTime(nYear, nMonth, nDay, nHour, nMinute, nSecond);
        // Each field must come back as it was read, so a date that does not exist, such as 31
        // February, is refused rather than shifted.
        if (parsed.GetStatus() != COleDateTime::valid || parsed.GetYear() != nYear || parsed.GetMonth() != nMonth
            || parsed.GetDay() != nDay || parsed.GetHour() != nHour || parsed.GetMinute() != nMinute
            || parsed.GetSecond() != nSecond)
            return FALSE;
        date = parsed;
        return TRUE;
    }
    // A text without seconds leaves nSecond unset by the scan, so it has to start at zero.
    nHour = nMinute = nSecond = 0;
    const int nTimeParts = std::swscanf(strValue, L"%hu:%hu:%hu", &nHour, &nMinute, &nSecond);
    if (nTimeParts != 2 && nTimeParts != 3)
        return FALSE;
    // The time becomes a fraction of a day: "18:30" is 66600 / 86400, about 0.7708.
    date.m_dt = (nHour * 3600.0 + nMinute * 60.0 + nSecond) / 86400.0;
    date.SetStatus(COleDateTime::valid);
    return TRUE;
}

// Storing fills strValue from the property; loading parses strValue and may change it on the way.
// Only rectangles and sizes use pvDefault here, when their text does not parse.
BOOL CKTKPropExchange::ExchangePropText(CString& strValue, VARTYPE vtProp, void* pvProp, const void* pvDefault)
{
    switch (vtProp) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_UI1:
        return IntegerText(strValue, vtProp, pvProp, m_bLoading);
    case VT_R4:
    case VT_R8:
        return FloatText(strValue, vtProp, pvProp, m_bLoading);
    case VT_DATE:
        return ExchangePropDateText(strValue, *static_cast<COleDateTime*>(pvProp));
    // The text does not record the variant's type. Loading yields a date if the text reads as one,
    // else a string: the number 42 comes back as the string "42", and the string "12:30" as a
    // time.
    case VT_VARIANT: {
        COleVariant& var = *static_cast<COleVariant*>(pvProp);
        try {
            if (m_bLoading) {
                COleDateTime date;
                if (ExchangePropDateText(strValue, date))
                    var = date;
                else
                    var = strValue;
                return TRUE;
            }
            // Dates bypass VariantChangeType, whose text depends on the user's locale and might
            // not be read back by ExchangePropDateText.
            if (var.vt == VT_DATE) {
                COleDateTime date(var.date);
                return ExchangePropDateText(strValue, date);
            }
            COleVariant text;
            if (FAILED(::VariantChangeType(&text, &var, 0, VT_BSTR)))
                return FALSE;
            strValue = text.bstrVal;
        } catch (CException* e) {
            // Variant operations can throw; the exception ends here and becomes a plain FALSE.
            e->Delete();
            return FALSE;
        }
        return TRUE;
    }
    case VT_LPSTR:
        if (m_bLoading) {
            EscapeString(strValue);
            *static_cast<CString*>(pvProp) = strValue;
        } else {
            // Escapes a copy, so storing leaves the property itself unchanged.
            strValue = *static_cast<CString*>(pvProp);
            EscapeString(strValue);
        }
        return TRUE;
    case VT_KTK_RECT: {
        RECT& rc = *static_cast<RECT*>(pvProp);
        if (!m_bLoading) {
            strValue.Format(L"%i, %i, %i, %i", static_cast<int>(rc.left), static_cast<int>(rc.top),
                            static_cast<int>(rc.right), static_cast<int>(rc.bottom));
            return TRUE;
        }
        int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
        // The rectangle is assigned only after all four numbers are read, so a partial text never
        // mixes with old values.
        if (std::swscanf(strValue, L"%i, %i, %i, %i", &nLeft, &nTop, &nRight, &nBottom) != 4)
            return LoadDefault(vtProp, pvProp, pvDefault);
        rc = RECT{nLeft, nTop, nRight, nBottom};
        return TRUE;
    }
    case VT_KTK_SIZE: {
        SIZE& size = *static_cast<SIZE*>(pvProp);
        if (!m_bLoading) {
            strValue.Format(L"%i, %i", static_cast<int>(size.cx), static_cast<int>(size.cy));
            return TRUE;
        }
        int cx = 0, cy = 0;
        if (std::swscanf(strValue, L"%i, %i", &cx, &cy) != 2)
            return LoadDefault(vtProp, pvProp, pvDefault);
        size = SIZE{cx, cy};
        return TRUE;
    }
    // Types without a text form, such as VT_CY, are refused.
    default:
        return FALSE;
    }
}
