/*
 * Builds menu captions with a digit as mnemonic while ampersands in the text stay plain
 * characters.
 */
#include "toolkit/commandbars/NumberCaption.h"

CString KTKNumberCaption(const CString& strText, int n)
{
    CString strEscaped = strText;
    // "R&D" with n = 3 becomes "&3 R&&D", which a menu shows as 3 R&D.
    strEscaped.Replace(L"&", L"&&");
    CString strCaption;
    if (n == 0)
        strCaption = strEscaped;
    else if (n < 10)
        strCaption.Format(L"&%i %s", n, static_cast<LPCWSTR>(strEscaped));
    else if (n == 10)
        strCaption.Format(L"1&0 %s", static_cast<LPCWSTR>(strEscaped));
    else
        strCaption.Format(L"%i %s", n, static_cast<LPCWSTR>(strEscaped));
    return strCaption;
}
