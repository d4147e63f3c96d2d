// The ribbon painters: metrics, which painter a look gets, the image-based
// drawing (system button and context tab images, groups with and without
// an image set, option buttons, collapsed groups' buttons, the group row's
// scroll buttons, grouped buttons) and the system-colour
// look's markup texts, grouped buttons (a split button among them too) and
// system button box.

#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "CStringPrinter.h"
#include "canvas.h"
#include "ribbon_frame.h"
#include "state_controls.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/markup/MarkupFunctions.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonSystemTheme.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonPaintImages.h"
#include "toolkit/ribbon/RibbonTabContextHeaders.h"
#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

namespace ribbon_paint_test {

namespace {

// Each painting test fills a Canvas with this one colour, lets a painter draw on it and then reads
// single pixels or counts those that differ, so a pixel painted in exactly this colour would pass
// for untouched. Which pictures the painters find depends on a process-wide image set, which an
// ImageSet object switches before anything is drawn. The fixture supplies a ribbon whose tabs and
// groups are given rectangles and states by hand, so that expected pixels can be worked out.
// Painters made with new are reference counted and released by the test that made them.
constexpr COLORREF kBackground = RGB(1, 2, 3);

// The test program's image set, or none, for the life of the object.
class ImageSet {
public:
    // The handle is shared by the whole process: FALSE takes the pictures from every painter until
    // this object goes. GetModuleHandleW(nullptr) is the running program, whose own resources
    // serve as the set.
    explicit ImageSet(BOOL bLoaded)
    {
        KTKGetResourceImages()->SetHandle(bLoaded ? ::GetModuleHandleW(nullptr) : nullptr, nullptr);
    }
    // Puts back the program's own module, not whatever was set before, so an inner ImageSet would
    // leave the pictures loaded for the rest of an outer ImageSet(FALSE).
    ~ImageSet() { KTKGetResourceImages()->SetHandle(::GetModuleHandleW(nullptr), nullptr); }

    // A copy would put the handle back a second time, when the first object goes.
    ImageSet(const ImageSet&) = delete;
    ImageSet& operator=(const ImageSet&) = delete;
};

// A command-bar look of the factory, released at the end.
class Look {
public:
    explicit Look(int nTheme)
        : m_pLook(KTKCreatePaintManagerTheme(nTheme))
    {
    }
    // Gives up the reference that came from the factory; no other is taken here, so a copied Look
    // would release it twice.
    ~Look() { m_pLook->InternalRelease(); }

    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;

    CKTKPaintManager* operator->() const { return m_pLook; }
    CKTKPaintManager* Get() const { return m_pLook; }

private:
    CKTKPaintManager* m_pLook;
};

// Opens the image choice of the system button to the tests.
class ImagePainter : public CKTKRibbonPaintManager {
public:
    using CKTKRibbonPaintManager::CKTKRibbonPaintManager;
    using CKTKRibbonPaintManager::GetSystemButtonImage;
};

// The right and bottom edges of rc are left out, as in any Windows rectangle. Each comparison adds
// 0 or 1.
int CountChanged(const Canvas& canvas, CRect rc)
{
    int nChanged = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            nChanged += canvas.At(x, y) != kBackground;
    return nChanged;
}

// The smallest rectangle holding every pixel that changed.
CRect ChangedBounds(const Canvas& canvas)
{
    // Starts inside out, so the first changed pixel sets all four edges: a lone pixel at (5, 7)
    // gives 5, 7, 6, 8. A canvas without changes returns this start value, whose right and bottom
    // are 0.
    CRect rc(canvas.Width(), canvas.Height(), 0, 0);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.At(x, y) != kBackground)
                rc.SetRect(std::min<int>(rc.left, x), std::min<int>(rc.top, y), std::max<int>(rc.right, x + 1),
                           std::max<int>(rc.bottom, y + 1));
    return rc;
}

TEST(RibbonPaintMetrics, GroupCaptionHeightComesFromTheFontOrTheMenuFont)
{
    struct Case {
        int nFontHeight;
        int nMenuFontHeight;
        int nExpected;
    };
    // A font height of 12 still counts as small: scaled itself it would give 12 * 144 / 96 = 18,
    // but the last row expects 17, which is 11 * 144 / 96 = 16.5 rounded up. The height of 16 is
    // scaled itself, to 24, although the menu font beside it is 12.
    const Case cases[] = {
        {-11, 12, 17}, // small or negative heights fall back to the menu font, 12 → 11
        {-11, 20, 30}, // 20 * 144 / 96
        {16, 12, 24},
        {12, 9, 17},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CKTKRibbonPaintManager::CalcGroupCaptionHeight(c.nFontHeight, c.nMenuFontHeight), c.nExpected)
            << c.nFontHeight << " / " << c.nMenuFontHeight;
}

TEST(RibbonPaintMetrics, TabRowFollowsTheControlHeightAndTheHeaderIsOneHigher)
{
    struct Case {
        int nTextHeight;
        int nTabs;
    };
    // Text heights 0 and 22 both give the least height, 23. From 23 on it is the text height plus
    // 2, so the step from 22 to 23 raises the row by two pixels, from 23 to 25.
    const Case cases[] = {{0, 23}, {22, 23}, {23, 25}, {30, 32}};
    for (const Case& c : cases) {
        Look look(0);
        // Set before the painter is made, so the result is the same whether the painter reads its
        // owner's text height at once or when asked.
        look->m_nTextHeight = c.nTextHeight;
        auto* pPainter = new CKTKRibbonPaintManager(look.Get());
        EXPECT_EQ(pPainter->GetTabsHeight(), c.nTabs) << c.nTextHeight;
        // The tab painter's row has one pixel more than GetTabsHeight tells; the two must change
        // together.
        EXPECT_EQ(pPainter->GetTabPaintManager()->GetAppearanceSet()->GetRowHeight(nullptr), c.nTabs + 1);
        // The painter was given the look as its owner, so it goes first; the look follows at the
        // end of the loop body.
        pPainter->InternalRelease();
    }
}

TEST(RibbonPaintMetrics, ContextColourNames)
{
    // The index is the colour number. Both ends are empty: 0 is no colour and 8 lies one past the
    // last name, which together with -1 below checks the range on both sides.
    const wchar_t* const names[] = {L"", L"BLUE", L"YELLOW", L"GREEN", L"RED", L"PURPLE", L"CYAN", L"ORANGE", L""};
    for (int nColor = 0; nColor <= 8; ++nColor)
        EXPECT_EQ(KTKGetContextColorName(nColor), CString(names[nColor])) << nColor;
    EXPECT_EQ(KTKGetContextColorName(-1), CString());
}

TEST(RibbonPaintCreator, ImageSetLooksGetTheImagePainterOthersTheSystemLook)
{
    struct Case {
        int nTheme;
        BOOL bSystemLook;
    };
    const Case cases[] = {{0, TRUE}, {2, TRUE}, {5, FALSE}, {6, FALSE}};
    for (const Case& c : cases) {
        Look look(c.nTheme);
        CKTKRibbonPaintManager* pPainter = look->GetRibbonPaintManager();
        ASSERT_NE(pPainter, nullptr) << c.nTheme;
        // The system look derives from the image painter, so the pointer type tells nothing and
        // the cast has to decide which of the two was made.
        EXPECT_EQ(dynamic_cast<CKTKRibbonSystemTheme*>(pPainter) != nullptr, c.bSystemLook) << c.nTheme;
        EXPECT_EQ(pPainter->GetOwner(), look.Get());
        // A look makes its ribbon painter once and hands out the same one afterwards, so callers
        // may ask for it at every drawing.
        EXPECT_EQ(look->GetRibbonPaintManager(), pPainter) << "made once";
        // No result is checked: the call has to get through while the look holds a ribbon painter.
        look->RefreshMetrics();
    }
}

TEST(RibbonImagePainting, SystemButtonTakesTheLargeImageFrom55Pixels)
{
    ImageSet set(TRUE);
    struct Case {
        CSize size;
        const wchar_t* image;
    };
    // Both sides must reach 55. The first two rows each have one side of 54 and the other well
    // above it, so a test of the width alone or the height alone would fail one of them.
    const Case cases[] = {
        {{54, 60}, L"FRAMESYSTEMBUTTON"},
        {{60, 54}, L"FRAMESYSTEMBUTTON"},
        {{55, 55}, L"FRAMESYSTEMBUTTON52"},
        {{80, 70}, L"FRAMESYSTEMBUTTON52"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImagePainter::GetSystemButtonImage(CRect(CPoint(0, 0), c.size)),
                  KTKGetResourceImages()->GetImage(c.image))
            << c.size.cx << " x " << c.size.cy;
}

class RibbonPaintFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test meets a null
        // ribbon.
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
        // The tests below use tabs 0 and 1, the first group of each, and controls 0 to 2 of the
        // first group; smaller counts here would break them.
        AddTabs(pRibbon, 2, 1, 3);
        pGroup = pRibbon->GetTab(0)->GetGroups()->GetAt(0);
    }

    RibbonFrame frame;
    // Both pointers are borrowed from the frame's ribbon, and no test releases them.
    CKTKRibbonBar* pRibbon = nullptr;
    CKTKRibbonGroup* pGroup = nullptr;
};

TEST_F(RibbonPaintFrameTest, ContextTabImageOf70PixelsOrMoreHoldsFiveSlices)
{
    ImageSet set(TRUE);
    struct Case {
        int nColor;
        COLORREF clrSelected;
    };
    // The two images differ in height but not in slice height: 70 / 5 and 42 / 3 are both 14. The
    // height alone tells how many states an image holds, and the selected state then lies at
    // another index in each.
    const Case cases[] = {
        {1, RGB(4, 4, 64)}, // BLUE, 70 high: slice 3 of 5
        {3, RGB(2, 72, 2)}, // GREEN, 42 high: slice 1 of 3
    };
    auto* pPainter = new CKTKRibbonPaintManager;
    CKTKRibbonTab* pTab = pRibbon->GetTab(0);
    pTab->SetContextCaption(L"Context");
    pTab->Select();
    // The pixel checked below, (35, 17), is the middle of this rectangle, away from the borders of
    // the slice.
    pTab->SetRect(CRect(10, 5, 60, 30));
    for (const Case& c : cases) {
        pTab->SetContextColor(c.nColor);
        Canvas canvas(80, 40, kBackground);
        pPainter->DrawRibbonTab(&canvas.Dc(), pTab);
        EXPECT_EQ(canvas.At(35, 17), c.clrSelected) << c.nColor;
    }
    pPainter->InternalRelease();
}

// Without the set's pictures a context still shows: its header a pale
// band of its colour under a strip of the full colour, the band behind its
// tabs a paler one, in both ribbon looks.
TEST_F(RibbonPaintFrameTest, ContextsShowTheirColourWithoutPictures)
{
    ImageSet set(FALSE);
    CKTKRibbonTab* pTab = pRibbon->GetTab(1);
    pTab->SetContextCaption(L"Table tools");
    pTab->SetContextColor(7);
    pTab->SetRect(CRect(10, 30, 60, 50));
    CKTKRibbonTabContextHeaders* pHeaders = pRibbon->GetContextHeaders();
    auto* pHeader = new CKTKRibbonTabContextHeader(pTab);
    // The header reaches to x = 90 while its tab ends at 60, so points between the two tell the
    // header's painting from the tab band's.
    pHeader->m_rcHeader = CRect(10, 2, 90, 26);
    pHeaders->Add(pHeader);
    const COLORREF clrContext = KTKGetContextColor(7);
    // The value -1 stands for no colour; the expected mixtures below would mean nothing if they
    // were made from it.
    ASSERT_NE(clrContext, static_cast<COLORREF>(-1));
    // A braced list in a range for needs one element type, hence the cast of the derived painter.
    for (CKTKRibbonPaintManager* pPainter :
         {new CKTKRibbonPaintManager, static_cast<CKTKRibbonPaintManager*>(new CKTKRibbonSystemTheme)}) {
        Canvas canvas(100, 60, kBackground);
        pPainter->DrawContextHeaders(&canvas.Dc(), pRibbon, pHeaders);
        pPainter->DrawContextTabBackgrounds(&canvas.Dc(), pRibbon, CRect(0, 28, 100, 50));
        // The header starts at y = 2, so this is the second row of the strip.
        EXPECT_EQ(canvas.At(80, 3), clrContext);
        // The weight is the share of the context colour against white: 45 here, and 20 for the
        // paler band behind the tab.
        EXPECT_EQ(canvas.At(85, 22), CKTKColorManager::MixColorsWeighted(clrContext, RGB(255, 255, 255), 45));
        EXPECT_EQ(canvas.At(35, 45), CKTKColorManager::MixColorsWeighted(clrContext, RGB(255, 255, 255), 20));
        // This point lies inside the rectangle passed for the bands, but right of the tab, which
        // ends at x = 60. A band covers its own tab and not the whole row.
        EXPECT_EQ(canvas.At(80, 45), kBackground);
        pPainter->InternalRelease();
    }
    pHeaders->RemoveAll();
    // The tab's link to the header is cut as well, so that nothing reaches the header through the
    // tab when the frame is taken down.
    pTab->SetContextHeader(nullptr);
}

// A selected tab of a context whose picture the set lacks looks as any
// selected tab, in both ribbon looks (the system look has no pictures).
TEST_F(RibbonPaintFrameTest, ASelectedContextTabWithoutItsPictureLooksAsAnySelectedTab)
{
    const struct {
        const char* name;
        BOOL bSet;
        bool bSystemLook;
    } cases[] = {
        {"picture look, a colour the set lacks", TRUE, false},
        {"system look", FALSE, true},
    };
    constexpr int kOrange = ktkRibbonTabContextColorOrange;
    CKTKRibbonTab* pTab = pRibbon->GetTab(0);
    pTab->Select();
    pTab->SetRect(CRect(10, 5, 60, 30));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageSet set(c.bSet);
        // Holds for a different reason in each row: the loaded set has no orange picture, and in
        // the other row no set is loaded. If a picture were found, the comparison below would test
        // another path.
        ASSERT_EQ(ktk_ribbon_paint::ContextImage(L"CONTEXTTAB%s", kOrange), nullptr);
        CKTKRibbonPaintManager* pPainter = c.bSystemLook ? new CKTKRibbonSystemTheme : new CKTKRibbonPaintManager;
        pPainter->RefreshMetrics();
        // The same painter draws the same tab twice, first with no context colour and then with
        // orange, so the colour is the one difference between the two canvases.
        Canvas plain(80, 40, kBackground);
        pTab->SetContextColor(0);
        pPainter->DrawRibbonTab(&plain.Dc(), pTab);
        Canvas context(80, 40, kBackground);
        pTab->SetContextColor(kOrange);
        pPainter->DrawRibbonTab(&context.Dc(), pTab);
        // Guards the comparison: two canvases on which nothing was drawn would match as well.
        EXPECT_GT(CountChanged(plain, CRect(10, 5, 60, 30)), 0);
        // The assertion ends the test at the first differing pixel, where an expectation could
        // report up to 80 * 40 = 3200 of them.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x)
                ASSERT_EQ(context.At(x, y), plain.At(x, y)) << x << "," << y;
        pPainter->InternalRelease();
    }
    pTab->SetContextColor(0);
}

TEST_F(RibbonPaintFrameTest, GroupsDrawTheirImagesOrWithoutAnImageSetOnlyTheirCaption)
{
    pGroup->SetRect(CRect(4, 4, 84, 94));
    for (BOOL bLoaded : {TRUE, FALSE}) {
        ImageSet set(bLoaded);
        auto* pPainter = new CKTKRibbonPaintManager;
        Canvas canvas(100, 100, kBackground);
        pPainter->DrawGroup(&canvas.Dc(), pGroup);
        // The caption fills the bottom of the group, so its top is the group's bottom edge, 94,
        // less the caption height.
        const int nCaptionTop = 94 - pPainter->GetGroupCaptionHeight();
        // This point lies in the group's body, above the caption. It takes the picture's colour
        // with a set and stays untouched without one, while the caption text is expected both
        // times.
        EXPECT_EQ(canvas.At(44, 30), bLoaded ? RGB(91, 92, 93) : kBackground) << bLoaded;
        EXPECT_GT(CountChanged(canvas, CRect(4, nCaptionTop, 84, 94)), 0) << "caption text";
        pPainter->InternalRelease();
    }
}

// A group's dialog launcher: the slice of its state over its rectangle,
// the key colour left out, and 15 x 14 whether drawn or measured.
TEST_F(RibbonPaintFrameTest, OptionButtonDrawsTheSliceOfItsState)
{
    ImageSet set(TRUE);
    CKTKControl* pOption = pGroup->GetControlGroupOption();
    // 15 x 14, the size of a slice, so the picture is drawn unscaled and its corner pixel stays
    // exactly the key colour.
    pOption->SetRect(CRect(10, 10, 25, 24));
    struct Case {
        const char* name;
        int nSelected;
        int nPressed;
        COLORREF clrSlice;
    };
    // Pressed goes before selected: the last row has a pressed button without selection and still
    // expects the pressed slice.
    const Case cases[] = {
        {"normal", 0, 0, RGB(241, 31, 131)},
        {"selected", 1, 0, RGB(242, 32, 132)},
        {"pressed", 1, 1, RGB(243, 33, 133)},
        {"pressed, the pointer gone", 0, 1, RGB(243, 33, 133)},
    };
    auto* pPainter = new CKTKRibbonPaintManager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pOption->SetSelected(c.nSelected);
        pOption->SetPressed(c.nPressed);
        Canvas canvas(40, 40, kBackground);
        EXPECT_EQ(pPainter->DrawGroupOptionButton(&canvas.Dc(), pOption, TRUE), CSize(15, 14));
        EXPECT_EQ(canvas.At(17, 17), c.clrSlice);
        EXPECT_EQ(canvas.At(10, 10), kBackground) << "key colour";
        // Equal counts for the whole canvas and for the rectangle mean that nothing was drawn
        // outside it. The tests below use the same check.
        EXPECT_EQ(CountChanged(canvas, CRect(0, 0, 40, 40)), CountChanged(canvas, pOption->GetRect()));
    }
    Canvas canvas(40, 40, kBackground);
    // With FALSE the call only measures: it returns the same size and leaves the canvas untouched.
    EXPECT_EQ(pPainter->DrawGroupOptionButton(&canvas.Dc(), pOption, FALSE), CSize(15, 14));
    EXPECT_EQ(CountChanged(canvas, CRect(0, 0, 40, 40)), 0);
    // The option button belongs to the group, so its state is put back rather than left changed.
    pOption->SetSelected(0);
    pOption->SetPressed(0);
    pPainter->InternalRelease();
}

// A collapsed group's button that is open while told so, without a popup.
class OpenableGroupButton : public CKTKRibbonGroupControlPopup {
public:
    // The painter asks this method whether the button is open, so overriding it reaches the open
    // state without a popup window.
    BOOL GetPopuped() const override { return m_bOpen; }
    BOOL m_bOpen = FALSE;
};

// A collapsed group's button: the slice of its state over its rectangle,
// and on a context tab that context's picture alone.
TEST_F(RibbonPaintFrameTest, CollapsedGroupButtonDrawsTheSliceOfItsState)
{
    ImageSet set(TRUE);
    pRibbon->GetTab(1)->SetContextColor(ktkRibbonTabContextColorBlue);
    struct Case {
        const char* name;
        int nTab;
        int nSelected;
        BOOL bOpen;
        COLORREF clrSlice;
    };
    // Open goes before hot: both open rows expect the same slice, whether the button is selected
    // or not.
    const Case cases[] = {
        {"normal", 0, 0, FALSE, RGB(181, 41, 11)},
        {"hot", 0, 1, FALSE, RGB(182, 42, 12)},
        {"open", 0, 1, TRUE, RGB(183, 43, 13)},
        {"open, the pointer gone", 0, 0, TRUE, RGB(183, 43, 13)},
        // The set has no picture of the blue context's button.
        {"hot on a context tab", 1, 1, FALSE, kBackground},
    };
    auto* pButton = new OpenableGroupButton;
    const CRect rc(10, 10, 60, 76);
    pButton->SetRect(rc);
    auto* pPainter = new CKTKRibbonPaintManager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The button's context comes from the tab that holds its group, so changing the group
        // moves the one button between a plain tab and the blue one.
        pButton->SetRibbonGroup(pRibbon->GetTab(c.nTab)->GetGroups()->GetAt(0));
        pButton->SetSelected(c.nSelected);
        pButton->m_bOpen = c.bOpen;
        Canvas canvas(70, 90, kBackground);
        pPainter->DrawGroupPopupButton(&canvas.Dc(), pButton, TRUE);
        // Two points near opposite corners show that the slice is stretched over the whole
        // rectangle. On the context tab both stay background, as the plain picture must not stand
        // in for the missing one.
        EXPECT_EQ(canvas.At(rc.left + 3, rc.top + 3), c.clrSlice);
        EXPECT_EQ(canvas.At(rc.right - 3, rc.bottom - 3), c.clrSlice);
        EXPECT_EQ(CountChanged(canvas, CRect(0, 0, 70, 90)), CountChanged(canvas, rc));
    }
    pPainter->InternalRelease();
    // The group was lent to the button, which was never among the group's controls, so the link is
    // cut before the last release.
    pButton->SetRibbonGroup(nullptr);
    pButton->InternalRelease();
}

// The group row's scroll buttons: the slice of their state over their
// rectangle, and the glyph of the same state at its own size in the middle.
TEST_F(RibbonPaintFrameTest, GroupsScrollButtonsDrawTheSliceOfTheirState)
{
    ImageSet set(TRUE);
    struct Case {
        const char* name;
        BOOL bLeft;
        int nSelected;
        int nPressed;
        COLORREF clrSlice;
        COLORREF clrGlyph;
    };
    // The slices run through the three left states and then the three right ones, each colour one
    // step above the row before, so a wrong index shows the colour of another row.
    const Case cases[] = {
        {"left", TRUE, 0, 0, RGB(201, 61, 31), RGB(211, 71, 41)},
        {"left, hot", TRUE, 1, 0, RGB(202, 62, 32), RGB(212, 72, 42)},
        {"left, pressed", TRUE, 1, 1, RGB(203, 63, 33), RGB(213, 73, 43)},
        {"right", FALSE, 0, 0, RGB(204, 64, 34), RGB(214, 74, 44)},
        {"right, hot", FALSE, 1, 0, RGB(205, 65, 35), RGB(215, 75, 45)},
        {"right, pressed, the pointer gone", FALSE, 0, 1, RGB(206, 66, 36), RGB(216, 76, 46)},
    };
    CKTKControlButton button;
    // The centre is (16, 40). A glyph 5 pixels wide there covers columns 14 to 18, so column 13,
    // checked below as the centre less 3, must still show the slice; a glyph stretched to the
    // button's 13 pixels would cover it.
    const CRect rc(10, 10, 23, 70);
    button.SetRect(rc);
    auto* pPainter = new CKTKRibbonPaintManager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button.SetSelected(c.nSelected);
        button.SetPressed(c.nPressed);
        Canvas canvas(40, 80, kBackground);
        pPainter->DrawGroupsScrollButton(&canvas.Dc(), &button, c.bLeft);
        EXPECT_EQ(canvas.At(rc.left + 2, rc.top + 3), c.clrSlice);
        EXPECT_EQ(canvas.At(rc.left + 1, rc.CenterPoint().y), c.clrSlice);
        EXPECT_EQ(canvas.At(rc.CenterPoint().x, rc.CenterPoint().y), c.clrGlyph);
        // The glyph keeps its own size: 5 pixels wide.
        EXPECT_EQ(canvas.At(rc.CenterPoint().x - 3, rc.CenterPoint().y), c.clrSlice);
        EXPECT_EQ(canvas.At(rc.left, rc.top), kBackground) << "key colour";
        EXPECT_EQ(CountChanged(canvas, CRect(0, 0, 40, 80)), CountChanged(canvas, rc));
    }
    button.SetSelected(0);
    button.SetPressed(0);
    pPainter->InternalRelease();
}

TEST_F(RibbonPaintFrameTest, GroupedButtonsDrawTheirRunBackground)
{
    ImageSet set(TRUE);
    pGroup->SetControlsGrouping(TRUE);
    CKTKControl* pButtons[3] = {pGroup->GetAt(0), pGroup->GetAt(1), pGroup->GetAt(2)};
    // One run of three: the first button alone begins a group, and none is hidden or wrapped,
    // either of which could break the run. The buttons touch, each 20 wide.
    for (int i = 0; i < 3; ++i) {
        pButtons[i]->SetHideFlags(0);
        pButtons[i]->SetWrap(FALSE);
        pButtons[i]->SetBeginGroup(i == 0);
        pButtons[i]->SetRect(CRect(20 * i, 0, 20 * i + 20, 20));
    }
    struct Case {
        int nButton;
        COLORREF clrImage; // slice 0 of the run's image
    };
    // The first, middle and last buttons of a run have images of their own, so each position
    // expects another colour.
    const Case cases[] = {{0, RGB(1, 111, 1)}, {1, RGB(121, 121, 1)}, {2, RGB(1, 1, 111)}};
    auto* pPainter = new CKTKRibbonPaintManager;
    auto* pSystemLook = new CKTKRibbonSystemTheme;
    for (const Case& c : cases) {
        Canvas canvas(60, 20, kBackground);
        // TRUE tells the caller that the button's background is done; the system look returns
        // FALSE below, so there the caller goes on to draw the state.
        EXPECT_TRUE(pPainter->DrawGroupedToolbarButton(&canvas.Dc(), pButtons[c.nButton])) << c.nButton;
        EXPECT_EQ(canvas.At(20 * c.nButton + 10, 10), c.clrImage) << c.nButton;

        // The system look draws the row background and leaves the state
        // background to the caller; a selected button gets none here.
        for (int nSelected : {0, 1}) {
            Canvas system(60, 20, kBackground);
            pButtons[c.nButton]->SetSelected(nSelected);
            EXPECT_FALSE(pSystemLook->DrawGroupedToolbarButton(&system.Dc(), pButtons[c.nButton]));
            // Selection turns the expectation round: the row background is drawn for an unselected
            // button and left out for a selected one.
            EXPECT_EQ(CountChanged(system, pButtons[c.nButton]->GetRect()) > 0, !nSelected) << c.nButton;
            pButtons[c.nButton]->SetSelected(0);
        }
    }
    // The buttons keep their places and flags, so the grouping switch alone makes the painter
    // decline and draw nothing.
    pGroup->SetControlsGrouping(FALSE);
    Canvas canvas(60, 20, kBackground);
    EXPECT_FALSE(pPainter->DrawGroupedToolbarButton(&canvas.Dc(), pButtons[0]));
    EXPECT_EQ(CountChanged(canvas, CRect(0, 0, 60, 20)), 0);
    pSystemLook->InternalRelease();
    pPainter->InternalRelease();
}

// A split button in the middle of a grouped run, drawn as a tool bar draws
// its controls: the ribbon painter draws the run's face and outline under
// it as under any other button of the run, in every look whose ribbon is
// drawn in system colours.
TEST_F(RibbonPaintFrameTest, ASplitButtonInAGroupedRunKeepsTheRunsFace)
{
    ImageSet set(FALSE);
    pGroup->SetControlsGrouping(TRUE);
    pGroup->RemoveAll();
    CKTKControlButton button;
    button.SetCaption(L"B");
    state_controls::SplitButton split;
    split.SetCaption(L"S");
    // The group makes copies and returns them, so the flags and rectangles below are set on the
    // copies; the two originals on the stack stay as they are.
    CKTKControl* pRun[] = {pGroup->AddCopy(&button), pGroup->AddCopy(&split), pGroup->AddCopy(&button)};
    constexpr int kWidth = 40;
    constexpr int kHeight = 22;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(pRun[i], nullptr);
        pRun[i]->SetHideFlags(0);
        pRun[i]->SetWrap(FALSE);
        pRun[i]->SetBeginGroup(i == 0);
        pRun[i]->SetRect(CRect(kWidth * i, 0, kWidth * i + kWidth, kHeight));
    }
    // The command-bar looks whose ribbon painter draws in system colours.
    for (const int nTheme : {0, 1, 2, 3, 4, 7, 8, 9}) {
        Look look(nTheme);
        Canvas canvas(3 * kWidth, kHeight, kBackground);
        for (CKTKControl* pControl : pRun)
            look->DrawControlInToolBar(&canvas.Dc(), pControl, TRUE);
        // The run's face near its top and bottom, over the first button and
        // over the split button's command part, above and below their
        // captions.
        const int xFirst = kWidth / 2;
        // The middle of the split button's command part, which is what its width leaves beside the
        // drop-down part. With a drop-down part of 12 this is 40 + 28 / 2 = 54.
        const int xSplit = kWidth + (kWidth - look->m_nSplitButtonDropDownWidth) / 2;
        for (const int y : {3, kHeight - 3}) {
            // Comes before the comparison because two untouched pixels would be equal too, and a
            // run that is not drawn at all would pass.
            EXPECT_NE(canvas.At(xFirst, y), kBackground) << "look " << nTheme << ", row " << y << ": no run";
            EXPECT_EQ(canvas.At(xSplit, y), canvas.At(xFirst, y))
                << "look " << nTheme << ", row " << y << ": the run breaks at the split button";
        }
    }
}

TEST_F(RibbonPaintFrameTest, SystemLookDrawsTheSystemButtonInA46By45Box)
{
    ImageSet set(FALSE);
    auto* pSystemLook = new CKTKRibbonSystemTheme;
    CKTKControlButton button;
    // The button stands outside the ribbon's own controls; the parent is lent for the drawing and
    // taken away again before the button goes.
    button.SetParent(pRibbon);
    for (const CRect& rc : {CRect(0, 0, 100, 100), CRect(10, 20, 60, 60)}) {
        Canvas canvas(110, 110, kBackground);
        pSystemLook->DrawSystemButton(&canvas.Dc(), &button, rc);
        // Integer division rounds the centred box down. The first rectangle gives (54 / 2, 55 / 2)
        // = (27, 27), the second (24 / 2, 35 / 2) = (12, 17). The second is 40 high and the box
        // 45, so the box reaches beyond it above and below: its size does not follow the
        // rectangle.
        const CPoint ptBox((rc.left + rc.right - 46) / 2, (rc.top + rc.bottom - 45) / 2);
        const CRect rcBox(ptBox, CSize(46, 45));
        const CRect rcDrawn = ChangedBounds(canvas);
        EXPECT_GT(CountChanged(canvas, rcBox), 0);
        // PtInRect leaves out the right and bottom edges, so it suits the top left corner alone.
        // The other two edges are themselves exclusive and may equal those of the box.
        EXPECT_TRUE(rcBox.PtInRect(rcDrawn.TopLeft()) && rcDrawn.right <= rcBox.right && rcDrawn.bottom <= rcBox.bottom)
            << rcDrawn.left << "," << rcDrawn.top << "," << rcDrawn.right << "," << rcDrawn.bottom;
    }
    button.SetParent(nullptr);
    pSystemLook->InternalRelease();
}

TEST(RibbonSystemLook, EveryMarkupTextDrawsInSystemColoursWithoutAnImageSet)
{
    ImageSet set(FALSE);
    auto* pSystemLook = new CKTKRibbonSystemTheme;
    for (int i = 0; i < ktkRibbonMarkupCount; ++i) {
        const auto nMarkup = static_cast<KTKRibbonSystemMarkup>(i);
        CString strText = KTKGetRibbonSystemMarkup(nMarkup);
        // This text is a format with places for fourteen numbers and is no finished markup until
        // they are filled in. The values stay within the canvas of 64 x 48.
        if (nMarkup == ktkRibbonMarkupQuickAccessPath)
            strText.Format(KTKGetRibbonSystemMarkup(nMarkup), 8, 0, 8, 16, 52, 16, 60, 16, 60, 8, 60, 0, 52, 0);
        CKTKMarkupContext* pContext = KTKCreateMarkupContext(nullptr);
        // Parsed on its own first, so a text that is not valid markup is told apart from one that
        // parses but draws nothing.
        CKTKMarkupUIElement* pElement = KTKParseMarkupText(pContext, strText);
        EXPECT_NE(pElement, nullptr) << i;
        // The element goes before the context it was parsed with.
        KTKReleaseMarkupElement(&pElement);
        KTKReleaseMarkupContext(&pContext);

        Canvas canvas(64, 48, kBackground);
        pSystemLook->RenderMarkup(&canvas.Dc(), CRect(0, 0, 64, 48), strText);
        EXPECT_GT(CountChanged(canvas, CRect(0, 0, 64, 48)), 0) << i;
    }
    pSystemLook->InternalRelease();
}

// Sets system colours for the life of the object and puts back the old
// ones.
class SystemColours {
public:
    SystemColours(std::initializer_list<std::pair<int, COLORREF>> colours)
    {
        for (const auto& [nIndex, clr] : colours) {
            m_indexes.push_back(nIndex);
            // The old colour is read before SetSysColors runs, as it could not be recovered
            // afterwards.
            m_old.push_back(::GetSysColor(nIndex));
            m_new.push_back(clr);
        }
        ::SetSysColors(static_cast<int>(m_indexes.size()), m_indexes.data(), m_new.data());
    }
    // SetSysColors changes the colours of the whole desktop, not just this program's. Restoring
    // them in the destructor also covers a test that ends early on a failed assertion.
    ~SystemColours() { ::SetSysColors(static_cast<int>(m_indexes.size()), m_indexes.data(), m_old.data()); }

    SystemColours(const SystemColours&) = delete;
    SystemColours& operator=(const SystemColours&) = delete;

private:
    // The three vectors run in step: entry i of each belongs to the same system colour.
    // SetSysColors takes plain arrays of indexes and colours, hence separate vectors rather than
    // pairs.
    std::vector<int> m_indexes;
    std::vector<COLORREF> m_old;
    std::vector<COLORREF> m_new;
};

// A look that heard of a system colour change draws as one made after it,
// also where it drew the same text at the same size over the same pixels
// before the change.
TEST(RibbonSystemLook, ASystemColourChangeReachesTheMarkupOnRefresh)
{
    ImageSet set(FALSE);
    auto* pSystemLook = new CKTKRibbonSystemTheme;
    const KTKRibbonSystemMarkup markups[] = {ktkRibbonMarkupTabSelected, ktkRibbonMarkupTabHot,
                                             ktkRibbonMarkupGroupNormal, ktkRibbonMarkupGroupCaptionNormal,
                                             ktkRibbonMarkupGroupRow};
    const CRect rc(0, 0, 40, 30);
    auto draw = [&](CKTKRibbonSystemTheme* pLook, KTKRibbonSystemMarkup nMarkup, Canvas& canvas) {
        pLook->RenderMarkup(&canvas.Dc(), rc, nMarkup);
    };
    // Draws each markup once under the old colours, so whatever the look keeps from a drawing
    // already exists when the colours change.
    for (KTKRibbonSystemMarkup nMarkup : markups) {
        Canvas before(rc.Width(), rc.Height(), kBackground);
        draw(pSystemLook, nMarkup, before);
    }
    SystemColours colours({{COLOR_BTNFACE, RGB(200, 40, 40)},
                           {COLOR_BTNSHADOW, RGB(40, 160, 40)},
                           {COLOR_BTNHIGHLIGHT, RGB(40, 40, 220)},
                           {COLOR_3DDKSHADOW, RGB(90, 20, 90)}});
    // Must follow the colour change: this call is how the look hears of it. The fresh look below
    // is made after the change as well and serves as the reference.
    pSystemLook->RefreshMetrics();
    auto* pFresh = new CKTKRibbonSystemTheme;
    for (KTKRibbonSystemMarkup nMarkup : markups) {
        SCOPED_TRACE(nMarkup);
        Canvas refreshed(rc.Width(), rc.Height(), kBackground);
        Canvas fresh(rc.Width(), rc.Height(), kBackground);
        draw(pSystemLook, nMarkup, refreshed);
        draw(pFresh, nMarkup, fresh);
        // Counts the differing pixels, so a failure reports one number for each markup instead of
        // one message for each pixel.
        int nDifferent = 0;
        for (int y = 0; y < rc.Height(); ++y)
            for (int x = 0; x < rc.Width(); ++x)
                nDifferent += refreshed.At(x, y) != fresh.At(x, y);
        EXPECT_EQ(nDifferent, 0);
    }
    // The face colour kept outside the markup has to follow the change too, here to the new
    // COLOR_BTNFACE.
    EXPECT_EQ(pSystemLook->GetRibbonFace(), RGB(200, 40, 40));
    pFresh->InternalRelease();
    pSystemLook->InternalRelease();
}

} // namespace

} // namespace ribbon_paint_test
