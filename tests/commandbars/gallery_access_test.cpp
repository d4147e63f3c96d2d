// A gallery's items as tips and as screen readers see them: the bar's tool
// hit test hands over to the item under the point, and the gallery answers
// as a list whose children are its items.

#include <gtest/gtest.h>

#include <oleacc.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gallery_fixture.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ToolTipHelpers.h"

namespace {

// Rows of two in 100 pixels: A B / C (no caption) / label / D.
const std::vector<const wchar_t*> kTiles = {L"&Red", L"Green", L"", L"#Group", L"Blue"};

// Child ids count from 1, with 0 (CHILDID_SELF) meaning the gallery itself, so the item at index i
// is child i + 1: Child(2) addresses GetItem(1).
VARIANT Child(LONG nChild)
{
    VARIANT var{};
    var.vt = VT_I4;
    var.lVal = nChild;
    return var;
}

// Puts one gallery of five items on the bar and keeps its IAccessible for the tests. Item tips are
// read through the bar's tool hit test in client coordinates, accessibility through the interface
// in screen coordinates.
class GalleryAccessTest : public GalleryTest {
protected:
    // Tips are set unevenly on purpose: item 0 has caption and tip, item 1 only a caption and a
    // tool id of its own, item 2 only a tip. The tests tell the sources of text and id apart by
    // this.
    GalleryAccessTest()
    {
        gallery = AddGallery(kTiles, CRect(0, 0, 100, 200));
        gallery->GetItem(0)->SetToolTip(L"Red paint");
        gallery->GetItem(2)->SetToolTip(L"Plain");
        gallery->GetItem(1)->SetToolId(77);
        gallery->SetTooltip(L"The gallery's own tip");
        // A successful query hands over a reference that the destructor releases. On failure the
        // pointer stays null, which is why the accessibility tests assert it before use.
        gallery->ExternalQueryInterface(&IID_IAccessible, reinterpret_cast<void**>(&accessible));
    }
    // Runs before the base fixture's destructor, so the reference is given back before the base's
    // members go.
    ~GalleryAccessTest() override
    {
        if (accessible)
            accessible->Release();
    }

    CPoint ItemCentre(int nIndex) const { return ItemRect(gallery, nIndex).CenterPoint(); }
    // Accessible locations and hit tests work in screen pixels, while item rectangles are relative
    // to the bar's client area.
    CPoint OnScreen(CPoint ptClient) const
    {
        bar.ClientToScreen(&ptClient);
        return ptClient;
    }
    std::wstring Name(LONG nChild)
    {
        BSTR name = nullptr;
        const HRESULT hr = accessible->get_accName(Child(nChild), &name);
        std::wstring str = hr == S_OK && name ? name : L"<none>";
        ::SysFreeString(name);
        return str;
    }
    // Takes the getter as a member pointer so that role and state share one reader. A result other
    // than S_OK with a VT_I4 value becomes -1, which the tables use for invalid children.
    LONG Number(HRESULT (STDMETHODCALLTYPE IAccessible::*pfnGet)(VARIANT, VARIANT*), LONG nChild)
    {
        VARIANT var{};
        if ((accessible->*pfnGet)(Child(nChild), &var) != S_OK || var.vt != VT_I4)
            return -1;
        return var.lVal;
    }

    CKTKControlGallery* gallery = nullptr;
    IAccessible* accessible = nullptr;
};

TEST_F(GalleryAccessTest, TheBarsTipOverAGalleryIsTheTipOfTheItemUnderThePoint)
{
    CKTKImageManager tipImages;
    gallery->GetItems()->SetToolTipData(&tipImages);
    struct Case {
        const char* name;
        CPoint point;
        INT_PTR nExpected;
        // Null means no tip is expected. An empty string means the item is still hit and fills the
        // structure, but has no tip text, as with item 1.
        const wchar_t* text;
        const wchar_t* title;
        int nItem; // whose rectangle the tip covers
    } cases[] = {
        {"an item with a tip", ItemCentre(0), 1, L"Red paint", L"&Red", 0},
        {"its own tool id", ItemCentre(1), 77, L"", L"Green", 1},
        // Over the label or beside the items: no tip at all, not even the
        // gallery's own.
        {"a label", ItemCentre(3), -1, nullptr, nullptr, -1},
        {"beside the items", CPoint(90, 5), -1, nullptr, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KTK_TOOLINFO_EXTRA extra{};
        TOOLINFO ti{};
        // The extended size goes with the extra structure in lParam, which receives title,
        // description and image manager.
        ti.cbSize = KTK_TOOLINFO_EX_SIZE;
        ti.lParam = reinterpret_cast<LPARAM>(&extra);
        EXPECT_EQ(bar.OnToolHitTest(c.point, &ti), c.nExpected);
        if (c.text) {
            EXPECT_EQ(CString(ti.lpszText), CString(c.text));
            EXPECT_EQ(ti.hwnd, bar.m_hWnd);
            EXPECT_EQ(CRect(ti.rect), ItemRect(gallery, c.nItem));
            EXPECT_EQ(extra.pImageManager, &tipImages);
            // Title and description come only with a tip text beside the
            // caption.
            EXPECT_EQ(CString(extra.lpszTitle ? extra.lpszTitle : L""), CString(*c.text ? c.title : L""));
        } else {
            EXPECT_EQ(ti.lpszText, nullptr);
        }
        // The hit test hands its strings over as malloc memory. Those it didn't set are still null
        // from the initialisation, and freeing null does nothing.
        std::free(ti.lpszText);
        std::free(extra.lpszTitle);
        std::free(extra.lpszDescription);
    }
}

TEST_F(GalleryAccessTest, AGalleryShownAsAButtonLeavesTheTipToTheBar)
{
    // In this style the gallery's own hit test declines with -1, and the bar answers with the
    // control's id and tip, although the point still lies where item 0 was.
    gallery->SetStyle(ktkButtonIcon);
    TOOLINFO ti{};
    ti.cbSize = KTK_TOOLINFO_SIZE;
    EXPECT_EQ(gallery->OnToolHitTest(ItemCentre(0), &ti), -1);
    EXPECT_EQ(bar.OnToolHitTest(ItemCentre(0), &ti), kGalleryId);
    EXPECT_EQ(CString(ti.lpszText), CString(L"The gallery's own tip"));
    std::free(ti.lpszText);
}

TEST_F(GalleryAccessTest, ItemTipsShowOnPopupBarsWithoutThePopupTipOption)
{
    commandBars.GetCommandBarsOptions()->bShowPopupBarToolTips = FALSE;
    CKTKCommandBar popup(ktkBarTypePopup, &commandBars);
    popup.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 40, 200, 90), &site, 2);
    // The gallery goes into the popup's own controls, so the hit test below passes through the
    // popup rather than the fixture's bar.
    CKTKControlGallery* pGallery = AddGallery(kTiles, CRect(0, 0, 100, 200), popup.GetControls());
    pGallery->GetItem(0)->SetToolTip(L"Red paint");
    TOOLINFO ti{};
    ti.cbSize = KTK_TOOLINFO_SIZE;
    EXPECT_EQ(popup.OnToolHitTest(ItemRect(pGallery, 0).CenterPoint(), &ti), 1);
    EXPECT_EQ(CString(ti.lpszText), CString(L"Red paint"));
    std::free(ti.lpszText);
    popup.DestroyWindow();
}

TEST_F(GalleryAccessTest, ScreenReadersSeeAListOfItems)
{
    ASSERT_NE(accessible, nullptr);
    LONG nChildren = 0;
    EXPECT_EQ(accessible->get_accChildCount(&nChildren), S_OK);
    EXPECT_EQ(nChildren, 5);
    // Starts as a non-null dummy, so the null check after the call proves that get_accChild
    // cleared it.
    IDispatch* pChild = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(accessible->get_accChild(Child(1), &pChild), S_FALSE) << "items are plain elements";
    EXPECT_EQ(pChild, nullptr);
    EXPECT_EQ(accessible->get_accChild(Child(6), &pChild), E_INVALIDARG);

    // Checked and highlighted are separate states: the checked item reports SELECTED and the
    // highlighted one FOCUSED. The 2 here marks the second item, as the table shows, while the 0
    // below is an index.
    gallery->SetCheckedItem(2);
    gallery->SetSelectedItem(0);
    const LONG kItem = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    struct Case {
        LONG nChild;
        std::wstring name;
        LONG nRole;
        // -2 skips the state check, since -1 already stands for a failed call. Names lose the
        // caption's ampersand, and the item without a caption takes its tip as its name.
        LONG nState;
    } cases[] = {
        {1, L"Red", ROLE_SYSTEM_LISTITEM, kItem | STATE_SYSTEM_FOCUSED},
        {2, L"Green", ROLE_SYSTEM_LISTITEM, kItem | STATE_SYSTEM_SELECTED},
        {3, L"Plain", ROLE_SYSTEM_LISTITEM, kItem},
        {0, L"<none>", ROLE_SYSTEM_LIST, -2},
        {6, L"<none>", -1, -1},
        {-1, L"<none>", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nChild);
        if (c.nChild != 0) {
            EXPECT_EQ(Name(c.nChild), c.name);
        }
        EXPECT_EQ(Number(&IAccessible::get_accRole, c.nChild), c.nRole);
        if (c.nState != -2) {
            EXPECT_EQ(Number(&IAccessible::get_accState, c.nChild), c.nState);
        }
    }
    BSTR action = nullptr;
    // Must succeed before the next line, as building a wstring from a null BSTR is undefined.
    ASSERT_EQ(accessible->get_accDefaultAction(Child(2), &action), S_OK);
    EXPECT_EQ(std::wstring(action), L"Click");
    ::SysFreeString(action);
}

TEST_F(GalleryAccessTest, ItemsAreFoundAndPlacedOnTheScreen)
{
    ASSERT_NE(accessible, nullptr);
    // Scrolled by 10 pixels: the first row shows only its lower 20.
    gallery->SetRect(CRect(0, 0, 100, 60));
    gallery->SetScrollPos(10);
    // The positions below all depend on this offset, so the test stops here if the scroll was
    // limited to something else.
    ASSERT_EQ(gallery->GetScrollOffset(), 10);
    LONG x = 0, y = 0, cx = 0, cy = 0;
    ASSERT_EQ(accessible->accLocation(&x, &y, &cx, &cy, Child(2)), S_OK);
    // Items are 40 wide and 30 high. Scrolled by 10, the first row spans -10 to 20 and is clipped
    // to 0 to 20; its second item starts at x = 40. The second row spans 20 to 50, so (5, 25)
    // below hits the third item.
    const CPoint ptTopLeft = OnScreen(CPoint(40, 0));
    EXPECT_EQ(CRect(x, y, x + cx, y + cy), CRect(ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + 40, ptTopLeft.y + 20));
    EXPECT_EQ(accessible->accLocation(&x, &y, &cx, &cy, Child(9)), E_INVALIDARG);

    struct Case {
        const char* name;
        CPoint point;
        VARTYPE vt;
        LONG nChild;
    } cases[] = {
        {"second item", CPoint(45, 5), VT_I4, 2},
        {"third item, scrolled up", CPoint(5, 25), VT_I4, 3},
        {"the gallery beside its items", CPoint(90, 5), VT_I4, CHILDID_SELF},
        {"off the gallery", CPoint(150, 5), VT_EMPTY, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a point off the gallery is seen as VT_EMPTY and not as
        // the previous case's child.
        VARIANT var{};
        const CPoint pt = OnScreen(c.point);
        accessible->accHitTest(pt.x, pt.y, &var);
        EXPECT_EQ(var.vt, c.vt);
        if (c.vt == VT_I4) {
            EXPECT_EQ(var.lVal, c.nChild);
        }
    }
}

TEST_F(GalleryAccessTest, SelectingAndTheDefaultActionHighlightAnItemOfTheList)
{
    ASSERT_NE(accessible, nullptr);
    // The cases run in order on one gallery. The second leaves index 4 highlighted, and the
    // invalid children after it must fail without moving that highlight.
    struct Case {
        const char* name;
        bool bDefaultAction;
        LONG nChild;
        HRESULT hr;
        int nHighlight;
    } cases[] = {
        {"select the second item", false, 2, S_OK, 1},
        {"default action on the fifth", true, 5, S_OK, 4},
        {"select past the items", false, 6, E_INVALIDARG, 4},
        {"default action past the items", true, 40, E_INVALIDARG, 4},
        {"select a negative child", false, -3, E_INVALIDARG, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HRESULT hr = c.bDefaultAction ? accessible->accDoDefaultAction(Child(c.nChild))
                                            : accessible->accSelect(SELFLAG_TAKEFOCUS, Child(c.nChild));
        EXPECT_EQ(hr, c.hr);
        EXPECT_EQ(gallery->GetSelectedIndex(), c.nHighlight);
    }
    EXPECT_TRUE(site.m_commands.empty()) << "the default action only highlights";
}

} // namespace
