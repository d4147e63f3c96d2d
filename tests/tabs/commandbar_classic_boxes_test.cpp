// The classic look's edit and combo boxes, spin buttons and menu items:
// frames, buttons, rarely used shading, the whole-item highlight and the
// open split item, drawn into 32-bit memory DCs and read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "canvas.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/themes/DefaultTheme.h"
#include "toolkit/themes/VisualStudio6Theme.h"

namespace {

// The palette's colours all differ from each other, so a pixel read back tells which one was
// drawn. kBack is not given to the look: finding it means that nothing was painted there.
constexpr COLORREF kBack = RGB(1, 2, 3);
constexpr COLORREF kFace = RGB(200, 201, 202);
constexpr COLORREF kShadow = RGB(90, 91, 92);
constexpr COLORREF kLight = RGB(250, 251, 252);
constexpr COLORREF kSelection = RGB(10, 36, 106);
constexpr COLORREF kButtonText = RGB(3, 4, 5);
constexpr COLORREF kGray = RGB(128, 129, 130);
constexpr COLORREF kWindow = RGB(240, 241, 230);
constexpr COLORREF k3dLight = RGB(220, 210, 200);
constexpr COLORREF kMenuText = RGB(7, 8, 9);

// Gives the look fixed colours, so the expected pixels do not depend on the colour scheme of the
// machine. The metrics are refreshed first, so that these colours are set last.
void Paint(CKTKDefaultTheme& look)
{
    look.RefreshMetrics();
    const int indexes[] = {COLOR_BTNFACE,  COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_HIGHLIGHT, COLOR_BTNTEXT,
                           COLOR_GRAYTEXT, COLOR_WINDOW,    COLOR_3DLIGHT,      COLOR_MENUTEXT,  COLOR_HIGHLIGHTTEXT};
    // Matched with indexes by position. kLight is used twice, for the button highlight and for
    // highlighted text, so a light pixel may come from either.
    const COLORREF colors[] = {kFace, kShadow, kLight, kSelection, kButtonText,
                               kGray, kWindow, k3dLight, kMenuText, kLight};
    // The 10 is the length of both arrays and must change with them.
    look.SetColors(10, indexes, colors);
}

// Counts exact matches only, so blended pixels at the edge of a shape are left out. The right and
// bottom edges are not included, an empty rectangle gives 0, and the rectangle must lie inside the
// canvas.
int Count(const Canvas& canvas, const CRect& rc, COLORREF clr)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += canvas.At(x, y) == clr ? 1 : 0;
    return n;
}

// A combo box and a menu item whose popup is open or closed at will.
class OpenableCombo : public CKTKControlComboBox {
public:
    // Replaces the real popup state, so the open look can be drawn without opening a popup window.
    BOOL GetPopuped() const override { return m_bOpen; }
    BOOL m_bOpen = FALSE;
};
class OpenableItem : public CKTKControl {
public:
    BOOL GetPopuped() const override { return m_bOpen; }
    BOOL m_bOpen = FALSE;
};

// The classic look and its double-gripper variant draw boxes alike.
struct Looks {
    Looks()
    {
        for (CKTKDefaultTheme* pLook : All())
            Paint(*pLook);
    }
    // The pointers lead to the members below, so they are valid only as long as this object lives.
    std::vector<CKTKDefaultTheme*> All() { return {&classic, &doubled}; }
    CKTKDefaultTheme classic;
    CKTKVisualStudio6Theme doubled;
};

// Draws each state on a fresh canvas with both looks and probes single pixels, from the outer
// frame at x = 0 inwards to the button.
TEST(ClassicBoxes, ComboBoxHasAFrameAndADropDownButton)
{
    Looks looks;
    struct Case {
        const char* name;
        BOOL enabled;
        int selected;
        BOOL dropped;
        // The outer frame pixel at the left: sunken only when hot.
        COLORREF outerLeft;
        // The button's top-left: raised when hot, sunken when open.
        COLORREF buttonCorner;
        COLORREF glyph;
    };
    const Case cases[] = {
        {"idle", TRUE, 0, FALSE, kBack, kLight, kButtonText},
        {"hot", TRUE, 1, FALSE, kShadow, kLight, kButtonText},
        {"open", TRUE, 1, TRUE, kShadow, kShadow, kButtonText},
        {"disabled", FALSE, 0, FALSE, kBack, kBack, kButtonText},
    };
    for (CKTKDefaultTheme* pLook : looks.All()) {
        for (const Case& c : cases) {
            OpenableCombo combo;
            combo.SetRect(CRect(0, 0, 100, 22));
            // With a width of 100 this puts the button's left edge at 100 - 16 = 84.
            combo.SetThumbWidth(16);
            combo.SetEnabled(c.enabled);
            combo.SetSelected(c.selected);
            combo.m_bOpen = c.dropped;
            combo.SetCaption(L"");
            Canvas canvas(100, 22, kBack);
            pLook->DrawControlComboBox(&canvas.Dc(), &combo, TRUE);
            const char* look = pLook->GetRuntimeClass()->m_lpszClassName;
            EXPECT_EQ(canvas.At(0, 11), c.outerLeft) << look << " " << c.name;
            // One pixel in: the face frame when enabled, the highlight
            // frame when disabled.
            EXPECT_EQ(canvas.At(1, 11), c.enabled ? kFace : kLight) << look << " " << c.name;
            if (c.enabled) {
                EXPECT_EQ(canvas.At(40, 11), kWindow) << look << " " << c.name;
            }
            // The button: (84, 0, 100, 22) moved in to (85, 2, 98, 20).
            EXPECT_EQ(canvas.At(85, 2), c.buttonCorner) << look << " " << c.name;
            // Asks for a few pixels of the glyph's colour and leaves its exact shape open.
            EXPECT_GT(Count(canvas, CRect(85, 2, 98, 20), c.glyph), 2) << look << " " << c.name;
        }
    }
}

TEST(ClassicBoxes, EditFrameAndSpinButtons)
{
    Looks looks;
    struct Case {
        const char* name;
        // Holds a plain hot flag or the spin button under the mouse; a held button is set here and
        // in pressed alike.
        int selected;
        int pressed;
        BOOL enabled;
        COLORREF upCorner;
        COLORREF downCorner;
        COLORREF arrow;
    };
    const Case cases[] = {
        {"idle", 0, 0, TRUE, kWindow, kWindow, kButtonText},
        {"hot", 1, 0, TRUE, kWindow, kWindow, kButtonText},
        {"up held", ktkEditPartSpinUp, ktkEditPartSpinUp, TRUE, kShadow, kWindow, kButtonText},
        {"down held", ktkEditPartSpinDown, ktkEditPartSpinDown, TRUE, kWindow, kShadow, kButtonText},
        {"disabled", 0, 0, FALSE, kBack, kBack, kGray},
    };
    for (CKTKDefaultTheme* pLook : looks.All()) {
        for (const Case& c : cases) {
            CKTKControlEdit edit;
            edit.SetRect(CRect(0, 0, 100, 22));
            edit.ShowSpinButtons(TRUE);
            edit.SetEnabled(c.enabled);
            edit.SetSelected(c.selected);
            edit.SetPressed(c.pressed);
            edit.SetCaption(L"");
            Canvas canvas(100, 22, kBack);
            pLook->DrawControlEdit(&canvas.Dc(), &edit, TRUE);
            const char* look = pLook->GetRuntimeClass()->m_lpszClassName;
            const CRect rcSpin = edit.GetSpinButtonsRect();
            // Without a spin area the probe points computed below would mean nothing.
            ASSERT_FALSE(rcSpin.IsRectEmpty());
            // Splits the area into two buttons and steps one pixel in from their edges. For an
            // area of (80, 2, 98, 20) yMiddle is 11, the upper part is (81, 3, 97, 10) and the
            // lower one (81, 12, 97, 19).
            const int yMiddle = rcSpin.top + rcSpin.Height() / 2;
            const CRect rcUp(rcSpin.left + 1, rcSpin.top + 1, rcSpin.right - 1, yMiddle - 1);
            const CRect rcDown(rcSpin.left + 1, yMiddle + 1, rcSpin.right - 1, rcSpin.bottom - 1);
            EXPECT_EQ(canvas.At(rcUp.left, rcUp.top), c.upCorner) << look << " " << c.name;
            EXPECT_EQ(canvas.At(rcDown.left, rcDown.top), c.downCorner) << look << " " << c.name;
            EXPECT_GT(Count(canvas, rcUp, c.arrow), 2) << look << " " << c.name;
            EXPECT_GT(Count(canvas, rcDown, c.arrow), 2) << look << " " << c.name;
            // The box: face frame one pixel in, sunken outside when hot.
            EXPECT_EQ(canvas.At(1, 11), c.enabled ? kFace : kLight) << look << " " << c.name;
            // Any non-zero selection sinks the outer frame, so a held spin button does so too.
            EXPECT_EQ(canvas.At(0, 11), c.enabled && c.selected ? kShadow : kBack) << look << " " << c.name;
        }
    }
}

TEST(ClassicBoxes, ListEntryWithoutAControlIsOnlyFilled)
{
    Looks looks;
    for (CKTKDefaultTheme* pLook : looks.All()) {
        Canvas canvas(60, 20, kBack);
        // The entry is passed as selected, yet the face colour is expected and not the selection
        // colour.
        pLook->DrawListBoxControl(&canvas.Dc(), nullptr, CRect(0, 0, 60, 20), TRUE, TRUE, nullptr);
        EXPECT_EQ(canvas.At(10, 10), kFace);
        EXPECT_EQ(canvas.At(50, 10), kFace);
    }
}

// One menu item, 154 by 22 pixels, inside a popup. The item is declared after the popup and so
// destroyed before it, which keeps its parent alive as long as it needs one.
class ClassicMenuItemTest : public testing::Test {
protected:
    ClassicMenuItemTest()
    {
        Paint(look);
        popup.SetClientSize(CSize(160, 40));
        item.SetParent(&popup);
        item.SetCaption(L"Item");
        item.SetRect(CRect(3, 3, 157, 25));
    }
    void Draw(Canvas& canvas) { look.DrawControlInPopup(&canvas.Dc(), &item, TRUE); }

    CKTKDefaultTheme look;
    CKTKPopupBar popup;
    CKTKControl item;
};

TEST_F(ClassicMenuItemTest, RarelyUsedCommandsAreShaded)
{
    Canvas plain(160, 40, kBack);
    Draw(plain);
    // The same point is read before and after the flag is set, which shows that the shading comes
    // from the flag alone.
    EXPECT_EQ(plain.At(120, 14), kBack);
    item.SetRarelyUsed(TRUE);
    Canvas canvas(160, 40, kBack);
    Draw(canvas);
    EXPECT_EQ(canvas.At(120, 14), k3dLight);
    EXPECT_EQ(canvas.At(5, 14), k3dLight);
}

TEST_F(ClassicMenuItemTest, WholeItemHighlightCoversTheCheckBox)
{
    item.SetSelected(TRUE);
    item.SetChecked(TRUE);
    // Half a popup control's width from the item's left edge at 3, so the probes below move with
    // the look's metrics.
    const int xBox = 3 + look.GetPopupControlSize(&popup).cx / 2;
    // Without the option the checked box stays outside the highlight.
    Canvas boxed(160, 40, kBack);
    Draw(boxed);
    EXPECT_EQ(boxed.At(120, 14), kSelection);
    EXPECT_EQ(boxed.At(3, 3), kShadow);
    EXPECT_NE(boxed.At(xBox + 6, 5), kSelection);

    // The only thing changed between the two canvases: it switches from the highlight beside the
    // box to one across the whole item.
    look.m_bThemeFlagA = TRUE;
    Canvas whole(160, 40, kBack);
    Draw(whole);
    EXPECT_EQ(whole.At(120, 14), kSelection);
    // The checked box is drawn over the highlight: sunken, dithered.
    EXPECT_EQ(whole.At(3, 3), kShadow);
    const COLORREF a = whole.At(xBox + 6, 6);
    const COLORREF b = whole.At(xBox + 7, 6);
    // Dithering alternates two colours from pixel to pixel, so neighbours must differ. Which of
    // them comes first is left open.
    EXPECT_TRUE((a == kFace && b == kLight) || (a == kLight && b == kFace));
}

// The item's right edge is 157, so its arrow part begins at 157 - 20 = 137. Closed, that part is
// highlighted like the rest behind a dividing line; open, it becomes a sunken box of its own.
TEST_F(ClassicMenuItemTest, OpenSplitItemShowsItsArrowPartPressed)
{
    OpenableItem split;
    split.SetType(ktkControlSplitButtonPopup);
    split.SetParent(&popup);
    split.SetCaption(L"Split");
    split.SetRect(CRect(3, 3, 157, 25));
    split.SetSelected(TRUE);
    Canvas closed(160, 40, kBack);
    look.DrawControlInPopup(&closed.Dc(), &split, TRUE);
    // Closed: one line at right - 20 in the shadow colour over the highlight.
    EXPECT_EQ(closed.At(137, 14), kShadow);
    EXPECT_EQ(closed.At(150, 5), kSelection);

    split.m_bOpen = TRUE;
    Canvas open(160, 40, kBack);
    look.DrawControlInPopup(&open.Dc(), &split, TRUE);
    // A sunken frame is dark at the top left and light at the bottom right. The last pixel inside
    // the item is (156, 24), as the right and bottom edges are not included.
    EXPECT_EQ(open.At(137, 3), kShadow);
    EXPECT_EQ(open.At(156, 24), kLight);
    // The highlight is gone from the open arrow part, while the text part probed next keeps it.
    EXPECT_EQ(open.At(150, 5), kBack);
    EXPECT_EQ(open.At(120, 14), kSelection);
    // The arrow in the menu text colour, not the highlighted text's.
    EXPECT_GT(Count(closed, CRect(144, 8, 150, 20), kLight), 3);
    EXPECT_GT(Count(open, CRect(144, 8, 150, 20), kButtonText), 3);
}

TEST_F(ClassicMenuItemTest, ListEntryIconFollowsTheControlsEnabledState)
{
    // Stored as alpha, red, green and blue from the highest byte down: opaque, and read back as
    // RGB(0xC8, 0x1E, 0x28).
    constexpr DWORD kIcon = 0xFFC81E28;
    auto* pImages = new CKTKImageManager;
    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, 16, 16, &pBits);
    std::fill_n(static_cast<DWORD*>(pBits), 16 * 16, kIcon);
    CKTKImageManagerIconImage image;
    image.SetBitmap(hBitmap);
    pImages->SetIcon(image, 700);
    CKTKCommandBar bar;
    bar.SetImageManager(pImages);
    // The id 700 is the link: the icon was stored under it, and the entry finds its image by the
    // same number.
    CKTKControl* pEntry = bar.GetControls()->AddByType(ktkControlButton, 700);
    pEntry->SetCaption(L"Paste");
    for (BOOL bEnabled : {TRUE, FALSE}) {
        pEntry->SetEnabled(bEnabled);
        Canvas canvas(160, 24, kBack);
        look.DrawListBoxControl(&canvas.Dc(), pEntry, CRect(0, 0, 160, 24), FALSE, TRUE, nullptr);
        // The icon has 16 * 16 = 256 pixels. An enabled entry must show more than 100 of them in
        // the exact colour, a disabled one must not.
        EXPECT_EQ(Count(canvas, CRect(0, 0, 24, 24), RGB(0xC8, 0x1E, 0x28)) > 100, bEnabled == TRUE) << bEnabled;
    }
}

TEST_F(ClassicMenuItemTest, ListEntriesOfCombosAndEditsGetABox)
{
    struct Case {
        KTKControlType type;
        BOOL selected;
        bool button;
    };
    for (const Case& c : {Case{ktkControlComboBox, FALSE, true}, Case{ktkControlComboBox, TRUE, true},
                          Case{ktkControlEdit, FALSE, false}, Case{ktkControlButton, FALSE, false}}) {
        CKTKControl entry;
        entry.SetType(c.type);
        entry.SetCaption(L"A");
        Canvas canvas(160, 24, kBack);
        look.DrawListBoxControl(&canvas.Dc(), &entry, CRect(0, 0, 160, 24), c.selected, TRUE, nullptr);
        const bool box = c.type != ktkControlButton;
        EXPECT_EQ(Count(canvas, CRect(60, 0, 140, 24), kWindow) > 100, box) << c.type;
        // This pixel alone cannot tell an unselected box from a plain entry, as both give the face
        // colour; the count of window-coloured pixels above does that. Only the selected combo box
        // differs here.
        EXPECT_EQ(canvas.At(157, 2), box ? (c.selected ? kSelection : kFace) : kFace) << c.type;
        // Looks only at the right end, where the drop-down arrow is drawn; an edit has a box but
        // no arrow there.
        EXPECT_EQ(Count(canvas, CRect(140, 2, 158, 22), kButtonText) > 2, c.button) << c.type;
    }
}

} // namespace
