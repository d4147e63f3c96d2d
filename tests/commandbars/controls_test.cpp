// Controls and their shared actions: texts, effective values, styles,
// comparing and copying.

#include <gtest/gtest.h>

#include "commandbars_test_resources.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"

namespace {

class ControlsTest : public testing::Test {
protected:
    // Has to run before a test adds controls: the tests expect a button made with a command id to
    // be bound to an action at once.
    ControlsTest() { commandBars.EnableActions(); }

    // The bar takes the collection's address and controls refers into the bar, so these three
    // members depend on this order.
    CKTKCommandBarsCollection commandBars;
    CKTKCommandBar bar{ktkBarTypeNormal, &commandBars};
    CKTKControls& controls = *bar.GetControls();
};

TEST_F(ControlsTest, AnActionsCaptionBeatsAnEarlierCaption)
{
    // Made with id 0, the control starts without an action. Its own caption and id are then both
    // replaced when action 100 is set.
    CKTKControl* pControl = controls.AddByType(ktkControlButton, 0);
    pControl->SetCaption(L"Own");
    CKTKControlAction* pAction = commandBars.AddAction(100);
    pAction->SetCaption(L"Shared");
    pControl->SetAction(pAction);
    EXPECT_EQ(pControl->GetCaption(), L"Shared");
    EXPECT_EQ(pControl->GetID(), 100);
    // The control is not touched here, so the new text can reach it only through the shared
    // action.
    pAction->SetCaption(L"Renamed");
    EXPECT_EQ(pControl->GetCaption(), L"Renamed");
    EXPECT_EQ(pAction->GetControlCount(), 1);
    // Removal has to unbind the control from its action, or the count below would stay at 1.
    // pControl is not used after this.
    controls.Remove(pControl);
    EXPECT_EQ(pAction->GetControlCount(), 0);
}

TEST_F(ControlsTest, ATabStartsTheShortcutOfAControlAndEndsAnActionsCaption)
{
    CKTKControl* pControl = controls.AddByType(ktkControlButton, 0);
    pControl->SetCaption(L"Word\tCtrl+W");
    EXPECT_EQ(pControl->GetCaption(), L"Word");
    EXPECT_EQ(pControl->GetShortcutText(), L"Ctrl+W");
    // A shortcut set explicitly wins over the one split off the caption.
    pControl->SetShortcutText(L"F7");
    EXPECT_EQ(pControl->GetShortcutText(), L"F7");

    CKTKControlAction* pAction = commandBars.AddAction(7);
    pAction->SetCaption(L"Word\tCtrl+W");
    EXPECT_EQ(pAction->GetCaption(), L"Word");
    // The part after the tab is dropped by an action, whereas a control keeps it as its shortcut.
    EXPECT_TRUE(pAction->m_strShortcutTextAuto.IsEmpty());
}

TEST_F(ControlsTest, PromptParts)
{
    // The parts are description, tooltip and caption, in that order. A missing part takes the text
    // of the one before it: "Opens a file\nOpen" gives the caption "Open", and "Prints" serves as
    // all three.
    struct Case {
        const wchar_t* prompt;
        const wchar_t* description;
        const wchar_t* tooltip;
        const wchar_t* caption;
    } cases[] = {
        {L"Opens a file\nOpen", L"Opens a file", L"Open", L"Open"},
        {L"Saves\nSave\n&Save as", L"Saves", L"Save", L"&Save as"},
        {L"Prints", L"Prints", L"Prints", L"Prints"},
    };
    for (const Case& c : cases) {
        // A new control for each case, because a caption that is already there is not replaced by
        // a later prompt.
        CKTKControlButton control;
        control.SetPrompt(c.prompt);
        EXPECT_EQ(control.GetDescription(), c.description) << c.prompt;
        EXPECT_EQ(control.GetTooltip(), c.tooltip) << c.prompt;
        EXPECT_EQ(control.GetCaption(), c.caption) << c.prompt;
    }
    CKTKControlButton captioned;
    captioned.SetCaption(L"Kept");
    // An empty prompt must not clear the caption, and the prompt after it must not replace it with
    // "Tip".
    captioned.SetPrompt(L"");
    captioned.SetPrompt(L"Text\nTip");
    EXPECT_EQ(captioned.GetCaption(), L"Kept");
}

TEST_F(ControlsTest, AnActionBoundControlIsEnabledWhileCustomizing)
{
    CKTKControl* pControl = controls.AddByType(ktkControlButton, 200);
    ASSERT_NE(pControl->GetAction(), nullptr);
    pControl->GetAction()->SetEnabled(FALSE);
    EXPECT_FALSE(pControl->GetEnabled());
    commandBars.SetCustomizeMode(TRUE);
    // The action is still disabled; customize mode overrides that for the control, so that it can
    // be worked with while customizing.
    EXPECT_TRUE(pControl->GetEnabled());
    // Only the enabled state is overridden. The checked state still comes from the action.
    pControl->GetAction()->SetChecked(1);
    EXPECT_EQ(pControl->GetChecked(), 1);
}

TEST_F(ControlsTest, StyleChain)
{
    // The first style that is set wins, in the order custom, own, parent, bar. A custom style of
    // -1 and ktkButtonAutomatic both pass the choice on: in the third row -1 and automatic are
    // skipped, and the parent's icon and caption is the result.
    struct Case {
        int customStyle;
        KTKButtonStyle style;
        KTKButtonStyle parentStyle;
        KTKButtonStyle barStyle;
        KTKButtonStyle expected;
    } cases[] = {
        {2, ktkButtonCaption, ktkButtonIconAndCaption, ktkButtonCaptionAndDescription, ktkButtonIcon},
        {-1, ktkButtonCaption, ktkButtonIconAndCaption, ktkButtonCaptionAndDescription, ktkButtonCaption},
        {-1, ktkButtonAutomatic, ktkButtonIconAndCaption, ktkButtonCaptionAndDescription, ktkButtonIconAndCaption},
        {-1, ktkButtonAutomatic, ktkButtonAutomatic, ktkButtonCaptionAndDescription, ktkButtonCaptionAndDescription},
    };
    CKTKControl* pControl = controls.AddByType(ktkControlButton, 0);
    for (const Case& c : cases) {
        // All four levels are set in every round, since the control and the bar are shared and
        // would keep the values of the previous row.
        pControl->SetCustomStyle(c.customStyle);
        pControl->SetStyle(c.style);
        pControl->SetParentStyle(c.parentStyle);
        bar.SetDefaultButtonStyle(c.barStyle);
        EXPECT_EQ(pControl->GetStyle(), c.expected) << c.customStyle << " " << c.style;
    }
}

TEST_F(ControlsTest, CompareTable)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas capture nothing.
        void (*change)(CKTKControl&);
        bool equal;
    } cases[] = {
        {"nothing", [](CKTKControl&) {}, true},
        {"style", [](CKTKControl& c) { c.SetStyle(ktkButtonIcon); }, false},
        {"id", [](CKTKControl& c) { c.SetID(5); }, false},
        {"flags", [](CKTKControl& c) { c.SetFlags(ktkFlagWrapRow); }, false},
        {"group", [](CKTKControl& c) { c.SetBeginGroup(TRUE); }, false},
        {"icon", [](CKTKControl& c) { c.SetIconId(9); }, false},
        {"caption", [](CKTKControl& c) { c.SetCaption(L"Other"); }, false},
        {"tooltip", [](CKTKControl& c) { c.SetTooltip(L"Tip"); }, false},
        {"parameter", [](CKTKControl& c) { c.SetParameter(L"p"); }, false},
        {"width", [](CKTKControl& c) { c.SetWidth(40); }, false},
        {"compared hide bit", [](CKTKControl& c) { c.SetHideFlags(ktkHideCompared); }, false},
        {"other hide bit", [](CKTKControl& c) { c.SetHideFlags(ktkHideWrap); }, true},
        {"tag", [](CKTKControl& c) { c.SetTag(42); }, true},
    };
    for (const Case& c : cases) {
        CKTKControlButton a;
        CKTKControlButton b;
        // Both get the same caption, so the change made to b is the only difference between them.
        a.SetCaption(L"Same");
        b.SetCaption(L"Same");
        c.change(b);
        // The two hide rows show that Compare looks at part of the hide bits only: ktkHideCompared
        // makes the controls differ, ktkHideWrap does not. The tag is left out as well.
        EXPECT_EQ(a.Compare(&b) != FALSE, c.equal) << c.name;
    }
}

TEST_F(ControlsTest, CopyDropsPlacementHideBits)
{
    CKTKControlButton source;
    source.SetCaption(L"Source\tF2");
    source.SetHideFlags(0x7F);
    // The value needs 33 bits. Passed through a 32-bit field it would come out as 0x23456789.
    source.SetTag(0x123456789);
    source.SetWidth(30);
    CKTKControl* pCopy = source.Clone();
    // Bits 0x02, 0x04, 0x08 and 0x20 are dropped by the copy, so 0x7F becomes 0x51.
    EXPECT_EQ(pCopy->GetHideFlags(), 0x7Fu & ~0x2Eu);
    EXPECT_EQ(pCopy->GetCaption(), L"Source");
    EXPECT_EQ(pCopy->GetShortcutTextAuto(), L"F2");
    EXPECT_EQ(pCopy->GetTag(), 0x123456789u);
    EXPECT_EQ(pCopy->GetWidth(), 30);
    // Clone returns the base type, so this checks that the copy is again a button and not a plain
    // control.
    EXPECT_NE(dynamic_cast<CKTKControlButton*>(pCopy), nullptr);
    // The copy belongs to the caller, who gives up its reference here. The source lives on the
    // stack and is not released.
    pCopy->InternalRelease();
}

TEST_F(ControlsTest, ANewActionAndTheButtonsBoundToItTakeTheIdsTexts)
{
    CKTKControlAction* pAction = commandBars.AddAction(ID_TEST_EDIT_COPY);
    ASSERT_NE(pAction, nullptr);
    // All three texts come from the id's string, with no setter called.
    EXPECT_EQ(pAction->GetCaption(), CString(L"&Copy"));
    EXPECT_EQ(pAction->m_strTooltipText, CString(L"Copy"));
    EXPECT_EQ(pAction->m_strDescriptionText, CString(L"Copy the selection"));

    // A button made by type keeps them through its action.
    CKTKCommandBar bar{ktkBarTypeNormal, &commandBars};
    // No action was added for this id beforehand; making the button creates and binds it. The
    // local bar hides the fixture's bar of the same name.
    CKTKControl* pButton = bar.GetControls()->AddByType(ktkControlButton, ID_TEST_EDIT_CUT);
    ASSERT_NE(pButton->GetAction(), nullptr);
    EXPECT_EQ(pButton->GetCaption(), CString(L"Cu&t"));
    EXPECT_EQ(pButton->GetTooltip(), CString(L"Cut"));
    EXPECT_EQ(pButton->GetDescription(), CString(L"Cut the selection"));

    // An id without a string gives an action without texts.
    EXPECT_EQ(commandBars.AddAction(4242)->GetCaption(), CString());
}

TEST_F(ControlsTest, CaptionsFromResourcesAndTheCustomizeMode)
{
    CKTKCommandBar bar{ktkBarTypeNormal, &commandBars};
    CKTKControl* pButton = bar.GetControls()->AddByType(ktkControlButton, 4243);
    pButton->SetCaption(L"Kept");
    // There is no string for 4242, and a failed lookup leaves the caption alone.
    pButton->SetCaptionFromResource(4242);
    EXPECT_EQ(pButton->GetCaption(), CString(L"Kept"));
    pButton->SetCaptionFromResource(ID_TEST_EDIT_PASTE);
    // The whole string becomes the caption. Unlike SetPrompt, this call does not split it at the
    // line breaks.
    EXPECT_EQ(pButton->GetCaption(), CString(L"Insert the clipboard\nPaste\n&Paste"));

    EXPECT_FALSE(pButton->IsCustomizeMode());
    commandBars.SetCustomizeMode(TRUE);
    EXPECT_TRUE(pButton->IsCustomizeMode());
    commandBars.SetCustomizeMode(FALSE);
    // This control is in no bar, so it has no collection to ask and answers FALSE.
    CKTKControl lone;
    EXPECT_FALSE(lone.IsCustomizeMode());
}

TEST_F(ControlsTest, ActionsAreKeptByIdInOrder)
{
    // The second 10 finds the existing action, so four calls leave three actions, sorted by id and
    // not by time of adding.
    for (int nId : {30, 10, 20, 10})
        commandBars.AddAction(nId);
    CKTKControlActionList* pList = commandBars.GetActions();
    ASSERT_EQ(pList->GetCount(), 3);
    EXPECT_EQ(pList->GetAt(0)->GetID(), 10);
    EXPECT_EQ(pList->GetAt(1)->GetID(), 20);
    EXPECT_EQ(pList->GetAt(2)->GetID(), 30);
    EXPECT_EQ(pList->GetAt(3), nullptr);
    EXPECT_EQ(commandBars.FindAction(20), pList->GetAt(1));
    // 0 and 0xFFFFFFF lie just outside the accepted ids and give null for both finding and adding.
    // 0xFFFFFFE, one below the upper limit, is still accepted.
    EXPECT_EQ(commandBars.FindAction(0), nullptr);
    EXPECT_EQ(commandBars.FindAction(0xFFFFFFF), nullptr);
    EXPECT_EQ(commandBars.AddAction(0), nullptr);
    EXPECT_EQ(commandBars.AddAction(0xFFFFFFF), nullptr);
    EXPECT_NE(commandBars.AddAction(0xFFFFFFE), nullptr);
}

TEST_F(ControlsTest, AnActionPutInUnderAnIdOutsideTheCommandIdsBindsNothing)
{
    CKTKControlActionList* pList = commandBars.GetActions();
    for (const int nId : {0, -5, 0xFFFFFFF}) {
        SCOPED_TRACE(nId);
        // Insert on the list takes ids that AddAction refuses, so the action really is stored. The
        // lookups below must still not return it.
        ASSERT_NE(pList->Insert(nId, new CKTKControlAction(pList, nId)), nullptr);
        EXPECT_EQ(commandBars.FindAction(nId), nullptr);
        EXPECT_EQ(pList->FindAction(nId), nullptr);
        // Binding goes by the same rule: the button is made, but stays without an action although
        // one is stored under its id.
        CKTKControl* pButton = controls.AddByType(ktkControlButton, nId);
        EXPECT_EQ(pButton->GetAction(), nullptr);
    }
}

} // namespace
