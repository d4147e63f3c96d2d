// The control layout of tool bars (wrapping, hiding, balanced rows,
// height-driven widths, alignment and stretching) and of popup bars
// (columns and the control width cap).

#include <gtest/gtest.h>

#include <vector>

#include "framework/Gdi.h"
#include "test_look.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ImageManager.h"

namespace {

// A control of a fixed size.
class SizedControl : public CKTKControl {
public:
    explicit SizedControl(CSize sz)
        : m_sz(sz)
    {
    }
    CSize GetSize(CDC*) override { return m_sz; }
    CSize m_sz;
};

// A control sized by its style: a large button fills a column, a middle
// one (icon and caption) and an icon-only one take a third of it.
class StyledControl : public CKTKControl {
public:
    explicit StyledControl(int nColumn)
        : m_nColumn(nColumn)
    {
    }
    CSize GetSize(CDC*) override
    {
        switch (GetStyle()) {
        case ktkButtonIconAndCaptionBelow:
            return CSize(40, m_nColumn);
        case ktkButtonIconAndCaption:
            return CSize(60, m_nColumn / 3);
        default:
            return CSize(20, m_nColumn / 3);
        }
    }
    int m_nColumn;
};

// A popup bar with or without a resize gripper.
class GripperPopup : public CKTKPopupBar {
public:
    using CKTKPopupBar::CKTKPopupBar;
    int GetResizeGripperKind() const override { return m_nGripper; }
    int m_nGripper = 0;
};

class LayoutTest : public testing::Test {
protected:
    LayoutTest()
    {
        look.RefreshMetrics();
        look.InternalAddRef();
        commandBars.SetPaintManager(&look);
        dc.CreateCompatibleDC(nullptr);
    }

    CKTKControl* Add(CKTKCommandBar& bar, CSize sz, BOOL bBeginGroup = FALSE, DWORD dwFlags = 0)
    {
        auto* pControl = new SizedControl(sz);
        bar.GetControls()->AddControl(pControl);
        pControl->SetBeginGroup(bBeginGroup);
        pControl->SetFlags(dwFlags);
        return pControl;
    }
    std::vector<int> Rows(CKTKCommandBar& bar)
    {
        std::vector<int> rows;
        for (int i = 0; i < bar.GetControls()->GetCount(); i++)
            rows.push_back(bar.GetControls()->GetAt(i)->GetRect().top);
        return rows;
    }

    TestLook look;
    CKTKCommandBarsCollection commandBars;
    CKTKCommandBar bar{ktkBarTypeNormal, &commandBars};
    CDC dc;
    const CRect borders{2, 3, 4, 5};
};

TEST_F(LayoutTest, AnEmptyBarHasItsMinimumSize)
{
    for (DWORD dwMode : {DWORD(LM_COMMIT), DWORD(LM_HORZDOCK | LM_COMMIT)}) {
        DWORD dwResult = dwMode;
        EXPECT_EQ(bar.GetControls()->CalcDynamicSize(&dc, 100, dwResult, borders), CSize(2 + 4 + 23, 3 + 5 + 22));
    }
    // A minimum length raises the side the bar lies along.
    DWORD dwMode = LM_HORZDOCK;
    EXPECT_EQ(bar.GetControls()->CalcDynamicSize(&dc, 100, dwMode, borders, 60), CSize(29, 60));
    dwMode = 0;
    EXPECT_EQ(bar.GetControls()->CalcDynamicSize(&dc, 100, dwMode, borders, 60), CSize(60, 30));
}

TEST_F(LayoutTest, ControlsThatDoNotFitAreHiddenOrWrapped)
{
    for (int i = 0; i < 5; i++)
        Add(bar, CSize(20, 22));
    const struct {
        DWORD dwMode;
        int nLength;
        CSize size;
        DWORD dwHidden; // hide bit 2 of controls 0..4, one bit each
        BOOL bReported;
    } cases[] = {
        // 3 fit in 66 - 6 of borders.
        {LM_HORZDOCK | LM_COMMIT | ktkLayoutHideWrapped, 66, CSize(60 + 6, 22 + 8), 0x18, TRUE},
        {LM_HORZDOCK | LM_COMMIT, 66, CSize(60 + 6, 44 + 8), 0, TRUE},
        {LM_HORZDOCK | LM_COMMIT, 200, CSize(100 + 6, 22 + 8), 0, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.dwMode << " " << std::dec << c.nLength);
        DWORD dwMode = c.dwMode;
        EXPECT_EQ(bar.GetControls()->CalcDynamicSize(&dc, c.nLength, dwMode, borders), c.size);
        EXPECT_EQ((dwMode & 1) != 0, c.bReported);
        DWORD dwHidden = 0;
        for (int i = 0; i < 5; i++)
            if (bar.GetControls()->GetAt(i)->GetHideFlags() & ktkHideWrap)
                dwHidden |= 1u << i;
        EXPECT_EQ(dwHidden, c.dwHidden);
    }
    // Placed inside the borders, in rows.
    EXPECT_EQ(bar.GetControls()->GetAt(0)->GetRect(), CRect(2, 3, 22, 25));
}

TEST_F(LayoutTest, ABreakKeepsAGroupTogether)
{
    Add(bar, CSize(20, 22));
    Add(bar, CSize(20, 22));
    Add(bar, CSize(20, 22), TRUE);
    Add(bar, CSize(20, 22));
    // The separator is 6 wide: 20 20 |6| 20 20 needs 86; 80 makes the
    // group move down whole.
    DWORD dwMode = LM_HORZDOCK | LM_COMMIT;
    bar.GetControls()->CalcDynamicSize(&dc, 80 + 6, dwMode, borders);
    EXPECT_EQ(Rows(bar), (std::vector<int>{3, 3, 3 + 22 + 6, 3 + 22 + 6}));
    EXPECT_TRUE(bar.GetControls()->GetAt(2)->GetWrap());
    // A control with the row flag always starts a row.
    bar.GetControls()->GetAt(1)->SetFlags(ktkFlagWrapRow);
    dwMode = LM_HORZDOCK | LM_COMMIT;
    bar.GetControls()->CalcDynamicSize(&dc, 500, dwMode, borders);
    EXPECT_EQ(Rows(bar), (std::vector<int>{3, 25, 25, 25}));
}

TEST_F(LayoutTest, AGroupLongerThanTheRowBreaksAgainWithinIt)
{
    // Rows start below the tallest control plus the separator height (6)
    // before a group, else right below it.
    struct Control {
        int cx;
        BOOL bBeginGroup;
    };
    const struct {
        const char* name;
        std::vector<Control> controls;
        int nWidth;
        std::vector<int> rows;
    } cases[] = {
        {"the run from the group start still overflows", {{20, FALSE}, {100, TRUE}, {100, FALSE}}, 180,
         {3, 31, 53}},
        {"the group goes on breaking where it overflows",
         {{20, FALSE}, {60, TRUE}, {60, FALSE}, {60, FALSE}, {60, FALSE}},
         130,
         {3, 31, 31, 53, 53}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKCommandBar groups{ktkBarTypeNormal, &commandBars};
        for (const Control& control : c.controls)
            Add(groups, CSize(control.cx, 22), control.bBeginGroup);
        DWORD dwMode = LM_HORZDOCK | LM_COMMIT;
        const CSize sz = groups.GetControls()->CalcDynamicSize(&dc, c.nWidth + 6, dwMode, borders);
        EXPECT_EQ(Rows(groups), c.rows);
        EXPECT_LE(sz.cx, c.nWidth + 6);
    }
}

TEST_F(LayoutTest, ALengthInHeightFindsTheWidthThatMeetsIt)
{
    for (int i = 0; i < 6; i++)
        Add(bar, CSize(20, 22));
    const struct {
        int nHeight;
        CSize size;
    } cases[] = {
        {44 + 8, CSize(60 + 6, 44 + 8)},
        {66 + 8, CSize(40 + 6, 66 + 8)},
        {22 + 8, CSize(120 + 6, 22 + 8)},
        // Lower than one row: the widest wrap.
        {10, CSize(120 + 6, 22 + 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nHeight);
        DWORD dwMode = LM_LENGTHY | LM_COMMIT;
        EXPECT_EQ(bar.GetControls()->CalcDynamicSize(&dc, c.nHeight, dwMode, borders), c.size);
    }
    // Without it the rows are balanced: at 100 they would hold 5 and 1;
    // balanced they hold 3 and 3.
    DWORD dwMode = LM_COMMIT;
    EXPECT_EQ(bar.GetControls()->CalcDynamicSize(&dc, 100 + 6, dwMode, borders), CSize(60 + 6, 44 + 8));
}

TEST_F(LayoutTest, StretchedControlsFillTheRowRightAlignedOnesEndIt)
{
    CKTKControl* pStretched = Add(bar, CSize(20, 22), FALSE, ktkFlagControlStretched);
    CKTKControl* pPlain = Add(bar, CSize(20, 22));
    DWORD dwMode = LM_HORZDOCK | LM_STRETCH | LM_COMMIT;
    EXPECT_EQ(bar.GetControls()->CalcDynamicSize(&dc, 200, dwMode, borders), CSize(200, 30));
    // The stretched one takes the free space, the next one moves along.
    EXPECT_EQ(pStretched->GetRect(), CRect(2, 3, 176, 25));
    EXPECT_EQ(pPlain->GetRect(), CRect(176, 3, 196, 25));
    EXPECT_EQ(pStretched->GetRowRect(), CRect(2, 3, 196, 25));

    bar.GetControls()->RemoveAll();
    pPlain = Add(bar, CSize(20, 22));
    CKTKControl* pRight = Add(bar, CSize(20, 22), FALSE, ktkFlagRightAlign);
    dwMode = LM_HORZDOCK | LM_STRETCH | LM_COMMIT;
    bar.GetControls()->CalcDynamicSize(&dc, 200, dwMode, borders);
    // At the end, less the right border.
    EXPECT_EQ(pRight->GetRect(), CRect(176, 3, 196, 25));
    EXPECT_EQ(pPlain->GetRect(), CRect(2, 3, 22, 25));
}

TEST_F(LayoutTest, APopupBuildsColumnsWhenItsHeightRunsOut)
{
    CKTKPopupBar popup{&commandBars};
    for (int i = 0; i < 40; i++)
        Add(popup, CSize(50, 20));
    // Exactly 10 items between the borders.
    const CSize sz = popup.GetControls()->CalcPopupSize(&dc, 200 + 8, 0, borders);
    EXPECT_TRUE(popup.IsMultiColumn());
    EXPECT_EQ(sz, CSize(4 * 50 + 6, 200 + 8));
    EXPECT_EQ(popup.GetControls()->GetAt(10)->GetRect(), CRect(52, 3, 102, 23));
    EXPECT_TRUE(popup.GetControls()->GetAt(30)->GetWrap());
    EXPECT_EQ(popup.GetControls()->GetAt(39)->GetRowRect(), CRect(152, 3, 202, 203));

    // Without a maximum height one column.
    popup.GetControls()->CalcPopupSize(&dc, 0, 0, borders);
    EXPECT_FALSE(popup.IsMultiColumn());
}

TEST_F(LayoutTest, AWideCaptionIsCappedOnlyWithoutAResizeGripper)
{
    CRect rcWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    const LONG nCap = static_cast<LONG>(rcWork.right * g_dKTKPopupControlWidthFactor);
    for (int nGripper : {0, 1}) {
        SCOPED_TRACE(nGripper);
        GripperPopup popup{&commandBars};
        popup.m_nGripper = nGripper;
        Add(popup, CSize(rcWork.right, 20));
        Add(popup, CSize(30, 20));
        const CSize sz = popup.GetControls()->CalcPopupSize(&dc, 0, 0, borders);
        const LONG nWidth = nGripper ? rcWork.right : nCap;
        EXPECT_EQ(popup.GetControls()->GetAt(0)->GetRect().Width(), nWidth);
        EXPECT_EQ(sz, CSize(nWidth + 6, 40 + 8));
    }
    // An empty popup.
    CKTKPopupBar empty{&commandBars};
    EXPECT_EQ(empty.GetControls()->CalcPopupSize(&dc, 0, 0, borders), CSize(24 + 6, 22 + 8));
}

TEST_F(LayoutTest, LargeButtonsShrinkUntilTheBarFits)
{
    // Commands 1 to 3 have a large icon.
    CKTKImageManager images;
    void* pBits = nullptr;
    CKTKImageManagerIconImage image;
    image.SetBitmap(KTKCreateDIBSection32(nullptr, 32, 32, &pBits));
    for (UINT nCommand : {1u, 2u, 3u})
        images.SetIcon(image, nCommand);
    images.InternalAddRef();
    commandBars.SetImageManager(&images);
    commandBars.GetCommandBarsOptions()->szLargeIcons = CSize(32, 32);
    bar.SetFlags(ktkBarFlagLargeButtons);
    const int nColumn = 32 + look.GetTextBelowIconHeight() + 7;
    const int nThird = nColumn / 3;
    for (int nId : {1, 2, 3, 10, 11, 12}) {
        auto* pControl = new StyledControl(nColumn);
        bar.GetControls()->AddControl(pControl);
        pControl->SetID(nId);
        pControl->SetBeginGroup(nId == 10);
    }

    constexpr KTKButtonStyle L = ktkButtonIconAndCaptionBelow;
    constexpr KTKButtonStyle M = ktkButtonIconAndCaption;
    constexpr KTKButtonStyle S = ktkButtonIcon;
    const struct {
        int nLength;
        int nWidth;
        std::vector<KTKButtonStyle> styles;
        BOOL bReported;
    } cases[] = {
        // Three large buttons, a 6-pixel gap, one column of three.
        {300, 3 * 40 + 6 + 60, {L, L, L, M, M, M}, FALSE},
        // The three large ones of a group stack as middle ones.
        {150, 60 + 6 + 60, {M, M, M, M, M, M}, TRUE},
        // Then three middle ones from the end become icons, and three more.
        {80, 20 + 6 + 20, {S, S, S, S, S, S}, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nLength);
        DWORD dwMode = LM_HORZDOCK | LM_COMMIT;
        const CSize sz = bar.GetControls()->CalcDynamicSize(&dc, c.nLength + 6, dwMode, borders);
        EXPECT_EQ(sz, CSize(c.nWidth + 6, nColumn + 8));
        EXPECT_EQ((dwMode & 1) != 0, c.bReported);
        std::vector<KTKButtonStyle> styles;
        for (int i = 0; i < 6; i++)
            styles.push_back(bar.GetControls()->GetAt(i)->GetStyle());
        EXPECT_EQ(styles, c.styles);
    }
    // Stacked from the column's top, not centred; a new column after a
    // full one.
    DWORD dwMode = LM_HORZDOCK | LM_COMMIT;
    bar.GetControls()->CalcDynamicSize(&dc, 300 + 6, dwMode, borders);
    EXPECT_EQ(bar.GetControls()->GetAt(0)->GetRect(), CRect(2, 3, 42, 3 + nColumn));
    EXPECT_EQ(bar.GetControls()->GetAt(3)->GetRect(), CRect(128, 3, 188, 3 + nThird));
    EXPECT_EQ(bar.GetControls()->GetAt(5)->GetRect(), CRect(128, 3 + 2 * nThird, 188, 3 + 3 * nThird));

    // Two large buttons give no three to shrink: the last turns to an icon
    // first, then the other.
    bar.GetControls()->GetAt(5)->SetVisible(FALSE);
    bar.GetControls()->GetAt(4)->SetVisible(FALSE);
    bar.GetControls()->GetAt(3)->SetVisible(FALSE);
    bar.GetControls()->GetAt(2)->SetVisible(FALSE);
    const struct {
        int nLength;
        int nWidth;
        KTKButtonStyle first;
        KTKButtonStyle second;
    } twoCases[] = {{80, 80, L, L}, {70, 60, L, S}, {30, 20, S, S}};
    for (const auto& c : twoCases) {
        SCOPED_TRACE(c.nLength);
        dwMode = LM_HORZDOCK | LM_COMMIT;
        EXPECT_EQ(bar.GetControls()->CalcDynamicSize(&dc, c.nLength + 6, dwMode, borders).cx, c.nWidth + 6);
        EXPECT_EQ(bar.GetControls()->GetAt(0)->GetStyle(), c.first);
        EXPECT_EQ(bar.GetControls()->GetAt(1)->GetStyle(), c.second);
    }
    commandBars.SetImageManager(nullptr);
}

} // namespace
