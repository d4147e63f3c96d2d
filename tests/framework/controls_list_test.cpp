// List and tree controls bound to a dialog: columns, items, check boxes,
// selection iteration, header; tree insertion, navigation and hit testing.
#include <gtest/gtest.h>

#include <vector>

#include "controls_test_resources.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "framework/ImageList.h"
#include "framework/ListCtrl.h"
#include "framework/TreeCtrl.h"

namespace {

// The control members become usable when DoDataExchange attaches them to the dialog's controls.
// Creating the dialog has to run that exchange, since the tests use m_list and m_tree straight
// after Create.
class ListsPage : public CDialog {
public:
    ListsPage() : CDialog(IDD_CT_LISTS) {}

    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_CT_LISTVIEW, m_list);
        DDX_Control(pDX, IDC_CT_TREE, m_tree);
    }

    CListCtrl m_list;
    CTreeCtrl m_tree;
};

class ListControls : public testing::Test {
protected:
    // The page is created anew for each test, so columns, items and styles do not carry over.
    void SetUp() override { ASSERT_TRUE(m_page.Create(IDD_CT_LISTS)); }
    void TearDown() override { m_page.DestroyWindow(); }

    // Two columns and `rows` items "row i" / "value i".
    void Fill(int rows)
    {
        CListCtrl& list = m_page.m_list;
        // A failed ASSERT leaves Fill but not the test that called it. The expected values 0 and 1
        // are the indexes of the new columns.
        ASSERT_EQ(list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120), 0);
        ASSERT_EQ(list.InsertColumn(1, L"Value", LVCFMT_RIGHT, 80), 1);
        for (int i = 0; i < rows; ++i) {
            CString text;
            text.Format(L"row %d", i);
            // InsertItem sets the text of column 0. The second column is a subitem and gets its
            // text from SetItemText once the row exists.
            ASSERT_EQ(list.InsertItem(i, text), i);
            text.Format(L"value %d", i);
            ASSERT_TRUE(list.SetItemText(i, 1, text));
        }
    }

    std::vector<int> Selected() const
    {
        std::vector<int> items;
        // The position is null when nothing is selected. GetNextSelectedItem returns the current
        // item and moves `pos` on, setting it to null after the last one, which ends the loop.
        POSITION pos = m_page.m_list.GetFirstSelectedItemPosition();
        while (pos)
            items.push_back(m_page.m_list.GetNextSelectedItem(pos));
        return items;
    }

    ListsPage m_page;
};

TEST_F(ListControls, ColumnsAndItemsKeepTheirTextAndData)
{
    Fill(3);
    CListCtrl& list = m_page.m_list;
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 0), L"row 1");
    EXPECT_EQ(list.GetItemText(2, 1), L"value 2");
    EXPECT_EQ(list.GetColumnWidth(0), 120);
    EXPECT_TRUE(list.SetColumnWidth(1, 55));
    EXPECT_EQ(list.GetColumnWidth(1), 55);

    LVCOLUMN column{};
    WCHAR heading[32]{};
    // The mask names the fields to be filled in. For the text, the caller supplies the buffer and
    // its size in characters.
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = heading;
    column.cchTextMax = 32;
    ASSERT_TRUE(list.GetColumn(1, &column));
    EXPECT_STREQ(heading, L"Value");
    // The format can hold other bits besides the alignment, so these are masked off first.
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);

    // The value needs 48 bits, so it would come back changed if item data passed through a 32-bit
    // type.
    EXPECT_TRUE(list.SetItemData(1, 0xFEEDF00DCAFEull));
    EXPECT_EQ(list.GetItemData(1), 0xFEEDF00DCAFEull);
    EXPECT_EQ(list.GetItemData(0), 0u);

    // Deleting row 0 moves the others up: "row 1" becomes item 0 and takes its item data along.
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemText(0, 0), L"row 1");
    EXPECT_EQ(list.GetItemData(0), 0xFEEDF00DCAFEull);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ListControls, LongItemTextComesBackWhole)
{
    Fill(1);
    // A read into one fixed buffer of, say, 260 characters would cut this text short.
    const CString longText(L'x', 700);
    m_page.m_list.SetItemText(0, 1, longText);
    EXPECT_EQ(m_page.m_list.GetItemText(0, 1), longText);
    EXPECT_EQ(m_page.m_list.GetItemText(5, 0), L""); // no such item
}

TEST_F(ListControls, HeaderShowsTheColumns)
{
    // The header depends on the columns alone, so no rows are needed.
    Fill(0);
    CHeaderCtrl* header = m_page.m_list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetItemCount(), 2);
    HDITEM item{};
    WCHAR text[32]{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 32;
    ASSERT_TRUE(header->GetItem(0, &item));
    EXPECT_STREQ(text, L"Name");
    CRect rect;
    ASSERT_TRUE(header->GetItemRect(1, &rect));
    // Column 0 is 120 wide, so column 1 starts at 120.
    EXPECT_EQ(rect.left, 120);
    EXPECT_EQ(header->OrderToIndex(1), 1);

    // The array needs room for as many entries as there are columns. Starting from -1 shows that
    // both entries were written.
    int order[2] = {-1, -1};
    ASSERT_TRUE(m_page.m_list.GetColumnOrderArray(order));
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 1);
}

TEST_F(ListControls, CheckBoxesAnswerOneZeroOrMinusOne)
{
    Fill(3);
    CListCtrl& list = m_page.m_list;
    // A list view keeps the check box as the item's state image: 0 for none, 1 for clear, 2 for
    // ticked. The answers are one less, so an item without a box gives -1.
    EXPECT_EQ(list.GetCheck(0), -1); // no check boxes yet

    const DWORD before = list.GetExtendedStyle();
    // The call returns the style it replaces. OR-ing in `before` keeps the bits that were already
    // set.
    EXPECT_EQ(list.SetExtendedStyle(before | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES), before);
    EXPECT_EQ(list.GetExtendedStyle() & (LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT),
              static_cast<DWORD>(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT));
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_TRUE(list.SetCheck(1));
    EXPECT_EQ(list.GetCheck(1), 1);
    EXPECT_TRUE(list.SetCheck(1, FALSE));
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_EQ(list.GetCheck(0), 0);
}

TEST_F(ListControls, SelectionIsIteratedInIndexOrder)
{
    Fill(6);
    CListCtrl& list = m_page.m_list;
    EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);
    EXPECT_TRUE(Selected().empty());

    // Selected in the order 4, 0, 2 but expected back as 0, 2, 4, since the walk goes by index and
    // not by time of selection.
    for (int item : {4, 0, 2})
        list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2, 4}));
    // Selecting an item from code does not give it the focus, so asking for both bits returns the
    // selected bit alone.
    EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), static_cast<UINT>(LVIS_SELECTED));

    // The second argument is the new state and the third is the mask, so this clears the selected
    // bit of item 0 and leaves its other bits alone.
    list.SetItemState(0, 0, LVIS_SELECTED);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 4}));

    list.SetSelectionMark(4);
    EXPECT_EQ(list.GetSelectionMark(), 4);
}

TEST_F(ListControls, HitTestAndItemRectangles)
{
    Fill(3);
    CListCtrl& list = m_page.m_list;
    CRect row;
    ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
    EXPECT_GT(row.Height(), 0);
    UINT flags = 0;
    // The point is 5 pixels in from the row's left edge and halfway down, so it hits row 1
    // whatever the font height.
    EXPECT_EQ(list.HitTest(CPoint(row.left + 5, row.CenterPoint().y), &flags), 1);
    EXPECT_NE(flags & LVHT_ONITEM, 0u);

    CRect client;
    list.GetClientRect(&client);
    // Three rows do not reach the bottom of the control, so this point is below the last item.
    EXPECT_EQ(list.HitTest(CPoint(5, client.bottom - 2)), -1);
    EXPECT_EQ(list.GetTopIndex(), 0);
    EXPECT_GT(list.GetCountPerPage(), 0);
}

TEST_F(ListControls, ListIsKnownByItsRunTimeClass)
{
    EXPECT_TRUE(m_page.m_list.IsKindOf(RUNTIME_CLASS(CListCtrl)));
    EXPECT_TRUE(m_page.m_list.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_FALSE(m_page.m_tree.IsKindOf(RUNTIME_CLASS(CListCtrl)));
}

// Root "A" with children "A1", "A2" (A2 with child "A2a"), root "B".
class TreeControl : public ListControls {
protected:
    void SetUp() override
    {
        // The base class has to create the page first, because m_tree has no window to insert into
        // before that.
        ListControls::SetUp();
        CTreeCtrl& tree = m_page.m_tree;
        m_a = tree.InsertItem(L"A");
        m_a1 = tree.InsertItem(L"A1", m_a);
        m_a2 = tree.InsertItem(L"A2", m_a);
        m_a2a = tree.InsertItem(L"A2a", m_a2);
        // This overload takes an image index and a selected-image index, 1 and 2, where the calls
        // above pass a parent. The item becomes a root, and DataTextImagesAndStates reads the two
        // numbers back.
        m_b = tree.InsertItem(L"B", 1, 2);
    }

    HTREEITEM m_a = nullptr, m_a1 = nullptr, m_a2 = nullptr, m_a2a = nullptr, m_b = nullptr;
};

TEST_F(TreeControl, NavigatesParentsChildrenAndSiblings)
{
    CTreeCtrl& tree = m_page.m_tree;
    EXPECT_EQ(tree.GetRootItem(), m_a);
    EXPECT_EQ(tree.GetNextSiblingItem(m_a), m_b);
    EXPECT_EQ(tree.GetNextSiblingItem(m_b), nullptr);
    EXPECT_EQ(tree.GetChildItem(m_a), m_a1);
    EXPECT_EQ(tree.GetNextSiblingItem(m_a1), m_a2);
    EXPECT_EQ(tree.GetParentItem(m_a2a), m_a2);
    EXPECT_EQ(tree.GetParentItem(m_a), nullptr);
    // The previous sibling has no method of its own here and is reached through the general
    // GetNextItem.
    EXPECT_EQ(tree.GetNextItem(m_a2, TVGN_PREVIOUS), m_a1);
    EXPECT_TRUE(tree.ItemHasChildren(m_a2));
    EXPECT_FALSE(tree.ItemHasChildren(m_a1));
    EXPECT_EQ(tree.GetItemText(m_a2a), L"A2a");
}

TEST_F(TreeControl, VisibleItemsFollowExpansion)
{
    CTreeCtrl& tree = m_page.m_tree;
    EXPECT_EQ(tree.GetFirstVisibleItem(), m_a);
    EXPECT_EQ(tree.GetNextVisibleItem(m_a), m_b); // collapsed
    // A's children are now shown, but A2 is still collapsed. The item after A2 is therefore B and
    // not A2a.
    tree.SendMessage(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_a));
    EXPECT_EQ(tree.GetNextVisibleItem(m_a), m_a1);
    EXPECT_EQ(tree.GetNextVisibleItem(m_a2), m_b);
}

TEST_F(TreeControl, DataTextImagesAndStates)
{
    CTreeCtrl& tree = m_page.m_tree;
    // The value needs 37 bits, so it also shows that the data is not cut to 32.
    EXPECT_TRUE(tree.SetItemData(m_a1, 0x1234567890ull));
    EXPECT_EQ(tree.GetItemData(m_a1), 0x1234567890ull);
    EXPECT_TRUE(tree.SetItemText(m_a1, L"renamed"));
    EXPECT_EQ(tree.GetItemText(m_a1), L"renamed");

    int image = -1, selected = -1;
    ASSERT_TRUE(tree.GetItemImage(m_b, image, selected));
    EXPECT_EQ(image, 1);
    EXPECT_EQ(selected, 2);

    EXPECT_TRUE(tree.SetItemState(m_b, TVIS_BOLD, TVIS_BOLD));
    EXPECT_EQ(tree.GetItemState(m_b, TVIS_BOLD), static_cast<UINT>(TVIS_BOLD));
    EXPECT_TRUE(tree.SelectItem(m_b));
    EXPECT_EQ(tree.GetSelectedItem(), m_b);
    EXPECT_TRUE(tree.SelectDropTarget(m_a));
    // The drop target is kept apart from the selection: B stays selected while A is highlighted,
    // and passing null removes the highlight.
    EXPECT_EQ(tree.GetNextItem(nullptr, TVGN_DROPHILITE), m_a);
    EXPECT_TRUE(tree.SelectDropTarget(nullptr));
    EXPECT_EQ(tree.GetNextItem(nullptr, TVGN_DROPHILITE), nullptr);

    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetRootItem(), nullptr);
}

TEST_F(TreeControl, HitTestFindsTheLabelUnderItsTextRectangle)
{
    CTreeCtrl& tree = m_page.m_tree;
    CRect label, row;
    // TRUE asks for the rectangle of the text alone, FALSE for the whole row.
    ASSERT_TRUE(tree.GetItemRect(m_b, &label, TRUE));
    ASSERT_TRUE(tree.GetItemRect(m_b, &row, FALSE));
    EXPECT_GT(label.left, row.left); // the label starts after the indent
    EXPECT_EQ(label.top, row.top);

    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(label.CenterPoint(), &flags), m_b);
    EXPECT_NE(flags & TVHT_ONITEMLABEL, 0u);
    CRect client;
    tree.GetClientRect(&client);
    // With both roots collapsed only two rows are shown, so a point near the bottom hits no item
    // and the flags say so.
    EXPECT_EQ(tree.HitTest(CPoint(5, client.bottom - 2), &flags), nullptr);
    EXPECT_NE(flags & TVHT_NOWHERE, 0u);
}

TEST_F(TreeControl, ImageListIsSwappedAndFoundAgain)
{
    CTreeCtrl& tree = m_page.m_tree;
    CImageList icons;
    ASSERT_TRUE(icons.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1));
    // SetImageList answers with the list it replaces, null the first time. The tree itself stores
    // a handle, and it has to be mapped back to the same CImageList object.
    EXPECT_EQ(tree.SetImageList(&icons, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL), &icons);
    // The tree does not own the list. Taking it out here keeps the tree from holding a dead handle
    // once `icons` is destroyed at the end of the test, before the page is.
    EXPECT_EQ(tree.SetImageList(nullptr, TVSIL_NORMAL), &icons);
}

} // namespace
