// The shell's auto-complete on an editable combo box. Wine's suggestion
// window has a class of its own, so a window of the shell's class made
// here stands in for it: its showing closes the combo's drop-down and makes
// it trusted, paging keys go to its list, Tab only with the flag for it.

#include <objbase.h>
#include <shlwapi.h>

#include "bar_site_fixture.h"

#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/ControlComboBoxList.h"
#include "toolkit/commandbars/MouseManager.h"

namespace {

// The shell's suggestion window: a first child, then the list.
class SuggestWindow {
public:
    SuggestWindow()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = CKTKControlComboBoxAutoCompleteWnd::kSuggestClass;
        ::RegisterClassW(&wc);
        m_hWnd = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP, 300, 300, 120,
                                   80, nullptr, nullptr, wc.hInstance, nullptr);
        ::CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_VERT, 100, 0, 20, 80, m_hWnd, nullptr,
                          nullptr, nullptr);
        m_hWndList = ::CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 80, m_hWnd, nullptr,
                                       nullptr, nullptr);
        for (const wchar_t* pszItem : {L"first", L"second"})
            ::SendMessageW(m_hWndList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszItem));
    }
    ~SuggestWindow() { ::DestroyWindow(m_hWnd); }

    HWND m_hWnd;
    HWND m_hWndList;
};

class ComboAutoCompleteTest : public BarSiteTest {
protected:
    ComboAutoCompleteTest() { ::CoInitialize(nullptr); }
    ~ComboAutoCompleteTest() override
    {
        KTKGetMouseManager()->SendTrackLost();
        bar.GetControls()->RemoveAll();
        ::CoUninitialize();
    }

    // An editable combo with the shell's auto-complete, its edit focused.
    CKTKControlComboBox* AddFocusedCombo(DWORD dwFlags)
    {
        auto* pCombo = static_cast<CKTKControlComboBox*>(bar.GetControls()->AddByType(ktkControlComboBox, 200));
        pCombo->SetDropDown(TRUE);
        pCombo->AddString(L"one");
        pCombo->AddString(L"two");
        pCombo->SetRect(CRect(4, 4, 154, 26));
        pCombo->EnableShellAutoComplete(dwFlags);
        FocusAndSettle(pCombo->GetEditHwnd());
        return pCombo;
    }
};

TEST_F(ComboAutoCompleteTest, ShownSuggestionsCloseTheDropDownAndAreTrusted)
{
    CKTKControlComboBox* pCombo = AddFocusedCombo(SHACF_FILESYSTEM);
    CKTKControlComboBoxAutoCompleteWnd* pAutoComplete = pCombo->GetAutoCompleteWnd();
    ASSERT_NE(pAutoComplete, nullptr);
    ASSERT_EQ(CKTKControlComboBoxAutoCompleteWnd::GetActive(), pAutoComplete);
    ASSERT_TRUE(bar.SetPopupedControl(0));
    ASSERT_TRUE(pCombo->GetPopuped());

    SuggestWindow suggest;
    ::ShowWindow(suggest.m_hWnd, SW_SHOWNOACTIVATE);
    EXPECT_EQ(pAutoComplete->GetSuggestWindow(), suggest.m_hWnd);
    PumpSiteMessages();
    EXPECT_FALSE(pCombo->GetPopuped());
    EXPECT_FALSE(pCombo->GetList()->IsWindowVisible());

    // A click in the suggestions leaves the focused combo's bar tracking.
    ASSERT_NE(bar.GetTrackingMode(), 0);
    KTKGetMouseManager()->ProcessMouseMessage(WM_LBUTTONDOWN, CPoint(310, 310));
    EXPECT_NE(bar.GetTrackingMode(), 0);

    ::ShowWindow(suggest.m_hWnd, SW_HIDE);
    EXPECT_EQ(pAutoComplete->GetSuggestWindow(), nullptr);
    KTKGetMouseManager()->ProcessMouseMessage(WM_LBUTTONDOWN, CPoint(310, 310));
    EXPECT_EQ(bar.GetTrackingMode(), 0);
}

TEST_F(ComboAutoCompleteTest, PagingKeysGoToTheShownSuggestions)
{
    CKTKControlComboBox* pCombo = AddFocusedCombo(SHACF_FILESYSTEM);
    ASSERT_NE(pCombo->GetAutoCompleteWnd(), nullptr);
    SuggestWindow suggest;
    ::ShowWindow(suggest.m_hWnd, SW_SHOWNOACTIVATE);
    PumpSiteMessages();

    EXPECT_EQ(pCombo->OnHookKeyDown(VK_DOWN, 0), 1);
    PumpSiteMessages();
    EXPECT_EQ(::SendMessageW(suggest.m_hWndList, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(pCombo->GetCurSel(), -1);

    // Hidden suggestions leave the keys to the combo's own list.
    ::ShowWindow(suggest.m_hWnd, SW_HIDE);
    EXPECT_EQ(pCombo->OnHookKeyDown(VK_DOWN, 0), 1);
    EXPECT_EQ(pCombo->GetCurSel(), 0);
}

TEST_F(ComboAutoCompleteTest, TabReachesTheSuggestionsOnlyWithItsFlag)
{
    const struct {
        DWORD dwFlags;
        int nResult;
    } cases[] = {
        {SHACF_FILESYSTEM, 0},
        {SHACF_FILESYSTEM | SHACF_USETAB, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dwFlags);
        bar.GetControls()->RemoveAll();
        CKTKControlComboBox* pCombo = AddFocusedCombo(c.dwFlags);
        ASSERT_NE(pCombo->GetAutoCompleteWnd(), nullptr);
        EXPECT_EQ(pCombo->OnHookKeyDown(VK_TAB, 0), c.nResult);
        FocusAndSettle(site.m_hWnd);
    }
}

} // namespace
