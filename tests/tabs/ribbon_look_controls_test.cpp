// The ribbon look's controls: the two parts of split buttons by state, on
// their own and joined in a group's row, menu separators, the edit boxes'
// colour, and the text colours of controls that stand on a ribbon outside
// its groups.

#include <gtest/gtest.h>

#include "canvas.h"
#include "resource_look_fixture.h"
#include "ribbon_frame.h"
#include "ribbon_look_fixture.h"
#include "state_controls.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/DwmApiWrapper.h"
#include "toolkit/foundation/WindowsVersion.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonTab.h"

namespace ribbon_look_controls_test {

using state_controls::SplitButton;

namespace {

// No slice colour below equals this one, so a pixel that still has it was not drawn on.
constexpr COLORREF kBack = RGB(1, 2, 3);
// Expected slice of a part that must stay undrawn.
constexpr int kNone = -1;

// Slice k of the split pictures of the test set.
COLORREF SplitCommand(int k)
{
    // The strong channel tells the picture and the offset tells the slice: slice 4 is RGB(85, 5,
    // 5) here and RGB(5, 85, 5) in the drop-down picture.
    return RGB(81 + k, 1 + k, 1 + k);
}
COLORREF SplitDropDown(int k)
{
    return RGB(1 + k, 81 + k, 1 + k);
}
COLORREF GroupedLeft(int k)
{
    // In the grouped pictures red and blue tell the picture and green the slice, so slice 6 here
    // is RGB(111, 27, 151).
    return RGB(111, 21 + k, 151);
}
COLORREF GroupedCenter(int k)
{
    return RGB(112, 21 + k, 152);
}
COLORREF GroupedDropDownRight(int k)
{
    // Green starts at 31 for the drop-down pictures: slice 5 is RGB(113, 36, 153).
    return RGB(113, 31 + k, 153);
}
COLORREF GroupedDropDownCenter(int k)
{
    return RGB(114, 31 + k, 154);
}

// One state of a split button. As the case names show, selected is 1 for the whole button, 2 for
// the keyboard, 4 for the command part and 5 for the drop-down part, and pressed 2 is a held
// button.
struct SplitState {
    int selected;
    int pressed;
    int checked;
    BOOL enabled;
    BOOL open;
};

// Sets all five values, so a button that is used again keeps nothing of its last state.
void Apply(SplitButton& button, const SplitState& state)
{
    button.SetSelected(state.selected);
    button.SetPressed(state.pressed);
    button.SetChecked(state.checked);
    button.SetEnabled(state.enabled);
    button.m_bOpen = state.open;
}

// The pixel of a part, or kBack where it stayed undrawn.
void ExpectPart(const Canvas& canvas, CPoint pt, int nSlice, COLORREF (*colour)(int), const char* name,
                const char* part)
{
    // The colour function is called only for a real slice, so kNone never gets into its
    // arithmetic.
    EXPECT_EQ(canvas.At(pt.x, pt.y), nSlice == kNone ? kBack : colour(nSlice)) << name << ": " << part;
}

TEST(RibbonLookControls, SplitButtonPartsTakeTheirSliceByState)
{
    // The two numbers at the end of a case are the slices of the command and drop-down parts. Flat
    // cases run with the sparse picture set, and the same state can then give other slices: hot
    // and pressed gives 1 and 0 with the full set, but 1 and 4 with the sparse one.
    const struct {
        const char* name;
        bool flat;
        SplitState state;
        int command;
        int dropDown;
    } cases[] = {
        {"idle", false, {0, 0, 0, TRUE, FALSE}, kNone, kNone},
        {"hot command part", false, {4, 0, 0, TRUE, FALSE}, 0, 4},
        {"hot drop-down part", false, {5, 0, 0, TRUE, FALSE}, 5, 0},
        {"hot", false, {1, 0, 0, TRUE, FALSE}, 5, 4},
        {"hot and pressed", false, {1, 1, 0, TRUE, FALSE}, 1, 0},
        {"hot and pressed, flat", true, {1, 1, 0, TRUE, FALSE}, 1, 4},
        {"held", false, {0, 2, 0, TRUE, FALSE}, 1, 0},
        {"pressed, not hot", false, {0, 1, 0, TRUE, FALSE}, 5, 4},
        {"open", false, {1, 0, 0, TRUE, TRUE}, 5, 2},
        {"open, flat", true, {1, 0, 0, TRUE, TRUE}, 1, 2},
        {"checked", false, {0, 0, 1, TRUE, FALSE}, 2, 2},
        {"checked, hot", false, {1, 0, 1, TRUE, FALSE}, 3, 4},
        {"checked, hot, flat", true, {1, 0, 1, TRUE, FALSE}, 3, 2},
        {"checked, hot drop-down part", false, {5, 0, 1, TRUE, FALSE}, 3, 0},
        {"checked, held", false, {1, 2, 1, TRUE, FALSE}, 1, 0},
        {"checked, pressed, not hot", false, {0, 1, 1, TRUE, FALSE}, 2, 4},
        {"disabled, hot", false, {1, 0, 0, FALSE, FALSE}, kNone, kNone},
        {"disabled, keyboard", false, {2, 0, 0, FALSE, FALSE}, 5, 4},
    };
    // Look, button and canvas are new for each case, so no case depends on the order of the table.
    for (const auto& c : cases) {
        RibbonLook look(c.flat ? RibbonLook::kSparse : RibbonLook::kFull);
        SplitButton button;
        Apply(button, c.state);
        const CRect rc(0, 0, 60, 22);
        button.SetRect(rc);
        Canvas canvas(60, 22, kBack);
        look->DrawSplitButtonFrame(&canvas.Dc(), &button, rc);
        // The drop-down part takes the right end of the button. One pixel is read in the middle of
        // what is left of it and one 4 pixels into it, so each part is judged on its own.
        const int xSplit = rc.right - look->m_nSplitButtonDropDownWidth;
        ExpectPart(canvas, CPoint(xSplit / 2, 11), c.command, SplitCommand, c.name, "command");
        ExpectPart(canvas, CPoint(xSplit + 4, 5), c.dropDown, SplitDropDown, c.name, "drop-down");
    }
}

TEST(RibbonLookControls, MenuSeparatorsRunFromTheTextColumnOrDownANewColumn)
{
    RibbonLook look;
    CKTKCommandBar bar(ktkBarTypePopup);
    bar.SetPosition(ktkBarPopup);
    bar.SetClientSize(CSize(160, 100));
    CKTKControl control;
    control.SetRect(CRect(10, 40, 150, 62));
    const COLORREF clrSeparator = look->m_clrPopupSeparator;
    // The text column is counted from the control's left edge at 10, past the icon column and the
    // padding, less one pixel.
    const int xText = 10 + look->GetPopupIconColumnWidth(&bar) + look->m_nPopupBarTextPadding - 1;
    for (const BOOL bWrap : {FALSE, TRUE}) {
        control.SetWrap(bWrap);
        // The same canvas serves both calls: the first, with FALSE, must return the size and leave
        // every pixel alone, and only the second may draw.
        Canvas canvas(160, 100, kBack);
        EXPECT_EQ(look->DrawCommandBarSeparator(&canvas.Dc(), &bar, &control, FALSE), CSize(2, 2)) << bWrap;
        EXPECT_EQ(CountOther(canvas, CRect(0, 0, 160, 100), kBack), 0) << bWrap;
        EXPECT_EQ(look->DrawCommandBarSeparator(&canvas.Dc(), &bar, &control, TRUE), CSize(2, 2)) << bWrap;
        if (bWrap) {
            // One column left of the new column, a pixel past each end.
            EXPECT_EQ(CountColour(canvas, CRect(8, 39, 9, 63), clrSeparator), 24);
            // The control spans rows 40 to 61, so the line covers rows 39 to 62, which is 22 + 2 =
            // 24 pixels. An equal count over the whole canvas shows that nothing else was drawn.
            EXPECT_EQ(CountOther(canvas, CRect(0, 0, 160, 100), kBack), 24);
        } else {
            // Without a wrap the separator is two rows just above the control's top at 40, a dark
            // one at 38 and a light one at 39. Both run to the bar's right edge at 160, past the
            // control's own at 150, which makes 2 * cx pixels in all.
            const int cx = 160 - xText;
            EXPECT_EQ(CountColour(canvas, CRect(xText, 38, 160, 39), clrSeparator), cx);
            EXPECT_EQ(CountColour(canvas, CRect(xText, 39, 160, 40), RGB(245, 245, 245)), cx);
            EXPECT_EQ(CountOther(canvas, CRect(0, 0, 160, 100), kBack), 2 * cx);
        }
    }
}

TEST(RibbonLookControls, EditBoxesTakeTheirColourByStateAndBar)
{
    // The disabled case is also selected, so it shows that disabled wins. The two selected cases
    // differ only in their set, and with kNone the colour falls back to white.
    const struct {
        const char* name;
        RibbonLook::Set set;
        KTKBarType barType;
        int selected;
        BOOL enabled;
        COLORREF expected;
    } cases[] = {
        {"disabled", RibbonLook::kFull, ktkBarTypeNormal, 1, FALSE, ::GetSysColor(COLOR_3DFACE)},
        {"selected", RibbonLook::kFull, ktkBarTypeNormal, 1, TRUE, RGB(1, 1, 105)},
        {"selected without the key", RibbonLook::kNone, ktkBarTypeNormal, 1, TRUE, RGB(255, 255, 255)},
        {"in a menu", RibbonLook::kFull, ktkBarTypePopup, 0, TRUE, RGB(250, 250, 250)},
        // Without "ControlEditNormal" the edit window keeps a real colour.
        {"on a bar", RibbonLook::kFull, ktkBarTypeNormal, 0, TRUE, ::GetSysColor(COLOR_WINDOW)},
    };
    for (const auto& c : cases) {
        RibbonLook look(c.set);
        // The bar is declared before the control that points to it, so it is destroyed after it.
        CKTKCommandBar bar(c.barType);
        CKTKControl control;
        control.SetParent(&bar);
        control.SetSelected(c.selected);
        control.SetEnabled(c.enabled);
        EXPECT_EQ(look->GetControlEditBackColor(&control), c.expected) << c.name;
    }
}

// Puts the look beside a ribbon in a created frame. The pointers are null until SetUp has run, and
// pGroup is then the first group of the first tab.
class RibbonLookOnRibbon : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp early, and the test body is then not run with null
        // pointers.
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 1, 1, 1);
        pGroup = pRibbon->GetTab(0)->GetGroups()->GetAt(0);
    }

    RibbonLook look;
    RibbonFrame frame;
    CKTKRibbonBar* pRibbon = nullptr;
    CKTKRibbonGroup* pGroup = nullptr;
};

// A row of three split buttons in a group on the ribbon, whose option and
// popup buttons follow its last control in the ribbon's list.
TEST_F(RibbonLookOnRibbon, GroupedSplitButtonsJoinTheirRowAndDrawTheirIdleLook)
{
    // The group's own controls are removed, so the three buttons added below are the whole row.
    pGroup->SetControlsGrouping(TRUE);
    pGroup->RemoveAll();
    SplitButton source;
    SplitButton* pButtons[3];
    // The pointers are to the copies in the group, not to source. The cast relies on AddCopy
    // making a control of the same class.
    for (auto*& pButton : pButtons)
        pButton = static_cast<SplitButton*>(pGroup->AddCopy(&source));
    // The last button must have a neighbour in the ribbon's list that is not part of the row.
    // Otherwise the cases for the last button would not show that the row ends before such a
    // neighbour.
    ASSERT_EQ(pRibbon->GetControls()->GetAt(pButtons[2]->GetIndex() + 1), pGroup->GetControlGroupOption());
    // A row of three after a group mark; a large style is drawn small here.
    pButtons[0]->SetBeginGroup(TRUE);
    for (auto* pButton : pButtons)
        pButton->SetStyle(ktkButtonIconAndCaptionBelow);
    // The functions name the picture, which follows from the place in the row, and the numbers
    // give the slice, which follows from the state. For the last button with a hot command part
    // these are GroupedCenter(1), RGB(112, 22, 152), and GroupedDropDownRight(5), RGB(113, 36,
    // 153).
    const struct {
        const char* name;
        int index;
        SplitState state;
        COLORREF (*command)(int);
        int commandSlice;
        COLORREF (*dropDown)(int);
        int dropDownSlice;
    } cases[] = {
        {"first, idle", 0, {0, 0, 0, TRUE, FALSE}, GroupedLeft, 0, GroupedDropDownCenter, 0},
        {"middle, idle", 1, {0, 0, 0, TRUE, FALSE}, GroupedCenter, 0, GroupedDropDownCenter, 0},
        {"last, idle", 2, {0, 0, 0, TRUE, FALSE}, GroupedCenter, 0, GroupedDropDownRight, 0},
        {"last, hot command part", 2, {4, 0, 0, TRUE, FALSE}, GroupedCenter, 1, GroupedDropDownRight, 5},
        {"first, open", 0, {1, 0, 0, TRUE, TRUE}, GroupedLeft, 6, GroupedDropDownCenter, 3},
    };
    for (const auto& c : cases) {
        SplitButton* pButton = pButtons[c.index];
        Apply(*pButton, c.state);
        const CRect rc(0, 0, 60, 22);
        pButton->SetRect(rc);
        Canvas canvas(60, 22, kBack);
        look->DrawSplitButtonFrame(&canvas.Dc(), pButton, rc);
        const int xSplit = rc.right - look->m_nSplitButtonDropDownWidth;
        ExpectPart(canvas, CPoint(xSplit / 2, 11), c.commandSlice, c.command, c.name, "command");
        ExpectPart(canvas, CPoint(xSplit + 4, 5), c.dropDownSlice, c.dropDown, c.name, "drop-down");
        // The buttons are shared by the cases, so each goes back to idle before the next case
        // draws one of its neighbours.
        Apply(*pButton, {0, 0, 0, TRUE, FALSE});
    }
}

TEST_F(RibbonLookOnRibbon, ControlsOutsideTheGroupsWriteInTheRibbonsTextColours)
{
    constexpr COLORREF kRibbonText = RGB(1, 1, 104);
    constexpr COLORREF kRibbonGrey = RGB(141, 141, 141);
    CKTKControl* pQuickAccess = pRibbon->GetControlQuickAccess();
    CKTKControl* pGrouped = pGroup->GetAt(0);
    CKTKControl* pGroupPopup = pGroup->GetControlGroupPopup();
    // A collapsed group's button copied to the quick-access bar has no group.
    CKTKRibbonGroupControlPopup looseGroupPopup;
    looseGroupPopup.SetParent(pRibbon);
    // Where ownRule is false the expected colour is not read, and the 0 only fills the field.
    const struct {
        const char* name;
        CKTKControl* control;
        int selected;
        BOOL enabled;
        bool ownRule;
        COLORREF expected;
    } cases[] = {
        {"quick-access button, idle", pQuickAccess, 0, TRUE, true, kRibbonText},
        {"quick-access button, disabled", pQuickAccess, 0, FALSE, true, kRibbonGrey},
        {"quick-access button, hot", pQuickAccess, 1, TRUE, false, 0},
        {"collapsed group's button without a group, hot", &looseGroupPopup, 1, TRUE, true, kRibbonText},
        {"collapsed group's button in its group", pGroupPopup, 1, TRUE, false, 0},
        {"button in a group", pGrouped, 0, TRUE, false, 0},
    };
    for (const auto& c : cases) {
        c.control->SetSelected(c.selected);
        c.control->SetEnabled(c.enabled);
        // The class name in the second call below bypasses the override, so the ribbon look is
        // compared with the answer of its own base class for the same control and state.
        const COLORREF clr = look->GetControlTextColor(c.control);
        if (c.ownRule)
            EXPECT_EQ(clr, c.expected) << c.name;
        else
            EXPECT_EQ(clr, look->CKTKResourceTheme::GetControlTextColor(c.control)) << c.name;
        // The quick-access button serves three cases, so the state is put back each time.
        c.control->SetSelected(0);
        c.control->SetEnabled(TRUE);
    }
    // The loose button is a local and goes before the ribbon does, so it is detached first.
    looseGroupPopup.SetParent(nullptr);
    // Nothing of the ribbon is on glass without a composited frame.
    EXPECT_FALSE(look->IsDrawnOnGlass(pRibbon, pQuickAccess->GetRect()));
    // The question may also be asked without a bar, and the answer is then no.
    EXPECT_FALSE(look->IsDrawnOnGlass(nullptr, CRect(0, 0, 10, 10)));
}

// A composited desktop, whose glass the frame extends over the top bars.
class GlassDesktop : public CKTKDwmApiSeam {
public:
    BOOL IsCompositionEnabled() override { return TRUE; }
    // FALSE says that the message was not handled, which leaves it to the normal window procedure.
    BOOL DwmDefWindowProc(HWND, UINT, WPARAM, LPARAM, LRESULT*) override { return FALSE; }
    // Reports success without touching the window, so the test needs no real composition.
    HRESULT DwmExtendFrameIntoClientArea(HWND, int, int, int, int) override { return S_OK; }
};

TEST_F(RibbonLookOnRibbon, UnderTheFramesGlassTheTopBarIsGlass)
{
    GlassDesktop desktop;
    // The seam is global and desktop is a local, so the previous one must be back before the test
    // returns. The checks up to then are all EXPECT, which go on after a failure; an ASSERT here
    // would skip the restore.
    CKTKDwmApiSeam* pPrevious = KTKSetDwmApiSeam(&desktop);
    frame.m_pCommandBars->EnableFrameTheme();
    frame.m_pCommandBars->GetFrameHook()->m_bGlassOverTopDockBar = TRUE;
    CKTKControl* pQuickAccess = pRibbon->GetControlQuickAccess();
    EXPECT_TRUE(look->IsDrawnOnGlass(pRibbon, CRect(0, 0, 1, 1)));
    // Black is what glass shows through.
    pRibbon->SetClientSize(CSize(40, 30));
    Canvas canvas(40, 30, kBack);
    look->FillCommandBarEntry(&canvas.Dc(), pRibbon);
    // All 1200 pixels have to be black, so no strip of the bar may keep the backdrop.
    EXPECT_EQ(CountColour(canvas, CRect(0, 0, 40, 30), RGB(0, 0, 0)), 40 * 30);
    // The quick-access bar writes black on glass from Windows 7 on.
    if (KTKGetWindowsVersion()->IsWin7OrGreater()) {
        EXPECT_EQ(look->GetControlTextColor(pQuickAccess), RGB(0, 0, 0));
    }
    // The gripper is a column of dot pairs and takes no room.
    Canvas gripper(40, 30, kBack);
    // As with separators, the call with FALSE only measures and must leave the canvas as it was.
    EXPECT_EQ(look->DrawCommandBarGripper(&gripper.Dc(), pRibbon, FALSE), CSize(0, 0));
    EXPECT_EQ(CountOther(gripper, CRect(0, 0, 40, 30), kBack), 0);
    look->DrawCommandBarGripper(&gripper.Dc(), pRibbon, TRUE);
    CRect rcClient;
    pRibbon->GetClientRect(&rcClient);
    // The dot at row 5 is looked for only when the client area is at least 13 pixels high: 13 - 7
    // = 6 passes, 12 - 7 = 5 does not.
    if (rcClient.Height() - 7 > 5) {
        EXPECT_EQ(gripper.At(6, 5), look->GetColor(38));
        // Nothing may be drawn from column 9 on, so the dots keep to the first nine columns.
        EXPECT_EQ(CountOther(gripper, CRect(9, 0, 40, 30), kBack), 0);
    }
    // Undone in reverse order: the frame theme goes off while the glass desktop is still in place,
    // then the previous seam returns.
    frame.m_pCommandBars->EnableFrameTheme(FALSE);
    KTKSetDwmApiSeam(pPrevious);
}

} // namespace

} // namespace ribbon_look_controls_test
