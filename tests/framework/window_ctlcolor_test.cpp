// Control colours: a static's colour request reflected to its own class,
// or answered by the parent, read back from the painted pixels.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "UiTestSupport.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "tests/framework/window_test_resources.h"

namespace {

// Checks who decides the colours of a control when it asks its parent for them. A static on a real
// dialog is painted either by ColouredStatic, through the request reflected to its own class, or
// by ColouringDialog, and the test captures the pixels and measures the share of the expected
// colour. Both classes set the text background and return a brush of the same colour, because text
// and empty area are painted separately. A second suite calls CWnd::GrayCtlColor directly with a
// memory DC and compares its return value and the DC's colours.
constexpr COLORREF kOwnColour = RGB(200, 30, 40);
constexpr COLORREF kParentColour = RGB(20, 40, 210);

// Paints itself in its own colour through the reflected request.
class ColouredStatic : public CWnd {
public:
    // A member rather than a local, because the control paints with the returned handle after the
    // handler has ended.
    CBrush m_brush{kOwnColour};
    // Shows that the reflected request really reached this class, which the pixels alone wouldn't
    // prove.
    int m_requests = 0;

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT)
    {
        ++m_requests;
        pDC->SetBkColor(kOwnColour);
        return m_brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColouredStatic, CWnd)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// Colours the static itself when asked to, else leaves the request to the
// base handler, which reflects it to the static's class.
class ColouringDialog : public CDialog {
public:
    // Keeps only a reference to the control object, so the caller must keep that object alive
    // longer than the dialog.
    ColouringDialog(CWnd& staticControl, bool parentColours)
        : CDialog(IDD_WT_CONTROLS), m_static(staticControl), m_parentColours(parentColours)
    {
    }

protected:
    // Ties the control object to the static in the dialog. Without this the request could not be
    // reflected to ColouredStatic, and the pointer comparison in OnCtlColor would not match.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_WT_STATIC, m_static); }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        // Comparing addresses works because the static is attached to m_static, so the framework
        // passes that very object. Other controls and other request types take the base route.
        if (m_parentColours && pWnd == &m_static && nCtlColor == CTLCOLOR_STATIC) {
            pDC->SetBkColor(kParentColour);
            return m_parentBrush;
        }
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    DECLARE_MESSAGE_MAP()

private:
    CWnd& m_static;
    bool m_parentColours;
    CBrush m_parentBrush{kParentColour};
};

BEGIN_MESSAGE_MAP(ColouringDialog, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

struct ColourCase {
    const char* name;
    // Selects ColouredStatic instead of a plain CWnd as the object behind the static.
    bool ownClass;
    bool parentColours;
    COLORREF expected;
};

class StaticColour : public testing::TestWithParam<ColourCase> {};

TEST_P(StaticColour, PaintedBackgroundIsReadBack)
{
    // Both candidates are declared before the dialog, so they outlive the reference it holds.
    ColouredStatic coloured;
    CWnd plain;
    CWnd& control = GetParam().ownClass ? static_cast<CWnd&>(coloured) : plain;
    ColouringDialog dlg(control, GetParam().parentColours);
    ASSERT_TRUE(ui_test::ShowModeless(dlg, IDD_WT_CONTROLS));

    const ui_test::WindowImage image = ui_test::CaptureClient(control);
    RECT whole{0, 0, image.Width(), image.Height()};
    // Text covers part of the static; most of it is background.
    EXPECT_GT(image.ShareOf(GetParam().expected, whole), 0.5);
    if (GetParam().ownClass) {
        EXPECT_GT(coloured.m_requests, 0);
    }
    dlg.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Window, StaticColour, testing::Values(
    ColourCase{"ReflectedToItsClass", true, false, kOwnColour},
    ColourCase{"ByTheParent", false, true, kParentColour}),
    [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// One call of GrayCtlColor: the request type, an optional combo box as the asking window, whether
// there is a DC, and whether the colours should be applied.
struct GrayCase {
    const char* name;
    UINT ctlColor;
    DWORD comboStyle; // 0: no window
    bool withDC;
    bool coloured;
};

class GrayColour : public testing::TestWithParam<GrayCase> {};

TEST_P(GrayColour, ColoursOnlyTheControlsItShould)
{
    const GrayCase& c = GetParam();
    HWND combo = nullptr;
    // A zero style leaves the window handle null, which covers requests that have no window to
    // look at.
    if (c.comboStyle)
        combo = ::CreateWindowExW(0, L"ComboBox", L"", WS_POPUP | c.comboStyle, 0, 0, 80, 100, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    HDC dc = c.withDC ? ::CreateCompatibleDC(nullptr) : nullptr;
    CBrush grey(RGB(192, 192, 192));
    if (dc) {
        ::SetBkColor(dc, RGB(1, 2, 3));
        ::SetTextColor(dc, RGB(4, 5, 6));
    }
    // The DC starts with two unusual colours, so a refused request can be told from one that set
    // something: on FALSE both must be unchanged, on TRUE they become the brush's grey and the
    // given text colour.
    EXPECT_EQ(CWnd::GrayCtlColor(dc, combo, c.ctlColor, grey, RGB(9, 9, 9)), c.coloured ? TRUE : FALSE);
    if (dc) {
        EXPECT_EQ(::GetBkColor(dc), c.coloured ? RGB(192, 192, 192) : RGB(1, 2, 3));
        EXPECT_EQ(::GetTextColor(dc), c.coloured ? RGB(9, 9, 9) : RGB(4, 5, 6));
        ::DeleteDC(dc);
    }
    if (combo)
        ::DestroyWindow(combo);
}

// Statics and buttons are coloured, while edits, message boxes and scroll bars are left alone. A
// list box request is coloured only for the CBS_DROPDOWN combo, not for CBS_DROPDOWNLIST or
// without a window. A missing DC gives FALSE even for a static.
INSTANTIATE_TEST_SUITE_P(Window, GrayColour, testing::Values(
    GrayCase{"Static", CTLCOLOR_STATIC, 0, true, true},
    GrayCase{"Button", CTLCOLOR_BTN, 0, true, true},
    GrayCase{"NoDC", CTLCOLOR_STATIC, 0, false, false},
    GrayCase{"Edit", CTLCOLOR_EDIT, 0, true, false},
    GrayCase{"MessageBox", CTLCOLOR_MSGBOX, 0, true, false},
    GrayCase{"ScrollBar", CTLCOLOR_SCROLLBAR, 0, true, false},
    GrayCase{"DropDownComboStrip", CTLCOLOR_LISTBOX, CBS_DROPDOWN, true, true},
    GrayCase{"DropDownListCombo", CTLCOLOR_LISTBOX, CBS_DROPDOWNLIST, true, false},
    GrayCase{"PlainListBox", CTLCOLOR_LISTBOX, 0, true, false}),
    [](const testing::TestParamInfo<GrayCase>& info) { return std::string(info.param.name); });

} // namespace
