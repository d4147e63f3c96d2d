// The toolkit's serialisable classes, as a program linking the command
// bars, the tab strips and the ribbon sees them: each is in the
// framework's class list under its name, with its base, versionable schema
// 38, and creates an object of its own class.

#include <gtest/gtest.h>

#include "framework/Object.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlBitmap.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ControlCheckBox.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlComboBoxGalleryPopupBar.h"
#include "toolkit/commandbars/ControlComboBoxList.h"
#include "toolkit/commandbars/ControlCustom.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/ControlHyperlink.h"
#include "toolkit/commandbars/ControlLabel.h"
#include "toolkit/commandbars/ControlMarkupLabel.h"
#include "toolkit/commandbars/ControlOleItems.h"
#include "toolkit/commandbars/ControlProgress.h"
#include "toolkit/commandbars/ControlRecentFileList.h"
#include "toolkit/commandbars/ControlSelector.h"
#include "toolkit/commandbars/ControlToolbars.h"
#include "toolkit/commandbars/ControlWindowList.h"
#include "toolkit/commandbars/ControlWorkspaceActions.h"
#include "toolkit/commandbars/DialogBar.h"
#include "toolkit/commandbars/MenuBar.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/ribbon/RibbonBackstageView.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonBarControls.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonPopupToolBars.h"
#include "toolkit/ribbon/RibbonSystemButton.h"
#include "toolkit/ribbon/RibbonSystemPopupBar.h"
#include "toolkit/ribbon/RibbonSystemRecentFileList.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/tabs/ControlTabWorkspace.h"

namespace {

// One expected row of the class list. Each row is checked by itself, so a new class needs only its
// own row, and the order of the rows does not affect what is checked.
struct Registration {
    CRuntimeClass* pClass; // naming it links the class's registration in
    // Serves both as the key of the lookup and as the name the found structure must carry. It is
    // written out as text and not taken from pClass, so a renamed class shows up as a failure.
    const char* name;
    // The direct base only. Longer chains are covered link by link: CKTKRibbonBar names
    // CKTKMenuBar, whose row names CKTKToolBar, whose row names CKTKCommandBar, which ends at the
    // framework's CWnd.
    const char* base;
};

// In the order the start-up registers them. The ribbon's tab strip is
// recorded as the popup control it is: it opens the minimized ribbon's tab
// popup, and the bars treat it as a popup by its class.
const Registration kRegistrations[] = {
    {RUNTIME_CLASS(CKTKControlEdit), "CKTKControlEdit", "CKTKControl"},
    {RUNTIME_CLASS(CKTKPopupBar), "CKTKPopupBar", "CKTKCommandBar"},
    {RUNTIME_CLASS(CKTKPopupToolBar), "CKTKPopupToolBar", "CKTKPopupBar"},
    {RUNTIME_CLASS(CKTKMenuBar), "CKTKMenuBar", "CKTKToolBar"},
    {RUNTIME_CLASS(CKTKToolBar), "CKTKToolBar", "CKTKCommandBar"},
    {RUNTIME_CLASS(CKTKControl), "CKTKControl", "CCmdTarget"},
    {RUNTIME_CLASS(CKTKCommandBar), "CKTKCommandBar", "CWnd"},
    {RUNTIME_CLASS(CKTKControlBitmap), "CKTKControlBitmap", "CKTKControlLabel"},
    {RUNTIME_CLASS(CKTKControlCheckBox), "CKTKControlCheckBox", "CKTKControlButton"},
    {RUNTIME_CLASS(CKTKControlHyperlink), "CKTKControlHyperlink", "CKTKControl"},
    {RUNTIME_CLASS(CKTKControlLabel), "CKTKControlLabel", "CKTKControl"},
    {RUNTIME_CLASS(CKTKControlMarkupLabel), "CKTKControlMarkupLabel", "CKTKControlLabel"},
    {RUNTIME_CLASS(CKTKControlOleItems), "CKTKControlOleItems", "CKTKControlButton"},
    {RUNTIME_CLASS(CKTKControlRadioButton), "CKTKControlRadioButton", "CKTKControlButton"},
    {RUNTIME_CLASS(CKTKControlRecentFileList), "CKTKControlRecentFileList", "CKTKControlButton"},
    {RUNTIME_CLASS(CKTKControlSelector), "CKTKControlSelector", "CKTKControl"},
    {RUNTIME_CLASS(CKTKControlToolbars), "CKTKControlToolbars", "CKTKControlButton"},
    {RUNTIME_CLASS(CKTKControlWindowList), "CKTKControlWindowList", "CKTKControlButton"},
    {RUNTIME_CLASS(CKTKControlWorkspaceActions), "CKTKControlWorkspaceActions", "CKTKControlButton"},
    {RUNTIME_CLASS(CKTKControlTabWorkspace), "CKTKControlTabWorkspace", "CKTKControlButton"},
    {RUNTIME_CLASS(CKTKControlComboBox), "CKTKControlComboBox", "CKTKControlPopup"},
    {RUNTIME_CLASS(CKTKControlComboBoxList), "CKTKControlComboBoxList", "CKTKControlComboBoxPopupBar"},
    {RUNTIME_CLASS(CKTKControlComboBoxPopupBar), "CKTKControlComboBoxPopupBar", "CKTKPopupBar"},
    {RUNTIME_CLASS(CKTKControlPopup), "CKTKControlPopup", "CKTKControlButton"},
    {RUNTIME_CLASS(CKTKControlButton), "CKTKControlButton", "CKTKControl"},
    {RUNTIME_CLASS(CKTKControlCustom), "CKTKControlCustom", "CKTKControlButton"},
    {RUNTIME_CLASS(CKTKControlComboBoxGalleryPopupBar), "CKTKControlComboBoxGalleryPopupBar",
     "CKTKControlComboBoxPopupBar"},
    {RUNTIME_CLASS(CKTKControlGallery), "CKTKControlGallery", "CKTKControlPopup"},
    {RUNTIME_CLASS(CKTKControlProgress), "CKTKControlProgress", "CKTKControl"},
    {RUNTIME_CLASS(CKTKRibbonBar), "CKTKRibbonBar", "CKTKMenuBar"},
    {RUNTIME_CLASS(CKTKRibbonBarControlQuickAccessPopup), "CKTKRibbonBarControlQuickAccessPopup", "CKTKControlPopup"},
    {RUNTIME_CLASS(CKTKRibbonGroup), "CKTKRibbonGroup", "CCmdTarget"},
    {RUNTIME_CLASS(CKTKRibbonGroupControlPopup), "CKTKRibbonGroupControlPopup", "CKTKControlPopup"},
    {RUNTIME_CLASS(CKTKRibbonGroupOption), "CKTKRibbonGroupOption", "CKTKControlButton"},
    {RUNTIME_CLASS(CKTKRibbonTab), "CKTKRibbonTab", "CKTKTabManagerItem"},
    {RUNTIME_CLASS(CKTKRibbonControlSystemButton), "CKTKRibbonControlSystemButton", "CKTKControlPopup"},
    {RUNTIME_CLASS(CKTKRibbonControlSystemPopupBarButton), "CKTKRibbonControlSystemPopupBarButton",
     "CKTKControlButton"},
    {RUNTIME_CLASS(CKTKRibbonControlSystemPopupBarListCaption), "CKTKRibbonControlSystemPopupBarListCaption",
     "CKTKControl"},
    {RUNTIME_CLASS(CKTKRibbonControlSystemPopupBarListItem), "CKTKRibbonControlSystemPopupBarListItem",
     "CKTKControlButton"},
    {RUNTIME_CLASS(CKTKRibbonControlSystemPopupBarPinableListItem), "CKTKRibbonControlSystemPopupBarPinableListItem",
     "CKTKRibbonControlSystemPopupBarListItem"},
    {RUNTIME_CLASS(CKTKRibbonControlSystemRecentFileList), "CKTKRibbonControlSystemRecentFileList",
     "CKTKRibbonControlSystemPopupBarListCaption"},
    {RUNTIME_CLASS(CKTKRibbonSystemPopupBar), "CKTKRibbonSystemPopupBar", "CKTKPopupBar"},
    {RUNTIME_CLASS(CKTKRibbonSystemPopupBarPage), "CKTKRibbonSystemPopupBarPage", "CKTKPopupBar"},
    {RUNTIME_CLASS(CKTKDialogBar), "CKTKDialogBar", "CKTKToolBar"},
    {RUNTIME_CLASS(CKTKRibbonGroupPopupToolBar), "CKTKRibbonGroupPopupToolBar", "CKTKPopupToolBar"},
    {RUNTIME_CLASS(CKTKRibbonControlTab), "CKTKRibbonControlTab", "CKTKControlPopup"},
    {RUNTIME_CLASS(CKTKRibbonBackstageCommand), "CKTKRibbonBackstageCommand", "CKTKControl"},
    {RUNTIME_CLASS(CKTKRibbonBackstageTab), "CKTKRibbonBackstageTab", "CKTKControl"},
    {RUNTIME_CLASS(CKTKRibbonBackstageView), "CKTKRibbonBackstageView", "CKTKCommandBar"},
};

// Goes from name to class structure to live object for each row. For CKTKMenuBar the lookup must
// return the very structure RUNTIME_CLASS gives, that structure must name CKTKToolBar as its base,
// and the object it creates must report the same structure again. An ASSERT ends the whole test,
// so the rows after a failing one are then not checked; a failed EXPECT lets the loop go on.
TEST(ClassRegistrationsTest, EachClassIsListedWithItsBaseAndSchemaAndCreatesItself)
{
    for (const Registration& r : kRegistrations) {
        // Searches the list by text, as code that only has a stored class name would do. It finds
        // a class only if its registration has run.
        CRuntimeClass* pClass = CRuntimeClass::FromName(r.name);
        // Compares addresses, so another structure registered under the same name fails too. It
        // also stops the test when the lookup finds nothing, before the pointer is used below.
        ASSERT_EQ(pClass, r.pClass) << r.name;
        // Compares the characters, not the pointers, since the two literals may lie at different
        // addresses.
        EXPECT_STREQ(pClass->m_lpszClassName, r.name);
        // The top bit marks the schema as versionable and the rest is the number: 0x26 is 2 * 16 +
        // 6 = 38. Comparing the whole value catches a class that has the right number but lost the
        // flag.
        EXPECT_EQ(pClass->m_wSchema, 0x80000026u) << r.name;
        // Has to be an ASSERT, as the next line reads the base's name through this pointer.
        ASSERT_NE(pClass->m_pBaseClass, nullptr) << r.name;
        EXPECT_STREQ(pClass->m_pBaseClass->m_lpszClassName, r.base) << r.name;

        // The cast is not checked at run time. It relies on the classes in the table descending
        // from CCmdTarget, and it is needed to reach InternalRelease below.
        auto* pObject = static_cast<CCmdTarget*>(pClass->CreateObject());
        // A class declared without dynamic creation gives null here, which must stop the test
        // before the object is used.
        ASSERT_NE(pObject, nullptr) << r.name;
        // GetRuntimeClass is virtual, so this asks the object itself. A class that did not
        // override it would answer with its base's structure and fail, although its list entry is
        // right.
        EXPECT_EQ(pObject->GetRuntimeClass(), pClass) << r.name;
        // Walks the chain from the object's own class upwards, so it confirms that the base
        // recorded in the list is also the one the object knows.
        EXPECT_TRUE(pObject->IsKindOf(pClass->m_pBaseClass)) << r.name;
        // The object starts with one reference, its creator's, and giving that up lets it destroy
        // itself. The checks since the null test are EXPECTs, which do not leave the loop, so a
        // failed one still reaches this release.
        pObject->InternalRelease();
    }
}

} // namespace
