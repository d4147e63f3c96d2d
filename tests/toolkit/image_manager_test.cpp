// The image manager: icon choice by width in the map's order, state images,
// bitmap strips with separators, image lists, tool-bar and icon resources,
// .ico files; icons with their generated state images and drawing.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <vector>

#include "alpha_images.h"
#include "canvas.h"
#include "png_fixture.h"
#include "tests/toolkit/toolkit2_test_resources.h"
#include "tests/toolkit/toolkit_test_resources.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ImageManager.h"

namespace image_manager_test {

namespace {

// The tests register their images under this id; kCommand + 1 stands for a second command or for
// one that was never registered.
constexpr UINT kCommand = 700;

// Gives one command two normal images, 16 and 32 wide, so a lookup by width has to choose between
// them.
class ImageManagerWidths : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests below can rely
        // on both widths being there.
        ASSERT_TRUE(m_manager.SetIcon(*AlphaImage(16, 16, 0xFF000010), kCommand));
        ASSERT_TRUE(m_manager.SetIcon(*AlphaImage(32, 32, 0xFF000020), kCommand));
    }

    CKTKImageManager m_manager;
};

// The width passed to GetImage and the width of the icon it must return. The two differ where no
// image of the asked width exists.
struct WidthCase {
    int asked;
    int chosen;
};

class NearestWidth : public ImageManagerWidths, public testing::WithParamInterface<WidthCase> {};

// Asking 20 gives 16 (4 away against 12) and asking 28 gives 32 (4 away against 12). Distance does
// not explain 0 and 1: 0 gives 16, while 1 gives 32 although 16 is nearer to it.
TEST_P(NearestWidth, FollowsTheMapOrder)
{
    CKTKImageManagerIcon* icon = m_manager.GetImage(kCommand, GetParam().asked);
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetWidth(), GetParam().chosen);
}

// 24 lies as near to 16 as to 32; 16 sits in the earlier bucket.
INSTANTIATE_TEST_SUITE_P(Widths, NearestWidth,
                         testing::Values(WidthCase{16, 16}, WidthCase{20, 16}, WidthCase{24, 16}, WidthCase{28, 32},
                                         WidthCase{32, 32}, WidthCase{64, 32}, WidthCase{0, 16}, WidthCase{1, 32}));

// HasImage is stricter than GetImage: 24 counts as missing here, although GetImage answers the
// same width with the 16 wide icon. Width 0 asks for an image of whatever width, but still fails
// for a command that has none.
TEST_F(ImageManagerWidths, HasImageWantsTheExactWidth)
{
    EXPECT_TRUE(m_manager.HasImage(kCommand, 16));
    EXPECT_FALSE(m_manager.HasImage(kCommand, 24));
    EXPECT_TRUE(m_manager.HasImage(kCommand, 0));
    EXPECT_FALSE(m_manager.HasImage(kCommand + 1, 0));
    // The nearest-width choice works within one command; an unknown command gives null instead of
    // another command's icon.
    EXPECT_EQ(m_manager.GetImage(kCommand + 1, 16), nullptr);
}

// A hot image has to be attached to an existing normal image of the command, so the order of the
// SetIcon calls matters.
TEST(ImageManager, StateImageNeedsANormalImageFirst)
{
    CKTKImageManager manager;
    EXPECT_FALSE(manager.SetIcon(*AlphaImage(16, 16, 0xFF000010), kCommand, CSize(0, 0), ktkImageHot));
    // The refused call must not leave an empty icon set behind, or later lookups would take the
    // command for a known one.
    EXPECT_EQ(manager.GetIconSet(kCommand), nullptr);
    // An image that holds neither icon nor bitmap is refused even as the normal image.
    EXPECT_FALSE(manager.SetIcon(CKTKImageManagerIconImage(), kCommand));

    ASSERT_TRUE(manager.SetIcon(*AlphaImage(16, 16, 0xFF000010), kCommand));
    EXPECT_TRUE(manager.SetIcon(*AlphaImage(16, 16, 0xFF000020), kCommand, CSize(0, 0), ktkImageHot));
    CKTKImageManagerIcon* icon = manager.GetImage(kCommand, 16);
    // The colours are opaque, so premultiplying on the way in leaves them as they were and they
    // can be compared directly.
    EXPECT_EQ(ImagePixels(icon->GetHotIcon())[0], 0xFF000020u);
    // No checked image was set, so the checked state falls back to the hot image and not to the
    // normal one.
    EXPECT_EQ(ImagePixels(icon->GetCheckedIcon())[0], 0xFF000020u);
    EXPECT_EQ(ImagePixels(icon->GetNormalIcon())[0], 0xFF000010u);
}

// Images of equal size share one strip kept by the manager. Each image then refers to its cell
// through a slot that holds the strip and the cell's rectangle.
TEST(ImageManager, ImagesLiveInTheManagersStrips)
{
    CKTKImageManager manager;
    auto source = AlphaImage(16, 16, 0x80FF0000);
    ASSERT_TRUE(manager.SetIcon(*source, kCommand));
    ASSERT_TRUE(manager.SetIcon(*source, kCommand + 1));
    CKTKImageManagerIconImage& first = manager.GetImage(kCommand, 16)->GetNormalIcon();
    CKTKImageManagerIconImage& second = manager.GetImage(kCommand + 1, 16)->GetNormalIcon();
    ASSERT_NE(first.GetSlot(), nullptr);
    ASSERT_NE(second.GetSlot(), nullptr);
    // The slot must point to the manager's own 16 x 16 strip, not to a private copy.
    EXPECT_EQ(first.GetSlot()->pResource, manager.GetResource(16, 16));
    // The first image fills x 0 to 15, so the second cell begins at 16.
    EXPECT_EQ(second.GetSlot()->rc.left, 16);
    // Premultiplied on the way in.
    EXPECT_EQ(ImagePixels(first)[0], 0x80800000u);

    // RemoveAll drops the icon sets themselves, so the lookup by command gives null again. The
    // references taken above are not used after this point.
    manager.RemoveAll();
    EXPECT_EQ(manager.GetIconSet(kCommand), nullptr);
}

// One strip of 4 x 4 cells and the id list it is cut with. Whether the ids match the cells in
// number decides how separators are treated.
struct StripCase {
    const char* name;
    int cells;
    // Ids in strip order, handed to the manager as a plain array with its length.
    std::vector<UINT> ids;
    // Command id and the cell (by its colour index) it gets.
    std::vector<std::pair<UINT, DWORD>> expected;
    // Ids from the list that must end up without an icon set, because they were skipped as
    // separators.
    std::vector<UINT> absent;
};

// With five ids for five cells, id 0 takes cell 1 and id 2 takes cell 2. With three ids for two
// cells, 0 is passed over and id 2 moves up to cell 1.
const StripCase kStripCases[] = {
    // As many ids as cells: every id, separators included, takes a cell.
    {"CountEqualsCells", 5, {1, 0, 2, 0xDEADBEAF, 3}, {{1, 0}, {0, 1}, {2, 2}, {0xDEADBEAF, 3}, {3, 4}}, {}},
    // Fewer ids: separators take no cell.
    {"SeparatorsTakeNoCell", 2, {1, 0, 2}, {{1, 0}, {2, 1}}, {0}},
};

class AlphaStrip : public testing::TestWithParam<StripCase> {};

TEST_P(AlphaStrip, GivesEachIdItsCell)
{
    const StripCase& c = GetParam();
    void* bits = nullptr;
    HBITMAP strip = KTKCreateDIBSection32(nullptr, 4 * c.cells, 4, &bits);
    // Each pixel is opaque and carries its cell index in the blue channel: x = 9 lies in cell 9 /
    // 4 = 2 and becomes 0xFF000002. One pixel is then enough to tell which cell an icon came from.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4 * c.cells; ++x)
            static_cast<DWORD*>(bits)[y * 4 * c.cells + x] = 0xFF000000 | (x / 4);
    CBitmap bitmap;
    // Attach hands the handle to the CBitmap, whose destructor deletes it, so the test has no
    // DeleteObject of its own.
    bitmap.Attach(strip);

    CKTKImageManager manager;
    ASSERT_TRUE(manager.SetIconsFromBitmap(bitmap, c.ids.data(), static_cast<int>(c.ids.size()), CSize(4, 4),
                                           ktkImageNormal, TRUE));
    // The id is printed on failure, since one case checks several ids.
    for (const auto& [id, cell] : c.expected) {
        CKTKImageManagerIcon* icon = manager.GetImage(id, 4);
        ASSERT_NE(icon, nullptr) << "id " << id;
        // Opaque pixels are unchanged by premultiplying, so the cell index can be read back as it
        // was written.
        EXPECT_EQ(ImagePixels(icon->GetNormalIcon())[0], 0xFF000000 | cell) << "id " << id;
    }
    for (UINT id : c.absent)
        EXPECT_EQ(manager.GetIconSet(id), nullptr) << "id " << id;
}

INSTANTIATE_TEST_SUITE_P(IdLists, AlphaStrip, testing::ValuesIn(kStripCases),
                         [](const testing::TestParamInfo<StripCase>& info) { return info.param.name; });

// Two ids at 4 pixels each need a strip 8 wide. The bitmap is 10 wide, so it cannot be divided and
// is refused as a whole.
TEST(ImageManager, AlphaStripOfAnotherWidthIsRefused)
{
    CBitmap bitmap;
    bitmap.Attach(SolidAlphaBitmap(10, 4, 0xFF000000));
    const UINT ids[] = {1, 2};
    CKTKImageManager manager;
    EXPECT_FALSE(manager.SetIconsFromBitmap(bitmap, ids, 2, CSize(4, 4), ktkImageNormal, TRUE));
    // An empty id list with an empty cell size is refused as well.
    EXPECT_FALSE(manager.SetIconsFromBitmap(bitmap, nullptr, 0, CSize(0, 0), ktkImageNormal, TRUE));
}

TEST(ImageManager, ToolBarResourceCutsItsBitmapWithTheMaskColour)
{
    CArray<UINT, UINT> commands;
    ASSERT_TRUE(KTKLoadToolBarResource(IDB_TK2_TOOLBAR, commands));
    // ASSERT, because the next line indexes the array.
    ASSERT_EQ(commands.GetSize(), 3);
    EXPECT_EQ(commands[1], static_cast<UINT>(ID_TK2_CMD_GREEN));
    // Neither id 0 nor the id of a plain bitmap names a tool-bar resource, so both calls fail.
    EXPECT_FALSE(KTKLoadToolBarResource(0, commands));
    EXPECT_FALSE(KTKLoadToolBarResource(IDB_TK2_ALPHA, commands));

    CKTKImageManager manager;
    // The tool-bar's bitmap is 48 pixels wide, which gives each of the three commands a cell of
    // 16.
    ASSERT_TRUE(manager.SetIcons(IDB_TK2_TOOLBAR));
    const std::pair<UINT, COLORREF> expected[] = {
        {ID_TK2_CMD_RED, RGB(255, 0, 0)}, {ID_TK2_CMD_GREEN, RGB(0, 255, 0)}, {ID_TK2_CMD_BLUE, RGB(0, 0, 255)}};
    for (const auto& [id, color] : expected) {
        CKTKImageManagerIcon* icon = manager.GetImage(id, 16);
        ASSERT_NE(icon, nullptr) << "id " << id;
        EXPECT_EQ(icon->GetWidth(), 16);
        // The canvas colour occurs in none of the icons, so a pixel that still shows it was not
        // painted.
        Canvas canvas(16, 16, RGB(10, 20, 30));
        icon->Draw(&canvas.Dc(), CPoint(0, 0));
        // The centre pixel shows the button's own colour, which also proves that the commands got
        // their cells in the right order.
        EXPECT_EQ(canvas.At(8, 8), color) << "id " << id;
        // The magenta background is transparent.
        EXPECT_EQ(canvas.At(1, 1), RGB(10, 20, 30)) << "id " << id;
    }
}

// Without an id array the images are registered under their index in the list, here 0 and 1.
TEST(ImageManager, ImageListWithoutIdsNumbersItsImages)
{
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32 | ILC_MASK, 0, 1));
    // A predefined system icon is shared, so it must not be destroyed after use.
    HICON icon = ::LoadIcon(nullptr, IDI_APPLICATION);
    // Adding the same icon twice makes two separate entries in the list.
    list.Add(icon);
    list.Add(icon);
    CKTKImageManager manager;
    ASSERT_TRUE(manager.SetIconsFromImageList(&list, nullptr, 0, CSize(0, 0)));
    EXPECT_NE(manager.GetImage(0, 8), nullptr);
    EXPECT_NE(manager.GetImage(1, 8), nullptr);
    // A null list is reported as a failure.
    EXPECT_FALSE(manager.SetIconsFromImageList(nullptr, nullptr, 0, CSize(0, 0)));
}

TEST(ImageManager, IconGroupResourceAddsItsMembers)
{
    CKTKImageManager manager;
    EXPECT_TRUE(manager.SetIconFromResource(MAKEINTRESOURCE(IDI_TK_ICON), kCommand));
    CKTKImageManagerIcon* icon = manager.GetImage(kCommand, 16);
    ASSERT_NE(icon, nullptr);
    // GetImage may answer with the nearest width, so the width is checked to prove that the group
    // really supplied a 16 wide member.
    EXPECT_EQ(icon->GetWidth(), 16);
    // A 32-bit member becomes an alpha image.
    EXPECT_TRUE(icon->IsAlpha());
}

// An .ico file with one 2 x 2 entry of the given depth.
std::vector<BYTE> IcoFile(WORD type, WORD bitCount)
{
    std::vector<BYTE> image;
    // In an icon entry the header's height counts the colour rows and the mask rows together, so
    // two visible rows are written as 4.
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 2, 4, 1, bitCount, BI_RGB, 0, 0, 0, 0, 0};
    const BYTE* raw = reinterpret_cast<const BYTE*>(&header);
    image.insert(image.end(), raw, raw + sizeof(header));
    // Four pixels in blue, green, red, alpha order with alpha 255. Rows of 32-bit pixels need no
    // padding.
    if (bitCount == 32) {
        for (int i = 0; i < 4; ++i)
            image.insert(image.end(), {0x10, 0x20, 0x30, 0xFF});
    } else {
        // Two colours, then one row of 4 bytes per line for colour and mask.
        image.insert(image.end(), {0, 0, 0, 0, 255, 255, 255, 0});
        // Two rows of 0x40 in the first byte read as the bits 0 and 1: a black pixel, then a white
        // one.
        image.insert(image.end(), 2 * 4, 0x40);
    }
    // The AND mask has two rows, each padded to 4 bytes. Zero bits mean opaque, so no pixel is
    // masked out.
    image.insert(image.end(), 2 * 4, 0);
    // The 6-byte directory: a reserved word, the type and a count of one entry, each word stored
    // low byte first.
    std::vector<BYTE> file = {0, 0, static_cast<BYTE>(type), 0, 1, 0};
    const DWORD size = static_cast<DWORD>(image.size());
    // The image follows the 6-byte directory and its single 16-byte entry, so it starts at byte
    // 22.
    const DWORD offset = 6 + 16;
    // The first half of the entry: width, height, colour count and a reserved byte, then planes
    // and bit depth as words. The size and the offset of the image complete it.
    file.insert(file.end(), {2, 2, 0, 0, 1, 0, static_cast<BYTE>(bitCount), 0});
    file.insert(file.end(), reinterpret_cast<const BYTE*>(&size), reinterpret_cast<const BYTE*>(&size) + 4);
    file.insert(file.end(), reinterpret_cast<const BYTE*>(&offset), reinterpret_cast<const BYTE*>(&offset) + 4);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

// The file's type and depth, and what must come of them. The field alpha matters just for files
// that load.
struct IcoCase {
    const char* name;
    WORD type;
    WORD bitCount;
    BOOL loads;
    BOOL alpha;
};

// Type 1 marks an icon file and type 2 a cursor file. The cursor case has the same contents as the
// first one apart from this type, so the type alone causes the refusal.
const IcoCase kIcoCases[] = {
    {"AlphaIcon", 1, 32, TRUE, TRUE},
    {"MonochromeIcon", 1, 1, TRUE, FALSE},
    {"CursorFileRefused", 2, 32, FALSE, FALSE},
};

class IcoFiles : public testing::TestWithParam<IcoCase> {};

TEST_P(IcoFiles, LoadIconsOfTheirEntries)
{
    const IcoCase& c = GetParam();
    TempFile file(L".ico");
    file.Write(IcoFile(c.type, c.bitCount));
    CKTKImageManager manager;
    EXPECT_EQ(manager.SetIconFromIcoFile(file.Path(), kCommand), c.loads);
    // A refused file leaves no icon set for the command, so the lookup must give null.
    CKTKImageManagerIcon* icon = manager.GetImage(kCommand, 2);
    // Comparing with FALSE turns the BOOL into a bool, to match the other side.
    EXPECT_EQ(icon != nullptr, c.loads != FALSE);
    if (icon) {
        EXPECT_EQ(icon->IsAlpha(), c.alpha);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, IcoFiles, testing::ValuesIn(kIcoCases),
                         [](const testing::TestParamInfo<IcoCase>& info) { return info.param.name; });

TEST(ImageManager, IcoFileWithAnEntryBeyondItsEndAddsNothing)
{
    std::vector<BYTE> bytes = IcoFile(1, 32);
    // For 32 bits the image takes 40 + 16 + 8 = 64 bytes from offset 22, so the file is 86 bytes
    // long. After the cut 78 are left, while the entry still claims 64.
    bytes.resize(bytes.size() - 8);
    TempFile file(L".ico");
    file.Write(bytes);
    CKTKImageManager manager;
    EXPECT_FALSE(manager.SetIconFromIcoFile(file.Path(), kCommand));
    // A path that does not exist fails in the same way.
    EXPECT_FALSE(manager.SetIconFromIcoFile(L"C:\\no such folder\\none.ico", kCommand));
}

TEST(BitmapLoaders, ResourcesOfEachKind)
{
    HINSTANCE module = ::GetModuleHandle(nullptr);
    EXPECT_TRUE(KTKIsPngResource(module, MAKEINTRESOURCE(IDR_TK2_PNG_STATES)));
    EXPECT_FALSE(KTKIsPngResource(module, MAKEINTRESOURCE(IDB_TK2_ALPHA)));

    struct Case {
        UINT id;
        BOOL alpha;
        LONG width;
    } cases[] = {{IDR_TK2_PNG_STATES, TRUE, 4}, {IDB_TK2_ALPHA, TRUE, 2}, {IDB_TK2_TOOLBAR, FALSE, 48}};
    for (const Case& c : cases) {
        // Starts with the opposite of the expected value, so the check fails if the loader does
        // not write the flag.
        BOOL alpha = !c.alpha;
        HBITMAP bitmap = KTKLoadBitmapFromModuleResource(MAKEINTRESOURCE(c.id), &alpha);
        ASSERT_NE(bitmap, nullptr) << c.id;
        EXPECT_EQ(alpha, c.alpha) << c.id;
        BITMAP bm{};
        ::GetObject(bitmap, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, c.width) << c.id;
        ::DeleteObject(bitmap);
    }
    BOOL alpha = FALSE;
    // An id without a resource gives a null handle.
    EXPECT_EQ(KTKLoadBitmapFromModuleResource(MAKEINTRESOURCE(4999), &alpha), nullptr);
}

// A bitmap file of 2 x 1 pixels of the given depth (24 or 32).
std::vector<BYTE> BitmapFile(WORD bitCount)
{
    // Two pixels of three or four bytes, padded to eight.
    const DWORD stride = 8;
    // The pixels start right after the two headers, at 14 + 40 = 54.
    BITMAPFILEHEADER file{0x4D42, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    BITMAPINFOHEADER info{sizeof(BITMAPINFOHEADER), 2, 1, 1, bitCount, BI_RGB, stride, 0, 0, 0, 0};
    // 54 bytes of headers and 8 of pixels make a file of 62 bytes.
    file.bfSize = file.bfOffBits + stride;
    std::vector<BYTE> bytes(reinterpret_cast<const BYTE*>(&file), reinterpret_cast<const BYTE*>(&file + 1));
    bytes.insert(bytes.end(), reinterpret_cast<const BYTE*>(&info), reinterpret_cast<const BYTE*>(&info + 1));
    // In the 32-bit file each fourth byte is alpha, so this fill gives both pixels an alpha of
    // 0x80. In the 24-bit file the same bytes are colour and padding.
    bytes.insert(bytes.end(), stride, 0x80);
    return bytes;
}

TEST(BitmapLoaders, BitmapFilesTellTheirAlpha)
{
    for (WORD bitCount : {WORD(24), WORD(32)}) {
        TempFile file(L".bmp");
        file.Write(BitmapFile(bitCount));
        // Begins with the wrong answer, so the loader has to set the flag in both directions.
        BOOL alpha = bitCount != 32;
        HBITMAP bitmap = KTKLoadBitmapFromFile(file.Path(), &alpha);
        ASSERT_NE(bitmap, nullptr) << bitCount;
        EXPECT_EQ(alpha, bitCount == 32) << bitCount;
        ::DeleteObject(bitmap);
    }
    BOOL alpha = FALSE;
    EXPECT_EQ(KTKLoadBitmapFromFile(L"C:\\no such folder\\none.bmp", &alpha), nullptr);
}

// Supplies an icon with a single 4 x 4 normal image of one colour, so what the other states show
// must be derived from it.
class IconStates : public testing::Test {
protected:
    CKTKImageManagerIcon& Icon(DWORD bgra)
    {
        m_manager.SetIcon(*AlphaImage(4, 4, bgra), kCommand);
        // The icon belongs to m_manager; the reference is good while the manager keeps it.
        return *m_manager.GetImage(kCommand, 4);
    }

    CKTKImageManager m_manager;
};

TEST_F(IconStates, OnlyTheDisabledStateDiffersForANormalImageAlone)
{
    CKTKImageManagerIcon& icon = Icon(0xFF404040);
    // Comparing addresses shows that these states return the normal image itself and not an equal
    // copy. State 9 is treated the same way.
    for (int state : {0, 2, 3, 4, 9})
        EXPECT_EQ(&icon.GetStateIcon(state), &icon.GetNormalIcon()) << state;
    // Asking for the disabled state generates its image, which is kept apart from the normal one.
    CKTKImageManagerIconImage& disabled = icon.GetStateIcon(ktkImageDisabled);
    EXPECT_NE(&disabled, &icon.GetNormalIcon());
    // Grey 64 has luminance 0.25: sqrt(0.25) * 255 truncated.
    EXPECT_EQ(ImagePixels(disabled)[0], 0xFF7F7F7Fu);
    EXPECT_TRUE(icon.HasDisabledIcon());
}

// White has full luminance and comes out as the first colour: blue 200 is 0xC8, with none of the
// second colour's red.
TEST_F(IconStates, TwoColourDisabledImageRunsFromDarkToLight)
{
    CKTKImageManagerIcon& icon = Icon(0xFFFFFFFF);
    icon.CreateDisabledIcon(RGB(0, 0, 200), RGB(50, 0, 0));
    EXPECT_EQ(ImagePixels(icon.GetDisabledIcon(FALSE))[0], 0xFF0000C8u);
}

// Without a check for alpha 0 the generated images would give these pixels a colour: fading alone
// lifts a channel of 0 to 76.
TEST_F(IconStates, TransparentPixelsStayUntouched)
{
    CKTKImageManagerIcon& icon = Icon(0x00000000);
    EXPECT_EQ(ImagePixels(icon.GetDisabledIcon())[0], 0u);
    EXPECT_EQ(ImagePixels(icon.GetFadedIcon())[0], 0u);
}

TEST_F(IconStates, FadedImageMovesThirtyPercentTowardsWhite)
{
    // Blue is 100, red and green are 0. The results are truncated: 146 is 0x92 and 76 is 0x4C.
    CKTKImageManagerIcon& icon = Icon(0xFF000000 | 100);
    // 100 * 0.7 + 255 * 0.3 = 146.5, 0 * 0.7 + 76.5.
    EXPECT_EQ(ImagePixels(icon.GetFadedIcon())[0], 0xFF4C4C92u);
}

TEST_F(IconStates, NewStateImageDropsTheGeneratedOnes)
{
    CKTKImageManagerIcon& icon = Icon(0xFF404040);
    // The returned images are not needed; these calls just make the icon generate them.
    icon.GetDisabledIcon();
    icon.GetFadedIcon();
    icon.SetHotIcon(*AlphaImage(4, 4, 0xFF010203));
    // The generated image was made from the earlier state of the icon, so setting a new image has
    // to discard it.
    EXPECT_FALSE(icon.HasDisabledIcon());
    EXPECT_EQ(ImagePixels(icon.GetCheckedIcon())[0], 0xFF010203u);
}

TEST(IconDrawing, AlphaImageAboveTheOriginShowsItsLowerRows)
{
    // Sixteen rows, row r (from the top) with red = r * 10.
    void* bits = nullptr;
    HBITMAP bitmap = KTKCreateDIBSection32(nullptr, 4, 16, &bits);
    // The bitmap is stored bottom up, so row r from the top lies at 15 - r in memory.
    for (int row = 0; row < 16; ++row)
        std::fill_n(static_cast<DWORD*>(bits) + (15 - row) * 4, 4, 0xFF000000u | ((row * 10) << 16));
    CKTKImageManagerIconImage image;
    image.SetBitmap(bitmap);

    Canvas canvas(4, 16, RGB(0, 0, 255));
    // With y = -4 canvas row y shows image row y + 4: row 0 has red 40 and row 11 has red 150, the
    // last image row. Row 12 lies below the image and keeps the background.
    image.Draw(&canvas.Dc(), 0, -4, 4, 16);
    EXPECT_EQ(canvas.At(1, 0), RGB(40, 0, 0));
    EXPECT_EQ(canvas.At(1, 11), RGB(150, 0, 0));
    EXPECT_EQ(canvas.At(1, 12), RGB(0, 0, 255));

    Canvas untouched(4, 16, RGB(0, 0, 255));
    // At y = -16 the whole image lies above the canvas, so nothing may be painted.
    image.Draw(&untouched.Dc(), 0, -16, 4, 16);
    EXPECT_EQ(untouched.At(1, 0), RGB(0, 0, 255));
}

TEST(IconFunctions, SizesOfIcons)
{
    // A monochrome row of 32 pixels takes 4 bytes. AND bits of 1 with XOR bits of 0 make the icon
    // fully transparent, which does not affect its size.
    std::vector<BYTE> andMask(32 * 4, 0xFF);
    std::vector<BYTE> xorMask(32 * 4, 0);
    HICON mono = ::CreateIcon(nullptr, 32, 32, 1, 1, andMask.data(), xorMask.data());
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(KTKGetIconSize(mono), CSize(32, 32));
    EXPECT_EQ(KTKGetIconSize(nullptr), CSize(0, 0));

    HICON copy = KTKScaleIcon(mono, 32, 32, 32);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(KTKGetIconSize(copy), CSize(32, 32));
    // The last argument is the new width, and the height follows the ratio of the two before it:
    // 15 * 32 / 16 = 30.
    HICON scaled = KTKScaleIcon(mono, 16, 15, 32);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(KTKGetIconSize(scaled), CSize(32, 30));
    // A target width of 0, or a source size of 0 as in the next call, gives no icon.
    EXPECT_EQ(KTKScaleIcon(mono, 16, 16, 0), nullptr);
    EXPECT_EQ(KTKScaleIcon(mono, 0, 0, 16), nullptr);

    EXPECT_FALSE(KTKIsAlphaIcon(mono));
    EXPECT_FALSE(KTKIsAlphaIcon(nullptr));
    // The two refused calls returned null, so just these three handles need to be destroyed.
    for (HICON icon : {mono, copy, scaled})
        ::DestroyIcon(icon);
}

TEST(IconFunctions, SilhouetteOfAnIconInOneColour)
{
    std::vector<BYTE> andMask(16 * 2, 0);
    std::vector<BYTE> xorMask(16 * 2, 0);
    // The second byte of each row covers x 8 to 15, so the right half is transparent and the left
    // half is opaque black.
    for (int row = 0; row < 16; ++row)
        andMask[row * 2 + 1] = 0xFF;
    CKTKImageManager manager;
    CKTKImageManagerIconImage image;
    image.SetIcon(::CreateIcon(nullptr, 16, 16, 1, 1, andMask.data(), xorMask.data()));
    ASSERT_TRUE(manager.SetIcon(image, kCommand));
    CKTKImageManagerIcon* icon = manager.GetImage(kCommand, 16);

    Canvas canvas(16, 16, RGB(255, 255, 255));
    // The icon's own black is replaced by the given colour where it is opaque, as at x = 2. The
    // transparent half, as at x = 12, leaves the canvas white.
    icon->DrawMono(&canvas.Dc(), CPoint(0, 0), icon->GetNormalIcon(), CSize(0, 0), RGB(0, 128, 0));
    EXPECT_EQ(canvas.At(2, 8), RGB(0, 128, 0));
    EXPECT_EQ(canvas.At(12, 8), RGB(255, 255, 255));
}

} // namespace

} // namespace image_manager_test
