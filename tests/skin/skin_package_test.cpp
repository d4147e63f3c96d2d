// The program's skin package as the resources hold it.

#include <gtest/gtest.h>

#include "CStringPrinter.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerResourceFile.h"
#include "toolkit/skin/SkinImage.h"
#include "toolkit/skin/SkinManagerSchema.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The colour schemes the package offers: skin INI, its text resource and
// its image folder.
const struct Scheme {
    LPCWSTR ini;
    LPCWSTR resource;
    // Kept in upper case because NamedImages upper-cases the paths it collects, and line
    // comparisons such as the image folder check are case-sensitive.
    LPCWSTR folder;
} kSchemes[] = {
    {L"NormalBlue.ini", L"NORMALBLUE_INI", L"BLUE"},
    {L"NormalSilver.ini", L"NORMALSILVER_INI", L"SILVER"},
    {L"NormalBlack.ini", L"NORMALBLACK_INI", L"BLACK"},
};

// Returns the raw UTF-16 text, byte order mark included, or an empty string when the running
// executable has no such resource, so callers must check the length before they index or cut it.
std::wstring ResourceText(LPCWSTR name)
{
    HRSRC resource = FindResourceExW(nullptr, L"TEXTFILE", name, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (!resource)
        return {};
    auto bytes = static_cast<const wchar_t*>(LockResource(LoadResource(nullptr, resource)));
    // Resource data carries no terminating null, so the length comes from the byte size: 10 bytes
    // make 5 characters.
    return std::wstring(bytes, SizeofResource(nullptr, resource) / sizeof(wchar_t));
}

TEST(SkinPackage, TextsAreUsEnglishUtf16WithByteOrderMarkAndLeadingLineEnd)
{
    for (LPCWSTR name : {L"THEMES_INI", L"NORMALBLUE_INI", L"NORMALSILVER_INI", L"NORMALBLACK_INI"}) {
        SCOPED_TRACE(testing::Message() << name);
        std::wstring text = ResourceText(name);
        // Stops the test on an absent or tiny resource. With an empty text, size() - 2 below would
        // wrap round to a huge position and substr would throw.
        ASSERT_GE(text.size(), 3u);
        EXPECT_EQ(text.substr(0, 3), L"\xFEFF\r\n");
        EXPECT_EQ(text.substr(text.size() - 2), L"\r\n");
    }
}

// Every section of each shipped skin names a known class, part and state,
// and every key a known property with a valid value: the schema stores each
// key line once.
void ExpectEveryKeyStored(LPCWSTR ini)
{
    // Works in two independent passes: it reads the INI text itself and collects one number per
    // key line, then lets LoadSkin parse the same INI and compares the totals. A key that the load
    // drops makes the schema's count the lower one.
    CKTKSkinManager manager;
    CKTKSkinManagerResourceFile& reader = *manager.GetResourceFile();
    reader.SetModuleHandle(::GetModuleHandleW(nullptr));
    ASSERT_TRUE(reader.Open(nullptr, ini));

    std::set<UINT> keys;
    UINT section = 0;
    CString line;
    while (reader.ReadString(line)) {
        line.Trim();
        if (line.IsEmpty() || line[0] == L';')
            continue;
        if (line[0] == L'[') {
            // Mid drops the two brackets: "[Window]" has 8 characters, so 6 are taken from index
            // 1. This relies on the Trim above, as trailing blanks would shift the end. The key
            // stays in force for the lines that follow, until the next header.
            section = CKTKSkinManagerSchema::GetSectionKey(line.Mid(1, line.GetLength() - 2));
            EXPECT_NE(section, 0u) << line.GetString();
            continue;
        }
        int equals = line.Find(L'=');
        // Rejects both a line without an equals sign (-1) and one with an empty name (0). For
        // "Name = 5" the position is 5, and trimming the two halves leaves "Name" and "5".
        ASSERT_GT(equals, 0) << line.GetString();
        CString name = line.Left(equals).Trim();
        CString value = line.Mid(equals + 1).Trim();
        int kind = 0;
        int code = CKTKSkinManagerSchema::GetPropertyCode(name, &kind);
        EXPECT_NE(code, 0) << line.GetString();
        EXPECT_NE(kind, ktkSkinPropertyIntList) << line.GetString();
        if (kind == ktkSkinPropertyEnum) {
            // Enum values are words looked up under their property's name, so the same word may be
            // good for one property and unknown (-1) for another.
            EXPECT_NE(CKTKSkinManagerSchema::GetEnumValue(name, value), -1) << line.GetString();
        }
        // The sum of section key and property code stands for one stored property. insert reports
        // false when the sum is already there, as when a key is given twice in a section or a
        // section is repeated with the same key.
        EXPECT_TRUE(keys.insert(section + code).second) << "repeated: " << line.GetString();
    }

    ASSERT_TRUE(manager.LoadSkin(nullptr, ini));
    EXPECT_EQ(manager.GetSchema()->GetPropertyCount(), static_cast<int>(keys.size()));
}

TEST(SkinPackage, ShippedSkinLosesNoSectionOrKey)
{
    for (const Scheme& scheme : kSchemes) {
        SCOPED_TRACE(testing::Message() << scheme.ini);
        // An ASSERT inside the function returns from that function alone, so the remaining schemes
        // are still checked.
        ExpectEveryKeyStored(scheme.ini);
    }
}

TEST(SkinPackage, ShippedSkinValues)
{
    CKTKSkinManager manager;
    manager.GetResourceFile()->SetModuleHandle(::GetModuleHandleW(nullptr));
    ASSERT_TRUE(manager.LoadSkin(nullptr, L"NormalBlue.ini"));
    CKTKSkinManagerClass* globals = manager.GetSkinClass(L"Globals");
    CKTKSkinManagerClass* window = manager.GetSkinClass(L"Window");
    CKTKSkinManagerClass* button = manager.GetSkinClass(L"Button");
    ASSERT_TRUE(globals && window && button);

    const struct {
        CKTKSkinManagerClass* skinClass;
        int part;
        int state;
        int propertyCode;
        COLORREF color;
    } colors[] = {
        {globals, 0, 0, 3804, RGB(241, 239, 226)}, {globals, 0, 0, 3805, RGB(255, 255, 255)},
        {globals, 0, 0, 3806, RGB(172, 168, 153)}, {globals, 0, 0, 3807, RGB(113, 111, 100)},
        {globals, 0, 0, 3808, RGB(236, 233, 216)}, {window, 29, 0, 3802, RGB(236, 233, 216)},
        {window, 29, 0, 3801, RGB(236, 233, 216)}, {button, 1, 0, 3803, RGB(0, 0, 0)},
        {button, 3, 8, 3803, RGB(161, 161, 146)},
    };
    // The fallback 1 equals RGB(1, 0, 0), which no row expects, so an absent property fails. A
    // fallback of 0 would hide the loss of the black one, RGB(0, 0, 0).
    for (const auto& c : colors)
        EXPECT_EQ(c.skinClass->GetThemeColor(c.part, c.state, c.propertyCode, 1), c.color) << c.propertyCode;

    const struct {
        CKTKSkinManagerClass* skinClass;
        int part;
        int state;
        int propertyCode;
        int value;
    } ints[] = {
        {window, 0, 0, 4001, 0},  {window, 1, 0, 2401, 2},   {window, 1, 0, 4004, 1},  {window, 1, 0, 4011, 0},
        {window, 1, 1, 4010, 1},  {window, 18, 0, 2401, 8},  {window, 18, 0, 4012, 1}, {window, 18, 0, 4013, 1},
        {window, 18, 0, 2420, 96}, {window, 18, 0, 2421, 126}, {window, 18, 0, 2422, 170}, {window, 18, 0, 4008, 1},
        {window, 29, 0, 4001, 1}, {button, 1, 0, 2401, 5},   {button, 1, 0, 4004, 1},  {button, 3, 0, 4004, 0},
        {button, 3, 0, 2401, 12}, {button, 3, 0, 4013, 2},   {button, 3, 0, 4015, 2},  {button, 3, 0, 2419, 50},
        {button, 3, 0, 2420, 96}, {button, 3, 0, 2421, 118}, {button, 3, 0, 2422, 185}, {button, 4, 0, 4004, 2},
    };
    for (const auto& c : ints) {
        // The table mixes plain integers and enums. The integer getter is asked first, and its
        // fallback -100, which no row expects, sends the lookup on to the enum getter. If neither
        // has the property, -100 remains and the row fails.
        int value = c.skinClass->GetThemeInt(c.part, c.state, c.propertyCode, -100);
        if (value == -100)
            value = c.skinClass->GetThemeEnumValue(c.part, c.state, c.propertyCode, -100);
        EXPECT_EQ(value, c.value) << c.part << "/" << c.propertyCode;
    }

    // The fallback is FALSE, so these pass when the skin really holds a true value.
    EXPECT_TRUE(window->GetThemeBool(0, 0, 2201, FALSE));
    EXPECT_TRUE(window->GetThemeBool(18, 0, 2206, FALSE));
    EXPECT_TRUE(window->GetThemeBool(18, 0, 2210, FALSE));
    EXPECT_TRUE(button->GetThemeBool(4, 0, 2203, FALSE));
    EXPECT_EQ(window->GetThemeString(1, 0, 3001), CString(L"BLUE\\FRAMECAPTION.PNG"));
    EXPECT_EQ(window->GetThemeString(18, 0, 3001), CString(L"BLUE\\CAPTIONCLOSEBUTTON.PNG"));
    for (int propertyCode = 3002; propertyCode <= 3006; propertyCode++)
        EXPECT_EQ(window->GetThemeString(18, 0, propertyCode), CString(L"BLUE\\CLOSEGLYPH17.PNG"));
    EXPECT_EQ(button->GetThemeString(1, 0, 3001), CString(L"BLUE\\BUTTON.PNG"));
    EXPECT_EQ(button->GetThemeString(3, 0, 3002), CString(L"BLUE\\CHECKBOX13.PNG"));
    EXPECT_EQ(window->GetThemeMargins(1, 0, 3601), CRect(6, 6, 6, 6));
    EXPECT_EQ(window->GetThemeMargins(1, 0, 3602), CRect(1, 1, 1, 1));
    // The rectangle holds four separate margins, not corners: left 4, top 0, right 3, bottom 0.
    // The unequal sides would show up a swapped order.
    EXPECT_EQ(window->GetThemeMargins(1, 0, 3603), CRect(4, 0, 3, 0));
    EXPECT_EQ(button->GetThemeMargins(1, 0, 3601), CRect(3, 3, 3, 3));
    EXPECT_EQ(button->GetThemeMargins(1, 0, 3602), CRect(3, 3, 3, 3));
    EXPECT_EQ(button->GetThemeMargins(4, 0, 3601), CRect(4, 4, 4, 4));
    EXPECT_EQ(window->GetThemePosition(18, 0, 3401), CPoint(-25, 5));
    EXPECT_EQ(button->GetThemePosition(1, 0, 3403), CPoint(10, 5));
}

// Every image a skin INI names, read through the reader opened on that INI.
// The ".bmp" names are left out: those parts draw nothing.
std::set<CString> NamedImages(CKTKSkinManagerResourceFile& reader)
{
    // Reads to the end of the text, so the reader must be freshly opened. The set keeps one entry
    // for an image named by several keys, and upper-casing makes spellings that differ in case
    // count as the same.
    std::set<CString> images;
    CString line;
    while (reader.ReadString(line)) {
        // Section headers have no equals sign, give -1 and are skipped together with comments and
        // blank lines.
        const int equals = line.Find(L'=');
        if (line.IsEmpty() || line[0] == L';' || equals <= 0)
            continue;
        CString name = line.Left(equals).Trim();
        CString value = line.Mid(equals + 1).Trim();
        name.MakeUpper();
        value.MakeUpper();
        // Matches the word anywhere in the key name, so names with something before or after it
        // count too.
        if (name.Find(L"IMAGEFILE") >= 0 && value.Right(4) != L".BMP")
            images.insert(value);
    }
    return images;
}

// The executable ships the whole package: every image each skin's INI,
// read from the program's resources, names is a resource of the program
// too, in the scheme's own folder.
TEST(SkinPackage, EveryImageTheProgramsSkinsNameIsAResourceOfTheProgram)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program(path);
    const std::string relative = SKIN_PROGRAM_FILE;
    // Keeps the test executable's folder with its last backslash and appends the relative path:
    // C:\out\test.exe and sub\app.exe give C:\out\sub\app.exe. Widening character by character is
    // right for ASCII paths.
    program = program.substr(0, program.find_last_of(L'\\') + 1) + std::wstring(relative.begin(), relative.end());
    // Mapped as data, the program's resources can be read without running its code or loading the
    // libraries it depends on.
    HMODULE module = ::LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << program;

    for (const Scheme& scheme : kSchemes) {
        SCOPED_TRACE(testing::Message() << scheme.ini);
        CKTKSkinManager manager;
        CKTKSkinManagerResourceFile& reader = *manager.GetResourceFile();
        reader.SetModuleHandle(module);
        ASSERT_TRUE(reader.Open(nullptr, scheme.ini));
        const std::set<CString> images = NamedImages(reader);
        // Without a lower limit, an INI that yielded no names would pass, since nothing could then
        // be missing.
        EXPECT_GT(images.size(), 30u);
        std::vector<CString> missing;
        for (const CString& image : images) {
            // For BLUE\BUTTON.PNG the backslash is at index 4, so the first 4 characters, BLUE,
            // are compared.
            EXPECT_EQ(image.Left(image.Find(L'\\')), CString(scheme.folder)) << image.GetString();
            // The caller owns the returned image and deletes it; deleting null does nothing.
            // Failures are gathered so that one run lists them all.
            CKTKSkinImage* loaded = reader.LoadImage(image);
            if (!loaded)
                missing.push_back(image);
            delete loaded;
        }
        // The reader is closed, and its manager destroyed at the end of each pass, before
        // FreeLibrary releases the module they read from.
        reader.Close();
        EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
    }
    ::FreeLibrary(module);
}

// The pixels of an image as 32-bit rows, top to bottom; empty when the
// image cannot be had.
std::vector<DWORD> ImagePixels(CKTKSkinManagerResourceFile& reader, const CString& file, CSize* size)
{
    // On failure size may be left untouched, so callers must test the result for emptiness before
    // using it.
    std::unique_ptr<CKTKSkinImage> image(reader.LoadImage(file));
    if (!image || !image->GetBitmap())
        return {};
    *size = image->GetBitmapSize();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size->cx;
    // A negative height asks GetDIBits for top-down rows; a positive one would put the bottom row
    // first.
    info.bmiHeader.biHeight = -size->cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a pixel each row is already a multiple of 4 bytes, so rows follow one another
    // without padding and pixel (x, y) is at y * cx + x.
    std::vector<DWORD> pixels(static_cast<size_t>(size->cx) * size->cy);
    HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, image->GetBitmap(), 0, size->cy, pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    // A partial copy counts as failure, so a result is either complete or empty.
    return rows == size->cy ? pixels : std::vector<DWORD>{};
}

// Weighted brightness from 0 to 255, the weights adding up to 100: RGB(100, 150, 200) gives 14050
// / 100 = 140. It expects red in the low byte, as in a COLORREF, so DIB pixels must be swapped
// first.
int Lightness(DWORD pixel)
{
    return (30 * GetRValue(pixel) + 59 * GetGValue(pixel) + 11 * GetBValue(pixel)) / 100;
}

// Each scheme loads from the package and draws with images of its own: the
// images its INI names are all there, the window chrome differs from
// NormalBlue's, and the active caption is blue in Blue, a lighter grey in
// Silver and a dark one in Black.
TEST(SkinPackage, EachSchemeLoadsWithImagesOfItsOwnColours)
{
    const struct {
        const Scheme& scheme;
        bool sameAsBlue;
        int minLightness;
        int maxLightness;
        // The most by which blue may exceed the smaller of red and green; 255 sets no limit, as a
        // byte difference cannot be larger.
        int maxBlueExcess;
    } cases[] = {
        {kSchemes[0], true, 60, 90, 255},
        {kSchemes[1], false, 100, 170, 50},
        {kSchemes[2], false, 0, 45, 30},
    };
    const LPCWSTR chrome[] = {L"FrameCaption.png", L"FrameLeft.png", L"CaptionButton.png", L"Button.png",
                              L"ScrollArrows.png", L"ScrollThumbVert.png", L"ComboButton.png",
                              L"ToolbarButton.png"};

    // This second reader stays open on NormalBlue throughout the loop, as the reference for every
    // scheme.
    CKTKSkinManager blueManager;
    CKTKSkinManagerResourceFile& blue = *blueManager.GetResourceFile();
    blue.SetModuleHandle(::GetModuleHandleW(nullptr));
    ASSERT_TRUE(blue.Open(nullptr, L"NormalBlue.ini"));

    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scheme.ini);
        CKTKSkinManager manager;
        CKTKSkinManagerResourceFile& reader = *manager.GetResourceFile();
        reader.SetModuleHandle(::GetModuleHandleW(nullptr));
        ASSERT_TRUE(manager.LoadSkin(nullptr, c.scheme.ini));
        CKTKSkinManagerClass* window = manager.GetSkinClass(L"Window");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetThemeString(1, 0, 3001), CString(c.scheme.folder) + L"\\FRAMECAPTION.PNG");

        // Opens the INI again after LoadSkin so that NamedImages starts at its first line.
        ASSERT_TRUE(reader.Open(nullptr, c.scheme.ini));
        std::vector<CString> missing;
        for (const CString& image : NamedImages(reader)) {
            CSize size;
            if (ImagePixels(reader, image, &size).empty())
                missing.push_back(image);
        }
        EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);

        for (LPCWSTR name : chrome) {
            CSize size, blueSize;
            const auto pixels = ImagePixels(reader, CString(c.scheme.folder) + L"\\" + name, &size);
            const auto bluePixels = ImagePixels(blue, CString(L"Blue\\") + name, &blueSize);
            ASSERT_FALSE(pixels.empty()) << name;
            ASSERT_FALSE(bluePixels.empty()) << name;
            EXPECT_EQ(size, blueSize) << name;
            // Works both ways: Blue must match the reference pixel for pixel, while the other
            // schemes must differ from it somewhere in each image, though the sizes are equal.
            EXPECT_EQ(pixels == bluePixels, c.sameAsBlue) << name;
        }

        CSize size;
        const auto caption = ImagePixels(reader, CString(c.scheme.folder) + L"\\FrameCaption.png", &size);
        ASSERT_FALSE(caption.empty());
        // Samples a quarter of the way down and halfway across: at 40 by 60 that is row 15, column
        // 20, index 15 * 40 + 20 = 620.
        const DWORD middle = caption[static_cast<size_t>(size.cy / 4) * size.cx + size.cx / 2];
        // A DIB pixel has blue in its low byte and a COLORREF has red there, so the ends are
        // exchanged: 0x000A64C8 becomes RGB(10, 100, 200).
        const COLORREF color = RGB(GetBValue(middle), GetGValue(middle), GetRValue(middle));
        EXPECT_GE(Lightness(color), c.minLightness);
        EXPECT_LE(Lightness(color), c.maxLightness);
        // RGB(120, 125, 140) has an excess of 20 and passes Silver's limit of 50; RGB(10, 100,
        // 200) has 190 and fails. The bytes are subtracted as int, so a colour with little blue
        // gives a negative number and passes.
        EXPECT_LE(GetBValue(color) - std::min(GetRValue(color), GetGValue(color)), c.maxBlueExcess);
        reader.Close();
    }
}

} // namespace
