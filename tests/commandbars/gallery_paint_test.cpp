#include <gtest/gtest.h>

#include "canvas.h"
#include "gallery_fixture.h"
#include "toolkit/commandbars/ControlGalleryPaintManager.h"
#include "toolkit/commandbars/PopupBar.h"

namespace {

int CountColour(const Canvas& canvas, CRect rc, COLORREF clr)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++)
            n += canvas.At(x, y) == clr ? 1 : 0;
    return n;
}

} // namespace

class GalleryPaintTest : public GalleryTest {
protected:
    COLORREF Colour(int nIndex) { return look.GetColor(nIndex); }
};

TEST_F(GalleryPaintTest, LabelsBackgroundAndItemStatesDraw)
{
    CKTKControlGallery* pGallery = AddGallery({L"#Group", L"A", L"B"}, CRect(0, 0, 100, 60));
    pGallery->SetCheckedItem(3);
    Canvas canvas(100, 60);
    pGallery->Draw(&canvas.Dc());

    // The label: its colour, a line along its bottom, the bold caption in
    // its own colour kept 10 pixels from the ends.
    EXPECT_EQ(canvas.At(2, 3), Colour(56));
    EXPECT_EQ(canvas.At(50, 19), Colour(52));
    EXPECT_GT(CountColour(canvas, CRect(10, 0, 90, 19), Colour(44)), 0);
    EXPECT_EQ(CountColour(canvas, CRect(0, 0, 10, 19), Colour(44)), 0);
    // One pixel gap under the label, then the items on the background.
    EXPECT_EQ(canvas.At(50, 20), Colour(41));
    EXPECT_EQ(canvas.At(90, 50), Colour(41));
    // A plain item shows the background, the checked one the look's face.
    EXPECT_EQ(canvas.At(2, 23), Colour(41));
    EXPECT_EQ(canvas.At(42, 23), TestLook::kRectangle);

    // The highlight draws the face too, until it is hidden.
    pGallery->SetSelectedItem(1);
    pGallery->Draw(&canvas.Dc());
    EXPECT_EQ(canvas.At(2, 23), TestLook::kRectangle);
    pGallery->HideSelection();
    pGallery->Draw(&canvas.Dc());
    EXPECT_EQ(canvas.At(2, 23), Colour(41));
}

TEST_F(GalleryPaintTest, HiddenLabelsTransparencyAndBorders)
{
    CKTKControlGallery* pGallery = AddGallery({L"#Group", L"A"}, CRect(0, 0, 100, 60));
    pGallery->ShowLabels(FALSE);
    pGallery->ShowBorders(TRUE);
    Canvas canvas(100, 60);
    pGallery->Draw(&canvas.Dc());
    EXPECT_EQ(CountColour(canvas, CRect(0, 0, 100, 60), Colour(56)), 0);
    EXPECT_EQ(canvas.At(0, 30), Colour(52));
    EXPECT_EQ(canvas.At(99, 59), Colour(52));
    EXPECT_EQ(canvas.At(50, 30), Colour(41));

    Canvas clear(100, 60, RGB(1, 2, 3));
    pGallery->SetTransparent(TRUE);
    pGallery->Draw(&clear.Dc());
    EXPECT_EQ(clear.At(50, 30), RGB(1, 2, 3));
    EXPECT_EQ(clear.At(0, 30), Colour(52));
}

TEST_F(GalleryPaintTest, ScrollButtonColumnShowsStatesAndGlyphs)
{
    CKTKControlGallery* pGallery = AddGallery({L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"}, CRect(0, 0, 116, 80));
    pGallery->SetCommandBar(new CKTKPopupBar(&commandBars));
    pGallery->ShowScrollBar(TRUE);
    // The pointer over the down button makes it hot.
    pGallery->OnMouseMove(CPoint(105, 25));
    Canvas canvas(116, 80);
    pGallery->Draw(&canvas.Dc());

    const int cx = 108;
    // Up (disabled at the top): the column's colour, an upward triangle.
    EXPECT_EQ(canvas.At(101, 2), Colour(30));
    EXPECT_EQ(canvas.At(cx, 9 + 1), TestLook::kRectangleText);
    EXPECT_EQ(canvas.At(cx - 4, 9 - 2), Colour(30));
    // Down (hot): the look's face, a downward triangle.
    EXPECT_EQ(canvas.At(101, 21), TestLook::kRectangle);
    EXPECT_EQ(canvas.At(cx, 28 - 1), TestLook::kRectangleText);
    EXPECT_EQ(canvas.At(cx - 4, 28 + 2), TestLook::kRectangle);
    // More: a bar over a triangle.
    const int cy = (38 + 80) / 2;
    EXPECT_EQ(canvas.At(101, 40), Colour(30));
    EXPECT_EQ(canvas.At(cx - 4, cy - 4), TestLook::kRectangleText);
    EXPECT_EQ(canvas.At(cx + 4, cy - 3), TestLook::kRectangleText);
    EXPECT_EQ(canvas.At(cx, cy + 2), TestLook::kRectangleText);
}

TEST_F(GalleryPaintTest, AGalleryAboveOtherPopupControlsDrawsASeparatingLine)
{
    auto* pPopup = new CKTKPopupBar(&commandBars);
    CKTKControlGallery* pGallery = AddGallery({L"A"}, CRect(0, 0, 100, 60), pPopup->GetControls());
    pPopup->GetControls()->AddByType(ktkControlButton, CommandSite::kHandled);
    EXPECT_TRUE(pGallery->HasControlsBelow());
    EXPECT_EQ(pGallery->GetItemsRect(), CRect(0, 0, 100, 58));
    Canvas canvas(100, 60);
    pGallery->Draw(&canvas.Dc());
    EXPECT_EQ(canvas.At(50, 58), Colour(39));
    pGallery->ShowBorders(TRUE);
    EXPECT_FALSE(pGallery->HasControlsBelow());
    pPopup->InternalRelease();
}

TEST_F(GalleryPaintTest, ThePaintManagerMakesAndRefreshesTheGalleryPainter)
{
    CKTKControlGalleryPaintManager* pPainter = look.GetGalleryPaintManager();
    ASSERT_NE(pPainter, nullptr);
    EXPECT_EQ(pPainter->GetPaintManager(), &look);
    pPainter->m_cyPopupUp = 5;
    pPainter->m_cxVScroll = 3;
    look.RefreshMetrics();
    EXPECT_EQ(pPainter->m_cyPopupUp, 19);
    EXPECT_EQ(pPainter->m_cyPopupDown, 19);
    EXPECT_EQ(pPainter->m_cxPopup, 16);
    EXPECT_EQ(pPainter->m_cxVScroll, ::GetSystemMetrics(SM_CXVSCROLL));
}
