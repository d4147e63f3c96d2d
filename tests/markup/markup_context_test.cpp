// The markup context: its font cache, message dispatch, capture,
// invalidation and tooltips, with a host window on the display.

#include "markup_test_support.h"
#include "markup_test_types.h"

#include "toolkit/markup/MarkupFont.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestBox;
using markup_test::CTestHostWindow;

// A 100 by 100 root with a 20 by 20 child at (10, 10) holding a 5 by 5
// grandchild at (2, 2); laid out and hosted.
const char kTree[] = "<TestBox BoxWidth='100' BoxHeight='100' x:Name='root'>"
                     "<TestBox Left='10' Top='10' BoxWidth='20' BoxHeight='20' ToolTip='outer tip'>"
                     "<TestBox Left='2' Top='2' BoxWidth='5' BoxHeight='5'/></TestBox>"
                     "<TestBox Left='50' Top='50' BoxWidth='20' BoxHeight='20'/></TestBox>";

// The cast is unchecked. It holds for kTree, where each element is a TestBox; with other markup
// the caller has to make sure of the child's type.
CTestBox* Child(CKTKMarkupObject* pParent, int nIndex)
{
    return static_cast<CTestBox*>(pParent->GetLogicalChild(nIndex));
}

// Arranges without measuring first, at the 100 by 100 that kTree gives its root. A failed build
// comes back as it is, with a null root, so callers check root before using it.
BuildResult BuildLaidOut(const char* lpszText, CKTKMarkupContext* pContext = nullptr)
{
    BuildResult built = Build(lpszText, pContext);
    if (built.root)
        built.root->Arrange({0, 0, 100, 100});
    return built;
}

// Finds out which fields of a font description the cache tells apart. A changed width still yields
// the shared handle, while character set, underline, strike-out, height and escapement each lead
// to a font of their own.
TEST(MarkupContext, FontsAreSharedPerDescription)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    LOGFONTW base = pContext->GetDefaultFont();
    base.lfHeight = -13;
    // Held for the whole test, so its handle stays valid as the reference for each comparison
    // below.
    CKTKMarkupPtr<CKTKMarkupFont> first(pContext->GetFont(base));
    const struct {
        const char* lpszName;
        void (*change)(LOGFONTW&);
        bool bShared;
    } cases[] = {
        {"same", [](LOGFONTW&) {}, true},
        {"width", [](LOGFONTW& lf) { lf.lfWidth = 7; }, true},
        {"charset", [](LOGFONTW& lf) { lf.lfCharSet = GB2312_CHARSET; }, false},
        {"underline", [](LOGFONTW& lf) { lf.lfUnderline = TRUE; }, false},
        {"strike-out", [](LOGFONTW& lf) { lf.lfStrikeOut = TRUE; }, false},
        {"height", [](LOGFONTW& lf) { lf.lfHeight = -14; }, false},
        {"escapement", [](LOGFONTW& lf) { lf.lfEscapement = 2700; }, false},
    };
    for (const auto& entry : cases) {
        // Starts from a fresh copy of the base each time, so a row differs from it in one field
        // and changes do not add up.
        LOGFONTW logFont = base;
        entry.change(logFont);
        CKTKMarkupPtr<CKTKMarkupFont> font(pContext->GetFont(logFont));
        EXPECT_EQ(entry.bShared, font->GetHandle() == first->GetHandle()) << entry.lpszName;
    }
    EXPECT_STRNE(L"", pContext->GetDefaultFont().lfFaceName);
}

TEST(MarkupContext, ANullRootClearsHoverOnce)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    BuildResult built = BuildLaidOut(kTree);
    ASSERT_TRUE(built.root) << built.error;
    CTestHostWindow host(pContext);
    host.SetRoot(built.root.Get());
    // The first child spans 10 to 30 and its own child 12 to 17, so (25, 25) hits the first child
    // but not the grandchild.
    host.MoveTo(25, 25);
    CTestBox* pChild = Child(built.root.Get(), 0);
    ASSERT_EQ(pChild, pContext->GetHotElement());
    EXPECT_EQ(built.root.Get(), pContext->GetHoverRoot());

    std::vector<markup_test::CTestDelegate::Call> calls;
    // Added after the pointer has already entered, so the list can only receive leave events from
    // here on.
    pChild->AddHandler(CKTKMarkupInputElement::m_pMouseLeaveEvent, new markup_test::CTestDelegate(&calls));
    host.SetRoot(nullptr);
    // After the root is taken away, a move over the same spot must leave the old hot element
    // cleared with exactly one leave event. The later move to (16, 16), where the grandchild used
    // to be, must not raise another.
    host.MoveTo(25, 25);
    EXPECT_EQ(1u, calls.size());
    EXPECT_EQ(nullptr, pContext->GetHotElement());
    EXPECT_EQ(nullptr, pContext->GetHoverRoot());
    EXPECT_FALSE(pChild->IsMouseOver());
    host.MoveTo(16, 16);
    EXPECT_EQ(1u, calls.size());
}

TEST(MarkupContext, TheCursorComesFromTheHotChain)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    BuildResult built = BuildLaidOut(kTree);
    ASSERT_TRUE(built.root) << built.error;
    CTestHostWindow host(pContext);
    host.SetRoot(built.root.Get());
    host.MoveTo(15, 15);
    // Built as Windows sends WM_SETCURSOR: the hit-test code in the low word and the mouse message
    // that caused it in the high word.
    const LPARAM lParam = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    EXPECT_FALSE(host.Post(WM_SETCURSOR, reinterpret_cast<WPARAM>(host.GetHwnd()), lParam));

    // The pointer is at (15, 15), over the grandchild, but the cursor is set on the root. It takes
    // effect only if the search climbs from the hot element through its ancestors; before this no
    // element in the chain had one and the message went unhandled.
    built.root->SetValue(CKTKMarkupInputElement::m_pCursorProperty, new CKTKMarkupInt(32649));
    EXPECT_TRUE(host.Post(WM_SETCURSOR, reinterpret_cast<WPARAM>(host.GetHwnd()), lParam));
    // A nonzero result for WM_SETCURSOR tells Windows that the cursor is settled, so default
    // processing does not replace it.
    EXPECT_EQ(1, host.m_lastResult);
    EXPECT_EQ(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)), ::GetCursor());
}

TEST(MarkupContext, ACapturedElementGetsButtonsAnywhere)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    BuildResult built = BuildLaidOut(kTree);
    ASSERT_TRUE(built.root) << built.error;
    CTestHostWindow host(pContext);
    host.SetRoot(built.root.Get());
    CTestBox* pFirst = Child(built.root.Get(), 0);
    CTestBox* pSecond = Child(built.root.Get(), 1);
    std::vector<markup_test::CTestDelegate::Call> calls;
    pFirst->AddHandler(CKTKMarkupInputElement::m_pMouseLeftButtonDownEvent,
                       new markup_test::CTestDelegate(&calls, TRUE));

    host.MoveTo(60, 60);
    // Also shows that the first child is not involved before the capture: its handler writes to
    // calls, which must hold just one entry after the second press.
    EXPECT_FALSE(host.Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 60))) << "the second child does not handle it";
    pFirst->CaptureMouse();
    EXPECT_EQ(pFirst, pContext->GetCapturedElement());
    EXPECT_EQ(host.GetHwnd(), ::GetCapture());
    // This point lies over the second child (50 to 70). While the first child holds the capture,
    // the second must not become hot.
    host.MoveTo(60, 60);
    EXPECT_EQ(nullptr, pContext->GetHotElement()) << "nothing but the captured element gets hot";
    // At (90, 90) there is only the root, far from the first child, yet the captured element must
    // receive the press as its sender.
    EXPECT_TRUE(host.Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(90, 90)));
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(pFirst, calls[0].pSender);
    host.MoveTo(13, 13);
    EXPECT_EQ(pFirst, pContext->GetHotElement()) << "its descendant keeps it hot";
    EXPECT_FALSE(pSecond->IsMouseOver());

    ::ReleaseCapture();
    // The capture was released through Windows and not through the element, so the context has to
    // find out by itself. An empty message gives it one more pass through its message handling
    // before the check.
    host.Post(WM_NULL, 0, 0);
    EXPECT_EQ(nullptr, pContext->GetCapturedElement()) << "lost capture clears it";
}

// A delegate that runs an action with the sender.
class CActionDelegate : public CKTKMarkupDelegate {
public:
    explicit CActionDelegate(std::function<void(CKTKMarkupObject*)> action) : m_action(std::move(action)) {}
    void Execute(CKTKMarkupObject* pSender, CKTKMarkupRoutedEventArgs*) override { m_action(pSender); }

private:
    // Runs during event dispatch. The lambdas used here capture locals by reference, so the
    // delegate must not be executed after the scope of those locals has ended.
    std::function<void(CKTKMarkupObject*)> m_action;
};

TEST(MarkupContext, LostCaptureHandlersMayReleaseTheTreeOrCaptureAgain)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    CTestHostWindow host(pContext);
    const struct {
        const char* lpszName;
        bool bReleaseTree;
        bool bCaptureAgain;
    } cases[] = {
        {"the tree released", true, false},
        {"captured again", false, true},
    };
    for (const auto& test : cases) {
        // Taken before the build, so that after the release the count must be back at exactly this
        // value. A reference left behind by the dispatch would show as a higher number.
        const int nLive = markup_test::g_nLiveObjects;
        BuildResult built = BuildLaidOut(kTree);
        ASSERT_TRUE(built.root) << built.error;
        host.SetRoot(built.root.Get());
        CTestBox* pFirst = Child(built.root.Get(), 0);
        // The handler changes what the dispatch is working on: one case destroys the tree that
        // holds the sender while its event is still being raised, the other takes a new capture
        // while the old one is being cleared.
        pFirst->AddHandler(CKTKMarkupInputElement::m_pLostMouseCaptureEvent,
                           new CActionDelegate([&](CKTKMarkupObject* pSender) {
                               // The root is detached from the host before the last reference is
                               // dropped. After the reset pSender may be gone, so no row may set
                               // both flags: the branch below would use it.
                               if (test.bReleaseTree) {
                                   host.SetRoot(nullptr);
                                   built.root.Reset();
                               }
                               if (test.bCaptureAgain)
                                   static_cast<CKTKMarkupInputElement*>(pSender)->CaptureMouse();
                           }));
        pFirst->CaptureMouse();
        ::ReleaseCapture();
        host.Post(WM_NULL, 0, 0);
        // In the first case pFirst points to a destroyed element by now, so only the counter and
        // the context are examined; the other case may still use it.
        if (test.bReleaseTree) {
            EXPECT_EQ(nLive, markup_test::g_nLiveObjects) << test.lpszName;
            EXPECT_EQ(nullptr, pContext->GetCapturedElement()) << test.lpszName;
        } else {
            EXPECT_EQ(pFirst, pContext->GetCapturedElement()) << test.lpszName;
            EXPECT_EQ(host.GetHwnd(), ::GetCapture()) << test.lpszName;
            pFirst->ReleaseMouseCapture();
        }
        host.SetRoot(nullptr);
    }
}

TEST(MarkupContext, ReleasingTheHotElementForgetsItWithoutLeaveEvents)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    CTestHostWindow host(pContext);
    BuildResult built = BuildLaidOut(kTree);
    ASSERT_TRUE(built.root) << built.error;
    host.SetRoot(built.root.Get());
    host.MoveTo(60, 60);
    ASSERT_EQ(Child(built.root.Get(), 1), pContext->GetHotElement());
    std::vector<markup_test::CTestDelegate::Call> calls;
    // The casts bring both elements to one pointer type, which the braced list needs in order to
    // be deduced.
    for (CKTKMarkupInputElement* pElement : {static_cast<CKTKMarkupInputElement*>(built.root.Get()),
                                             static_cast<CKTKMarkupInputElement*>(Child(built.root.Get(), 1))})
        pElement->AddHandler(CKTKMarkupInputElement::m_pMouseLeaveEvent, new markup_test::CTestDelegate(&calls));
    const int nLive = markup_test::g_nLiveObjects;
    // Drops the tree while the host still has it as its root and the second child is hot. The
    // context must forget the pointers without raising events on elements that are being
    // destroyed.
    built.root.Reset();
    EXPECT_TRUE(calls.empty()) << "no leave events";
    // Shows that elements were really destroyed, so the null results below are not simply those of
    // a tree that is still alive.
    EXPECT_LT(markup_test::g_nLiveObjects, nLive);
    EXPECT_EQ(nullptr, pContext->GetHotElement());
    EXPECT_EQ(nullptr, pContext->GetHoverRoot());
}

TEST(MarkupContext, InvalidationReachesTheOwnerWindow)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    CTestHostWindow host(pContext);
    BuildResult built = BuildLaidOut(kTree);
    ASSERT_TRUE(built.root) << built.error;
    ::ValidateRect(host.GetHwnd(), nullptr);
    CTestBox* pGrandchild = Child(Child(built.root.Get(), 0), 0);
    pGrandchild->InvalidateVisual();
    EXPECT_EQ(1, host.m_nRedrawCount);
    RECT rcUpdate{};
    ::GetUpdateRect(host.GetHwnd(), &rcUpdate, FALSE);
    // The grandchild's box in window coordinates: 10 + 2 = 12 for the corner and 12 + 5 = 17 for
    // the far side. The update region was emptied beforehand, so nothing but this invalidation can
    // be in it.
    EXPECT_TRUE(::EqualRect(&rcUpdate, std::initializer_list<RECT>{{12, 12, 17, 17}}.begin()));

    ::ValidateRect(host.GetHwnd(), nullptr);
    // A new arrangement can move other elements too, so the whole 200 by 200 area is expected here
    // and not just the small box of the element passed in.
    pContext->OnInvalidateArrange(pGrandchild);
    EXPECT_EQ(2, host.m_nRedrawCount);
    ::GetUpdateRect(host.GetHwnd(), &rcUpdate, FALSE);
    EXPECT_TRUE(::EqualRect(&rcUpdate, std::initializer_list<RECT>{{0, 0, 200, 200}}.begin()));
}

TEST(MarkupContext, TheToolTipIsTheHotChainsFirstText)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    CTestHostWindow host(pContext);
    BuildResult built = BuildLaidOut(kTree);
    ASSERT_TRUE(built.root) << built.error;
    host.SetRoot(built.root.Get());
    const struct {
        int x;
        int y;
        // At (13, 13) the grandchild has no tip and the search goes up to its parent; at (25, 25)
        // the parent itself is hot. At (60, 60) and (95, 5) neither the hot element nor an
        // ancestor has a tip.
        bool bTip;
    } cases[] = {{13, 13, true}, {25, 25, true}, {60, 60, false}, {95, 5, false}};
    for (const auto& entry : cases) {
        // The move has to come first, because the tip is taken from the hot chain that it sets up.
        host.MoveTo(entry.x, entry.y);
        TOOLINFOW info{};
        info.cbSize = sizeof(info);
        const INT_PTR nHit = pContext->GetToolTipContext()->OnToolHitTest(nullptr, CPoint(entry.x, entry.y), &info);
        ASSERT_EQ(entry.bTip, nHit != -1) << entry.x;
        if (!entry.bTip)
            continue;
        // The hit value is the address of the element that owns the tip, with -1 for no hit. For
        // (13, 13) that is the parent, and the rectangle below is the parent's as well, so the tip
        // stays the same across its whole area.
        EXPECT_EQ(reinterpret_cast<INT_PTR>(Child(built.root.Get(), 0)), nHit);
        EXPECT_STREQ(L"outer tip", info.lpszText);
        EXPECT_EQ(host.GetHwnd(), info.hwnd);
        EXPECT_TRUE(::EqualRect(&info.rect, std::initializer_list<RECT>{{10, 10, 30, 30}}.begin()));
        // The text comes back in a buffer that the caller has to free. Rows without a tip have
        // left the loop body before this point.
        std::free(info.lpszText);
    }
    EXPECT_EQ(ktkToolTipMarkup, pContext->GetToolTipContext()->GetStyle());
}

} // namespace
