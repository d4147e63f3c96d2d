// The skin schema: the vocabulary, section keys, value parsing, the look-up
// fall-back and the class faces, over skin texts written for each test.

#include <gtest/gtest.h>

#include "CStringPrinter.h"
#include "TempFolder.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerSchema.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

using Schema = CKTKSkinManagerSchema;

// Class codes as the schema's getters take them. The table in ClassCodes ties 1, 3, 6, 7 and 21 to
// the section names they stand for.
constexpr int kGlobals = 1;
constexpr int kSysMetrics = 3;
constexpr int kWindow = 6;
constexpr int kButton = 7;
constexpr int kToolbar = 9;
constexpr int kScrollbar = 21;

// The property code stored for TextColor lines. It is below 16384, so it fits under the section
// part of a property key without a carry.
constexpr int kTextColor = 3803;

// Class names are matched without regard to case. A name outside the vocabulary and an empty name
// both give 0, so 0 has to stay free as a class code.
TEST(SkinVocabulary, ClassCodes)
{
    const struct {
        LPCWSTR name;
        int code;
    } cases[] = {
        {L"ScrollBar", 21}, {L"SCROLLBAR", 21}, {L"scrollbar", 21}, {L"Globals", 1},    {L"sysmetrics", 3},
        {L"Window", 6},     {L"Button", 7},     {L"MenuBand", 30},  {L"StatusBar", 0}, {L"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Schema::GetClassCode(c.name), c.code) << c.name;
}

// A part name has a meaning only within its class: BUTTON is part 1 of TOOLBAR but unknown, hence
// 0, under BUTTON itself. The same 0 stands for "no part" in a key, so a caller must tell a
// missing part name from an unknown one before it packs the code.
TEST(SkinVocabulary, PartCodes)
{
    const struct {
        LPCWSTR className;
        LPCWSTR partName;
        int code;
    } cases[] = {
        {L"TOOLBAR", L"BUTTON", 1},
        {L"BUTTON", L"BUTTON", 0},
        {L"Button", L"PushButton", 1},
        {L"Window", L"Caption", 1},
        {L"WINDOW", L"CLOSEBUTTON", 18},
        {L"WINDOW", L"SMALLFRAMEBOTTOMSIZINGTEMPLATE", 37},
        {L"MENU", L"SYSTEMRESTORE", 20},
        {L"SPIN", L"UPHORZ", 3},
        {L"PAGE", L"UPHORZ", 3},
        {L"SCROLLBAR", L"SIZEBOX", 10},
        {L"MENUBAND", L"SEPERATOR", 2},
        {L"GLOBALS", L"CAPTION", 0},
        {L"DIALOG", L"CAPTION", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Schema::GetPartCode(c.className, c.partName), c.code)
            << c.className << "." << c.partName;
}

// States are looked up by group, which is a part name such as PUSHBUTTON or a class name such as
// SCROLLBAR. The same word can be known in one group and not in another: Hot is 2 for PUSHBUTTON
// and 0 for CAPTION. The group name must match in full, as TABITEMBOTHEDGES and TABITEMBOTHEDGE
// show.
TEST(SkinVocabulary, StateCodes)
{
    const struct {
        LPCWSTR group;
        LPCWSTR state;
        int code;
    } cases[] = {
        {L"PUSHBUTTON", L"Hot", 2},
        {L"CAPTION", L"Hot", 0},
        {L"CAPTION", L"Inactive", 2},
        {L"CHECKBOX", L"MIXEDDISABLED", 12},
        {L"RADIOBUTTON", L"MIXEDNORMAL", 0},
        {L"TABITEMBOTHEDGES", L"FOCUSED", 5},
        {L"TABITEMBOTHEDGE", L"NORMAL", 0},
        {L"ARROWBTN", L"RIGHTDISABLED", 16},
        {L"SCROLLBAR", L"ACTIVE", 5},
        {L"TOOLBAR", L"HOTCHECKED", 6},
        {L"MENUBAND", L"HOTCHECKED", 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Schema::GetStateCode(c.group, c.state), c.code)
            << c.group << "(" << c.state << ")";
}

// The look-up gives two answers: the code as its result and the value kind through the pointer.
// The kind is what the parser and the typed getters depend on, so a property with the right code
// and the wrong kind would still be read wrongly.
TEST(SkinVocabulary, PropertyCodesAndKinds)
{
    const struct {
        LPCWSTR name;
        int code;
        int kind;
    } cases[] = {
        {L"Window", 1606, ktkSkinPropertyColor},
        {L"InfoBk", 1625, ktkSkinPropertyColor},
        {L"MenuBar", 1631, ktkSkinPropertyColor},
        {L"SizingMargins", 3601, ktkSkinPropertyRect},
        {L"CaptionFont", 801, ktkSkinPropertyFont},
        {L"ImageFile5", 3006, ktkSkinPropertyString},
        {L"MinDpi5", 2424, ktkSkinPropertyInt},
        {L"UserPicture", 5001, ktkSkinPropertyBool},
        {L"IntList", 211, ktkSkinPropertyIntList},
        {L"TrueSizeScalingType", 4015, ktkSkinPropertyEnum},
        {L"NormalSize", 3409, ktkSkinPropertyPosition},
    };
    for (const auto& c : cases) {
        // Reset on each pass, so a kind left over from the previous name cannot satisfy the check.
        int kind = 0;
        EXPECT_EQ(Schema::GetPropertyCode(c.name, &kind), c.code) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
    }
    // An unknown name returns 0 and leaves the caller's variable as it was. The odd start value -5
    // makes a stray write visible.
    int kind = -5;
    EXPECT_EQ(Schema::GetPropertyCode(L"NoSuchProperty", &kind), 0);
    EXPECT_EQ(kind, -5);
}

// Here 0 is a real value (TrueSize), so an unknown word is reported as -1 and not as 0. A property
// without enum words, such as TextColor, also gives -1.
TEST(SkinVocabulary, EnumValues)
{
    const struct {
        LPCWSTR property;
        LPCWSTR value;
        int code;
    } cases[] = {
        {L"ImageSelectType", L"Dpi", 2},
        {L"GlyphFontSizingType", L"SIZE", 1},
        {L"SizingType", L"TrueSize", 0},
        {L"SizingType", L"Squeeze", -1},
        {L"ContentAlignment", L"Center", 1},
        {L"VAlign", L"Bottom", 2},
        {L"OffsetType", L"BelowLastButton", 13},
        {L"BgType", L"None", 2},
        {L"ImageLayout", L"Horizontal", 1},
        {L"TextColor", L"Vertical", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Schema::GetEnumValue(c.property, c.value), c.code) << c.property;
}

// The key is ((state * 4096 + part * 64 + class) * 16384) + property. Classes and parts below 64
// and property codes below 16384 therefore do not run into each other. For class 6, part 1, state
// 1 this is 4166 * 16384 = 68255744.
TEST(SkinSectionKey, PacksClassPartAndState)
{
    EXPECT_EQ(Schema::MakePropertyKey(6, 1, 1, 0), (6u + 1u * 4096u + 1u * 64u) * 16384u);
    // The property code is simply added to the section key, so a section's key can be worked out
    // once and used for each of its lines: 68255744 + 3803 = 68259547.
    EXPECT_EQ(Schema::MakePropertyKey(6, 1, 1, 3803), Schema::MakePropertyKey(6, 1, 1, 0) + 3803u);
    // Each field is cut to its width, and the product wraps at 32 bits.
    EXPECT_EQ(Schema::MakePropertyKey(0x1000006, 0x10001, 0x101, 0), Schema::MakePropertyKey(6, 1, 1, 0));
    // The state is multiplied by 2 to the 26th in all, which leaves six bits for it. State 255
    // wraps to the same key as state 63.
    EXPECT_EQ(Schema::MakePropertyKey(0, 0, 255, 0), 255u * 4096u * 16384u);

    // Blanks around names and separators do not matter, and a state may follow the class directly,
    // as in SCROLLBAR(HOT). One unknown name makes the whole key 0 instead of falling back to a
    // shorter section, so WINDOW.CAPTION(HOT) does not turn into WINDOW.CAPTION.
    const struct {
        LPCWSTR section;
        UINT key;
    } cases[] = {
        {L"WINDOW.CAPTION(ACTIVE)", Schema::MakePropertyKey(6, 1, 1, 0)},
        {L" Window . Caption ( Active ) ", Schema::MakePropertyKey(6, 1, 1, 0)},
        {L"WINDOW", Schema::MakePropertyKey(6, 0, 0, 0)},
        {L"SCROLLBAR(HOT)", Schema::MakePropertyKey(21, 0, 2, 0)},
        {L"BUTTON.CHECKBOX(MIXEDDISABLED)", Schema::MakePropertyKey(7, 3, 12, 0)},
        {L"WINDOW:CAPTION", 0},
        {L"WINDOW.NOPART", 0},
        {L"WINDOW.CAPTION(HOT)", 0},
        {L"NOCLASS", 0},
        {L"TAB.TABITEMBOTHEDGE(NORMAL)", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Schema::GetSectionKey(c.section), c.key) << c.section;
}

// A skin read from a text written for the test: a folder package.
class SkinText : public testing::Test {
protected:
    // Writes the text as Test.ini and loads it through the manager, so a test goes the same way as
    // a skin on disk. A second call in one test overwrites the file and loads into the same
    // manager. A failed load gives null, which the tests catch with ASSERT_TRUE.
    Schema* Load(const char* text)
    {
        // Binary mode keeps the bytes as written, so the parser sees bare line feeds as line ends.
        FILE* file = _wfopen(m_folder.Path() + L"\\Test.ini", L"wb");
        fputs(text, file);
        fclose(file);
        if (!m_manager.LoadSkin(m_folder.Path(), L"Test.ini"))
            return nullptr;
        return m_manager.GetSchema();
    }

    // Goes through the full look-up with its fall-back, so a result may come from a wider section
    // than the one asked for. Null means that no section in the chain holds the property.
    CKTKSkinManagerSchemaProperty* Property(int classCode, int part, int state, int propertyCode)
    {
        return m_manager.GetSchema()->GetProperty(classCode, part, state, propertyCode);
    }

    // Declared before the manager so that it is destroyed after it: the folder object still exists
    // while the manager is torn down.
    test_support::TempFolder m_folder;
    CKTKSkinManager m_manager;
};

// One section with a line for each kind of value, including values that are out of range or not in
// the vocabulary. Each is then read back by its numeric code from the raw property record, so the
// check does not depend on the typed getters.
TEST_F(SkinText, ParsesEachKindOfValue)
{
    ASSERT_TRUE(Load("[Button.PushButton]\n"
                     "SizingMargins = 28, 35, 9, 17\n"
                     "TextColor = 300 1 2\n"
                     "ImageFile = Blue\\Button.png\n"
                     "ImageCount = 5\n"
                     "UniformSizing = True\n"
                     "BorderOnly = Yes\n"
                     "SizingType = Squeeze\n"
                     "ImageSelectType = Dpi\n"
                     "Offset = -25, 5\n"
                     "IntList = 1, 2, 3\n"));
    const int part = 1;

    // The text gives margins as left, right, top, bottom, while CRect takes left, top, right,
    // bottom. So 28, 35, 9, 17 becomes CRect(28, 9, 35, 17); swapping the middle two would break
    // the layout of images.
    CKTKSkinManagerSchemaProperty* margins = Property(kButton, part, 0, 3601);
    ASSERT_NE(margins, nullptr);
    EXPECT_EQ(margins->m_nPropertyKind, ktkSkinPropertyRect);
    EXPECT_EQ(margins->m_nPropertyCode, 3601);
    EXPECT_EQ(margins->m_rcValue, CRect(28, 9, 35, 17));

    // A colour component keeps its low byte: 300 - 256 = 44. It is neither clamped to 255 nor a
    // reason to drop the line.
    ASSERT_NE(Property(kButton, part, 0, kTextColor), nullptr);
    EXPECT_EQ(Property(kButton, part, 0, kTextColor)->m_clrValue, RGB(44, 1, 2));
    // Values are kept upper-cased.
    EXPECT_EQ(Property(kButton, part, 0, 3001)->m_strValue, CString(L"BLUE\\BUTTON.PNG"));
    EXPECT_EQ(Property(kButton, part, 0, 2401)->m_nValue, 5);
    EXPECT_EQ(Property(kButton, part, 0, 2210)->m_nValue, TRUE);
    // Yes is not taken as true. The property is still stored, with FALSE, so it hides any value a
    // wider section would have given.
    EXPECT_EQ(Property(kButton, part, 0, 2203)->m_nValue, FALSE);
    // An enum word that is not known is stored as -1. The record exists, so a reader gets -1 and
    // not its own default.
    EXPECT_EQ(Property(kButton, part, 0, 4004)->m_nValue, -1);
    EXPECT_EQ(Property(kButton, part, 0, 4013)->m_nValue, 2);
    EXPECT_EQ(Property(kButton, part, 0, 3401)->m_ptValue, CPoint(-25, 5));
    // IntList has a code and a kind in the vocabulary, yet a line with it leaves no property
    // behind.
    EXPECT_EQ(Property(kButton, part, 0, 211), nullptr);
}

// A font value is a face, a size in points and an optional style word. It is turned into a
// LOGFONT, whose height depends on the screen, so the expected heights are computed at run time
// and not written as constants.
TEST_F(SkinText, FontValues)
{
    ASSERT_TRUE(Load("[SysMetrics]\n"
                     "CaptionFont = Tahoma, 10\n"
                     "SmallCaptionFont = Tahoma, 8, Bold\n"
                     "MenuFont = AFaceNameFarLongerThanAnyLogFontHolds, 9, Bold\n"
                     "StatusFont = Tahoma, 12, AStyleWordFarLongerThanTheFiftyCharactersTheBufferHolds\n"));
    HDC screen = ::GetDC(nullptr);
    // The vertical resolution of the screen, used below to turn points into pixels.
    int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);

    // LOGFONT's face field holds 32 characters with the terminator, so the long face name ends
    // after 31. The overlong style word is cut as well, matches no known style and leaves the
    // weight normal.
    const struct {
        int propertyCode;
        LPCWSTR face;
        int points;
        int weight;
    } cases[] = {
        {801, L"TAHOMA", 10, FW_NORMAL},
        {802, L"TAHOMA", 8, FW_BOLD},
        // Face names and style words longer than their fields are cut.
        {803, L"AFACENAMEFARLONGERTHANANYLOGFON", 9, FW_BOLD},
        {804, L"TAHOMA", 12, FW_NORMAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.propertyCode);
        // Cleared for each case, so a field the getter does not fill cannot keep the value of the
        // case before.
        LOGFONT font{};
        ASSERT_EQ(m_manager.GetSchema()->GetFontProperty(kSysMetrics, 0, 0, c.propertyCode, font), S_OK);
        EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(c.face));
        // A negative height asks for character height without the internal leading. At 96 dpi, 10
        // points give MulDiv(10, 96, 72) = 13, hence -13.
        EXPECT_EQ(font.lfHeight, -::MulDiv(c.points, dpi, 72));
        EXPECT_EQ(font.lfWeight, c.weight);
    }
}

// Window is both a class name and a colour name. On the left of an equals sign it must be read as
// the property, code 1606, whatever section it stands in.
TEST_F(SkinText, SystemColourUnderSysMetrics)
{
    ASSERT_TRUE(Load("[SysMetrics]\nWindow = 255 255 255\n"));
    CKTKSkinManagerSchemaProperty* window = Property(kSysMetrics, 0, 0, 1606);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_nPropertyCode, 1606);
    EXPECT_EQ(window->m_clrValue, RGB(255, 255, 255));
}

// An unreadable or unknown header ends the section before it, and the lines that follow are
// dropped. If the old section stayed open instead, the 9 9 9 or 10 10 10 after the broken headers
// would replace the right colour of Window.
TEST_F(SkinText, LinesThatAreNotStored)
{
    ASSERT_TRUE(Load("TextColor = 1 1 1\n"
                     "[Window:Caption]\n"
                     "TextColor = 2 2 2\n"
                     "[Window.NoSuchPart]\n"
                     "TextColor = 3 3 3\n"
                     "[Window]\n"
                     "TextColor = 4 4 4\n"
                     "TextColor = 5 5 5 ; the later line wins\n"
                     "; TextColor = 6 6 6\n"
                     "NoSuchProperty = 7\n"
                     "= 8 8 8\n"
                     "BorderColor\n"
                     "[\n"
                     "TextColor = 9 9 9\n"
                     "[]\n"
                     "TextColor = 10 10 10\n"));
    // One property in all: the repeated TextColor replaces the first in place, and neither the
    // nameless line nor the one without an equals sign leaves an entry.
    EXPECT_EQ(m_manager.GetSchema()->GetPropertyCount(), 1);
    ASSERT_NE(Property(kWindow, 0, 0, kTextColor), nullptr);
    EXPECT_EQ(Property(kWindow, 0, 0, kTextColor)->m_clrValue, RGB(5, 5, 5));
}

// Each section carries its own red value, so the red that comes back names the section that
// answered. State 2 is both UpHot for the arrow button and Hot for the class, which lets one state
// number reach two different sections.
TEST_F(SkinText, LookUpFallsBackFromPartAndStateToClassAndGlobals)
{
    ASSERT_TRUE(Load("[Scrollbar.ArrowBtn(UpHot)]\nTextColor = 1 0 0\n"
                     "[Scrollbar.ArrowBtn]\nTextColor = 2 0 0\n"
                     "[Scrollbar(Hot)]\nTextColor = 3 0 0\n"
                     "[Scrollbar]\nTextColor = 4 0 0\n"
                     "[Globals]\nTextColor = 5 0 0\n"));
    // The part is given up last. For part 2, state 3 there is no section for the part and none for
    // the state, so the plain class answers with 4; with state 2 the class's Hot section comes
    // first and gives 3.
    const struct {
        int classCode;
        int part;
        int state;
        int red;
    } cases[] = {
        {kScrollbar, 1, 2, 1}, // (class, part, state)
        {kScrollbar, 1, 3, 2}, // (class, part, 0)
        {kScrollbar, 1, 0, 2},
        {kScrollbar, 2, 2, 3}, // (class, 0, state)
        {kScrollbar, 2, 3, 4}, // (class, 0, 0)
        {kScrollbar, 0, 2, 3},
        {kScrollbar, 0, 3, 4},
        {kToolbar, 1, 1, 5}, // Globals
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.classCode << "/" << c.part << "/" << c.state);
        CKTKSkinManagerSchemaProperty* property = Property(c.classCode, c.part, c.state, kTextColor);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(GetRValue(property->m_clrValue), c.red);
    }
}

// A query without a part does not search the parts of the class: the colour of ArrowBtn is passed
// over and Globals answers. A property that neither holds gives null.
TEST_F(SkinText, PartZeroAsksGlobalsRightAfterTheClass)
{
    ASSERT_TRUE(Load("[Scrollbar.ArrowBtn]\nTextColor = 2 0 0\n[Globals]\nTextColor = 5 0 0\n"));
    EXPECT_EQ(GetRValue(Property(kScrollbar, 0, 1, kTextColor)->m_clrValue), 5);
    EXPECT_EQ(Property(kScrollbar, 0, 1, 3801), nullptr);
}

// Callers can tell three outcomes apart: S_OK with a value, E_INVALIDARG when the property exists
// but has another kind, and E_FAIL when no section holds it.
TEST_F(SkinText, TypedGettersTellAbsentFromAnotherKind)
{
    ASSERT_TRUE(Load("[Button]\nTextColor = 1 2 3\nImageCount = 4\n"));
    Schema* schema = m_manager.GetSchema();
    int count = 0;
    COLORREF color = 0;
    BOOL flag = FALSE;
    LOGFONT font{};
    EXPECT_EQ(schema->GetIntProperty(kButton, 0, 0, 2401, count), S_OK);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(schema->GetColorProperty(kButton, 0, 0, kTextColor, color), S_OK);
    EXPECT_EQ(color, RGB(1, 2, 3));
    EXPECT_EQ(schema->GetIntProperty(kButton, 0, 0, kTextColor, count), E_INVALIDARG);
    EXPECT_EQ(schema->GetBoolProperty(kButton, 0, 0, kTextColor, flag), E_INVALIDARG);
    EXPECT_EQ(schema->GetFontProperty(kButton, 0, 0, kTextColor, font), E_INVALIDARG);
    EXPECT_EQ(schema->GetColorProperty(kButton, 0, 0, 2401, color), E_INVALIDARG);
    EXPECT_EQ(schema->GetColorProperty(kButton, 0, 0, 3801, color), E_FAIL);
}

// The class face sits on top of the schema's look-up and takes a default in place of an error
// code. The number of cached entries is checked after each group of calls, so the order of the
// calls matters: a new call in between would shift the counts of 7 and 11.
TEST_F(SkinText, ClassGettersGiveTheDefaultAndCacheOnlyWhatTheyFind)
{
    ASSERT_TRUE(Load("[Button.PushButton]\nTextColor = 1 2 3\nContentMargins = 1, 2, 3, 4\n"
                     "MinSize = 10, 5\nBgType = BorderFill\nImageFile = Blue\\Button.png\n"
                     "GlyphTransparent = True\nImageCount = 5\n"));
    CKTKSkinManagerClass* button = m_manager.GetSkinClass(L"Button");
    ASSERT_NE(button, nullptr);
    const int part = 1;

    // Wrong kind: the default, nothing cached.
    EXPECT_EQ(button->GetThemeInt(part, 0, kTextColor, 77), 77);
    EXPECT_EQ(button->GetThemeBool(part, 0, 2401, TRUE), TRUE);
    EXPECT_EQ(button->GetCachedPropertyCount(), 0);

    EXPECT_EQ(button->GetThemeColor(part, 0, kTextColor, 0), RGB(1, 2, 3));
    // The same reordering as in the parser: the text 1, 2, 3, 4 is left, right, top, bottom and
    // comes back as CRect(1, 3, 2, 4).
    EXPECT_EQ(button->GetThemeMargins(part, 0, 3602), CRect(1, 3, 2, 4));
    EXPECT_EQ(button->GetThemePosition(part, 0, 3403), CPoint(10, 5));
    EXPECT_EQ(button->GetThemeEnumValue(part, 0, 4001, 0), 1);
    EXPECT_EQ(button->GetThemeString(part, 0, 3001), CString(L"BLUE\\BUTTON.PNG"));
    EXPECT_EQ(button->GetThemeBool(part, 0, 2206, FALSE), TRUE);
    EXPECT_EQ(button->GetThemeInt(part, 0, 2401, 1), 5);
    // Seven different properties were found, one by each getter, and each adds one entry.
    EXPECT_EQ(button->GetCachedPropertyCount(), 7);

    // Absent: the default, and the absence is cached.
    EXPECT_EQ(button->GetThemeColor(part, 0, 3801, RGB(9, 9, 9)), RGB(9, 9, 9));
    // The default margins are passed in CRect order, left, top, right, bottom, and come back
    // unchanged, unlike margins in the skin text.
    EXPECT_EQ(button->GetThemeMargins(part, 0, 3601, 1, 2, 3, 4), CRect(1, 2, 3, 4));
    EXPECT_EQ(button->GetThemePosition(part, 0, 3401, 7, 8), CPoint(7, 8));
    EXPECT_EQ(button->GetThemeString(part, 0, 3008, L"none"), CString(L"none"));
    // Four absent properties add four entries to the seven found.
    EXPECT_EQ(button->GetCachedPropertyCount(), 11);
    // A cached value is not given to a getter of another kind.
    EXPECT_EQ(button->GetThemeInt(part, 0, kTextColor, 77), 77);
}

// 254 and 255 lie on the two sides of the limit. Both loads use one manager, so the second check
// also shows that the flag follows the new skin and does not stick from the first.
TEST_F(SkinText, AlphaLevel255StopsPremultiplying)
{
    ASSERT_TRUE(Load("[Documentation]\nAlphaLevel = 254\n"));
    EXPECT_TRUE(m_manager.GetSchema()->IsPremultiplyImages());
    ASSERT_TRUE(Load("[Documentation]\nAlphaLevel = 255\n"));
    EXPECT_FALSE(m_manager.GetSchema()->IsPremultiplyImages());
}

// The filter works where a found colour is handed out, through the schema's getter and through the
// class face alike.
TEST_F(SkinText, ColourFiltersApplyToFoundColoursOnly)
{
    struct Swap : CKTKSkinManagerColorFilter {
        // Swapping red and blue is its own inverse. A colour filtered twice on its way out would
        // come back as 1 2 3 and fail the checks.
        void ApplyColorFilter(COLORREF& clr) override { clr = RGB(GetBValue(clr), GetGValue(clr), GetRValue(clr)); }
    };
    // The filter is added before the skin is loaded and handed over by pointer; the test does not
    // delete it itself.
    m_manager.AddColorFilter(new Swap);
    ASSERT_TRUE(Load("[Button]\nTextColor = 1 2 3\n"));
    COLORREF color = 0;
    ASSERT_EQ(m_manager.GetSchema()->GetColorProperty(kButton, 0, 0, kTextColor, color), S_OK);
    EXPECT_EQ(color, RGB(3, 2, 1));
    CKTKSkinManagerClass* button = m_manager.GetSkinClass(L"BUTTON");
    EXPECT_EQ(button->GetThemeColor(0, 0, kTextColor, 0), RGB(3, 2, 1));
    // The property is absent, so the caller's default comes back as given, with red and blue in
    // their places.
    EXPECT_EQ(button->GetThemeColor(0, 0, 3801, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_TRUE(m_manager.HasColorFilters());
    m_manager.RemoveColorFilters();
    EXPECT_FALSE(m_manager.HasColorFilters());
}

} // namespace
