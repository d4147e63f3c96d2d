// What a bar below other bars borrows from them: its collection, found up
// the parent bars, and the paint and image managers it draws with when it
// has none of its own.
#include <gtest/gtest.h>

#include "test_look.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ImageManager.h"

namespace {

// A root bar, the popup one of its controls opened and that popup's own
// open sub-popup. Each popup has a collection only when given one.
class BarChain {
public:
    BarChain(CKTKCommandBarsCollection* pRootCommandBars, CKTKCommandBarsCollection* pPopupCommandBars)
        : m_pRoot(new CKTKCommandBar(ktkBarTypeNormal, pRootCommandBars))
    {
        m_pPopup = Open(m_pRoot, pPopupCommandBars);
        m_pSubPopup = Open(m_pPopup, nullptr);
    }
    ~BarChain()
    {
        // The popups belong to their controls, which the root's list holds.
        m_pRoot->InternalRelease();
    }
    BarChain(const BarChain&) = delete;
    BarChain& operator=(const BarChain&) = delete;

    CKTKCommandBar* Root() const { return m_pRoot; }
    CKTKPopupBar* Popup() const { return m_pPopup; }
    CKTKPopupBar* SubPopup() const { return m_pSubPopup; }

private:
    static CKTKPopupBar* Open(CKTKCommandBar* pParent, CKTKCommandBarsCollection* pCommandBars)
    {
        auto* pControl = static_cast<CKTKControlPopup*>(pParent->GetControls()->AddByType(ktkControlPopup, 0));
        auto* pPopupBar = new CKTKPopupBar(pCommandBars);
        pControl->SetCommandBar(pPopupBar);
        pPopupBar->SetControlPopup(pControl);
        return pPopupBar;
    }

    CKTKCommandBar* m_pRoot;
    CKTKPopupBar* m_pPopup = nullptr;
    CKTKPopupBar* m_pSubPopup = nullptr;
};

TEST(BarCollectionWalkTest, ABarWithoutACollectionAnswersTheFirstOneUpItsParents)
{
    CKTKCommandBarsCollection rootCommandBars;
    CKTKCommandBarsCollection popupCommandBars;
    struct Case {
        const char* pszName;
        CKTKCommandBarsCollection* pRoot;
        CKTKCommandBarsCollection* pPopup;
        CKTKCommandBarsCollection* pExpected;
    } const cases[] = {
        {"root's", &rootCommandBars, nullptr, &rootCommandBars},
        {"nearest", &rootCommandBars, &popupCommandBars, &popupCommandBars},
        {"popup's below a free root", nullptr, &popupCommandBars, &popupCommandBars},
        {"none", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        BarChain chain(c.pRoot, c.pPopup);
        EXPECT_EQ(chain.SubPopup()->GetCommandBars(), c.pExpected);
        EXPECT_EQ(chain.Root()->GetCommandBars(), c.pRoot);
        // Its controls take the same one.
        CKTKControl* pControl = chain.SubPopup()->GetControls()->AddByType(ktkControlButton, 1);
        EXPECT_EQ(pControl->GetCollection(), c.pExpected);
    }

    // A popup no control opened (a context menu tracked on its own) has
    // only its own.
    auto* pFree = new CKTKPopupBar(nullptr);
    EXPECT_EQ(pFree->GetCommandBars(), nullptr);
    pFree->InternalRelease();
}

TEST(BarManagersTest, APopupDrawsWithItsOwnThenTheCollectionsThenTheRootBarsManagers)
{
    // A process-wide look for the test's time.
    KTKSetPaintManager(new TestLook);
    enum Source { kOwn, kCollection, kRoot, kProcess };
    struct Case {
        const char* pszName;
        bool bOwn;
        bool bCollection;
        bool bCollectionOwn;
        bool bRootOwn;
        Source expected;
    } const cases[] = {
        {"own before all", true, true, true, true, kOwn},
        {"collection's own before the root's", false, true, true, true, kCollection},
        {"root's when the collection has none", false, true, false, true, kRoot},
        {"root's without a collection", false, false, false, true, kRoot},
        {"process-wide with a collection", false, true, false, false, kProcess},
        {"process-wide alone", false, false, false, false, kProcess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CKTKCommandBarsCollection commandBars;
        TestLook* pLooks[3] = {new TestLook, new TestLook, new TestLook};
        CKTKImageManager* pImages[3] = {new CKTKImageManager, new CKTKImageManager, new CKTKImageManager};
        // Each holder takes over the reference a manager was made with;
        // those nobody holds go at once.
        const bool bHeld[3] = {c.bOwn, c.bCollectionOwn, c.bRootOwn};
        for (int i = 0; i < 3; i++) {
            if (!bHeld[i]) {
                pLooks[i]->InternalRelease();
                pImages[i]->InternalRelease();
            }
        }
        BarChain chain(c.bCollection ? &commandBars : nullptr, nullptr);
        if (c.bOwn) {
            chain.SubPopup()->SetPaintManager(pLooks[kOwn]);
            chain.SubPopup()->SetImageManager(pImages[kOwn]);
        }
        if (c.bCollectionOwn) {
            commandBars.SetPaintManager(pLooks[kCollection]);
            commandBars.SetImageManager(pImages[kCollection]);
        }
        if (c.bRootOwn) {
            chain.Root()->SetPaintManager(pLooks[kRoot]);
            chain.Root()->SetImageManager(pImages[kRoot]);
        }
        const CKTKPaintManager* pExpectedLook = c.expected == kProcess ? KTKGetPaintManager() : pLooks[c.expected];
        const CKTKImageManager* pExpectedImages =
            c.expected == kProcess ? KTKGetImageManager() : pImages[c.expected];
        EXPECT_EQ(chain.SubPopup()->GetPaintManager(), pExpectedLook);
        EXPECT_EQ(chain.SubPopup()->GetImageManager(), pExpectedImages);
        // The popup's controls draw with the same ones.
        CKTKControl* pControl = chain.SubPopup()->GetControls()->AddByType(ktkControlButton, 1);
        EXPECT_EQ(pControl->GetPaintManager(), pExpectedLook);
    }
    KTKSetPaintManager(nullptr);
}

TEST(BarManagersTest, OnlyPopupBarsOpenAsPopups)
{
    auto* pBar = new CKTKCommandBar;
    EXPECT_FALSE(pBar->OpenPopup(nullptr, TRUE));
    pBar->InternalRelease();
}

TEST(BarHitTestTest, APopupsWindowRegionBoundsWhereItIsHit)
{
    // A 100 x 100 window at (200, 200) whose region is its left half.
    struct Case {
        const char* pszName;
        KTKBarPosition position;
        bool bRegion;
        CPoint pt;
        int nExpected;
    } const cases[] = {
        {"popup, inside its region", ktkBarPopup, true, CPoint(220, 250), 1},
        {"popup, beside its region", ktkBarPopup, true, CPoint(280, 250), 0},
        {"popup without a region", ktkBarPopup, false, CPoint(280, 250), 1},
        {"floating bar, beside its region", ktkBarFloating, true, CPoint(280, 250), 1},
        {"outside the window", ktkBarPopup, false, CPoint(320, 250), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        auto* pBar = new CKTKCommandBar;
        pBar->SetPosition(c.position);
        ASSERT_TRUE(pBar->CreateEx(WS_EX_TOOLWINDOW, nullptr, L"", WS_POPUP, 200, 200, 100, 100, nullptr, nullptr));
        if (c.bRegion)
            ::SetWindowRgn(pBar->GetSafeHwnd(), ::CreateRectRgn(0, 0, 50, 100), FALSE);
        EXPECT_EQ(pBar->HitTestBar(c.pt), c.nExpected);
        pBar->DestroyWindow();
        pBar->InternalRelease();
    }
}

} // namespace
