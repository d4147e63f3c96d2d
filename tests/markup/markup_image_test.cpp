// The image element: pictures from the context's image manager by id, from
// icon files and from the program's resources, sized by their stretch mode,
// drawn scaled.

#include "markup_test_support.h"

#include "toolkit/foundation/ImageManager.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupImage.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestBitmap;

// The size test spells this id out as Source='5', and the unknown-source test relies on 99, 0 and
// -3 differing from it.
constexpr UINT kPictureId = 5;

// The shared context's image manager holds a red 16 x 32 picture as id 5
// while the fixture lives.
class MarkupImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pManager = new CKTKImageManager;
        CTestBitmap picture(16, 32, RGB(255, 0, 0));
        // The bitmap takes its colour format from this DC. A newly made memory DC holds a
        // monochrome bitmap, and one compatible with that would lose the red.
        HBITMAP hBitmap = ::CreateCompatibleBitmap(picture.GetDC(), 16, 32);
        HDC hDC = ::CreateCompatibleDC(picture.GetDC());
        // The old bitmap goes back before the DC is deleted, which leaves hBitmap free to be
        // selected into another DC.
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        ::BitBlt(hDC, 0, 0, 16, 32, picture.GetDC(), 0, 0, SRCCOPY);
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        // From Attach on, the CBitmap owns the handle and deletes it when SetUp returns.
        CBitmap bitmap;
        bitmap.Attach(hBitmap);
        const UINT nId = kPictureId;
        // One id and an image size equal to the whole bitmap make it a single picture. If this
        // assertion fails, the context is not given the manager, but TearDown still runs.
        ASSERT_TRUE(m_pManager->SetIconsFromBitmap(bitmap, &nId, 1, CSize(16, 32), ktkImageNormal, FALSE));
        markup_test::GetContext()->SetImageManager(m_pManager);
    }

    void TearDown() override
    {
        // The context outlives the fixture, so it lets go of the manager before the fixture's own
        // reference is released.
        markup_test::GetContext()->SetImageManager(nullptr);
        m_pManager->InternalRelease();
    }

    CKTKImageManager* m_pManager = nullptr;
};

// Measures without a target DC, since nothing is drawn. The result is stored on the element and
// read back afterwards, so a later Measure replaces it. INT_MAX on an axis means that axis sets no
// limit.
SIZE Measure(CKTKMarkupUIElement* pElement, int nWidth, int nHeight)
{
    CKTKMarkupDrawingContext dc(markup_test::GetContext());
    pElement->Measure(&dc, nWidth, nHeight);
    return pElement->GetDesiredSize();
}

TEST_F(MarkupImageTest, StretchModesSizeThePicture)
{
    // Uniform takes the smaller ratio: in 64 x 64 the ratios are 4 and 2, so 16 x 32 becomes 32 x
    // 64. An unlimited axis drops out, so a height of 16 alone gives 0.5 and 8 x 16. Fill with no
    // limits falls back to the natural size. UniformToFill would need 20 x 40 to cover 20 x 20 but
    // reports no more than the space offered.
    const struct {
        const char* lpszAttributes;
        int nWidth;
        int nHeight;
        SIZE desired;
    } cases[] = {
        {"Stretch='Uniform'", 64, 64, {32, 64}},
        {"", 64, 64, {16, 32}},
        {"Stretch='Fill'", 64, 64, {64, 64}},
        {"Stretch='Fill'", INT_MAX, INT_MAX, {16, 32}},
        {"Stretch='Uniform'", 32, INT_MAX, {32, 64}},
        {"Stretch='Uniform'", INT_MAX, 16, {8, 16}},
        {"Stretch='UniformToFill'", 20, 20, {20, 20}},
    };
    for (const auto& test : cases) {
        BuildResult built = Build("<Image Source='5' " + std::string(test.lpszAttributes) + "/>");
        // A null root ends the test because the next line dereferences it; the size checks below
        // let the remaining rows run.
        ASSERT_TRUE(built.root) << test.lpszAttributes;
        const SIZE desired = Measure(built.root.Get(), test.nWidth, test.nHeight);
        // Several rows share the same attributes, so the width is printed to tell them apart.
        EXPECT_EQ(test.desired.cx, desired.cx) << test.lpszAttributes << " in " << test.nWidth;
        EXPECT_EQ(test.desired.cy, desired.cy) << test.lpszAttributes << " in " << test.nWidth;
    }
}

// A source that cannot be found is not a build error: the element exists, has no icon and takes no
// space. Stretch='Fill' makes the check sharper, as any picture that did load would report 64 x
// 64.
TEST_F(MarkupImageTest, UnknownSourcesGiveAnEmptyImage)
{
    for (const char* lpszSource : {"99", "0", "-3", "file://C:\\no\\such.png", "file://C:\\no\\such.ico",
                                   "res://NOSUCHPICTURE", "res://#31999"}) {
        BuildResult built = Build(std::string("<Image Stretch='Fill' Source='") + lpszSource + "'/>");
        ASSERT_TRUE(built.root) << lpszSource;
        const SIZE desired = Measure(built.root.Get(), 64, 64);
        EXPECT_EQ(0, desired.cx) << lpszSource;
        EXPECT_EQ(0, desired.cy) << lpszSource;
        EXPECT_EQ(nullptr, static_cast<CKTKMarkupImage*>(built.root.Get())->GetIcon()) << lpszSource;
    }
}

TEST(MarkupImage, AnIcoFileInUpperCaseLoadsAsAnIcon)
{
    WCHAR szDirectory[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szDirectory);
    // GetTempPathW ends the directory with a backslash, so the name follows directly. The
    // upper-case extension is the point of the test.
    const std::wstring strPath = std::wstring(szDirectory) + L"MARKUPTEST.ICO";
    // One 16 x 16 32-bit image: directory, entry, header, colours, mask.
    std::vector<BYTE> file(6 + 16 + 40 + 16 * 16 * 4 + 16 * 4);
    // Both helpers copy through memcpy because the offsets need not be aligned. The vector starts
    // zeroed, so fields not written here stay 0.
    auto put16 = [&](size_t n, WORD w) { memcpy(&file[n], &w, 2); };
    auto put32 = [&](size_t n, DWORD d) { memcpy(&file[n], &d, 4); };
    // Type 1 marks an icon, and the count after it announces one image.
    put16(2, 1);
    put16(4, 1);
    file[6] = 16;
    file[7] = 16;
    put16(10, 1);
    put16(12, 32);
    // The image data is everything after the 6-byte directory and the 16-byte entry: 40 + 1024 +
    // 64 = 1128 bytes, starting at offset 22.
    put32(14, static_cast<DWORD>(file.size() - 22));
    put32(18, 22);
    put32(22, 40);
    put32(26, 16);
    // An icon's header counts the colour rows and the mask rows together, so a 16-pixel image
    // states 32.
    put32(30, 32);
    put16(34, 1);
    put16(36, 32);
    // Pixels start at 22 + 40 = 62 and are stored blue, green, red, alpha, which makes each one
    // opaque red. The loop stops at 1086, where the mask begins; its zero bits mask nothing out.
    for (size_t i = 62; i < 62 + 16 * 16 * 4; i += 4) {
        file[i + 2] = 255;
        file[i + 3] = 255;
    }
    {
        // The file is opened without sharing, so it has to be closed before the markup loads it.
        HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
        DWORD dwWritten = 0;
        ::WriteFile(hFile, file.data(), static_cast<DWORD>(file.size()), &dwWritten, nullptr);
        ::CloseHandle(hFile);
    }
    const std::string strNarrow(strPath.begin(), strPath.end());
    BuildResult built = Build("<Image Source='file://" + strNarrow + "'/>");
    ASSERT_TRUE(built.root);
    const SIZE desired = Measure(built.root.Get(), INT_MAX, INT_MAX);
    EXPECT_EQ(16, desired.cx);
    EXPECT_EQ(16, desired.cy);
    EXPECT_NE(nullptr, static_cast<CKTKMarkupImage*>(built.root.Get())->GetIcon());

    // Drawn scaled to the render size.
    BuildResult stretched = Build("<Image Stretch='Fill' Source='file://" + strNarrow + "'/>");
    ASSERT_TRUE(stretched.root);
    CTestBitmap bitmap(40, 30);
    // Rendering needs a surface, so this context is given the bitmap's DC, unlike the one in
    // Measure.
    CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
    stretched.root->Measure(&dc, 40, 30);
    stretched.root->Arrange({0, 0, 40, 30});
    stretched.root->Render(&dc);
    // The two points lie 35 columns apart, so a picture left at 16 x 16 could not cover both.
    EXPECT_EQ(RGB(255, 0, 0), bitmap.GetPixel(2, 2));
    EXPECT_EQ(RGB(255, 0, 0), bitmap.GetPixel(37, 27));
    ::DeleteFileW(strPath.c_str());
}

TEST(MarkupImage, ResourcePicturesDrawTheirPixels)
{
    // The test program's 8 x 8 picture, by name and by number: red above,
    // blue below, a white corner at the top right.
    const struct {
        const char* lpszSource;
        const char* lpszStretch;
        int nSize;
    } cases[] = {
        {"res://MARKUPTESTPICTURE", "None", 8},
        {"res://#201", "None", 8},
        {"res://#201", "Fill", 16},
    };
    for (const auto& c : cases) {
        BuildResult built = Build(std::string("<Image Stretch='") + c.lpszStretch + "' Source='" + c.lpszSource +
                                  "'/>");
        ASSERT_TRUE(built.root) << c.lpszSource;
        // Without limits even the Fill row reports 8 x 8. The element is then measured again for
        // the space it is drawn in, before Arrange and Render.
        const SIZE natural = Measure(built.root.Get(), INT_MAX, INT_MAX);
        EXPECT_EQ(8, natural.cx) << c.lpszSource;
        EXPECT_EQ(8, natural.cy) << c.lpszSource;
        // Green does not occur in the picture, so a sampled pixel that was not painted fails its
        // check.
        CTestBitmap bitmap(c.nSize, c.nSize, RGB(0, 255, 0));
        CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
        built.root->Measure(&dc, c.nSize, c.nSize);
        built.root->Arrange({0, 0, c.nSize, c.nSize});
        built.root->Render(&dc);
        // Scale from picture pixels to bitmap pixels: 1 for size 8 and 2 for size 16. Picture
        // point (1, 6) is then read at (2, 12), and the white corner (7, 0) at (14, 0).
        const int n = c.nSize / 8;
        EXPECT_EQ(RGB(255, 0, 0), bitmap.GetPixel(1 * n, 1 * n)) << c.lpszSource << " " << c.lpszStretch;
        EXPECT_EQ(RGB(255, 0, 0), bitmap.GetPixel(3 * n, 3 * n)) << c.lpszSource << " " << c.lpszStretch;
        EXPECT_EQ(RGB(0, 0, 255), bitmap.GetPixel(1 * n, 6 * n)) << c.lpszSource << " " << c.lpszStretch;
        EXPECT_EQ(RGB(0, 0, 255), bitmap.GetPixel(7 * n, 7 * n)) << c.lpszSource << " " << c.lpszStretch;
        EXPECT_EQ(RGB(255, 255, 255), bitmap.GetPixel(7 * n, 0)) << c.lpszSource << " " << c.lpszStretch;
    }
}

// "res://#N" names resource N only for the ids 1 to 65535; a wider number
// would otherwise be cut to the 16 bits of another resource (the test
// program holds its picture as 1, 201, 4464 and 65535).
TEST(MarkupImage, ResourceNumbersOutsideTheIdRangeLoadNothing)
{
    const struct {
        // Kept as text so that numbers too large for an integer type reach the parser unchanged.
        const char* lpszNumber;
        bool bLoads;
    } cases[] = {
        {"0", false},
        {"1", true},
        {"201", true},
        {"65535", true},
        {"65536", false},                   // cut to 0
        {"70000", false},                   // cut to 4464
        {"65737", false},                   // cut to 201
        {"-65335", false},                  // cut to 201
        {"4294967497", false},              // 2^32 + 201
        {"18446744073709551817", false},    // 2^64 + 201
        {"99999999999999999999999", false}, // past every integer type
    };
    for (const auto& c : cases) {
        BuildResult built = Build(std::string("<Image Source='res://#") + c.lpszNumber + "'/>");
        ASSERT_TRUE(built.root) << c.lpszNumber;
        const SIZE desired = Measure(built.root.Get(), INT_MAX, INT_MAX);
        // The cut values 201 and 4464 name real pictures, so a number that wrapped would show up
        // as size 8 instead of 0.
        const int nSize = c.bLoads ? 8 : 0;
        EXPECT_EQ(nSize, desired.cx) << c.lpszNumber;
        EXPECT_EQ(nSize, desired.cy) << c.lpszNumber;
        EXPECT_EQ(c.bLoads, static_cast<CKTKMarkupImage*>(built.root.Get())->GetIcon() != nullptr) << c.lpszNumber;
    }
}

} // namespace
