// What an action tells the controls bound to it: its visibility and edit
// hint are announced before and after they change, edit and combo boxes
// take the action's hint when they have none of their own, and edit, combo
// and custom controls show or hide their windows with the action.

#include <richedit.h>

#include <functional>
#include <string>
#include <vector>

#include "bar_site_fixture.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlCustom.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/ControlEditCtrl.h"
#include "toolkit/foundation/ColorManager.h"

namespace {

// Changes one action and checks what reaches the controls bound to it, on a bar with real windows.
// The fixture registers the action under kActionId before a test adds controls, so boxes that
// AddByType makes with that id come out bound, while the recording button is bound by hand.
// EditBox and ComboBox wrap two control classes in the same set of callbacks, so that one table of
// steps runs over both. Steps build on each other: box and action carry their state from one to
// the next, and the action is reset before a new box is made.
constexpr int kActionId = 400;

// Casts each character to one byte, so only plain ASCII, such as the hints used here, comes
// through unchanged.
std::string Narrow(const CString& str)
{
    std::string strNarrow;
    for (int i = 0; i < str.GetLength(); ++i)
        strNarrow += static_cast<char>(str[i]);
    return strNarrow;
}

// Records each announcement with the action's state at that moment.
class AnnouncedButton : public CKTKControlButton {
public:
    // Called while the action still holds its old value: hiding a visible action logs "changing 2
    // visible 1" here and "changed 2 visible 0" afterwards.
    void OnActionChanging(int nProperty) override { Record("changing", nProperty); }
    void OnActionChanged(int nProperty) override
    {
        // Logged before the base class reacts, so the entry shows the action as it was announced.
        // The base call keeps the button's usual response to the change.
        Record("changed", nProperty);
        CKTKControlButton::OnActionChanged(nProperty);
    }
    std::vector<std::string> m_log;

private:
    void Record(const char* pszWhen, int nProperty)
    {
        // The state is read through the control's own action, so the button must be bound before
        // it records anything.
        const CKTKControlAction* pAction = GetAction();
        m_log.push_back(std::string(pszWhen) + " " + std::to_string(nProperty) + " visible " +
                        std::to_string(pAction->IsVisible()) + " hint '" + Narrow(pAction->GetEditHint()) + "'");
    }
};

class ControlActionTest : public BarSiteTest {
protected:
    ControlActionTest()
    {
        commandBars.EnableActions();
        pAction = commandBars.AddAction(kActionId);
    }

    // Reads what the window itself holds, which may be a hint, where the control's own text would
    // be empty. The zeroed buffer yields an empty string if nothing is copied, and longer texts
    // are cut at 127 characters.
    static CString WindowText(HWND hWnd)
    {
        wchar_t sz[128] = {};
        ::GetWindowTextW(hWnd, sz, 128);
        return sz;
    }
    static COLORREF TextColor(HWND hWnd)
    {
        // The size must be set before the message goes out, because a rich edit control tells the
        // versions of this structure apart by it.
        CHARFORMAT2W cf{};
        cf.cbSize = sizeof(cf);
        ::SendMessageW(hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
        return cf.crTextColor;
    }

    // Borrowed from the command bars; no test here releases it.
    CKTKControlAction* pAction = nullptr;
};

TEST_F(ControlActionTest, VisibilityAndHintAreAnnouncedAroundTheirChange)
{
    auto* pButton = new AnnouncedButton;
    bar.GetControls()->AddControl(pButton);
    pButton->SetAction(pAction);
    const struct {
        const char* name;
        std::function<void()> change;
        // The exact entries expected, in order. Property 2 goes with visibility and 4 with the
        // hint; an empty list means that setting a value the action already has announces nothing.
        std::vector<std::string> log;
    } cases[] = {
        {"hidden", [this] { pAction->SetVisible(FALSE); },
         {"changing 2 visible 1 hint ''", "changed 2 visible 0 hint ''"}},
        {"hidden again", [this] { pAction->SetVisible(FALSE); }, {}},
        {"shown", [this] { pAction->SetVisible(TRUE); }, {"changing 2 visible 0 hint ''", "changed 2 visible 1 hint ''"}},
        {"hint", [this] { pAction->SetEditHint(L"Find"); },
         {"changing 4 visible 1 hint ''", "changed 4 visible 1 hint 'Find'"}},
        {"same hint", [this] { pAction->SetEditHint(L"Find"); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the entries of earlier steps, and of the binding if it made some, so that each
        // case sees its own alone.
        pButton->m_log.clear();
        c.change();
        EXPECT_EQ(pButton->m_log, c.log);
    }
    // The "shown" case left the action visible and the hint cases did not touch that, so the
    // button must be visible here, and then follow the action when it hides.
    EXPECT_TRUE(pButton->IsVisible());
    pAction->SetVisible(FALSE);
    EXPECT_FALSE(pButton->IsVisible());
}

// An edit box or an editable combo box seen the same way.
struct TextBox {
    const char* name;
    CKTKControl* pControl;
    // The hint in force: the box's own, or the action's when it has none.
    std::function<CString()> hint;
    std::function<void(const CString&)> setOwnHint;
    // The text without the hint: it stays empty while the window shows nothing but a hint.
    std::function<CString()> text;
    std::function<void(const CString&)> setText;
    std::function<HWND()> window;
};

// The callbacks keep the bare control pointer, so a TextBox must not be used once the bar's
// controls are removed.
TextBox EditBox(CKTKCommandBar& bar)
{
    auto* pEdit = static_cast<CKTKControlEdit*>(bar.GetControls()->AddByType(ktkControlEdit, kActionId));
    pEdit->SetRect(CRect(4, 4, 124, 26));
    return {"edit", pEdit,
            [pEdit] { return pEdit->GetEditHint(); },
            [pEdit](const CString& s) { pEdit->SetEditHint(s); },
            [pEdit] { return pEdit->GetEditText(); },
            [pEdit](const CString& s) { pEdit->SetEditText(s); },
            [pEdit] { return pEdit->GetEditCtrl()->GetSafeHwnd(); }};
}

TextBox ComboBox(CKTKCommandBar& bar)
{
    auto* pCombo = static_cast<CKTKControlComboBox*>(bar.GetControls()->AddByType(ktkControlComboBox, kActionId));
    // Gives the combo box the edit field whose window the callbacks below hand out.
    pCombo->SetDropDown(TRUE);
    pCombo->SetRect(CRect(4, 4, 154, 26));
    return {"combo", pCombo,
            [pCombo] { return pCombo->GetEditHint(); },
            [pCombo](const CString& s) { pCombo->SetEditHint(s); },
            [pCombo] { return pCombo->GetText(); },
            [pCombo](const CString& s) { pCombo->SetText(s); },
            [pCombo] { return pCombo->GetEditHwnd(); }};
}

TEST_F(ControlActionTest, EditAndComboShowTheActionsHintUnlessTheyHaveTheirOwn)
{
    const COLORREF clrGrey = KTKGetColorManager()->GetColor(COLOR_GRAYTEXT);
    const COLORREF clrText = KTKGetColorManager()->GetColor(COLOR_WINDOWTEXT);
    // Steps on one box, in order.
    const struct {
        const char* name;
        std::function<void(TextBox&, CKTKControlAction*)> step;
        // The three expectations differ on purpose: the hint in force, the window's text and the
        // control's text. After "a text" they are "Other", "abc" and "abc", since a text covers
        // the hint without replacing it.
        const wchar_t* hint;
        const wchar_t* shown;
        const wchar_t* text;
    } steps[] = {
        {"the action's hint", [](TextBox&, CKTKControlAction* a) { a->SetEditHint(L"Find"); }, L"Find", L"Find", L""},
        {"the action's hint changed", [](TextBox&, CKTKControlAction* a) { a->SetEditHint(L"Search"); }, L"Search",
         L"Search", L""},
        {"an own hint", [](TextBox& b, CKTKControlAction*) { b.setOwnHint(L"Own"); }, L"Own", L"Own", L""},
        {"the action's hint under an own one", [](TextBox&, CKTKControlAction* a) { a->SetEditHint(L"Other"); },
         L"Own", L"Own", L""},
        {"the own hint dropped", [](TextBox& b, CKTKControlAction*) { b.setOwnHint(L""); }, L"Other", L"Other", L""},
        {"a text", [](TextBox& b, CKTKControlAction*) { b.setText(L"abc"); }, L"Other", L"abc", L"abc"},
        {"the action's hint changed under a text", [](TextBox&, CKTKControlAction* a) { a->SetEditHint(L"Look"); },
         L"Look", L"abc", L"abc"},
        {"the text emptied", [](TextBox& b, CKTKControlAction*) { b.setText(L""); }, L"Look", L"Look", L""},
        {"the action's hint removed", [](TextBox&, CKTKControlAction* a) { a->SetEditHint(L""); }, L"", L"", L""},
    };
    for (auto make : {EditBox, ComboBox}) {
        bar.GetControls()->RemoveAll();
        pAction->SetEditHint(L"");
        TextBox box = make(bar);
        SCOPED_TRACE(box.name);
        // Nothing calls SetAction for these boxes; the shared id alone has to bind them, or the
        // steps on the action would test nothing.
        ASSERT_EQ(box.pControl->GetAction(), pAction);
        ASSERT_NE(box.window(), nullptr);
        for (const auto& s : steps) {
            SCOPED_TRACE(s.name);
            s.step(box, pAction);
            EXPECT_EQ(box.hint(), CString(s.hint));
            EXPECT_EQ(WindowText(box.window()), CString(s.shown));
            EXPECT_EQ(box.text(), CString(s.text));
            // With neither hint nor text, as in the last step, there is nothing whose colour
            // matters. Otherwise an empty text means that the window shows the hint, in grey, and
            // "abc" must be in the normal colour.
            if (*s.shown) {
                EXPECT_EQ(TextColor(box.window()), *s.text ? clrText : clrGrey);
            }
        }
    }
}

TEST_F(ControlActionTest, AFocusedEmptyBoxStaysEmptyForTyping)
{
    // Steps on a box whose empty window has the focus: no hint is written
    // in, so the typing that follows is all the text there is.
    const struct {
        const char* name;
        std::function<void(TextBox&, CKTKControlAction*)> step;
    } steps[] = {
        {"the action's hint", [](TextBox&, CKTKControlAction* a) { a->SetEditHint(L"Find"); }},
        {"the action's hint changed", [](TextBox&, CKTKControlAction* a) { a->SetEditHint(L"Search"); }},
        {"an own hint", [](TextBox& b, CKTKControlAction*) { b.setOwnHint(L"Own"); }},
        {"the text emptied", [](TextBox& b, CKTKControlAction*) { b.setText(L""); }},
    };
    for (auto make : {EditBox, ComboBox}) {
        bar.GetControls()->RemoveAll();
        // The steps leave "Search" in the action, so without this the combo box would start with
        // the edit box's last hint.
        pAction->SetEditHint(L"");
        TextBox box = make(bar);
        SCOPED_TRACE(box.name);
        const HWND hWnd = box.window();
        ASSERT_NE(hWnd, nullptr);
        // The focus must be in the box before the first step, since it is what keeps the hints out
        // of the window.
        FocusAndSettle(hWnd);
        PumpSiteMessages();
        for (const auto& s : steps) {
            SCOPED_TRACE(s.name);
            s.step(box, pAction);
            EXPECT_EQ(WindowText(hWnd), CString());
            EXPECT_EQ(box.text(), CString());
        }
        ::SendMessageW(hWnd, WM_CHAR, L'a', 1);
        // Had a hint been written into the window, the typed letter would have joined it instead
        // of being the whole text.
        EXPECT_EQ(WindowText(hWnd), CString(L"a"));
        EXPECT_EQ(box.text(), CString(L"a"));
        // Left empty, the box shows its hint once the focus has gone.
        box.setText(L"");
        FocusAndSettle(site.m_hWnd);
        // The action still says "Search", but the box's own hint, set in the third step, goes
        // first.
        EXPECT_EQ(WindowText(hWnd), CString(L"Own"));
        EXPECT_EQ(box.text(), CString());
    }
    bar.GetControls()->RemoveAll();
}

TEST_F(ControlActionTest, EditComboAndCustomWindowsFollowTheActionsVisibility)
{
    CWnd hosted;
    hosted.CreateEx(0, L"STATIC", L"hosted", WS_POPUP | WS_VISIBLE, 500, 500, 100, 20, site.m_hWnd, nullptr);
    const struct {
        const char* name;
        // Adds the control to the bar and returns the window whose visibility has to follow the
        // action.
        std::function<HWND()> add;
    } cases[] = {
        {"edit", [this] { return EditBox(bar).window(); }},
        {"combo", [this] { return ComboBox(bar).window(); }},
        {"custom",
         [this, &hosted] {
             auto* pCustom =
                 static_cast<CKTKControlCustom*>(bar.GetControls()->AddByType(ktkControlCustom, kActionId));
             pCustom->SetControl(&hosted);
             pCustom->SetRect(CRect(4, 4, 104, 24));
             return hosted.m_hWnd;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar.GetControls()->RemoveAll();
        pAction->SetVisible(TRUE);
        const HWND hWnd = c.add();
        ASSERT_NE(hWnd, nullptr);
        ASSERT_EQ(bar.GetControls()->GetAt(0)->GetAction(), pAction);
        // IsWindowVisible also looks at the parents, so this holds only while the bar and its site
        // are shown too.
        EXPECT_TRUE(::IsWindowVisible(hWnd));
        pAction->SetVisible(FALSE);
        EXPECT_FALSE(::IsWindowVisible(hWnd));
        pAction->SetVisible(TRUE);
        EXPECT_TRUE(::IsWindowVisible(hWnd));
    }
    // The controls go first, so that none of them still hosts the window when it is destroyed.
    bar.GetControls()->RemoveAll();
    hosted.DestroyWindow();
}

} // namespace
