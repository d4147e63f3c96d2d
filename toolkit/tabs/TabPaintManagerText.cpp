// Captions shortened in the middle: "Some lo...aption", or for a path the
// path ellipsis of DrawText.

#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

namespace {

// The length 3 is written out again where the width is measured, so the two must change together.
const wchar_t kEllipsis[] = L"...";

} // namespace

void CKTKTabPaintManager::DrawTextMiddleEllipsis(CDC* pDC, CKTKTabManager* pManager, const CString& strText, CRect rc,
                                                 UINT uFormat)
{
    if (strText.Find(L'\\') >= 0) {
        m_pAppearanceSet->DrawText(pDC, pManager, strText, rc, uFormat | DT_PATH_ELLIPSIS);
        return;
    }
    int nEllipsis = pDC->GetTextExtent(kEllipsis, 3).cx;
    int nWidth = GetTextWidth(pDC, strText, uFormat);
    int nAvailable = rc.Width();
    if (nAvailable >= nWidth) {
        m_pAppearanceSet->DrawText(pDC, pManager, strText, rc, uFormat);
        return;
    }
    if (nAvailable <= nEllipsis) {
        m_pAppearanceSet->DrawText(pDC, pManager, kEllipsis, rc, uFormat);
        return;
    }

    int nLength = strText.GetLength();
    int nRoom = nAvailable - nEllipsis;
    // Keeps n characters, the odd one on the left: 5 gives 3 and 2. The width excludes the
    // ellipsis, which nRoom has already given up.
    auto partsWidth = [&](int n, CString& strLeft, CString& strRight) {
        strLeft = strText.Left(n - n / 2);
        strRight = strText.Right(n / 2);
        return GetTextWidth(pDC, strLeft + strRight, uFormat);
    };
    CString strLeft;
    CString strRight;
    // A proportional first guess keeps the measuring short: room 60 of width 120 with 20
    // characters starts at 10. The loops then grow n until the room is reached and shrink it until
    // the parts fit. The wide type keeps the product from overflowing.
    int n = static_cast<int>(static_cast<long long>(nRoom) * nLength / (nWidth > 0 ? nWidth : 1));
    n = n < 0 ? 0 : (n > nLength ? nLength : n);
    while (n < nLength && partsWidth(n, strLeft, strRight) < nRoom)
        ++n;
    while (n > 0 && partsWidth(n, strLeft, strRight) > nRoom)
        --n;
    // When n drops to 0 the loop stops without measuring, so the strings must be cut once more for
    // the final n.
    partsWidth(n, strLeft, strRight);
    m_pAppearanceSet->DrawText(pDC, pManager, strLeft + kEllipsis + strRight, rc, uFormat);
}
