// The edit window of an editable combo box against its combo's life and
// mode: a focused combo that is destroyed calls nothing of itself from its
// dying window and tells the site nothing, and while the bars are
// customized the window does not take the focus.

#include <shlwapi.h>

#include "bar_site_fixture.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/ControlComboBoxEditCtrl.h"
#include "toolkit/commandbars/MouseManager.h"

namespace {

// Set while a tracked combo box is being destroyed.
bool g_bComboDying = false;
// Messages its edit window saw then while still linked to it.
int g_nLinkedWhileDying = 0;

// An edit window that notes each message that could reach a dying combo
// box through the link to it.
class TrackedEditCtrl : public CKTKControlComboBoxEditCtrl {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (g_bComboDying && GetComboBox())
            g_nLinkedWhileDying++;
        return CKTKControlComboBoxEditCtrl::WindowProc(message, wParam, lParam);
    }
};

class TrackedCombo : public CKTKControlComboBox {
public:
    ~TrackedCombo() override { g_bComboDying = true; }
    CKTKControlComboBoxEditCtrl* CreateEditControl() override { return new TrackedEditCtrl; }
};

class ComboEditWindowTest : public BarSiteTest {
protected:
    ComboEditWindowTest() { ::CoInitialize(nullptr); }
    ~ComboEditWindowTest() override
    {
        g_bComboDying = false;
        KTKGetMouseManager()->SendTrackLost();
        bar.GetControls()->RemoveAll();
        ::CoUninitialize();
    }
};

TEST_F(ComboEditWindowTest, AFocusedComboDiesWithoutCallingIntoItselfOrTellingTheSite)
{
    // Placed on the bar but in no control list, so the combo itself still
    // owns its window when it goes.
    auto* pCombo = new TrackedCombo;
    pCombo->SetParent(&bar);
    pCombo->SetDropDown(TRUE);
    pCombo->SetRect(CRect(4, 4, 154, 26));
    const HWND hWndEdit = pCombo->GetEditHwnd();
    ASSERT_NE(hWndEdit, nullptr);
    pCombo->EnableShellAutoComplete(SHACF_FILESYSTEM);
    pCombo->SetFocused(TRUE);
    ASSERT_EQ(::GetFocus(), hWndEdit);
    ASSERT_TRUE(pCombo->IsFocused());
    ASSERT_TRUE(KTKGetMouseManager()->IsMouseLocked());
    if (pCombo->GetAutoCompleteWnd()) {
        EXPECT_EQ(CKTKControlComboBoxAutoCompleteWnd::GetActive(), pCombo->GetAutoCompleteWnd());
    }
    site.m_notifyCodes.clear();
    g_nLinkedWhileDying = 0;

    pCombo->InternalRelease();

    EXPECT_FALSE(::IsWindow(hWndEdit));
    EXPECT_EQ(g_nLinkedWhileDying, 0);
    EXPECT_TRUE(site.m_notifyCodes.empty());
    EXPECT_FALSE(KTKGetMouseManager()->IsMouseLocked());
    EXPECT_EQ(CKTKControlComboBoxAutoCompleteWnd::GetActive(), nullptr);
}

TEST_F(ComboEditWindowTest, WhileCustomizingTheEditWindowIgnoresTheFocus)
{
    auto* pCombo = static_cast<CKTKControlComboBox*>(bar.GetControls()->AddByType(ktkControlComboBox, 200));
    pCombo->SetDropDown(TRUE);
    pCombo->SetRect(CRect(4, 4, 154, 26));
    const HWND hWndEdit = pCombo->GetEditHwnd();
    ASSERT_NE(hWndEdit, nullptr);
    FocusAndSettle(site.m_hWnd);
    commandBars.SetCustomizeMode(TRUE);
    site.m_notifyCodes.clear();

    ::SetFocus(hWndEdit);
    ASSERT_EQ(::GetFocus(), hWndEdit);

    EXPECT_FALSE(pCombo->IsFocused());
    EXPECT_TRUE(site.m_notifyCodes.empty());
    // The window's own focus handling (its caret) did not run either.
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetGUIThreadInfo(::GetCurrentThreadId(), &info));
    EXPECT_NE(info.hwndCaret, hWndEdit);
    ::SetFocus(site.m_hWnd);
    commandBars.SetCustomizeMode(FALSE);
}

} // namespace
