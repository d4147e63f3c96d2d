// Bars draw their gripper through the classic look wherever they sit: a
// raised edge at the start of a docked bar that has one, the caption of a
// floating bar, and the caption row of a docked dialog bar.

#include <gtest/gtest.h>

#include "bar_site_fixture.h"
#include "canvas.h"
#include "toolkit/commandbars/DialogBar.h"
#include "toolkit/themes/DefaultTheme.h"

namespace {

constexpr COLORREF kFace = RGB(200, 201, 202);
constexpr COLORREF kLight = RGB(250, 251, 252);
constexpr COLORREF kShadow = RGB(90, 91, 92);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kCaption = RGB(30, 60, 90);

class BarGripperTest : public BarSiteTest {
protected:
    BarGripperTest()
    {
        classic.RefreshMetrics();
        const int indexes[] = {COLOR_BTNFACE, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNTEXT, COLOR_3DDKSHADOW};
        const COLORREF colors[] = {kFace, kLight, kShadow, kBlack, kBlack};
        classic.SetColors(5, indexes, colors);
        classic.m_clrFloatingCaption.SetCustomValue(kCaption);
        classic.InternalAddRef();
        bar.SetPaintManager(&classic);
        classic.InternalAddRef();
        dialogBar.SetPaintManager(&classic);
    }
    ~BarGripperTest() override
    {
        dialogBar.GetCaptionPopupBar()->DestroyWindow();
        dialogBar.DestroyWindow();
        // The look goes before the fixture's bar.
        bar.SetPaintManager(nullptr);
    }

    CKTKDefaultTheme classic;
    CKTKDialogBar dialogBar{&commandBars};
};

TEST_F(BarGripperTest, DockedBarsWithAGripperAndFloatingBarsDrawIt)
{
    struct Case {
        const char* name;
        KTKBarPosition position;
        BOOL bGripper;
        CPoint light;
        CPoint shadow;
        COLORREF expectedLight;
        COLORREF expectedShadow;
    } cases[] = {
        // A raised edge from (3, 3): a column on horizontal bars, a row on
        // vertical ones.
        {"top", ktkBarTop, TRUE, {3, 10}, {5, 10}, kLight, kShadow},
        {"bottom", ktkBarBottom, TRUE, {3, 10}, {5, 10}, kLight, kShadow},
        {"left", ktkBarLeft, TRUE, {20, 3}, {20, 5}, kLight, kShadow},
        {"right", ktkBarRight, TRUE, {20, 3}, {20, 5}, kLight, kShadow},
        {"top without gripper", ktkBarTop, FALSE, {3, 10}, {5, 10}, kFace, kFace},
        // The caption fills from (3, 3), gripper or not.
        {"floating", ktkBarFloating, TRUE, {10, 6}, {20, 6}, kCaption, kCaption},
        {"floating without gripper", ktkBarFloating, FALSE, {10, 6}, {20, 6}, kCaption, kCaption},
    };
    for (const Case& c : cases) {
        bar.SetPosition(c.position);
        bar.ShowGripper(c.bGripper);
        Canvas canvas(280, 30, RGB(1, 2, 3));
        bar.DrawCommandBar(&canvas.Dc(), CRect(0, 0, 280, 30));
        EXPECT_EQ(canvas.At(c.light.x, c.light.y), c.expectedLight) << c.name;
        EXPECT_EQ(canvas.At(c.shadow.x, c.shadow.y), c.expectedShadow) << c.name;
    }
}

TEST_F(BarGripperTest, ADockedDialogBarDrawsItsCaptionRow)
{
    dialogBar.SetTitle(L"Properties");
    dialogBar.SetPosition(ktkBarTop);
    dialogBar.CreateBarWindow(&site, FALSE);
    const CSize sz = dialogBar.CalcDockingLayout(1000, LM_HORZ | LM_HORZDOCK | LM_COMMIT);
    dialogBar.MoveWindow(0, 0, sz.cx, sz.cy);
    CRect rc;
    dialogBar.GetClientRect(&rc);
    ASSERT_GT(rc.Height(), 10);
    Canvas canvas(rc.Width(), rc.Height(), RGB(1, 2, 3));
    dialogBar.DrawCommandBar(&canvas.Dc(), rc);
    EXPECT_EQ(canvas.At(3, rc.Height() / 2), kLight);
    EXPECT_EQ(canvas.At(5, rc.Height() / 2), kShadow);
}

} // namespace
