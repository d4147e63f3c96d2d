// A collection's options record and what bars take from it: icon sizes and
// text below icons.

#include <gtest/gtest.h>

#include "test_look.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"

namespace {

// Flags, numbers and map counts are all widened to DWORD so that one table and one loop can check
// them and name the one that differs.
TEST(BarOptionsTest, Defaults)
{
    CKTKCommandBarsCollection commandBars;
    const CKTKCommandBarsOptions* pOptions = commandBars.GetCommandBarsOptions();
    ASSERT_NE(pOptions, nullptr);
    EXPECT_EQ(pOptions->GetCommandBars(), &commandBars);
    struct Case {
        const char* name;
        DWORD value;
        DWORD expected;
    } cases[] = {
        {"AlwaysShowFullMenus", static_cast<DWORD>(pOptions->bAlwaysShowFullMenus), 1},
        {"ShowFullAfterDelay", static_cast<DWORD>(pOptions->bShowFullAfterDelay), 1},
        {"ToolBarScreenTips", static_cast<DWORD>(pOptions->bToolBarScreenTips), 1},
        {"ToolBarAccelTips", static_cast<DWORD>(pOptions->bToolBarAccelTips), 0},
        {"LargeIcons", static_cast<DWORD>(pOptions->bLargeIcons), 0},
        {"SyncFloatingBars", static_cast<DWORD>(pOptions->bSyncFloatingBars), 1},
        {"ShowExpandButtonAlways", static_cast<DWORD>(pOptions->bShowExpandButtonAlways), 1},
        {"DblClickFloat", static_cast<DWORD>(pOptions->bDblClickFloat), 0},
        {"ShowTextBelowIcons", static_cast<DWORD>(pOptions->bShowTextBelowIcons), 0},
        {"AltDragCustomization", static_cast<DWORD>(pOptions->bAltDragCustomization), 1},
        {"AutoHideUnusedPopups", static_cast<DWORD>(pOptions->bAutoHideUnusedPopups), 1},
        {"Animation", pOptions->nAnimationType, 0},
        {"KeyboardCuesUse", pOptions->nKeyboardCuesUse, 1},
        {"KeyboardCuesShow", pOptions->nKeyboardCuesShow, 0},
        {"UsedCommands", static_cast<DWORD>(pOptions->mapUsedCommands.GetCount()), 0},
        {"HiddenCommands", static_cast<DWORD>(pOptions->mapHiddenCommands.GetCount()), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.name;
    // A size of 0 x 0 means that none is set; the icon size tests below rely on it to reach the
    // automatic sizes.
    EXPECT_EQ(pOptions->szIcons, CSize(0, 0));
    EXPECT_EQ(pOptions->szLargeIcons, CSize(0, 0));
    EXPECT_EQ(pOptions->szPopupIcons, CSize(0, 0));
}

// A look whose automatic icon sizes (32 small, 72 large) differ from every
// fixed size.
class BarIconSizeTest : public testing::Test {
protected:
    // The collection takes over the reference the look was made with, so it is not released here.
    BarIconSizeTest()
    {
        auto* pLook = new TestLook;
        pLook->m_bAutoResizeIcons = TRUE;
        pLook->m_nTextHeight = 40;
        commandBars.SetPaintManager(pLook);
    }

    CKTKCommandBarsCollection commandBars;
    // Refers to the collection's live record, so what a test writes is seen by its bars. It must
    // stay declared after commandBars, which has to exist first.
    CKTKCommandBarsOptions& options = *commandBars.GetCommandBarsOptions();
};

// The order of choice: the bar's own size, then for a popup type the popup option or the automatic
// size, and for other bars the large size if switched on, else the plain option or the automatic
// size. Without a collection or an own size it is 16 x 16.
TEST_F(BarIconSizeTest, IconSizeComesFromTheBarTheOptionsOrTheLook)
{
    struct Case {
        const char* name;
        bool bCollection;
        KTKBarType type;
        CSize own;
        CSize buttons;
        BOOL bLargeIcons;
        CSize icons;
        CSize large;
        CSize popup;
        CSize expected;
    } cases[] = {
        {"no collection", false, ktkBarTypeNormal, {}, {}, FALSE, {}, {}, {}, {16, 16}},
        {"own size", true, ktkBarTypeNormal, {20, 18}, {}, TRUE, {24, 24}, {}, {}, {20, 18}},
        {"automatic", true, ktkBarTypeNormal, {}, {}, FALSE, {}, {}, {}, {32, 32}},
        {"option", true, ktkBarTypeNormal, {}, {}, FALSE, {24, 24}, {}, {}, {24, 24}},
        {"large option", true, ktkBarTypeNormal, {}, {}, TRUE, {24, 24}, {40, 40}, {}, {40, 40}},
        {"large automatic", true, ktkBarTypeNormal, {}, {}, TRUE, {24, 24}, {}, {}, {72, 72}},
        {"large, fixed buttons", true, ktkBarTypeNormal, {}, {30, 30}, TRUE, {24, 24}, {40, 40}, {}, {24, 24}},
        {"popup option", true, ktkBarTypePopup, {}, {}, TRUE, {24, 24}, {40, 40}, {12, 12}, {12, 12}},
        {"popup automatic", true, ktkBarTypePopup, {}, {}, TRUE, {24, 24}, {40, 40}, {}, {32, 32}},
    };
    for (const Case& c : cases) {
        // All four options are written for each case, as the record is shared and a value left
        // from the case before would change the result.
        options.bLargeIcons = c.bLargeIcons;
        options.szIcons = c.icons;
        options.szLargeIcons = c.large;
        options.szPopupIcons = c.popup;
        CKTKCommandBar bar(c.type, c.bCollection ? &commandBars : nullptr);
        bar.SetIconSize(c.own);
        bar.SetButtonSize(c.buttons);
        // Fixed buttons switch large icons off: with 30 x 30 buttons the icons stay at 24 x 24
        // although the large option says 40 x 40. Popup types ignore the large setting as well.
        EXPECT_EQ(bar.GetIconSize(), c.expected) << c.name;
        // A fixed button size is answered as it is; otherwise the button is the icon plus 6 each
        // way, so the automatic large icon of 72 gives 78 x 78.
        EXPECT_EQ(bar.GetButtonSize(), c.buttons != CSize() ? c.buttons : c.expected + CSize(6, 6)) << c.name;
    }
}

// Fixed buttons come first and give the base size, 24 x 24 or 16 x 16. Then comes the large
// option, even before the bar's own size, then the automatic size if asked for, and last twice the
// base: 10 becomes 20, 24 becomes 48. Without a collection it is twice the own size or twice 16,
// whatever bAuto says.
TEST_F(BarIconSizeTest, LargeIconSize)
{
    struct Case {
        const char* name;
        bool bCollection;
        CSize own;
        CSize buttons;
        CSize icons;
        CSize large;
        // The argument of GetLargeIconSize, not the look's setting, which the fixture leaves on
        // for all cases.
        BOOL bAuto;
        CSize expected;
    } cases[] = {
        {"no collection, own", false, {10, 12}, {}, {}, {}, TRUE, {20, 24}},
        {"no collection", false, {}, {}, {}, {}, TRUE, {32, 32}},
        {"fixed buttons: the base", true, {}, {30, 30}, {24, 24}, {40, 40}, TRUE, {24, 24}},
        {"fixed buttons, no option", true, {}, {30, 30}, {}, {}, TRUE, {16, 16}},
        {"large option", true, {10, 10}, {}, {24, 24}, {40, 40}, FALSE, {40, 40}},
        {"automatic", true, {10, 10}, {}, {24, 24}, {}, TRUE, {72, 72}},
        {"twice the own size", true, {10, 10}, {}, {24, 24}, {}, FALSE, {20, 20}},
        {"twice the option", true, {}, {}, {24, 24}, {}, FALSE, {48, 48}},
    };
    for (const Case& c : cases) {
        // bLargeIcons stays at its default of off: the large size is answered whether or not large
        // icons are in use.
        options.szIcons = c.icons;
        options.szLargeIcons = c.large;
        CKTKCommandBar bar(ktkBarTypeNormal, c.bCollection ? &commandBars : nullptr);
        bar.SetIconSize(c.own);
        bar.SetButtonSize(c.buttons);
        EXPECT_EQ(bar.GetLargeIconSize(c.bAuto), c.expected) << c.name;
    }
}

// The bar's value has three states: 0 is off and 1 is on whatever the option says, and 2 follows
// the collection's option, or is off without a collection.
TEST(BarOptionsTest, TextBelowIconsFollowsTheOptionUnlessTheBarSays)
{
    CKTKCommandBarsCollection commandBars;
    struct Case {
        bool bCollection;
        int nBar;
        BOOL bOption;
        BOOL expected;
    } cases[] = {
        {true, 2, FALSE, FALSE}, {true, 2, TRUE, TRUE},  {true, 0, TRUE, FALSE},
        {true, 1, FALSE, TRUE},  {false, 2, TRUE, FALSE}, {false, 1, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        // Set even for the cases without a collection, to show that such a bar does not pick the
        // option up from elsewhere.
        commandBars.GetCommandBarsOptions()->bShowTextBelowIcons = c.bOption;
        CKTKCommandBar bar(ktkBarTypeNormal, c.bCollection ? &commandBars : nullptr);
        bar.SetShowTextBelowIcons(c.nBar);
        EXPECT_EQ(bar.IsTextBelowIcons(), c.expected) << c.bCollection << " " << c.nBar << " " << c.bOption;
    }
}

} // namespace
