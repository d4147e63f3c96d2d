// Controls measured and drawn by the paint manager base: sizes on tool
// bars, the menu bar and popup bars, edit and combo boxes, captions with
// mnemonics, disabled text and icons on glass.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "canvas.h"
#include "test_look.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/ImageManager.h"

namespace {

// The fixture registers its one icon under this id. Add passes it as the control's id to get a
// picture and passes 0 otherwise, as no icon is registered under 0.
constexpr int kIconCommand = 100;
// Drawn pixels are found by comparing with this colour, so it has to be one the look does not
// paint with. A pixel drawn in it would count as untouched.
constexpr COLORREF kBack = RGB(1, 2, 3);

// A bar whose controls lie on glass.
class GlassBar : public CKTKCommandBar {
public:
    using CKTKCommandBar::CKTKCommandBar;
    // The answer does not depend on the rectangle or on desktop composition, so the glass path
    // runs on any machine.
    BOOL IsCompositedRect(const CRect&) const override { return TRUE; }
};

// A button with room behind it as large as any box class, so that
// drawing that took it for a box would write where the test can see.
class PaddedButton : public CKTKControlButton {
public:
    bool PaddingUntouched() const
    {
        // The array starts out as zeros, so a non-zero byte means that drawing or measuring wrote
        // past the button's own members.
        return std::all_of(std::begin(m_padding), std::end(m_padding), [](BYTE b) { return b == 0; });
    }

private:
    // The two sizes are added, so the room is at least as long as either box class, whichever of
    // the two the type claims.
    BYTE m_padding[sizeof(CKTKControlComboBox) + sizeof(CKTKControlEdit)] = {};
};

// The tests share this set-up: one look, one image manager, one collection and four bars that
// differ in how they lay out. Member order matters. The bars get the address of the collection,
// and the collection is given the look and the images, so those are declared first and destroyed
// last. Look settings that a test changes stay changed for its later cases.
class ControlDrawingTest : public testing::Test {
protected:
    ControlDrawingTest()
    {
        look.RefreshMetrics();
        // The look is a member, not a heap object. The extra reference keeps its count from
        // reaching zero when others release it, which would delete it. The images get one for the
        // same reason.
        look.InternalAddRef();
        commandBars.SetPaintManager(&look);
        void* pBits = nullptr;
        HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, 16, 16, &pBits);
        // One DWORD goes to each 32-bit pixel, so 16 * 16 values fill the bitmap exactly.
        std::fill_n(static_cast<DWORD*>(pBits), 16 * 16, 0xFF204080u);
        CKTKImageManagerIconImage image;
        image.SetBitmap(hBitmap);
        images.SetIcon(image, kIconCommand);
        images.InternalAddRef();
        commandBars.SetImageManager(&images);
        // Docked at the left, this bar runs downwards, so a control's length is its cy there.
        verticalBar.SetPosition(ktkBarLeft);
        textBelowBar.SetShowTextBelowIcons(1);
    }

    // A control of the kind on the bar; with bImage it shows the test icon.
    // Kinds without their own class yet are drawn from a button.
    CKTKControl* Add(CKTKCommandBar& bar, KTKControlType type, const wchar_t* caption, bool bImage = false)
    {
        // This relies on the order of the enumeration: kinds up to ktkControlEdit are created as
        // their own class, later ones as a button. Tests that cast the result to a combo or edit
        // box depend on both lying in the first range.
        const bool bOwnClass = type <= ktkControlEdit;
        CKTKControl* pControl =
            bar.GetControls()->AddByType(bOwnClass ? type : ktkControlButton, bImage ? kIconCommand : 0);
        // For a later kind this is what makes the plain button measure and draw as that kind. It
        // must follow AddByType, which was asked for a button.
        pControl->SetType(type);
        pControl->SetCaption(caption);
        return pControl;
    }

    // Extent of a text in the bar font.
    CSize Text(const wchar_t* text, CFont* pFont = nullptr)
    {
        // The font is selected for this call only. The text is measured as it stands, with no
        // mnemonic handling, so callers pass "File" where the control's caption is "&File".
        CKTKFontDC font(&canvas.Dc(), pFont ? pFont : &look.m_fontRegular);
        return canvas.Dc().GetTextExtent(CString(text));
    }

    TestLook look;
    CKTKImageManager images;
    CKTKCommandBarsCollection commandBars;
    CKTKCommandBar toolBar{ktkBarTypeNormal, &commandBars};
    CKTKCommandBar verticalBar{ktkBarTypeNormal, &commandBars};
    CKTKCommandBar textBelowBar{ktkBarTypeNormal, &commandBars};
    CKTKCommandBar menuBar{ktkBarTypeMenuBar, &commandBars};
    CKTKPopupBar popupBar{&commandBars};
    Canvas canvas{200, 60, kBack};
};

// The type claims a box while the object is a button. The paint manager has to notice that before
// it uses box members: it measures the control as 0 by 0, and drawing leaves the bytes behind the
// button alone.
TEST_F(ControlDrawingTest, AButtonMarkedAsABoxIsNoKindItKnows)
{
    const CSize expected(0, 0);
    for (KTKControlType type : {ktkControlEdit, ktkControlComboBox}) {
        SCOPED_TRACE(type);
        auto* pButton = new PaddedButton;
        toolBar.GetControls()->AddControl(pButton);
        pButton->SetCaption(L"Wall");
        pButton->SetType(type);
        EXPECT_EQ(pButton->GetSize(&canvas.Dc()), expected);
        // A real rectangle is set although the size is empty, so drawing is not skipped for want
        // of room.
        pButton->SetRect(CRect(0, 0, 40, 22));
        pButton->Draw(&canvas.Dc());
        EXPECT_TRUE(pButton->PaddingUntouched());
    }
}

TEST_F(ControlDrawingTest, ToolBarSizesByKind)
{
    const CSize open = Text(L"Open");
    // A captioned control is never lower than 22. A text 13 high gives 19 and so 22, one 17 high
    // gives 23.
    const int cyCaption = std::max<int>(22, open.cy + 6);
    struct Case {
        const char* name;
        // The control is made when its case runs, not when the table is built. The lambdas refer
        // to the fixture and to the locals above, so the table must not outlive this test.
        std::function<CKTKControl*()> make;
        CSize expected;
    };
    const Case cases[] = {
        {"button without image: caption + 8", [&] { return Add(toolBar, ktkControlButton, L"Open"); },
         CSize(open.cx + 8, cyCaption)},
        {"button with image: icon only", [&] { return Add(toolBar, ktkControlButton, L"Open", true); },
         CSize(22, 22)},
        {"icon and caption: caption after the icon cell",
         [&] {
             CKTKControl* pControl = Add(toolBar, ktkControlButton, L"Open", true);
             // Without this style the same control measures 22 by 22, as the case before shows.
             // With it, a caption 28 wide gives 28 + 3 + 22 = 53.
             pControl->SetStyle(ktkButtonIconAndCaption);
             return pControl;
         },
         CSize(open.cx + 3 + 22, cyCaption)},
        {"popup without image on a tool bar: arrow gap",
         [&] { return Add(toolBar, ktkControlPopup, L"Open"); }, CSize(open.cx + 10 + 6, open.cy + 6)},
        {"popup with image, icon only: arrow beside",
         [&] {
             CKTKControl* pControl = Add(toolBar, ktkControlPopup, L"Open", true);
             // The arrow adds 7 to the width of the 22 wide icon cell and leaves the height alone.
             pControl->SetStyle(ktkButtonIcon);
             return pControl;
         },
         CSize(22 + 7, 22)},
        {"split button without image", [&] { return Add(toolBar, ktkControlSplitButtonPopup, L"Open"); },
         CSize(open.cx + 8 + 11, cyCaption)},
        {"split button, icon only", [&] { return Add(toolBar, ktkControlSplitButtonPopup, L"Open", true); },
         CSize(22 + 11, 22)},
        {"text below the icon", [&] { return Add(textBelowBar, ktkControlButton, L"Open", true); },
         CSize(std::max<int>(22 + open.cy, open.cx + 10), 22 + open.cy)},
        {"popup with text below the icon: arrow gap",
         [&] {
             // The wider of icon cell and caption decides. For a text of 28 by 14 the cell is 22 +
             // 14 = 36 and the caption 28 + 10 + 10 = 48, so the width is 48. The plain button
             // above lacks the arrow's 10 and gets 38. Both are 36 high.
             CKTKControl* pControl = Add(textBelowBar, ktkControlPopup, L"Open", true);
             pControl->SetStyle(ktkButtonIconAndCaption);
             return pControl;
         },
         CSize(std::max<int>(22 + open.cy, open.cx + 10 + 10), 22 + open.cy)},
        {"label", [&] { return Add(toolBar, ktkControlLabel, L"Open"); }, CSize(open.cx + 8, cyCaption)},
        {"check box: glyph, gap, caption", [&] { return Add(toolBar, ktkControlCheckBox, L"Open"); },
         CSize(13 + open.cx + 8 + 5, open.cy + 6)},
        {"custom width on a vertical bar gives the height",
         [&] {
             CKTKControl* pControl = Add(verticalBar, ktkControlButton, L"Open");
             // The custom width counts along the bar, so it comes back as cy here. The cx still
             // follows from the height of the vertical font, with 22 as the least.
             pControl->SetWidth(100);
             return pControl;
         },
         CSize(std::max<int>(22, Text(L"Open", &look.m_fontVert).cy + 6), 100)},
        {"custom width on a horizontal bar",
         [&] {
             CKTKControl* pControl = Add(toolBar, ktkControlButton, L"Open");
             pControl->SetWidth(100);
             return pControl;
         },
         CSize(100, cyCaption)},
        {"unknown kind: nothing, not even the custom width",
         [&] {
             CKTKControl* pControl = Add(toolBar, ktkControlButton, L"Open");
             // The type is changed after Add has built an ordinary button, so the kind alone makes
             // the size empty. The width of 100 must not leak into the result.
             pControl->SetType(ktkControlError);
             pControl->SetWidth(100);
             return pControl;
         },
         CSize(0, 0)},
    };
    for (const Case& c : cases) {
        CKTKControl* pControl = c.make();
        // Earlier controls stay on their bar, but each one is measured by itself, so they do not
        // affect the result.
        EXPECT_EQ(pControl->GetSize(&canvas.Dc()), c.expected) << c.name;
        // Drawing answers the same size.
        pControl->SetRect(CRect(CPoint(0, 0), c.expected));
        EXPECT_EQ(look.DrawControl(&canvas.Dc(), pControl, TRUE), c.expected) << c.name;
    }
}

TEST_F(ControlDrawingTest, CaptionBelowALargeIconInTwoLines)
{
    const int h = look.GetMinimumControlHeight();
    const int t = look.GetTextBelowIconHeight();
    // The least width follows the control height until 42 takes over: a height of 22 gives 41 and
    // so 42, a height of 23 gives 43.
    const int cxMinimum = std::max<int>(2 * h - 3, 42);
    struct Case {
        const wchar_t* caption;
        int cx;
    } cases[] = {
        {L"Go", cxMinimum},
        // Seventeen characters break at the space at 6.
        {L"Insert xxxxx Tabl",
         std::max<int>(cxMinimum, std::max<int>(Text(L"Insert").cx, Text(L"xxxxx Tabl").cx) + 5)},
    };
    // The wider of the two lines decides the width, plus 5. Breaking at the other space, at 12,
    // would give "Insert xxxxx" and "Tabl" and another width. The height is 39 + t for both
    // captions, so a second line does not make the control taller.
    for (const Case& c : cases) {
        CKTKControl* pControl = Add(toolBar, ktkControlButton, c.caption, true);
        pControl->SetStyle(ktkButtonIconAndCaptionBelow);
        EXPECT_EQ(pControl->GetSize(&canvas.Dc()), CSize(c.cx, 32 + 7 + t)) << c.caption;
    }
    // With an edit height set, the control's height is 60 for a setting of 20 and no longer 39 +
    // t.
    look.m_nEditHeight = 20;
    CKTKControl* pControl = Add(toolBar, ktkControlButton, L"Go", true);
    pControl->SetStyle(ktkButtonIconAndCaptionBelow);
    EXPECT_EQ(pControl->GetSize(&canvas.Dc()).cy, 60);
}

TEST_F(ControlDrawingTest, AMenuBarPopupKeepsTheArrowGapButDrawsNoArrow)
{
    const CSize file = Text(L"File");
    // The gap is part of the width even where no arrow is drawn. A text 20 wide gives 20 + 10 + 6
    // = 36, or 34 with the narrow gap.
    struct Case {
        const char* name;
        CKTKCommandBar* bar;
        BOOL narrowGap;
        int gap;
        int arrows;
    } cases[] = {
        {"menu bar", &menuBar, FALSE, 10, 0},
        {"tool bar", &toolBar, FALSE, 10, 1},
        {"menu bar, narrow gap", &menuBar, TRUE, 8, 0},
    };
    for (const Case& c : cases) {
        look.m_bOffsetPopupLabelText = c.narrowGap;
        CKTKControl* pControl = Add(*c.bar, ktkControlPopup, L"&File");
        const CSize size = pControl->GetSize(&canvas.Dc());
        EXPECT_EQ(size, CSize(file.cx + c.gap + 6, file.cy + 6)) << c.name;
        pControl->SetRect(CRect(CPoint(0, 0), size));
        // The look counts arrows across the whole test, so the count starts again just before
        // drawing, after the measuring is done.
        look.m_nArrows = 0;
        pControl->Draw(&canvas.Dc());
        EXPECT_EQ(look.m_nArrows, c.arrows) << c.name;
    }
}

TEST_F(ControlDrawingTest, PopupBarRows)
{
    // The rows below count one pixel less than the column width that the look reports.
    const int nColumn = look.GetPopupIconColumnWidth(&popupBar) - 1;
    const int cyRow = look.GetPopupControlSize(&popupBar).cy;
    const int cxOpen = Text(L"Open").cx;
    const int cxShortcut = Text(L"Ctrl+O").cx;
    struct Case {
        const char* name;
        KTKControlType type;
        KTKButtonStyle style;
        BOOL labelColumn;
        CSize expected;
    };
    // Widths add up from the right: shortcut, 4, caption, column, 32. With 36 for the shortcut, 28
    // for the caption and 24 for the column that makes 124. Without a shortcut the 4 stays, which
    // leaves 88.
    const Case cases[] = {
        {"button with its shortcut", ktkControlButton, ktkButtonAutomatic, TRUE,
         CSize(cxShortcut + 4 + cxOpen + nColumn + 32, cyRow)},
        {"popups show no shortcut", ktkControlPopup, ktkButtonAutomatic, TRUE, CSize(4 + cxOpen + nColumn + 32, cyRow)},
        {"caption-only label: text height", ktkControlLabel, ktkButtonCaption, TRUE,
         CSize(4 + cxOpen + nColumn + 32, look.m_nTextHeight)},
        {"label without the icon column", ktkControlLabel, ktkButtonAutomatic, FALSE, CSize(4 + cxOpen + 32, cyRow)},
    };
    for (const Case& c : cases) {
        look.m_bPopupLabelIconColumn = c.labelColumn;
        // The tab parts the caption from the shortcut. The text is the same in each case, so
        // differences come from type, style and the look's setting alone.
        CKTKControl* pControl = Add(popupBar, c.type, L"&Open\tCtrl+O");
        pControl->SetStyle(c.style);
        EXPECT_EQ(pControl->GetSize(&canvas.Dc()), c.expected) << c.name;
    }
}

TEST_F(ControlDrawingTest, CaptionAndDescriptionRowsAreTaller)
{
    CKTKControl* pControl = Add(popupBar, ktkControlButton, L"Open");
    pControl->SetStyle(ktkButtonCaptionAndDescription);
    const int cyPlain = look.GetPopupControlSize(&popupBar).cy;
    // The style alone does not make the row taller; it takes a description as well.
    EXPECT_EQ(pControl->GetSize(&canvas.Dc()).cy, cyPlain) << "no description";
    pControl->SetDescription(L"Opens a stored layout from a file");
    const CSize size = pControl->GetSize(&canvas.Dc());
    EXPECT_GT(size.cy, cyPlain);
    // This is a lower bound only: half of the description's one-line width leaves room for a row
    // that breaks it into two lines.
    EXPECT_GE(size.cx, Text(L"Opens a stored layout from a file").cx / 2);
}

// A described row measures the same however often it is laid out: not
// taller for the taller rectangle the last layout gave it, and with its
// description in the bar's font whatever font the DC held before.
TEST_F(ControlDrawingTest, ADescribedRowKeepsItsSize)
{
    CKTKControl* pControl = Add(popupBar, ktkControlButton, L"Open");
    pControl->SetStyle(ktkButtonCaptionAndDescription);
    pControl->SetDescription(L"Opens a stored layout from a file");
    const CSize size = pControl->GetSize(&canvas.Dc());
    // The taller rectangle is now the control's own. Measuring that started from it instead of
    // from the plain row height would grow with each layout.
    pControl->SetRect(CRect(CPoint(0, 0), size));
    EXPECT_EQ(pControl->GetSize(&canvas.Dc()), size);
    CFont large;
    // The font is far larger than the bar's, so a description measured in whatever the DC holds
    // would change the size plainly.
    ASSERT_TRUE(large.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
    CFont* pOld = canvas.Dc().SelectObject(&large);
    EXPECT_EQ(pControl->GetSize(&canvas.Dc()), size);
    // The font is a local and the canvas outlives it, so it is taken out of the DC before it is
    // destroyed.
    canvas.Dc().SelectObject(pOld);
}

TEST_F(ControlDrawingTest, ComboAndEditHeightsFollowTheFont)
{
    // An edit height of 0 lets the font decide, and any other value replaces the result. A font of
    // 16 gives 16 + 7 = 23 for both boxes. A font of 8 gives the edit box 15, while the combo box
    // stops at 20. With 30 set, both are 30 in spite of the small font.
    struct Case {
        int fontHeight;
        int editHeight;
        int comboHeight;
        int thumbWidth;
    } cases[] = {
        {8, 0, 20, 15},
        {16, 0, 23, 16},
        {8, 30, 30, 20},
    };
    for (const Case& c : cases) {
        LOGFONT lf{};
        // A positive lfHeight asks for the height of the whole character cell, so a space measures
        // close to this number.
        lf.lfHeight = c.fontHeight;
        lstrcpyW(lf.lfFaceName, L"Tahoma");
        look.m_fontIconCaption.SetCustomFont(&lf);
        look.m_nEditHeight = c.editHeight;
        const int cySpace = Text(L" ", look.m_fontIconCaption).cy;
        auto* pCombo = static_cast<CKTKControlComboBox*>(Add(toolBar, ktkControlComboBox, L""));
        const CSize size = pCombo->GetSize(&canvas.Dc());
        EXPECT_EQ(size, CSize(100, c.comboHeight)) << c.fontHeight << " space " << cySpace;
        EXPECT_EQ(pCombo->GetThumbWidth(), c.thumbWidth) << c.fontHeight;
        auto* pEdit = Add(toolBar, ktkControlEdit, L"");
        EXPECT_EQ(pEdit->GetSize(&canvas.Dc()).cy, c.editHeight ? c.editHeight : cySpace + 7) << c.fontHeight;
    }
}

TEST_F(ControlDrawingTest, EditAndComboLabels)
{
    // Labels are measured in the icon caption font, not in the regular one that Text uses by
    // default.
    const int cxFind = Text(L"Find", look.m_fontIconCaption).cx;
    auto* pCombo = static_cast<CKTKControlComboBox*>(Add(toolBar, ktkControlComboBox, L"&Find"));
    pCombo->GetSize(&canvas.Dc());
    EXPECT_EQ(pCombo->GetLabelWidth(), 0) << "no label without the combo style";
    pCombo->SetComboStyle(1);
    // GetSize is called again after the style change and before the label width is read, since
    // measuring brings the label up to date.
    pCombo->GetSize(&canvas.Dc());
    EXPECT_EQ(pCombo->GetLabelWidth(), cxFind + 5);
    EXPECT_TRUE(pCombo->IsRepositionPending());

    auto* pEdit = static_cast<CKTKControlEdit*>(Add(toolBar, ktkControlEdit, L"&Find", true));
    pEdit->SetStyle(ktkButtonIconAndCaption);
    pEdit->GetSize(&canvas.Dc());
    // The icon's 16 and a gap of 4 come before the text. A text 20 wide gives 16 + 4 + 20 + 5 =
    // 45.
    EXPECT_EQ(pEdit->GetLabelWidth(), 16 + 4 + cxFind + 5) << "icon and label";

    auto* pPopupEdit = static_cast<CKTKControlEdit*>(Add(popupBar, ktkControlEdit, L"&Find"));
    const int nColumn = look.GetPopupIconColumnWidth(&popupBar);
    EXPECT_EQ(pPopupEdit->GetSize(&canvas.Dc()).cx, nColumn + 100);
    // On a popup bar the label width includes the icon column, at its full width and not one less
    // as in the row sizes above.
    EXPECT_EQ(pPopupEdit->GetLabelWidth(), nColumn + 4 + cxFind + 5);

    // Drawing leaves the size to the control's window.
    pEdit->SetRect(CRect(0, 0, 100, 22));
    EXPECT_EQ(look.DrawControl(&canvas.Dc(), pEdit, TRUE), CSize(0, 0));
    EXPECT_EQ(canvas.At(3, 5), TestLook::kImage);
}

TEST_F(ControlDrawingTest, HiddenCuesShowDoubleAmpersandsAsOneAndUnderlineNothing)
{
    // The cue setting belongs to the shared look, so it is set anew before each drawing. Each call
    // adds a fresh control at the same place, and the pictures can be compared pixel by pixel.
    auto draw = [&](const wchar_t* caption, int cues, Canvas& picture) {
        look.m_bShowKeyboardCues = cues;
        CKTKControl* pControl = Add(toolBar, ktkControlButton, caption);
        pControl->SetRect(CRect(0, 0, 80, 24));
        pControl->Draw(&picture.Dc());
    };
    auto same = [](const Canvas& a, const Canvas& b) {
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 80; ++x)
                if (a.At(x, y) != b.At(x, y))
                    return false;
        return true;
    };
    // Each case draws a caption and a reference. "&File" with hidden cues must look like plain
    // "File". "A&&B" must look the same with hidden and shown cues, and unlike "AB", which would
    // mean that both ampersands were lost.
    struct Case {
        const char* name;
        const wchar_t* caption;
        int cues;
        const wchar_t* reference;
        int referenceCues;
        bool same;
    } cases[] = {
        {"hidden: no underline", L"&File", 0, L"File", 1, true},
        {"shown: underlined", L"&File", 1, L"File", 1, false},
        {"hidden: && is one &", L"A&&B", 0, L"A&&B", 1, true},
        {"hidden: && is not dropped", L"A&&B", 0, L"AB", 1, false},
    };
    for (const Case& c : cases) {
        Canvas drawn(80, 24, kBack);
        Canvas reference(80, 24, kBack);
        draw(c.caption, c.cues, drawn);
        draw(c.reference, c.referenceCues, reference);
        EXPECT_EQ(same(drawn, reference), c.same) << c.name;
    }
}

TEST_F(ControlDrawingTest, DisabledCaptionsGetAnEmbossedCopyInColour20)
{
    // Much red and little blue let a pixel of the copy be told from one of the caption below.
    const COLORREF kHighlight = RGB(250, 240, 10);
    const int indexes[] = {COLOR_3DHIGHLIGHT};
    const COLORREF colors[] = {kHighlight};
    look.SetColors(1, indexes, colors);
    struct Case {
        BOOL enabled;
        BOOL embossed;
        bool copy;
    } cases[] = {{FALSE, TRUE, true}, {TRUE, TRUE, false}, {FALSE, FALSE, false}};
    for (const Case& c : cases) {
        look.m_bEmbossedDisabledText = c.embossed;
        // Upright strokes have a sharp right edge, so a copy shifted by one pixel stands out
        // beyond the last stroke.
        CKTKControl* pControl = Add(toolBar, ktkControlButton, L"|||");
        pControl->SetEnabled(c.enabled);
        pControl->SetRect(CRect(0, 0, 60, 24));
        Canvas picture(60, 24, kBack);
        pControl->Draw(&picture.Dc());
        // The caption's own colour has little red; only the copy brings it.
        int nRightmostRed = -1;
        int nRightmostText = -1;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 60; ++x) {
                if (GetRValue(picture.At(x, y)) > 120)
                    nRightmostRed = std::max<int>(nRightmostRed, x);
                // A highlight pixel, with red 250 and blue 10, fails this test and counts as copy.
                // A caption pixel has to be blue with little red.
                if (GetBValue(picture.At(x, y)) > 120 && GetRValue(picture.At(x, y)) < 120)
                    nRightmostText = std::max<int>(nRightmostText, x);
            }
        }
        EXPECT_EQ(nRightmostRed >= 0, c.copy) << c.enabled << c.embossed;
        if (c.copy) {
            EXPECT_EQ(nRightmostRed, nRightmostText + 1) << "one pixel to the right";
        }
    }
}

TEST_F(ControlDrawingTest, IconsOnGlassAreDrawnWithAlphaForThatDrawingOnly)
{
    // The bar is local, so it is destroyed before the fixture's collection, to which it holds a
    // pointer.
    GlassBar glassBar(ktkBarTypeNormal, &commandBars);
    struct Case {
        const char* name;
        CKTKCommandBar* bar;
        BOOL alpha;
    } cases[] = {{"glass", &glassBar, TRUE}, {"plain", &toolBar, FALSE}};
    for (const Case& c : cases) {
        CKTKControl* pControl = Add(*c.bar, ktkControlButton, L"Open", true);
        pControl->SetRect(CRect(0, 0, 22, 22));
        look.m_nImages = 0;
        pControl->Draw(&canvas.Dc());
        EXPECT_EQ(look.m_nImages, 1) << c.name;
        EXPECT_EQ(look.m_bImageDrawnWithAlpha, c.alpha) << c.name;
        // Both controls use the icon of the same command, so an alpha flag left on after the glass
        // drawing would carry over to other bars. The glass case runs first for that reason.
        EXPECT_FALSE(pControl->GetImage(16)->IsDrawWithAlpha()) << c.name;
        // The icon is centred in the button.
        EXPECT_EQ(canvas.At(3, 3), TestLook::kImage) << c.name;
        EXPECT_EQ(canvas.At(19, 19), kBack) << c.name;
    }
    glassBar.GetControls()->RemoveAll();
}

TEST_F(ControlDrawingTest, KeyboardSelectedCheckBoxesShowAFocusRectangle)
{
    for (int selected : {0, 1, 2}) {
        CKTKControl* pControl = Add(toolBar, ktkControlCheckBox, L"Open");
        pControl->SetSelected(selected);
        pControl->SetRect(CRect(0, 0, 80, 24));
        Canvas picture(80, 24, kBack);
        pControl->Draw(&picture.Dc());
        // The glyph sits at left + 3; the focus frame around the caption
        // starts after it and the gap.
        EXPECT_NE(picture.At(3 + 6, 12), kBack);
        bool frame = false;
        // The glyph starts at 3 and is 13 wide, and the gap is 5, so the search starts at 21. Row
        // 0 is the top edge of the control, where the frame runs and the caption's letters do not
        // reach.
        for (int x = 3 + 13 + 5; x < 80; ++x)
            frame = frame || picture.At(x, 0) != kBack;
        EXPECT_EQ(frame, selected == 2) << selected;
    }
}

// The first and last columns that hold anything drawn.
struct Ink {
    int first;
    int last;
};

// Columns are scanned from left to right. The first pixel that differs from the background settles
// a column, so last ends on the rightmost one. Both stay -1 if nothing was drawn. The given size
// must lie within the picture.
Ink InkColumns(const Canvas& picture, int cx, int cy)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < cx; ++x) {
        for (int y = 0; y < cy; ++y) {
            if (picture.At(x, y) != kBack) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

TEST_F(ControlDrawingTest, PopupRowsPlaceCaptionAfterTheColumnAndShortcutAtTheRight)
{
    const int nColumn = look.GetPopupIconColumnWidth(&popupBar) - 1;
    CKTKControl* pControl = Add(popupBar, ktkControlButton, L"Open\tF3");
    pControl->SetRect(CRect(0, 0, 200, 24));
    Canvas picture(200, 24, kBack);
    pControl->Draw(&picture.Dc());
    const auto ink = InkColumns(picture, 200, 24);
    EXPECT_GE(ink.first, nColumn + 4);
    // The two pixels of slack allow for the blank edge that a glyph has before its first stroke.
    EXPECT_LE(ink.first, nColumn + 4 + 2);
    EXPECT_LE(ink.last, 200 - 19);
    // The shortcut ends 19 from the right, at 181 in this row of 200. Three pixels are allowed for
    // the blank edge after the last glyph.
    EXPECT_GE(ink.last, 200 - 19 - 3);
}

TEST_F(ControlDrawingTest, VerticalBarsRunTheCaptionDownTheColumn)
{
    CKTKControl* pControl = Add(verticalBar, ktkControlButton, L"Open");
    const CSize size = pControl->GetSize(&canvas.Dc());
    // If the control were not taller than wide, the checks along the column below would prove
    // nothing, so the test stops here.
    ASSERT_GT(size.cy, size.cx);
    pControl->SetRect(CRect(CPoint(0, 0), size));
    Canvas picture(size.cx, size.cy, kBack);
    pControl->Draw(&picture.Dc());
    // This is the scan of InkColumns turned round: rows instead of columns, to find the caption's
    // extent down the bar.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            if (picture.At(x, y) != kBack) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    // The caption is centred along the column and as long as its text.
    const int cxText = Text(L"Open", &look.m_fontVert).cx;
    EXPECT_NEAR(bottom - top + 1, cxText, 2);
    // Equal room is left above and below: a text 28 long in a control 36 high starts near 4.
    EXPECT_NEAR(top, (size.cy - cxText) / 2, 2);
    const auto ink = InkColumns(picture, size.cx, size.cy);
    EXPECT_GT(ink.first, 0);
    EXPECT_LT(ink.last, size.cx - 1);
}

} // namespace
