// The ribbon's system button and its system menu in a frame: the recent
// files the menu lists (numbers, ampersands, pinned files' own captions and
// icons), taking back exactly its own entries when it lists them again
// (also when the site, told as a selected entry goes, lets the list go),
// the pinnable list keeping its items with their files, the button's
// double click, clicks on a pin, and where the bottom-row buttons go.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "access_fault_count.h"
#include "framework/RecentFileList.h"
#include "toolkit/commandbars/PaintManager.h"
#include "canvas.h"
#include "kept_when_gone.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/CustomizeDropSource.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/ribbon/RecentFileItem.h"
#include "toolkit/ribbon/RibbonSystemButton.h"
#include "toolkit/ribbon/RibbonSystemPopupBar.h"
#include "toolkit/ribbon/RibbonSystemRecentFileList.h"
#include "toolkit/ribbon/RibbonSystemTheme.h"
#include "UiTestSupport.h"

namespace {

// Builds a system menu with New, a recent-file list, Options and Exit on a ribbon in a real frame,
// then checks it by relisting, by mouse messages and by pixels. The list control reads its files
// from a CRecentFileList and puts one temporary entry per file right behind itself, which is why
// the tests find entries by the list's index plus one. Relisting is driven by OnCalcDynamicSize,
// or by the layout when the menu opens or goes idle. The frame records the commands it hears
// instead of running them, so a test sees what a click led to.
constexpr int kSystemButtonId = 7001;
constexpr int kNewId = 7101;
constexpr int kOptionsId = 7201;
constexpr int kExitId = 7202;
constexpr int kFollowerId = 7301;
// File entries take their ids upwards from here, so the third file has kFirstFileId + 2.
constexpr int kFirstFileId = ID_FILE_MRU_FILE1;

// A recent-file list control that lists the test's files.
class TestRecentFileList : public CKTKRibbonControlSystemRecentFileList {
public:
    // The control keeps the bare pointer and does not own the list, so the list must exist for as
    // long as the control lists from it.
    explicit TestRecentFileList(CRecentFileList* pFiles) : m_pFiles(pFiles) { SetCaption(L"Recent Documents"); }
    CRecentFileList* GetRecentFileList() override { return m_pFiles; }

private:
    CRecentFileList* m_pFiles;
};

// The commands and system commands the frame heard; a close by the system
// button is heard and not carried out.
class SystemMenuFrame : public RibbonFrame {
public:
    std::vector<int> m_commands;
    std::vector<WPARAM> m_sysCommands;
    // Runs the first time a bar tells the frame of its selection.
    std::function<void()> m_onSelection;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_KTK_CONTROLSELECTED && m_onSelection) {
            // The function is moved to a local and the member emptied before the call. A further
            // selection message during the call then cannot start it again, and the callable stays
            // alive while it runs.
            const std::function<void()> onSelection = std::move(m_onSelection);
            m_onSelection = nullptr;
            onSelection();
        }
        // An lParam of 0 means no child window sent the command. It is recorded and answered here,
        // so the base frame never looks for a handler.
        if (message == WM_COMMAND && lParam == 0) {
            m_commands.push_back(LOWORD(wParam));
            *pResult = 0;
            return TRUE;
        }
        // Windows uses the low four bits of a WM_SYSCOMMAND wParam itself, so they are masked for
        // the comparison. The full value is recorded, and the double-click test checks those bits
        // too.
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
            m_sysCommands.push_back(wParam);
            *pResult = 0;
            return TRUE;
        }
        return RibbonFrame::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// Returns the control that AddControl hands back, which Build casts to get its list.
CKTKControl* AddEntry(CKTKControls* pControls, CKTKControl* pControl, const wchar_t* pszCaption, int nId)
{
    pControl->SetCaption(pszCaption);
    pControl->SetID(nId);
    return pControls->AddControl(pControl);
}

// Reads from index nFrom to the end. An index at or past the count gives an empty vector.
std::vector<std::wstring> Captions(CKTKControls* pControls, int nFrom)
{
    std::vector<std::wstring> captions;
    for (int i = nFrom; i < pControls->GetCount(); ++i)
        captions.emplace_back(pControls->GetAt(i)->GetCaption().GetString());
    return captions;
}

// A system menu on a ribbon in a frame: New, the recent files, Options
// and Exit at the bottom. The menu and the list may be kinds of a test's
// own.
class SystemMenu {
public:
    // Menu must be constructible from the command bars. List must be constructible from the file
    // list and derive from TestRecentFileList, since the result is cast to that. Returns false
    // only when the frame can't be created.
    template <class Menu = CKTKRibbonSystemPopupBar, class List = TestRecentFileList>
    bool Build()
    {
        if (!frame.CreateFrame())
            return false;
        pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 1, 1, 1);
        pButton = new CKTKRibbonControlSystemButton;
        pButton->SetCaption(L"File");
        pButton->SetID(kSystemButtonId);
        pPopup = new Menu(frame.m_pCommandBars);
        pButton->SetCommandBar(pPopup);
        // The entries go in before the button is handed to the ribbon, and their order is the
        // menu's order. The list is at index 1, where tests that exchange it insert their own.
        CKTKControls* pControls = pPopup->GetControls();
        AddEntry(pControls, new CKTKControlButton, L"&New", kNewId);
        pList = static_cast<TestRecentFileList*>(AddEntry(pControls, new List(&files), L"Recent Documents", 0));
        AddEntry(pControls, new CKTKRibbonControlSystemPopupBarButton, L"Options", kOptionsId);
        AddEntry(pControls, new CKTKRibbonControlSystemPopupBarButton, L"Exit", kExitId);
        pRibbon->SetSystemButton(pButton);
        // The button needs its rectangle before a test can click on its centre, so the layout is
        // done and pending messages are handled here.
        frame.m_pCommandBars->RecalcFrameLayout();
        ui_test::PumpPending();
        return true;
    }

    void CloseMenus()
    {
        // TearDown runs also after a failed Build, when there may be no command bars to close.
        if (frame.m_pCommandBars)
            frame.m_pCommandBars->ClosePopups();
    }

    // Opens the system menu as a click on the button does.
    bool OpenMenu()
    {
        // The button's rectangle is in the ribbon's client coordinates, which is what a posted
        // mouse message carries.
        ui_test::PostClick(pRibbon->GetSafeHwnd(), pButton->GetRect().CenterPoint());
        // The popup has no window until it is first opened, so the handle is tested before the
        // visibility. Returns false if the menu does not show in time.
        return ui_test::PumpUntil([this] { return pPopup->GetSafeHwnd() && pPopup->IsWindowVisible(); });
    }

    // The entries after the list control.
    std::vector<std::wstring> FileCaptions() { return Captions(pPopup->GetControls(), pList->GetIndex() + 1); }

    SystemMenuFrame frame;
    CKTKRibbonBar* pRibbon = nullptr;
    CKTKRibbonControlSystemButton* pButton = nullptr;
    CKTKRibbonSystemPopupBar* pPopup = nullptr;
    TestRecentFileList* pList = nullptr;
    // Room for ten names, one more than the nine that get a number.
    CRecentFileList files{0, L"Recent File List", L"File%d", 10};
};

// Gives each test a menu with the standard kinds. A test that needs kinds of its own, or several
// menus in turn, makes a SystemMenu itself.
class RibbonSystemMenuTest : public ::testing::Test, protected SystemMenu {
protected:
    void SetUp() override { ASSERT_TRUE(Build()); }
    void TearDown() override { CloseMenus(); }
};

TEST_F(RibbonSystemMenuTest, RecentFilesAreNumberedOneToNineAndTheTenthIsNot)
{
    struct Case {
        const char* name;
        std::vector<const wchar_t*> paths;
        std::vector<std::wstring> captions;
    };
    // The number is a mnemonic, so it stops at 9 and the tenth caption is the bare name. A single
    // ampersand in a name is doubled to be drawn as one. In the third row z.txt stands behind an
    // empty name and is not listed.
    const Case cases[] = {
        {"ten files",
         {L"C:\\a\\one.txt", L"C:\\a\\two.txt", L"C:\\a\\three.txt", L"C:\\a\\four.txt", L"C:\\a\\five.txt",
          L"C:\\a\\six.txt", L"C:\\a\\seven.txt", L"C:\\a\\eight.txt", L"C:\\a\\nine.txt", L"C:\\a\\ten.txt"},
         {L"&1 one.txt", L"&2 two.txt", L"&3 three.txt", L"&4 four.txt", L"&5 five.txt", L"&6 six.txt",
          L"&7 seven.txt", L"&8 eight.txt", L"&9 nine.txt", L"ten.txt"}},
        {"an ampersand in the name shows as one", {L"C:\\R&D\\Plan & budget.txt"}, {L"&1 Plan && budget.txt"}},
        {"the list ends at the first empty name", {L"C:\\x.txt", L"", L"C:\\z.txt"}, {L"&1 x.txt"}},
        {"no files, no entries", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All ten slots are written, so nothing of the previous row remains. Writing them directly
        // keeps the order of the table, where Add would put the last path first.
        for (int i = 0; i < files.GetSize(); ++i)
            files[i] = i < static_cast<int>(c.paths.size()) ? c.paths[i] : L"";
        // Asking the list for its size makes it take back its old entries and list the current
        // files.
        pList->OnCalcDynamicSize(0);
        // The control after the entries is the bottom-row button.
        std::vector<std::wstring> captions = FileCaptions();
        // Options and Exit always follow the files. Without this check the subtraction below could
        // wrap around for a shorter vector.
        ASSERT_GE(captions.size(), 2u);
        captions.resize(captions.size() - 2);
        EXPECT_EQ(captions, c.captions);
        for (size_t i = 0; i < c.captions.size(); ++i) {
            // File i stands at the list's index + 1 + i.
            CKTKControl* pEntry = pPopup->GetControls()->GetAt(pList->GetIndex() + 1 + static_cast<int>(i));
            EXPECT_EQ(pEntry->GetID(), kFirstFileId + static_cast<int>(i));
            EXPECT_TRUE(pEntry->IsTemporary());
            EXPECT_EQ(pEntry->GetFlags(), 0x48u);
            // The parameter and the tooltip keep the full path as it is, with single ampersands.
            // Only the caption is shortened and escaped.
            EXPECT_STREQ(pEntry->GetParameter(), c.paths[i]);
            EXPECT_STREQ(pEntry->GetTooltip(), c.paths[i]);
            // A plain file list gives plain file items. A pinnable one gives the other class,
            // which the next test checks.
            EXPECT_NE(dynamic_cast<CKTKRibbonControlSystemRecentFileList::CControlFileItem*>(pEntry), nullptr);
            EXPECT_TRUE(static_cast<CKTKRibbonControlSystemPopupBarListItem*>(pEntry)->IsNumberedCaption());
        }
    }
}

TEST_F(RibbonSystemMenuTest, PinnableFilesShowTheirOwnCaptionIconAndPin)
{
    CKTKPinableRecentFileList pinable(0, L"File%d", 4);
    // The fixture's list reads from a plain CRecentFileList, so it is exchanged for one that reads
    // from the pinnable list, at the same place behind New.
    pPopup->GetControls()->Remove(pList);
    pList = static_cast<TestRecentFileList*>(pPopup->GetControls()->InsertControl(new TestRecentFileList(&pinable), 1));
    // The newest file comes first, so named.txt ends up at index 0 and gets the caption, icon and
    // pin set below. The other file keeps an item without any of them.
    pinable.Add(L"C:\\docs\\plain.txt");
    pinable.Add(L"C:\\docs\\named.txt");
    *pinable.GetItem(0) = {L"Quarterly report", 7, TRUE};
    pList->OnCalcDynamicSize(0);

    struct Expected {
        const wchar_t* caption;
        int nIconId;
        int nChecked;
    };
    // Without an icon of its own an entry shows its command's.
    const Expected expected[] = {{L"&1 Quarterly report", 7, 1}, {L"&2 plain.txt", kFirstFileId + 1, 0}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CKTKControl* pEntry = pPopup->GetControls()->GetAt(pList->GetIndex() + 1 + i);
        ASSERT_NE(dynamic_cast<CKTKRibbonControlSystemRecentFileList::CControlPinableFileItem*>(pEntry), nullptr);
        EXPECT_STREQ(pEntry->GetCaption(), expected[i].caption);
        EXPECT_EQ(pEntry->GetIconId(), expected[i].nIconId);
        // The pin reaches the entry as its checked state: 1 for the pinned file and 0 for the
        // other.
        EXPECT_EQ(pEntry->GetChecked(), expected[i].nChecked);
    }
    // The bottom row follows the two files.
    EXPECT_EQ(pPopup->GetControls()->GetAt(pList->GetIndex() + 3)->GetID(), kOptionsId);
}

// The list must know where its own entries end without being misled by what follows. The
// follower's id is put just past the list's range, just before it and far from it. In each case
// the follower has to survive, once and in its place.
TEST_F(RibbonSystemMenuTest, ListingAgainTakesBackExactlyTheListsOwnEntries)
{
    struct Case {
        const char* name;
        // Files listed the second time (of four the first time).
        int nFiles;
        // The id of the program's control right after the entries.
        int nFollowerId;
    };
    // A list of four files owns the ids first .. first + 3.
    const Case cases[] = {
        {"the id right after the last entry", 4, kFirstFileId + 4},
        {"an id before the first entry", 4, kFirstFileId - 1},
        {"an unrelated command", 4, kFollowerId},
        {"fewer files than before", 2, kFirstFileId + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRecentFileList four(0, L"Recent File List", L"File%d", 4);
        // Adding puts each path in front, so a.txt, added last, becomes number 1 and the order
        // reads a, b, c, d.
        for (const wchar_t* pszPath : {L"C:\\d.txt", L"C:\\c.txt", L"C:\\b.txt", L"C:\\a.txt"})
            four.Add(pszPath);
        auto* pBar = new CKTKPopupBar(frame.m_pCommandBars);
        CKTKControls* pControls = pBar->GetControls();
        // The list is the bar's first control, so its entries start at index 1.
        auto* pOwn = static_cast<TestRecentFileList*>(pControls->AddControl(new TestRecentFileList(&four)));
        pOwn->OnCalcDynamicSize(0);
        AddEntry(pControls, new CKTKControlButton, L"follower", c.nFollowerId);
        // Later names move up after a removal, so the same index is removed each time. With nFiles
        // 2 it runs twice at index 2, takes out c.txt and d.txt and leaves a.txt and b.txt. With 4
        // it does not run.
        for (int i = c.nFiles; i < 4; ++i)
            four.Remove(c.nFiles);
        pOwn->OnCalcDynamicSize(0);
        // A second listing without any change must give the same entries again, neither doubled
        // nor missing.
        pOwn->OnCalcDynamicSize(0);

        std::vector<std::wstring> expected;
        // For the second file this gives "&2 b.txt".
        for (int i = 0; i < c.nFiles; ++i)
            expected.push_back(L"&" + std::to_wstring(i + 1) + L" " + std::wstring(1, L"abcd"[i]) + L".txt");
        expected.push_back(L"follower");
        EXPECT_EQ(Captions(pControls, 1), expected);
        // The bar is released while the file list that its control points to still exists.
        pBar->InternalRelease();
    }
}

// The open menu laid out again at the idle update takes back the files it
// listed; taking back the selected one tells the site, which may take the
// list off the menu or delete the ribbon as it hears. What it let go is
// read no more; a site that lets nothing go sees the files listed again.
TEST(RibbonSystemMenu, ASiteThatLetsTheListGoAsItTakesBackTheSelectedFileLeavesItUntouched)
{
    using GuardedMenu = GuardedWhenGone<CKTKRibbonSystemPopupBar>;
    using GuardedList = GuardedWhenGone<TestRecentFileList>;
    enum LetGo { nothing, theList, theRibbon };
    // The counts are those of guarded objects gone while the menu was being laid out. Removing the
    // list takes one list and no menu, and deleting the ribbon takes both.
    const struct Case {
        const char* name;
        LetGo letGo;
        size_t nMenusGone;
        size_t nListsGone;
    } cases[] = {
        {"the site lets nothing go", nothing, 0, 0},
        {"the list taken off the menu", theList, 0, 1},
        {"the ribbon deleted, the menu with it", theRibbon, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner scope ends this row's menu and frame before the guarded memory is given
            // back below.
            SystemMenu menu;
            // The extra parentheses keep the comma between the template arguments from splitting
            // the macro's argument.
            ASSERT_TRUE((menu.Build<GuardedMenu, GuardedList>()));
            menu.files.Add(L"C:\\a\\one.txt");
            menu.files.Add(L"C:\\a\\two.txt");
            ASSERT_TRUE(menu.OpenMenu());
            CKTKRibbonSystemPopupBar* pMenu = menu.pPopup;
            // two.txt was added last, so it is the first entry and has the first file id.
            CKTKControl* pFirst = pMenu->GetControls()->GetAt(menu.pList->GetIndex() + 1);
            ASSERT_EQ(pFirst->GetID(), kFirstFileId);
            ASSERT_TRUE(pMenu->SetSelected(pFirst->GetIndex(), 0));
            // Marks the layout as due, so the idle message sent below carries it out.
            pMenu->DelayLayout();
            SystemMenuFrame& frame = menu.frame;
            // Set only after the entry was selected. The function runs once, and the selection
            // itself would otherwise have used it up before the entry is taken back.
            frame.m_onSelection = [&] {
                if (c.letGo == theList) {
                    pMenu->GetControls()->Remove(menu.pList);
                } else if (c.letGo == theRibbon) {
                    frame.m_pCommandBars->DeleteCommandBar(frame.m_pRibbon);
                    // The frame must not go on using the ribbon it has just deleted.
                    frame.m_pRibbon = nullptr;
                }
            };
            {
                // Counts faults around the idle update alone, so setting up and closing the menu
                // do not enter the result.
                const AccessFaultCount faults;
                // SendMessage returns when the layout is done, so the checks can follow without
                // pumping. The pointer pMenu may be dead afterwards and is used again only in the
                // rows that keep the menu.
                pMenu->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
                EXPECT_EQ(faults.Get(), 0) << "what the site let go was read";
            }
            EXPECT_FALSE(frame.m_onSelection) << "the site was not told";
            EXPECT_EQ(GuardedMenu::GoneCount(), c.nMenusGone);
            EXPECT_EQ(GuardedList::GoneCount(), c.nListsGone);
            if (c.letGo == nothing) {
                EXPECT_EQ(menu.FileCaptions(),
                          (std::vector<std::wstring>{L"&1 two.txt", L"&2 one.txt", L"Options", L"Exit"}));
                // The selected entry was taken back, and the new entry in its place does not
                // inherit the selection.
                EXPECT_EQ(pMenu->GetSelected(), -1);
            }
            if (c.letGo == theList) {
                // Taking the list off must leave the program's own entries in the menu.
                for (int nId : {kNewId, kOptionsId, kExitId})
                    EXPECT_NE(pMenu->GetControls()->FindControl(nId), nullptr) << nId;
            }
            menu.CloseMenus();
            ui_test::PumpPending(0);
        }
        // The next row expects its counts to start from nothing, although this row's menu and list
        // went at the end of the scope above. Both kinds are therefore given back after it.
        GuardedList::GiveBack();
        GuardedMenu::GiveBack();
    }
}

// While the bars are customised the list is its caption alone, shown and
// enabled, and it may be dropped only into popup bars.
TEST_F(RibbonSystemMenuTest, WhileCustomizingTheListIsItsCaptionAndGoesOnlyIntoPopups)
{
    files.Add(L"C:\\a\\one.txt");
    files.Add(L"C:\\a\\two.txt");
    pList->OnCalcDynamicSize(0);
    ASSERT_EQ(FileCaptions().front(), L"&1 two.txt");
    // Hidden and disabled on purpose, so that the checks below show customizing brings the list
    // back and do not pass on its initial state.
    pList->SetHideFlags(ktkHideApplication);
    pList->SetEnabled(FALSE);

    frame.m_pCommandBars->SetCustomizeMode(TRUE);
    pList->OnCalcDynamicSize(0);
    // Both file entries are gone and only the two bottom buttons follow the list.
    EXPECT_EQ(FileCaptions(), (std::vector<std::wstring>{L"Options", L"Exit"}));
    EXPECT_EQ(pList->GetHideFlags(), 0u);
    EXPECT_TRUE(pList->GetEnabled());
    struct Case {
        const char* name;
        CKTKCommandBar* pBar;
        BOOL bAccepted;
        int nDropEffect;
    } cases[] = {
        {"into the system popup", pPopup, TRUE, ktkDropMove},
        {"onto the ribbon", pRibbon, FALSE, ktkDropNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The effect is passed by reference and starts as a move. An accepting bar leaves it so,
        // while a refusal must also change it to none.
        int nDropEffect = ktkDropMove;
        EXPECT_EQ(pList->IsCustomizeDragOverAvail(c.pBar, CPoint(5, 5), nDropEffect), c.bAccepted);
        EXPECT_EQ(nDropEffect, c.nDropEffect);
    }

    frame.m_pCommandBars->SetCustomizeMode(FALSE);
    pList->OnCalcDynamicSize(0);
    // Two files and the two bottom buttons, so relisting works again once customizing ends.
    EXPECT_EQ(FileCaptions().size(), 4u);
}

// A pinnable list keeps an item beside each name, and the two have to stay in step through every
// addition and removal. The test reads name and item by the same index to show it.
TEST(PinableRecentFileListTest, ItemsMoveWithTheirFiles)
{
    struct Case {
        const char* name;
        // Adds and removals in order: a path adds, "-n" removes index n.
        std::vector<const wchar_t*> steps;
        // The files and their pinned flags, newest first.
        std::vector<std::pair<const wchar_t*, bool>> expected;
    };
    // Each row starts from c, a and an empty slot, with a pinned. Adding b moves both down, and a
    // keeps its pin at index 2. Adding a again moves it to the front without a second copy.
    // Removing index 0 brings a up with its pin, and the slot left behind is empty and unpinned.
    const Case cases[] = {
        {"a new file comes first, unpinned", {L"b"}, {{L"b", false}, {L"c", false}, {L"a", true}}},
        {"a file opened again goes first with its pin", {L"a"}, {{L"a", true}, {L"c", false}}},
        {"the removed file's item goes", {L"-0"}, {{L"a", true}, {L"", false}}},
        {"the file after the removed one keeps its pin", {L"-1"}, {{L"c", false}, {L"", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKPinableRecentFileList list(0, L"File%d", 3);
        // The constructor takes no section name, so this is the list's own.
        EXPECT_EQ(list.GetSectionName(), CString(L"PinableRecentFileList"));
        list.Add(L"a");
        // At this point a is the only file and so at index 0. The next addition moves it to 1.
        list.GetItem(0)->bPinned = TRUE;
        list.Add(L"c");
        for (const wchar_t* pszStep : c.steps) {
            // The digit after the minus is the index, so "-1" removes index 1. The paths in the
            // table never begin with a minus.
            if (pszStep[0] == L'-')
                list.Remove(pszStep[1] - L'0');
            else
                list.Add(pszStep);
        }
        for (size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_STREQ(list[static_cast<int>(i)], c.expected[i].first);
            KTK_RECENTFILEITEM item;
            ASSERT_TRUE(KTKGetRecentFileItem(&list, static_cast<int>(i), &item));
            EXPECT_EQ(item.bPinned != 0, c.expected[i].second);
        }
    }
    CRecentFileList plain(0, L"Recent File List", L"File%d", 3);
    plain.Add(L"a");
    KTK_RECENTFILEITEM item;
    // A plain list keeps names without items, so the call reports failure even for an index that
    // has a file.
    EXPECT_FALSE(KTKGetRecentFileItem(&plain, 0, &item));
}

TEST_F(RibbonSystemMenuTest, DoubleClickClosesATopLevelFrameOtherwiseExecutes)
{
    struct Case {
        const char* name;
        KTKButtonStyle style;
        BOOL bChildSite;
        BOOL bCloseOnDoubleClick;
        bool bCloses;
    };
    // Closing needs all three together: the automatic style, a top-level frame and the option
    // switched on. Each later row takes one of them away and expects the button's command instead.
    const Case cases[] = {
        {"round button of a top-level frame", ktkButtonAutomatic, FALSE, TRUE, true},
        {"close on double click off", ktkButtonAutomatic, FALSE, FALSE, false},
        {"a button with a caption style", ktkButtonCaption, FALSE, TRUE, false},
        {"a child frame", ktkButtonAutomatic, TRUE, TRUE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.m_commands.clear();
        frame.m_sysCommands.clear();
        pButton->SetStyle(c.style);
        pButton->SetCloseOnDoubleClick(c.bCloseOnDoubleClick);
        // The style can change where the button lies, so the layout comes before its centre is
        // read below.
        frame.m_pCommandBars->RecalcFrameLayout();
        // The style bit makes the frame look like a child window for the double click alone. It is
        // taken off again before the results are checked.
        if (c.bChildSite)
            frame.ModifyStyle(0, WS_CHILD);
        const CPoint pt = pButton->GetRect().CenterPoint();
        ::PostMessageW(pRibbon->GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        // Waits for either outcome, so a wrong one shows up in the checks at once and not as a
        // timeout.
        ui_test::PumpUntil([&] { return !frame.m_commands.empty() || !frame.m_sysCommands.empty(); }, 2000);
        if (c.bChildSite)
            frame.ModifyStyle(WS_CHILD, 0);
        if (c.bCloses) {
            // The whole wParam is compared, including the low bits that the frame masks when it
            // recognises the close.
            EXPECT_EQ(frame.m_sysCommands, std::vector<WPARAM>{SC_CLOSE | 3});
            EXPECT_TRUE(frame.m_commands.empty());
        } else {
            EXPECT_EQ(frame.m_commands, std::vector<int>{kSystemButtonId});
            EXPECT_TRUE(frame.m_sysCommands.empty());
        }
        // Neither closing nor running the command may also drop the menu down.
        EXPECT_FALSE(pPopup->GetSafeHwnd() && pPopup->IsWindowVisible());
    }
}

TEST_F(RibbonSystemMenuTest, ClickingThePinTogglesItWithoutRunningTheFile)
{
    CKTKPinableRecentFileList pinable(0, L"File%d", 4);
    // Added first, so it ends at index 1. The entry that is clicked belongs to first.txt at index
    // 0.
    pinable.Add(L"C:\\docs\\second.txt");
    pinable.Add(L"C:\\docs\\first.txt");
    pPopup->GetControls()->Remove(pList);
    pList = static_cast<TestRecentFileList*>(pPopup->GetControls()->InsertControl(new TestRecentFileList(&pinable), 1));

    struct Case {
        const char* name;
        BOOL bPinnedBefore;
        bool bOnPin;
        BOOL bPinnedAfter;
        bool bRuns;
    };
    // Three clicks on the same entry: the pin changes the flag in either direction and sends no
    // command, while the name sends the file's command and leaves the flag alone.
    const Case cases[] = {
        {"the pin of a pinned file unpins it", TRUE, true, FALSE, false},
        {"the pin of an unpinned file pins it", FALSE, true, TRUE, false},
        {"the name runs the file", FALSE, false, FALSE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.m_commands.clear();
        // The flag is set before the menu opens, because the entry takes its state from the item
        // when the files are listed.
        pinable.GetItem(0)->bPinned = c.bPinnedBefore;
        ASSERT_TRUE(OpenMenu());
        // The entry is looked up in each row, since opening the menu lists the files again and an
        // entry of an earlier row may be gone.
        auto* pEntry = dynamic_cast<CKTKRibbonControlSystemPopupBarPinableListItem*>(
            pPopup->GetControls()->GetAt(pList->GetIndex() + 1));
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->IsPinned(), c.bPinnedBefore);
        const CRect rcPin = pEntry->GetPinRect();
        EXPECT_EQ(rcPin.Width(), 28);
        EXPECT_EQ(rcPin.right, pEntry->GetRect().right);
        // The pin fills the last 28 pixels of the entry. A point 20 pixels from the left edge at
        // the same height is on the name.
        const CPoint pt = c.bOnPin ? rcPin.CenterPoint() : CPoint(pEntry->GetRect().left + 20, rcPin.CenterPoint().y);
        CPoint ptScreen = pt;
        // The real cursor is put where the posted message says the mouse is, so code that asks for
        // either gets the same point.
        pPopup->ClientToScreen(&ptScreen);
        ::SetCursorPos(ptScreen.x, ptScreen.y);
        // Taken before the click, as running the file closes the menu.
        const HWND hwndPopup = pPopup->GetSafeHwnd();
        ::PostMessageW(hwndPopup, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        // The entry has to be hot before the click. Its selected value then tells the parts apart:
        // kPinHot over the pin and 1 over the name.
        ui_test::PumpUntil([&] { return pEntry->GetSelected() != 0; }, 2000);
        EXPECT_EQ(pEntry->GetSelected(),
                  c.bOnPin ? CKTKRibbonControlSystemPopupBarPinableListItem::kPinHot : 1);
        ui_test::PostClick(hwndPopup, pt);
        // Waits for the effect this row expects, the command or the changed flag.
        if (c.bRuns)
            ui_test::PumpUntil([&] { return !frame.m_commands.empty(); }, 2000);
        else
            ui_test::PumpUntil([&] { return pinable.GetItem(0)->bPinned != c.bPinnedBefore; }, 2000);
        // Handles what is still queued, so a command wrongly sent by a pin click would be recorded
        // before the check.
        ui_test::PumpPending();
        EXPECT_EQ(pinable.GetItem(0)->bPinned, c.bPinnedAfter);
        EXPECT_EQ(frame.m_commands, c.bRuns ? std::vector<int>{kFirstFileId} : std::vector<int>{});
        // A pin click leaves the menu open.
        EXPECT_EQ(pPopup->GetSafeHwnd() && pPopup->IsWindowVisible(), !c.bRuns);
        // The next row opens the menu with a click on the button and needs it closed first.
        frame.m_pCommandBars->ClosePopups();
        ui_test::PumpPending();
    }
}

TEST_F(RibbonSystemMenuTest, BottomRowButtonsLineUpFromTheRightSixPixelsApart)
{
    ASSERT_TRUE(OpenMenu());
    CRect rcClient;
    pPopup->GetClientRect(&rcClient);
    const CRect rcBorders = pPopup->GetBorders();
    // The rectangle holds four border widths, not a position: left 6, top 18, right 6 and bottom
    // 29. The bottom border is the room for the button row.
    EXPECT_EQ(rcBorders, CRect(6, 18, 6, 29));
    const CRect rcOptions = pPopup->GetControls()->FindControl(kOptionsId)->GetRect();
    const CRect rcExit = pPopup->GetControls()->FindControl(kExitId)->GetRect();
    // In a client area 312 wide, Exit ends at 312 - 6 + 1 = 307. Options then ends 6 pixels before
    // the left edge of Exit.
    EXPECT_EQ(rcExit.right, rcClient.right - rcBorders.right + 1);
    EXPECT_EQ(rcOptions.right, rcExit.left - 6);
    for (const CRect& rc : {rcOptions, rcExit}) {
        // With a client bottom of 200 the buttons run from 200 - 29 + 4 = 175 to 197, so they are
        // 22 high and lie within the bottom border.
        EXPECT_EQ(rc.top, rcClient.bottom - rcBorders.bottom + 4);
        EXPECT_EQ(rc.bottom, rcClient.bottom - 3);
        EXPECT_GT(rc.Width(), 0);
    }
    // The entries stay above the bottom row.
    EXPECT_LE(pPopup->GetControls()->FindControl(kNewId)->GetRect().bottom, rcClient.bottom - rcBorders.bottom);
}

// A hot or pressed bottom-row button keeps the ribbon's own picture of its
// state: the look's menu highlight does not cover it.
TEST_F(RibbonSystemMenuTest, ASelectedBottomRowButtonShowsTheRibbonsPicture)
{
    // The painter draws the button's picture, then the look its caption.
    auto* pPainter = new CKTKRibbonPaintManager(frame.m_pCommandBars->GetPaintManager());
    pRibbon->SetRibbonPaintManager(pPainter);
    // The ribbon holds the painter from here on, so the test gives up its own reference.
    pPainter->InternalRelease();
    ASSERT_TRUE(OpenMenu());
    CKTKControl* pOptions = pPopup->GetControls()->FindControl(kOptionsId);
    // Selected without opening anything, which is the state a button has under the mouse.
    pPopup->SetSelected(pOptions->GetIndex(), FALSE);
    ASSERT_NE(pOptions->GetSelected(), 0);
    const CRect rc = pOptions->GetRect();
    // The canvas reaches to the button's right and bottom edges, so the button can draw at its
    // place in the menu. The odd background colour can't be mistaken for the picture.
    Canvas canvas(rc.right, rc.bottom, RGB(1, 2, 3));
    pOptions->Draw(&canvas.Dc());
    EXPECT_EQ(canvas.At(rc.left + 3, rc.top + 3), RGB(255, 226, 160)) << "the selected slice of the picture";
    // Elsewhere it is a plain button with the look's background.
    CKTKRibbonControlSystemPopupBarButton loose;
    EXPECT_FALSE(loose.IsTransparent());
}

// The system look fills the first column of the menu in the colour
// manager's menu-bar colour, as the other looks do.
TEST_F(RibbonSystemMenuTest, TheSystemLookFillsTheFirstColumnInTheMenuBarColour)
{
    auto* pSystemLook = new CKTKRibbonSystemTheme;
    pRibbon->SetRibbonPaintManager(pSystemLook);
    pSystemLook->InternalRelease();
    ASSERT_TRUE(OpenMenu());
    CKTKControl* pColumn = nullptr;
    // The first control with the wrap flag stands in the first column, and the search stops there.
    for (int i = 0; i < pPopup->GetControls()->GetCount() && !pColumn; ++i) {
        if (pPopup->GetControls()->GetAt(i)->GetWrap())
            pColumn = pPopup->GetControls()->GetAt(i);
    }
    ASSERT_NE(pColumn, nullptr);
    CRect rcMenu;
    pPopup->GetClientRect(&rcMenu);
    Canvas canvas(rcMenu.Width(), rcMenu.Height(), RGB(1, 2, 3));
    // Only the menu's background is filled and no entry is drawn, so the pixel at the control's
    // centre shows the column's fill.
    pSystemLook->FillSystemPopupBar(&canvas.Dc(), pPopup);
    const COLORREF clrMenuBar = KTKGetColorManager()->GetColor(COLOR_MENUBAR);
    EXPECT_EQ(canvas.At(pColumn->GetRect().CenterPoint().x, pColumn->GetRect().CenterPoint().y), clrMenuBar);
}

TEST_F(RibbonSystemMenuTest, TheButtonUnderTheMenuKeepsTheMouseAndTheMenuOverlapsIt)
{
    ASSERT_TRUE(OpenMenu());
    CRect rcButton = pButton->GetRect();
    // WM_NCHITTEST carries screen coordinates, so the button's rectangle is converted from the
    // ribbon's client area.
    pRibbon->ClientToScreen(&rcButton);
    const CPoint ptIn = rcButton.CenterPoint();
    // HTTRANSPARENT makes Windows offer the mouse to the window below in the same thread, here the
    // ribbon with its button. A further click on the button thus reaches it through the menu.
    EXPECT_EQ(pPopup->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptIn.x, ptIn.y)), HTTRANSPARENT);
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    const CPoint ptOut(rcPopup.right - 10, rcPopup.bottom - 10);
    EXPECT_NE(pPopup->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptOut.x, ptOut.y)), HTTRANSPARENT);

    struct Case {
        const char* name;
        KTKButtonStyle style;
        BOOL bShowCaption;
        int nBottomShift;
        bool bPlainPopup;
    };
    // Only the round button under a caption lets the menu overlap it: the 50 pixel square becomes
    // 50 by 32. Without a caption row the look adjusts the rectangle as for any popup. With a
    // style of its own the rectangle stays as it was.
    const Case cases[] = {
        {"round button under a caption", ktkButtonAutomatic, TRUE, 18, false},
        {"no caption row", ktkButtonAutomatic, FALSE, 0, true},
        {"a button with a style of its own", ktkButtonCaption, TRUE, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pButton->SetStyle(c.style);
        pRibbon->ShowCaption(c.bShowCaption);
        CRect rc(0, 0, 50, 50);
        pButton->AdjustExcludeRect(rc, FALSE);
        // Without the overlap the look decides, as for any popup button.
        CRect rcLook(0, 0, 50, 50);
        if (c.bPlainPopup)
            pRibbon->GetPaintManager()->AdjustExcludeRect(rcLook, pButton, FALSE);
        // The expected rectangle, from the look's adjustment or the plain square, loses the
        // overlap at its bottom.
        rcLook.bottom -= c.nBottomShift;
        EXPECT_EQ(rc, rcLook);
    }
    pButton->SetStyle(ktkButtonCaption);
    CClientDC dc(pRibbon);
    const CSize sz = pButton->GetSize(&dc);
    // A caption-style button has a least size, whatever its short caption needs.
    EXPECT_GE(sz.cx, 56);
    EXPECT_GE(sz.cy, 23);
}

// The lowest, rightmost pixel of the test set's round-button picture (any
// of its three states) on a canvas, or (-1, -1).
CPoint LastButtonPixel(const Canvas& canvas)
{
    // Rows are searched from the bottom and each from the right, so the first match is the answer.
    // Checking all three states allows the ribbon and the menu to show the button in different
    // ones.
    for (int y = canvas.Height() - 1; y >= 0; --y)
        for (int x = canvas.Width() - 1; x >= 0; --x)
            for (COLORREF clr : {RGB(51, 1, 1), RGB(52, 2, 2), RGB(53, 3, 3)})
                if (canvas.At(x, y) == clr)
                    return CPoint(x, y);
    return CPoint(-1, -1);
}

// The round button's copy over its open menu lies exactly where the
// ribbon shows the button, also when the button reaches above the ribbon's
// client area (the ribbon then shows it moved down to its top).
TEST_F(RibbonSystemMenuTest, TheButtonsCopyOverTheMenuLiesWhereTheRibbonShowsIt)
{
    pButton->SetStyle(ktkButtonAutomatic);
    ASSERT_TRUE(OpenMenu());
    CKTKRibbonPaintManager* pPainter = pRibbon->GetRibbonPaintManager();
    // Kept to work out the shift and to put the button back at the end.
    const CRect rcLaidOut = pButton->GetRect();
    struct Case {
        const char* name;
        int nAbove;
    };
    // The shift is the button's top plus 8, so a top of 2 moves up by 10 and ends at -8, whatever
    // the layout gave.
    const Case cases[] = {{"inside the client area", 0}, {"reaching 8 pixels above it", rcLaidOut.top + 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the rectangle is moved and no layout follows, since that would put the button back.
        pButton->SetRect(CRect(rcLaidOut.left, rcLaidOut.top - c.nAbove, rcLaidOut.right, rcLaidOut.bottom - c.nAbove));
        CRect rcRibbon;
        pRibbon->GetClientRect(&rcRibbon);
        Canvas ribbon(rcRibbon.Width(), rcRibbon.Height(), RGB(1, 2, 3));
        pPainter->DrawSystemButton(&ribbon.Dc(), pButton, pButton->GetRect());
        CPoint ptRibbon = LastButtonPixel(ribbon);
        // Two canvases without the picture would both give (-1, -1), so a missing button has to
        // fail here.
        ASSERT_NE(ptRibbon, CPoint(-1, -1));
        // The ribbon and the menu have different origins, so both points are compared on the
        // screen.
        pRibbon->ClientToScreen(&ptRibbon);

        CRect rcMenu;
        pPopup->GetClientRect(&rcMenu);
        Canvas menu(rcMenu.Width(), rcMenu.Height(), RGB(1, 2, 3));
        // Filling the menu's background also draws the button's copy, in the menu's own client
        // coordinates.
        pPainter->FillSystemPopupBar(&menu.Dc(), pPopup);
        CPoint ptMenu = LastButtonPixel(menu);
        ASSERT_NE(ptMenu, CPoint(-1, -1));
        pPopup->ClientToScreen(&ptMenu);
        EXPECT_EQ(ptMenu, ptRibbon);
    }
    pButton->SetRect(rcLaidOut);
}

// A painter whose list caption line colours tell apart.
class LineColourPainter : public TestRibbonPainter {
public:
    // The two colours differ from each other and from the white bitmap, so a single pixel tells
    // which line was hit.
    static constexpr COLORREF kShadow = RGB(10, 20, 30);
    static constexpr COLORREF kHighlight = RGB(200, 210, 220);
    LineColourPainter()
    {
        m_clrRecentFileListEdgeShadow = kShadow;
        m_clrRecentFileListEdgeHighlight = kHighlight;
    }
};

TEST_F(RibbonSystemMenuTest, ListCaptionsAndPinsAreDrawnWhereTheyBelong)
{
    auto* pPainter = new LineColourPainter;
    pRibbon->SetRibbonPaintManager(pPainter);
    pPainter->InternalRelease();
    CKTKPinableRecentFileList pinable(0, L"File%d", 4);
    pinable.Add(L"C:\\docs\\second.txt");
    pinable.Add(L"C:\\docs\\first.txt");
    // The first entry is pinned and the second is not, so one menu shows both pictures.
    pinable.GetItem(0)->bPinned = TRUE;
    pPopup->GetControls()->Remove(pList);
    pList = static_cast<TestRecentFileList*>(pPopup->GetControls()->InsertControl(new TestRecentFileList(&pinable), 1));
    ASSERT_TRUE(OpenMenu());

    CClientDC dcPopup(pPopup);
    CDC dc;
    dc.CreateCompatibleDC(&dcPopup);
    CRect rcClient;
    pPopup->GetClientRect(&rcClient);
    CBitmap bitmap;
    // A new memory DC starts with a one-pixel monochrome bitmap. The bitmap is made from the
    // popup's DC to get its colours and the full menu size.
    bitmap.CreateCompatibleBitmap(&dcPopup, rcClient.Width(), rcClient.Height());
    // The DC's own bitmap is kept and selected back at the end, since a bitmap can't be deleted
    // while a DC holds it.
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(rcClient, RGB(255, 255, 255));
    pList->Draw(&dc);
    const CRect rcCaption = pList->GetRect();
    EXPECT_EQ(rcCaption.Size(), CSize(300, 27));
    // Two lines of one pixel close the caption. In a caption 27 high they lie on rows 21 and 22,
    // and row 23 is untouched.
    EXPECT_EQ(dc.GetPixel(rcCaption.left + 1, rcCaption.bottom - 6), LineColourPainter::kShadow);
    EXPECT_EQ(dc.GetPixel(rcCaption.left + 1, rcCaption.bottom - 5), LineColourPainter::kHighlight);
    EXPECT_EQ(dc.GetPixel(rcCaption.left + 1, rcCaption.bottom - 4), RGB(255, 255, 255));

    // The pinned and the unpinned pin are different pictures at the same
    // place: 22 pixels in from the right, centred.
    std::vector<std::vector<COLORREF>> pins;
    for (int i = 0; i < 2; ++i) {
        auto* pEntry = static_cast<CKTKRibbonControlSystemPopupBarPinableListItem*>(
            pPopup->GetControls()->GetAt(pList->GetIndex() + 1 + i));
        ASSERT_NE(pEntry->GetPinImages(), nullptr) << "the pin bitmap is among the resources";
        EXPECT_EQ(pEntry->GetRect().Size(), CSize(300, 21));
        // White again, so that only what this entry draws is counted below.
        dc.FillSolidRect(pEntry->GetRect(), RGB(255, 255, 255));
        pEntry->Draw(&dc);
        // The top left corner of a 16 by 16 block. For an entry ending at 300 it covers columns
        // 278 to 293, and 8 rows on each side of the middle.
        const CPoint ptPin(pEntry->GetRect().right - 22, pEntry->GetRect().CenterPoint().y - 8);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pixels.push_back(dc.GetPixel(ptPin.x + x, ptPin.y + y));
        // 256 white pixels would mean that no pin was drawn at all.
        EXPECT_NE(std::count(pixels.begin(), pixels.end(), RGB(255, 255, 255)), 256) << i;
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), RGB(255, 0, 255)), 0) << "no key colour";
        pins.push_back(pixels);
    }
    // Both blocks were read at the same offset in their entries, so a difference comes from the
    // pin pictures.
    EXPECT_NE(pins[0], pins[1]);
    dc.SelectObject(pOld);
}

TEST_F(RibbonSystemMenuTest, APageOpensBesideTheEntriesAndIsAtLeastAsTall)
{
    // Goes in right behind New, which moves the file list and the bottom buttons down by one.
    auto* pSaveAs = static_cast<CKTKControlPopup*>(
        pPopup->GetControls()->InsertControl(new CKTKControlPopup, 1));
    pSaveAs->SetCaption(L"Save &As");
    pSaveAs->SetID(kNewId + 1);
    // The frame has no handler that would enable the entry.
    pSaveAs->SetFlags(pSaveAs->GetFlags() | ktkFlagManualUpdate);
    // The page holds a single entry. Its height at the end can therefore only come from the least
    // height taken from the menu.
    auto* pPage = new CKTKRibbonSystemPopupBarPage(frame.m_pCommandBars);
    AddEntry(pPage->GetControls(), new CKTKControlButton, L"Document", kNewId + 2);
    pSaveAs->SetCommandBar(pPage);
    ASSERT_TRUE(OpenMenu());

    // The mouse resting on the entry opens its page.
    ASSERT_TRUE(ui_test::RestPointerAt(pPopup->GetSafeHwnd(), pSaveAs->GetRect().CenterPoint()));
    ASSERT_TRUE(ui_test::PumpUntil([&] { return pPage->GetSafeHwnd() && pPage->IsWindowVisible(); }));

    // Beside the system menu the page starts one below the menu's top
    // border and one further right.
    CRect rc(10, 40, 90, 60);
    // The top goes from 40 to 18 + 1 = 19 and the right edge from 90 to 91, while left and bottom
    // stay.
    pPage->AdjustExcludeRect(rc, FALSE);
    EXPECT_EQ(rc, CRect(10, 18 + 1, 91, 60));
    CRect rcMenu;
    pPopup->GetClientRect(&rcMenu);
    // The menu's client height without its top border of 18, its bottom border of 29 and 2 more
    // pixels. A menu 200 high gives 151.
    const int nEntriesHeight = rcMenu.Height() - 18 - 29 - 2;
    EXPECT_EQ(pPage->GetMinHeight(), nEntriesHeight);
    CRect rcPage;
    pPage->GetClientRect(&rcPage);
    EXPECT_GE(rcPage.Height(), nEntriesHeight);
    CRect rcPageWindow;
    pPage->GetWindowRect(&rcPageWindow);
    CPoint ptMenu(0, 0);
    pPopup->ClientToScreen(&ptMenu);
    // The same 19 pixels as in the rectangle above, now seen on the real window and counted from
    // the menu's client origin.
    EXPECT_EQ(rcPageWindow.top, ptMenu.y + 19);

    // Opened from an ordinary popup the page is an ordinary popup.
    CRect rcPlain(10, 40, 90, 60);
    // This page belongs to no entry, so it has no system menu to lie beside and leaves the
    // rectangle alone.
    auto* pLoose = new CKTKRibbonSystemPopupBarPage(frame.m_pCommandBars);
    CRect rcBase = rcPlain;
    pLoose->AdjustExcludeRect(rcPlain, FALSE);
    EXPECT_EQ(rcPlain, rcBase);
    // No control was given this page, so the test releases it itself.
    pLoose->InternalRelease();
}

} // namespace
