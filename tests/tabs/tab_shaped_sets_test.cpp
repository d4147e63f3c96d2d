// The shaped looks: the slant of the Office 2003 tab and its header
// margin, Excel's trapezoids, and which items the flat looks frame.

#include <gtest/gtest.h>

#include "canvas.h"
#include "tab_strip.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/tabs/TabAppearanceSetPropertyPage2003.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

namespace tab_shaped_sets_test {

namespace {

using PM = CKTKTabPaintManager;

constexpr COLORREF kUntouched = RGB(1, 2, 3);

COLORREF Sys(int nIndex)
{
    return KTKGetColorManager()->GetColor(nIndex);
}

class TabShapedSetsTest : public testing::Test {
protected:
    TabShapedSetsTest() { paintManager.m_bShowIcons = FALSE; }

    void Use(int nAppearance, std::initializer_list<int> widths)
    {
        paintManager.SetAppearance(nAppearance);
        std::initializer_list<const wchar_t*> captions = {L"", L"", L""};
        strip.AddItems(captions, widths);
    }

    // The first and last column of the row that differ from the canvas's
    // untouched colour.
    std::pair<int, int> Extent(const Canvas& canvas, int y, int width) const
    {
        int first = -1;
        int last = -1;
        for (int x = 0; x < width; ++x) {
            if (canvas.At(x, y) != kUntouched) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return {first, last};
    }

    CKTKTabPaintManager paintManager;
    TestStrip strip{paintManager, CRect(0, 0, 300, 100)};
};

TEST_F(TabShapedSetsTest, AnOffice2003TabSlantsBackByItsHeightPastTheHeaderMargin)
{
    Use(PM::kAppearancePropertyPage2003, {60, 60, 60});
    const int h = 18;
    ASSERT_EQ(paintManager.GetAppearanceSet()->GetRowHeight(&strip), h);
    CKTKTabManagerItem* pItem = strip.GetItem(0);
    CRect rc = pItem->GetRect();
    ASSERT_EQ(rc.Height(), h);
    // The header margin: 2 and one text height.
    EXPECT_EQ(rc.left, strip.GetHeaderRect().left + 2 + h);
    Canvas canvas(300, 100, kUntouched);
    paintManager.GetAppearanceSet()->DrawSingleButton(&canvas.Dc(), pItem);
    // The face reaches 10 pixels left of the rectangle two rows above its
    // bottom, where the border runs one pixel further out.
    const COLORREF border = paintManager.GetColorSet()->m_clrTabBorder;
    EXPECT_EQ(Extent(canvas, rc.bottom - 3, 300).first, rc.left - 11);
    EXPECT_EQ(canvas.At(rc.left - 11, rc.bottom - 3), border);
    EXPECT_NE(canvas.At(rc.left - 9, rc.bottom - 3), kUntouched);
    // The slant leaves the top edge six pixels into the rectangle.
    EXPECT_EQ(Extent(canvas, rc.top, 300).first, rc.left + 6);
}

TEST_F(TabShapedSetsTest, AnExcelTabMovesBackAQuarterAndWidensByHalfItsHeight)
{
    Use(PM::kAppearanceExcel, {60, 60, 60});
    strip.SetCurSel(1);
    CRect rc = strip.GetItem(0)->GetRect();
    const int m = (rc.Height() - 1) / 2;
    Canvas canvas(300, 100, kUntouched);
    paintManager.GetAppearanceSet()->DrawSingleButton(&canvas.Dc(), strip.GetItem(0));
    // The row above the moved rectangle's shortened bottom: the sloping
    // sides reach from a quarter of the height before the item to a
    // quarter after it.
    std::pair<int, int> extent = Extent(canvas, rc.bottom - 3, 300);
    EXPECT_EQ(extent.first, rc.left - m / 2);
    EXPECT_EQ(extent.second, rc.right - m / 2 + m - 1);

    // Drawn whole, the selected tab opens into the client; the others sit
    // on the client's frame line.
    Canvas strip2(300, 100, kUntouched);
    paintManager.DrawTabControl(&strip, &strip2.Dc(), strip.area);
    const CKTKTabPaintManagerColorSet* pColors = paintManager.GetColorSet();
    CPoint selected = strip.GetItem(1)->GetRect().CenterPoint();
    CPoint other = strip.GetItem(2)->GetRect().CenterPoint();
    int y = strip.GetItem(1)->GetRect().bottom - 1;
    EXPECT_EQ(strip2.At(selected.x, y), static_cast<COLORREF>(pColors->m_clrSelectedFace));
    EXPECT_EQ(strip2.At(other.x + 10, y), static_cast<COLORREF>(pColors->m_clrFrameBorder));
}

TEST_F(TabShapedSetsTest, TheFlatLooksFrameTheItemsTheyShould)
{
    const COLORREF header = Sys(COLOR_BTNFACE);
    const COLORREF frame = Sys(COLOR_BTNSHADOW);
    const COLORREF hotBorder = RGB(200, 10, 10);
    struct Case {
        const char* name;
        int appearance;
        COLORREF hotTabBorder;
        COLORREF normal; // the outer edge of an ordinary item
        COLORREF selected;
        COLORREF hot;
    };
    const Case cases[] = {
        {"flat page", PM::kAppearancePropertyPageFlat, static_cast<COLORREF>(-1), frame, frame, frame},
        {"flat page, hot border", PM::kAppearancePropertyPageFlat, hotBorder, frame, frame, hotBorder},
        {"2010", PM::kAppearanceVisualStudio2010, static_cast<COLORREF>(-1), header, frame, frame},
    };
    strip.AddItems({L"", L"", L""}, {60, 60, 60});
    for (const Case& c : cases) {
        paintManager.SetAppearance(c.appearance);
        paintManager.m_bHotTracking = TRUE;
        CKTKTabPaintManagerColorSet* pColors = paintManager.SetColor(PM::kColorDefault);
        pColors->m_clrHotTabBorder.SetStandardValue(c.hotTabBorder);
        strip.Reposition();
        strip.SetCurSel(1);
        strip.SetHot(2);
        Canvas canvas(300, 100, kUntouched);
        paintManager.DrawTabControl(&strip, &canvas.Dc(), strip.area);
        auto outerEdge = [&](int i) {
            CRect rc = strip.GetItem(i)->GetRect();
            return canvas.At(rc.CenterPoint().x, rc.top);
        };
        EXPECT_EQ(outerEdge(0), c.normal) << c.name;
        EXPECT_EQ(outerEdge(1), c.selected) << c.name;
        EXPECT_EQ(outerEdge(2), c.hot) << c.name;
    }
}

} // namespace

namespace {

TEST_F(TabShapedSetsTest, AHotOffice2003TabTakesTheSelectedButtonBorderWhenAsked)
{
    Use(PM::kAppearancePropertyPage2003, {60, 60, 60});
    strip.SetCurSel(0);
    strip.SetHot(2);
    auto* pLook = static_cast<PM::CAppearanceSetPropertyPage2003*>(paintManager.GetAppearanceSet());
    const CKTKTabPaintManagerColorSet* pColors = paintManager.GetColorSet();
    for (BOOL highlight : {FALSE, TRUE}) {
        pLook->m_bHighlightHotTab = highlight;
        Canvas canvas(300, 100, kUntouched);
        pLook->DrawSingleButton(&canvas.Dc(), strip.GetItem(2));
        CRect rc = strip.GetItem(2)->GetRect();
        // The border's far edge, and the inner light beside it.
        COLORREF expected = highlight ? static_cast<COLORREF>(pColors->m_grcSelectedButtonBorder.clrDark)
                                      : static_cast<COLORREF>(pColors->m_clrTabBorder);
        EXPECT_EQ(canvas.At(rc.right, rc.CenterPoint().y), expected) << highlight;
        COLORREF light = highlight ? expected : static_cast<COLORREF>(pColors->m_clrTabInnerLight);
        EXPECT_EQ(canvas.At(rc.right - 1, rc.CenterPoint().y), light) << highlight;
    }
}

} // namespace

} // namespace tab_shaped_sets_test
