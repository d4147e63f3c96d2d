// Control lists: navigation order, menus, type changes, action binding and
// comparing.

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"

namespace {

// Exercises a control list through a live bar: a case fills the list with buttons, usually
// described only by their hide words, then asks the list to navigate, search, compare or copy
// itself. Comparing rests on a reset point, a second list made by CreateOriginalControls;
// IsChanged measures the current controls against it, so a case sets it before making the edits it
// wants noticed. Lists that stand outside the bar are either locals or heap objects the case gives
// up with InternalRelease.
class ControlListsTest : public testing::Test {
protected:
    // Actions are switched on before a case adds its first control, since the binding cases expect
    // an action right after AddByType or LoadMenu.
    ControlListsTest() { commandBars.EnableActions(); }

    // One button per hide word.
    void Fill(std::initializer_list<DWORD> hideFlags)
    {
        for (DWORD dwHide : hideFlags)
            controls.AddByType(ktkControlButton, 0)->SetHideFlags(dwHide);
    }

    // The order of these three members matters: the bar takes the collection's address and the
    // reference comes from the bar. Destruction runs in reverse, so the bar goes while its
    // collection still exists.
    CKTKCommandBarsCollection commandBars;
    CKTKCommandBar bar{ktkBarTypeNormal, &commandBars};
    CKTKControls& controls = *bar.GetControls();
};

TEST_F(ControlListsTest, NextInKeyboardOrder)
{
    // An index of -1 means no current control: forward then starts at the first, backward at the
    // last. The search wraps and may come back to its start, so {1, 0, 1} from 1 passes 2 and 0,
    // both hidden, and answers 1. A control hidden only by ktkHidePopup is still reached.
    struct Case {
        std::vector<DWORD> hide;
        int index;
        int direction;
        int expected;
    } cases[] = {
        {{}, -1, 1, -1},
        {{1, 1, 1}, -1, 1, -1},
        {{1, 1, 1}, -1, -1, -1},
        {{1, 0, 1}, 1, 1, 1},
        {{0, 0, 0}, -1, 1, 0},
        {{0, 0, 0}, -1, -1, 2},
        {{0, 0, 0}, 2, 1, 0},
        {{0, 0, 0}, 0, -1, 2},
        {{0, 1, 0}, 0, 1, 2},
        {{ktkHidePopup, 1, 1}, -1, 1, 0},
        {{1, 1, 0}, -1, 1, 2},
    };
    for (const Case& c : cases) {
        // The rows share one list, so the previous row's controls must go or the indexes would be
        // off.
        controls.RemoveAll();
        for (DWORD dwHide : c.hide)
            controls.AddByType(ktkControlButton, 0)->SetHideFlags(dwHide);
        EXPECT_EQ(controls.GetNext(c.index, c.direction), c.expected)
            << c.hide.size() << " controls from " << c.index << " by " << c.direction;
    }
}

TEST_F(ControlListsTest, NextSkipsFlaggedTemporaryAndRarelyUsedControls)
{
    Fill({0, 0, ktkHideRarelyUsed});
    controls.GetAt(1)->SetFlags(ktkFlagSkipFocus);
    controls.GetAt(0)->SetTemporary(TRUE);
    // Control 1 is flagged and control 2 rarely used, so the search wraps back to 0; being
    // temporary does not rule that one out by default.
    EXPECT_EQ(controls.GetNext(0, 1), 0);
    // FALSE as third argument lets the search stop on a control flagged ktkFlagSkipFocus.
    EXPECT_EQ(controls.GetNext(0, 1, FALSE), 1);
    // With TRUE and FALSE as the last two arguments the rarely used control counts and the
    // temporary one does not: from 2 the search passes 0 and 1 and ends on 2 again.
    EXPECT_EQ(controls.GetNext(2, 1, TRUE, TRUE, FALSE), 2);
    EXPECT_EQ(controls.GetNext(1, 1, TRUE, TRUE, FALSE), 2);
}

TEST_F(ControlListsTest, MenuItemsSeparatorsAndSubmenuIds)
{
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenuW(hSub, MF_STRING, 501, L"Inner");
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hMenu, MF_STRING, 9150, L"&Open\tCtrl+O");
    ::AppendMenuW(hMenu, MF_STRING | MF_GRAYED | MF_CHECKED, 0xFF00, L"Skipped");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), L"Text\t1234");
    commandBars.EnableActions(FALSE);
    // The menu is destroyed right after loading, and its attached submenu with it, so the checks
    // below also show that the controls need neither handle.
    controls.LoadMenu(hMenu);
    ::DestroyMenu(hMenu);

    // Four entries give two controls: the separator becomes the begin-group mark of the item after
    // it, and the item with id 0xFF00 is left out.
    ASSERT_EQ(controls.GetCount(), 2);
    EXPECT_TRUE(controls.GetAt(0)->GetBeginGroup());
    EXPECT_EQ(controls.GetAt(0)->GetID(), 9150);
    EXPECT_EQ(controls.GetAt(0)->GetCaption(), L"&Open");
    EXPECT_EQ(controls.GetAt(0)->GetShortcutText(), L"Ctrl+O");
    CKTKControl* pPopup = controls.GetAt(1);
    EXPECT_EQ(pPopup->GetType(), ktkControlPopup);
    // A popup entry has no command id of its own, so the number after the tab becomes the id, not
    // a shortcut text.
    EXPECT_EQ(pPopup->GetID(), 1234);
    EXPECT_EQ(pPopup->GetCaption(), L"Text");
    ASSERT_NE(pPopup->GetCommandBar(), nullptr);
    EXPECT_EQ(pPopup->GetCommandBar()->GetControls()->GetAt(0)->GetID(), 501);
}

// Id 9150 lies in the range for which AddByType binds no action (see ReservedIdsGetNoAction);
// loading from a menu binds one all the same.
TEST_F(ControlListsTest, MenuItemsGetActionsWhateverTheirId)
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 9150, L"Window");
    controls.LoadMenu(hMenu);
    ::DestroyMenu(hMenu);
    ASSERT_NE(controls.GetAt(0)->GetAction(), nullptr);
    EXPECT_EQ(controls.GetAt(0)->GetAction()->GetCaption(), L"Window");
}

TEST_F(ControlListsTest, ChangingTheType)
{
    CKTKControl* pButton = controls.AddByType(ktkControlButton, 0);
    pButton->SetCaption(L"First");
    controls.AddByType(ktkControlButton, 0)->SetCaption(L"Second");

    // A button cannot turn into a popup in place, so a new object takes over its index and
    // caption. From here on pButton is only an address to compare and is not dereferenced.
    CKTKControl* pPopup = controls.SetControlType(0, ktkControlPopup);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_NE(pPopup, pButton);
    EXPECT_EQ(controls.GetCount(), 2);
    EXPECT_EQ(controls.GetAt(0), pPopup);
    EXPECT_EQ(pPopup->GetType(), ktkControlPopup);
    EXPECT_EQ(pPopup->GetCaption(), L"First");
    EXPECT_EQ(pPopup->GetIndex(), 0);
    EXPECT_EQ(controls.GetAt(1)->GetCaption(), L"Second");

    // Between two popup types the object stays and only its type changes.
    EXPECT_EQ(controls.SetControlType(0, ktkControlSplitButtonPopup), pPopup);
    EXPECT_EQ(pPopup->GetType(), ktkControlSplitButtonPopup);
    EXPECT_EQ(controls.SetControlType(5, ktkControlPopup), nullptr);
    EXPECT_EQ(controls.AddByType(static_cast<KTKControlType>(12), 0), nullptr);
}

TEST_F(ControlListsTest, ReservedIdsGetNoAction)
{
    // The rows sit on both sides of each limit: 9100 and 9299 are refused while 9099 and 9300 are
    // accepted, so both ends belong to the reserved range. Zero and negative ids get no action
    // either.
    struct Case {
        int id;
        bool action;
    } cases[] = {{100, true}, {9099, true}, {9100, false}, {9299, false}, {9300, true},
                 {35001, false}, {0, false}, {-5, false}};
    for (const Case& c : cases) {
        CKTKControl* pControl = controls.AddByType(ktkControlButton, c.id);
        EXPECT_EQ(pControl->GetAction() != nullptr, c.action) << c.id;
        // A control refused an action still keeps the id it was given.
        EXPECT_EQ(pControl->GetID(), c.id) << c.id;
    }
}

TEST_F(ControlListsTest, EqualListsSkipTemporaryControls)
{
    Fill({0, 0});
    controls.GetAt(0)->SetCaption(L"A");
    controls.CreateOriginalControls();
    EXPECT_FALSE(controls.IsChanged());

    // Inserted at index 1, the temporary button pushes the second one to index 2, which is the
    // control changed below.
    controls.AddByType(ktkControlButton, 0, CString(), 1, TRUE)->SetCaption(L"Temporary");
    EXPECT_FALSE(controls.IsChanged());
    controls.GetAt(2)->SetCaption(L"Changed");
    EXPECT_TRUE(controls.IsChanged());

    CKTKControls copy;
    copy.Copy(&controls);
    // The source holds three controls, but the temporary one is not copied.
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_TRUE(copy.IsEqual(&controls));
    copy.AddByType(ktkControlButton, 0);
    EXPECT_FALSE(copy.IsEqual(&controls));
}

TEST_F(ControlListsTest, FindingHittingAndCountingControls)
{
    // Index 0 is plainly visible, 1 wrapped, 2 hidden; the popup added next lands at 3 and is
    // visible.
    Fill({0, ktkHideWrap, ktkHideApplication});
    auto* pPopup = static_cast<CKTKControlPopup*>(controls.AddByType(ktkControlPopup, 40));
    CKTKControl* pNested = pPopup->GetCommandBar()->GetControls()->AddByType(ktkControlButton, 41);
    controls.GetAt(0)->SetRect(CRect(0, 0, 20, 20));
    controls.GetAt(2)->SetRect(CRect(20, 0, 40, 20));
    controls.GetAt(2)->SetID(30);

    // Type 0 and id -1 each match anything; when both are given, a control must satisfy both.
    struct Case {
        const char* name;
        KTKControlType type;
        int nId;
        BOOL bVisibleOnly;
        BOOL bRecursive;
        CKTKControl* pExpected;
    } cases[] = {
        {"anything", static_cast<KTKControlType>(0), -1, FALSE, FALSE, controls.GetAt(0)},
        {"by type", ktkControlPopup, -1, FALSE, FALSE, pPopup},
        {"hidden by id", static_cast<KTKControlType>(0), 30, FALSE, FALSE, controls.GetAt(2)},
        {"hidden, visible only", static_cast<KTKControlType>(0), 30, TRUE, FALSE, nullptr},
        {"in a popup, flat", static_cast<KTKControlType>(0), 41, FALSE, FALSE, nullptr},
        {"in a popup, recursive", static_cast<KTKControlType>(0), 41, FALSE, TRUE, pNested},
        {"type and id disagree", ktkControlPopup, 30, FALSE, TRUE, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(controls.FindControl(c.type, c.nId, c.bVisibleOnly, c.bRecursive), c.pExpected) << c.name;

    // The hidden control is passed over by the hit test.
    EXPECT_EQ(controls.HitTest(CPoint(5, 5)), controls.GetAt(0));
    EXPECT_EQ(controls.HitTest(CPoint(25, 5)), nullptr);
    // Wrapped controls count unless strict.
    EXPECT_EQ(controls.GetVisibleCount(), 3);
    EXPECT_EQ(controls.GetVisibleCount(TRUE), 2);
    EXPECT_EQ(controls.GetVisibleAt(1), controls.GetAt(1));
    // Strict counting leaves out the wrapped control, so the second visible one is the popup at
    // list index 3.
    EXPECT_EQ(controls.GetVisibleAt(1, TRUE), pPopup);
    EXPECT_EQ(controls.GetVisibleAt(3), nullptr);
}

TEST_F(ControlListsTest, ADuplicateKeepsTheResetPoint)
{
    Fill({0, 0});
    controls.CreateOriginalControls();
    CKTKControls* pDuplicate = controls.Duplicate();
    EXPECT_EQ(pDuplicate->GetCount(), 2);
    ASSERT_NE(pDuplicate->GetOriginalControls(), nullptr);
    EXPECT_TRUE(pDuplicate->GetOriginalControls()->IsOriginal());
    EXPECT_FALSE(pDuplicate->IsChanged());
    pDuplicate->ReleaseOriginalControls();
    EXPECT_EQ(pDuplicate->GetOriginalControls(), nullptr);
    pDuplicate->InternalRelease();
}

// A list with a rule of its own: it keeps id 7 through RemoveAll.
class KeepingList : public CKTKControls {
    // Gives the class a runtime class of its own; without it GetRuntimeClass would answer the
    // base's and the comparison below would prove nothing.
    DECLARE_DYNCREATE(KeepingList)

public:
    BOOL MustKeepControl(CKTKControl* pControl) override { return pControl->GetID() == 7; }
};

IMPLEMENT_DYNCREATE(KeepingList, CKTKControls)

TEST_F(ControlListsTest, ADuplicateIsOfItsSourcesClass)
{
    KeepingList* pSource = new KeepingList;
    // This list belongs to no bar, so it has to be handed the collection directly.
    pSource->SetCommandBars(&commandBars);
    pSource->AddByType(ktkControlButton, 7);
    pSource->AddByType(ktkControlButton, 8);
    pSource->CreateOriginalControls();
    // The second list is the fixture's, empty and without a reset point, so the plain class and
    // the skipped branch are covered too.
    for (CKTKControls* pList : {static_cast<CKTKControls*>(pSource), &controls}) {
        SCOPED_TRACE(pList->GetRuntimeClass()->m_lpszClassName);
        CKTKControls* pDuplicate = pList->Duplicate();
        EXPECT_EQ(pDuplicate->GetRuntimeClass(), pList->GetRuntimeClass());
        EXPECT_EQ(pDuplicate->GetCount(), pList->GetCount());
        if (pList->GetOriginalControls()) {
            ASSERT_NE(pDuplicate->GetOriginalControls(), nullptr);
            // The reset point has its own class whatever the class of the list that holds it.
            EXPECT_EQ(pDuplicate->GetOriginalControls()->GetRuntimeClass(), RUNTIME_CLASS(CKTKOriginalControls));
        }
        pDuplicate->InternalRelease();
    }
    // The duplicate follows the source's rules.
    auto* pDuplicate = static_cast<CKTKControls*>(pSource->Duplicate());
    // Id 8 goes and id 7 stays, which happens only if the duplicate runs KeepingList's override.
    pDuplicate->RemoveAll();
    ASSERT_EQ(pDuplicate->GetCount(), 1);
    EXPECT_EQ(pDuplicate->GetAt(0)->GetID(), 7);
    pDuplicate->InternalRelease();
    pSource->InternalRelease();
}

TEST_F(ControlListsTest, ACopyOrACloneResetsWhereItsSourceResets)
{
    Fill({0, 0});
    controls.CreateOriginalControls();
    controls.AddByType(ktkControlButton, 7);

    CKTKControls copy;
    // The copy starts with a different control and reset point, so the checks show that Copy
    // replaces both.
    copy.AddByType(ktkControlButton, 9);
    copy.CreateOriginalControls();
    copy.Copy(&controls, TRUE);
    ASSERT_NE(copy.GetOriginalControls(), nullptr);
    EXPECT_NE(copy.GetOriginalControls(), controls.GetOriginalControls());
    EXPECT_TRUE(copy.GetOriginalControls()->IsEqual(controls.GetOriginalControls()));
    // Three controls stand against a reset point of two.
    EXPECT_TRUE(copy.IsChanged());
    // Undoing the change in the copy leaves it unchanged, as the source
    // would be.
    copy.Remove(copy.GetAt(2));
    EXPECT_FALSE(copy.IsChanged());

    CKTKCommandBar* pClone = bar.Clone(TRUE);
    pClone->GetControls()->Remove(pClone->GetControls()->GetAt(2));
    EXPECT_FALSE(pClone->GetControls()->IsChanged());
    pClone->InternalRelease();

    // A source without a reset point leaves the copy without one.
    CKTKControls plain;
    plain.AddByType(ktkControlButton, 3);
    copy.Copy(&plain, FALSE);
    EXPECT_EQ(copy.GetOriginalControls(), nullptr);
    // With no reset point to compare with, a list that holds a control counts as changed.
    EXPECT_TRUE(copy.IsChanged());
}

TEST_F(ControlListsTest, ACopyOfItsOwnOriginalListResetsTheListAndKeepsIt)
{
    Fill({0, 0});
    controls.CreateOriginalControls();
    controls.AddByType(ktkControlButton, 7);
    CKTKOriginalControls* pOriginal = controls.GetOriginalControls();
    ASSERT_NE(pOriginal, nullptr);
    // The list being copied from is owned by the list being overwritten; this extra reference
    // keeps it valid for the checks after the copy and is given back at the end.
    pOriginal->InternalAddRef();

    // The list drops from three controls to the original two and must keep the same reset point
    // object, not a copy of it.
    controls.Copy(pOriginal, TRUE);

    EXPECT_EQ(pOriginal->GetCount(), 2) << "the argument is still there";
    EXPECT_EQ(controls.GetOriginalControls(), pOriginal);
    EXPECT_EQ(controls.GetCount(), 2);
    EXPECT_FALSE(controls.IsChanged());
    pOriginal->InternalRelease();
}

} // namespace
