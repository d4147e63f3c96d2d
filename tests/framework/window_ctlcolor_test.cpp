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

constexpr COLORREF kOwnColour = RGB(200, 30, 40);
constexpr COLORREF kParentColour = RGB(20, 40, 210);

// Paints itself in its own colour through the reflected request.
class ColouredStatic : public CWnd {
public:
    CBrush m_brush{kOwnColour};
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
    ColouringDialog(CWnd& staticControl, bool parentColours)
        : CDialog(IDD_WT_CONTROLS), m_static(staticControl), m_parentColours(parentColours)
    {
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_WT_STATIC, m_static); }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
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
    bool ownClass;
    bool parentColours;
    COLORREF expected;
};

class StaticColour : public testing::TestWithParam<ColourCase> {};

TEST_P(StaticColour, PaintedBackgroundIsReadBack)
{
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
