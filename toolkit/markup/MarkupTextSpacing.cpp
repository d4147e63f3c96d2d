// Text drawn on an output DC with the metrics of a separate attribute DC:
// each character starts where the attribute DC would put it, centred in
// its cell; break characters are not output but widen the gap before the
// next character as the attribute DC measures the words.

#include "toolkit/markup/MarkupDeviceContext.h"

#include <vector>

namespace {

int CharWidth(HDC hDC, const TEXTMETRICW& tm, WCHAR ch)
{
    const BYTE b = LOBYTE(ch);
    INT nWidth = 0;
    if (::IsDBCSLeadByte(b) || !::GetCharWidthA(hDC, b, b, &nWidth))
        nWidth = tm.tmAveCharWidth;
    return nWidth - tm.tmOverhang;
}

} // namespace

void CKTKMarkupDeviceContext::DrawSpacedTextLine(LPCWSTR lpszText, int nLength, const RECT* pRect)
{
    TEXTMETRICW tmOutput{};
    TEXTMETRICW tmAttrib{};
    ::GetTextMetricsW(m_hDC, &tmOutput);
    ::GetTextMetricsW(m_hAttribDC, &tmAttrib);
    const UINT nAlign = ::GetTextAlign(m_hAttribDC);
    POINT ptCurrent{pRect->left, pRect->top};
    if (nAlign & TA_UPDATECP)
        ::GetCurrentPositionEx(m_hDC, &ptCurrent);

    std::vector<WCHAR> output;
    std::vector<INT> spacing;
    int nLeading = 0;
    const auto Previous = [&]() -> int& { return spacing.empty() ? nLeading : spacing.back(); };
    int nPosition = 0; // where the next character starts, by the attribute DC
    int nWordStart = 0; // the first character after the last break
    int nWordOrigin = 0; // the position of that character
    for (int i = 0; i < nLength; ++i) {
        const WCHAR ch = lpszText[i];
        if (LOBYTE(ch) == tmAttrib.tmBreakChar) {
            SIZE size{};
            ::GetTextExtentPoint32W(m_hAttribDC, lpszText + nWordStart, i + 1 - nWordStart, &size);
            const int nEnd = nWordOrigin + size.cx - tmAttrib.tmOverhang;
            Previous() += nEnd - nPosition;
            nPosition = nWordOrigin = nEnd;
            nWordStart = i + 1;
            continue;
        }
        const int nAdvance = CharWidth(m_hAttribDC, tmAttrib, ch);
        const int nHalfDifference = (nAdvance - CharWidth(m_hDC, tmOutput, ch)) / 2;
        Previous() += nHalfDifference;
        output.push_back(ch);
        spacing.push_back(nAdvance - nHalfDifference);
        nPosition += nAdvance;
    }

    int x = ptCurrent.x;
    if ((nAlign & TA_CENTER) == TA_CENTER)
        x += nLeading / 2;
    else if ((nAlign & TA_RIGHT) != TA_RIGHT)
        x += nLeading;
    if (nAlign & TA_UPDATECP)
        ::MoveToEx(m_hDC, x, ptCurrent.y, nullptr);
    ::ExtTextOutW(m_hDC, x, pRect->top, 0, pRect, output.data(), static_cast<UINT>(output.size()), spacing.data());
}
