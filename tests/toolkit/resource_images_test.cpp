// Resource image sets: the INI text rules, value queries, images found by
// their [Images] names and cached, premultiplying, reload notifications,
// the nine-part rectangles and drawing with margins or a colour key.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "canvas.h"
#include "tests/toolkit/toolkit2_test_resources.h"
#include "toolkit/foundation/NotifyConnection.h"
#include "toolkit/foundation/ResourceImages.h"

namespace {

// The tests cover the path from INI text to pixels: the parser alone, then a set that loads its
// text and images from the test program's resources, then the splitting of an image into nine
// parts, and finally module ownership. A set has to be given a module handle first, and that picks
// the INI text which decides image names and premultiplying. Images are then fetched by name and
// drawn on a small canvas whose pixels are read back. Giving a handle again switches the set to
// other settings and notifies its listeners. Tables of cases carry the parsing and rectangle
// rules.
struct IniCase {
    const char* name;
    // A std::string and not a char pointer, because the length must survive a zero byte inside the
    // text.
    std::string text;
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* expected; // null: no value
};

// A carriage return ends a line, and a line feed is skipped just when it directly follows one;
// elsewhere it belongs to the value, as in "1\nB=2". The zero-byte case passes its length of 18
// explicitly, since the string would otherwise stop after "ab". Names are compared without case,
// and the last of several equal keys counts.
const IniCase kIniCases[] = {
    {"KeyAndValueTrimmed", "[S]\r\n  Key \t=  some value  \r\n", L"S", L"Key", L"some value"},
    {"LineFeedAfterCarriageReturnSkipped", "[S]\r\nA=1\r\nB=2\r\n", L"S", L"B", L"2"},
    {"CarriageReturnAloneEndsALine", "[S]\rA=1\rB=2\r", L"S", L"B", L"2"},
    {"LineFeedAloneDoesNot", "[S]\r\nA=1\nB=2\r\n", L"S", L"A", L"1\nB=2"},
    {"TrailingCommentRemoved", "[S]\r\nKey = a ; b\r\n", L"S", L"Key", L"a"},
    {"CommentLineSkipped", "[S]\r\n;Key = a\r\n", L"S", L"Key", nullptr},
    {"CaseIgnoredAndLaterLineWins", "[Sec]\r\nKey = 1\r\nKEY = 2\r\n", L"SEC", L"key", L"2"},
    {"LineBeforeAnySectionIgnored", "Key = 1\r\n[S]\r\n", L"", L"Key", nullptr},
    {"LineWithoutEqualsIgnored", "[S]\r\nKey\r\n", L"S", L"Key", nullptr},
    {"EqualsWithoutKeyIgnored", "[S]\r\n= 1\r\n", L"S", L"", nullptr},
    {"SectionWithTrailingBlanks", "[Sec]  \t\r\nKey = 1\r\n", L"Sec", L"Key", L"1"},
    {"LastLineWithoutCarriageReturnRead", "[S]\r\nKey = tail", L"S", L"Key", L"tail"},
    {"ZeroByteEndsTheLine", std::string("[S]\r\nKey = ab\0cd\r\n", 18), L"S", L"Key", L"ab"},
    {"EmptyValue", "[S]\r\nKey =\r\n", L"S", L"Key", L""},
    // Section and key joined read "ABC" both times; they are different pairs.
    {"JoinedNamesKeptApartFirst", "[A]\r\nBC=1\r\n[AB]\r\nC=2\r\n", L"A", L"BC", L"1"},
    {"JoinedNamesKeptApartSecond", "[A]\r\nBC=1\r\n[AB]\r\nC=2\r\n", L"AB", L"C", L"2"},
};

class ImageIni : public testing::TestWithParam<IniCase> {};

TEST_P(ImageIni, FollowsTheLineRules)
{
    const IniCase& c = GetParam();
    CKTKImageIniValues values;
    // The text is passed as a start and an end pointer, with the end excluded, so the parser must
    // not rely on a terminator.
    values.Parse(c.text.data(), c.text.data() + c.text.size());
    CString value;
    const BOOL found = values.Lookup(c.section, c.key, value);
    // A null expectation means the key is not found. That differs from "Key =", which is found and
    // has an empty value.
    if (!c.expected) {
        EXPECT_FALSE(found);
    } else {
        ASSERT_TRUE(found);
        EXPECT_STREQ(value, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, ImageIni, testing::ValuesIn(kIniCases),
                         [](const testing::TestParamInfo<IniCase>& info) { return info.param.name; });

TEST(ImageIni, SixteenBitTextYieldsNoValues)
{
    const wchar_t text[] = L"\xFEFF[Global]\r\nPremultiplyImages = 1\r\n";
    const char* bytes = reinterpret_cast<const char*>(text);
    CKTKImageIniValues values;
    // The terminator is left out of the range. As 16-bit text, each of these ASCII characters
    // carries a zero byte, and a zero byte ends the line, so no complete section or key can be
    // read.
    values.Parse(bytes, bytes + sizeof(text) - sizeof(wchar_t));
    EXPECT_EQ(values.GetCount(), 0);
}

class ResourceImageSet : public testing::Test {
protected:
    // The resources come from the test program itself. A failed ASSERT leaves this helper but not
    // the calling test.
    void Use(const wchar_t* iniName) { ASSERT_TRUE(m_images.SetHandle(::GetModuleHandle(nullptr), iniName)); }

    CKTKResourceImages m_images;
};

TEST_F(ResourceImageSet, ValueQueriesWithTheirDefaults)
{
    Use(L"tk2images.ini");
    // The dot of the given name becomes an underscore in the stored name.
    EXPECT_EQ(m_images.GetIniName(), CString(L"tk2images_ini"));
    EXPECT_STREQ(m_images.GetImageValue(L"values", L"comment"), L"a");
    EXPECT_STREQ(m_images.GetImageValue(L"Values", L"Case"), L"upper");
    EXPECT_STREQ(m_images.GetImageValue(L"Values", L"Tab"), L"value with tab");
    EXPECT_STREQ(m_images.GetImageValue(L"Values", L"Last"), L"tail");
    EXPECT_STREQ(m_images.GetImageValue(L"Values", L"Absent"), L"");
    // The key stands before the first section heading, so even an empty section name does not find
    // it.
    EXPECT_STREQ(m_images.GetImageValue(L"", L"Orphan"), L"");

    EXPECT_EQ(m_images.GetImageInt(L"Values", L"Int", -1), 42);
    EXPECT_EQ(m_images.GetImageInt(L"Values", L"Absent", -1), -1);
    // A value with two numbers still counts as present: the missing third part of the colour
    // becomes 0, as do the last two of the rectangle below. The default applies when the entry
    // itself is absent.
    EXPECT_EQ(m_images.GetImageColor(L"Values", L"Pair", RGB(9, 9, 9)), RGB(10, 20, 0));
    EXPECT_EQ(m_images.GetImageColor(L"Values", L"Color", RGB(9, 9, 9)), RGB(1, 2, 3));
    EXPECT_EQ(m_images.GetImageColor(L"Values", L"Absent", RGB(9, 9, 9)), RGB(9, 9, 9));
    EXPECT_EQ(m_images.GetImageRect(L"Values", L"Rect", CRect()), CRect(1, 2, 3, 4));
    EXPECT_EQ(m_images.GetImageRect(L"Values", L"Pair", CRect()), CRect(10, 20, 0, 0));
    EXPECT_EQ(m_images.GetImageRect(L"Values", L"Absent", CRect(5, 6, 7, 8)), CRect(5, 6, 7, 8));
    EXPECT_TRUE(m_images.IsPremultiplyImages());
}

TEST_F(ResourceImageSet, WithoutANameTheFirstTextResourceIsTaken)
{
    Use(nullptr);
    EXPECT_TRUE(m_images.GetIniName().IsEmpty());
    EXPECT_EQ(m_images.GetImageInt(L"Values", L"Int", -1), 42);
    // A text taken in place of the image set's is no image set.
    EXPECT_TRUE(m_images.IsIniLoaded());
    // The two states differ on purpose: values can be read from the substitute text, but the set
    // does not pass for a loaded image set until its own text is named.
    EXPECT_FALSE(m_images.IsLoaded());
    Use(L"tk2images.ini");
    EXPECT_TRUE(m_images.IsLoaded());
}

TEST_F(ResourceImageSet, SixteenBitTextResourceYieldsNoValues)
{
    Use(L"tk2utf16.ini");
    // Loaded means that the resource was found, not that it held usable values, so the queries
    // below fall back to their defaults.
    EXPECT_TRUE(m_images.IsIniLoaded());
    EXPECT_EQ(m_images.GetImageInt(L"Values", L"Int", -1), -1);
    EXPECT_FALSE(m_images.IsPremultiplyImages());
}

TEST_F(ResourceImageSet, MissingTextResourceLeavesNoValues)
{
    EXPECT_FALSE(m_images.SetHandle(::GetModuleHandle(nullptr), L"none.ini"));
    EXPECT_FALSE(m_images.IsIniLoaded());
    EXPECT_FALSE(m_images.IsLoaded());
    EXPECT_EQ(m_images.GetImageInt(L"Values", L"Int", -1), -1);
}

TEST_F(ResourceImageSet, ImagesSectionNamesTheResource)
{
    Use(L"tk2images.ini");
    CKTKResourceImage* mapped = m_images.GetImage(L"Button.Normal");
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(mapped->GetExtent(), CSize(4, 6));
    // The same pointer comes back, so the second request is answered from the cache and makes no
    // second image.
    EXPECT_EQ(m_images.GetImage(L"Button.Normal"), mapped);

    Use(L"tk2plain.ini");
    CKTKResourceImage* byName = m_images.GetImage(L"Button.Normal");
    ASSERT_NE(byName, nullptr);
    // The size is now 2 x 2 where the same name gave 4 x 6 before. The image cached under the
    // previous settings is therefore not used again after the switch.
    EXPECT_EQ(byName->GetExtent(), CSize(2, 2));
}

TEST_F(ResourceImageSet, FailedNameStaysNullUntilTheCacheIsEmptied)
{
    Use(L"tk2images.ini");
    EXPECT_EQ(m_images.GetImage(L"Missing"), nullptr);
    // The repeated request takes the path of a name that has already failed, and must give null
    // like the first. Null and empty names are refused as well.
    EXPECT_EQ(m_images.GetImage(L"Missing"), nullptr);
    EXPECT_EQ(m_images.GetImage(nullptr), nullptr);
    EXPECT_EQ(m_images.GetImage(L""), nullptr);
    m_images.RemoveAll();
    EXPECT_EQ(m_images.GetImage(L"Missing"), nullptr);
}

// Pixel (0, 0) of the state image is (red 200, green 100, blue 50, alpha
// 128); drawn 1:1 over black it shows its premultiplied colour.
TEST_F(ResourceImageSet, PremultiplyingFollowsTheGlobalSection)
{
    struct Case {
        const wchar_t* ini;
        const wchar_t* name;
        COLORREF expected;
    } cases[] = {{L"tk2images.ini", L"Button.Normal", RGB(100, 50, 25)},
                 {L"tk2plain.ini", L"BUTTON_NORMAL_PNG", RGB(200, 100, 50)}};
    for (const Case& c : cases) {
        Use(c.ini);
        CKTKResourceImage* image = m_images.GetImage(c.name);
        ASSERT_NE(image, nullptr);
        // Over black the background adds nothing to the blend, so the pixel shows the source
        // colour exactly as it is stored.
        Canvas canvas(4, 6, RGB(0, 0, 0));
        image->DrawImage(&canvas.Dc(), CRect(0, 0, 4, 6), image->GetSource());
        EXPECT_EQ(canvas.At(0, 0), c.expected) << c.ini;
    }

    // Premultiplying a second time changes nothing.
    CKTKResourceImage* image = m_images.GetImage(L"BUTTON_NORMAL_PNG");
    // The loop ended on the set that does not premultiply, so this image still has its original
    // colours. Were the second call to multiply again, red would drop from 100 to about 50.
    image->PremultiplyAlpha();
    image->PremultiplyAlpha();
    Canvas canvas(4, 6, RGB(0, 0, 0));
    image->DrawImage(&canvas.Dc(), CRect(0, 0, 4, 6), image->GetSource());
    EXPECT_EQ(canvas.At(0, 0), RGB(100, 50, 25));
}

TEST_F(ResourceImageSet, StateSlicesAndTheirSource)
{
    Use(L"tk2images.ini");
    CKTKResourceImage* image = m_images.GetImage(L"Button.Normal");
    ASSERT_NE(image, nullptr);
    // The arguments are the state's index and the number of states stacked vertically. Six rows in
    // two states give rows 3 to 6 for the second one.
    EXPECT_EQ(image->GetSource(1, 2), CRect(0, 3, 4, 6));
    // The height is a whole-number division, 6 / 4 = 1, and the remaining rows are left out.
    EXPECT_EQ(image->GetSource(0, 4), CRect(0, 0, 4, 1));
    // A count of zero gives an empty rectangle and must not lead to a division by zero.
    EXPECT_EQ(image->GetSource(0, 0), CRect(0, 0, 0, 0));

    // The second state (green) stretched over the whole canvas.
    Canvas canvas(8, 8, RGB(0, 0, 0));
    image->DrawImage(&canvas.Dc(), CRect(0, 0, 8, 8), image->GetSource(1, 2));
    EXPECT_EQ(canvas.At(4, 4), RGB(0, 255, 0));
}

TEST_F(ResourceImageSet, ImagesWiderThanTheBufferDrawNothing)
{
    Use(L"tk2images.ini");
    CKTKResourceImage* wide = m_images.GetImage(L"Wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetWidth(), 600);
    Canvas canvas(20, 2, RGB(0, 0, 0));
    wide->DrawImage(&canvas.Dc(), CRect(0, 0, 20, 2), wide->GetSource(), CRect(2, 0, 2, 0));
    // The canvas keeps its black background: an image 600 pixels wide is skipped as a whole and
    // not drawn in part.
    EXPECT_EQ(canvas.At(10, 1), RGB(0, 0, 0));
}

TEST_F(ResourceImageSet, ColourKeyLeavesTheKeyPixelsOut)
{
    Use(L"tk2images.ini");
    // The 24-bit tool-bar strip: a red square on magenta in its first cell.
    CKTKResourceImage* strip = m_images.GetImage(L"#5111");
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->IsAlphaImage());
    // Both flag values must give the same picture: the red square is drawn, and the background
    // shows where the strip has magenta.
    for (DWORD flags : {0u, 1u}) {
        Canvas canvas(16, 16, RGB(0, 0, 90));
        strip->DrawImage(&canvas.Dc(), CRect(0, 0, 16, 16), CRect(0, 0, 16, 16), CRect(0, 0, 0, 0),
                         RGB(255, 0, 255), flags);
        EXPECT_EQ(canvas.At(8, 8), RGB(255, 0, 0)) << "flags " << flags;
        EXPECT_EQ(canvas.At(1, 1), RGB(0, 0, 90)) << "flags " << flags;
    }
    Canvas plain(16, 16, RGB(0, 0, 90));
    // A colour key of -1 stands for no key, so the magenta pixels are drawn like any others.
    strip->DrawImage(&plain.Dc(), CRect(0, 0, 16, 16), CRect(0, 0, 16, 16), CRect(0, 0, 0, 0),
                     static_cast<COLORREF>(-1));
    EXPECT_EQ(plain.At(1, 1), RGB(255, 0, 255));
}

TEST_F(ResourceImageSet, ReloadIsAnnouncedWithTheNewSettingsInPlace)
{
    Use(L"tk2plain.ini");
    struct Sink : CKTKNotifySinkBase {
        void OnEvent(DWORD dwNotifyCode, WPARAM, LPARAM, DWORD) override
        {
            codes.push_back(dwNotifyCode);
            // Reading the setting inside the callback shows what a listener sees at that moment.
            // TRUE belongs to the new text, so the values have to be replaced before the
            // notification goes out.
            premultiply.push_back(images->IsPremultiplyImages());
        }
        CKTKResourceImages* images = nullptr;
        std::vector<DWORD> codes;
        std::vector<BOOL> premultiply;
    } sink;
    sink.images = &m_images;
    // The sink is connected after the first text is in place, so just the switch below is
    // recorded. Its pointer to the set has to be filled in before that, because the callback uses
    // it.
    sink.Advise(m_images.GetConnection(), KTK_NOTIFY_RESOURCEIMAGES_RELOAD);

    Use(L"tk2images.ini");
    EXPECT_EQ(sink.codes, (std::vector<DWORD>{KTK_NOTIFY_RESOURCEIMAGES_RELOAD}));
    EXPECT_EQ(sink.premultiply, (std::vector<BOOL>{TRUE}));
    // The sink is a local object and goes away before the fixture's image set, so it disconnects
    // first.
    sink.UnadviseAll();
}

struct PartsCase {
    const char* name;
    CRect dest;
    CRect source;
    CRect margins;
    // Exchanges the left and right columns in the destination. The source rectangles stay the
    // same, so the left margin of 4 lands at 96 to 100 in a destination 100 wide.
    BOOL swap;
    std::vector<KTKImagePart> expected; // only the parts listed, by index
    // Pairs up with expected by position. Parts are numbered row by row, so 0 is the top left, 4
    // the centre and 8 the bottom right.
    std::vector<int> indexes;
    // One part when the image can be drawn in a single piece, otherwise nine, some of which may be
    // empty.
    int count;
};

// In the frame case the margins 4 and 6 keep their width, so the columns run 10 to 14, 14 to 104
// and 104 to 110, and the centre alone stretches. When destination and source widths are equal,
// the side margins fall away and the centre takes the full width. When the margins use up the
// source width, 4 + 6 = 10, a destination of 50 is divided 20 to 30. In the 7-pixel-high case the
// two margins of 4 overlap in row 3.
const PartsCase kPartsCases[] = {
    {"NoMarginsIsOneStretch", CRect(0, 0, 40, 20), CRect(0, 0, 10, 10), CRect(0, 0, 0, 0), FALSE,
     {{CRect(0, 0, 40, 20), CRect(0, 0, 10, 10)}}, {0}, 1},
    {"FrameKeepsItsMargins", CRect(10, 10, 110, 60), CRect(0, 0, 30, 30), CRect(4, 5, 6, 7), FALSE,
     {{CRect(10, 10, 14, 15), CRect(0, 0, 4, 5)},
      {CRect(14, 15, 104, 53), CRect(4, 5, 24, 23)},
      {CRect(104, 53, 110, 60), CRect(24, 23, 30, 30)}},
     {0, 4, 8}, 9},
    {"EqualWidthDropsSideMargins", CRect(0, 0, 30, 60), CRect(0, 0, 30, 30), CRect(4, 5, 6, 7), FALSE,
     {{CRect(0, 0, 0, 5), CRect(0, 0, 0, 5)}, {CRect(0, 5, 30, 53), CRect(0, 5, 30, 23)}}, {0, 4}, 9},
    {"EqualSizeIsOneCopy", CRect(0, 0, 30, 30), CRect(0, 0, 30, 30), CRect(4, 5, 6, 7), FALSE,
     {{CRect(0, 0, 30, 30), CRect(0, 0, 30, 30)}}, {0}, 1},
    // Margins taller than the destination are shared out; the bottom one
    // grows by a pixel to keep the parity of its source margin.
    {"MarginsSharedOutVertically", CRect(0, 0, 40, 7), CRect(0, 0, 10, 20), CRect(0, 4, 0, 4), FALSE,
     {{CRect(0, 0, 40, 4), CRect(0, 0, 10, 4)}, {CRect(0, 3, 40, 7), CRect(0, 16, 10, 20)}}, {1, 7}, 9},
    {"SourceAllMarginsSplitsProportionally", CRect(0, 0, 50, 10), CRect(0, 0, 10, 20), CRect(4, 0, 6, 0), FALSE,
     {{CRect(0, 0, 20, 0), CRect(0, 0, 4, 0)}, {CRect(20, 0, 50, 10), CRect(4, 0, 10, 20)}}, {0, 5}, 9},
    {"RightToLeftExchangesTheColumns", CRect(0, 0, 100, 50), CRect(0, 0, 30, 30), CRect(4, 5, 6, 7), TRUE,
     {{CRect(96, 0, 100, 5), CRect(0, 0, 4, 5)},
      {CRect(6, 5, 96, 43), CRect(4, 5, 24, 23)},
      {CRect(0, 43, 6, 50), CRect(24, 23, 30, 30)}},
     {0, 4, 8}, 9},
};

class NineParts : public testing::TestWithParam<PartsCase> {};

TEST_P(NineParts, DestinationAndSourceRectangles)
{
    const PartsCase& c = GetParam();
    KTKImagePart parts[9];
    // The count is asserted before the rectangles are compared, because with a single part the
    // other slots of the array are not meant to be read.
    ASSERT_EQ(KTKSplitImageParts(c.dest, c.source, c.margins, c.swap, parts), c.count);
    for (size_t i = 0; i < c.indexes.size(); ++i) {
        EXPECT_EQ(parts[c.indexes[i]].rcDest, c.expected[i].rcDest) << "part " << c.indexes[i];
        EXPECT_EQ(parts[c.indexes[i]].rcSrc, c.expected[i].rcSrc) << "part " << c.indexes[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Rectangles, NineParts, testing::ValuesIn(kPartsCases),
                         [](const testing::TestParamInfo<PartsCase>& info) { return info.param.name; });

TEST_F(ResourceImageSet, FrameDrawKeepsTheCornersOfTheSource)
{
    Use(L"tk2plain.ini");
    // 4 x 6: red over green; with margins of 3 rows the top stays red and
    // the bottom green however tall the destination.
    CKTKResourceImage* image = m_images.GetImage(L"BUTTON_NORMAL_PNG");
    ASSERT_NE(image, nullptr);
    Canvas canvas(4, 30, RGB(0, 0, 0));
    image->DrawImage(&canvas.Dc(), CRect(0, 0, 4, 30), image->GetSource(), CRect(0, 3, 0, 3));
    // Column 2 is sampled because pixel (0, 0) of this image is half transparent and would not
    // show plain red. Margins of 3 + 3 rows use up the six source rows, leaving no middle to
    // stretch.
    EXPECT_EQ(canvas.At(2, 1), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(2, 28), RGB(0, 255, 0));
}

// Each call that hands the set a load of its module (free on release) is
// one load the set frees, and a module given again stays the set's to
// free: the module is unloaded with the set, and not before.
TEST(ResourceImageModule, EveryLoadHandedOverIsFreedOnceWithTheSet)
{
    constexpr wchar_t kModule[] = L"toolkit_test_module.dll";
    // The module must not be loaded yet. An outside load would keep it in memory and make the
    // final check fail whatever the set does.
    ASSERT_EQ(::GetModuleHandleW(kModule), nullptr);
    struct Case {
        const char* name;
        BOOL firstHandedOver;
        BOOL secondHandedOver;
    };
    const Case cases[] = {
        {"handed over twice", TRUE, TRUE},
        {"handed over, then given again", TRUE, FALSE},
        {"lent, then handed over", FALSE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One load is made for each call that hands one over, so the set can bring the count to
        // exactly zero. The two mixed cases hand over once and need one load.
        const int nLoads = (c.firstHandedOver && c.secondHandedOver) ? 2 : 1;
        HMODULE hModule = nullptr;
        // Loading the same module again returns the same handle and raises its reference count.
        for (int i = 0; i < nLoads; ++i)
            hModule = ::LoadLibraryW(kModule);
        ASSERT_NE(hModule, nullptr);
        {
            CKTKResourceImages images;
            images.SetHandle(hModule, nullptr, c.firstHandedOver);
            images.SetHandle(hModule, nullptr, c.secondHandedOver);
            // Giving the same module a second time must not free the load still in use; with a
            // single load that would unload it right here.
            EXPECT_EQ(::GetModuleHandleW(kModule), hModule);
        }
        EXPECT_EQ(::GetModuleHandleW(kModule), nullptr);
        // Releases loads that a failed case left behind, so the next case starts with the module
        // unloaded. After a passing case the loop does not run.
        while (HMODULE hLeft = ::GetModuleHandleW(kModule))
            ::FreeLibrary(hLeft);
    }
}

} // namespace
