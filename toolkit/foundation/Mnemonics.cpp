/*
 * Strips mnemonic ampersands from text, either in a CString or within the caller's own buffer.
 */
#include "toolkit/foundation/Mnemonics.h"

void KTKStripAmpersands(CString& rString)
{
    for (int i = 0; i < rString.GetLength(); ++i) {
        if (rString[i] == L'&')
            rString.Delete(i);
    }
}

void KTKStripAmpersandsInPlace(LPTSTR lpszText)
{
    if (!lpszText || lpszText == reinterpret_cast<LPTSTR>(static_cast<INT_PTR>(-1)))
        return;
    LPTSTR lpszOut = lpszText;
    for (LPCTSTR lpszIn = lpszText; *lpszIn; ++lpszIn) {
        // lpszOut never gets ahead of lpszIn, so only characters already read are overwritten.
        if (*lpszIn != L'&' || lpszIn[1] == L'&')
            *lpszOut++ = *lpszIn;
    }
    *lpszOut = L'\0';
}
