// Controls that stand in a menu for run-time lists: the MDI windows and the
// recent files, made afresh at every layout of their popup, and the list
// controls that ids make.

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <vector>

#include "bar_site_fixture.h"
#include "framework/DocOle.h"
#include "framework/MDIFrameWnd.h"
#include "framework/Menu.h"
#include "framework/RecentFileList.h"
#include "framework/View.h"
#include "framework/WinApp.h"
#include "test_look.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlOleItems.h"
#include "toolkit/commandbars/ControlRecentFileList.h"
#include "toolkit/commandbars/ControlToolbars.h"
#include "toolkit/commandbars/ControlWindowList.h"
#include "toolkit/commandbars/ControlWorkspaceActions.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/RecentFileItems.h"
#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/tabs/TabClientWnd.h"

namespace {

// AddByType makes a list control from these ids even though the tests ask for a plain
// ktkControlButton. A temporary control with the window list's id stays a button, as
// IdsMakeTheListControls checks.
constexpr int kWindowListId = 35000;
constexpr int kWorkspaceActionsId = 35002;
constexpr int kRecentFileListId = 35003;
// An id outside the ranges the lists give to their items. Neighbours with this id or the next one
// show by their index where the made items begin and end.
constexpr int kForeignId = 100;

class ListSite : public CMDIFrameWnd {
public:
    // Destroys the window while the object is still a ListSite, so the messages of the destruction
    // still pass through OnWndMsg below. After TearDown the handle is normally gone and nothing is
    // left to do.
    ~ListSite() override
    {
        if (m_hWnd)
            DestroyWindow();
    }

    // Set, the collection sees the frame's messages first, as a program's
    // main frame does.
    CKTKCommandBarsCollection* m_pCommandBars = nullptr;

protected:
    // A message the collection reports as handled ends here with the result it stored, and the
    // frame's own handling is skipped. With m_pCommandBars null, as in most of the tests, the
    // frame behaves like a plain MDI frame.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (m_pCommandBars && m_pCommandBars->OnFrameWndMsg(message, wParam, lParam, pResult))
            return TRUE;
        return CMDIFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// Storage of items let go: no access once deleted, and kept reserved until
// the test ends so that nothing new lands there.
std::vector<void*> g_goneItems;

// Each item gets pages of its own from VirtualAlloc, so taking away access to one item cannot hit
// another object that happens to share a heap page with it.
class GuardedItem : public CKTKControlButton {
public:
    static void* operator new(std::size_t nSize)
    {
        if (void* p = ::VirtualAlloc(nullptr, nSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))
            return p;
        throw std::bad_alloc();
    }
    // Runs after the destructors, which may therefore still use the members. The pages stay
    // reserved without access, and a later read through a stale pointer faults instead of finding
    // old or reused bytes.
    static void operator delete(void* p, std::size_t nSize)
    {
        DWORD dwOld = 0;
        ::VirtualProtect(p, nSize, PAGE_NOACCESS, &dwOld);
        g_goneItems.push_back(p);
    }
    // Call it after the last check on g_goneItems, as it empties the list. VirtualFree with
    // MEM_RELEASE needs the base address and a size of 0, which is why only the pointers are kept.
    static void GiveBack()
    {
        for (void* p : g_goneItems)
            ::VirtualFree(p, 0, MEM_RELEASE);
        g_goneItems.clear();
    }
};

// The temporary items of the list made again as guarded items in their
// places: once let go, any read of them faults.
void GuardTemporaryItems(CKTKControls* pControls)
{
    // Inserting at i pushes the original to i + 1, and removing it afterwards brings the count
    // back to what it was. The step to i + 1 then lands on the next control not yet looked at, so
    // no item is skipped or replaced twice.
    for (int i = 0; i < pControls->GetCount(); i++) {
        CKTKControl* pItem = pControls->GetAt(i);
        if (!pItem->IsTemporary())
            continue;
        auto* pGuarded = new GuardedItem;
        pControls->InsertControl(pGuarded, i);
        pGuarded->Copy(pItem);
        pControls->Remove(pItem);
    }
}

// A menu on the collection of an MDI frame.
class ListControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_look.RefreshMetrics();
        // A frame that cannot be made ends SetUp here and the test body does not run, but TearDown
        // still does.
        ASSERT_TRUE(m_site.Create(nullptr, L"Lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 640, 480)));
        // The look is a member and not made with new, so it gets a further reference before the
        // collection receives it; one given up there is then not the last.
        m_look.InternalAddRef();
        m_commandBars.SetPaintManager(&m_look);
        m_commandBars.SetSite(&m_site);
    }
    // The order matters. The collection first stops seeing the frame's messages and lets go of its
    // site, so that it takes no part in the destruction of the window. The child objects go last,
    // when destroying the frame has already destroyed their windows.
    void TearDown() override
    {
        m_site.m_pCommandBars = nullptr;
        m_commandBars.SetSite(nullptr);
        m_site.DestroyWindow();
        for (CMDIChildWnd* pChild : m_children)
            delete pChild;
    }

    // The child is recorded before its window is made, so TearDown deletes it even when Create
    // fails. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value.
    CMDIChildWnd* AddChild(const wchar_t* title, DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW)
    {
        auto* pChild = new CMDIChildWnd;
        m_children.push_back(pChild);
        EXPECT_TRUE(pChild->Create(nullptr, title, dwStyle, CRect(0, 0, 200, 120), &m_site));
        return pChild;
    }

    CKTKControls* Items() const { return m_menu.GetControls(); }
    // The size that comes back is dropped: the tests lay out the menu for its side effect, the
    // lists making their items afresh.
    void Layout() { m_menu.CalcDynamicLayout(0, 0); }

    // The captions after the list control at nList, up to the first
    // control that nFirst .. nLast does not hold.
    std::vector<CString> ItemCaptions(int nList, int nFirst, int nLast) const
    {
        std::vector<CString> captions;
        for (int i = nList + 1; i < Items()->GetCount(); i++) {
            CKTKControl* pItem = Items()->GetAt(i);
            // Stops at the first foreign id instead of skipping it, so a control that splits the
            // run of items shows up as a shorter result.
            if (pItem->GetID() < nFirst || pItem->GetID() > nLast)
                break;
            captions.push_back(pItem->GetCaption());
        }
        return captions;
    }

    TestLook m_look;
    ListSite m_site;
    CKTKCommandBarsCollection m_commandBars;
    // Built with the address of m_commandBars, so it has to stay declared after it; members are
    // destroyed in reverse order and the menu goes before its collection.
    CKTKPopupBar m_menu{&m_commandBars};
    std::vector<CMDIChildWnd*> m_children;
};

TEST_F(ListControlsTest, IdsMakeTheListControls)
{
    // The type asked for is the same in each case, so the class can depend only on the id and on
    // bTemporary. The last case has the window list's id again, and being temporary is enough to
    // make it a plain button.
    struct Case {
        const char* name;
        int nId;
        BOOL bTemporary;
        CRuntimeClass* pClass;
    } cases[] = {
        {"window list", kWindowListId, FALSE, RUNTIME_CLASS(CKTKControlWindowList)},
        {"recent files", kRecentFileListId, FALSE, RUNTIME_CLASS(CKTKControlRecentFileList)},
        {"workspace", kWorkspaceActionsId, FALSE, RUNTIME_CLASS(CKTKControlWorkspaceActions)},
        {"bars", AFX_IDW_TOOLBAR, FALSE, RUNTIME_CLASS(CKTKControlToolbars)},
        {"first file by type", ID_FILE_MRU_FILE1, FALSE, RUNTIME_CLASS(CKTKControlButton)},
        {"temporary", kWindowListId, TRUE, RUNTIME_CLASS(CKTKControlButton)},
    };
    for (const Case& c : cases) {
        CKTKControl* pControl = Items()->AddByType(ktkControlButton, c.nId, CString(), -1, c.bTemporary);
        EXPECT_EQ(pControl->GetRuntimeClass(), c.pClass) << c.name;
        Items()->RemoveAll();
    }

    // A menu names the recent files by the first file's command.
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ::AppendMenuW(menu, MF_STRING, ID_FILE_MRU_FILE1, L"Recent File");
    ::AppendMenuW(menu, MF_STRING, kWindowListId, L"Windows");
    ::AppendMenuW(menu, MF_STRING, kRecentFileListId, L"Other");
    ::AppendMenuW(menu, MF_STRING, CKTKControlOleItems::kVerbFirst, L"<<OLE VERBS GO HERE>>");
    ::AppendMenuW(menu, MF_STRING, CKTKControlOleItems::kVerbFirst, L"Verbs");
    Items()->LoadMenu(menu);
    // Menus follow other rules than AddByType. The first file's command makes the recent-file list
    // here but a button there, and kRecentFileListId does the reverse. For kVerbFirst the caption
    // decides: the same id makes the OLE list with the marker text and a button with any other
    // text used here.
    CRuntimeClass* expected[] = {RUNTIME_CLASS(CKTKControlRecentFileList), RUNTIME_CLASS(CKTKControlWindowList),
                                 RUNTIME_CLASS(CKTKControlButton), RUNTIME_CLASS(CKTKControlOleItems),
                                 RUNTIME_CLASS(CKTKControlButton)};
    ASSERT_EQ(Items()->GetCount(), 5);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(Items()->GetAt(i)->GetRuntimeClass(), expected[i]) << i;
}

TEST_F(ListControlsTest, TheWindowListNumbersNineVisibleChildren)
{
    Items()->AddByType(ktkControlButton, kForeignId)->SetCaption(L"Before");
    CKTKControl* pList = Items()->AddByType(ktkControlButton, kWindowListId);
    // Set on the list so that the flags check below can see it handed on to the first item and to
    // no other.
    pList->SetFlags(ktkFlagWrapRow);
    Items()->AddByType(ktkControlButton, kForeignId + 1)->SetCaption(L"After");
    // Made first, so it takes the id AFX_IDM_FIRST_MDICHILD and the visible children start one
    // higher. That is why the items' ids are expected from AFX_IDM_FIRST_MDICHILD + 1 while their
    // captions count from 1.
    AddChild(L"Hidden", WS_CHILD | WS_OVERLAPPEDWINDOW);
    AddChild(L"R&D");
    // Makes Child 2 to Child 9 and, as 10 % 10 is 0, Child 0. Together with R&D ten children are
    // visible, one more than the list shows, and Child 0 must be missing from it.
    for (int i = 2; i <= 10; i++)
        AddChild(CString(L"Child ") + static_cast<wchar_t>(L'0' + i % 10));
    // Index 3 is Child 3, after Hidden, R&D and Child 2, so the third item is the one to be
    // checked.
    m_site.MDIActivate(m_children[3]);
    HWND hWndActive = m_children[3]->m_hWnd;

    // Laid out twice: the second layout takes back the first one's items.
    for (int nPass = 0; nPass < 2; nPass++) {
        Layout();
        EXPECT_FALSE(pList->IsVisible()) << nPass;
        // The range reaches past the nine expected ids, so an item made for the tenth child would
        // be collected too and fail the comparison.
        const std::vector<CString> captions = ItemCaptions(1, AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + 20);
        const std::vector<CString> expected = {L"&1 R&&D",     L"&2 Child 2", L"&3 Child 3", L"&4 Child 4", L"&5 Child 5",
                                               L"&6 Child 6", L"&7 Child 7", L"&8 Child 8", L"&9 Child 9"};
        EXPECT_EQ(captions, expected) << nPass;
        // Before, the list itself and After are the three permanent controls. The list stays in
        // the menu while hidden, so its items take the indexes 2 to 10 and After moves to 11.
        ASSERT_EQ(Items()->GetCount(), 3 + 9) << nPass;
        EXPECT_EQ(Items()->GetAt(11)->GetCaption(), CString(L"After")) << nPass;
        for (int i = 0; i < 9; i++) {
            CKTKControl* pItem = Items()->GetAt(2 + i);
            EXPECT_EQ(pItem->GetID(), AFX_IDM_FIRST_MDICHILD + 1 + i) << i;
            EXPECT_TRUE(pItem->IsTemporary()) << i;
            EXPECT_EQ(pItem->GetBeginGroup() != FALSE, i == 0) << i;
            EXPECT_EQ(pItem->GetFlags(), static_cast<DWORD>(ktkFlagManualUpdate | (i == 0 ? ktkFlagWrapRow : 0))) << i;
            EXPECT_EQ(pItem->GetHelpId(), 0xEF1F) << i;
            // Looks the child window up by the item's id, which checks at once that the id names
            // the right window and that the mark is on the active one.
            EXPECT_EQ(pItem->GetChecked() != 0, ::GetDlgItem(m_site.m_hWndMDIClient, pItem->GetID()) == hWndActive) << i;
        }
    }
}

TEST_F(ListControlsTest, TheWindowListTakesBackOnlyItsOwnItems)
{
    CKTKControl* pList = Items()->AddByType(ktkControlButton, kWindowListId);
    // A permanent item whose id lies in the children's range.
    constexpr int kPermanentId = AFX_IDM_FIRST_MDICHILD + 0x40;
    Items()->AddByType(ktkControlButton, kPermanentId)->SetCaption(L"More Windows");
    AddChild(L"One");
    AddChild(L"Two");
    for (int nPass = 0; nPass < 2; nPass++) {
        Layout();
        // The list, its two items and the permanent one make 4. Were items taken back by their id
        // alone, the second pass would remove More Windows as well.
        ASSERT_EQ(Items()->GetCount(), 4) << nPass;
        EXPECT_EQ(Items()->GetAt(3)->GetID(), kPermanentId) << nPass;
        EXPECT_FALSE(Items()->GetAt(3)->IsTemporary()) << nPass;
    }
    EXPECT_EQ(pList->GetIndex(), 0);
}

// A tool bar lays out its controls after each made its items afresh: a
// window closed since the last layout leaves the list shorter, and what is
// left is laid out.
TEST_F(ListControlsTest, AToolBarLaysOutTheItemsLeftWhenAWindowClosed)
{
    CKTKToolBar bar(&m_commandBars);
    bar.GetControls()->AddByType(ktkControlButton, kWindowListId);
    CKTKControl* pAfter = bar.GetControls()->AddByType(ktkControlButton, kForeignId);
    pAfter->SetCaption(L"After");
    for (const wchar_t* title : {L"One", L"Two", L"Three"})
        AddChild(title);
    // The list is at 0 and the three windows follow it, which puts After at 4.
    bar.CalcDynamicLayout(600, LM_HORZ | LM_HORZDOCK | LM_COMMIT);
    ASSERT_EQ(pAfter->GetIndex(), 1 + 3);

    // Only the window goes. The object stays in m_children and is deleted in TearDown.
    m_children.back()->DestroyWindow();
    bar.CalcDynamicLayout(600, LM_HORZ | LM_HORZDOCK | LM_COMMIT);
    EXPECT_EQ(pAfter->GetIndex(), 1 + 2);
    // Covers the two window items left and After, now at index 3. The list at index 0 is left out
    // because it is hidden while its items stand for it.
    for (int i = 1; i <= 3; i++) {
        CKTKControl* pControl = bar.GetControls()->GetAt(i);
        EXPECT_TRUE(pControl->IsVisible()) << i;
        EXPECT_FALSE(pControl->GetRect().IsRectEmpty()) << i;
        if (i > 1) {
            // A control that kept its place from the longer layout, or was passed over by this
            // one, would overlap its neighbour or leave its rectangle empty.
            EXPECT_GE(pControl->GetRect().left, bar.GetControls()->GetAt(i - 1)->GetRect().right) << i;
        }
    }
}

// A tool bar docked in the frame lays out again as a window closes and the
// frame is sized: the window items the list let go are read no more.
TEST_F(ListControlsTest, ADockedToolBarReadsNoWindowItemLetGoAsAWindowClosed)
{
    // Lets the collection see the frame's sizing messages, so the bar is laid out by the frame's
    // own events and not by a direct call as in the test before. TearDown clears it again.
    m_site.m_pCommandBars = &m_commandBars;
    m_commandBars.CreateDockBars();
    auto* pBar = new CKTKToolBar(&m_commandBars);
    m_commandBars.AddCommandBar(pBar);
    m_commandBars.DockCommandBar(pBar, ktkBarTop);
    pBar->GetControls()->AddByType(ktkControlButton, kWindowListId);
    CKTKControl* pAfter = pBar->GetControls()->AddByType(ktkControlButton, kForeignId);
    pAfter->SetCaption(L"After");
    for (const wchar_t* title : {L"One", L"Two", L"Three"})
        AddChild(title);
    m_site.RecalcLayout();
    ASSERT_EQ(pAfter->GetIndex(), 1 + 3);
    // Has to come after the first layout, which makes the items, and before the window closes,
    // since only the items present now can be swapped for guarded ones.
    GuardTemporaryItems(pBar->GetControls());

    {
        const AccessFaultWatch faults;
        m_children.back()->DestroyWindow();
        // The frame was created 600 by 440, so 620 by 460 is a real change of size and leads to a
        // new layout.
        m_site.SetWindowPos(nullptr, 0, 0, 620, 460, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(faults.GetCount(), 0) << "an item let go was read";
    }
    // All three items were let go, also those of the two windows still open, because a layout
    // replaces every item. Without this check a count of no faults could just mean that nothing
    // was deleted.
    EXPECT_EQ(g_goneItems.size(), 3u);
    EXPECT_EQ(pAfter->GetIndex(), 1 + 2);
    GuardedItem::GiveBack();
}

TEST_F(ListControlsTest, TheWindowListStandsForItselfOutsideAnMDIFrameAndWhileCustomizing)
{
    CKTKControl* pList = Items()->AddByType(ktkControlButton, kWindowListId);
    AddChild(L"One");

    // The mode is on only during the layout. The list then makes no items and stays visible
    // itself; the next layout, with the mode off, adds the item for One.
    m_commandBars.SetCustomizeMode(TRUE);
    Layout();
    m_commandBars.SetCustomizeMode(FALSE);
    EXPECT_EQ(Items()->GetCount(), 1);
    EXPECT_TRUE(pList->IsVisible());

    Layout();
    EXPECT_EQ(Items()->GetCount(), 2);

    // On a site that is no MDI frame the list takes its items back and shows.
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, L"Plain", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    m_commandBars.SetSite(&frame);
    Layout();
    // The first site is put back before the plain frame is destroyed, so the collection does not
    // hold a site that is gone.
    m_commandBars.SetSite(&m_site);
    frame.DestroyWindow();
    EXPECT_EQ(Items()->GetCount(), 1);
    EXPECT_TRUE(pList->IsVisible());
}

// A tab client that allows the commands a test chooses.
class TestTabClient : public CKTKTabClientWnd {
public:
    // Counts the calls and still does the base class's work, so the client behaves as usual while
    // the test can tell how often it was reached.
    void Refresh(BOOL bRecalcFrame) override
    {
        m_nRefreshes++;
        CKTKTabClientWnd::Refresh(bRecalcFrame);
    }
    // A command missing from the set is disabled, so a new client allows nothing.
    BOOL IsWorkspaceCommandEnabled(UINT nID) override { return m_enabled.count(nID) != 0; }

    std::set<UINT> m_enabled;
    int m_nRefreshes = 0;
};

TEST_F(ListControlsTest, WorkspaceActionsFollowTheTabClient)
{
    Items()->AddByType(ktkControlButton, kForeignId);
    CKTKControl* pList = Items()->AddByType(ktkControlButton, kWorkspaceActionsId);
    pList->SetBeginGroup(TRUE);
    Items()->AddByType(ktkControlButton, kForeignId + 1);
    Layout();
    EXPECT_EQ(Items()->GetCount(), 3);
    EXPECT_TRUE(pList->IsVisible());

    TestTabClient tabClient;
    ASSERT_TRUE(tabClient.Attach(&m_site));
    // A frame takes one tab client at a time. The refused one is a temporary that is gone at the
    // end of the line, and the single refresh expected below belongs to tabClient.
    EXPECT_FALSE(CKTKTabClientWnd().Attach(&m_site));
    m_commandBars.RedrawCommandBars();
    EXPECT_EQ(tabClient.m_nRefreshes, 1);

    // The expected order is the list's own, 9157, 9158, 9155, 9156, and not the ascending order of
    // the set. With nothing enabled there are no items, yet the list is hidden all the same.
    struct Case {
        std::set<UINT> enabled;
        BOOL bCustomize;
        std::vector<int> expected;
    } cases[] = {
        {{}, FALSE, {}},
        {{9155, 9157}, FALSE, {9157, 9155}},
        {{9155, 9156, 9157, 9158}, FALSE, {9157, 9158, 9155, 9156}},
        // Customizing changes nothing for the workspace commands.
        {{9156}, TRUE, {9156}},
    };
    for (const Case& c : cases) {
        tabClient.m_enabled = c.enabled;
        m_commandBars.SetCustomizeMode(c.bCustomize);
        Layout();
        m_commandBars.SetCustomizeMode(FALSE);
        EXPECT_FALSE(pList->IsVisible()) << c.expected.size();
        ASSERT_EQ(Items()->GetCount(), static_cast<int>(3 + c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); i++) {
            CKTKControl* pItem = Items()->GetAt(2 + static_cast<int>(i));
            EXPECT_EQ(pItem->GetID(), c.expected[i]) << i;
            EXPECT_TRUE(pItem->IsTemporary()) << i;
            // The list was given a group start above, and its first item takes it over.
            EXPECT_EQ(pItem->GetBeginGroup() != FALSE, i == 0) << i;
        }
        EXPECT_EQ(Items()->GetAt(Items()->GetCount() - 1)->GetID(), kForeignId + 1);
    }
}

// A view that selects one document item.
class SelectingView : public CView {
public:
    void OnDraw(CDC*) override {}
    // Compares addresses and does not follow the pointer, so m_pSelected may be changed freely
    // between layouts.
    BOOL IsSelected(const CObject* pDocItem) const override { return pDocItem == m_pSelected; }
    const CObject* m_pSelected = nullptr;
};

// An MDI child whose view shows an OLE document with one item.
class OleItemsTest : public ListControlsTest {
protected:
    // The base class comes first, as the child needs its frame. The view is then created inside
    // the child, joined to the document and made the active view.
    void SetUp() override
    {
        ListControlsTest::SetUp();
        CMDIChildWnd* pChild = AddChild(L"Document");
        m_pView = new SelectingView;
        m_pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 10, 10), pChild, AFX_IDW_PANE_FIRST);
        m_document.AddView(m_pView);
        pChild->SetActiveView(m_pView);
    }

    COleDocument m_document;
    SelectingView* m_pView = nullptr;
    COleClientItem* m_pItem = nullptr;
};

TEST_F(OleItemsTest, TheSelectedItemsVerbsBecomeAPopup)
{
    CKTKControl* pList = Items()->InsertControl(new CKTKControlOleItems, -1);
    Items()->AddByType(ktkControlButton, kForeignId);

    // The cases build on each other in one menu. "again" and "customizing" each start with the
    // popup of the case before, so their counts also show that it was taken back. "one verb" hides
    // the list without making a popup, which is why bHidden and popup are separate.
    struct Case {
        const char* name;
        BOOL bSelected;
        UINT nType;
        std::vector<const wchar_t*> verbs;
        BOOL bCustomize;
        BOOL bHidden;
        const wchar_t* popup;
    } cases[] = {
        {"nothing selected", FALSE, COleClientItem::typeEmbedded, {L"&Edit", L"&Open"}, FALSE, FALSE, nullptr},
        {"static", TRUE, COleClientItem::typeStatic, {L"&Edit", L"&Open"}, FALSE, FALSE, nullptr},
        {"one verb", TRUE, COleClientItem::typeEmbedded, {L"&Edit"}, FALSE, TRUE, nullptr},
        {"two verbs", TRUE, COleClientItem::typeEmbedded, {L"&Edit", L"&Open"}, FALSE, TRUE, L"Picture &Object"},
        {"again", TRUE, COleClientItem::typeLink, {L"&Edit", L"&Open"}, FALSE, TRUE, L"Picture &Object"},
        {"customizing", TRUE, COleClientItem::typeLink, {L"&Edit", L"&Open"}, TRUE, FALSE, nullptr},
    };
    for (const Case& c : cases) {
        // For customizing the list starts out hidden, so finding it visible afterwards shows that
        // it was brought back.
        pList->SetHideFlags(c.bCustomize ? ktkHideApplication : 0);
        m_commandBars.SetCustomizeMode(c.bCustomize);
        // The old item goes before the new one is made, and the verbs of one case do not carry
        // over to the next. In the first case the pointer is null and the delete does nothing.
        delete m_pItem;
        m_pItem = new COleClientItem(&m_document);
        m_pItem->SetUserTypeName(L"Picture");
        m_pItem->SetType(c.nType);
        m_pView->m_pSelected = c.bSelected ? m_pItem : nullptr;
        for (const wchar_t* verb : c.verbs)
            m_pItem->AddVerb(verb);
        Layout();
        m_commandBars.SetCustomizeMode(FALSE);
        EXPECT_EQ(pList->IsVisible(), !c.bHidden) << c.name;
        ASSERT_EQ(Items()->GetCount(), c.popup ? 3 : 2) << c.name;
        if (!c.popup)
            continue;
        auto* pPopup = dynamic_cast<CKTKControlPopup*>(Items()->GetAt(1));
        ASSERT_NE(pPopup, nullptr) << c.name;
        EXPECT_EQ(pPopup->GetCaption(), CString(c.popup)) << c.name;
        EXPECT_EQ(pPopup->GetParameter(), CString(L"OLEMENUPOPUP")) << c.name;
        EXPECT_TRUE(pPopup->IsTemporary()) << c.name;
        EXPECT_FALSE(pPopup->GetBeginGroup()) << c.name;
        CKTKControls* pVerbs = pPopup->GetCommandBar()->GetControls();
        ASSERT_EQ(pVerbs->GetCount(), 2) << c.name;
        // Verb ids count up from kVerbFirst in the order in which the verbs were added.
        EXPECT_EQ(pVerbs->GetAt(0)->GetID(), CKTKControlOleItems::kVerbFirst) << c.name;
        EXPECT_EQ(pVerbs->GetAt(1)->GetCaption(), CString(L"&Open")) << c.name;
    }
}

// The application with a recent-file list of four files.
class RecentFilesTest : public ListControlsTest {
protected:
    void SetUp() override
    {
        ListControlsTest::SetUp();
        m_app.m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", kFiles);
        // Files in the current directory are listed by name alone, so the expected captions depend
        // on where the test runs and the directory has to be asked for.
        WCHAR szCurDir[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, szCurDir);
        m_strCurDir = szCurDir;
    }
    void TearDown() override
    {
        // The getter is set for the whole process, not for one list, and is taken out here even if
        // the test failed, so that later tests see the usual items.
        KTKSetRecentFileItemGetter(nullptr);
        ListControlsTest::TearDown();
    }

    static constexpr int kFiles = 4;
    CWinApp m_app{L"Recent Files"};
    CString m_strCurDir;
};

TEST_F(RecentFilesTest, AnEmptyListShowsDisabledAFilledOneNumberedFiles)
{
    CKTKControl* pList = Items()->AddByType(ktkControlButton, kRecentFileListId);
    Layout();
    EXPECT_TRUE(pList->IsVisible());
    EXPECT_FALSE(pList->GetEnabled());
    EXPECT_EQ(Items()->GetCount(), 1);

    const CString strHere = m_strCurDir + L"\\Notes & Plans.txt";
    // The newest file comes first, so the one added second is expected as item 1. Its caption
    // drops the directory and doubles the ampersand, while the parameter keeps the full path
    // unchanged.
    m_app.AddToRecentFileList(L"C:\\Elsewhere\\Old.txt");
    m_app.AddToRecentFileList(strHere);
    for (int nPass = 0; nPass < 2; nPass++) {
        Layout();
        EXPECT_FALSE(pList->IsVisible()) << nPass;
        ASSERT_EQ(Items()->GetCount(), 3) << nPass;
        struct Item {
            const wchar_t* caption;
            CString strPath;
        } expected[] = {{L"&1 Notes && Plans.txt", strHere}, {L"&2 C:\\Elsewhere\\Old.txt", L"C:\\Elsewhere\\Old.txt"}};
        for (int i = 0; i < 2; i++) {
            CKTKControl* pItem = Items()->GetAt(1 + i);
            EXPECT_EQ(pItem->GetCaption(), CString(expected[i].caption)) << i;
            EXPECT_EQ(pItem->GetParameter(), expected[i].strPath) << i;
            EXPECT_EQ(pItem->GetID(), ID_FILE_MRU_FILE1 + i) << i;
            EXPECT_TRUE(pItem->IsTemporary()) << i;
            // The list is the first control here and its items start no group. In
            // TheListTakesBackOnlyItsOwnItems a button stands before the list, and there the first
            // item does start one.
            EXPECT_FALSE(pItem->GetBeginGroup()) << i;
            EXPECT_EQ(pItem->GetFlags(), static_cast<DWORD>(ktkFlagManualUpdate)) << i;
        }
    }

    // In customize mode the list is an enabled placeholder.
    m_commandBars.SetCustomizeMode(TRUE);
    Layout();
    m_commandBars.SetCustomizeMode(FALSE);
    EXPECT_EQ(Items()->GetCount(), 1);
    EXPECT_TRUE(pList->IsVisible());
    EXPECT_TRUE(pList->GetEnabled());
}

TEST_F(RecentFilesTest, TheListTakesBackOnlyItsOwnItems)
{
    Items()->AddByType(ktkControlButton, kForeignId);
    Items()->AddByType(ktkControlButton, kRecentFileListId);
    // The command right after the list's last file is not one of its items.
    Items()->AddByType(ktkControlButton, ID_FILE_MRU_FILE1 + kFiles)->SetCaption(L"Next");
    // Fills the list to its limit of 4, so its items use the ids up to ID_FILE_MRU_FILE1 + 3 and
    // the button Next has the very next one.
    for (const wchar_t* path : {L"C:\\a.txt", L"C:\\b.txt", L"C:\\c.txt", L"C:\\d.txt"})
        m_app.AddToRecentFileList(path);

    for (int nPass = 0; nPass < 2; nPass++) {
        Layout();
        ASSERT_EQ(Items()->GetCount(), 2 + kFiles + 1) << nPass;
        EXPECT_TRUE(Items()->GetAt(2)->GetBeginGroup()) << nPass;
        EXPECT_EQ(Items()->GetAt(2)->GetCaption(), CString(L"&1 C:\\d.txt")) << nPass;
        EXPECT_EQ(Items()->GetAt(2 + kFiles)->GetCaption(), CString(L"Next")) << nPass;
    }
}

TEST_F(RecentFilesTest, ThePinnableListGivesItsOwnCaptionsAndIcons)
{
    Items()->AddByType(ktkControlButton, kRecentFileListId);
    // Set before both cases, so the first one shows that a list with an ordinary section name does
    // not use it. An empty caption, as given for index 1, leaves the file's own path in place.
    KTKSetRecentFileItemGetter([](CRecentFileList*, int nIndex, KTK_RECENTFILEITEM* pItem) {
        pItem->strCaption = nIndex == 0 ? L"Pinned Report" : L"";
        pItem->nIconId = 500 + nIndex;
        pItem->bPinned = nIndex == 0;
        return TRUE;
    });
    struct Case {
        const wchar_t* section;
        const wchar_t* first;
        int nFirstIcon;
    } cases[] = {
        {L"Recent File List", L"&1 C:\\b.txt", ID_FILE_MRU_FILE1},
        {L"PinableRecentFileList", L"&1 Pinned Report", 500},
    };
    for (const Case& c : cases) {
        // What kind of list it is depends on the section name given at construction, so each case
        // needs a new list and adds its files again.
        delete m_app.m_pRecentFileList;
        m_app.m_pRecentFileList = new CRecentFileList(0, c.section, L"File%d", kFiles);
        m_app.AddToRecentFileList(L"C:\\a.txt");
        m_app.AddToRecentFileList(L"C:\\b.txt");
        Layout();
        ASSERT_EQ(Items()->GetCount(), 3) << c.first;
        EXPECT_EQ(Items()->GetAt(1)->GetCaption(), CString(c.first));
        EXPECT_EQ(Items()->GetAt(1)->GetIconId(), c.nFirstIcon) << c.first;
        EXPECT_EQ(Items()->GetAt(2)->GetCaption(), CString(L"&2 C:\\a.txt")) << c.first;
    }
}

} // namespace
