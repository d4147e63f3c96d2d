// The small control kinds: labels, images and markup labels that never
// run, hyperlinks that open their document, check boxes and radio buttons
// that run on Space; each made by its type or by its class name.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "bar_site_fixture.h"
#include "canvas.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/ControlBitmap.h"
#include "toolkit/commandbars/ControlCheckBox.h"
#include "toolkit/commandbars/ControlCustom.h"
#include "toolkit/commandbars/ControlHyperlink.h"
#include "toolkit/commandbars/ControlLabel.h"
#include "toolkit/commandbars/ControlMarkupLabel.h"
#include "toolkit/commandbars/ControlSelector.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIconImage.h"

namespace control_kinds_test {

namespace {

// Runs the small control kinds against a test site and checks what they report, draw and send. Two
// tests work on bare objects, made through the runtime class table or by a control collection. The
// others put controls on a bar, drive them with selection, clicks, keys and drawing, then read the
// effect from the commands and notifications the site recorded or from canvas pixels. The
// hyperlink tests also replace the process's link opener with a recorder for the length of each
// test.
constexpr UINT kCommand = 300;

TEST(ControlKindsTest, ClassesAreKnownByNameWithTheirBasesAndTypes)
{
    struct Case {
        const char* name;
        const char* base;
        // The type does not tell every class apart: the bitmap and markup labels report the plain
        // label's type, while hyperlink and selector report ktkControlError. The runtime class has
        // to be compared as well.
        KTKControlType type;
        DWORD dwFlags;
    } cases[] = {
        {"CKTKControlCustom", "CKTKControlButton", ktkControlCustom, 0x10},
        {"CKTKControlLabel", "CKTKControl", ktkControlLabel, 0x1A},
        {"CKTKControlBitmap", "CKTKControlLabel", ktkControlLabel, 0x1A},
        {"CKTKControlMarkupLabel", "CKTKControlLabel", ktkControlLabel, 0x1A},
        {"CKTKControlHyperlink", "CKTKControl", ktkControlError, 0},
        {"CKTKControlCheckBox", "CKTKControlButton", ktkControlCheckBox, 0},
        {"CKTKControlRadioButton", "CKTKControlButton", ktkControlRadioButton, 0},
        {"CKTKControlSelector", "CKTKControl", ktkControlError, 0},
    };
    for (const Case& c : cases) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(c.name);
        ASSERT_NE(pClass, nullptr) << c.name;
        EXPECT_EQ(pClass->m_wSchema, 0x80000026u) << c.name;
        EXPECT_STREQ(pClass->m_pBaseClass->m_lpszClassName, c.base) << c.name;
        // The cast relies on every class in the table deriving from CKTKControl. The created
        // object and its clone are each given up with their own InternalRelease.
        auto* pControl = static_cast<CKTKControl*>(pClass->CreateObject());
        ASSERT_NE(pControl, nullptr) << c.name;
        EXPECT_EQ(pControl->GetType(), c.type) << c.name;
        EXPECT_EQ(pControl->GetFlags(), c.dwFlags) << c.name;
        // A clone is of the same class.
        CKTKControl* pClone = pControl->Clone();
        EXPECT_EQ(pClone->GetRuntimeClass(), pClass) << c.name;
        pClone->InternalRelease();
        pControl->InternalRelease();
    }
}

TEST(ControlKindsTest, AddByTypeMakesTheClassOfEachKind)
{
    // A collection with no bar behind it is enough here, since only creation, type and ID are
    // looked at.
    CKTKControls controls;
    struct Case {
        KTKControlType type;
        CRuntimeClass* pClass;
    } cases[] = {
        {ktkControlCustom, RUNTIME_CLASS(CKTKControlCustom)},
        {ktkControlLabel, RUNTIME_CLASS(CKTKControlLabel)},
        {ktkControlCheckBox, RUNTIME_CLASS(CKTKControlCheckBox)},
        {ktkControlRadioButton, RUNTIME_CLASS(CKTKControlRadioButton)},
    };
    for (const Case& c : cases) {
        CKTKControl* pControl = controls.AddByType(c.type, kCommand);
        ASSERT_NE(pControl, nullptr) << c.type;
        EXPECT_EQ(pControl->GetRuntimeClass(), c.pClass) << c.type;
        EXPECT_EQ(pControl->GetType(), c.type);
        EXPECT_EQ(pControl->GetID(), static_cast<int>(kCommand));
    }
}

// Shared by the tests that need controls on a live bar; the bar, the site and the look come from
// BarSiteTest.
class ControlKindsOnBarTest : public BarSiteTest {
protected:
    // Puts a control of the class on the bar at the next free place.
    template <class T>
    T* Add(const wchar_t* caption = L"Item")
    {
        auto* pControl = new T;
        pControl->SetID(kCommand);
        pControl->SetCaption(caption);
        // Read before the control is added, so it is the new control's own index. Index 0 gets the
        // rectangle (4, 4, 60, 26) and index 1 gets (64, 4, 120, 26): 56 wide with a gap of 4, so
        // the rectangles never overlap.
        const int nIndex = bar.GetControls()->GetCount();
        bar.GetControls()->AddControl(pControl);
        pControl->SetRect(CRect(4 + 60 * nIndex, 4, 60 + 60 * nIndex, 26));
        return pControl;
    }
};

TEST_F(ControlKindsOnBarTest, LabelsAreNeverSelectedNorRun)
{
    // A braced list is evaluated left to right, so position i in the vector is also index i on the
    // bar. The loop depends on this when it passes i to SetSelected and Inside.
    std::vector<CKTKControl*> controls = {Add<CKTKControlLabel>(), Add<CKTKControlBitmap>(),
                                          Add<CKTKControlMarkupLabel>(L"<TextBlock>x</TextBlock>")};
    for (int i = 0; i < static_cast<int>(controls.size()); i++) {
        bar.SetSelected(i, 1);
        EXPECT_EQ(controls[i]->GetSelected(), 0) << i;
        // Tries a click with TRUE, a click with FALSE at a point, and a mouse release inside the
        // rectangle; none of them may reach the site.
        controls[i]->OnClick(TRUE);
        controls[i]->OnClick(FALSE, Inside(i));
        controls[i]->OnLButtonUp(Inside(i));
    }
    EXPECT_TRUE(site.m_commands.empty());
    EXPECT_TRUE(site.Received(WM_KTK_CONTROLNOTIFY).empty());
}

TEST_F(ControlKindsOnBarTest, SpaceOnASelectedCheckBoxOrRadioButtonRunsItsCommand)
{
    std::vector<CKTKControl*> controls = {Add<CKTKControlCheckBox>(), Add<CKTKControlRadioButton>()};
    // A command the site handles, so the update after running keeps them
    // enabled.
    for (CKTKControl* pControl : controls)
        pControl->SetID(CommandSite::kHandled);
    for (int i = 0; i < static_cast<int>(controls.size()); i++) {
        // Cleared each round, so the comparison below proves that one press of Space sends exactly
        // one command.
        site.m_commands.clear();
        EXPECT_FALSE(controls[i]->IsFocused()) << i;
        bar.SetSelected(i, 1);
        EXPECT_TRUE(controls[i]->IsFocused()) << i;
        // Other keys are the bar's.
        EXPECT_EQ(controls[i]->OnHookKeyDown('A', 0), 0) << i;
        EXPECT_TRUE(site.m_commands.empty()) << i;
        // The key goes in through the bar this time, which has to pass it on to the selected
        // control. A result of 1 means the key was used, against 0 for the letter above.
        EXPECT_EQ(bar.OnHookKeyDown(VK_SPACE, 0), 1) << i;
        EXPECT_EQ(site.m_commands, std::vector<UINT>{CommandSite::kHandled}) << i;
    }
}

TEST_F(ControlKindsOnBarTest, ImageIsTheOneRegisteredUnderTheId)
{
    constexpr COLORREF kInk = RGB(200, 10, 90);
    auto* pBitmap = Add<CKTKControlBitmap>();
    Canvas canvas(80, 40);
    // With no image registered under its ID yet, the control takes up no room.
    EXPECT_EQ(pBitmap->GetSize(&canvas.Dc()), CSize(0, 0));

    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, 12, 9, &pBits);
    auto* pPixel = static_cast<DWORD*>(pBits);
    // COLORREF keeps red in the low byte, while these pixels keep blue there, so the channels are
    // put together one by one: RGB(200, 10, 90) becomes 0xFFC80A5A. The top byte makes each pixel
    // opaque.
    for (int i = 0; i < 12 * 9; ++i)
        pPixel[i] = 0xFF000000 | GetRValue(kInk) << 16 | GetGValue(kInk) << 8 | GetBValue(kInk);
    CKTKImageManagerIconImage image;
    image.SetBitmap(hBitmap);
    auto* pImages = new CKTKImageManager;
    // The image is stored under kCommand, the same number Add gave the control as its ID; that
    // match is how the control finds it.
    ASSERT_TRUE(pImages->SetIcon(image, kCommand, CSize(12, 9)));
    bar.SetImageManager(pImages);

    EXPECT_EQ(pBitmap->GetSize(&canvas.Dc()), CSize(12, 9));
    // The rectangle is larger than the image, 40 by 20 against 12 by 9. The image must sit
    // unstretched in the top left corner, covering x 20 to 31 and y 10 to 18, and the pixels just
    // outside must keep the canvas colour.
    pBitmap->SetRect(CRect(20, 10, 60, 30));
    pBitmap->Draw(&canvas.Dc());
    EXPECT_EQ(canvas.At(20, 10), kInk);
    EXPECT_EQ(canvas.At(31, 18), kInk);
    EXPECT_EQ(canvas.At(32, 18), RGB(1, 2, 3));
    EXPECT_EQ(canvas.At(19, 10), RGB(1, 2, 3));
}

TEST_F(ControlKindsOnBarTest, MarkupCaptionIsMeasuredAsMarkupAndAPlainControlWhenItDoesNotParse)
{
    auto* pMarkup = Add<CKTKControlMarkupLabel>(L"<TextBlock Width='40' Height='15'>x</TextBlock>");
    ASSERT_NE(pMarkup->GetMarkupElement(), nullptr);
    Canvas canvas(200, 40);
    // The size comes from the element's Width and Height, not from the extent of its one letter.
    EXPECT_EQ(pMarkup->GetSize(&canvas.Dc()), CSize(40, 15));

    // A caption that does not parse: measured and drawn as a plain label.
    const wchar_t* broken = L"<TextBlock>unclosed";
    // Setting the caption replaces the element parsed from the earlier one, so the old markup
    // cannot linger after a failed parse.
    pMarkup->SetCaption(broken);
    EXPECT_EQ(pMarkup->GetMarkupElement(), nullptr);
    auto* pLabel = Add<CKTKControlLabel>(broken);
    EXPECT_EQ(pMarkup->GetSize(&canvas.Dc()), pLabel->GetSize(&canvas.Dc()));
    // Both controls get the same rectangle but draw on separate canvases, so their pixels can be
    // compared at equal coordinates.
    pMarkup->SetRect(CRect(0, 0, 200, 40));
    pLabel->SetRect(CRect(0, 0, 200, 40));
    Canvas asMarkup(200, 40);
    Canvas asLabel(200, 40);
    pMarkup->Draw(&asMarkup.Dc());
    pLabel->Draw(&asLabel.Dc());
    // Counts the pixels that differ from the background; without it, two blank canvases would pass
    // as equal.
    int nInk = 0;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 200; x++) {
            EXPECT_EQ(asMarkup.At(x, y), asLabel.At(x, y)) << x << "," << y;
            nInk += asLabel.At(x, y) != RGB(1, 2, 3);
        }
    EXPECT_GT(nInk, 0);

    // A copy parses its own caption.
    pMarkup->SetCaption(L"<TextBlock Width='30'>x</TextBlock>");
    CKTKControl* pClone = pMarkup->Clone();
    auto* pCloneMarkup = static_cast<CKTKControlMarkupLabel*>(pClone);
    ASSERT_NE(pCloneMarkup->GetMarkupElement(), nullptr);
    EXPECT_NE(pCloneMarkup->GetMarkupElement(), pMarkup->GetMarkupElement());
    // Only the width is checked, as this markup gives no height.
    EXPECT_EQ(pClone->GetSize(&canvas.Dc()).cx, 30);
    pClone->InternalRelease();
}

TEST_F(ControlKindsOnBarTest, MarkupLabelDrawsInTheControlsTextColour)
{
    auto* pMarkup = Add<CKTKControlMarkupLabel>(L"<TextBlock FontSize='20'>WWW</TextBlock>");
    pMarkup->SetRect(CRect(0, 0, 100, 40));
    Canvas canvas(100, 40);
    pMarkup->Draw(&canvas.Dc());
    int nInk = 0;
    // Only exact matches count, so edge pixels blended with the background are left out.
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 100; x++)
            nInk += canvas.At(x, y) == TestLook::kRectangleText;
    EXPECT_GT(nInk, 20);
}

// Records what hyperlinks ask to open, so that nothing is really opened.
class HyperlinkTest : public ControlKindsOnBarTest {
protected:
    HyperlinkTest()
    {
        // The opener is shared beyond this fixture and the lambda holds this, so the destructor
        // must put the former one back before m_opened is gone.
        m_previous = KTKSetHyperlinkOpener([this](const CString& strFile) { m_opened.push_back(strFile); });
    }
    ~HyperlinkTest() override { KTKSetHyperlinkOpener(m_previous); }

    std::vector<CString> m_opened;
    KTKHyperlinkOpener m_previous;
};

TEST_F(HyperlinkTest, RunningOpensTheTooltipTextEvenWhenEmptyAndSendsNoCommand)
{
    auto* pLink = Add<CKTKControlHyperlink>(L"Home page");
    // No tooltip is set yet, so the opener is called with an empty string; the caption is never
    // used in its place.
    pLink->OnClick(FALSE, Inside(0));
    pLink->SetTooltip(L"https://example.com/");
    pLink->OnClick(TRUE);
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[0], L"");
    EXPECT_EQ(m_opened[1], L"https://example.com/");
    EXPECT_TRUE(site.m_commands.empty());
    EXPECT_TRUE(site.Received(WM_KTK_CONTROLNOTIFY).empty());
}

TEST_F(HyperlinkTest, ColourFollowsTheState)
{
    auto* pLink = Add<CKTKControlHyperlink>(L"WWWWW");
    Canvas canvas(100, 30);
    const CSize sz = pLink->GetSize(&canvas.Dc());
    SIZE extent{};
    // The expected size is measured with the look's regular font, and the canvas gets its former
    // font back afterwards.
    HGDIOBJ hOld = ::SelectObject(canvas.Handle(), look.m_fontRegular.m_hObject);
    ::GetTextExtentPoint32W(canvas.Handle(), L"WWWWW", 5, &extent);
    ::SelectObject(canvas.Handle(), hOld);
    EXPECT_EQ(sz, CSize(extent));

    // Text is smoothed (blended into the black background): each inked
    // pixel counts for the nearest of the three link colours.
    const COLORREF gray = KTKGetColorManager()->GetColor(COLOR_GRAYTEXT);
    // The order matters: nExpected in the cases below is an index into this array.
    const COLORREF candidates[] = {CKTKControlHyperlink::kLinkColor, CKTKControlHyperlink::kSelectedLinkColor, gray};
    auto nearest = [&](COLORREF clr) {
        int nBest = 0;
        int nBestDistance = INT_MAX;
        for (int i = 0; i < 3; i++) {
            const int dr = GetRValue(clr) - GetRValue(candidates[i]);
            const int dg = GetGValue(clr) - GetGValue(candidates[i]);
            const int db = GetBValue(clr) - GetBValue(candidates[i]);
            // Squared distance over the three channels, at most 3 * 255 * 255 = 195075, which fits
            // an int. On a tie the earlier candidate stays.
            if (dr * dr + dg * dg + db * db < nBestDistance) {
                nBestDistance = dr * dr + dg * dg + db * db;
                nBest = i;
            }
        }
        return nBest;
    };
    struct Case {
        int nSelected;
        BOOL bEnabled;
        int nExpected;
    } cases[] = {{0, TRUE, 0}, {1, TRUE, 1}, {0, FALSE, 2}};
    for (const Case& c : cases) {
        // Both states are set in every round, so nothing carries over from the case before.
        pLink->SetSelected(c.nSelected);
        pLink->SetEnabled(c.bEnabled);
        pLink->SetRect(CRect(CPoint(0, 0), sz));
        Canvas drawn(100, 30);
        pLink->Draw(&drawn.Dc());
        int nCounts[3] = {0, 0, 0};
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 100; x++) {
                const COLORREF clr = drawn.At(x, y);
                // Leaves out the background and the faintest edges: RGB(1, 2, 3) adds up to only
                // 6.
                if (GetRValue(clr) + GetGValue(clr) + GetBValue(clr) > 60)
                    nCounts[nearest(clr)]++;
            }
        EXPECT_GT(nCounts[c.nExpected], 10) << c.nSelected << c.bEnabled;
        // Blended pixels may fall nearer to another candidate, so the other counts need only be
        // smaller, not zero.
        for (int i = 0; i < 3; i++) {
            if (i != c.nExpected) {
                EXPECT_LT(nCounts[i], nCounts[c.nExpected]) << c.nSelected << c.bEnabled << i;
            }
        }
    }
}

} // namespace

} // namespace control_kinds_test
