#include "test_look.h"

TestLook::~TestLook()
{
    if (m_pDestroyed)
        *m_pDestroyed = true;
}

void TestLook::DrawSplitButtonFrame(CDC* pDC, CKTKControl*, CRect rc)
{
    pDC->FillSolidRect(rc, kRectangle);
}

CSize TestLook::DrawListBoxControl(CDC*, CKTKControl*, CRect rc, BOOL, BOOL, CKTKCommandBarsCollection*)
{
    return rc.Size();
}

void TestLook::FillCommandBarEntry(CDC*, CKTKCommandBar*)
{
}

COLORREF TestLook::GetRectangleTextColor(const KTKControlDrawState&)
{
    return kRectangleText;
}

void TestLook::DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state)
{
    if (state.bSelected || state.bPressed || state.bChecked || state.bPopuped)
        pDC->FillSolidRect(rc, kRectangle);
}

CSize TestLook::DrawCommandBarSeparator(CDC*, CKTKCommandBar*, CKTKControl*, BOOL)
{
    return CSize(6, 6);
}

void TestLook::AdjustExcludeRect(CRect&, CKTKControl*, BOOL)
{
}

CSize TestLook::DrawTearOffGripper(CDC*, CRect, BOOL, BOOL)
{
    return CSize(0, 8);
}

void TestLook::DrawResizeGripper(CDC*, CRect, int)
{
}

void TestLook::DrawImage(CDC* pDC, CPoint pt, CSize sz, CKTKImageManagerIcon*, BOOL, BOOL, BOOL, BOOL, BOOL, BOOL)
{
    pDC->FillSolidRect(pt.x, pt.y, sz.cx, sz.cy, kImage);
}

CSize TestLook::DrawDialogBarGripper(CDC*, CKTKCommandBar*, BOOL)
{
    return CSize(0, 0);
}
