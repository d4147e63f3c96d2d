// Menus: building and reading items, the handle maps, loading in the UI
// language, popup tracking, and owner-drawn items measured and drawn
// through the menu's object while the popup is up.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "controls_test_resources.h"
#include "framework/Gdi.h"
#include "framework/HandleMap.h"
#include "framework/Menu.h"
#include "framework/ModuleState.h"
#include "framework/Wnd.h"

namespace {

// Builds a menu with Open at position 0, a separator at 1, a greyed Save at 2 and a popup at 3,
// then reads it both by command ID and by position.
TEST(Menu, ItemsAreAppendedModifiedAndRead)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_TRUE(menu.AppendMenu(MF_STRING, 100, L"&Open\tCtrl+O"));
    EXPECT_TRUE(menu.AppendMenu(MF_SEPARATOR));
    EXPECT_TRUE(menu.AppendMenu(MF_STRING | MF_GRAYED, 101, L"Save"));
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, 200, L"Inner");
    // With MF_POPUP the ID argument carries the handle of the popup instead of a command.
    EXPECT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.m_hMenu), L"More"));

    EXPECT_EQ(menu.GetMenuItemCount(), 4);
    EXPECT_EQ(menu.GetMenuItemID(0), 100u);
    EXPECT_EQ(menu.GetMenuItemID(1), 0u);
    // A popup item has no command ID and answers -1, whereas the separator above answers 0.
    EXPECT_EQ(menu.GetMenuItemID(3), static_cast<UINT>(-1));
    EXPECT_EQ(menu.GetMenuState(101, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(menu.GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    // A missing item also gives -1. That value has all bits set, so it would pass a test for a
    // single flag such as MF_GRAYED and has to be ruled out first.
    EXPECT_EQ(menu.GetMenuState(999, MF_BYCOMMAND), static_cast<UINT>(-1));

    CString text;
    // The length leaves out the null: 5 for "&Open", 1 for the tab and 6 for "Ctrl+O" make 12.
    EXPECT_EQ(menu.GetMenuString(100, text, MF_BYCOMMAND), 12);
    EXPECT_EQ(text, L"&Open\tCtrl+O");
    WCHAR buffer[5]{};
    // The size counts the null, so a buffer of 5 holds 4 characters.
    EXPECT_EQ(menu.GetMenuString(0, buffer, 5, MF_BYPOSITION), 4); // cut to the buffer
    EXPECT_STREQ(buffer, L"&Ope");
    // The string still holds the Open text from above, so this shows that a failed lookup empties
    // it.
    EXPECT_EQ(menu.GetMenuString(999, text, MF_BYCOMMAND), 0);
    EXPECT_TRUE(text.IsEmpty());

    // The ID changes along with the text, so the item is 102 from here on.
    EXPECT_TRUE(menu.ModifyMenu(100, MF_BYCOMMAND | MF_STRING, 102, L"Reopen"));
    EXPECT_EQ(menu.GetMenuItemID(0), 102u);
    // CheckMenuItem returns the state before the call, so ticking gives unchecked and clearing
    // gives checked.
    EXPECT_EQ(menu.CheckMenuItem(102, MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
    EXPECT_EQ(menu.CheckMenuItem(102, MF_UNCHECKED), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(menu.CheckMenuItem(999, MF_CHECKED), static_cast<UINT>(-1));
    EXPECT_TRUE(menu.SetDefaultItem(2, TRUE));
    // Position 2 is the greyed Save item. Without GMDI_USEDISABLED a disabled default item is not
    // reported.
    EXPECT_EQ(::GetMenuDefaultItem(menu, TRUE, GMDI_USEDISABLED), 2u);

    // The popup belongs to the menu now; the sub-menu object lets it go.
    sub.Detach();
}

TEST(Menu, SubMenusComeBackAsTheirObjectOrATemporaryWrapper)
{
    CMenu menu;
    menu.CreateMenu();
    CMenu owned;
    owned.CreatePopupMenu();
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(owned.m_hMenu), L"Owned");
    HMENU loose = ::CreatePopupMenu();
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(loose), L"Loose");
    menu.AppendMenu(MF_STRING, 5, L"Item");

    // This popup belongs to a CMenu object, so the handle map has to give that same object back.
    EXPECT_EQ(menu.GetSubMenu(0), &owned);
    CMenu* wrapper = menu.GetSubMenu(1);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->m_hMenu, loose);
    // The wrapper is temporary, so the lookup of permanent objects must not find it.
    EXPECT_EQ(CMenu::FromHandlePermanent(loose), nullptr);
    EXPECT_EQ(menu.GetSubMenu(2), nullptr);
    EXPECT_EQ(CMenu::FromHandlePermanent(menu), &menu);

    // Idle clean-up drops the wrapper, not the menu.
    AfxDeleteTempMaps();
    EXPECT_TRUE(::IsMenu(loose));
    owned.Detach(); // destroyed with its parent menu
}

TEST(Menu, DestructorDestroysTheMenuAndDetachKeepsIt)
{
    HMENU destroyed = nullptr;
    HMENU kept = nullptr;
    {
        CMenu first;
        first.CreatePopupMenu();
        // This copies the handle only. `first` still owns the menu and destroys it at the end of
        // the block.
        destroyed = first;
        CMenu second;
        second.CreatePopupMenu();
        kept = second.Detach();
        EXPECT_EQ(CMenu::FromHandlePermanent(kept), nullptr);
        // After Detach the object holds no menu, so there is nothing to destroy and the answer is
        // FALSE.
        EXPECT_FALSE(second.DestroyMenu());
    }
    EXPECT_FALSE(::IsMenu(destroyed));
    EXPECT_TRUE(::IsMenu(kept));
    ::DestroyMenu(kept);

    CMenu* volatile none = nullptr; // hidden from the compiler, as at run time
    EXPECT_EQ(none->GetSafeHmenu(), nullptr);
}

struct LanguageCase {
    LANGID language;
    LPCWSTR popupText;
    LPCWSTR firstItem;
};

// The UI language is shared by the whole program. It is saved before and put back after each case,
// so that later tests run in the language they expect.
class MenuLanguage : public testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override { m_previous = AfxGetUILanguage(); }
    void TearDown() override { AfxSetUILanguage(m_previous); }

    LANGID m_previous = 0;
};

TEST_P(MenuLanguage, LoadsTheMenuOfTheSelectedLanguage)
{
    // The language has to be set before LoadMenu, which picks the resource at the moment of
    // loading.
    AfxSetUILanguage(GetParam().language);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_CT_MENU));
    CString text;
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, GetParam().popupText);
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMenuItemCount(), 4);
    // The command IDs are the same in both languages and only the texts differ, so the item can be
    // looked up by ID.
    file->GetMenuString(ID_CT_OPEN, text, MF_BYCOMMAND);
    EXPECT_EQ(text, GetParam().firstItem);
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuLanguage,
                         testing::Values(LanguageCase{MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"&File",
                                                      L"&Open\tCtrl+O"},
                                         LanguageCase{MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED),
                                                      L"文件(&F)", L"打开(&O)"}));

TEST(Menu, MissingResourceLoadsNothing)
{
    CMenu menu;
    EXPECT_FALSE(menu.LoadMenu(IDD_CT_STANDARD)); // a dialog, not a menu
    EXPECT_EQ(menu.m_hMenu, nullptr);
}

// A popup of owner-drawn items that notes what it was asked.
class OwnerDrawnMenu : public CMenu {
public:
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override
    {
        // Called before the popup is shown, to learn the size of each item. The height set here,
        // 22, is the one the test looks for in the rectangles passed to DrawItem.
        m_measured.push_back(lpMeasureItemStruct->itemID);
        lpMeasureItemStruct->itemWidth = 120;
        lpMeasureItemStruct->itemHeight = 22;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        // The structure is copied because it is valid only during the call. The DC handle in the
        // copy must not be used later.
        m_drawn.push_back(*lpDrawItemStruct);
        CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
        dc->FillSolidRect(&lpDrawItemStruct->rcItem,
                          (lpDrawItemStruct->itemState & ODS_SELECTED) ? RGB(0, 0, 255) : RGB(255, 0, 0));
    }

    std::vector<UINT> m_measured;
    std::vector<DRAWITEMSTRUCT> m_drawn;
};

class MenuOwner : public testing::Test {
protected:
    void SetUp() override
    {
        // Hidden: the menu needs an owner for its messages, not a visible one.
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 10, 10, 60, 40, nullptr, nullptr));
    }
    void TearDown() override { m_owner.DestroyWindow(); }

    // Keys the menu loop will read once the popup is up.
    void QueueKeys(std::initializer_list<UINT> keys)
    {
        // The keys are posted before the popup is opened, because TrackPopupMenu does not return
        // until the menu closes. They wait in the queue for its message loop.
        for (UINT key : keys)
            ui_test::PostKeyDown(m_owner, key);
    }

    CWnd m_owner;
};

TEST_F(MenuOwner, TrackedPopupReturnsTheChosenCommand)
{
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, ID_CT_OPEN, L"Open");
    popup.AppendMenu(MF_STRING, ID_CT_SAVE, L"Save");
    // The first Down highlights Open, the second Save, and Return picks it. TPM_RETURNCMD makes
    // the ID the return value instead of sending a command to the owner.
    QueueKeys({VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 20, 20, &m_owner), ID_CT_SAVE);

    // Escape closes the popup with nothing chosen, which is reported as 0.
    QueueKeys({VK_ESCAPE});
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 20, 20, &m_owner), 0);
}

TEST_F(MenuOwner, OwnerDrawnItemsAreMeasuredAndDrawnThroughTheMenuObject)
{
    OwnerDrawnMenu popup;
    popup.CreatePopupMenu();
    // For an owner-drawn item the text argument is not a string but a value of the caller's,
    // passed back as itemData.
    popup.AppendMenu(MF_OWNERDRAW, ID_CT_OPEN, reinterpret_cast<LPCTSTR>(0x51));
    popup.AppendMenu(MF_OWNERDRAW, ID_CT_SAVE, reinterpret_cast<LPCTSTR>(0x52));
    QueueKeys({VK_DOWN, VK_RETURN});

    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 20, 20, &m_owner), ID_CT_OPEN);

    EXPECT_EQ(popup.m_measured, (std::vector<UINT>{ID_CT_OPEN, ID_CT_SAVE}));
    ASSERT_FALSE(popup.m_drawn.empty());
    // How often the items are drawn is left open. The loop therefore checks each request and looks
    // for at least one that drew Open highlighted.
    bool drewOpenSelected = false;
    for (const DRAWITEMSTRUCT& request : popup.m_drawn) {
        EXPECT_EQ(request.CtlType, static_cast<UINT>(ODT_MENU));
        // For menus, hwndItem holds the menu's handle and not a window.
        EXPECT_EQ(reinterpret_cast<HMENU>(request.hwndItem), popup.m_hMenu);
        EXPECT_EQ(request.itemData, request.itemID == ID_CT_OPEN ? 0x51u : 0x52u);
        EXPECT_EQ(request.rcItem.bottom - request.rcItem.top, 22);
        drewOpenSelected |= request.itemID == ID_CT_OPEN && (request.itemState & ODS_SELECTED);
    }
    EXPECT_TRUE(drewOpenSelected);
}

} // namespace
