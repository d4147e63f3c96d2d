// The resource manager: strings through the framework's lookup and read
// from the string table directly, menus and menu texts, dialog templates,
// HTML resources, icons and message boxes.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "UiTestSupport.h"
#include "framework/Gdi.h"
#include "framework/Menu.h"
#include "tests/toolkit/toolkit_test_resources.h"
#include "toolkit/foundation/ResourceManager.h"

namespace {

// Gives the handle of the test program itself, where the IDs passed with it are looked up.
// GetModuleHandleW adds no reference, so the handle must not be freed.
HINSTANCE Self()
{
    return ::GetModuleHandleW(nullptr);
}

TEST(ResourceManager, OneInstancePerProcess)
{
    EXPECT_NE(KTKGetResourceManager(), nullptr);
    EXPECT_EQ(KTKGetResourceManager(), KTKGetResourceManager());
    EXPECT_EQ(KTKGetResourceManager()->GetLanguageId(), 1033);
    // The expected charset is read from the system's icon title font at run time, so the check
    // doesn't depend on the language settings of the machine.
    LOGFONTW font{};
    ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0);
    EXPECT_EQ(KTKGetResourceManager()->GetFontCharset(), font.lfCharSet);
}

TEST(ResourceManager, LoadString)
{
    CKTKResourceManager* manager = KTKGetResourceManager();
    CString text;
    // This overload returns success and writes the text through the pointer. The one below returns
    // the text and reports through a flag with the opposite sense, TRUE meaning failure.
    EXPECT_TRUE(manager->LoadString(&text, IDS_TK_LAST));
    EXPECT_EQ(text, CString(L"Last of the block"));

    // Starts as TRUE so that the FALSE expected afterwards proves that a successful load clears
    // the flag.
    BOOL error = TRUE;
    EXPECT_EQ(manager->LoadString(IDS_TK_FIRST, &error), CString(L"First of the block"));
    EXPECT_FALSE(error);

    // The old content shows that a failed load empties the target and doesn't leave the previous
    // text in it.
    text = L"old";
    EXPECT_FALSE(manager->LoadString(&text, IDS_TK_MISSING));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(manager->LoadString(IDS_TK_MISSING, &error).IsEmpty());
    EXPECT_TRUE(error);
}

// One string ID with the text that the direct table read must give. An empty text is expected both
// for an empty entry and for one that can't be read, so the two look alike to a caller.
struct ModuleStringCase {
    const char* name;
    UINT id;
    const wchar_t* expected;
};

class LoadStringFromModule : public testing::TestWithParam<ModuleStringCase> {};

// Windows stores strings in blocks of 16, each entry a length followed by its characters. ID n
// lies in block n / 16 + 1 at index n % 16, so a reader has to step over the entries before it and
// stop at the end of the block.
TEST_P(LoadStringFromModule, ReadsTheEntryWithinItsBlock)
{
    CString text = L"old";
    int length = KTKGetResourceManager()->LoadStringFromModule(Self(), GetParam().id, &text);
    EXPECT_EQ(text, CString(GetParam().expected));
    // The length counts characters without a terminator: 18 for "First of the block", and 0
    // wherever the expected text is empty.
    EXPECT_EQ(length, static_cast<int>(std::wstring(GetParam().expected).size()));
}

// The last three rows use a short block: its first entry still reads as "Hi", while the
// overrunning entry and the one beyond it must give an empty text. The lambda turns the name into
// the test's suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(ResourceManager, LoadStringFromModule, testing::Values(
    ModuleStringCase{"FirstEntry", IDS_TK_FIRST, L"First of the block"},
    ModuleStringCase{"LastEntry", IDS_TK_LAST, L"Last of the block"},
    ModuleStringCase{"EmptyEntry", IDS_TK_EMPTY, L""},
    ModuleStringCase{"MissingBlock", IDS_TK_MISSING, L""},
    ModuleStringCase{"ShortBlockFirst", IDS_TK_SHORT_BLOCK_FIRST, L"Hi"},
    ModuleStringCase{"EntryOverrunningTheBlock", IDS_TK_SHORT_BLOCK_OVERRUN, L""},
    ModuleStringCase{"EntryBeyondTheBlock", IDS_TK_SHORT_BLOCK_BEYOND, L""}),
    [](const testing::TestParamInfo<ModuleStringCase>& info) { return std::string(info.param.name); });

TEST(ResourceManager, MenuAndItsTexts)
{
    CKTKResourceManager* manager = KTKGetResourceManager();
    CMenu menu;
    ASSERT_TRUE(manager->LoadMenu(&menu, IDR_TK_MENU));
    // The CMenu already holds the menu loaded above, so a second load into it must be refused.
    EXPECT_FALSE(manager->LoadMenu(&menu, IDR_TK_MENU));
    // A fresh object, so that the failure below comes from the ID and not from a menu already
    // held.
    CMenu missing;
    EXPECT_FALSE(manager->LoadMenu(&missing, IDS_TK_MISSING));

    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    CString text;
    // The length covers the raw text with its ampersands: "&Close" is 6, the double ampersand 2,
    // "exit" 4 and the two spaces make 14.
    EXPECT_EQ(manager->GetMenuString(popup, ID_TK_CLOSE, text, MF_BYCOMMAND), 14);
    EXPECT_EQ(text, CString(L"&Close && exit"));
    EXPECT_EQ(manager->GetMenuString(popup, 0, text, MF_BYPOSITION), 5);
    EXPECT_EQ(text, CString(L"&Open"));
    // The item at position 1 has no text. The result is 0 and the "&Open" left from the previous
    // call is cleared.
    EXPECT_EQ(manager->GetMenuString(popup, 1, text, MF_BYPOSITION), 0);
    EXPECT_TRUE(text.IsEmpty());

    // Without a usable menu, either a null pointer or a CMenu with no handle, the call returns 0
    // before touching the text. This differs from an item without text, which empties it.
    text = L"kept";
    EXPECT_EQ(manager->GetMenuString(nullptr, ID_TK_OPEN, text, MF_BYCOMMAND), 0);
    CMenu empty;
    EXPECT_EQ(manager->GetMenuString(&empty, ID_TK_OPEN, text, MF_BYCOMMAND), 0);
    EXPECT_EQ(text, CString(L"kept"));
}

TEST(ResourceManager, DialogTemplates)
{
    CKTKResourceManager* manager = KTKGetResourceManager();
    EXPECT_EQ(manager->LoadDialogTemplate(0), nullptr);
    EXPECT_EQ(manager->LoadDialogTemplate(IDS_TK_MISSING), nullptr);
    LPCDLGTEMPLATE dialog = manager->LoadDialogTemplate(IDD_TK_PLAIN);
    ASSERT_NE(dialog, nullptr);
    // An extended template: version 1, signature 0xFFFF, then help id,
    // extended style and style.
    const WORD* words = reinterpret_cast<const WORD*>(dialog);
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[1], 0xFFFF);
    // Two WORDs, the help ID and the extended style take 12 bytes, so the style is the DWORD at
    // index 3.
    EXPECT_TRUE(reinterpret_cast<const DWORD*>(dialog)[3] & WS_POPUP);
}

TEST(ResourceManager, HtmlResourceText)
{
    CKTKResourceManager* manager = KTKGetResourceManager();
    CString text = L"old";
    EXPECT_TRUE(manager->LoadHtmlResource(&text, IDR_TK_HTML));
    // The two letters outside ASCII show that the text is converted correctly on its way to a wide
    // string.
    EXPECT_EQ(text, CString(L"<b>Gr\u00f6\u00dfe</b>"));
    // A resource that exists but is empty counts as a failure, and the text of the previous load
    // is cleared.
    EXPECT_FALSE(manager->LoadHtmlResource(&text, IDR_TK_HTML_EMPTY));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(manager->LoadHtmlResource(&text, IDS_TK_MISSING));
    EXPECT_FALSE(manager->LoadHtmlResource(nullptr, IDR_TK_HTML));
}

TEST(ResourceManager, IconsBySize)
{
    CKTKResourceManager* manager = KTKGetResourceManager();
    HICON icon = manager->LoadIconFromGroupResource(Self(), MAKEINTRESOURCEW(IDI_TK_ICON), CSize(16, 16));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    // GetIconInfo creates new bitmaps for the caller, so they are deleted below in addition to the
    // icon.
    ASSERT_TRUE(::GetIconInfo(icon, &info));
    // An icon without a colour bitmap has only a mask, which is then twice as high. The width is
    // the same either way, so only the width is compared.
    BITMAP bitmap{};
    ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 16);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    ::DestroyIcon(icon);

    EXPECT_EQ(manager->LoadIconFromGroupResource(Self(), MAKEINTRESOURCEW(IDS_TK_MISSING), CSize(16, 16)), nullptr);
    HICON byId = manager->LoadIcon(IDI_TK_ICON, CSize(16, 16));
    EXPECT_NE(byId, nullptr);
    ::DestroyIcon(byId);
    EXPECT_EQ(manager->LoadIcon(IDS_TK_MISSING, CSize(16, 16)), nullptr);
    EXPECT_EQ(manager->LoadCursor(IDS_TK_MISSING), nullptr);
}

TEST(ResourceManager, MessageBoxGoesThroughTheSeam)
{
    // Must exist before the call: it answers with IDNO, where a real box would wait for a user.
    ui_test::MessageBoxRecorder recorder(IDNO);
    EXPECT_EQ(KTKGetResourceManager()->ShowMessageBox(L"Question?", MB_YESNO), IDNO);
    ASSERT_EQ(recorder.Requests().size(), 1u);
    EXPECT_EQ(recorder.Requests()[0].text, CString(L"Question?"));
    // Masking with MB_TYPEMASK compares only the button set, leaving icon and modality bits out of
    // the check.
    EXPECT_EQ(recorder.Requests()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
}

TEST(ResourceManager, WideTextFromEightBitText)
{
    CKTKWideText text("plain ascii");
    EXPECT_STREQ(static_cast<LPCWSTR>(text), L"plain ascii");
    CKTKWideText empty("");
    EXPECT_STREQ(static_cast<LPCWSTR>(empty), L"");
    // Null stays null while an empty text becomes an empty string, so a caller can still tell "no
    // text" from "empty text".
    CKTKWideText none(nullptr);
    EXPECT_EQ(static_cast<LPCWSTR>(none), nullptr);
}

} // namespace
