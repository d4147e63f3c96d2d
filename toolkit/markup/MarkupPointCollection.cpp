/*
 * Parses a list of whole-number pairs into points, keeps their bounds, and hands out copies of the
 * points scaled to a given size. ConvertFrom gives up with null on the first malformed pair, while
 * an empty string gives a collection without points.
 */
#include "toolkit/markup/MarkupShapes.h"

#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>

namespace {

// One number: blanks, an optional '-', digits; it ends at one blank or one
// comma (consumed) or at the end. FALSE for anything else.
BOOL ReadCoordinate(LPCWSTR& p, LPCWSTR pEnd, int& nValue)
{
    while (p < pEnd && *p == L' ')
        ++p;
    const BOOL bNegative = p < pEnd && *p == L'-';
    if (bNegative)
        ++p;
    if (p == pEnd || *p < L'0' || *p > L'9')
        return FALSE;
    long long n = 0;
    while (p < pEnd && *p >= L'0' && *p <= L'9') {
        // Capping at each digit keeps the next step within long long, however long the number is.
        // Negative values therefore end at -INT_MAX.
        n = std::min<long long>(n * 10 + (*p - L'0'), INT_MAX);
        ++p;
    }
    nValue = static_cast<int>(bNegative ? -n : n);
    if (p == pEnd)
        return TRUE;
    if (*p != L' ' && *p != L',')
        return FALSE;
    ++p;
    return TRUE;
}

} // namespace

CKTKMarkupObject* CKTKMarkupPointCollection::ConvertFrom(CKTKMarkupBuilder* /*pBuilder*/, CKTKMarkupObject* pObject)
{
    if (!pObject || !pObject->IsKindOf(CKTKMarkupString::type))
        return nullptr;
    const auto* pString = static_cast<const CKTKMarkupString*>(pObject);
    LPCWSTR p = *pString;
    LPCWSTR pEnd = p + pString->GetLength();
    CKTKMarkupPtr<CKTKMarkupPointCollection> points(new CKTKMarkupPointCollection);
    while (p < pEnd) {
        POINT pt;
        int x = 0, y = 0;
        if (!ReadCoordinate(p, pEnd, x))
            return nullptr;
        // A separator must be followed by the pair's second number.
        if (p == pEnd || !ReadCoordinate(p, pEnd, y))
            return nullptr;
        // ReadCoordinate has moved past at least one character, so p[-1] exists. It shows whether
        // the pair ended in a comma, which needs another pair: "1,2 " is accepted, "1,2," is not.
        const BOOL bComma = p[-1] == L',';
        while (p < pEnd && *p == L' ')
            ++p;
        if (bComma && p == pEnd)
            return nullptr;
        pt = {x, y};
        points->m_points.push_back(pt);
    }
    if (!points->m_points.empty()) {
        RECT& rc = points->m_rcBounds;
        // The inverted start values make the first point set all four edges.
        rc = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (const POINT& pt : points->m_points) {
            rc.left = std::min(rc.left, pt.x);
            rc.top = std::min(rc.top, pt.y);
            rc.right = std::max(rc.right, pt.x);
            rc.bottom = std::max(rc.bottom, pt.y);
        }
    }
    return points.Detach();
}

std::vector<POINT> CKTKMarkupPointCollection::Scale(int nWidth, int nHeight) const
{
    std::vector<POINT> points = m_points;
    // The extent can exceed a LONG, as from -INT_MAX to INT_MAX, hence the wider type.
    const long long dx = static_cast<long long>(m_rcBounds.right) - m_rcBounds.left;
    const long long dy = static_cast<long long>(m_rcBounds.bottom) - m_rcBounds.top;
    for (POINT& pt : points) {
        // Multiplying before dividing keeps the precision: with bounds 10 to 40 and width 100, x =
        // 20 becomes 10 * 100 / 30 = 33. An axis without extent is left as it is, which avoids a
        // division by zero.
        if (dx != 0)
            pt.x = static_cast<LONG>((static_cast<long long>(pt.x) - m_rcBounds.left) * nWidth / dx);
        if (dy != 0)
            pt.y = static_cast<LONG>((static_cast<long long>(pt.y) - m_rcBounds.top) * nHeight / dy);
    }
    return points;
}
