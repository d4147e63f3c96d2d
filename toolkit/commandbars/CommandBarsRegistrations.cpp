// The serialisable run-time classes of the command bars, registered with
// the framework at start-up, in this order. Every class uses schema 38,
// marked versionable. (The markup layer's start-up unit cannot see this
// layer, so the rows live here.)

#include "framework/Archive.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ContextMenuPopupBar.h"
#include "toolkit/commandbars/ControlBitmap.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ControlCheckBox.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlComboBoxList.h"
#include "toolkit/commandbars/ControlCustom.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/ControlHyperlink.h"
#include "toolkit/commandbars/ControlLabel.h"
#include "toolkit/commandbars/ControlMarkupLabel.h"
#include "toolkit/commandbars/ControlProgress.h"
#include "toolkit/commandbars/ControlSelector.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ContextMenu.h"

IMPLEMENT_SERIAL(CKTKPopupBar, CKTKCommandBar, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKControl, CCmdTarget, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKCommandBar, CWnd, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKControlPopup, CKTKControlButton, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKControlButton, CKTKControl, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKControlEdit, CKTKControl, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKControlComboBox, CKTKControlPopup, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKPopupToolBar, CKTKPopupBar, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKControlCustom, CKTKControlButton, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKControlLabel, CKTKControl, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKControlBitmap, CKTKControlLabel, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKControlMarkupLabel, CKTKControlLabel, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKControlHyperlink, CKTKControl, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKControlCheckBox, CKTKControlButton, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKControlRadioButton, CKTKControlButton, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKControlSelector, CKTKControl, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKControlProgress, CKTKControl, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKControlComboBoxPopupBar, CKTKPopupBar, VERSIONABLE_SCHEMA | 38)
IMPLEMENT_SERIAL(CKTKControlComboBoxList, CKTKControlComboBoxPopupBar, VERSIONABLE_SCHEMA | 38)

// Toolkit controls' context menus become popup bars wherever the command
// bars are linked in (this unit always is, with the bar classes).
const int KTKContextMenuRegistration = (KTKSetContextMenuTracker(&KTKTrackContextPopupBar), 1);
