// The owner-drawn menu: system and theme probes, its colour helper, items
// and their records, the shared images, loading a menu resource,
// mnemonics, measuring, and a look at item painting on this system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "controls/BCMenu.h"
#include "controls/BCMenuMemDC.h"
#include "controls/MenuStyle.h"
#include "controls_test_ids.h"

namespace {

// --- Probes and colours ----------------------------------------------------------

TEST(MenuStyleTest, BlendTowardWhite)
{
    struct Case {
        COLORREF color;
        double factor;
        COLORREF expected;
    };
    // Each channel moves toward 255 by the factor and the fraction is cut: 100 + 155 * 0.5 = 177.5
    // gives 177. A factor of 1 gives white; 0 and values outside 0 to 1 return the colour
    // unchanged instead of clamping, so 1.5 does not give white. The fourth case shows that the
    // high byte of the COLORREF is dropped.
    const Case cases[] = {
        {RGB(100, 50, 0), 0.5, RGB(177, 152, 127)},
        {RGB(100, 50, 0), 1.0, RGB(255, 255, 255)},
        {RGB(10, 20, 30), 0.3, RGB(83, 90, 97)},
        {0x02000000 | RGB(10, 20, 30), 0.5, RGB(132, 137, 142)},
        {RGB(100, 50, 0), 0.0, RGB(100, 50, 0)},
        {RGB(100, 50, 0), 1.5, RGB(100, 50, 0)},
        {RGB(100, 50, 0), -0.2, RGB(100, 50, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, BlendTowardWhite(c.color, c.factor)) << std::hex << c.color << " " << c.factor;
}

TEST(MenuStyleTest, OsGenerationFromVersions)
{
    struct Case {
        bool win9xFamily;
        DWORD major;
        DWORD minor;
        int expected;
    };
    // On the NT side 4.0, 5.0 and 5.1 have values of their own and the later versions tried share
    // kOsNtOther. On the 9x side 4.10 and 4.90 stand apart, 4.0 is kOsWin95Other and major version
    // 3 is kOsWin3.
    const Case cases[] = {
        {false, 4, 0, kOsNt4},      {false, 5, 0, kOsWin2000},  {false, 5, 1, kOsWinXp},
        {false, 5, 2, kOsNtOther},  {false, 6, 1, kOsNtOther},  {false, 10, 0, kOsNtOther},
        {true, 4, 10, kOsWin98},    {true, 4, 90, kOsWinMe},    {true, 4, 0, kOsWin95Other},
        {true, 3, 10, kOsWin3},
    };
    for (const Case& c : cases) {
        OSVERSIONINFOA version{};
        version.dwMajorVersion = c.major;
        version.dwMinorVersion = c.minor;
        // Packs the number as GetVersion returns it: major in the low byte, minor in the next, and
        // the top bit set for the 9x family. Windows Me, 4.90, becomes 0x80005A04. The version
        // structure keeps its platform field at zero, so the family can be told from this top bit
        // alone.
        const DWORD getVersion = (c.win9xFamily ? 0x80000000u : 0u) | (c.minor << 8) | c.major;
        EXPECT_EQ(c.expected, OsGenerationFromVersion(getVersion, version)) << c.major << "." << c.minor;
    }
}

TEST(MenuStyleTest, ThisSystemIsALaterNtWithClassicMenus)
{
    // These probes look at the machine the tests run on. The measuring and painting tests further
    // down expect the classic look, so if one of these lines fails, look here before searching
    // those tests.
    EXPECT_EQ(kOsNtOther, DetectOsGeneration());
    EXPECT_FALSE(HasThreeDimensionalMenus());
    EXPECT_FALSE(IsThemedXp());
    EXPECT_FALSE(UseFlatStyle());
}

TEST(MenuStyleTest, ClassicThemeFileNames)
{
    struct Case {
        const wchar_t* path;
        bool classic;
    };
    // The decision rests on the last part of the path, without regard to case. The full name has
    // to match: an added ".bak" or a missing "Windows " is enough to say no, and an empty or null
    // path is simply not classic.
    const Case cases[] = {
        {L"C:\\Windows\\Resources\\Themes\\Windows Classic.theme", true},
        {L"C:\\WINDOWS\\RESOURCES\\THEMES\\WINDOWS CLASSIC.THEME", true},
        {L"windows classic.theme", true},
        {L"C:\\Windows\\Resources\\Themes\\Luna.theme", false},
        {L"Windows Classic.theme.bak", false},
        {L"Classic.theme", false},
        {L"", false},
        {nullptr, false},
    };
    // The failure text shows the path's length rather than the path, with 0 for the null case,
    // which must not be turned into a std::wstring.
    for (const Case& c : cases)
        EXPECT_EQ(c.classic, IsClassicThemeFile(c.path)) << (c.path ? std::wstring(c.path).size() : 0);
}

// Sets the current theme's default value for the test's lifetime and
// restores what was there.
class ThemeKeyTest : public ::testing::Test {
protected:
    // This is the real key of the user running the tests, not a copy, which is why the fixture
    // saves and restores it.
    static constexpr wchar_t kKey[] = L"Software\\Microsoft\\Plus!\\Themes\\Current";

    void SetUp() override
    {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
            m_existed = true;
            wchar_t value[300] = {};
            // One character is held back from the buffer size. The registry may return a string
            // without its terminator, and the zeroed last element then still ends it.
            DWORD size = sizeof(value) - sizeof(wchar_t);
            auto* bytes = reinterpret_cast<BYTE*>(value);
            if (::RegQueryValueExW(key, nullptr, nullptr, nullptr, bytes, &size) == ERROR_SUCCESS)
                m_saved = value;
            ::RegCloseKey(key);
        }
    }
    void TearDown() override
    {
        // A key that was there before gets its saved value back; one that the test created is
        // removed, so the user's registry does not gain a key.
        if (m_existed)
            Write(m_saved.c_str());
        else
            ::RegDeleteKeyW(HKEY_CURRENT_USER, kKey);
    }

    // Creates the key if it is missing and otherwise opens it, so the tests need no theme key
    // beforehand. The function returns void because ASSERT_EQ needs that; a failed assert leaves
    // this function but not its caller.
    static void Write(const wchar_t* value)
    {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                                   nullptr));
        ::RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                         static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
    }

    bool m_existed = false;
    std::wstring m_saved;
};

TEST_F(ThemeKeyTest, ReadsTheCurrentThemeFromTheRegistry)
{
    // The variable %WinDir% is stored as plain REG_SZ text and stays unexpanded. That does no
    // harm, as the answer depends on the file name at the end, here in mixed case on purpose.
    Write(L"%WinDir%\\Resources\\Themes\\windows CLASSIC.theme");
    EXPECT_TRUE(ReadClassicDesktopTheme());
    Write(L"%WinDir%\\Resources\\Themes\\Aero.theme");
    EXPECT_FALSE(ReadClassicDesktopTheme());
    ::RegDeleteKeyW(HKEY_CURRENT_USER, kKey);
    // With the key gone there is no theme name to read, and the answer falls back to false.
    EXPECT_FALSE(ReadClassicDesktopTheme());
}

// --- Items and records -------------------------------------------------------------

BCMenuData* RecordAt(const CMenu& menu, UINT position)
{
    // An owner-drawn item carries a pointer to its BCMenuData as item data, and this fetches it by
    // position. The structure starts zeroed, so a position without an item yields null. The record
    // is not the caller's to free.
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    ::GetMenuItemInfoW(menu.m_hMenu, position, TRUE, &info);
    return reinterpret_cast<BCMenuData*>(info.dwItemData);
}

TEST(BCMenuTest, IdZeroMakesAnOwnerDrawnSeparator)
{
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    struct Case {
        UINT flags;
        UINT recordFlags;
    };
    // Id 0 makes a separator whatever text or state flags are passed. Checked and grayed are
    // dropped from the record, while MF_BYPOSITION is carried over.
    const Case cases[] = {
        {MF_STRING, MF_SEPARATOR | MF_OWNERDRAW},
        {MF_CHECKED | MF_GRAYED, MF_SEPARATOR | MF_OWNERDRAW},
        {MF_BYPOSITION, MF_SEPARATOR | MF_OWNERDRAW | MF_BYPOSITION},
    };
    // Items are appended one after the other to the same menu, so the position counts along with
    // the cases.
    UINT position = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(menu.AppendItem(L"text", c.flags, 0));
        const UINT state = menu.GetMenuState(position, MF_BYPOSITION);
        EXPECT_TRUE(state & MF_SEPARATOR) << c.flags;
        EXPECT_TRUE(state & MF_OWNERDRAW) << c.flags;
        EXPECT_EQ(c.recordFlags, RecordAt(menu, position)->flags) << c.flags;
        ++position;
    }
}

TEST(BCMenuTest, ItemsKeepTheirRecords)
{
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendItem(L"&Open", MF_STRING, ID_CTL_OPEN));
    const BCMenuData* record = RecordAt(menu, 0);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(std::wstring(L"&Open"), std::wstring(record->text));
    // MF_STRING is 0, so what this really checks is that owner drawing was added and nothing else.
    // Windows does not keep the text for such an item, which is why the record has to.
    EXPECT_EQ(static_cast<UINT>(MF_STRING | MF_OWNERDRAW), record->flags);
    EXPECT_EQ(static_cast<UINT_PTR>(ID_CTL_OPEN), record->commandId);

    CString text;
    EXPECT_TRUE(menu.GetItemText(0, text, MF_BYPOSITION));
    EXPECT_EQ(std::wstring(L"&Open"), std::wstring(text));
    // A position past the end and a command that is not in the menu both return FALSE instead of
    // an empty text.
    EXPECT_FALSE(menu.GetItemText(1, text, MF_BYPOSITION));
    EXPECT_TRUE(menu.GetItemText(ID_CTL_OPEN, text, MF_BYCOMMAND));
    EXPECT_FALSE(menu.GetItemText(ID_CTL_EXIT, text, MF_BYCOMMAND));
}

// --- Shared images ----------------------------------------------------------------

// The colour of the middle of a shared image drawn on white.
COLORREF SharedImageCentre(int index)
{
    // The image list is shared by the menus and may not exist yet; CLR_INVALID then makes the
    // colour comparison fail rather than the drawing crash.
    CImageList* shared = bcmenu_detail::SharedImageList();
    if (!shared)
        return CLR_INVALID;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 16;
    // A negative height makes the bitmap top-down. At 32 bits the pixels read back exactly,
    // whatever colour depth the display has.
    info.bmiHeader.biHeight = -15;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    // The image is drawn with transparency, so the ground is filled first; otherwise the pixels it
    // leaves out would not have a known colour.
    dc.FillSolidRect(0, 0, 16, 15, RGB(255, 255, 255));
    shared->Draw(&dc, index, CPoint(0, 0), ILD_TRANSPARENT);
    // The pixel must be read before the old bitmap goes back into the DC. That swap in turn has to
    // precede the deletion, since a bitmap still selected into a DC cannot be deleted.
    const COLORREF centre = dc.GetPixel(8, 7);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    return centre;
}

TEST(BCMenuImagesTest, ToolbarImagesAreSharedByCommand)
{
    BCMenu first;
    BCMenu second;
    ASSERT_TRUE(first.CreatePopupMenu());
    ASSERT_TRUE(second.CreatePopupMenu());

    ASSERT_TRUE(first.AppendItem(L"&Open", MF_STRING, ID_CTL_OPEN, IDR_CTL_TOOLS));
    // The list outlives a single menu, so the first index is not assumed to be 0 and the later
    // ones are given relative to it. The + 1 and + 2 below hold because Open, Save and Find get
    // their images in this order.
    const int open = RecordAt(first, 0)->sharedImageIndex;
    ASSERT_GE(open, 0);
    EXPECT_EQ(open, BCMenu::FindSharedImage(ID_CTL_OPEN));
    // Red is the toolbar's first image and blue its second. The colours prove which picture was
    // stored, which the indexes alone would not.
    EXPECT_EQ(RGB(255, 0, 0), SharedImageCentre(open));

    // The same command again replaces its image instead of adding one.
    ASSERT_TRUE(second.AppendItem(L"&Open", MF_STRING, ID_CTL_OPEN, IDR_CTL_TOOLS));
    EXPECT_EQ(open, RecordAt(second, 0)->sharedImageIndex);

    // The toolbar's separator does not count: Save is the second image.
    ASSERT_TRUE(first.AppendItem(L"&Save", MF_STRING, ID_CTL_SAVE, IDR_CTL_TOOLS));
    EXPECT_EQ(open + 1, RecordAt(first, 1)->sharedImageIndex);
    EXPECT_EQ(RGB(0, 0, 255), SharedImageCentre(open + 1));
    EXPECT_FALSE(BCMenu::HasImageVariants(open));

    // A command missing from the toolbar takes its first image.
    ASSERT_TRUE(first.AppendItem(L"&Find", MF_STRING, ID_CTL_FIND, IDR_CTL_TOOLS));
    EXPECT_EQ(open + 2, RecordAt(first, 2)->sharedImageIndex);
    // Find gets a slot of its own with a copy of the red picture; it does not point at Open's
    // slot.
    EXPECT_EQ(RGB(255, 0, 0), SharedImageCentre(open + 2));

    // Without an image resource an item finds its command's image.
    ASSERT_TRUE(second.AppendItem(L"&Save", MF_STRING, ID_CTL_SAVE));
    EXPECT_EQ(open + 1, RecordAt(second, 1)->sharedImageIndex);
}

TEST(BCMenuImagesTest, MissingImageResourceLeavesNoImage)
{
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // A missing image resource does not stop the item from being added. It stays without an image,
    // index -1, and the command gets no entry in the shared list.
    ASSERT_TRUE(menu.AppendItem(L"E&xit", MF_STRING, ID_CTL_EXIT, IDR_CTL_MISSING));
    EXPECT_EQ(-1, RecordAt(menu, 0)->sharedImageIndex);
    EXPECT_EQ(-1, BCMenu::FindSharedImage(ID_CTL_EXIT));
}

// --- Loading ------------------------------------------------------------------------

class LoadedMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_menu.LoadFromResource(IDR_CTL_MENU));
        // FromHandlePermanent finds just those wrappers that were attached to the handle, where
        // FromHandle would make up a temporary CMenu. Together with the class check, this makes
        // the static_cast below valid. The popup belongs to m_menu, so m_file must not be used
        // after DestroyAll.
        CMenu* file = CMenu::FromHandlePermanent(::GetSubMenu(m_menu.m_hMenu, 0));
        ASSERT_NE(nullptr, file);
        ASSERT_TRUE(file->IsKindOf(RUNTIME_CLASS(BCMenu)));
        m_file = static_cast<BCMenu*>(file);
    }

    // Measures with the menu font, as the alignment of accelerators is a matter of pixels and not
    // of characters. An ampersand counts as a character here, so compared texts must both contain
    // theirs.
    static int TextWidth(const CString& text)
    {
        CFont font;
        bcmenu_detail::CreateMenuFont(font);
        CClientDC dc(CWnd::GetDesktopWindow());
        CFont* old = dc.SelectObject(&font);
        const int width = dc.GetTextExtent(text).cx;
        dc.SelectObject(old);
        return width;
    }

    BCMenu m_menu;
    BCMenu* m_file = nullptr;
};

TEST_F(LoadedMenuTest, MenuBarItemsAreTextAndPopupsOwnerDrawn)
{
    ASSERT_EQ(2, m_menu.GetMenuItemCount());
    CString text;
    m_menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(L"&File"), std::wstring(text));
    m_menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(L"&Help"), std::wstring(text));
    // Items on the menu bar stay ordinary text items, so GetMenuString can read them. Items inside
    // the popup are owner-drawn and are read through GetItemText and their records.
    EXPECT_FALSE(m_menu.GetMenuState(1, MF_BYPOSITION) & MF_OWNERDRAW);
    EXPECT_EQ(static_cast<UINT>(ID_CTL_HELP), m_menu.GetMenuItemID(1));

    EXPECT_TRUE(BCMenu::IsOwnMenu(m_file->m_hMenu));
    // The five are Open, Save As, a separator, the Recent popup and Exit. Find is not among them,
    // so the lookup by command below has to go down another level.
    ASSERT_EQ(5, m_file->GetMenuItemCount());
    for (UINT position = 0; position < 5; ++position)
        EXPECT_TRUE(m_file->GetMenuState(position, MF_BYPOSITION) & MF_OWNERDRAW) << position;
    EXPECT_TRUE(m_file->GetMenuState(2, MF_BYPOSITION) & MF_SEPARATOR);

    // Items are found by command through the nested popups.
    EXPECT_TRUE(m_menu.GetItemText(ID_CTL_FIND, text, MF_BYCOMMAND));
    EXPECT_EQ(std::wstring(L"&Find"), std::wstring(text));
    EXPECT_TRUE(m_menu.GetItemText(ID_CTL_EXIT, text, MF_BYCOMMAND));
    EXPECT_EQ(std::wstring(L"E&xit"), std::wstring(text));
}

TEST_F(LoadedMenuTest, AcceleratorsStartInOneColumn)
{
    // The widest label plus one space sets the column where accelerators begin. The separator
    // takes part as an empty text.
    int widest = 0;
    for (const wchar_t* label : {L"&Open", L"Save &As...", L"", L"&Recent", L"E&xit"})
        widest = std::max(widest, TextWidth(CString(label) + L" "));

    for (UINT id : {ID_CTL_OPEN, ID_CTL_SAVE}) {
        CString text;
        ASSERT_TRUE(m_menu.GetItemText(id, text, MF_BYCOMMAND));
        const int tab = text.Find(L'\t');
        ASSERT_GT(tab, 0);
        // The part before the tab is the label padded with spaces. It must be at least as wide as
        // the column, and one space less must fall short, so the padding is the smallest that
        // reaches it.
        const CString label = text.Left(tab);
        EXPECT_EQ(L' ', label[label.GetLength() - 1]) << id;
        EXPECT_GE(TextWidth(label), widest) << id;
        EXPECT_LT(TextWidth(label.Left(label.GetLength() - 1)), widest) << id;
    }
    CString open;
    m_menu.GetItemText(ID_CTL_OPEN, open, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(L"\tCtrl+O"), std::wstring(open.Mid(open.Find(L'\t'))));
}

TEST_F(LoadedMenuTest, DestroyingForgetsThePopups)
{
    // The handles are taken before the menu is destroyed, because the popup object may be gone
    // afterwards. IsOwnMenu is then asked about the bare handle values, including that of the
    // nested popup.
    const HMENU file = m_file->m_hMenu;
    const HMENU recent = ::GetSubMenu(file, 3);
    ASSERT_TRUE(BCMenu::IsOwnMenu(recent));
    m_menu.DestroyAll();
    EXPECT_FALSE(BCMenu::IsOwnMenu(file));
    EXPECT_FALSE(BCMenu::IsOwnMenu(recent));
    EXPECT_EQ(nullptr, m_menu.m_hMenu);
    // A failed load must report FALSE on a menu that has already been emptied.
    EXPECT_FALSE(m_menu.LoadFromResource(IDR_CTL_MISSING));
}

TEST_F(LoadedMenuTest, MnemonicsFindTheirItem)
{
    struct Case {
        wchar_t ch;
        UINT flags;
        LRESULT expected;
    };
    // The result holds the item's position in the low word and MNC_EXECUTE in the high word. The
    // letter after the ampersand counts, not the first one: "a" finds "Save &As..." at position 1.
    // An unknown letter, or flags without MF_POPUP, gives 0.
    const Case cases[] = {
        {L'x', MF_POPUP, MAKELRESULT(4, MNC_EXECUTE)}, {L'X', MF_POPUP, MAKELRESULT(4, MNC_EXECUTE)},
        {L'a', MF_POPUP, MAKELRESULT(1, MNC_EXECUTE)}, {L'o', MF_POPUP, MAKELRESULT(0, MNC_EXECUTE)},
        {L'q', MF_POPUP, 0},                           {L'x', 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, BCMenu::OnMenuChar(c.ch, c.flags, m_file)) << static_cast<char>(c.ch) << c.flags;

    // This menu does hold an item with the mnemonic x, so the 0 comes from its being a plain
    // CMenu.
    CMenu plain;
    plain.CreatePopupMenu();
    plain.AppendMenu(MF_STRING, ID_CTL_EXIT, L"E&xit");
    EXPECT_EQ(0, BCMenu::OnMenuChar(L'x', MF_POPUP, &plain));
}

TEST_F(LoadedMenuTest, ItemsAddedPastTheClassAreTakenIn)
{
    ::AppendMenuW(m_file->m_hMenu, MF_STRING, ID_CTL_HELP, L"&Zoom");
    // The item was appended straight through Windows, so it has no record yet. This call takes it
    // in as well as finding it, which is why the owner-draw state is checked afterwards and not
    // before.
    EXPECT_EQ(MAKELRESULT(5, MNC_EXECUTE), BCMenu::OnMenuChar(L'z', MF_POPUP, m_file));
    EXPECT_TRUE(m_file->GetMenuState(5, MF_BYPOSITION) & MF_OWNERDRAW);
    // The owner-drawn items keep their texts.
    EXPECT_EQ(MAKELRESULT(4, MNC_EXECUTE), BCMenu::OnMenuChar(L'x', MF_POPUP, m_file));
    CString text;
    EXPECT_TRUE(m_file->GetItemText(ID_CTL_EXIT, text, MF_BYCOMMAND));
    EXPECT_EQ(std::wstring(L"E&xit"), std::wstring(text));
    // Taking in the new item goes over a menu that also contains a popup; position 3 must still
    // open its submenu.
    EXPECT_TRUE(m_file->GetMenuState(3, MF_BYPOSITION) & MF_POPUP);
}

TEST_F(LoadedMenuTest, MeasuresItemsInTheClassicStyle)
{
    MEASUREITEMSTRUCT separator{};
    separator.CtlType = ODT_MENU;
    separator.itemData = reinterpret_cast<ULONG_PTR>(RecordAt(*m_file, 2));
    m_file->MeasureItem(&separator);
    EXPECT_EQ(0u, separator.itemWidth);
    // Half the height of a normal item: with a system menu height of 20 this is max(10, 9) = 10.
    // The 15 + 4 is the image height with its margin, cut to 9 by whole-number division.
    EXPECT_EQ(static_cast<UINT>(std::max(::GetSystemMetrics(SM_CYMENU) / 2, (15 + 4) / 2)), separator.itemHeight);

    const BCMenuData* exit = RecordAt(*m_file, 4);
    MEASUREITEMSTRUCT item{};
    item.CtlType = ODT_MENU;
    item.itemData = reinterpret_cast<ULONG_PTR>(exit);
    m_file->MeasureItem(&item);
    // Without three-dimensional menus the DC keeps its own font.
    HDC desktop = ::GetDC(nullptr);
    SIZE size{};
    ::GetTextExtentPoint32W(desktop, exit->text, exit->text.GetLength(), &size);
    ::ReleaseDC(nullptr, desktop);
    // The width is the record's text, ampersand included, plus 33 pixels: twice the 16 of the
    // image width and 1 more.
    EXPECT_EQ(static_cast<UINT>(size.cx + 2 * 16 + 1), item.itemWidth);
    // An item is at least 19 pixels high so that a 15-pixel image fits, even where the system's
    // menu height is smaller.
    EXPECT_EQ(static_cast<UINT>(std::max(::GetSystemMetrics(SM_CYMENU), 15 + 4)), item.itemHeight);
}

// --- Painting -----------------------------------------------------------------------

// A white 32-bit canvas to paint menu items on.
class Canvas {
public:
    // Keeps the bitmap that came with the DC, so that the destructor can put it back before
    // deleting its own. The white ground lets a test see where nothing was painted.
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_dc.CreateCompatibleDC(nullptr);
        m_old = ::SelectObject(m_dc, m_bitmap);
        m_dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
    ~Canvas()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
    }

    CDC& DC() { return m_dc; }
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }

    // Builds the request Windows would send for a menu item. For menus hwndItem holds the menu
    // handle, not a window, and the item's rectangle is the whole canvas, so canvas coordinates
    // are item coordinates.
    DRAWITEMSTRUCT Request(HMENU menu, UINT id, const BCMenuData* record, UINT state)
    {
        DRAWITEMSTRUCT request{};
        request.CtlType = ODT_MENU;
        request.itemID = id;
        request.itemState = state;
        request.hwndItem = reinterpret_cast<HWND>(menu);
        request.hDC = m_dc;
        request.rcItem = RECT{0, 0, m_width, m_height};
        request.itemData = reinterpret_cast<ULONG_PTR>(record);
        return request;
    }

private:
    int m_width;
    int m_height;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    CDC m_dc;
};

class MenuPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_menu.CreatePopupMenu());
        // The tests use these by position: 0 has no image, 1 has the red toolbar image, and 2
        // becomes a separator because its id is 0.
        m_menu.AppendItem(L"Plain", MF_STRING, ID_CTL_EXIT);
        m_menu.AppendItem(L"&Open", MF_STRING, ID_CTL_OPEN, IDR_CTL_TOOLS);
        m_menu.AppendItem(L"", MF_STRING, 0);
    }

    void Paint(Canvas& canvas, UINT position, UINT state)
    {
        // Drawing goes directly to DrawItem with the item's own record, so no menu has to open on
        // screen.
        const UINT id = m_menu.GetMenuItemID(static_cast<int>(position));
        DRAWITEMSTRUCT request = canvas.Request(m_menu.m_hMenu, id, RecordAt(m_menu, position), state);
        m_menu.DrawItem(&request);
    }

    BCMenu m_menu;
    const COLORREF m_highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF m_menuColor = ::GetSysColor(COLOR_MENU);
    const COLORREF m_text = ::GetSysColor(COLOR_MENUTEXT);
};

TEST_F(MenuPaintTest, SelectionBarSparesTheImageColumn)
{
    Canvas plain(200, 20);
    Paint(plain, 0, ODS_SELECTED);
    // Without an image the selection bar runs across the full width, from x = 1 to the last
    // column.
    EXPECT_EQ(m_highlight, plain.At(1, 10));
    EXPECT_EQ(m_highlight, plain.At(199, 10));

    Canvas image(200, 20);
    Paint(image, 1, ODS_SELECTED);
    EXPECT_NE(m_highlight, image.At(1, 10));
    // With an image the bar leaves the left column free and is in place by x = 21, the 16 of the
    // image width plus 5.
    EXPECT_EQ(m_highlight, image.At(16 + 5, 10));
    EXPECT_EQ(m_highlight, image.At(199, 10));
    // The image itself, inside its box.
    EXPECT_EQ(RGB(255, 0, 0), image.At(2 + 8, 2 + 7));

    Canvas rest(200, 20);
    Paint(rest, 0, 0);
    EXPECT_EQ(m_menuColor, rest.At(1, 10));
    EXPECT_EQ(m_menuColor, rest.At(199, 10));
}

TEST_F(MenuPaintTest, CheckedItemWithoutImageShowsTickOrRadioDot)
{
    // Tick strokes run down from (5, 8) to (11, 6) and miss (8, 8); the dot
    // (6..11, 6..11) covers it.
    Canvas tick(200, 20);
    // The item has neither an image nor a check bitmap of its own, and so gets the tick.
    Paint(tick, 0, ODS_CHECKED);
    EXPECT_EQ(m_text, tick.At(5, 8));
    EXPECT_EQ(m_text, tick.At(11, 6));
    EXPECT_NE(m_text, tick.At(8, 8));

    CBitmap checkBitmap;
    // The bitmap's bits are left unset. What matters is that the item has a checked bitmap at all:
    // that turns the tick into the dot, and the dot is drawn in the text colour.
    checkBitmap.CreateBitmap(13, 13, 1, 1, nullptr);
    ::SetMenuItemBitmaps(m_menu.m_hMenu, ID_CTL_EXIT, MF_BYCOMMAND, nullptr, checkBitmap);
    Canvas dot(200, 20);
    Paint(dot, 0, ODS_CHECKED);
    EXPECT_EQ(m_text, dot.At(8, 8));
    EXPECT_EQ(m_text, dot.At(9, 9));
    EXPECT_NE(m_text, dot.At(5, 8));
}

TEST_F(MenuPaintTest, SeparatorIsAnEtchedLineAcrossTheMiddle)
{
    // In a height of 10 the middle is row 5: the shadow line lies there with the highlight
    // directly below it, and the rest is menu colour.
    Canvas canvas(120, 10);
    Paint(canvas, 2, 0);
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), canvas.At(60, 5));
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), canvas.At(60, 6));
    EXPECT_EQ(m_menuColor, canvas.At(60, 2));
}

TEST(BCMenuMemDCTest, DrawingLandsOnTheTargetWhenDone)
{
    Canvas target(60, 40);
    // Right and bottom are exclusive, so the last painted pixel is (39, 24) while (40, 25) stays
    // white.
    const CRect area(10, 5, 40, 25);
    {
        // Drawing uses the target's own coordinates but goes to a bitmap in memory. The copy to
        // the target happens when the object is destroyed, so the inner block is what makes the
        // result appear.
        BCMenuMemDC memory(&target.DC(), area);
        memory.FillSolidRect(&area, RGB(255, 0, 0));
        EXPECT_EQ(RGB(255, 255, 255), target.At(20, 10));
    }
    EXPECT_EQ(RGB(255, 0, 0), target.At(10, 5));
    EXPECT_EQ(RGB(255, 0, 0), target.At(39, 24));
    EXPECT_EQ(RGB(255, 255, 255), target.At(40, 25));
    EXPECT_EQ(RGB(255, 255, 255), target.At(9, 5));
}

TEST(BCMenuPaintPartsTest, EmbossedImageShowsShadowWithHighlightEdge)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF background = RGB(250, 250, 250);
    CClientDC screen(nullptr);
    CBitmap image;
    // The bitmap is made from the screen DC. A fresh memory DC holds a one-bit bitmap, and one
    // compatible with it would lose the colours.
    image.CreateCompatibleBitmap(&screen, 16, 15);
    {
        // The block deselects the image and ends the DC before painting begins, since a bitmap can
        // be selected into just one DC at a time.
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* old = dc.SelectObject(&image);
        dc.FillSolidRect(0, 0, 16, 15, face);
        // A 6 by 6 square covering pixels 4 to 9, on the button face colour that counts as empty
        // when embossed.
        dc.FillSolidRect(4, 4, 6, 6, RGB(255, 0, 0));
        dc.SelectObject(old);
    }
    Canvas target(30, 30);
    BCMenu::PaintEmbossed(&target.DC(), 5, 5, 16, 15, image, 0, 0, background);

    // Painted at (5, 5), the square turns to shadow from its first pixel to its last. The
    // highlight is the same shape moved one pixel right and down, so it shows at (10, 10), just
    // past the corner. Face-coloured pixels take the given background.
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), target.At(5 + 4, 5 + 4));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), target.At(5 + 9, 5 + 9));
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), target.At(5 + 10, 5 + 10));
    EXPECT_EQ(background, target.At(5 + 1, 5 + 1));
    EXPECT_EQ(background, target.At(5 + 12, 5 + 4));
}

} // namespace
