// Routed events and mouse input: hover along element chains, handled
// flags, buttons, bubbling, and event attributes bound to delegates.

#include "markup_test_support.h"
#include "markup_test_types.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestBox;
using markup_test::CTestDelegate;
using markup_test::CTestHostWindow;
using Calls = std::vector<CTestDelegate::Call>;

// The root (100 by 100) holds a parent at (10, 10) whose children sit side
// by side: a at (0, 0), b at (30, 0), 20 by 20 each.
const char kTree[] = "<TestBox BoxWidth='100' BoxHeight='100'>"
                     "<TestBox Left='10' Top='10'><TestBox BoxWidth='20' BoxHeight='20'/>"
                     "<TestBox Left='30' BoxWidth='20' BoxHeight='20'/></TestBox></TestBox>";

// Builds the tree and arranges it, so that points can be matched to elements. In root coordinates
// a spans x 10 to 30 and b spans 40 to 60, both y 10 to 30, which leaves a gap from 30 to 40 that
// belongs to the parent.
struct Tree {
    // After a failed build the element pointers stay null, so each test asserts the root before
    // using them.
    explicit Tree(const char* lpszText = kTree) : built(Build(lpszText))
    {
        if (!built.root)
            return;
        built.root->Arrange({0, 0, 100, 100});
        pParent = Child(built.root.Get(), 0);
        pA = Child(pParent, 0);
        pB = Child(pParent, 1);
    }
    // The cast is unchecked: the child at this index has to be a TestBox, as all elements of kTree
    // are.
    static CTestBox* Child(CKTKMarkupObject* pObject, int nIndex)
    {
        return static_cast<CTestBox*>(pObject->GetLogicalChild(nIndex));
    }
    // Holds the root; the pointers below are plain and are meant for use while this result lives.
    BuildResult built;
    CTestBox* pParent = nullptr;
    CTestBox* pA = nullptr;
    CTestBox* pB = nullptr;
};

// Adds a recording handler of each event to each element.
void Record(std::initializer_list<CKTKMarkupInputElement*> elements,
            std::initializer_list<CKTKMarkupRoutedEvent*> events, Calls* pCalls, BOOL bHandle = FALSE)
{
    // Each pairing gets its own delegate, but all of them append to the same list, so the list
    // shows the order of calls across elements. The list has to outlive any event raised on them.
    for (CKTKMarkupInputElement* pElement : elements) {
        for (CKTKMarkupRoutedEvent* pEvent : events)
            pElement->AddHandler(pEvent, new CTestDelegate(pCalls, bHandle));
    }
}

TEST(MarkupInput, MovingToASiblingLeavesAndEntersOnlyThoseTwo)
{
    Tree tree;
    ASSERT_TRUE(tree.built.root) << tree.built.error;
    CTestHostWindow host(markup_test::GetContext());
    host.SetRoot(tree.built.root.Get());
    // Hover is set up before the recorders are attached, so these first enters are not counted.
    host.MoveTo(15, 15);
    EXPECT_TRUE(tree.pA->IsMouseOver() && tree.pParent->IsMouseOver() && tree.built.root->IsMouseOver());

    Calls calls;
    // All four elements are recorded, so a stray leave or enter on the parent or root would raise
    // the count above two.
    Record({tree.built.root.Get(), tree.pParent, tree.pA, tree.pB},
           {CKTKMarkupInputElement::m_pMouseEnterEvent, CKTKMarkupInputElement::m_pMouseLeaveEvent}, &calls);
    // x 45 lies in b. The parent and root are in both the old and the new chain and stay hovered;
    // the leave of a comes before the enter of b.
    host.MoveTo(45, 15);
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(tree.pA, calls[0].pSender);
    EXPECT_EQ(CKTKMarkupInputElement::m_pMouseLeaveEvent, calls[0].pEvent);
    EXPECT_EQ(tree.pB, calls[1].pSender);
    EXPECT_EQ(CKTKMarkupInputElement::m_pMouseEnterEvent, calls[1].pEvent);
    EXPECT_FALSE(tree.pA->IsMouseOver());
    EXPECT_TRUE(tree.pB->IsMouseOver() && tree.pParent->IsMouseOver());

    // x 35 lies between a's right edge at 30 and b's left edge at 40, so the parent itself becomes
    // the hot element.
    host.MoveTo(35, 15);
    EXPECT_EQ(tree.pParent, markup_test::GetContext()->GetHotElement()) << "the gap between them";
    EXPECT_FALSE(tree.pB->IsMouseOver());
    EXPECT_TRUE(tree.pParent->IsMouseOver());
}

TEST(MarkupInput, AHandledEnterStopsAtTheElement)
{
    Tree tree;
    ASSERT_TRUE(tree.built.root) << tree.built.error;
    CTestHostWindow host(markup_test::GetContext());
    host.SetRoot(tree.built.root.Get());
    Calls calls;
    // The recorder on a marks the event handled, while the parent's just records. An enter that
    // went on past a would add a second call.
    Record({tree.pA}, {CKTKMarkupInputElement::m_pMouseEnterEvent}, &calls, TRUE);
    Record({tree.pParent}, {CKTKMarkupInputElement::m_pMouseEnterEvent}, &calls);
    host.MoveTo(15, 15);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(tree.pA, calls[0].pSender);
    // The hover flag is set by the notification that follows the handlers, so handling the event
    // leaves it unset here and further up the chain.
    EXPECT_FALSE(tree.pA->IsMouseOver()) << "its own notification is skipped too";
    EXPECT_FALSE(tree.pParent->IsMouseOver());
    EXPECT_FALSE(tree.built.root->IsMouseOver());
}

TEST(MarkupInput, ButtonsReachTheHotChain)
{
    Tree tree;
    ASSERT_TRUE(tree.built.root) << tree.built.error;
    CTestHostWindow host(markup_test::GetContext());
    host.SetRoot(tree.built.root.Get());
    // A double click counts as another left press, so the second press of a quick pair still
    // reaches the button-down handlers.
    const struct {
        UINT message;
        CKTKMarkupRoutedEvent* pEvent;
    } cases[] = {
        {WM_LBUTTONDOWN, CKTKMarkupInputElement::m_pMouseLeftButtonDownEvent},
        {WM_LBUTTONDBLCLK, CKTKMarkupInputElement::m_pMouseLeftButtonDownEvent},
        {WM_LBUTTONUP, CKTKMarkupInputElement::m_pMouseLeftButtonUpEvent},
        {WM_RBUTTONDOWN, CKTKMarkupInputElement::m_pMouseRightButtonDownEvent},
        {WM_RBUTTONUP, CKTKMarkupInputElement::m_pMouseRightButtonUpEvent},
    };
    Calls calls;
    // The handlers sit on the parent although the pointer will be over b, so each message has to
    // climb one level to be handled.
    Record({tree.pParent}, {CKTKMarkupInputElement::m_pMouseLeftButtonDownEvent,
                            CKTKMarkupInputElement::m_pMouseLeftButtonUpEvent,
                            CKTKMarkupInputElement::m_pMouseRightButtonDownEvent,
                            CKTKMarkupInputElement::m_pMouseRightButtonUpEvent},
           &calls, TRUE);
    // This point is inside the root but outside the parent, so the chain contains no handler and
    // Post reports FALSE.
    host.MoveTo(95, 95);
    EXPECT_FALSE(host.Post(WM_LBUTTONDOWN, 0, MAKELPARAM(95, 95))) << "nobody handles it at the root";
    // The move makes b hot before any button message is posted; the cases below depend on that
    // chain.
    host.MoveTo(45, 15);
    for (const auto& entry : cases) {
        calls.clear();
        EXPECT_TRUE(host.Post(entry.message, 0, MAKELPARAM(45, 15))) << entry.message;
        // Exactly one call also shows that a double click does not raise a second event alongside
        // the press.
        ASSERT_EQ(1u, calls.size()) << entry.message;
        EXPECT_EQ(entry.pEvent, calls[0].pEvent) << entry.message;
        EXPECT_EQ(tree.pParent, calls[0].pSender);
    }
    // Outside the 100 by 100 root no element is hot, so the press has no chain to run along.
    host.MoveTo(200, 200);
    EXPECT_FALSE(host.Post(WM_LBUTTONDOWN, 0, MAKELPARAM(200, 200))) << "nothing hot";
}

TEST(MarkupInput, TheWheelReachesOnlyTheNotificationsUntilHandled)
{
    Tree tree;
    ASSERT_TRUE(tree.built.root) << tree.built.error;
    CTestHostWindow host(markup_test::GetContext());
    host.SetRoot(tree.built.root.Get());
    Calls calls;
    // Move and button recorders are attached to show at the end that the wheel raises neither.
    Record({tree.pA, tree.pParent},
           {CKTKMarkupInputElement::m_pMouseMoveEvent, CKTKMarkupInputElement::m_pMouseLeftButtonDownEvent}, &calls);
    host.MoveTo(15, 15);
    // Moving to a has already recorded mouse moves, which would spoil the final check for an empty
    // list.
    calls.clear();
    auto* pRoot = static_cast<CTestBox*>(tree.built.root.Get());
    // The wheel distance travels in the high word of wParam and is read back as a signed value, so
    // -120 survives the packing.
    EXPECT_FALSE(host.Post(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), MAKELPARAM(15, 15))) << "nobody handles it";
    EXPECT_EQ(-120, tree.pA->m_nWheelDelta);
    EXPECT_EQ(-120, pRoot->m_nWheelDelta);

    // The test elements add up what they receive. The second turn takes a and the parent from -120
    // to -120 + 240 = 120, while the root keeps -120 because the parent ends the climb.
    tree.pParent->m_bHandleWheel = TRUE;
    EXPECT_TRUE(host.Post(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), MAKELPARAM(15, 15)));
    // A handled wheel also sets the message result, besides making Post return TRUE.
    EXPECT_EQ(1, host.m_lastResult);
    EXPECT_EQ(120, tree.pA->m_nWheelDelta);
    EXPECT_EQ(120, tree.pParent->m_nWheelDelta);
    EXPECT_EQ(-120, pRoot->m_nWheelDelta) << "the chain stops where it was handled";
    EXPECT_TRUE(calls.empty()) << "no routed event runs for the wheel";
}

TEST(MarkupInput, ABubblingEventClimbsUntilHandledThenReachesTheContext)
{
    Tree tree;
    ASSERT_TRUE(tree.built.root) << tree.built.error;
    CKTKMarkupContext* pContext = markup_test::GetContext();
    Calls calls;
    // The parent is left without a recorder for now, so the climb from a passes it silently and
    // shows next at the root.
    Record({tree.pA, tree.built.root.Get()}, {CTestBox::m_pTestClickEvent}, &calls);
    pContext->AddContextHandler(CTestBox::m_pTestClickEvent, new CTestDelegate(&calls));

    // The arguments carry both the event and its source. The source is what the context's handlers
    // see as sender, while each element's handlers see that element.
    CKTKMarkupPtr<CKTKMarkupRoutedEventArgs> args(new CKTKMarkupRoutedEventArgs(CTestBox::m_pTestClickEvent, tree.pA));
    tree.pA->RaiseEvent(args.Get());
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ(tree.pA, calls[0].pSender);
    EXPECT_EQ(tree.built.root.Get(), calls[1].pSender);
    EXPECT_EQ(tree.pA, calls[2].pSender) << "the context's handlers get the source";

    calls.clear();
    // Handling at the parent cuts the run to two calls, a and the parent: neither the root nor the
    // context hears of it.
    Record({tree.pParent}, {CTestBox::m_pTestClickEvent}, &calls, TRUE);
    CKTKMarkupPtr<CKTKMarkupRoutedEventArgs> handled(
        new CKTKMarkupRoutedEventArgs(CTestBox::m_pTestClickEvent, tree.pA));
    tree.pA->RaiseEvent(handled.Get());
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(tree.pParent, calls[1].pSender);

    // A direct event runs only the element's own handlers.
    calls.clear();
    CKTKMarkupPtr<CKTKMarkupRoutedEventArgs> direct(
        new CKTKMarkupRoutedEventArgs(CKTKMarkupInputElement::m_pMouseMoveEvent, tree.pA));
    // The recorder is on the parent alone, so an empty list proves that the event raised on a did
    // not climb.
    Record({tree.pParent}, {CKTKMarkupInputElement::m_pMouseMoveEvent}, &calls);
    tree.pA->RaiseEvent(direct.Get());
    EXPECT_TRUE(calls.empty());
}

TEST(MarkupInput, EventAttributesNameDelegatesOfTheContext)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    Calls calls;
    // The delegate has to be registered before Build, because the name in the attribute is looked
    // up while the markup is built.
    pContext->AddDelegate(L"onEnter", new CTestDelegate(&calls));
    BuildResult built = Build("<TestBox BoxWidth='50' BoxHeight='50' MouseEnter='onEnter'/>");
    ASSERT_TRUE(built.root) << built.error;
    built.root->Arrange({0, 0, 50, 50});
    CTestHostWindow host(pContext);
    host.SetRoot(built.root.Get());
    host.MoveTo(5, 5);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(built.root.Get(), calls[0].pSender);

    BuildResult unknown = Build("<TestBox\n  MouseEnter='x'/>");
    EXPECT_FALSE(unknown.root);
    // A find result of 0 means the error starts with this text; anything may follow it.
    EXPECT_EQ(0u, unknown.error.find(L"'x' delegate not found. Line 2")) << unknown.error;
}

} // namespace
