// What the ribbon's paint order adds around its parts: the black frame of
// the customization selection (a control, a tab or a group), the tab
// captions' mnemonics following the keyboard cues, and an image painter
// without an image set filling nothing in the colours it could not read.

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "canvas.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/tabs/TabPaintManager.h"

namespace ribbon_bar_draw_test {

namespace {

constexpr COLORREF kBackground = RGB(1, 2, 3);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr DWORD kCommit = LM_HORZ | LM_HORZDOCK | LM_COMMIT;
constexpr int kWidth = 600;

class RibbonBarDrawTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 2, 2, 2);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
        pRibbon->CalcDockingLayout(kWidth, kCommit);
    }
    void TearDown() override
    {
        frame.m_pCommandBars->SetCustomizeMode(FALSE);
        frame.m_pCommandBars->SetCustomizeSelected(nullptr);
        frame.m_pCommandBars->SetKeyboardCuesState(TRUE, FALSE);
        KTKGetResourceImages()->SetHandle(::GetModuleHandleW(nullptr), nullptr);
    }

    // The ribbon as WM_PRINT draws it.
    void Print(Canvas& canvas) const
    {
        pRibbon->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
    }
    CRect Client() const
    {
        CRect rc;
        pRibbon->GetClientRect(&rc);
        return rc;
    }

    RibbonFrame frame;
    CKTKRibbonBar* pRibbon = nullptr;
};

// Both rings of the two-pixel frame are black.
bool IsFramed(const Canvas& canvas, CRect rc)
{
    for (int i = 0; i < 2; ++i, rc.DeflateRect(1, 1)) {
        for (int x = rc.left; x < rc.right; ++x)
            if (canvas.At(x, rc.top) != kBlack || canvas.At(x, rc.bottom - 1) != kBlack)
                return false;
        for (int y = rc.top; y < rc.bottom; ++y)
            if (canvas.At(rc.left, y) != kBlack || canvas.At(rc.right - 1, y) != kBlack)
                return false;
    }
    return true;
}

// In customization mode the selection gets a two-pixel black frame: a
// control of the ribbon, its shown tab or a group of the shown tab; not a
// group of another tab, and nothing outside customization.
TEST_F(RibbonBarDrawTest, CustomizationSelectionIsFramed)
{
    CKTKRibbonTab* pShown = pRibbon->GetTab(0);
    CKTKRibbonGroup* pGroup = pShown->GetGroups()->GetAt(1);
    CKTKRibbonGroup* pHidden = pRibbon->GetTab(1)->GetGroups()->GetAt(0);
    CKTKControl* pControl = pGroup->GetAt(0);
    struct Case {
        const char* name;
        CCmdTarget* pSelected;
        CRect rc;
        BOOL bCustomize;
        BOOL bFramed;
    };
    const Case cases[] = {
        {"control", pControl, pControl->GetRect(), TRUE, TRUE},
        {"tab", pShown, pShown->GetRect(), TRUE, TRUE},
        {"group", pGroup, pGroup->GetRect(), TRUE, TRUE},
        {"group of another tab", pHidden, pGroup->GetRect(), TRUE, FALSE},
        {"not customizing", pGroup, pGroup->GetRect(), FALSE, FALSE},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.rc.IsRectEmpty()) << c.name;
        frame.m_pCommandBars->SetCustomizeMode(c.bCustomize);
        frame.m_pCommandBars->SetCustomizeSelected(c.pSelected);
        const CRect rcClient = Client();
        Canvas canvas(rcClient.Width(), rcClient.Height(), kBackground);
        Print(canvas);
        EXPECT_EQ(IsFramed(canvas, c.rc), c.bFramed == TRUE) << c.name;
    }
}

// With keyboard cues hidden the tab captions' mnemonics are not
// underlined: "&T1" then looks like "T1"; with cues shown it does not.
TEST_F(RibbonBarDrawTest, TabMnemonicsFollowTheKeyboardCues)
{
    CKTKRibbonTab* pTab = pRibbon->GetTab(1);
    const CRect rcClient = Client();
    auto tabRow = [&](const wchar_t* pszCaption, BOOL bCues) {
        pTab->SetCaption(pszCaption);
        pRibbon->CalcDockingLayout(kWidth, kCommit);
        frame.m_pCommandBars->SetKeyboardCuesState(bCues, FALSE);
        auto pCanvas = std::make_unique<Canvas>(rcClient.Width(), rcClient.Height(), kBackground);
        Print(*pCanvas);
        EXPECT_EQ(pRibbon->GetTabPaintManager()->m_bHideKeyboardCues, !bCues);
        return pCanvas;
    };
    const auto plain = tabRow(L"T2", TRUE);
    const auto hidden = tabRow(L"&T2", FALSE);
    const auto shown = tabRow(L"&T2", TRUE);
    const CRect rcTab = pTab->GetRect();
    ASSERT_FALSE(rcTab.IsRectEmpty());
    int nHiddenDiffers = 0;
    int nShownDiffers = 0;
    for (int y = rcTab.top; y < rcTab.bottom; ++y)
        for (int x = rcTab.left; x < rcTab.right; ++x) {
            nHiddenDiffers += hidden->At(x, y) != plain->At(x, y);
            nShownDiffers += shown->At(x, y) != plain->At(x, y);
        }
    EXPECT_EQ(nHiddenDiffers, 0);
    EXPECT_GT(nShownDiffers, 0) << "the underline";
}

// Without an image set every colour of the image painter is "none": its
// fills leave the background alone, the minimized ribbon's edge lines
// and the popups' backgrounds included.
TEST_F(RibbonBarDrawTest, ImagePainterWithoutImagesFillsNothing)
{
    KTKGetResourceImages()->SetHandle(nullptr, nullptr);
    auto* pPainter = new CKTKRibbonPaintManager;
    pPainter->RefreshMetrics();
    EXPECT_EQ(pPainter->GetRibbonFace(), static_cast<COLORREF>(-1));
    const CRect rcClient = Client();
    CKTKRibbonGroup* pGroup = pRibbon->GetTab(0)->GetGroups()->GetAt(0);
    struct Case {
        const char* name;
        BOOL bGroups;
        void (*draw)(CKTKRibbonPaintManager*, CDC*, CKTKRibbonBar*, CKTKRibbonGroup*);
    };
    const Case cases[] = {
        {"bar", TRUE, [](CKTKRibbonPaintManager* p, CDC* pDC, CKTKRibbonBar* pBar, CKTKRibbonGroup*) {
             p->FillRibbonBar(pDC, pBar);
         }},
        {"bar without groups", FALSE, [](CKTKRibbonPaintManager* p, CDC* pDC, CKTKRibbonBar* pBar, CKTKRibbonGroup*) {
             p->FillRibbonBar(pDC, pBar);
         }},
        {"background", TRUE, [](CKTKRibbonPaintManager* p, CDC* pDC, CKTKRibbonBar* pBar, CKTKRibbonGroup*) {
             p->FillBackground(pDC, pBar);
         }},
        {"group popup", TRUE, [](CKTKRibbonPaintManager* p, CDC* pDC, CKTKRibbonBar* pBar, CKTKRibbonGroup* pGroup) {
             p->FillGroupPopupToolBar(pDC, pGroup, pBar);
         }},
    };
    for (const Case& c : cases) {
        pRibbon->SetGroupsVisible(c.bGroups);
        pRibbon->CalcDockingLayout(kWidth, kCommit);
        Canvas canvas(rcClient.Width(), rcClient.Height(), kBackground);
        c.draw(pPainter, &canvas.Dc(), pRibbon, pGroup);
        int nChanged = 0;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                nChanged += canvas.At(x, y) != kBackground;
        EXPECT_EQ(nChanged, 0) << c.name;
    }
    pRibbon->SetGroupsVisible(TRUE);
    pPainter->InternalRelease();
}

} // namespace

} // namespace ribbon_bar_draw_test
