// The tab demo's own image set drawn by the image look, state by state:
// each state of a control shows the face the demo draws for that state
// (its border tells it, and its fill where two share one) and the glyph of
// that state pointing its way.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "canvas.h"
#include "demo_image_marks.h"
#include "ribbon_frame.h"
#include "state_controls.h"
#include "tab_image_set.h"
#include "tab_strip.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/tabs/TabPaintManager.h"

namespace demo_image_states_test {

using state_controls::SplitButton;
using state_controls::StateCombo;

namespace {

// Matches no border in kFaces, so FaceAt can read it as "nothing drawn". Its luminance is 1, below
// the 37 of the darkest glyph colour, so an undrawn pixel inside a glyph's rectangle wins as the
// mark and GlyphAt answers "none".
constexpr COLORREF kBackground = RGB(1, 2, 3);
constexpr int kImageLook = 6;

// The demo's faces: border, top and bottom of the fill.
struct Face {
    const char* name;
    COLORREF clrBorder;
    COLORREF clrTop;
    COLORREF clrBottom;
};

// FaceAt finds a face by its exact border, so borders should differ. The one shared border is that
// of "pressed" and "checked hot"; their fills average (253, 182, 105) and (255, 197, 120), a
// distance of 32, which is enough to tell them apart. A new face that reuses a border needs a fill
// as distinct.
const Face kFaces[] = {
    {"normal", RGB(171, 194, 224), RGB(250, 252, 255), RGB(221, 234, 250)},
    {"hot", RGB(221, 189, 99), RGB(255, 250, 220), RGB(255, 225, 140)},
    {"pressed", RGB(194, 118, 43), RGB(255, 205, 140), RGB(251, 160, 70)},
    {"checked", RGB(194, 138, 48), RGB(255, 228, 175), RGB(255, 196, 110)},
    {"checked hot", RGB(194, 118, 43), RGB(255, 214, 150), RGB(255, 180, 90)},
    {"hot beside", RGB(196, 210, 230), RGB(245, 249, 255), RGB(230, 238, 250)},
    {"disabled", RGB(200, 205, 212), RGB(246, 247, 249), RGB(234, 236, 240)},
    {"focused", RGB(230, 150, 50), RGB(255, 255, 255), RGB(223, 236, 252)},
    {"selected", RGB(141, 178, 227), RGB(255, 255, 255), RGB(223, 236, 252)},
    {"selected hot", RGB(225, 180, 90), RGB(255, 255, 255), RGB(223, 236, 252)},
    // A collapsed group's button at rest, plain and on the orange context.
    {"group", RGB(160, 185, 220), RGB(245, 249, 255), RGB(222, 235, 251)},
    {"orange group", RGB(225, 165, 105), RGB(255, 248, 240), RGB(253, 230, 205)},
};

// Sum of the three channel differences, 0 for equal colours. The channels are promoted to int
// before subtracting, so a negative difference is kept for abs.
int Distance(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// Average of each channel, rounded down. The sums are ints, so 255 + 251 gives 253 instead of
// wrapping at a byte.
COLORREF Middle(COLORREF a, COLORREF b)
{
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
               (GetBValue(a) + GetBValue(b)) / 2);
}

// The face drawn over rc: "none" where its top edge stayed undrawn, "?"
// for a border the demo has not; of faces sharing the border, the one
// whose fill is nearest to the fill at the middle of the left side.
std::string FaceAt(const Canvas& canvas, const CRect& rc)
{
    // The middle of the top edge stays clear of the corners and is read without tolerance: a
    // border one step off in a channel ends as "?".
    const COLORREF clrBorder = canvas.At(rc.CenterPoint().x, rc.top);
    if (clrBorder == kBackground)
        return "none";
    // Two pixels in from the left is past the border and away from a centred glyph. At half height
    // a fill running from top to bottom colour is near their average, which is why Middle is the
    // value compared.
    const COLORREF clrFill = canvas.At(rc.left + 2, rc.CenterPoint().y);
    const Face* pBest = nullptr;
    for (const Face& face : kFaces) {
        if (face.clrBorder != clrBorder)
            continue;
        // The first face with the border is taken as it is; a later one replaces it only when
        // strictly nearer, so a tie keeps the earlier entry of kFaces.
        if (!pBest || Distance(clrFill, Middle(face.clrTop, face.clrBottom)) <
                          Distance(clrFill, Middle(pBest->clrTop, pBest->clrBottom)))
            pBest = &face;
    }
    return pBest ? pBest->name : "?";
}

// The glyph inside rc (its border left out): the way it points and the
// state its colour tells, as "D normal"; "none" without one.
std::string GlyphAt(const Canvas& canvas, CRect rc)
{
    // The rectangle is a copy, so the caller's stays whole. A combo's 17 by 20 button shrinks to
    // 13 by 16 here, which keeps undrawn pixels at the edge from being picked as the darkest
    // colour.
    rc.DeflateRect(2, 2);
    const std::vector<POINT> points = MarkPixels(canvas, rc);
    // MarkPixels returns pixels of a single colour, so the first one speaks for them all.
    const COLORREF clr = points.empty() ? kBackground : canvas.At(points[0].x, points[0].y);
    // Three colours for more than three states: pressed, open and focused controls are expected
    // with the "hot" glyph. The match is exact, so a glyph drawn in another shade counts as no
    // glyph.
    const char* state = clr == RGB(21, 66, 139)    ? "normal"
                        : clr == RGB(10, 40, 100)  ? "hot"
                        : clr == RGB(160, 170, 185) ? "disabled"
                                                    : nullptr;
    // On a face without a glyph the darkest pixels are just fill, whose colour is none of the
    // three.
    if (!state)
        return "none";
    // An arrow of the right colour but unclear shape gives "? normal" or the like, so a failure
    // shows whether the colour or the direction is off.
    return std::string(1, Direction(points)) + " " + state;
}

// The image look over the demo's set, released at the end.
class DemoLook {
public:
    // The demo's set is chosen before the look is created, because members are initialised in the
    // order they are declared, not in the order of this list.
    DemoLook()
        : m_set(ImageSetChoice::kDemo)
        , m_pLook(KTKCreatePaintManagerTheme(kImageLook))
    {
    }
    // The body runs before the members are destroyed, so the look is released while the demo's set
    // is still chosen.
    ~DemoLook() { m_pLook->InternalRelease(); }

    // A copy would release the same look a second time.
    DemoLook(const DemoLook&) = delete;
    DemoLook& operator=(const DemoLook&) = delete;

    // Lends the look for a call; the reference stays with this object.
    CKTKPaintManager* operator->() const { return m_pLook; }

private:
    // Must stay declared ahead of m_pLook, as the constructor and destructor rely on that order.
    ImageSetChoice m_set;
    CKTKPaintManager* m_pLook;
};

// A collapsed group's button that is open while told so, without a popup.
class GroupButton : public CKTKRibbonGroupControlPopup {
public:
    BOOL GetPopuped() const override { return m_bOpen; }
    BOOL m_bOpen = FALSE;
};

// Picks the rectangle, the control and the painter's call for a case of the test below.
enum RibbonPart { kLauncher, kGroupButton, kOrangeGroupButton, kScrollLeft, kScrollRight };

TEST(DemoImageStates, RibbonButtonsShowTheFaceAndGlyphOfTheirState)
{
    DemoLook look;
    RibbonFrame frame;
    ASSERT_TRUE(frame.CreateFrame());
    // Two tabs with a group each: tab 0 stays plain and tab 1 becomes the orange context, which
    // gives the two resting faces of a collapsed group's button.
    AddTabs(frame.m_pRibbon, 2, 1, 1);
    frame.m_pRibbon->GetTab(1)->SetContextColor(ktkRibbonTabContextColorOrange);
    CKTKRibbonPaintManager* pPainter = look->GetRibbonPaintManager();
    const struct {
        const char* name;
        RibbonPart part;
        int nSelected;
        int nPressed;
        BOOL bOpen;
        const char* face;
        const char* glyph; // nullptr: the part's glyph is not an arrow
    } cases[] = {
        {"launcher", kLauncher, 0, 0, FALSE, "none", nullptr},
        {"launcher, hot", kLauncher, 1, 0, FALSE, "hot", nullptr},
        {"launcher, pressed", kLauncher, 1, 1, FALSE, "pressed", nullptr},
        {"collapsed group", kGroupButton, 0, 0, FALSE, "group", nullptr},
        {"collapsed group, hot", kGroupButton, 1, 0, FALSE, "hot", nullptr},
        {"collapsed group, open", kGroupButton, 1, 0, TRUE, "pressed", nullptr},
        {"orange collapsed group", kOrangeGroupButton, 0, 0, FALSE, "orange group", nullptr},
        {"orange collapsed group, hot", kOrangeGroupButton, 1, 0, FALSE, "hot", nullptr},
        {"orange collapsed group, open", kOrangeGroupButton, 1, 0, TRUE, "pressed", nullptr},
        {"scroll left", kScrollLeft, 0, 0, FALSE, "normal", "L normal"},
        {"scroll left, hot", kScrollLeft, 1, 0, FALSE, "hot", "L hot"},
        {"scroll left, pressed", kScrollLeft, 1, 1, FALSE, "pressed", "L hot"},
        {"scroll right", kScrollRight, 0, 0, FALSE, "normal", "R normal"},
        {"scroll right, hot", kScrollRight, 1, 0, FALSE, "hot", "R hot"},
        {"scroll right, pressed", kScrollRight, 1, 1, FALSE, "pressed", "R hot"},
    };
    // On the heap because it is given up through InternalRelease at the end. It and the plain
    // button serve all the cases, so the loop sets every state anew.
    auto* pGroupButton = new GroupButton;
    CKTKControlButton button;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BOOL bGroupButton = c.part == kGroupButton || c.part == kOrangeGroupButton;
        // The cast gives both branches of the conditional one pointer type.
        CKTKControl* pControl = bGroupButton ? static_cast<CKTKControl*>(pGroupButton) : &button;
        const CRect rc = bGroupButton ? CRect(10, 10, 62, 76)
                         : c.part == kLauncher ? CRect(10, 10, 25, 24)
                                               : CRect(10, 10, 23, 90);
        pControl->SetRect(rc);
        pControl->SetSelected(c.nSelected);
        pControl->SetPressed(c.nPressed);
        // Set even when the other control is drawn, so an open state does not leak into a later
        // case.
        pGroupButton->m_bOpen = c.bOpen;
        // The rectangles start at (10, 10) and the canvas runs 10 pixels past them, leaving
        // background on all sides while canvas and control share coordinates.
        Canvas canvas(rc.right + 10, rc.bottom + 10, kBackground);
        switch (c.part) {
        case kLauncher:
            pPainter->DrawGroupOptionButton(&canvas.Dc(), pControl, TRUE);
            break;
        case kGroupButton:
        case kOrangeGroupButton:
            // The group decides the resting face, "group" for tab 0 and "orange group" for tab 1,
            // so it has to be set before drawing.
            pGroupButton->SetRibbonGroup(
                frame.m_pRibbon->GetTab(c.part == kGroupButton ? 0 : 1)->GetGroups()->GetAt(0));
            pPainter->DrawGroupPopupButton(&canvas.Dc(), pControl, TRUE);
            break;
        case kScrollLeft:
        case kScrollRight:
            // The last argument is the side: true for the left button, whose arrow must read "L".
            pPainter->DrawGroupsScrollButton(&canvas.Dc(), pControl, c.part == kScrollLeft);
            break;
        }
        EXPECT_EQ(FaceAt(canvas, rc), c.face);
        if (c.glyph)
            EXPECT_EQ(GlyphAt(canvas, rc), c.glyph);
    }
    button.SetSelected(0);
    button.SetPressed(0);
    // The group belongs to the frame's ribbon, so the button lets go of it before its own
    // reference is released.
    pGroupButton->SetRibbonGroup(nullptr);
    pGroupButton->InternalRelease();
}

TEST(DemoImageStates, EditBoxButtonsShowTheFaceAndGlyphOfTheirState)
{
    DemoLook look;
    const CRect rcBox(0, 0, 120, 22);
    const struct {
        const char* name;
        int nSelected;
        BOOL bEnabled;
        BOOL bOpen;
        BOOL bFocus;
        const char* face;
        const char* glyph;
    } combos[] = {
        {"idle", 0, TRUE, FALSE, FALSE, "normal", "D normal"},
        {"hot", 1, TRUE, FALSE, FALSE, "hot", "D hot"},
        {"hot, its edit focused", 1, TRUE, FALSE, TRUE, "focused", "D hot"},
        {"keyboard", 2, TRUE, FALSE, FALSE, "focused", "D hot"},
        {"open", 1, TRUE, TRUE, FALSE, "pressed", "D hot"},
        {"disabled", 0, FALSE, FALSE, FALSE, "disabled", "D disabled"},
    };
    for (const auto& c : combos) {
        SCOPED_TRACE(std::string("combo ") + c.name);
        // A new bar and combo for each case carry no state over, and the bar, declared first,
        // outlives the control that has it as parent.
        CKTKCommandBar bar;
        StateCombo combo;
        combo.SetParent(&bar);
        combo.SetRect(rcBox);
        combo.SetThumbWidth(18);
        combo.SetSelected(c.nSelected);
        combo.SetEnabled(c.bEnabled);
        combo.m_bOpen = c.bOpen;
        combo.m_bFocus = c.bFocus;
        Canvas canvas(rcBox.Width(), rcBox.Height(), kBackground);
        look->DrawControlComboBox(&canvas.Dc(), &combo, TRUE);
        // The 18 pixel thumb less the box's one pixel frame: x from 102 to 119 and y from 1 to 21
        // in the 120 by 22 box.
        const CRect rcButton(rcBox.right - 18, rcBox.top + 1, rcBox.right - 1, rcBox.bottom - 1);
        EXPECT_EQ(FaceAt(canvas, rcButton), c.face);
        EXPECT_EQ(GlyphAt(canvas, rcButton), c.glyph);
    }

    // The edit's selected and pressed values name its halves: 4 up, 5 down.
    const struct {
        const char* name;
        int nSelected;
        int nPressed;
        BOOL bEnabled;
        // Both halves are checked in every case, since a half that is hot or pressed also changes
        // the other one to "hot beside".
        const char* up;
        const char* down;
        const char* upGlyph;
        const char* downGlyph;
    } spins[] = {
        {"idle", 0, 0, TRUE, "normal", "normal", "U normal", "D normal"},
        {"hot box", 1, 0, TRUE, "hot beside", "hot beside", "U hot", "D hot"},
        {"hot up half", 4, 0, TRUE, "hot", "hot beside", "U hot", "D hot"},
        {"up half pressed", 4, 4, TRUE, "pressed", "hot beside", "U hot", "D hot"},
        {"hot down half", 5, 0, TRUE, "hot beside", "hot", "U hot", "D hot"},
        {"down half pressed", 5, 5, TRUE, "hot beside", "pressed", "U hot", "D hot"},
        {"disabled", 0, 0, FALSE, "disabled", "disabled", "U disabled", "D disabled"},
    };
    for (const auto& c : spins) {
        SCOPED_TRACE(std::string("spin ") + c.name);
        CKTKCommandBar bar;
        CKTKControlEdit edit;
        edit.SetParent(&bar);
        edit.SetRect(rcBox);
        edit.ShowSpinButtons(TRUE);
        edit.SetSelected(c.nSelected);
        edit.SetPressed(c.nPressed);
        edit.SetEnabled(c.bEnabled);
        Canvas canvas(rcBox.Width(), rcBox.Height(), kBackground);
        look->DrawControlEdit(&canvas.Dc(), &edit, TRUE);
        // With a box 22 high this is 11, so the halves are y 1 to 11 and 11 to 21, each 17 by 10.
        // GlyphAt then searches 13 by 6 pixels, enough for the small arrows.
        const int yMiddle = rcBox.CenterPoint().y;
        const CRect rcUp(rcBox.right - 18, rcBox.top + 1, rcBox.right - 1, yMiddle);
        const CRect rcDown(rcBox.right - 18, yMiddle, rcBox.right - 1, rcBox.bottom - 1);
        EXPECT_EQ(FaceAt(canvas, rcUp), c.up);
        EXPECT_EQ(FaceAt(canvas, rcDown), c.down);
        EXPECT_EQ(GlyphAt(canvas, rcUp), c.upGlyph);
        EXPECT_EQ(GlyphAt(canvas, rcDown), c.downGlyph);
    }
}

// A split button alone, and one alone in a row of a group that joins its
// buttons (whose pictures have an idle face too).
TEST(DemoImageStates, SplitButtonPartsShowTheFaceOfTheirState)
{
    DemoLook look;
    RibbonFrame frame;
    ASSERT_TRUE(frame.CreateFrame());
    AddTabs(frame.m_pRibbon, 1, 1, 1);
    CKTKRibbonGroup* pGroup = frame.m_pRibbon->GetTab(0)->GetGroups()->GetAt(0);
    pGroup->SetControlsGrouping(TRUE);
    // Clears out what AddTabs put in the group, so that the split button is alone in its row and
    // has no neighbours to join.
    pGroup->RemoveAll();
    SplitButton source;
    // The group keeps the copy, so the test does not release it. The cast is unchecked and relies
    // on the copy being of the source's own class.
    auto* pGrouped = static_cast<SplitButton*>(pGroup->AddCopy(&source));
    pGrouped->SetBeginGroup(TRUE);
    SplitButton single;
    // Selected 4 and 5 name the command and drop-down parts, and 1 the button as a whole. Grouping
    // changes the expected faces just where nothing is highlighted: an idle button goes from
    // "none" to "normal" in both parts.
    const struct {
        const char* name;
        bool grouped;
        int nSelected;
        int nPressed;
        int nChecked;
        BOOL bEnabled;
        BOOL bOpen;
        const char* command;
        const char* dropDown;
    } cases[] = {
        {"idle", false, 0, 0, 0, TRUE, FALSE, "none", "none"},
        {"hot command part", false, 4, 0, 0, TRUE, FALSE, "hot", "hot beside"},
        {"hot drop-down part", false, 5, 0, 0, TRUE, FALSE, "hot beside", "hot"},
        {"pressed", false, 1, 1, 0, TRUE, FALSE, "pressed", "hot"},
        {"open", false, 1, 0, 0, TRUE, TRUE, "hot beside", "checked"},
        {"checked", false, 0, 0, 1, TRUE, FALSE, "checked", "checked"},
        {"checked, hot", false, 1, 0, 1, TRUE, FALSE, "checked hot", "hot beside"},
        {"disabled, keyboard", false, 2, 0, 0, FALSE, FALSE, "hot beside", "hot beside"},
        {"grouped, idle", true, 0, 0, 0, TRUE, FALSE, "normal", "normal"},
        {"grouped, hot command part", true, 4, 0, 0, TRUE, FALSE, "hot", "hot beside"},
        {"grouped, pressed", true, 1, 1, 0, TRUE, FALSE, "pressed", "hot"},
        {"grouped, open", true, 1, 0, 0, TRUE, TRUE, "hot beside", "checked"},
        {"grouped, checked", true, 0, 0, 1, TRUE, FALSE, "checked", "checked"},
        {"grouped, checked, hot", true, 1, 0, 1, TRUE, FALSE, "checked hot", "hot beside"},
        {"grouped, disabled", true, 0, 0, 0, FALSE, FALSE, "normal", "normal"},
    };
    const CRect rc(0, 0, 60, 22);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both buttons are reused from case to case, so each state is set below even when it is
        // zero.
        SplitButton* pButton = c.grouped ? pGrouped : &single;
        pButton->SetRect(rc);
        pButton->SetSelected(c.nSelected);
        pButton->SetPressed(c.nPressed);
        pButton->SetChecked(c.nChecked);
        pButton->SetEnabled(c.bEnabled);
        pButton->m_bOpen = c.bOpen;
        Canvas canvas(rc.Width(), rc.Height(), kBackground);
        look->DrawSplitButtonFrame(&canvas.Dc(), pButton, rc);
        // The width comes from the look itself, so the split follows the look's own measure and
        // each part's top edge is sampled at its own middle.
        const int xSplit = rc.right - look->m_nSplitButtonDropDownWidth;
        EXPECT_EQ(FaceAt(canvas, CRect(rc.left, rc.top, xSplit, rc.bottom)), c.command);
        EXPECT_EQ(FaceAt(canvas, CRect(xSplit, rc.top, rc.right, rc.bottom)), c.dropDown);
    }
}

// The Access strip's tabs: three of 60 pixels at the top, the second
// selected; which one is under the pointer varies.
TEST(DemoImageStates, AccessTabsShowTheFaceOfTheirState)
{
    ImageSetChoice set(ImageSetChoice::kDemo);
    CKTKTabPaintManager paintManager;
    paintManager.m_bShowIcons = FALSE;
    paintManager.SetLayout(ktkTabLayoutFixedWidth);
    // Three tabs of 60 take 180 of the strip's 240 pixels, so they fit at full width.
    paintManager.m_nFixedItemWidth = 60;
    paintManager.SetAppearance(CKTKTabPaintManager::kAppearancePropertyPageAccess2007);
    paintManager.SetPosition(ktkTabPositionTop);
    TestStrip strip(paintManager, CRect(0, 0, 240, 240));
    strip.AddItems({L"a", L"b", L"c"});
    strip.SetCurSel(1);
    // The hot tab and the tab examined are separate indices: "normal" looks at tab 0 while tab 2
    // is hot, and "selected and hot" puts both on tab 1, the selected one.
    const struct {
        const char* name;
        int nHot;
        int nItem;
        const char* face;
    } cases[] = {
        {"normal", 2, 0, "normal"},
        {"hot", 2, 2, "hot"},
        {"selected", 2, 1, "selected"},
        {"selected and hot", 1, 1, "selected hot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        strip.SetHot(c.nHot);
        // Lays the tabs out before drawing; the rectangle checked afterwards is read from the
        // item, and it fits the canvas because strip and canvas share origin and size.
        strip.Reposition();
        Canvas canvas(240, 240, kBackground);
        paintManager.DrawTabControl(&strip, &canvas.Dc(), strip.area);
        EXPECT_EQ(FaceAt(canvas, strip.GetItem(c.nItem)->GetRect()), c.face);
    }
}

} // namespace

} // namespace demo_image_states_test
