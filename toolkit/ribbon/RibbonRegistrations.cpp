// The serialisable run-time classes of the ribbon, registered with the
// framework at start-up. Every class uses schema 38, marked versionable.

#include "framework/Archive.h"
#include "toolkit/commandbars/NestedRuntimeClass.h"
#include "toolkit/ribbon/RibbonBackstageView.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonBarControls.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonPopupToolBars.h"
#include "toolkit/ribbon/RibbonSystemButton.h"
#include "toolkit/ribbon/RibbonSystemRecentFileList.h"
#include "toolkit/ribbon/RibbonTab.h"

// IMPLEMENT_SERIAL lets an archive write a class by name and create it again on loading, so
// renaming a class cuts it off from data already stored. The second argument must name the real
// base class, since IsKindOf follows that chain. VERSIONABLE_SCHEMA lets an object stored under
// another schema number reach Serialize, which can ask for that number, instead of failing with a
// bad-schema error. The classes below with a DYNCREATE macro can be created at run time but not
// read from an archive; the schema 0xFFFF given to the nested ones marks the same thing.
IMPLEMENT_SERIAL(CKTKRibbonBar, CKTKMenuBar, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKRibbonGroup, CCmdTarget, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKRibbonGroupOption, CKTKControlButton, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKRibbonGroupControlPopup, CKTKControlPopup, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKRibbonTab, CKTKTabManagerItem, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKRibbonControlTab, CKTKControlPopup, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKRibbonBarControlQuickAccessPopup, CKTKControlPopup, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKRibbonControlSystemButton, CKTKControlPopup, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKRibbonBackstageCommand, CKTKControl, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKRibbonBackstageTab, CKTKControl, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKRibbonBackstageView, CKTKCommandBar, VERSIONABLE_SCHEMA | 38)

// The ribbon's popups; only the group popup is stored with its class.
IMPLEMENT_SERIAL(CKTKRibbonGroupPopupToolBar, CKTKPopupToolBar, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_DYNCREATE(CKTKRibbonTabPopupToolBar, CKTKPopupToolBar)
IMPLEMENT_DYNCREATE(CKTKRibbonBarMorePopupToolBar, CKTKPopupToolBar)

// The system popup, its bottom-row buttons and lists; the recent files'
// entries are made afresh and never stored.
IMPLEMENT_SERIAL(CKTKRibbonSystemPopupBar, CKTKPopupBar, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKRibbonSystemPopupBarPage, CKTKPopupBar, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKRibbonControlSystemPopupBarButton, CKTKControlButton, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKRibbonControlSystemPopupBarListCaption, CKTKControl, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKRibbonControlSystemPopupBarListItem, CKTKControlButton, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKRibbonControlSystemPopupBarPinableListItem, CKTKRibbonControlSystemPopupBarListItem,
                 VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKRibbonControlSystemRecentFileList, CKTKRibbonControlSystemPopupBarListCaption,
                 VERSIONABLE_SCHEMA | 38)
KTK_IMPLEMENT_NESTED_DYNCREATE(CKTKRibbonControlSystemRecentFileList, CControlFileItem,
                               CKTKRibbonControlSystemPopupBarListItem, 0xFFFF)
KTK_IMPLEMENT_NESTED_DYNCREATE(CKTKRibbonControlSystemRecentFileList, CControlPinableFileItem,
                               CKTKRibbonControlSystemPopupBarPinableListItem, 0xFFFF)
