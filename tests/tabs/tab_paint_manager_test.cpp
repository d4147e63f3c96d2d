// The paint manager: looks and colours by id, registered strips, fonts,
// caption texts and ellipses, the drawing order, and the pixels of the
// property-page look.

#include <gtest/gtest.h>

#include "canvas.h"
#include "tab_strip.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/FontHelpers.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/markup/MarkupFunctions.h"
#include "toolkit/markup/MarkupVisual.h"
#include "toolkit/tabs/TabColorSetDefault.h"

namespace tab_paint_manager_test {

namespace {

// Asks the colour manager at run time instead of holding constants, so the expected pixels follow
// whatever system colours the machine has.
COLORREF Sys(int nIndex)
{
    return KTKGetColorManager()->GetColor(nIndex);
}

// Gives each test a fresh paint manager with the recording look already installed, so that tests
// can check both pixels and the calls that led to them. The look is kept as a plain pointer only
// to read its records; the fixture never deletes it.
class TabPaintManagerTest : public testing::Test {
protected:
    TabPaintManagerTest()
    {
        look = new TestLook;
        paintManager.SetAppearanceSet(look);
    }

    // Draws the strip over its area into the canvas.
    void Draw(Canvas& canvas)
    {
        // The records would otherwise pile up over the cases of a loop, and checks such as
        // "exactly one text drawn" would fail from the second case on.
        look->drawnItems.clear();
        look->drawnTexts.clear();
        paintManager.DrawTabControl(&strip, &canvas.Dc(), strip.area);
    }

    // Must stay declared before the strip. Members are destroyed in reverse order, and the strip's
    // destructor still asks this paint manager for its look.
    CKTKTabPaintManager paintManager;
    TestLook* look;
    TestStrip strip{paintManager, CRect(0, 0, 200, 100)};
};

// Uses a paint manager of its own because the fixture's already carries the test look. The ids
// read back are those of the fallbacks, 0 and 1, not the 99 and 3 that were asked for.
TEST(TabPaintManagerIds, UnknownIdsGiveThePropertyPageLookAndTheDefaultColours)
{
    CKTKTabPaintManager paintManager;
    EXPECT_NE(dynamic_cast<CKTKTabPaintManager::CAppearanceSetPropertyPage*>(paintManager.SetAppearance(99)), nullptr);
    EXPECT_EQ(paintManager.GetAppearance(), 0);
    EXPECT_NE(dynamic_cast<CKTKTabPaintManager::CColorSetDefault*>(paintManager.GetColorSet()), nullptr);
    EXPECT_NE(dynamic_cast<CKTKTabPaintManager::CColorSetDefault*>(paintManager.SetColor(3)), nullptr);
    EXPECT_EQ(paintManager.GetColor(), 1);
    EXPECT_EQ(paintManager.GetColorSet()->GetPaintManager(), &paintManager);
}

TEST_F(TabPaintManagerTest, RegisteredStripsRepositionWhenASettingChanges)
{
    strip.AddItems({L"a"});
    paintManager.AddAtom(&strip);
    // Registering the same strip twice must count once. Three changes follow, so the expected
    // total is 3 more repositions; a doubled entry would give 6. It also means that the single
    // RemoveAtom below is enough to silence the strip.
    paintManager.AddAtom(&strip);
    int before = strip.repositions;
    paintManager.SetLayout(ktkTabLayoutFixedWidth);
    paintManager.SetColor(1);
    // A null look is not installed, as the pointer check below shows, yet the call still
    // repositions the strip and is the third of the three.
    paintManager.SetAppearanceSet(nullptr);
    EXPECT_EQ(strip.repositions, before + 3);
    EXPECT_EQ(paintManager.GetAppearanceSet(), look);
    paintManager.RemoveAtom(&strip);
    paintManager.SetPosition(ktkTabPositionLeft);
    EXPECT_EQ(strip.repositions, before + 3);
}

TEST(TabPaintManagerFonts, VerticalFontsAreAtLeast11PixelsHighInTheDefaultFace)
{
    struct Case {
        LONG height;
        LONG normal;
        LONG vertical;
    };
    // Heights are tried as negative (character height), positive (cell height) and 0. The normal
    // font keeps the value as given, while the vertical one becomes -11 unless it is already a
    // larger character height: -8 and 12 both turn into -11, but -14 stays.
    const Case cases[] = {{-8, -8, -11}, {12, 12, -11}, {0, 0, -11}, {-14, -14, -14}};
    CKTKTabPaintManager paintManager;
    for (const Case& c : cases) {
        LOGFONT lf{};
        lf.lfHeight = c.height;
        lstrcpyn(lf.lfFaceName, L"Tahoma", LF_FACESIZE);
        paintManager.SetFontIndirect(&lf);
        LOGFONT normal{};
        LOGFONT bold{};
        LOGFONT vertical{};
        paintManager.GetFont(FALSE, FALSE)->GetLogFont(&normal);
        paintManager.GetFont(TRUE, FALSE)->GetLogFont(&bold);
        paintManager.GetFont(FALSE, TRUE)->GetLogFont(&vertical);
        EXPECT_EQ(normal.lfHeight, c.normal) << c.height;
        EXPECT_EQ(normal.lfWeight, FW_NORMAL) << c.height;
        EXPECT_EQ(bold.lfWeight, FW_BOLD) << c.height;
        EXPECT_EQ(vertical.lfHeight, c.vertical) << c.height;
        // Escapement is in tenths of a degree, so 2700 is 270 degrees and the text runs downwards.
        // The face must be the default one although Tahoma was asked for.
        EXPECT_EQ(vertical.lfEscapement, 2700) << c.height;
        EXPECT_EQ(CString(vertical.lfFaceName), KTKGetDefaultFontFaceName(FALSE)) << c.height;
    }
}

TEST_F(TabPaintManagerTest, MiddleEllipsisShortensInTheMiddleOrByPath)
{
    Canvas canvas(400, 50);
    CDC& dc = canvas.Dc();
    // Every width in this test is measured in this DC, so the font has to be selected before the
    // alphabet and the ellipsis are measured. The old one goes back in at the end, before the
    // canvas is destroyed.
    HGDIOBJ hOld = ::SelectObject(dc, paintManager.GetFont(FALSE, FALSE)->GetSafeHandle());
    const CString alphabet = L"abcdefghijklmnopqrstuvwxyz";
    int nAlphabet = dc.GetTextExtent(alphabet).cx;
    int nEllipsis = dc.GetTextExtent(CString(L"...")).cx;

    struct Case {
        const char* name;
        CString text;
        int width;
        CString expected; // empty: the middle is cut
        bool path;
    };
    // A path is handed on whole with DT_PATH_ELLIPSIS even at 20 pixels, leaving the shortening to
    // the text drawing. Other text is cut beforehand: up to the width of the ellipsis only the
    // dots remain, and at exactly its own full width the text is left untouched.
    const Case cases[] = {
        {"a path", L"C:\\folder\\file.txt", 20, L"C:\\folder\\file.txt", true},
        {"narrower than the ellipsis", alphabet, nEllipsis - 1, L"...", false},
        {"as wide as the ellipsis", alphabet, nEllipsis, L"...", false},
        {"fits", alphabet, nAlphabet, alphabet, false},
        {"half as wide", alphabet, nAlphabet / 2, L"", false},
    };
    for (const Case& c : cases) {
        look->drawnTexts.clear();
        paintManager.DrawTextMiddleEllipsis(&dc, &strip, c.text, CRect(0, 0, c.width, 20), DT_SINGLELINE | DT_NOPREFIX);
        ASSERT_EQ(look->drawnTexts.size(), 1u) << c.name;
        const TestLook::Text& drawn = look->drawnTexts[0];
        EXPECT_EQ((drawn.format & DT_PATH_ELLIPSIS) != 0, c.path) << c.name;
        if (!c.expected.IsEmpty()) {
            EXPECT_EQ(drawn.text, c.expected) << c.name;
            continue;
        }
        // A position above 0 means at least one letter was kept before the dots. The pieces on
        // either side must then be a true beginning and a true end of the alphabet, with an odd
        // letter going to the left.
        int nCut = drawn.text.Find(L"...");
        ASSERT_GT(nCut, 0) << c.name;
        CString left = drawn.text.Left(nCut);
        CString right = drawn.text.Mid(nCut + 3);
        EXPECT_EQ(alphabet.Left(left.GetLength()), left) << c.name;
        EXPECT_EQ(alphabet.Right(right.GetLength()), right) << c.name;
        EXPECT_TRUE(left.GetLength() == right.GetLength() || left.GetLength() == right.GetLength() + 1) << c.name;
        // The most characters that leave room for the ellipsis.
        int nRoom = c.width - nEllipsis;
        // One letter more than was kept, split the same way with the odd one on the left. If 5 and
        // 4 were kept, n is 10 and the next try is 5 and 5; if 5 and 5, n is 11 and the next is 6
        // and 5. That next try must no longer fit, or the cut was too greedy.
        int n = left.GetLength() + right.GetLength() + 1;
        EXPECT_LE(dc.GetTextExtent(left + right).cx, nRoom) << c.name;
        EXPECT_GT(dc.GetTextExtent(alphabet.Left(n - n / 2) + alphabet.Right(n / 2)).cx, nRoom) << c.name;
    }
    ::SelectObject(dc, hOld);
}

TEST_F(TabPaintManagerTest, CaptionsKeepOrLoseTheirAmpersandsAsSet)
{
    struct Case {
        const char* name;
        BOOL noPrefix;
        BOOL stripMnemonics;
        const wchar_t* caption;
        const wchar_t* shown;
        bool noPrefixFormat;
    };
    // Once mnemonics are stripped, "A&&B" has become "A&B" and needs DT_NOPREFIX, or drawing would
    // take the remaining ampersand for a prefix. Only the last case leaves the ampersand for
    // DrawText to interpret.
    const Case cases[] = {
        {"no prefix", TRUE, FALSE, L"A&B", L"A&B", true},
        {"strip mnemonics", FALSE, TRUE, L"A&&B", L"A&B", true},
        {"prefix", FALSE, FALSE, L"A&B", L"A&B", false},
    };
    strip.AddItems({L"x"}, {150});
    Canvas canvas(200, 100);
    for (const Case& c : cases) {
        paintManager.m_bNoPrefix = c.noPrefix;
        paintManager.m_bStripMnemonics = c.stripMnemonics;
        strip.GetItem(0)->SetCaption(c.caption);
        Draw(canvas);
        ASSERT_EQ(look->drawnTexts.size(), 1u) << c.name;
        const TestLook::Text& drawn = look->drawnTexts[0];
        EXPECT_EQ(drawn.text, CString(c.shown)) << c.name;
        EXPECT_EQ((drawn.format & DT_NOPREFIX) != 0, c.noPrefixFormat) << c.name;
        EXPECT_EQ(drawn.format & (DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER),
                  static_cast<UINT>(DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER))
            << c.name;
    }
}

TEST_F(TabPaintManagerTest, AnItemCaptionTakesTheMiddleEllipsisWhenSet)
{
    paintManager.m_bMiddleEllipsis = TRUE;
    strip.AddItems({L"C:\\a\\b.txt"}, {40});
    Canvas canvas(200, 100);
    Draw(canvas);
    ASSERT_EQ(look->drawnTexts.size(), 1u);
    EXPECT_NE(look->drawnTexts[0].format & DT_PATH_ELLIPSIS, 0u);
    // The record holds the text as passed to the look, so the path is still complete here even
    // though 40 pixels may not show all of it.
    EXPECT_EQ(look->drawnTexts[0].text, CString(L"C:\\a\\b.txt"));
}

TEST_F(TabPaintManagerTest, TheSelectedItemIsDrawnAfterTheOthersOfItsRow)
{
    struct Case {
        int selected;
        std::vector<int> order;
    };
    // Items are drawn from last to first with the selected one taken out and put at the end: with
    // 2 selected, 3, 1, 0 and then 2. With item 0 selected the order is the same as with no
    // selection.
    const Case cases[] = {
        {0, {3, 2, 1, 0}},
        {2, {3, 1, 0, 2}},
        {-1, {3, 2, 1, 0}},
    };
    strip.AddItems({L"a", L"b", L"c", L"d"}, {40, 40, 40, 40});
    Canvas canvas(200, 100);
    for (const Case& c : cases) {
        strip.SetCurSel(c.selected);
        // Clears the selected item directly, so the -1 case does not depend on how SetCurSel
        // treats a negative index.
        if (c.selected < 0)
            strip.SetSelectedItem(nullptr);
        Draw(canvas);
        EXPECT_EQ(look->drawnItems, c.order) << c.selected;
    }
}

TEST_F(TabPaintManagerTest, PropertyPageTopStrip)
{
    // Items at 2..52, 52..102, 102..152 in rows 3..21; the client from 20.
    strip.AddItems({L"", L"", L""}, {50, 50, 50});
    strip.SetCurSel(1);
    Canvas canvas(200, 100);
    Draw(canvas);

    const COLORREF face = Sys(COLOR_BTNFACE);
    const COLORREF light = Sys(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = Sys(COLOR_BTNSHADOW);
    const COLORREF dark = Sys(COLOR_3DDKSHADOW);
    struct Case {
        const char* name;
        CPoint pixel;
        COLORREF expected;
    };
    // The selected tab at 52..102 grows by 2 pixels to 50..104 and its top rises from 3 to 1.
    // Right edges are exclusive, so its dark line is at x 103 with the shadow at 102. The captions
    // are empty, which keeps text out of the probed pixels.
    const Case cases[] = {
        {"selected tab's top edge, 2 pixels higher", {70, 1}, light},
        {"above an unselected tab", {20, 1}, face},
        {"unselected tab's top edge", {20, 3}, light},
        {"selected tab's left edge, 2 pixels further out", {50, 10}, light},
        {"selected tab's right edge, 2 pixels further out", {103, 10}, dark},
        {"selected tab's shadow", {102, 10}, shadow},
        {"unselected tab's right edge", {151, 10}, dark},
        {"selected tab open into the client", {70, 20}, face},
        {"client frame under an unselected tab", {20, 20}, light},
        {"client frame's left edge", {0, 60}, light},
        {"client frame's right edge", {199, 60}, dark},
        {"client frame's right shadow", {198, 60}, shadow},
        {"client frame's bottom edge", {100, 99}, dark},
        {"client frame's bottom shadow", {100, 98}, shadow},
        {"client", {100, 60}, face},
    };
    for (const Case& c : cases)
        EXPECT_EQ(canvas.At(c.pixel.x, c.pixel.y), c.expected) << c.name;
}

TEST_F(TabPaintManagerTest, MarkupCaptionsAreMeasuredAndDrawnByTheMarkupEngine)
{
    strip.AddItems({L"<TextBlock>before the context</TextBlock>"});
    strip.SetMarkupContext(KTKCreateMarkupContext(nullptr));
    // These become items 1 to 6. The last one is selected so that items 3 and 4, compared by
    // darkness below, are both drawn as unselected tabs.
    strip.AddItems({L"<TextBlock Width='40'>x</TextBlock>", L"<TextBlock Width='60'>x</TextBlock>",
                    L"<TextBlock><Bold>x</Bold></TextBlock>", L"x", L"<TextBlock>unclosed", L"selected"});
    strip.SetCurSel(6);
    EXPECT_EQ(strip.GetItem(0)->GetMarkupElement(), nullptr) << "a caption set before the context stays text";
    for (int i : {1, 2, 3})
        ASSERT_NE(strip.GetItem(i)->GetMarkupElement(), nullptr) << i;
    for (int i : {4, 5})
        EXPECT_EQ(strip.GetItem(i)->GetMarkupElement(), nullptr) << i;
    // Comparing the difference, 60 - 40 = 20, cancels whatever margins the look adds to both
    // items.
    EXPECT_EQ(strip.GetItem(2)->GetContentLength() - strip.GetItem(1)->GetContentLength(), 20);

    Canvas canvas(600, 100);
    strip.area = CRect(0, 0, 600, 100);
    strip.Reposition();
    Draw(canvas);
    bool bTextDrawn = false;
    for (const TestLook::Text& text : look->drawnTexts) {
        // Searches for the tag with its Width attribute because item 0, set before the context, is
        // rightly drawn as text and contains a plain TextBlock tag.
        EXPECT_EQ(text.text.Find(L"<TextBlock Width"), -1) << "a markup caption drawn as text";
        bTextDrawn = bTextDrawn || text.text == L"<TextBlock>unclosed";
    }
    EXPECT_TRUE(bTextDrawn) << "a caption that does not parse is drawn as text";
    // The bold markup "x" against the plain caption "x", over the same face.
    auto darkness = [&](int nItem) {
        // Adds up 255 minus the green value over the whole item, so a white pixel adds nothing and
        // a black one 255.
        const CRect rc = strip.GetItem(nItem)->GetRect();
        long long nDark = 0;
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right; ++x)
                nDark += 255 - GetGValue(canvas.At(x, y));
        }
        return nDark;
    };
    EXPECT_GT(darkness(3), darkness(4));
}

TEST_F(TabPaintManagerTest, AMarkupCaptionFollowsTheBoldFontOfTheSelectedItem)
{
    paintManager.m_bBoldSelected = TRUE;
    strip.SetMarkupContext(KTKCreateMarkupContext(nullptr));
    strip.AddItems({L"<TextBlock>mmmmmmmm</TextBlock>", L"mmmmmmmm", L"other"});
    auto length = [&](int nSelected, int nItem) {
        strip.SetCurSel(nSelected);
        strip.Reposition();
        return strip.GetItem(nItem)->GetContentLength();
    };
    // With item 2 selected, items 0 and 1 are both in the normal font; selecting the item being
    // measured switches it to bold.
    const int nPlain = length(2, 1);
    const int nPlainBold = length(1, 1);
    // If bold were no wider than normal, the equalities below could not tell which font was used.
    ASSERT_GT(nPlainBold, nPlain);
    // The markup caption measured in the normal font, the bold one and the
    // normal one again, as wide as the plain caption in each.
    EXPECT_EQ(nPlain, length(2, 0));
    EXPECT_EQ(nPlainBold, length(0, 0));
    EXPECT_EQ(nPlain, length(2, 0));
}

TEST_F(TabPaintManagerTest, ArrowGlyphsAreFilledOnlyWhenEnabled)
{
    // Two items of 200 pixels overflow a strip of 200, so there is something to scroll to on the
    // right and nothing on the left.
    strip.AddItems({L"a", L"b"}, {200, 200});
    CKTKTabManagerNavigateButton* pRight = strip.GetNavigateButton(ktkTabNavigateButtonRight);
    CKTKTabManagerNavigateButton* pLeft = strip.GetNavigateButton(ktkTabNavigateButtonLeft);
    ASSERT_TRUE(pRight->IsEnabled());
    ASSERT_FALSE(pLeft->IsEnabled());
    Canvas canvas(200, 100);
    Draw(canvas);
    const COLORREF text = Sys(COLOR_BTNTEXT);
    // Inside the triangles, right of the left arrow's point and left of
    // the right arrow's.
    CPoint right = pRight->GetRect().CenterPoint();
    CPoint left = pLeft->GetRect().CenterPoint();
    EXPECT_EQ(canvas.At(right.x - 1, right.y - 1), text);
    EXPECT_EQ(canvas.At(right.x - 2, right.y - 5), text);
    // Only this probe near the centre tells an outline from a filled arrow. The one 5 pixels
    // higher has the text colour on both buttons, which shows that the disabled arrow is still
    // drawn.
    EXPECT_NE(canvas.At(left.x + 1, left.y - 1), text);
    EXPECT_EQ(canvas.At(left.x + 2, left.y - 5), text);
}

TEST_F(TabPaintManagerTest, SquareImagesTurnOnVerticalStripsWhenAsked)
{
    // An opaque 16 x 16 image, red on the left half and blue on the right.
    constexpr int n = 16;
    constexpr DWORD kRed = 0xFFFF0000;
    constexpr DWORD kBlue = 0xFF0000FF;
    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, n, n, &pBits);
    // Every row is the same, so the result does not depend on whether the bitmap stores its rows
    // from the top or the bottom.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            static_cast<DWORD*>(pBits)[y * n + x] = x < n / 2 ? kRed : kBlue;
    CKTKImageManagerIconImage image;
    image.SetBitmap(hBitmap);
    CKTKImageManager images;
    ASSERT_TRUE(images.SetIcon(image, 1));
    CKTKImageManagerIcon* pIcon = images.GetImage(1, n);
    ASSERT_NE(pIcon, nullptr);
    strip.AddItems({L"a"});

    struct Case {
        const char* name;
        TabPosition position;
        BOOL rotate;
        bool turned;
    };
    const Case cases[] = {
        {"horizontal strip", ktkTabPositionTop, TRUE, false},
        {"vertical strip, not asked", ktkTabPositionLeft, FALSE, false},
        {"vertical strip", ktkTabPositionLeft, TRUE, true},
    };
    for (const Case& c : cases) {
        paintManager.SetPosition(c.position);
        paintManager.m_bRotateImages = c.rotate;
        Canvas canvas(n, n);
        // Called directly on the item because the test strip's DrawIcon draws nothing and returns
        // FALSE.
        strip.GetItem(0)->DrawImage(&canvas.Dc(), CPoint(0, 0), CSize(n, n), pIcon);
        // Turned, the halves lie one above the other.
        CPoint corner(2, 2);
        // With n = 16 the probes are 2 and 13. Unturned, (2, 2) differs from (13, 2) and matches
        // (2, 13); turned, it is the other way round. Comparing pixels with each other leaves the
        // direction of the turn open.
        CPoint opposite = c.turned ? CPoint(2, n - 3) : CPoint(n - 3, 2);
        CPoint across = c.turned ? CPoint(n - 3, 2) : CPoint(2, n - 3);
        EXPECT_NE(canvas.At(corner.x, corner.y), canvas.At(opposite.x, opposite.y)) << c.name;
        EXPECT_EQ(canvas.At(corner.x, corner.y), canvas.At(across.x, across.y)) << c.name;
    }
}

} // namespace

} // namespace tab_paint_manager_test
