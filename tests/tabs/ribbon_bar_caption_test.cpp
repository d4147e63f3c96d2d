// The caption row of a ribbon that draws its frame: which caption buttons
// the frame's style gives and their tips, where the title goes, and the
// headers over runs of context tabs.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/ControlBarStyles.h"
#include "framework/Menu.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/ribbon/RibbonBarControls.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTabContextHeaders.h"

namespace {

// Checks the geometry the ribbon computes, not what it paints: a test changes the frame's style,
// its title or the quick-access controls, runs Layout, and reads back rectangles, buttons and
// headers. Results are current only after a Layout, so one follows each such change. Tests about
// buttons, title or frame hook first call EnableFrame, and TearDown switches the frame theme off
// again. The header-fitting test skips the layout and hands the ribbon its rectangles directly.
constexpr DWORD kCommit = LM_HORZ | LM_HORZDOCK | LM_COMMIT;
// The layout width and also the expected geometry: caption buttons start from this right edge, and
// a centred title has its middle at 300.
constexpr int kWidth = 600;

class RibbonBarCaptionTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 2, 1, 1);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
    }
    // Runs even if SetUp stopped because the frame could not be created, hence the check for
    // missing command bars.
    void TearDown() override
    {
        if (frame.m_pCommandBars)
            frame.m_pCommandBars->EnableFrameTheme(FALSE);
    }

    void EnableFrame() { frame.m_pCommandBars->EnableFrameTheme(TRUE); }
    // Asks for a layout at a given width without resizing the frame's window, so a test can try
    // narrow widths directly.
    void Layout(int nWidth = kWidth) { pRibbon->CalcDockingLayout(nWidth, kCommit); }
    // Numbers the buttons from 200 upwards: four of them get 200 to 203. The list takes copies, so
    // the local button may go out of scope.
    void AddQuickAccess(int nCount)
    {
        for (int i = 0; i < nCount; ++i) {
            CKTKControlButton button;
            button.SetCaption(L"Command");
            button.SetID(200 + i);
            pRibbon->GetQuickAccessControls()->AddCopy(&button);
        }
    }
    // The caption buttons from right to left, by system command.
    std::vector<int> CaptionButtons() const
    {
        // Pairs the negated right edge with the id, so an ascending sort runs from right to left:
        // edges at 600, 570 and 540 become -600, -570 and -540.
        std::vector<std::pair<int, int>> buttons;
        CKTKControls* pControls = pRibbon->GetControls();
        for (int i = 0; i < pControls->GetCount(); ++i)
            if (auto* pButton = dynamic_cast<CKTKRibbonBarControlCaptionButton*>(pControls->GetAt(i)))
                buttons.emplace_back(-pButton->GetRect().right, pButton->GetID());
        std::sort(buttons.begin(), buttons.end());
        std::vector<int> ids;
        for (const auto& button : buttons)
            ids.push_back(button.second);
        return ids;
    }

    RibbonFrame frame;
    CKTKRibbonBar* pRibbon = nullptr;
};

TEST_F(RibbonBarCaptionTest, CaptionButtonsFollowTheFrameStyle)
{
    struct Case {
        const char* name;
        DWORD dwStyle;
        std::vector<int> ids;
    };
    const DWORD dwFrame = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE;
    // Maximizing swaps the maximize button for restore. Without a system menu not even close
    // remains, and a child window gets no buttons although it has all the style bits.
    const Case cases[] = {
        {"minimize and maximize", dwFrame | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, {SC_CLOSE, SC_MAXIMIZE, SC_MINIMIZE}},
        {"maximized", dwFrame | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_MAXIMIZE, {SC_CLOSE, SC_RESTORE, SC_MINIMIZE}},
        {"close only", dwFrame, {SC_CLOSE}},
        {"no system menu", WS_CAPTION | WS_THICKFRAME | WS_VISIBLE | WS_MINIMIZEBOX, {}},
        {"maximized child", WS_CHILD | WS_MAXIMIZE | dwFrame | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, {}},
    };
    EnableFrame();
    // Kept because the last case leaves the child style on a top-level frame; the real style must
    // be back before the frame is taken down.
    const LONG_PTR nOriginal = ::GetWindowLongPtrW(frame.m_hWnd, GWL_STYLE);
    for (const Case& c : cases) {
        ::SetWindowLongPtrW(frame.m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(c.dwStyle));
        // Only the style bits were changed, the window was not really maximized or reparented. The
        // layout has to read the style again to find the new buttons.
        Layout();
        EXPECT_EQ(CaptionButtons(), c.ids) << c.name;
    }
    ::SetWindowLongPtrW(frame.m_hWnd, GWL_STYLE, nOriginal);
}

// Squares as high as the caption area, packed from its right; the tips are
// the system menu's texts as Windows shows them: without their shortcuts
// and mnemonic markers.
TEST_F(RibbonBarCaptionTest, CaptionButtonsTakeSquaresAndMenuTips)
{
    struct Case {
        int nId;
        const wchar_t* lpszItem;
        const wchar_t* lpszTip;
    };
    // Listed from right to left, since the loop below expects each button to end where the one
    // before it begins.
    const Case cases[] = {
        {SC_CLOSE, L"&Close\tAlt+F4", L"Close"},
        {SC_MAXIMIZE, L"Ma&ximize", L"Maximize"},
        {SC_MINIMIZE, L"Save && mi&nimize", L"Save & minimize"},
    };
    // With FALSE, Windows gives the frame its own copy of the system menu, so the changed texts do
    // not touch other windows.
    CMenu* pMenu = frame.GetSystemMenu(FALSE);
    ASSERT_NE(pMenu, nullptr);
    for (const Case& c : cases)
        ASSERT_TRUE(::ModifyMenuW(pMenu->GetSafeHmenu(), c.nId, MF_BYCOMMAND | MF_STRING, c.nId, c.lpszItem));
    // Enabled after the menu texts were changed, so the tips are taken from the new ones.
    EnableFrame();
    Layout();
    const CRect rcArea = pRibbon->GetCaptionAreaRect();
    // The edge the next button must touch. With squares of 30 it moves from 600 to 570, 540 and
    // 510, and the last value has to be the right end of the caption area.
    int nRight = kWidth;
    for (const Case& c : cases) {
        CKTKControl* pButton = pRibbon->GetControls()->FindControl(c.nId);
        ASSERT_NE(pButton, nullptr) << c.nId;
        const CRect rc = pButton->GetRect();
        EXPECT_EQ(rc.right, nRight) << c.nId;
        EXPECT_EQ(rc.Width(), rc.Height()) << c.nId;
        EXPECT_EQ(rc.top, rcArea.top) << c.nId;
        nRight = rc.left;
        // The text is cut at the tab, single ampersands vanish and a double one becomes one: "Save
        // && mi&nimize" gives "Save & minimize".
        EXPECT_EQ(pButton->GetTooltip(), CString(c.lpszTip)) << c.nId;
        EXPECT_TRUE(pButton->GetCaption().IsEmpty()) << c.nId;
    }
    EXPECT_EQ(rcArea.right, nRight);
}

// A short title is centred over the frame; one that would run into the
// quick-access bar is centred in the caption area left free.
TEST_F(RibbonBarCaptionTest, CollidingTitleIsCentredInTheFreeArea)
{
    EnableFrame();
    frame.SetWindowText(L"Title");
    Layout();
    CRect rcTitle = pRibbon->GetCaptionTextRect();
    EXPECT_EQ(pRibbon->GetCaptionText(), CString(L"Title"));
    // One pixel of tolerance covers the rounding when the title's width is odd.
    EXPECT_NEAR((rcTitle.left + rcTitle.right) / 2, kWidth / 2, 1);

    AddQuickAccess(4);
    Layout();
    const CRect rcArea = pRibbon->GetCaptionAreaRect();
    rcTitle = pRibbon->GetCaptionTextRect();
    // Makes sure there is a collision to test: a title of this width centred on the frame would
    // start left of the bar's right end. If the bar were shorter, the checks below would prove
    // nothing.
    ASSERT_GT(pRibbon->GetQuickAccessRect().right, kWidth / 2 - rcTitle.Width() / 2);
    EXPECT_GE(rcTitle.left, pRibbon->GetQuickAccessRect().right);
    // Equal gaps at both sides mean the title is centred in the free area; an odd remainder may
    // leave them one pixel apart.
    EXPECT_NEAR(rcTitle.left - rcArea.left, rcArea.right - rcTitle.right, 1);
}

// Header rectangles squeezed between two x positions: pushed in, widened
// to 40, or all refused when they cannot fit.
TEST_F(RibbonBarCaptionTest, FitContextHeaders)
{
    struct Case {
        const char* name;
        std::vector<CRect> in;
        int nLeft;
        int nRight;
        BOOL bFits;
        std::vector<CRect> out;
    };
    // Pushed from the left, 20 to 80 is first cut to 50 to 80 and then widened to 40, ending at 90
    // where its neighbour starts. From the right, the second header keeps 40 pixels before the
    // limit of 400, so the first must end at 360. Without room, two headers need 80 pixels and
    // only 70 lie between 100 and 170.
    const Case cases[] = {
        {"room enough", {{100, 4, 150, 30}, {160, 4, 220, 30}}, 50, 400, TRUE, {{100, 4, 150, 30}, {160, 4, 220, 30}}},
        {"narrow widened", {{100, 4, 120, 30}}, 50, 400, TRUE, {{100, 4, 140, 30}}},
        {"pushed from the left", {{20, 4, 80, 30}, {90, 4, 150, 30}}, 50, 400, TRUE, {{50, 4, 90, 30}, {90, 4, 150, 30}}},
        {"pushed from the right", {{300, 4, 380, 30}, {380, 4, 420, 30}}, 50, 400, TRUE,
         {{300, 4, 360, 30}, {360, 4, 400, 30}}},
        {"no room", {{100, 4, 150, 30}, {160, 4, 220, 30}}, 100, 170, FALSE, {}},
    };
    CKTKRibbonTabContextHeaders* pHeaders = pRibbon->GetContextHeaders();
    for (const Case& c : cases) {
        pHeaders->RemoveAll();
        for (const CRect& rc : c.in) {
            // The header needs some tab to be built on; which one does not matter, as its
            // rectangle is replaced on the next line.
            auto* pHeader = new CKTKRibbonTabContextHeader(pRibbon->GetTab(0));
            pHeader->m_rcHeader = rc;
            pHeaders->Add(pHeader);
        }
        EXPECT_EQ(pRibbon->FitContextHeaders(c.nLeft, c.nRight), c.bFits) << c.name;
        // The refused case lists no expected rectangles, so nothing is claimed about where its
        // headers end up.
        for (size_t i = 0; i < c.out.size(); ++i)
            EXPECT_EQ(pHeaders->GetAt(static_cast<int>(i))->m_rcHeader, c.out[i]) << c.name << " " << i;
    }
    pHeaders->RemoveAll();
    // The headers were built on this tab, so its link is cleared together with the list and does
    // not point to one that was removed.
    pRibbon->GetTab(0)->SetContextHeader(nullptr);
}

// Tabs of contexts A, A and B: two headers over their tabs, dropped when
// the caption area is too narrow for them.
TEST_F(RibbonBarCaptionTest, ContextTabsShareHeaders)
{
    const struct {
        const wchar_t* pszCaption;
        int nColor;
    } contexts[] = {{L"A", ktkRibbonTabContextColorBlue},
                    {L"A", ktkRibbonTabContextColorBlue},
                    {L"B", ktkRibbonTabContextColorGreen}};
    // The ordinary tabs take indexes 0 and 1, so these become tabs 2, 3 and 4.
    for (const auto& context : contexts) {
        CKTKRibbonTab* pTab = pRibbon->AddTab(L"Context tab");
        pTab->SetContextColor(context.nColor);
        pTab->SetContextCaption(context.pszCaption);
    }
    Layout();
    CKTKRibbonTabContextHeaders* pHeaders = pRibbon->GetContextHeaders();
    // Neighbours with the same caption and colour share a header, so three context tabs give two.
    ASSERT_EQ(pHeaders->GetCount(), 2);
    CKTKRibbonTabContextHeader* pFirst = pHeaders->GetAt(0);
    EXPECT_EQ(pFirst->m_pFirstTab, pRibbon->GetTab(2));
    EXPECT_EQ(pFirst->m_pLastTab, pRibbon->GetTab(3));
    EXPECT_EQ(pFirst->m_rcHeader.left, pRibbon->GetTab(2)->GetRect().left);
    EXPECT_EQ(pFirst->m_rcHeader.right, pRibbon->GetTab(3)->GetRect().right);
    EXPECT_EQ(pFirst->m_rcHeader.top, pRibbon->GetCaptionRect().top + 4);
    EXPECT_EQ(pRibbon->GetTab(3)->GetContextHeader(), pFirst);
    EXPECT_EQ(pHeaders->GetAt(1)->m_strCaption, CString(L"B"));
    for (int i = 0; i < pHeaders->GetCount(); ++i)
        EXPECT_GE(pHeaders->GetAt(i)->m_rcHeader.Width(), 40) << i;

    // A long quick-access bar leaves no room at the right of it.
    AddQuickAccess(12);
    // Half the usual width, with twelve quick-access buttons taking their part of it.
    Layout(300);
    EXPECT_EQ(pHeaders->GetCount(), 0);
    // Dropping a header also clears the tab's link to it, so no tab refers to a header that is
    // gone.
    EXPECT_EQ(pRibbon->GetTab(2)->GetContextHeader(), nullptr);
}

// The frame takes its caption from the ribbon while the ribbon shows, and
// its own again once a narrow frame hides the ribbon.
TEST_F(RibbonBarCaptionTest, FrameCaptionFollowsTheRibbon)
{
    EnableFrame();
    CKTKCommandBarsFrameHook* pHook = frame.m_pCommandBars->GetFrameHook();
    ASSERT_NE(pHook, nullptr);
    Layout();
    EXPECT_FALSE(pHook->IsStandardCaption());
    // The hook counts the upper frame border as part of the caption, the ribbon does not. With a
    // border of 8 and a ribbon caption of 30, the hook reports 38.
    EXPECT_EQ(pHook->GetCaptionHeight(), pRibbon->GetCaptionHeight() + pHook->GetFrameBorder());
    EXPECT_EQ(pRibbon->GetCaptionRect().bottom, pRibbon->GetCaptionHeight());
    // The caption rectangle reaches above the ribbon's own origin to cover the border: in the same
    // example from -8 to 30, again 38 high.
    EXPECT_EQ(pRibbon->GetCaptionRect().top, -pHook->GetFrameBorder());

    // 249 and 250 lie on either side of the limit: at 250 the ribbon still shows. Going back up
    // proves that the change to the standard caption is undone.
    Layout(249);
    EXPECT_TRUE(pHook->IsStandardCaption());
    Layout(250);
    EXPECT_FALSE(pHook->IsStandardCaption());
}

} // namespace
