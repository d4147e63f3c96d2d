// The ribbon's backstage view opened by the system button over a frame:
// the site's windows it hides and gives back, Escape in a page's
// multi-line edit, commands that run after the view closed, the default
// page, the sizes of the menu column and the page, and property pages told
// when they come and go.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/PropertyPage.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/KeyboardManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/DpiHelper.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/ribbon/RibbonBackstageView.h"
#include "toolkit/ribbon/RibbonSystemButton.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonTypes.h"
#include "UiTestSupport.h"

namespace {

// Each test gets a fresh frame whose ribbon has a system button and a view with two commands and
// two pages. Open goes through the button and stores the view's window handle in the frame, which
// is how the frame can tell, when a command arrives, whether that window still exists. The tests
// then send the view messages or call it directly, and read the outcome from window visibility,
// window parents and what the frame and the spy page recorded. Loops reuse one view for their
// cases, so a round closes the view before the next one opens it.
constexpr int kSaveId = 2001;
constexpr int kDisabledId = 2002;

// The commands the frame heard, and whether the view was still open then.
class BackstageFrame : public RibbonFrame {
public:
    struct Heard {
        int nId;
        bool bViewOpen;
    };
    std::vector<Heard> m_commands;
    // Set by Open and left as it is when the view closes, so IsWindow on it turns false by itself.
    // Null before the first opening, which counts as not open.
    HWND m_hwndView = nullptr;
    // The popup openings and closings it was told of.
    std::vector<UINT> m_popupNotices;

protected:
    // Records before the base class sees the message. Popup notices are noted and still passed on;
    // the two command ids stop here.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_KTK_POPUPOPENED || message == WM_KTK_POPUPCLOSED)
            m_popupNotices.push_back(message);
        // The low word of wParam holds the command id. The disabled command's id is watched too,
        // so that a command sent for it by mistake would show up in the list.
        if (message == WM_COMMAND && (LOWORD(wParam) == kSaveId || LOWORD(wParam) == kDisabledId)) {
            // The window has to be asked for now: when a test reads the list the view has long
            // closed, and the answer would be false whatever the order had been.
            m_commands.push_back({LOWORD(wParam), m_hwndView && ::IsWindow(m_hwndView)});
            *pResult = 0;
            return TRUE;
        }
        return RibbonFrame::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// A page that counts what it was told.
class SpyPage : public CPropertyPage {
public:
    // Counts first, then lets the base class decide the result. The page is created without a
    // property sheet, so the calls counted come from the view under test.
    BOOL OnSetActive() override
    {
        ++m_nSetActive;
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        ++m_nKillActive;
        return CPropertyPage::OnKillActive();
    }
    int m_nSetActive = 0;
    int m_nKillActive = 0;
};

// A popup dialog of one multi-line edit (id 100), made from a template in
// memory.
BOOL CreatePage(CDialog& page, CWnd* pOwner)
{
    // Follows the layout Windows expects of a dialog template in memory, where an item must start
    // on a four-byte boundary. The header takes 18 bytes and the three empty words for menu, class
    // and title 6 more, so the item lands at offset 24 without padding. Another word in between
    // would break that.
    struct alignas(4) Template {
        DLGTEMPLATE dlg;
        WORD menu, cls, title;
        DLGITEMTEMPLATE item;
        WORD itemClass[2];
        WORD itemTitle, itemData;
    } tpl{};
    // WS_VISIBLE is left out, so a page stays hidden until the view shows it.
    tpl.dlg.style = WS_POPUP | DS_CONTROL;
    // Must match the number of item templates that follow, here one.
    tpl.dlg.cdit = 1;
    tpl.dlg.cx = 100;
    tpl.dlg.cy = 60;
    tpl.item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE;
    tpl.item.cx = 80;
    tpl.item.cy = 40;
    // The Escape test finds the edit by this id.
    tpl.item.id = 100;
    // 0xFFFF announces that the next word is the number of a predefined window class instead of
    // the first letter of a class name.
    tpl.itemClass[0] = 0xFFFF;
    tpl.itemClass[1] = 0x0081;
    return page.CreateIndirect(&tpl.dlg, pOwner);
}

// Members are destroyed in reverse order, so the two page objects go before the frame that owns
// their windows. The raw pointers are borrowed: the objects behind them belong to the frame's
// ribbon, the button or the view.
class RibbonBackstageTest : public testing::Test {
protected:
    // The order matters: the view needs the command bars of a created frame, and a page needs its
    // window before a tab entry can be built from its handle.
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 1, 1, 1);
        pButton = new CKTKRibbonControlSystemButton;
        pButton->SetCaption(L"File");
        pRibbon->SetSystemButton(pButton);
        pView = new CKTKRibbonBackstageView(frame.m_pCommandBars);
        pButton->SetBackstageView(pView);
        // Gives up the reference held since creation, now that the button has the view. From here
        // on pView is only borrowed.
        pView->InternalRelease();

        pSave = AddEntry(new CKTKRibbonBackstageCommand, L"Save", kSaveId);
        pDisabled = AddEntry(new CKTKRibbonBackstageCommand, L"Disabled", kDisabledId);
        // Lasts because AddEntry puts the entry on manual update; otherwise a command update could
        // change the enabled state.
        pDisabled->SetEnabled(FALSE);
        ASSERT_TRUE(CreatePage(infoPage, &frame));
        ASSERT_TRUE(CreatePage(printPage, &frame));
        pInfo = static_cast<CKTKRibbonBackstageTab*>(
            AddEntry(new CKTKRibbonBackstageTab(infoPage.m_hWnd), L"Info", 2003));
        pPrint = static_cast<CKTKRibbonBackstageTab*>(
            AddEntry(new CKTKRibbonBackstageTab(printPage.m_hWnd), L"Print", 2004));
        // Info comes first in the list, so finding Print active proves that the default mark was
        // followed and not simply the first page taken.
        pPrint->SetItemDefault(TRUE);
    }
    // Closes a view that a test left open or that a failed assertion skipped past, while the frame
    // and the pages still exist.
    void TearDown() override
    {
        if (pView->GetSafeHwnd())
            pView->Close();
    }

    // Returns the control as the view's list hands it back. SetUp casts that result to the tab
    // type for the two pages.
    CKTKControl* AddEntry(CKTKControl* pEntry, const wchar_t* pszCaption, int nId)
    {
        pEntry->SetCaption(pszCaption);
        pEntry->SetID(nId);
        // The site has no handlers: command updates would disable them.
        pEntry->SetFlags(ktkFlagManualUpdate);
        return pView->GetControls()->AddControl(pEntry);
    }
    // Opens the view through its button. The handle is stored after a failed opening as well; it
    // is then null, and commands count as heard with the view closed.
    BOOL Open()
    {
        const BOOL bOpened = pButton->OnSetPopup(TRUE);
        frame.m_hwndView = pView->GetSafeHwnd();
        return bOpened;
    }
    // The centre of an entry, in the view's client coordinates, packed the way mouse messages
    // carry a point in lParam.
    static LPARAM At(const CKTKControl* pControl)
    {
        const CPoint center = pControl->GetRect().CenterPoint();
        return MAKELPARAM(center.x, center.y);
    }

    BackstageFrame frame;
    CKTKRibbonBar* pRibbon = nullptr;
    CKTKRibbonControlSystemButton* pButton = nullptr;
    CKTKRibbonBackstageView* pView = nullptr;
    CKTKControl* pSave = nullptr;
    CKTKControl* pDisabled = nullptr;
    CKTKRibbonBackstageTab* pInfo = nullptr;
    CKTKRibbonBackstageTab* pPrint = nullptr;
    CDialog infoPage;
    SpyPage printPage;
};

// A view whose window cannot be made (here: no site to make it in) tells
// its owner that the popup it announced is gone again.
TEST_F(RibbonBackstageTest, AViewThatCannotOpenTellsItsOwnerItClosed)
{
    // Makes the frame the owner, so the notices reach its OnWndMsg.
    pView->SetOwner(&frame, nullptr);
    frame.m_pCommandBars->SetSite(nullptr);
    // Drops whatever arrived during the set-up, so the comparison below sees just this attempt.
    frame.m_popupNotices.clear();
    EXPECT_FALSE(pView->Popup(pButton));
    EXPECT_EQ(frame.m_popupNotices, (std::vector<UINT>{WM_KTK_POPUPOPENED, WM_KTK_POPUPCLOSED}));
    EXPECT_FALSE(pView->GetSafeHwnd());
    // Site and owner go back to what they were before the fixture is taken down.
    frame.m_pCommandBars->SetSite(&frame);
    pView->SetOwner(nullptr, nullptr);
}

TEST_F(RibbonBackstageTest, OpeningHidesTheSitesWindowsAndClosingGivesBackExactlyThose)
{
    struct Case {
        const char* name;
        DWORD dwStyle;
        bool bVisibleWhileOpen;
        bool bVisibleAfter;
    };
    // The hidden window shows that closing does not reveal what opening did not hide. The disabled
    // one shows that such windows are passed over and stay visible throughout.
    const Case cases[] = {
        {"shown", WS_VISIBLE, false, true},
        {"hidden", 0, false, false},
        {"shown but disabled", WS_VISIBLE | WS_DISABLED, true, true},
    };
    std::vector<std::unique_ptr<CWnd>> windows;
    for (const Case& c : cases) {
        windows.push_back(std::make_unique<CWnd>());
        ASSERT_TRUE(windows.back()->CreateEx(0, L"STATIC", L"", WS_CHILD | c.dwStyle, CRect(0, 200, 50, 250), &frame, 0));
    }
    // The dock bar is a child of the frame as well, yet it has to stay visible while the view is
    // open.
    HWND hDockBar = ::GetDlgItem(frame.m_hWnd, AFX_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(::IsWindowVisible(hDockBar));
    // Stands for the ribbon's group controls, which are disabled while the view is open, whereas
    // the system button stays enabled.
    CKTKControl* pGroupControl = pRibbon->FindGroup(101)->GetAt(0);

    ASSERT_TRUE(Open());
    EXPECT_TRUE(pButton->GetPopuped());
    EXPECT_TRUE(pRibbon->IsBackstageViewVisible());
    EXPECT_FALSE(pGroupControl->GetEnabled());
    EXPECT_TRUE(pButton->GetEnabled());
    EXPECT_TRUE(::IsWindowVisible(hDockBar));
    EXPECT_TRUE(::IsWindowVisible(pView->m_hWnd));
    for (size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(::IsWindowVisible(windows[i]->m_hWnd) != FALSE, cases[i].bVisibleWhileOpen);
    }
    // The view lies below the ribbon, over the rest of the site.
    CRect rcView;
    pView->GetWindowRect(&rcView);
    // The ribbon's heights are measured from the frame's client area, so the screen rectangle is
    // converted before the two are compared.
    frame.ScreenToClient(&rcView);
    EXPECT_EQ(rcView.top, pRibbon->GetTabsHeight() + pRibbon->GetCaptionHeight() + 1);

    pView->Close();
    EXPECT_FALSE(pView->GetSafeHwnd());
    EXPECT_FALSE(pButton->GetPopuped());
    EXPECT_FALSE(pRibbon->IsBackstageViewVisible());
    EXPECT_TRUE(pGroupControl->GetEnabled());
    for (size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(::IsWindowVisible(windows[i]->m_hWnd) != FALSE, cases[i].bVisibleAfter);
    }
    // Destroys the windows while their CWnd objects and the parent frame are still there.
    for (auto& pWnd : windows)
        pWnd->DestroyWindow();
}

TEST_F(RibbonBackstageTest, EscapeInAMultiLineEditClosesUnlessTheViewsCancelIsDisabled)
{
    struct Case {
        const char* name;
        bool bCancelChild;
        bool bCancelEnabled;
        bool bClosed;
    };
    const Case cases[] = {
        {"no cancel button", false, false, true},
        {"an enabled cancel button", true, true, true},
        {"a disabled cancel button", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open());
        // Declared inside the loop, so each case starts without a cancel button. Being a child of
        // the view, its window goes when the view's window does.
        CWnd cancel;
        if (c.bCancelChild) {
            ASSERT_TRUE(cancel.CreateEx(0, L"BUTTON", L"Cancel",
                                        WS_CHILD | WS_VISIBLE | (c.bCancelEnabled ? 0 : WS_DISABLED),
                                        CRect(0, 300, 60, 320), pView, IDCANCEL));
        }
        // The edit belongs to Print, the default page, so it is on the open view without any page
        // being chosen first.
        HWND hEdit = ::GetDlgItem(printPage.m_hWnd, 100);
        ASSERT_NE(hEdit, nullptr);
        MSG msg{};
        // Naming the edit as the target makes the message look as if typed there; the edit does
        // not need the focus. The message goes straight to PreTranslateMessage and never through
        // the queue.
        msg.hwnd = hEdit;
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_ESCAPE;
        pView->PreTranslateMessage(&msg);
        EXPECT_EQ(!pView->GetSafeHwnd(), c.bClosed);
        if (pView->GetSafeHwnd())
            pView->Close();
    }
}

// While open the view hears the keys the collection's keyboard manager
// hands round, wherever the focus is: Escape closes it and is taken, other
// keys pass on. Closed, it hears nothing more.
TEST_F(RibbonBackstageTest, KeysFromTheKeyboardManagerReachTheOpenView)
{
    CKTKKeyboardManager* pKeyboard = frame.m_pCommandBars->GetKeyboardManager();
    struct Case {
        const char* name;
        UINT nKey;
        BOOL bSiteEnabled;
        BOOL bTaken;
        bool bClosed;
    };
    // A key is reported as taken only when it closes the view. With the site disabled even Escape
    // is left alone, and the view stays.
    const Case cases[] = {
        {"escape", VK_ESCAPE, TRUE, TRUE, true},
        {"escape while the site is disabled", VK_ESCAPE, FALSE, FALSE, false},
        {"another key", VK_DOWN, TRUE, FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open());
        EXPECT_TRUE(pKeyboard->IsKeyboardHooked());
        // Disabled only after opening, so the case tests the key and not the opening.
        frame.EnableWindow(c.bSiteEnabled);
        EXPECT_EQ(pKeyboard->ProcessKeyboardHooks(WM_KEYDOWN, c.nKey), c.bTaken);
        // Enabled again before the view is closed, so the next case starts from a usable frame.
        frame.EnableWindow(TRUE);
        EXPECT_EQ(!pView->GetSafeHwnd(), c.bClosed);
        if (pView->GetSafeHwnd())
            pView->Close();
        // Holds for both ways out: closed by Escape, or by the explicit Close above.
        EXPECT_FALSE(pKeyboard->IsKeyboardHooked());
    }
}

TEST_F(RibbonBackstageTest, ACommandRunsWhenPressedAndReleasedOnItAfterTheViewClosed)
{
    struct Case {
        const char* name;
        CKTKControl* pDown;
        CKTKControl* pUp;
        std::vector<int> commands;
    };
    const Case cases[] = {
        {"down and up on the command", pSave, pSave, {kSaveId}},
        {"released on a page entry", pSave, pInfo, {}},
        {"pressed on a page entry", pInfo, pSave, {}},
        {"a disabled command", pDisabled, pDisabled, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.m_commands.clear();
        ASSERT_TRUE(Open());
        pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(c.pDown));
        // No messages are pumped afterwards, so the command has to reach the frame before this
        // call returns.
        pView->SendMessage(WM_LBUTTONUP, 0, At(c.pUp));
        std::vector<int> heard;
        for (const auto& command : frame.m_commands) {
            heard.push_back(command.nId);
            EXPECT_FALSE(command.bViewOpen);
        }
        EXPECT_EQ(heard, c.commands);
        // The view closes exactly when a command ran. A press that ends on another entry, or one
        // on the disabled command, leaves it open.
        EXPECT_EQ(!pView->GetSafeHwnd(), !c.commands.empty());
        if (pView->GetSafeHwnd())
            pView->Close();
    }
}

TEST_F(RibbonBackstageTest, TheDefaultPageIsActiveAtOnceAndPagesHearWhenTheyComeAndGo)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ(pView->GetActiveTab(), pPrint);
    // The tab was built from a bare window handle, yet the view gives back the page object itself.
    // That is what lets it call the page's OnSetActive and OnKillActive.
    EXPECT_EQ(pView->GetPageWindow(), &printPage);
    EXPECT_EQ(::GetParent(printPage.m_hWnd), pView->m_hWnd);
    EXPECT_TRUE(printPage.IsWindowVisible());
    EXPECT_EQ(printPage.m_nSetActive, 1);
    EXPECT_EQ(printPage.m_nKillActive, 0);

    // Up from the default page reaches the page above it.
    pView->SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(pView->GetActiveTab(), pInfo);
    EXPECT_EQ(printPage.m_nKillActive, 1);
    EXPECT_FALSE(printPage.IsWindowVisible());
    // A page that is left returns to the frame at once, not just when the view closes.
    EXPECT_EQ(::GetParent(printPage.m_hWnd), frame.m_hWnd);
    EXPECT_EQ(::GetParent(infoPage.m_hWnd), pView->m_hWnd);

    pView->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(pView->GetActiveTab(), pPrint);
    // Activation is counted anew on every return: once for the opening, once for coming back with
    // Down.
    EXPECT_EQ(printPage.m_nSetActive, 2);

    // Closing takes the page back to the site, hidden.
    pView->Close();
    // The first count came from moving up to Info, the second from closing with Print active.
    EXPECT_EQ(printPage.m_nKillActive, 2);
    EXPECT_FALSE(printPage.IsWindowVisible());
    EXPECT_EQ(::GetParent(printPage.m_hWnd), frame.m_hWnd);
}

TEST_F(RibbonBackstageTest, TheMenuAndThePageKeepTheirLeastWidths)
{
    // Scaled like the menu itself, so the comparison also holds on displays with another DPI.
    const int nLeastMenu = KTKGetDpiHelper()->ScaleX(132);
    struct Case {
        const char* name;
        const wchar_t* pszCaption;
        int nMinPageWidth;
        bool bWiderMenu;
    };
    const Case cases[] = {
        {"short captions", L"Print", 0, false},
        {"a long caption", L"Print the whole document on the default printer", 0, true},
        {"a wide page", L"Print", 2000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Caption and least size are set before opening, and in every round, so no case inherits
        // the values of the one before.
        pPrint->SetCaption(c.pszCaption);
        pPrint->SetMinPageSize(c.nMinPageWidth, 0);
        ASSERT_TRUE(Open());
        if (c.bWiderMenu)
            EXPECT_GT(pView->GetMenuWidth(), nLeastMenu);
        else
            EXPECT_EQ(pView->GetMenuWidth(), nLeastMenu);
        CRect rcClient;
        pView->GetClientRect(&rcClient);
        CRect rcPage;
        printPage.GetWindowRect(&rcPage);
        // The page gets what the menu leaves, but never less than its least width. In a client
        // area 800 wide with a menu of 132, the rest is 668: a least width of 0 gives 668, one of
        // 2000 gives 2000, past the view's edge.
        EXPECT_EQ(rcPage.Width(), std::max(rcClient.Width() - pView->GetMenuWidth(), c.nMinPageWidth));
        EXPECT_EQ(pPrint->GetRect().Width(), pView->GetMenuWidth());
        pView->Close();
    }
}

// Without an image set: Save and the Info page show their red icons at
// their text starts; the system's highlight marks the entries: the active
// Info page filled, its caption in the highlight's text colour, the hot
// Save framed, its caption in the menu's text colour (black).
TEST_F(RibbonBackstageTest, EntriesShowTheirIconsAndTheSystemHighlightMarksThem)
{
    constexpr COLORREF kRed = RGB(255, 0, 0);
    for (int nId : {kSaveId, 2003}) {
        void* pBits = nullptr;
        CKTKImageManagerIconImage image;
        image.SetBitmap(KTKCreateDIBSection32(nullptr, 16, 16, &pBits));
        // Opaque red with the alpha in the top byte. kRed is the same colour as a COLORREF, where
        // red is the lowest byte instead.
        std::fill_n(static_cast<DWORD*>(pBits), 16 * 16, 0xFFFF0000);
        // Icons are registered under the entry's id; 2003 is the id SetUp gave to Info.
        frame.m_pCommandBars->GetImageManager()->SetIcon(image, static_cast<UINT>(nId));
    }
    // Moves the default from Print to Info before opening, so that Info is the active entry
    // without a key or click.
    pPrint->SetItemDefault(FALSE);
    pInfo->SetItemDefault(TRUE);
    ASSERT_TRUE(Open());
    ASSERT_EQ(pView->GetActiveTab(), pInfo);
    // The cursor rests on Save, so that the display's own moves keep it
    // hot.
    CPoint ptSave = pSave->GetRect().CenterPoint();
    pView->ClientToScreen(&ptSave);
    ::SetCursorPos(ptSave.x, ptSave.y);
    // Makes Save hot at once, without waiting for the move message that the real cursor causes.
    pView->SendMessage(WM_MOUSEMOVE, 0, At(pSave));
    ASSERT_EQ(pView->GetHotControl(), pSave);

    const COLORREF clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const struct {
        const char* name;
        CKTKControl* pEntry;
        int nTextInset;
        COLORREF clrText;
        COLORREF clrInside;
    } entries[] = {
        {"hot command", pSave, 15, RGB(0, 0, 0), ::GetSysColor(COLOR_BTNFACE)},
        {"active page", pInfo, 21, ::GetSysColor(COLOR_HIGHLIGHTTEXT), clrHighlight},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.name);
        const CRect rc = entry.pEntry->GetRect();
        // Centres the 16-pixel icon on the entry: with a centre at 26 it covers 18 to 34.
        const int nIconTop = rc.CenterPoint().y - 8;
        const CRect rcIcon(rc.left + entry.nTextInset, nIconTop, rc.left + entry.nTextInset + 16, nIconTop + 16);
        // The caption is looked for from 7 pixels past the icon. For a command starting at 0 the
        // icon spans 15 to 31 and the text area begins at 38.
        const CRect rcText(rcIcon.right + 7, rc.top, rc.right, rc.bottom);
        const CRect rcEdge(rc.left, rc.top, rc.right, rc.top + 1);
        // The strip between the entry's border and its icon, which holds neither text nor image: 2
        // to 14 for a command starting at 0, 2 to 20 for a page. It tells a filled entry from one
        // that is only framed.
        const CRect rcInside(rc.left + 2, rc.top + 2, rc.left + entry.nTextInset - 1, rc.bottom - 2);
        // Captured from the screen: wait until the view has painted.
        EXPECT_TRUE(ui_test::PumpUntil([&] {
            const ui_test::WindowImage image = ui_test::CaptureScreen(pView->GetSafeHwnd());
            // Edge and inside must match completely. For the text a single pixel of the exact
            // colour is enough, since smoothed letters blend most of theirs with the background.
            return image.ShareOf(kRed, rcIcon) > 0.9 && image.ShareOf(entry.clrText, rcText) > 0.0 &&
                   image.ShareOf(clrHighlight, rcEdge) == 1.0 && image.ShareOf(entry.clrInside, rcInside) == 1.0;
        }, 3000));
    }
}

} // namespace
