#pragma once
// A tool bar of the collection on a recording site, docked at the top
// unless a test moves it.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "bar_site_fixture.h"
#include "test_look.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/ToolBar.h"

// Counts the frame layouts the bars ask for and records the bars menus
// instead of showing them.
class LayoutCountingCollection : public CKTKCommandBarsCollection {
public:
    void ShowBarsContextMenu(CKTKToolBar* pToolBar, CPoint ptScreen) override
    {
        m_menus.emplace_back(pToolBar, ptScreen);
    }
    std::vector<std::pair<CKTKToolBar*, CPoint>> m_menus;
    void RecalcFrameLayout(BOOL bDelay = FALSE) override
    {
        m_nLayouts++;
        CKTKCommandBarsCollection::RecalcFrameLayout(bDelay);
    }
    int m_nLayouts = 0;
};

class ToolBarTest : public testing::Test {
protected:
    ToolBarTest()
    {
        look.RefreshMetrics();
        look.InternalAddRef();
        commandBars.SetPaintManager(&look);
        site.CreateEx(0, nullptr, L"site", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr);
        commandBars.SetSite(&site);
        pBar = new CKTKToolBar(&commandBars);
        pBar->SetTitle(L"Standard");
        pBar->SetPosition(ktkBarTop);
        commandBars.AddCommandBar(pBar);
    }
    ~ToolBarTest() override
    {
        if (commandBars.FindIndex(pBar) != -1 && pBar->GetSafeHwnd())
            pBar->DestroyWindow();
        site.DestroyWindow();
    }

    CKTKCommandBarsOptions* Options() { return commandBars.GetCommandBarsOptions(); }
    // Buttons showing their captions, so each has a width of its own.
    void AddButtons(int nCount)
    {
        for (int i = 0; i < nCount; i++) {
            CKTKControl* pControl = pBar->GetControls()->AddByType(ktkControlButton, 200 + i);
            pControl->SetCaption(L"Button");
            pControl->SetStyle(ktkButtonCaption);
        }
    }
    CKTKControl* Control(int nId) const { return pBar->GetControls()->FindControl(nId); }
    BOOL Shown(int nId) const
    {
        const CKTKControl* pControl = Control(nId);
        return pControl && pControl->IsVisible();
    }

    TestLook look;
    LayoutCountingCollection commandBars;
    CommandSite site;
    CKTKToolBar* pBar = nullptr;
};
