// Toolbars filled from a toolbar resource: buttons, separators and the
// images they take from the bitmap of the same id.
#include <gtest/gtest.h>

#include "controls_test_resources.h"
#include "framework/ToolBar.h"

namespace {

class ToolBarResource : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 200, 60, nullptr, nullptr));
        ASSERT_TRUE(m_toolBar.CreateEx(&m_parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_FLYBY,
                                       CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    CWnd m_parent;
    CToolBar m_toolBar;
};

struct ButtonCase {
    UINT command;
    int index;
    int image;
    BYTE style;
};

class ToolBarButtons : public ToolBarResource, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ToolBarButtons, TakeTheirPlaceAndImage)
{
    ASSERT_TRUE(m_toolBar.LoadToolBar(IDR_CT_TOOLBAR));
    const ButtonCase& expected = GetParam();
    ASSERT_EQ(m_toolBar.CommandToIndex(expected.command), expected.index);
    UINT id = 0, style = 0;
    int image = -1;
    m_toolBar.GetButtonInfo(expected.index, id, style, image);
    EXPECT_EQ(id, expected.command);
    EXPECT_EQ(LOWORD(style), expected.style);
    EXPECT_NE(HIWORD(style) & TBSTATE_ENABLED, 0u);
    EXPECT_EQ(image, expected.image);
}

// A separator takes no image: Save gets the second image, not the third.
INSTANTIATE_TEST_SUITE_P(ToolBar, ToolBarButtons,
                         testing::Values(ButtonCase{ID_CT_OPEN, 0, 0, BTNS_BUTTON},
                                         ButtonCase{ID_CT_SAVE, 2, 1, BTNS_BUTTON},
                                         ButtonCase{ID_CT_EXIT, 3, 2, BTNS_BUTTON}));

TEST_F(ToolBarResource, HoldsEveryItemWithTheResourceSizes)
{
    ASSERT_TRUE(m_toolBar.LoadToolBar(IDR_CT_TOOLBAR));
    EXPECT_EQ(m_toolBar.SendMessage(TB_BUTTONCOUNT), 4);
    UINT id = 99, style = 0;
    int image = 0;
    m_toolBar.GetButtonInfo(1, id, style, image);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(LOWORD(style), static_cast<UINT>(BTNS_SEP));
    EXPECT_EQ(m_toolBar.CommandToIndex(12345), -1);
    // The alignment bit stays off the window, where it would mean
    // TBSTYLE_CUSTOMERASE.
    EXPECT_EQ(m_toolBar.GetStyle() & CBRS_ALIGN_TOP, 0u);
    EXPECT_EQ(m_toolBar.GetDlgCtrlID(), AFX_IDW_TOOLBAR);

    // Loading again replaces the buttons.
    ASSERT_TRUE(m_toolBar.LoadToolBar(IDR_CT_TOOLBAR));
    EXPECT_EQ(m_toolBar.SendMessage(TB_BUTTONCOUNT), 4);
}

TEST_F(ToolBarResource, MissingResourceLoadsNothing)
{
    EXPECT_FALSE(m_toolBar.LoadToolBar(IDR_CT_MISSING));
    EXPECT_FALSE(m_toolBar.LoadToolBar(IDR_CT_MENU)); // a menu, not a toolbar
    EXPECT_EQ(m_toolBar.SendMessage(TB_BUTTONCOUNT), 0);
}

} // namespace
