// The two drop-down kinds of a combo box, a list and a gallery, report
// opening and closing in the same order; the gallery drop-down selects its
// gallery when it opens and highlights the item of the combo's text; Alt+Down
// in a frame's tool-bar combo box opens its list and nothing else.

#include <functional>
#include <vector>

#include "RealInput.h"
#include "UiTestSupport.h"
#include "bar_site_fixture.h"
#include "frame_site_fixture.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlComboBoxGalleryPopupBar.h"
#include "toolkit/commandbars/ControlComboBoxList.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/GalleryItems.h"
#include "toolkit/commandbars/MouseManager.h"

namespace {

constexpr int kDropDownComboId = 200;
constexpr int kDropDownGalleryId = 201;

class ComboDropDownTest : public BarSiteTest {
protected:
    ComboDropDownTest() { commandBars.EnableActions(); }
    ~ComboDropDownTest() override { KTKGetMouseManager()->SendTrackLost(); }

    // A combo box at (4, 4, 154, 26) whose drop-down is a list, or a
    // gallery of 40 x 30 tiles, of the items.
    CKTKControlComboBox* AddCombo(bool bGallery, BOOL bEditable, const std::vector<const wchar_t*>& items)
    {
        auto* pCombo = static_cast<CKTKControlComboBox*>(bar.GetControls()->AddByType(ktkControlComboBox, kDropDownComboId));
        pCombo->SetDropDown(bEditable);
        if (bGallery) {
            auto* pDropDown = new CKTKControlComboBoxGalleryPopupBar(&commandBars);
            auto* pItems = new CKTKGalleryItems;
            pItems->SetItemSize(CSize(40, 30));
            int nId = 1;
            for (const wchar_t* pszItem : items)
                pItems->AddItem(nId++, pszItem);
            auto* pGallery =
                static_cast<CKTKControlGallery*>(pDropDown->GetControls()->AddByType(ktkControlGallery, kDropDownGalleryId));
            pGallery->SetWidth(160);
            pGallery->SetHeight(60);
            pGallery->GetAction()->SetGalleryItems(pItems);
            pItems->InternalRelease();
            pCombo->SetCommandBar(pDropDown);
        } else {
            for (const wchar_t* pszItem : items)
                pCombo->AddString(pszItem);
        }
        pCombo->SetRect(CRect(4, 4, 154, 26));
        return pCombo;
    }
    // The combo box codes the site got (a gallery also reports its own).
    std::vector<UINT> ComboCodes() const
    {
        std::vector<UINT> codes;
        for (UINT nCode : site.m_notifyCodes)
            if ((nCode >= CBN_SELCHANGE && nCode <= CBN_SELENDCANCEL) || nCode == ktkControlNotifyExecute)
                codes.push_back(nCode);
        return codes;
    }
    static CKTKControlComboBoxGalleryPopupBar* GalleryDropDown(CKTKControlComboBox* pCombo)
    {
        return static_cast<CKTKControlComboBoxGalleryPopupBar*>(pCombo->GetCommandBar());
    }
};

TEST_F(ComboDropDownTest, BothKindsReportOpeningAndClosingInTheSameOrder)
{
    const struct {
        const char* name;
        BOOL bEditable;
        std::function<void(CKTKCommandBar&, CKTKControlComboBox*)> run;
        std::vector<UINT> codes;
    } cases[] = {
        {"opened and closed", FALSE,
         [](CKTKCommandBar& bar, CKTKControlComboBox*) {
             bar.SetPopupedControl(0);
             bar.SetPopupedControl(-1);
         },
         {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}},
        {"opened and an item chosen", FALSE,
         [](CKTKCommandBar& bar, CKTKControlComboBox* pCombo) {
             bar.SetPopupedControl(0);
             pCombo->GetComboBoxPopupBar()->SetCurSel(1);
             pCombo->OnSelChanged();
             pCombo->OnExecute();
         },
         {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP, ktkControlNotifyExecute}},
        {"editable, opened and closed", TRUE,
         [](CKTKCommandBar& bar, CKTKControlComboBox*) {
             bar.SetPopupedControl(0);
             bar.SetPopupedControl(-1);
         },
         {CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}},
    };
    for (bool bGallery : {false, true}) {
        SCOPED_TRACE(bGallery ? "gallery" : "list");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            bar.GetControls()->RemoveAll();
            CKTKControlComboBox* pCombo = AddCombo(bGallery, c.bEditable, {L"one", L"two", L"three"});
            pCombo->SetCurSel(0);
            site.m_notifyCodes.clear();
            c.run(bar, pCombo);
            PumpSiteMessages();
            EXPECT_EQ(ComboCodes(), c.codes);
            EXPECT_FALSE(pCombo->GetCommandBar()->GetTrackingMode());
            bar.SetTrackingMode(FALSE);
        }
    }
}

TEST_F(ComboDropDownTest, AnOpeningGalleryIsSelectedAndHighlightsTheTypedItem)
{
    CKTKControlComboBox* pCombo = AddCombo(true, TRUE, {L"one", L"two", L"three"});
    CKTKControlComboBoxGalleryPopupBar* pDropDown = GalleryDropDown(pCombo);
    pCombo->SetText(L"three");
    ASSERT_TRUE(bar.SetPopupedControl(0));
    ASSERT_TRUE(pDropDown->GetTrackingMode());
    EXPECT_EQ(pDropDown->GetSelected(), 0);
    EXPECT_EQ(pDropDown->GetControls()->GetAt(0)->GetSelected(), 2) << "selected as by the keyboard";
    EXPECT_EQ(pDropDown->GetGalleryItem()->GetSelectedIndex(), 2);
    bar.SetPopupedControl(-1);
    EXPECT_FALSE(pDropDown->GetTrackingMode());
}

// A program's frame whose keyboard menu (the window menu Alt arms) is
// counted instead of run.
class KeyMenuFrame : public FrameSite {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        return (m_pCommandBars && m_pCommandBars->PreTranslateFrameMessage(pMsg)) || FrameSite::PreTranslateMessage(pMsg);
    }
    int m_nKeyMenus = 0;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) {
            m_nKeyMenus++;
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
        return FrameSite::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// Alt+Down typed in a tool-bar combo box opens its list; the combo box took
// the key, so letting Alt go is no Alt tap and arms no window menu.
TEST(ComboBoxInAFrame, AltDownOpensTheListAndLeavesNoAltTapBehind)
{
    TestLook look;
    look.RefreshMetrics();
    KeyMenuFrame frame;
    ASSERT_TRUE(frame.CreateSite(CRect(100, 100, 600, 400), &look));
    auto* pBar = new CKTKToolBar(frame.m_pCommandBars);
    frame.m_pCommandBars->AddCommandBar(pBar);
    auto* pCombo = static_cast<CKTKControlComboBox*>(pBar->GetControls()->AddByType(ktkControlComboBox, kDropDownComboId));
    pCombo->SetWidth(200);
    pCombo->SetDropDown(TRUE);
    for (const wchar_t* pszItem : {L"One", L"Two", L"Three"})
        pCombo->AddString(pszItem);
    frame.m_pCommandBars->DockCommandBar(pBar, ktkBarTop);
    frame.RecalcLayout();
    ui_test::PumpUntil([&frame] {
        if (::GetActiveWindow() != frame.m_hWnd)
            ::SetForegroundWindow(frame.m_hWnd);
        ui_test::PumpPending();
        return ::GetActiveWindow() == frame.m_hWnd;
    });
    CRect rc = pCombo->GetRect();
    pBar->ClientToScreen(&rc);
    real_input::ClickAt(CPoint(rc.left + 20, rc.CenterPoint().y));
    ui_test::PumpPending();
    ASSERT_NE(pCombo->GetEditHwnd(), nullptr);
    ASSERT_EQ(::GetFocus(), pCombo->GetEditHwnd());

    // Looked at from inside whatever loop the open list runs, once the keys
    // are taken; then the list closes.
    BOOL bOpened = FALSE;
    int nKeyMenus = -1;
    InNextMessageLoop([&] {
        bOpened = pCombo->GetPopuped();
        nKeyMenus = frame.m_nKeyMenus;
        frame.m_pCommandBars->ClosePopups();
    });
    real_input::PressKeyWith(VK_MENU, VK_DOWN);
    ui_test::PumpPending(300);
    EXPECT_TRUE(bOpened);
    EXPECT_EQ(nKeyMenus, 0);
    EXPECT_EQ(frame.m_nKeyMenus, 0);
    // Alt counts as let go all the same, and the next Alt tapped alone is
    // one: nothing is left waiting for a release.
    EXPECT_GE(::GetKeyState(VK_MENU), 0);
    real_input::PressKey(VK_MENU);
    ui_test::PumpPending(300);
    EXPECT_EQ(frame.m_nKeyMenus, 1);
    KTKGetMouseManager()->SendTrackLost();
}

} // namespace
