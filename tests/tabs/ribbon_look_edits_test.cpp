// The ribbon look's edit and combo boxes: how the box is filled and framed
// by state and bar, the combo box's drop-down button and the edit's spin
// buttons by state; and the status bar's gripper, the menu's icon column
// and labels, and the popup's resize grip without its pictures.

#include <gtest/gtest.h>

#include <vector>

#include "canvas.h"
#include "resource_look_fixture.h"
#include "ribbon_look_fixture.h"
#include "state_controls.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"

namespace ribbon_look_edits_test {

namespace {

// Differs from all expected colours, so it marks pixels that were not drawn on.
constexpr COLORREF kBack = RGB(1, 2, 3);
constexpr COLORREF kEditBorder = RGB(1, 1, 110);
constexpr COLORREF kEditDisabledBorder = RGB(1, 1, 111);
// As large as the canvases it is drawn on, so the frame lies on columns 0 and 119 and on rows 0
// and 21.
const CRect kBox(0, 0, 120, 22);

COLORREF ComboButton(int nSlice)
{
    // Slices are 10 apart in green: slice 3 is RGB(151, 51, 91).
    return RGB(151, 21 + 10 * nSlice, 91);
}
COLORREF Spin(int nSlice)
{
    // One picture holds both halves, slices 0 to 4 for up and 5 to 9 for down, so slice 9 is
    // RGB(152, 111, 92).
    return RGB(152, 21 + 10 * nSlice, 92);
}

TEST(RibbonLookEdits, BoxesAreFilledAndFramedByStateAndBar)
{
    RibbonLook look;
    const COLORREF clrFace = look->GetColor(COLOR_3DFACE);
    const COLORREF clrWindow = look->GetColor(COLOR_WINDOW);
    // A fill of kBack means that the box is left unfilled, as for an idle box in a menu. Keyboard
    // selection, 2, gives a disabled box the normal border but not the normal fill.
    const struct {
        const char* name;
        KTKBarType barType;
        int selected;
        BOOL enabled;
        COLORREF fill;
        COLORREF border;
    } cases[] = {
        {"on a bar", ktkBarTypeNormal, 0, TRUE, clrWindow, kEditBorder},
        {"selected on a bar", ktkBarTypeNormal, 1, TRUE, RGB(1, 1, 105), kEditBorder},
        {"idle in a menu", ktkBarTypePopup, 0, TRUE, kBack, kEditBorder},
        {"selected in a menu", ktkBarTypePopup, 1, TRUE, RGB(1, 1, 105), kEditBorder},
        {"disabled", ktkBarTypeNormal, 0, FALSE, clrFace, kEditDisabledBorder},
        {"disabled, keyboard", ktkBarTypeNormal, 2, FALSE, clrFace, kEditBorder},
    };
    for (const auto& c : cases) {
        CKTKCommandBar bar(c.barType);
        CKTKControlEdit edit;
        edit.SetParent(&bar);
        edit.SetRect(kBox);
        edit.SetSelected(c.selected);
        edit.SetEnabled(c.enabled);
        Canvas canvas(120, 22, kBack);
        look->DrawControlEdit(&canvas.Dc(), &edit, TRUE);
        EXPECT_EQ(canvas.At(60, 11), c.fill) << c.name;
        // Two opposite corners and a point on the top and left edges are read, so a frame that is
        // short by a pixel at either corner fails.
        for (CPoint pt : {CPoint(0, 0), CPoint(119, 21), CPoint(60, 0), CPoint(0, 11)})
            EXPECT_EQ(canvas.At(pt.x, pt.y), c.border) << c.name << " " << pt.x << "," << pt.y;
    }
}

TEST(RibbonLookEdits, SpinHalvesTakeTheirSliceByState)
{
    RibbonLook look;
    // The down half uses the up half's states moved by 5. When one half is hot or pressed the
    // other shows the hot box: with selected 4, up takes slice 2 and down takes 5 + 1 = 6.
    const struct {
        const char* name;
        int selected;
        int pressed;
        BOOL enabled;
        int up;
        int down;
    } cases[] = {
        {"idle", 0, 0, TRUE, 0, 5},
        {"hot box", 1, 0, TRUE, 1, 6},
        {"hot up half", 4, 0, TRUE, 2, 6},
        {"up half pressed", 4, 4, TRUE, 3, 6},
        {"hot down half", 5, 0, TRUE, 1, 7},
        {"down half pressed", 5, 5, TRUE, 1, 8},
        {"disabled", 0, 0, FALSE, 4, 9},
    };
    for (const auto& c : cases) {
        CKTKCommandBar bar;
        CKTKControlEdit edit;
        edit.SetParent(&bar);
        edit.SetRect(kBox);
        edit.ShowSpinButtons(TRUE);
        edit.SetSelected(c.selected);
        edit.SetPressed(c.pressed);
        edit.SetEnabled(c.enabled);
        Canvas canvas(120, 22, kBack);
        look->DrawControlEdit(&canvas.Dc(), &edit, TRUE);
        // Rows 5 and 16 lie on either side of the middle of the 22 pixel high box.
        EXPECT_EQ(canvas.At(110, 5), Spin(c.up)) << c.name;
        EXPECT_EQ(canvas.At(110, 16), Spin(c.down)) << c.name;
    }
}

using state_controls::StateCombo;

TEST(RibbonLookEdits, ComboDropDownButtonTakesItsSliceByState)
{
    RibbonLook look;
    // The cases fix an order of precedence: disabled wins over open, and open over hot, whether or
    // not the pointer is still there. A focused edit and keyboard selection share slice 2.
    const struct {
        const char* name;
        int selected;
        BOOL enabled;
        BOOL open;
        BOOL focus;
        int slice;
    } cases[] = {
        {"idle", 0, TRUE, FALSE, FALSE, 0},
        {"hot", 1, TRUE, FALSE, FALSE, 1},
        {"hot, its edit focused", 1, TRUE, FALSE, TRUE, 2},
        {"keyboard", 2, TRUE, FALSE, FALSE, 2},
        {"open", 1, TRUE, TRUE, FALSE, 3},
        {"open, the pointer gone", 0, TRUE, TRUE, FALSE, 3},
        {"disabled", 1, FALSE, FALSE, FALSE, 4},
        {"disabled while open", 1, FALSE, TRUE, FALSE, 4},
    };
    for (const auto& c : cases) {
        CKTKCommandBar bar;
        StateCombo combo;
        combo.SetParent(&bar);
        combo.SetRect(kBox);
        combo.SetThumbWidth(18);
        combo.SetSelected(c.selected);
        combo.SetEnabled(c.enabled);
        // Open and focus are set as plain values, so no popup or focused window is needed.
        combo.m_bOpen = c.open;
        combo.m_bFocus = c.focus;
        Canvas canvas(120, 22, kBack);
        look->DrawControlComboBox(&canvas.Dc(), &combo, TRUE);
        // Inside the frame at the right end; clear of the arrow glyph.
        EXPECT_EQ(canvas.At(105, 4), ComboButton(c.slice)) << c.name;
        // The button is 18 wide and starts at 120 - 18 = 102, so column 90 must not have its
        // colour.
        EXPECT_NE(canvas.At(90, 11), ComboButton(c.slice)) << c.name;
        EXPECT_EQ(canvas.At(0, 11), c.enabled || c.selected > 1 ? kEditBorder : kEditDisabledBorder) << c.name;
    }
}

TEST(RibbonLookEdits, AComboDrawsItsTextOnceInItsEditArea)
{
    // Notes each text rectangle and then draws as usual, so counting does not change the picture.
    class CountingCombo : public CKTKControlComboBox {
    public:
        void DrawEditText(CDC* pDC, CRect rcText) override
        {
            m_rects.push_back(rcText);
            CKTKControlComboBox::DrawEditText(pDC, rcText);
        }
        std::vector<CRect> m_rects;
    };
    RibbonLook look;
    for (KTKBarType barType : {ktkBarTypeNormal, ktkBarTypePopup}) {
        CKTKCommandBar bar(barType);
        // Each pass gives the look to a new bar, so a reference is added for each, and look goes
        // on using the same object.
        look->InternalAddRef();
        bar.SetPaintManager(look.Get());
        CountingCombo combo;
        combo.SetParent(&bar);
        combo.SetRect(kBox);
        combo.SetThumbWidth(18);
        combo.AddString(L"one");
        combo.SetCurSel(0);
        Canvas canvas(120, 22, kBack);
        // The combo draws itself here, so the look is reached through the bar's paint manager and
        // not called directly.
        combo.Draw(&canvas.Dc());
        // Inside the frame, left of the drop-down button.
        ASSERT_EQ(combo.m_rects.size(), 1u) << barType;
        // The text ends where the button begins, at 102, and keeps one pixel clear of the top and
        // bottom edges.
        EXPECT_EQ(combo.m_rects[0], CRect(3, 1, 120 - 18, 21)) << barType;
        combo.SetParent(nullptr);
    }
}

TEST(RibbonLookEdits, GripperIconColumnLabelAndResizeGrip)
{
    RibbonLook look;
    {
        // The gripper picture at its own size, 4 pixels above the bottom.
        Canvas canvas(60, 30, kBack);
        look->DrawStatusBarGripper(&canvas.Dc(), CRect(0, 0, 60, 30));
        EXPECT_EQ(canvas.At(55, 21), RGB(91, 191, 91));
        // Equal counts mean that every changed pixel lies in the 10 x 10 area that ends at row 26,
        // 4 above the bottom at 30.
        EXPECT_EQ(CountOther(canvas, CRect(0, 0, 60, 30), kBack), CountOther(canvas, CRect(50, 16, 60, 26), kBack));
    }
    {
        // The column's colour, its shadow column and a light column after.
        Canvas canvas(40, 30, kBack);
        // The edges are checked pixel by pixel: column 2 is still backdrop, 25 is the shadow, 26
        // the light column, and 27 is untouched again.
        look->FillPopupIconColumn(&canvas.Dc(), 2, 0, 24, 30, FALSE);
        EXPECT_EQ(canvas.At(2, 10), kBack);
        EXPECT_EQ(canvas.At(10, 10), RGB(1, 1, 107));
        EXPECT_EQ(canvas.At(25, 10), look->m_clrIconColumnShadow);
        EXPECT_EQ(canvas.At(26, 10), RGB(245, 245, 245));
        EXPECT_EQ(canvas.At(27, 10), kBack);
    }
    {
        Canvas canvas(40, 20, kBack);
        look->FillControlLabel(&canvas.Dc(), CRect(0, 0, 40, 20));
        EXPECT_EQ(canvas.At(20, 10), look->GetColor(56));
        // The bottom row is a line in a colour of its own, not part of the fill.
        EXPECT_EQ(canvas.At(20, 19), RGB(197, 197, 197));
    }
    {
        // Without the grip pictures the image-set look's grip is drawn.
        Canvas ribbon(40, 20, kBack);
        Canvas resource(40, 20, kBack);
        look->DrawResizeGripper(&ribbon.Dc(), CRect(0, 0, 40, 20), 1);
        // The class name calls the base class's drawing directly, as the picture to compare with.
        look->CKTKResourceTheme::DrawResizeGripper(&resource.Dc(), CRect(0, 0, 40, 20), 1);
        int nDifferent = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                nDifferent += ribbon.At(x, y) != resource.At(x, y);
        EXPECT_EQ(nDifferent, 0);
        // Two empty canvases would also be equal, so something must have been drawn.
        EXPECT_GT(CountOther(ribbon, CRect(0, 0, 40, 20), kBack), 0);
    }
}

} // namespace

} // namespace ribbon_look_edits_test
