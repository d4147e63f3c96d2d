// The tooltip tree and the drag-and-drop tree: per-item tips, item data
// owned by the tree, the multi-selection with Ctrl and Shift, drags reported
// to listeners, and items deleted under the selection.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "controls/DragDropTreeCtrl.h"
#include "controls_test_ids.h"
#include "controls_test_support.h"
#include "framework/DataExchange.h"
#include "framework/Gdi.h"

namespace {

using Items = std::vector<HTREEITEM>;

// Notes which messages reached the control's own window procedure.
class RecordingTree : public CDragDropTreeCtrl {
public:
    // A message lands here when the tree's handlers pass it on to the default processing; one that
    // a handler keeps to itself is not recorded. Noting it before the call keeps the list in order
    // of arrival, even when the control sends itself further messages while handling it.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        m_passedOn.push_back({message, wParam});
        return CDragDropTreeCtrl::DefWindowProc(message, wParam, lParam);
    }

    // Used for timers, whose id travels in wParam.
    bool PassedOn(UINT message, WPARAM wParam) const
    {
        for (const auto& m : m_passedOn)
            if (m.first == message && m.second == wParam)
                return true;
        return false;
    }
    bool PassedOn(UINT message) const
    {
        for (const auto& m : m_passedOn)
            if (m.first == message)
                return true;
        return false;
    }

    // Grows from the creation of the control on, so a test that checks for absence clears it
    // first.
    std::vector<std::pair<UINT, WPARAM>> m_passedOn;
};

class TreePage : public controls_test::QuietPage {
public:
    TreePage() : QuietPage(IDD_CTL_TREE) {}

    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // Attaches the recording class to the control of the template, so the tests drive a real
        // tree window through it.
        DDX_Control(pDX, IDC_CTL_TREE, m_tree);
    }

    RecordingTree m_tree;
};

// Writes what it is told into a shared log, prefixed with its name.
class LoggingListener : public CDragEventListener {
public:
    // The log is held by reference and shared by several listeners, which makes the order between
    // them visible. It has to outlive them.
    LoggingListener(const char* name, std::vector<std::string>& log) : m_name(name), m_log(log) {}

    void OnDragMove(int x, int y) override { m_log.push_back(m_name + " move " + Point(x, y)); }
    void OnDrop(int x, int y, HTREEITEM hitItem) override
    {
        // Kept apart from the log, because an item handle has no fixed text to compare with.
        m_drops.push_back(hitItem);
        m_log.push_back(m_name + " drop " + Point(x, y));
    }
    void OnDragBegin() override { m_log.push_back(m_name + " begin"); }

    static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    std::vector<HTREEITEM> m_drops;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// Keys held down for this thread while the object lives.
class HeldKeys {
public:
    // Changes the keyboard table of the calling thread, the one GetKeyState reads; the physical
    // keys and other threads are not touched. The high bit of an entry means that the key is down.
    HeldKeys(std::initializer_list<int> keys)
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        memcpy(state, m_saved, sizeof(state));
        for (int key : keys)
            state[key] |= 0x80;
        ::SetKeyboardState(state);
    }
    // Puts back the whole table as it was found, so nested objects have to end in reverse order,
    // as local variables do.
    ~HeldKeys() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

// Counts the data objects the tree deletes.
class CountedData : public CObject {
public:
    explicit CountedData(int& deletions) : m_deletions(deletions) {}
    // The destructor of CObject is virtual, so a deletion through a CObject pointer is counted as
    // well.
    ~CountedData() override { ++m_deletions; }

private:
    int& m_deletions;
};

class TreeTest : public ::testing::Test {
protected:
    // The values are the MK_ flags themselves, so a modifier can be combined straight into the
    // wParam of a mouse message.
    enum Modifier { kPlain = 0, kCtrl = MK_CONTROL, kShift = MK_SHIFT };

    // The page comes first because the icons and the items go into its tree window.
    void SetUp() override
    {
        ASSERT_TRUE(ui_test::ShowModeless(m_page, IDD_CTL_TREE));
        MakeIcons();
        Fill();
    }
    void TearDown() override
    {
        // DestroyingTheTreeDeletesChildDataOnce has already destroyed the page by the time this
        // runs.
        if (m_page.m_hWnd)
            m_page.DestroyWindow();
    }

    void MakeIcons()
    {
        m_icons.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1);
        // A null window gives the device context of the screen, so the bitmap gets the screen's
        // colour format.
        CClientDC screen(nullptr);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, 16, 16);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 16, 16, RGB(200, 0, 0));
        // The bitmap has to leave the device context before the image list can use it.
        dc.SelectObject(old);
        // White is the transparent colour. The bitmap is filled with one red and has no white
        // pixel, so the icon is opaque throughout.
        m_icons.Add(&bitmap, RGB(255, 255, 255));
        m_page.m_tree.SetImageList(&m_icons, TVSIL_NORMAL);
    }

    // Ten root items with port numbers as data, then a group with two
    // children, expanded.
    void Fill()
    {
        CTreeCtrl& tree = tree_();
        // Tests call this again after DeleteAllItems, when the old handles are no longer valid.
        m_roots.clear();
        for (int i = 0; i < 10; ++i) {
            HTREEITEM hItem = tree.InsertItem((L"Port " + std::to_wstring(i)).c_str(), 0, 0);
            // The data run from 1 to 10, one above the index: "Port 0" carries 1 and "Port 2"
            // carries 3. The tip tests look up their texts by these numbers.
            tree.SetItemData(hItem, static_cast<DWORD_PTR>(i + 1));
            m_roots.push_back(hItem);
        }
        m_group = tree.InsertItem(L"Group", 0, 0);
        m_children = {tree.InsertItem(L"Child A", 0, 0, m_group), tree.InsertItem(L"Child B", 0, 0, m_group)};
        // Expanded so that the two children occupy rows of their own, can be clicked and count in
        // a Shift range.
        tree.SendMessage(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_group));
        ui_test::PumpPending();
    }

    RecordingTree& tree_() { return m_page.m_tree; }

    CPoint LabelCentre(HTREEITEM hItem)
    {
        CRect label;
        // TRUE asks for the rectangle of the label alone, in client coordinates. The item must be
        // visible, since a hidden one has no rectangle.
        tree_().GetItemRect(hItem, &label, TRUE);
        return label.CenterPoint();
    }

    // The modifier is given both in the keyboard table and in the message, so the two agree
    // whichever one the tree reads. The keys are let go as soon as the message has been handled.
    void Press(CPoint at, UINT modifiers)
    {
        HeldKeys keys = Keys(modifiers);
        tree_().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | modifiers, MAKELPARAM(at.x, at.y));
    }
    void Release(CPoint at, UINT modifiers)
    {
        HeldKeys keys = Keys(modifiers);
        tree_().SendMessage(WM_LBUTTONUP, modifiers, MAKELPARAM(at.x, at.y));
    }
    // The button goes down and up on one spot with no move in between, so the click cannot turn
    // into a drag.
    void Click(HTREEITEM hItem, UINT modifiers = kPlain)
    {
        Press(LabelCentre(hItem), modifiers);
        Release(LabelCentre(hItem), modifiers);
    }

    // The object is built directly in the caller's variable. A real copy would be harmful: the
    // temporary's destructor would restore the keyboard before the message was sent.
    static HeldKeys Keys(UINT modifiers)
    {
        if (modifiers == kCtrl)
            return HeldKeys{VK_CONTROL};
        if (modifiers == kShift)
            return HeldKeys{VK_SHIFT};
        return HeldKeys{};
    }

    // The result keeps the given order and is compared as a vector, so the expectations also fix
    // the order of the selection, which is from top to bottom.
    Items Roots(std::initializer_list<int> indexes)
    {
        Items items;
        for (int i : indexes)
            items.push_back(m_roots[static_cast<size_t>(i)]);
        return items;
    }

    // Asks the control for the state it draws. The tree's own list of selected items is separate,
    // and the tests check that the two agree.
    bool Highlighted(HTREEITEM hItem) { return tree_().GetItemState(hItem, TVIS_SELECTED) & TVIS_SELECTED; }

    // Presses on `from`, moves far enough to start a drag, moves once more,
    // and releases at `drop`. Everything after the first move is queued
    // first: the system looks for the drag gesture in the queue.
    void Drag(HTREEITEM from, CPoint moveTo, CPoint drop) { Drag(LabelCentre(from), moveTo, drop); }
    void Drag(CPoint start, CPoint moveTo, CPoint drop)
    {
        // The button must count as held for as long as the gesture is being detected and the queue
        // is emptied.
        HeldKeys button{VK_LBUTTON};
        tree_().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
        // Thirty pixels each way, far beyond the distance that Windows takes for a click.
        const CPoint away(start.x + 30, start.y + 30);
        tree_().PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(away.x, away.y));
        tree_().PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(moveTo.x, moveTo.y));
        tree_().PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(drop.x), static_cast<WORD>(drop.y)));
        // The one-pixel move is sent last, with the rest already queued. It makes the tree look
        // for the gesture, and the queued move to `away` confirms it. That move is used up in the
        // process, so listeners are told of `moveTo` alone.
        tree_().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 1, start.y));
        ui_test::PumpPending();
    }

    TreePage m_page;
    // The tree control does not own its normal image list, so the fixture keeps it alive for as
    // long as the window exists.
    CImageList m_icons;
    Items m_roots;
    HTREEITEM m_group = nullptr;
    Items m_children;
};

// --- Selection ------------------------------------------------------------------

TEST_F(TreeTest, FirstClickSelectsAndMovesTheCaret)
{
    Click(m_roots[2]);
    // GetSelectedItems returns the tree's multi-selection, while GetSelectedItem returns the
    // control's single caret item. After a first click both name the same item.
    EXPECT_EQ(Roots({2}), tree_().GetSelectedItems());
    EXPECT_EQ(m_roots[2], tree_().GetSelectedItem());
    EXPECT_TRUE(Highlighted(m_roots[2]));
}

TEST_F(TreeTest, CtrlClickTogglesSiblings)
{
    Click(m_roots[1]);
    Click(m_roots[4], kCtrl);
    Click(m_roots[6], kCtrl);
    EXPECT_EQ(Roots({1, 4, 6}), tree_().GetSelectedItems());

    // A second Ctrl+click on a selected item takes it out and leaves the others alone.
    Click(m_roots[4], kCtrl);
    EXPECT_EQ(Roots({1, 6}), tree_().GetSelectedItems());
    EXPECT_FALSE(Highlighted(m_roots[4]));
    // The caret stays on the first click.
    EXPECT_EQ(m_roots[1], tree_().GetSelectedItem());
}

TEST_F(TreeTest, CtrlClickUnderAnotherParentIsIgnored)
{
    Click(m_roots[1]);
    Click(m_roots[2], kCtrl);
    // The selection so far lies at the root and this child under the group. A selection may not be
    // extended across parents by a click, so it stays as it was.
    Click(m_children[0], kCtrl);
    EXPECT_EQ(Roots({1, 2}), tree_().GetSelectedItems());
    EXPECT_FALSE(Highlighted(m_children[0]));

    // Shift+click across parents is ignored as well.
    Click(m_children[1], kShift);
    EXPECT_EQ(Roots({1, 2}), tree_().GetSelectedItems());
    EXPECT_FALSE(Highlighted(m_children[1]));
}

TEST_F(TreeTest, ShiftRangeKeepsItsFirstEntryAsAnchor)
{
    struct Step {
        int clicked;
        UINT modifiers;
        Items expected;
    };
    // The anchor is the first entry of the current selection, not the item clicked first. Clicking
    // 1 turns the range from 3 into {1, 2, 3}, which now begins with 1. The next Shift+click on 2
    // therefore gives {1, 2} and not {2, 3}.
    const Step steps[] = {
        {3, kPlain, Roots({3})},
        {5, kShift, Roots({3, 4, 5})},
        {8, kShift, Roots({3, 4, 5, 6, 7, 8})},
        // Still anchored at 3; the range then starts at its upper end.
        {1, kShift, Roots({1, 2, 3})},
        {2, kShift, Roots({1, 2})},
    };
    for (const Step& step : steps) {
        Click(m_roots[static_cast<size_t>(step.clicked)], step.modifiers);
        EXPECT_EQ(step.expected, tree_().GetSelectedItems()) << "after clicking " << step.clicked;
    }
    // Checks all ten roots, so a highlight left over from the wider ranges before would be found.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(i == 1 || i == 2, Highlighted(m_roots[static_cast<size_t>(i)])) << i;
}

TEST_F(TreeTest, ShiftRangeTakesVisibleChildrenInBetween)
{
    Click(m_roots[9]);
    // Inserted at the root after the group, so it has the same parent as the anchor and the range
    // is allowed. The range follows the visible rows, which brings in the group's two children
    // although their parent is another.
    HTREEITEM hAfterGroup = tree_().InsertItem(L"Last", 0, 0);
    Click(hAfterGroup, kShift);
    EXPECT_EQ((Items{m_roots[9], m_group, m_children[0], m_children[1], hAfterGroup}), tree_().GetSelectedItems());
}

TEST_F(TreeTest, PlainClickOnOneOfSeveralCollapsesOnButtonUp)
{
    Click(m_roots[0]);
    Click(m_roots[2], kShift);
    ASSERT_EQ(Roots({0, 1, 2}), tree_().GetSelectedItems());

    const CPoint at = LabelCentre(m_roots[1]);
    // The press alone changes nothing, because it may be the start of a drag of all three items.
    // The release decides that it was a click.
    Press(at, kPlain);
    EXPECT_EQ(Roots({0, 1, 2}), tree_().GetSelectedItems());
    Release(at, kPlain);
    EXPECT_EQ(Roots({1}), tree_().GetSelectedItems());
    EXPECT_FALSE(Highlighted(m_roots[0]));
    // Collapsing the selection does not move the caret, which is still where the first click put
    // it.
    EXPECT_EQ(m_roots[0], tree_().GetSelectedItem());
}

TEST_F(TreeTest, PlainClickOnOneOfSeveralCollapsesWhenThePointerJitters)
{
    struct Case {
        const char* name;
        bool dragEnabled;
        int jitter;
    };
    // Up to three pixels must still count as a click, with dragging on or off.
    const Case cases[] = {
        {"no drag, 1 px", false, 1}, {"no drag, 3 px", false, 3}, {"drag, 1 px", true, 1},
        {"drag, 2 px", true, 2},     {"drag, 3 px", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree_().EnableDrag(c.dragEnabled);
        // Builds the selection anew for each case, as the one before ended with a single item.
        Click(m_roots[0]);
        Click(m_roots[2], kShift);
        ASSERT_EQ(Roots({0, 1, 2}), tree_().GetSelectedItems());

        // The button comes up after a move too small for a drag; the
        // system looks for the gesture in the queue.
        const CPoint at = LabelCentre(m_roots[1]);
        HeldKeys button{VK_LBUTTON};
        tree_().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        // Queued before the move is sent, so that whoever looks for the gesture finds the button
        // already up and gives up the drag.
        tree_().PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x + c.jitter, at.y));
        tree_().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + c.jitter, at.y));
        ui_test::PumpPending();
        EXPECT_EQ(Roots({1}), tree_().GetSelectedItems());
        // Looking for a drag may take the capture; it must not be left behind when the gesture
        // turns out to be a click.
        EXPECT_NE(tree_().m_hWnd, ::GetCapture());
    }
}

TEST_F(TreeTest, PlainClickWithOneSelectedMovesSelectionAndCaret)
{
    Click(m_roots[0]);
    // With a single item selected there is no group to drag, so the selection moves at the press.
    // No release is sent, to show that none is needed.
    Press(LabelCentre(m_roots[5]), kPlain);
    EXPECT_EQ(Roots({5}), tree_().GetSelectedItems());
    EXPECT_EQ(m_roots[5], tree_().GetSelectedItem());
    EXPECT_FALSE(Highlighted(m_roots[0]));
}

TEST_F(TreeTest, SelectionBuiltWithKeysSurvivesAButtonUpWithoutThem)
{
    struct Case {
        const char* name;
        // Plain clicks before the press with the key (the first case's on
        // a tree with nothing selected): the last one chose the selection.
        std::vector<int> clicked;
        UINT key;
        Items selected;
    };
    // A plain click remembers its item for the button-up. A later press with a key has to drop
    // that memory, or the release without the key would collapse the selection: after clicks on 5
    // and 0, Shift on 3 gives {0, 1, 2, 3}, and going by the remembered item would leave {0}.
    const Case cases[] = {
        {"Ctrl after the first click", {0}, kCtrl, Roots({0, 3})},
        {"Ctrl after a click that moved the selection", {5, 0}, kCtrl, Roots({0, 3})},
        {"Shift after a click that moved the selection", {5, 0}, kShift, Roots({0, 1, 2, 3})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i : c.clicked)
            Click(m_roots[static_cast<size_t>(i)]);
        Press(LabelCentre(m_roots[3]), c.key);
        // The key let go before the button.
        Release(LabelCentre(m_roots[3]), kPlain);
        EXPECT_EQ(c.selected, tree_().GetSelectedItems());
    }
}

TEST_F(TreeTest, ClickOnEmptySpaceOnlyTakesTheFocus)
{
    Click(m_roots[0]);
    // Takes the focus away from the tree first, so that the press has to bring it back.
    m_page.SetFocus();
    tree_().m_passedOn.clear();

    CRect client;
    tree_().GetClientRect(&client);
    // The bottom right corner of the client area, away from the labels.
    Press(CPoint(client.right - 5, client.bottom - 5), kPlain);
    EXPECT_EQ(tree_().m_hWnd, ::GetFocus());
    EXPECT_EQ(Roots({0}), tree_().GetSelectedItems());
    // The press ends in the tree's own handler and does not reach the control.
    EXPECT_FALSE(tree_().PassedOn(WM_LBUTTONDOWN));
}

TEST_F(TreeTest, CaretMovesLeaveTheMultiSelectionAndItsHighlight)
{
    struct Case {
        const char* name;
        std::function<void()> moveCaret;
        int caret;
    };
    const Case cases[] = {
        {"right-click",
         [this] {
             const CPoint at = LabelCentre(m_roots[7]);
             // Posted before the press is sent, because a tree view waits for the button-up inside
             // its handling of the right button. Without a queued release the call would not
             // return by itself.
             tree_().PostMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
             tree_().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
         },
         7},
        {"arrow key", [this] { ui_test::PostKey(tree_().m_hWnd, VK_DOWN); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click(m_roots[0]);
        Click(m_roots[2], kCtrl);
        // Gives both cases the same start: from item 0 the arrow key moves the caret to item 1.
        tree_().SelectItem(m_roots[0]);
        c.moveCaret();
        ui_test::PumpPending();

        EXPECT_EQ(m_roots[static_cast<size_t>(c.caret)], tree_().GetSelectedItem());
        EXPECT_EQ(Roots({0, 2}), tree_().GetSelectedItems());
        EXPECT_TRUE(Highlighted(m_roots[0]));
        EXPECT_TRUE(Highlighted(m_roots[2]));
        // The control would highlight its caret item by itself; an item outside the
        // multi-selection must not look selected.
        EXPECT_FALSE(Highlighted(m_roots[static_cast<size_t>(c.caret)]));
        // The item the caret left is still selected: Ctrl+click takes it out.
        Click(m_roots[0], kCtrl);
        EXPECT_EQ(Roots({2}), tree_().GetSelectedItems());
        Click(m_roots[2], kCtrl);
        // Taking out the last item leaves an empty selection, which is also the clean start for
        // the next case.
        EXPECT_TRUE(tree_().GetSelectedItems().empty());
    }
}

TEST_F(TreeTest, DeletedItemsLeaveTheSelection)
{
    Click(m_roots[0]);
    Click(m_roots[3], kShift);
    // Sent as a raw message instead of through a method of the wrapper, so the tree has to notice
    // the deletion however it comes about.
    tree_().SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(m_roots[1]));
    EXPECT_EQ(Roots({0, 2, 3}), tree_().GetSelectedItems());

    // A plain click remembers its item; emptying the tree forgets both.
    Press(LabelCentre(m_roots[2]), kPlain);
    // Comes while the press above has no release yet, so both the selection and the remembered
    // item refer to handles that are about to go.
    tree_().DeleteAllItems();
    EXPECT_TRUE(tree_().GetSelectedItems().empty());

    // After a refill a plain click starts a new selection of one.
    Fill();
    // Fill has replaced the handles in m_roots, so this click is on a new item.
    Click(m_roots[4]);
    EXPECT_EQ(Roots({4}), tree_().GetSelectedItems());
    EXPECT_EQ(m_roots[4], tree_().GetSelectedItem());
}

TEST_F(TreeTest, ButtonUpAfterRefillDoesNotReachDeletedItems)
{
    Click(m_roots[0]);
    Click(m_roots[2], kShift);
    // One of several selected items: the press keeps all three and remembers item 1 for the
    // button-up that would collapse them. The tree is emptied before that button-up comes.
    Press(LabelCentre(m_roots[1]), kPlain);
    tree_().DeleteAllItems();
    Fill();
    // The selection is empty after the refill, so the first Ctrl+click starts it and the second
    // adds to it.
    Click(m_roots[5], kCtrl);
    Click(m_roots[6], kCtrl);
    // No remembered click item: the button-up keeps the new selection.
    Release(LabelCentre(m_roots[6]), kPlain);
    EXPECT_EQ(Roots({5, 6}), tree_().GetSelectedItems());
}

// --- Drag and drop --------------------------------------------------------------

// Reads the dragged items when the drop comes, as a page does.
class SelectionReader : public CDragEventListener {
public:
    SelectionReader(CDragDropTreeCtrl& tree, Items& selection) : m_tree(tree), m_selection(selection) {}
    void OnDragMove(int, int) override {}
    // Copies the list at the moment of the drop, so the test sees what a listener would find then
    // and not what is left afterwards.
    void OnDrop(int, int, HTREEITEM) override { m_selection = m_tree.GetSelectedItems(); }
    void OnDragBegin() override {}

private:
    CDragDropTreeCtrl& m_tree;
    Items& m_selection;
};

class TreeDragTest : public TreeTest {
protected:
    // The base class has to create the tree first. Listeners are then told in the order in which
    // they are added here.
    void SetUp() override
    {
        TreeTest::SetUp();
        tree_().AddDragEventListener(&m_first);
        tree_().AddDragEventListener(&m_second);
        tree_().AddDragEventListener(&m_reader);
    }

    // Declared before the two listeners that refer to it, so it is built before them and destroyed
    // after them.
    std::vector<std::string> m_log;
    LoggingListener m_first{"first", m_log};
    LoggingListener m_second{"second", m_log};
    Items m_selectionAtDrop;
    SelectionReader m_reader{m_page.m_tree, m_selectionAtDrop};
};

TEST_F(TreeDragTest, ListenersHearEachPhaseInOrder)
{
    tree_().EnableDrag(true);
    Click(m_roots[1]);
    Click(m_roots[2], kShift);
    const CPoint move(20, 40);
    const CPoint drop = LabelCentre(m_roots[6]);
    Drag(m_roots[1], move, drop);

    const std::string moveText = LoggingListener::Point(move.x, move.y);
    const std::string dropText = LoggingListener::Point(drop.x, drop.y);
    // There is one move entry for each listener although two moves were queued: the first was used
    // up in recognising the drag. The reader writes nothing to the log.
    const std::vector<std::string> expected = {
        "first begin", "second begin", "first move " + moveText, "second move " + moveText,
        "first drop " + dropText, "second drop " + dropText,
    };
    EXPECT_EQ(expected, m_log);
    ASSERT_EQ(1u, m_first.m_drops.size());
    EXPECT_EQ(m_roots[6], m_first.m_drops[0]);
    EXPECT_EQ(m_roots[6], m_second.m_drops[0]);
    EXPECT_NE(tree_().m_hWnd, ::GetCapture());
    // Released without Ctrl or Shift, the plain press that started the drag
    // collapsed the selection to its item before the drop was told.
    EXPECT_EQ(Roots({1}), m_selectionAtDrop);
}

TEST_F(TreeDragTest, ADragWhoseCaptureGoesEndsWithoutADrop)
{
    tree_().EnableDrag(true);
    Click(m_roots[1]);
    const CPoint start = LabelCentre(m_roots[1]);
    {
        // The button counts as held for this block alone; the steps after it run with the button
        // up.
        HeldKeys button{VK_LBUTTON};
        tree_().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
        // No release is queued, so the drag is still running when the queue is empty.
        tree_().PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 30, start.y + 30));
        tree_().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 1, start.y));
        ui_test::PumpPending();
    }
    ASSERT_EQ((std::vector<std::string>{"first begin", "second begin"}), m_log);
    // Alt+Tab: the release will come to another window.
    m_page.SetCapture();
    ::ReleaseCapture();
    // Neither a move nor a release arriving late may be reported: the drag ended when the page
    // took the capture.
    tree_().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(start.x + 40, start.y + 40));
    tree_().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(start.x + 40, start.y + 40));
    EXPECT_EQ((std::vector<std::string>{"first begin", "second begin"}), m_log);
    EXPECT_TRUE(m_first.m_drops.empty());
}

// Written out instead of using Drag, because that helper holds the left button without Ctrl.
TEST_F(TreeDragTest, DragWithCtrlHeldKeepsTheWholeSelection)
{
    tree_().EnableDrag(true);
    Click(m_roots[1]);
    Click(m_roots[3], kCtrl);
    // The Ctrl press that starts the drag adds its item too.
    HeldKeys keys{VK_LBUTTON, VK_CONTROL};
    const CPoint start = LabelCentre(m_roots[5]);
    tree_().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(start.x, start.y));
    tree_().PostMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(start.x + 30, start.y + 30));
    // The release also carries Ctrl, in its flags and in the keyboard table. That keeps the
    // selection whole, where a plain release collapses it to the pressed item.
    tree_().PostMessage(WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(start.x + 30, start.y + 30));
    tree_().SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(start.x + 1, start.y));
    ui_test::PumpPending();
    EXPECT_EQ(Roots({1, 3, 5}), m_selectionAtDrop);
}

TEST_F(TreeDragTest, DropOutsideItemsReportsNoItem)
{
    tree_().EnableDrag(true);
    Click(m_roots[1]);
    CRect client;
    tree_().GetClientRect(&client);
    struct Case {
        const char* name;
        CPoint drop;
    };
    // The second point lies 40 pixels beyond the right edge. While the tree has the capture it
    // still gets the release there, and the listeners receive the coordinates unchanged.
    const Case cases[] = {
        {"below the items", CPoint(10, client.bottom - 3)},
        {"outside the window", CPoint(client.right + 40, 10)},
    };
    for (const Case& c : cases) {
        // Both are cleared so that the counts and positions below belong to this case alone.
        m_log.clear();
        m_first.m_drops.clear();
        Drag(m_roots[1], CPoint(15, 15), c.drop);
        ASSERT_EQ(1u, m_first.m_drops.size()) << c.name;
        EXPECT_EQ(nullptr, m_first.m_drops[0]) << c.name;
        // The log ends with the drops of the first and then the second listener, so the first
        // one's is the last entry but one.
        EXPECT_EQ("first drop " + LoggingListener::Point(c.drop.x, c.drop.y), m_log[m_log.size() - 2]) << c.name;
    }
}

TEST_F(TreeDragTest, NeverEnabledTreeDoesNotDrag)
{
    // EnableDrag is not called in this test, so it shows that dragging is off until asked for. An
    // item is selected, which rules out an empty selection as the reason.
    Click(m_roots[3]);
    Drag(m_roots[3], CPoint(15, 15), LabelCentre(m_roots[6]));
    EXPECT_TRUE(m_log.empty());
    EXPECT_NE(tree_().m_hWnd, ::GetCapture());
}

TEST_F(TreeDragTest, NoDragWhenSwitchedOffOrNothingSelected)
{
    CRect client;
    tree_().GetClientRect(&client);
    const CPoint emptySpace(client.right - 5, client.bottom - 5);
    struct Case {
        const char* name;
        bool switchOn;
        bool switchOff;
        bool select;
    };
    // The cases share one tree, so the order matters: the second one clicks an item, and after it
    // the selection would no longer be empty. It also switches dragging on before switching it
    // off, to show that the switch can be taken back.
    const Case cases[] = {
        // First, while nothing is selected; pressed on empty space, so the
        // press selects nothing either.
        {"empty selection", true, false, false},
        {"switched off", true, true, true},
    };
    for (const Case& c : cases) {
        if (c.switchOn)
            tree_().EnableDrag(true);
        if (c.switchOff)
            tree_().EnableDrag(false);
        if (c.select)
            Click(m_roots[3]);
        // Makes the whole gesture, from a label or from empty space, so the drag is refused by the
        // tree and not for lack of movement.
        Drag(c.select ? LabelCentre(m_roots[3]) : emptySpace, CPoint(15, 15), LabelCentre(m_roots[6]));
        EXPECT_TRUE(m_log.empty()) << c.name;
        EXPECT_NE(tree_().m_hWnd, ::GetCapture()) << c.name;
    }
}

TEST_F(TreeDragTest, TimersDuringADragGoToTheControl)
{
    tree_().EnableDrag(true);
    Click(m_roots[1]);
    HeldKeys button{VK_LBUTTON};
    const CPoint start = LabelCentre(m_roots[1]);
    tree_().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
    tree_().PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 30, start.y + 30));
    tree_().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 1, start.y));
    ASSERT_EQ((std::vector<std::string>{"first begin", "second begin"}), m_log);

    // Sent in the middle of a drag. Each id has to come through to the control's own procedure,
    // which uses timers itself, and none may be reported to the listeners.
    for (WPARAM id : {1, 2, 0x2A})
        tree_().SendMessage(WM_TIMER, id, 0);
    EXPECT_TRUE(tree_().PassedOn(WM_TIMER, 1));
    EXPECT_TRUE(tree_().PassedOn(WM_TIMER, 2));
    EXPECT_TRUE(tree_().PassedOn(WM_TIMER, 0x2A));
    EXPECT_EQ(2u, m_log.size());

    // Ends the drag, which adds one drop entry for each of the two logging listeners to the two
    // begin entries.
    tree_().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(start.x, start.y));
    EXPECT_EQ(4u, m_log.size());
}

// --- Tips and item data ------------------------------------------------------------

class TreeTipTest : public TreeTest {
protected:
    // Asks the tree for the tip of a tool as the tool tip would.
    std::wstring NeedTextW(UINT_PTR toolId, UINT toolFlags, LRESULT* handled = nullptr)
    {
        TOOLTIPTEXTW request{};
        request.hdr.hwndFrom = m_toolTip;
        request.hdr.idFrom = toolId;
        request.hdr.code = TTN_NEEDTEXTW;
        request.uFlags = toolFlags;
        // A marker that tells an empty answer from no answer: a handler that ignores the request
        // leaves it standing.
        wcscpy(request.szText, L"untouched");
        const LRESULT result = tree_().SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
        if (handled)
            *handled = result;
        // A tool tip request may be answered by filling szText or by pointing lpszText at another
        // text, so both ways are read here.
        return request.lpszText == request.szText || !request.lpszText ? std::wstring(request.szText)
                                                                      : std::wstring(request.lpszText);
    }
    std::string NeedTextA(UINT_PTR toolId)
    {
        // szText holds 80 characters with the terminating null, so 79 is the longest text that can
        // be returned in it.
        TOOLTIPTEXTA request{};
        request.hdr.hwndFrom = m_toolTip;
        request.hdr.idFrom = toolId;
        request.hdr.code = TTN_NEEDTEXTA;
        tree_().SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
        return request.szText;
    }

    void SetUp() override
    {
        TreeTest::SetUp();
        // A real tool tip window, so the sender named in the requests is a valid handle of the
        // right class.
        m_toolTip = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, m_page.m_hWnd, nullptr,
                                      nullptr, nullptr);
    }
    void TearDown() override
    {
        ::DestroyWindow(m_toolTip);
        // Runs after the tool tip has been destroyed, as the page is its owner and would take it
        // along.
        TreeTest::TearDown();
    }

    HWND m_toolTip = nullptr;
};

TEST_F(TreeTipTest, TipTextComesFromTheItemDataAndIsCutTo79)
{
    const std::wstring hundred(100, L'x');
    // The number is the item data and not an index: 1 belongs to the first root and 3 to the
    // third.
    tree_().SetItemTip(1, L"first port");
    tree_().SetItemTip(3, hundred.c_str());
    // The second text for the same number replaces the first. Of its 101 characters 79 remain, the
    // "P" and 78 times "x".
    tree_().SetItemTip(3, (L"P" + hundred).c_str());

    // A tool is identified by the handle of its item, the same id that OnToolHitTest gives out.
    const auto id = [&](int root) { return reinterpret_cast<UINT_PTR>(m_roots[static_cast<size_t>(root)]); };
    EXPECT_EQ(L"first port", NeedTextW(id(0), 0));
    EXPECT_EQ(L"P" + std::wstring(78, L'x'), NeedTextW(id(2), 0));
    // This root has data 6, for which no tip was set. The answer is an empty text and not the
    // marker.
    EXPECT_EQ(L"", NeedTextW(id(5), 0));
    EXPECT_EQ("first port", NeedTextA(id(0)));
    EXPECT_EQ(79u, NeedTextA(id(2)).size());

    // A root item of another page with the same data shows the same tip.
    HTREEITEM hSameData = tree_().InsertItem(L"Copy");
    tree_().SetItemData(hSameData, 1);
    EXPECT_EQ(L"first port", NeedTextW(reinterpret_cast<UINT_PTR>(hSameData), 0));
}

TEST_F(TreeTipTest, TheControlsOwnWindowTipIsLeftAlone)
{
    // Sets a tip for data 0, so an answer found by looking the window handle up as if it were an
    // item would show.
    tree_().SetItemTip(0, L"not this one");
    LRESULT handled = 1;
    // With TTF_IDISHWND the id is a window handle and not an item, so the tree must not read item
    // data through it.
    EXPECT_EQ(L"untouched", NeedTextW(reinterpret_cast<UINT_PTR>(tree_().m_hWnd), TTF_IDISHWND, &handled));
}

TEST_F(TreeTipTest, HitTestFindsLabelsOnly)
{
    CRect label;
    tree_().GetItemRect(m_roots[2], &label, TRUE);
    CRect row;
    // FALSE gives the whole row, which reaches beyond the label and is used for the point on the
    // right.
    tree_().GetItemRect(m_roots[2], &row, FALSE);

    TOOLINFO info{};
    info.cbSize = sizeof(info);
    // The item handle is both the return value and the tool id, so moving from one label to
    // another counts as a new tool.
    EXPECT_EQ(reinterpret_cast<INT_PTR>(m_roots[2]), tree_().OnToolHitTest(label.CenterPoint(), &info));
    EXPECT_EQ(tree_().m_hWnd, info.hwnd);
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(m_roots[2]), info.uId);
    // With the callback value the tool tip asks for its text when it is about to show, through the
    // requests that the tests above send by hand.
    EXPECT_EQ(LPSTR_TEXTCALLBACK, info.lpszText);
    EXPECT_EQ(label, CRect(info.rect));

    // The icon and the row right of the label are no tools.
    EXPECT_EQ(-1, tree_().OnToolHitTest(CPoint(label.left - 8, label.top + 2), &info));
    EXPECT_EQ(-1, tree_().OnToolHitTest(CPoint(row.right - 2, row.top + 2), &info));
}

TEST_F(TreeTest, DestroyingTheTreeDeletesChildDataOnce)
{
    int deletions = 0;
    // The tree takes over objects stored as data of items below the root, so nothing here deletes
    // them. The counter is a local variable and has to outlive them, which it does because the
    // page is destroyed inside the test.
    tree_().SetItemData(m_children[0], reinterpret_cast<DWORD_PTR>(new CountedData(deletions)));
    // One level deeper than the first, so the deletion has to go through the whole subtree and not
    // stop at the group's direct children.
    HTREEITEM hGrandChild = tree_().InsertItem(L"Grandchild", 0, 0, m_children[1]);
    tree_().SetItemData(hGrandChild, reinterpret_cast<DWORD_PTR>(new CountedData(deletions)));
    // Root data are port numbers: left alone.
    tree_().SetItemData(m_group, 42);

    m_page.DestroyWindow();
    // Two objects, each deleted once: 1 would mean that the grandchild was missed, and more than 2
    // that an object was deleted twice.
    EXPECT_EQ(2, deletions);
}

} // namespace
