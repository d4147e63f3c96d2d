// The collection's part in the profile: commands of intelligent menus
// marked used when they run.

#include <gtest/gtest.h>

#include <windows.h>

#include <set>

#include "test_look.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"

namespace {

std::set<UINT> UsedIds(const CKTKCommandBarsOptions* pOptions)
{
    std::set<UINT> ids;
    UINT nId = 0;
    BOOL bValue = FALSE;
    for (POSITION pos = pOptions->mapUsedCommands.GetStartPosition(); pos;) {
        pOptions->mapUsedCommands.GetNextAssoc(pos, nId, bValue);
        ids.insert(nId);
    }
    return ids;
}

TEST(CollectionProfileTest, RunningAHiddenCommandMarksItAndItsMenuUsed)
{
    const struct {
        int nId;
        BOOL bInMenu;
        std::set<UINT> used;
    } cases[] = {
        {5, FALSE, {5}},
        {6, FALSE, {}},
        // The hidden menu the command was chosen from counts too.
        {6, TRUE, {7}},
        {5, TRUE, {5, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.nId << " in menu " << c.bInMenu);
        TestLook look;
        look.InternalAddRef();
        CKTKCommandBarsCollection commandBars;
        commandBars.SetPaintManager(&look);
        CKTKCommandBarsOptions* pOptions = commandBars.GetCommandBarsOptions();
        pOptions->mapHiddenCommands.SetAt(5, TRUE);
        pOptions->mapHiddenCommands.SetAt(7, TRUE);

        auto* pBar = new CKTKToolBar(&commandBars);
        commandBars.AddCommandBar(pBar);
        auto* pMenu = static_cast<CKTKControlPopup*>(pBar->GetControls()->AddByType(ktkControlPopup, 7));
        auto* pPopupBar = static_cast<CKTKPopupBar*>(pMenu->GetCommandBar());
        pPopupBar->SetControlPopup(pMenu);
        CKTKControls* pControls = c.bInMenu ? pPopupBar->GetControls() : pBar->GetControls();
        pControls->AddByType(ktkControlButton, c.nId)->OnExecute();

        EXPECT_EQ(UsedIds(pOptions), c.used);
        EXPECT_EQ(pOptions->bDirty, !c.used.empty());
        // Used once, a command is no longer hidden: running it again changes
        // nothing.
        pOptions->bDirty = FALSE;
        pControls->GetAt(pControls->GetCount() - 1)->OnExecute();
        EXPECT_FALSE(pOptions->bDirty);
    }
}

} // namespace
