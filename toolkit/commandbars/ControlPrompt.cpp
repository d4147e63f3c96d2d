/*
 * Cuts a newline-separated prompt into its texts and fills in those left out.
 */
#include "toolkit/commandbars/ControlPrompt.h"

namespace {

// Counts parts from 0; a part beyond the last newline is empty.
CString Part(const CString& strText, int nPart)
{
    int nStart = 0;
    for (int i = 0; i < nPart; ++i) {
        const int nNewline = strText.Find(L'\n', nStart);
        if (nNewline < 0)
            return CString();
        nStart = nNewline + 1;
    }
    const int nEnd = strText.Find(L'\n', nStart);
    return nEnd < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nEnd - nStart);
}

} // namespace

bool KTKSplitPrompt(const CString& strPrompt, KTKPromptParts& parts)
{
    if (strPrompt.IsEmpty())
        return false;
    if (strPrompt.Find(L'\n') < 0) {
        parts.strDescription = strPrompt;
        parts.strTooltip = strPrompt;
    } else {
        parts.strDescription = Part(strPrompt, 0);
        parts.strTooltip = Part(strPrompt, 1);
    }
    // For "Open a file\nOpen" there is no part 2, so the caption becomes the tooltip "Open", and
    // the keyboard tip stays empty.
    parts.strCaption = Part(strPrompt, 2);
    if (parts.strCaption.IsEmpty())
        parts.strCaption = parts.strTooltip;
    parts.strKeyboardTip = Part(strPrompt, 3);
    return true;
}
