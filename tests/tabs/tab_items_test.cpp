// The strip's items: insertion, automatic colours, deletion and selection,
// the scroll offset and the owner word.

#include <gtest/gtest.h>

#include "tab_strip.h"

namespace {

// GoogleTest builds a new fixture for each test, so no test sees another's items or colour
// rotation. The strip is bound to the paint manager, so it is declared second and therefore
// destroyed first.
class TabItemsTest : public testing::Test {
protected:
    CKTKTabPaintManager paintManager;
    TestStrip strip{paintManager};

    // Walks the strip by index, so comparing the result checks the order and the number of items
    // together.
    std::vector<CString> Captions() const
    {
        std::vector<CString> captions;
        for (int i = 0; i < strip.GetItemCount(); ++i)
            captions.push_back(strip.GetItem(i)->GetCaption());
        return captions;
    }
};

TEST_F(TabItemsTest, InsertOutsideTheListAppends)
{
    strip.AddItems({L"a", L"b"});
    struct Case {
        int index;
        const wchar_t* caption;
    };
    // The cases build on one another. From a, b: -1 gives a, b, minus; 9 gives a, b, minus, past;
    // 0 puts first ahead of them all; 2 then lands between a and b.
    for (Case c : {Case{-1, L"minus"}, Case{9, L"past"}, Case{0, L"first"}, Case{2, L"third"}}) {
        CKTKTabManagerItem* pItem = strip.InsertItem(c.index);
        pItem->SetCaption(c.caption);
        EXPECT_EQ(pItem->GetTabManager(), &strip);
    }
    EXPECT_EQ(Captions(), (std::vector<CString>{L"first", L"a", L"third", L"b", L"minus", L"past"}));
    // Indexes must follow the positions: "a" was inserted as 0 and has to report 1 once "first"
    // stands before it.
    for (int i = 0; i < strip.GetItemCount(); ++i)
        EXPECT_EQ(strip.GetItem(i)->GetIndex(), i);
}

TEST_F(TabItemsTest, AutomaticColoursCycleThroughTheEightColoursOfThePaintManager)
{
    const COLORREF palette[8] = {RGB(138, 168, 228), RGB(255, 219, 117), RGB(189, 205, 159), RGB(240, 158, 159),
                                 RGB(186, 166, 225), RGB(154, 191, 180), RGB(247, 182, 131), RGB(216, 171, 192)};
    // Strips sharing a paint manager share the rotation.
    TestStrip other(paintManager);
    // Even turns go to strip and odd ones to other, so strip ends with five items and other with
    // four.
    for (int i = 0; i < 9; ++i)
        (i % 2 ? other : strip).InsertItem(-1);
    // Turn i made item i / 2 of its owner. Turn 8 is item 4 of strip and wraps round to
    // palette[0]; a rotation kept per strip would already differ at turn 1.
    for (int i = 0; i < 9; ++i) {
        TestStrip& owner = i % 2 ? other : strip;
        EXPECT_EQ(owner.GetItem(i / 2)->GetColor(), palette[i % 8]) << "item " << i;
    }
    // A colour set on the item takes the place of the automatic one.
    strip.GetItem(0)->SetColor(RGB(1, 2, 3));
    EXPECT_EQ(strip.GetItem(0)->GetColor(), RGB(1, 2, 3));
}

TEST_F(TabItemsTest, DeletingTheSelectedItemSelectsTheOneInItsPlace)
{
    struct Case {
        const char* name;
        int count;
        int selected;
        int deleted;
        int expectedSelection;
    };
    // With the middle item deleted, index 1 stays selected but now names the former third item.
    // With item 0 deleted, the selected item stays the same and its index drops from 2 to 1.
    const Case cases[] = {
        {"last of three", 3, 2, 2, 1},
        {"middle of three", 3, 1, 1, 1},
        {"the only item", 1, 0, 0, -1},
        {"another item", 3, 2, 0, 1},
    };
    for (const Case& c : cases) {
        TestStrip s(paintManager);
        for (int i = 0; i < c.count; ++i)
            s.InsertItem(-1);
        s.SetCurSel(c.selected);
        EXPECT_TRUE(s.DeleteItem(c.deleted)) << c.name;
        EXPECT_EQ(s.GetCurSel(), c.expectedSelection) << c.name;
        EXPECT_EQ(s.GetItemCount(), c.count - 1) << c.name;
    }
    // With one item in the strip, 1 is the first index past the end and -1 the last before the
    // start; both are refused by the return value.
    strip.AddItems({L"a"});
    EXPECT_FALSE(strip.DeleteItem(1));
    EXPECT_FALSE(strip.DeleteItem(-1));
}

TEST_F(TabItemsTest, AnItemKeptElsewhereOutlivesItsStrip)
{
    CKTKTabManagerItem* pItem = nullptr;
    {
        TestStrip s(paintManager);
        pItem = s.InsertItem(-1);
        // Takes a second reference for the test, so that the strip's letting go of the item
        // doesn't destroy it.
        pItem->InternalAddRef();
        // The mode acts on items inserted after it, so the strip deletes one item made before the
        // change and one made after it.
        s.SetCloseButtonMode(ktkTabNavigateButtonAlways);
        s.InsertItem(-1);
        s.DeleteAllItems();
        EXPECT_EQ(s.GetCurSel(), -1);
        EXPECT_EQ(s.GetItemCount(), 0);
    }
    // The result is the number of references left. Zero shows that the strip gave up its own
    // exactly once; the object is gone after this call.
    EXPECT_EQ(pItem->InternalRelease(), 0u);
}

// A program may hold an item past its leaving the strip, or past the
// strip itself: the item then names no strip, and its Remove and Select
// reach none (nor the item that took its place).
TEST_F(TabItemsTest, AnItemKeptElsewhereReachesItsStripNoMore)
{
    enum How { deleteItem, deleteAll, deleteStrip };
    struct Case {
        const char* name;
        How how;
        std::vector<CString> left;
    };
    const Case cases[] = {
        {"deleted by its index", deleteItem, {L"a", L"c"}},
        {"every item deleted", deleteAll, {}},
        {"the strip deleted", deleteStrip, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made on the heap so that one of the cases can destroy the strip while the item is still
        // held.
        auto* pStrip = new TestStrip(paintManager);
        pStrip->AddItems({L"a", L"b", L"c"});
        // Selecting "a" leaves "c" to take index 1 after the deletion. A Remove or Select working
        // from the old index would delete "c" or move the selection to it.
        pStrip->SetCurSel(0);
        CKTKTabManagerItem* pHeld = pStrip->GetItem(1);
        pHeld->InternalAddRef();
        if (c.how == deleteItem)
            pStrip->DeleteItem(1);
        else if (c.how == deleteAll)
            pStrip->DeleteAllItems();
        else {
            delete pStrip;
            pStrip = nullptr;
        }
        // A failure has to end the test here, since Remove and Select would otherwise go through a
        // pointer to a strip that may be deleted.
        ASSERT_EQ(pHeld->GetTabManager(), nullptr);
        EXPECT_FALSE(pHeld->IsSelected());
        pHeld->Remove();
        pHeld->Select();
        if (pStrip) {
            std::vector<CString> left;
            for (int i = 0; i < pStrip->GetItemCount(); ++i)
                left.push_back(pStrip->GetItem(i)->GetCaption());
            EXPECT_EQ(left, c.left);
            EXPECT_EQ(pStrip->GetCurSel(), c.left.empty() ? -1 : 0);
            // Covers the calls before Remove and Select too: nothing may have been logged since
            // the strip was made.
            EXPECT_EQ(pStrip->log, std::vector<std::string>{});
            delete pStrip;
        }
        EXPECT_EQ(pHeld->InternalRelease(), 0u);
    }
}

TEST_F(TabItemsTest, SetCurSelClampsIntoTheList)
{
    // An empty strip has no index to clamp to, so the selection stays -1.
    strip.SetCurSel(0);
    EXPECT_EQ(strip.GetCurSel(), -1);
    strip.AddItems({L"a", L"b", L"c"});
    for (auto [index, expected] : {std::pair{-4, 0}, {1, 1}, {7, 2}}) {
        strip.SetCurSel(index);
        EXPECT_EQ(strip.GetCurSel(), expected) << index;
    }
}

TEST_F(TabItemsTest, ScrollOffsetStaysAtOrBelowZeroAndRepositionsOnChangeOnly)
{
    // Three fixed-width items overflow a strip 40 pixels long, so a
    // negative offset holds through the layout.
    paintManager.SetLayout(ktkTabLayoutFixedWidth);
    strip.area = CRect(0, 0, 40, 240);
    strip.AddItems({L"a", L"b", L"c"});
    // Read after the setup, so that layouts done while adding items don't count.
    int before = strip.repositions;
    // 15 is clamped to 0, the offset already in force, so no layout follows.
    strip.SetScrollOffset(15);
    EXPECT_EQ(strip.GetScrollOffset(), 0);
    EXPECT_EQ(strip.repositions, before);
    strip.SetScrollOffset(-5);
    // The repeat changes nothing, which is why a single layout is expected for the two calls.
    strip.SetScrollOffset(-5);
    EXPECT_EQ(strip.GetScrollOffset(), -5);
    EXPECT_EQ(strip.repositions, before + 1);
}

TEST_F(TabItemsTest, OwnerWordKeepsAValueWiderThan32Bits)
{
    CKTKTabManagerItem* pItem = strip.InsertItem(-1);
    // Both halves are non-zero and the low half has its top bit set, so cutting the value to 32
    // bits or sign-extending it would show. In a 32-bit build the cast itself keeps just the low
    // half.
    const DWORD_PTR wide = static_cast<DWORD_PTR>(0x12345678ABCDEF01ull);
    pItem->SetData(wide);
    EXPECT_EQ(pItem->GetData(), wide);
}

TEST_F(TabItemsTest, FindNextItemSkipsHiddenAndDisabledItemsAndStopsAtTheEnds)
{
    strip.AddItems({L"a", L"b", L"c", L"d"});
    strip.GetItem(1)->SetEnabled(FALSE);
    strip.GetItem(2)->SetVisible(FALSE);
    // Items 1 and 2 are passed over for different reasons, disabled and hidden, so the search from
    // 0 ends at 3. The search from 3 downwards crosses the same two.
    EXPECT_EQ(strip.FindNextItem(0, 1), strip.GetItem(3));
    EXPECT_EQ(strip.FindNextItem(3, -1), strip.GetItem(0));
    EXPECT_EQ(strip.FindNextItem(3, 1), nullptr);
    EXPECT_EQ(strip.FindNextItem(0, -1), nullptr);
}

TEST_F(TabItemsTest, ItemsAreMadeByTheirRunTimeClass)
{
    // CreateObject gives a null pointer for a class that can't be created dynamically, hence the
    // check before the item is used.
    CObject* pObject = RUNTIME_CLASS(CKTKTabManagerItem)->CreateObject();
    auto* pItem = dynamic_cast<CKTKTabManagerItem*>(pObject);
    ASSERT_NE(pItem, nullptr);
    // An item passed in is inserted itself; getting the same pointer back shows that no other was
    // made in its place.
    EXPECT_EQ(strip.InsertItem(-1, pItem), pItem);
    EXPECT_TRUE(pItem->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
}

} // namespace
