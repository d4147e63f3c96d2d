/*
 * Reads the path language in one pass from left to right and appends the points it describes to
 * the builder's arrays. Parse takes a command letter, then reads numbers for it until MoreNumbers
 * finds none, so one letter can serve several segments. All the helpers share the read position
 * m_nPos, and the current point, figure start and last control point carry over from command to
 * command. Any error leaves through Fail, which throws and never returns.
 */
#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupPathData.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>
#include <cwctype>

namespace {

BOOL IsWhiteSpace(WCHAR ch)
{
    return ch == L' ' || ch == L'\t' || ch == L'\r' || ch == L'\n';
}

BOOL IsDigit(WCHAR ch)
{
    return ch >= L'0' && ch <= L'9';
}

// Numbers and the points that relative commands add up stay within the
// path coordinate range, so that no coordinate turns infinite or leaves the
// whole pixels it is drawn at.
float ClampCoordinate(float f)
{
    constexpr float fMax = static_cast<float>(kMarkupMaxPathCoordinate);
    // A very long run of digits can overflow to infinity in ReadNumber; the clamp brings that back
    // to the limit as well.
    return std::clamp(f, -fMax, fMax);
}

} // namespace

void CKTKMarkupPathBuilder::Fail() const
{
    WCHAR szMessage[64];
    swprintf(szMessage, _countof(szMessage), L"Unexpected token encountered at position '%i'", m_nPos);
    if (m_pBuilder)
        m_pBuilder->ThrowBuilderException(L"%ls", szMessage);
    // Outside a build the same error is raised, so that a caller catching
    // builder errors sees it rather than a memory exception.
    throw new CKTKMarkupBuilderException(szMessage);
}

void CKTKMarkupPathBuilder::EnsureFigure()
{
    // After a close no figure is open, but a drawing command may follow without a move. It then
    // needs a start point of its own, which is the start of the figure just closed.
    if (m_bFigureOpen)
        return;
    AddStartPoint(m_ptStart.x, m_ptStart.y);
    m_bFigureOpen = TRUE;
}

void CKTKMarkupPathBuilder::SkipWhiteSpace()
{
    while (m_nPos < m_nLength && IsWhiteSpace(m_lpszText[m_nPos]))
        ++m_nPos;
}

BOOL CKTKMarkupPathBuilder::IsNumberAt(int nPos) const
{
    if (nPos >= m_nLength)
        return FALSE;
    const WCHAR ch = m_lpszText[nPos];
    // Tests only how a number may begin. A lone sign or dot passes here and fails later in
    // ReadNumber, for want of digits.
    return IsDigit(ch) || ch == L'+' || ch == L'-' || ch == L'.';
}

BOOL CKTKMarkupPathBuilder::MoreNumbers()
{
    SkipWhiteSpace();
    int nPos = m_nPos;
    if (nPos < m_nLength && m_lpszText[nPos] == L',') {
        ++nPos;
        while (nPos < m_nLength && IsWhiteSpace(m_lpszText[nPos]))
            ++nPos;
        // A comma promises another number, so "L1,2,Z" is an error. The position moves up first,
        // so that the message points at what follows the comma.
        if (!IsNumberAt(nPos)) {
            m_nPos = nPos;
            Fail();
        }
        return TRUE;
    }
    return IsNumberAt(nPos);
}

float CKTKMarkupPathBuilder::ReadNumber(BOOL bFirst)
{
    SkipWhiteSpace();
    // A comma may stand between numbers but not between a command letter and its first number:
    // "L,1" fails for lack of digits.
    if (!bFirst && m_nPos < m_nLength && m_lpszText[m_nPos] == L',') {
        ++m_nPos;
        SkipWhiteSpace();
    }
    BOOL bNegative = FALSE;
    if (m_nPos < m_nLength && (m_lpszText[m_nPos] == L'+' || m_lpszText[m_nPos] == L'-'))
        bNegative = m_lpszText[m_nPos++] == L'-';
    // Digits on either side of the dot are enough, so "5." and ".5" are both numbers. Reading
    // stops at the first character that doesn't fit, which lets numbers touch: "1-2" gives 1 and
    // -2, "1.5.5" gives 1.5 and 0.5.
    BOOL bDigits = FALSE;
    float fValue = 0.0f;
    while (m_nPos < m_nLength && IsDigit(m_lpszText[m_nPos])) {
        fValue = fValue * 10.0f + static_cast<float>(m_lpszText[m_nPos++] - L'0');
        bDigits = TRUE;
    }
    if (m_nPos < m_nLength && m_lpszText[m_nPos] == L'.') {
        ++m_nPos;
        float fFactor = 1.0f;
        while (m_nPos < m_nLength && IsDigit(m_lpszText[m_nPos])) {
            // Each further digit weighs a tenth of the one before: "1.25" is 1 + 2 * 0.1 + 5 *
            // 0.01.
            fFactor /= 10.0f;
            fValue += static_cast<float>(m_lpszText[m_nPos++] - L'0') * fFactor;
            bDigits = TRUE;
        }
    }
    if (!bDigits)
        Fail();
    return ClampCoordinate(bNegative ? -fValue : fValue);
}

MARKUP_POINTF CKTKMarkupPathBuilder::ReadPoint(BOOL bFirst, BOOL bRelative, const MARKUP_POINTF& ptBase)
{
    MARKUP_POINTF pt;
    pt.x = ReadNumber(bFirst);
    pt.y = ReadNumber(FALSE);
    if (bRelative) {
        pt.x = ClampCoordinate(pt.x + ptBase.x);
        pt.y = ClampCoordinate(pt.y + ptBase.y);
    }
    return pt;
}

void CKTKMarkupPathBuilder::Parse(LPCWSTR lpszText, int nLength, CKTKMarkupBuilder* pBuilder)
{
    m_lpszText = lpszText;
    m_nLength = nLength;
    m_nPos = 0;
    m_pBuilder = pBuilder;
    m_bFigureOpen = FALSE;
    m_points.clear();
    m_types.clear();
    m_ptControl = m_ptCurrent = m_ptStart = {0.0f, 0.0f};
    BOOL bMoved = FALSE;
    WCHAR chPrevious = 0;
    for (;;) {
        SkipWhiteSpace();
        if (m_nPos >= m_nLength)
            break;
        const WCHAR ch = m_lpszText[m_nPos++];
        // The fill rule is accepted only before the first move; a later 'F' ends in the default
        // case and fails.
        if (!bMoved && ch == L'F') {
            SkipWhiteSpace();
            if (m_nPos >= m_nLength || (m_lpszText[m_nPos] != L'0' && m_lpszText[m_nPos] != L'1'))
                Fail();
            m_nFillRule = m_lpszText[m_nPos++] - L'0';
            continue;
        }
        if (!bMoved && ch != L'M' && ch != L'm')
            Fail();
        m_chCommand = ch;
        // A lowercase letter makes the command's coordinates relative to the current point.
        const BOOL bRelative = std::iswlower(ch) != 0;
        BOOL bFirst = TRUE;
        switch (std::towupper(ch)) {
        case L'M':
            // The current point starts at (0, 0), so a leading "m5,5" means the same as "M5,5".
            m_ptCurrent = m_ptStart = ReadPoint(TRUE, bRelative, m_ptCurrent);
            AddStartPoint(m_ptCurrent.x, m_ptCurrent.y);
            m_bFigureOpen = TRUE;
            bMoved = TRUE;
            // Further pairs after a move are lines, and m_ptStart stays at the first pair: after
            // "M0,0 10,0 10,10 Z" the current point is (0, 0) again.
            while (MoreNumbers()) {
                m_ptCurrent = ReadPoint(FALSE, bRelative, m_ptCurrent);
                AddLinePoint(m_ptCurrent.x, m_ptCurrent.y);
            }
            break;
        case L'L':
            EnsureFigure();
            do {
                m_ptCurrent = ReadPoint(bFirst, bRelative, m_ptCurrent);
                AddLinePoint(m_ptCurrent.x, m_ptCurrent.y);
                bFirst = FALSE;
            } while (MoreNumbers());
            break;
        case L'H':
        case L'V':
            EnsureFigure();
            do {
                const float f = ReadNumber(bFirst);
                // The reference picks the one coordinate to change; the other keeps its value.
                float& fCoordinate = std::towupper(ch) == L'H' ? m_ptCurrent.x : m_ptCurrent.y;
                fCoordinate = bRelative ? ClampCoordinate(fCoordinate + f) : f;
                AddLinePoint(m_ptCurrent.x, m_ptCurrent.y);
                bFirst = FALSE;
            } while (MoreNumbers());
            break;
        case L'C':
        case L'S': {
            EnsureFigure();
            const BOOL bSmooth = std::towupper(ch) == L'S';
            // chPrevious still holds the command before this one, as it is updated only at the end
            // of the loop.
            BOOL bAfterCurve = std::towupper(chPrevious) == L'C' || std::towupper(chPrevious) == L'S';
            do {
                // All points of a relative segment count from where the segment began, so the base
                // is fixed before m_ptCurrent moves on.
                const MARKUP_POINTF ptBase = m_ptCurrent;
                MARKUP_POINTF pt1;
                if (!bSmooth)
                    pt1 = ReadPoint(bFirst, bRelative, ptBase);
                else if (bAfterCurve)
                    pt1 = {ClampCoordinate(2 * m_ptCurrent.x - m_ptControl.x),
                           ClampCoordinate(2 * m_ptCurrent.y - m_ptControl.y)};
                else
                    pt1 = m_ptCurrent;
                // For a smooth curve this is the first point read from the text, so no comma may
                // precede it.
                const MARKUP_POINTF pt2 = ReadPoint(bFirst && bSmooth, bRelative, ptBase);
                const MARKUP_POINTF pt3 = ReadPoint(FALSE, bRelative, ptBase);
                m_ptControl = pt2;
                m_ptCurrent = pt3;
                AddBezier(pt1.x, pt1.y, pt2.x, pt2.y, pt3.x, pt3.y);
                bFirst = FALSE;
                bAfterCurve = TRUE;
            } while (MoreNumbers());
            break;
        }
        case L'Z':
            EnsureFigure();
            CloseFigure();
            m_ptCurrent = m_ptStart;
            // The next command that draws without a move begins a new figure through EnsureFigure.
            m_bFigureOpen = FALSE;
            break;
        default:
            Fail();
        }
        chPrevious = ch;
    }
}
