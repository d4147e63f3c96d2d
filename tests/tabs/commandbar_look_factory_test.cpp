// The factory of command-bar looks: each theme id's class and id, looks
// ready to draw, and the process-wide default made from it; every look
// draws a dialog bar's caption row as its gripper.

#include <gtest/gtest.h>

#include "toolkit/commandbars/DialogBar.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/ribbon/RibbonTheme.h"
#include "toolkit/themes/DefaultTheme.h"
#include "toolkit/themes/ThemeFactory.h"
#include "toolkit/themes/VisualStudio6Theme.h"

namespace commandbar_look_factory_test {

// The looks reach the command bars' factory through this unit's initialiser.
[[gnu::used]] static const int* const s_pThemeFactory = &KTKThemeFactoryRegistration;
// The ribbon's look hands its creator in the same way.
[[gnu::used]] static const int* const s_pRibbonTheme = &KTKRibbonThemeRegistration;

namespace {

TEST(LookFactory, EachIdGivesItsLook)
{
    struct Case {
        int id;
        int baseTheme;
        const char* className;
        bool doubleGripper;
    };
    const Case cases[] = {{0, 0, "CKTKDefaultTheme", false},
                          {1, 1, "CKTKOfficeTheme", false},
                          {2, 2, "CKTKOffice2003Theme", false},
                          {3, 3, "CKTKNativeXPTheme", false},
                          {4, 4, "CKTKWhidbeyTheme", false},
                          // These report the class of the look they build on.
                          {7, 7, "CKTKWhidbeyTheme", false},
                          {8, 0, "CKTKDefaultTheme", true},
                          {9, 9, "CKTKOffice2003Theme", false},
                          {5, 5, "CKTKResourceTheme", false},
                          {6, 6, "CKTKRibbonTheme", false},
                          {42, 0, "CKTKDefaultTheme", false},
                          {-1, 0, "CKTKDefaultTheme", false}};
    for (const Case& c : cases) {
        CKTKPaintManager* pLook = KTKCreatePaintManagerTheme(c.id);
        ASSERT_NE(pLook, nullptr) << c.id;
        EXPECT_EQ(pLook->GetBaseTheme(), c.baseTheme) << c.id;
        EXPECT_STREQ(pLook->GetRuntimeClass()->m_lpszClassName, c.className) << c.id;
        EXPECT_EQ(dynamic_cast<CKTKVisualStudio6Theme*>(pLook) != nullptr, c.doubleGripper) << c.id;
        pLook->InternalRelease();
    }
}

TEST(LookFactory, EveryLookComesReadyToDraw)
{
    // A collection or bar given the look draws at once: a keyboard tip
    // fills with the info colour and writes in the info text colour.
    for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        CKTKPaintManager* pLook = KTKCreatePaintManagerTheme(id);
        ASSERT_NE(pLook, nullptr) << id;
        for (int nIndex : {COLOR_INFOBK, COLOR_INFOTEXT, COLOR_BTNTEXT, COLOR_3DFACE})
            EXPECT_NE(pLook->GetColor(nIndex), CLR_INVALID) << id << " " << nIndex;
        EXPECT_GT(pLook->m_nTextHeight, 0) << id;
        pLook->InternalRelease();
    }
}

TEST(LookFactory, WithoutADefaultTheClassicLookIsMade)
{
    KTKSetPaintManager(nullptr);
    CKTKPaintManager* pLook = KTKGetPaintManager();
    ASSERT_NE(pLook, nullptr);
    EXPECT_TRUE(pLook->IsKindOf(RUNTIME_CLASS(CKTKDefaultTheme)));
    EXPECT_GT(pLook->m_nTextHeight, 0);
    KTKSetPaintManager(nullptr);
}

TEST(LookFactory, EveryLookGivesADialogBarItsCaptionRow)
{
    CKTKDialogBar dialogBar;
    dialogBar.SetClientSize(CSize(120, 90));
    CKTKToolBar toolBar;
    toolBar.SetPosition(ktkBarTop);
    for (int id : {0, 1, 2, 3, 4, 5, 7, 8, 9}) {
        CKTKPaintManager* pLook = KTKCreatePaintManagerTheme(id);
        pLook->RefreshMetrics();
        for (KTKBarPosition position : {ktkBarTop, ktkBarLeft, ktkBarFloating}) {
            dialogBar.SetPosition(position);
            const CSize szCaption = pLook->DrawDialogBarGripper(nullptr, &dialogBar, FALSE);
            EXPECT_GE(szCaption.cy, 22) << id << " " << position;
            EXPECT_EQ(pLook->DrawCommandBarGripper(nullptr, &dialogBar, FALSE), szCaption) << id << " " << position;
        }
        // A tool bar docked at the top has no caption row.
        EXPECT_EQ(pLook->DrawCommandBarGripper(nullptr, &toolBar, FALSE).cy, 0) << id;
        pLook->InternalRelease();
    }
}

} // namespace

} // namespace commandbar_look_factory_test
