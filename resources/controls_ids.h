#pragma once
// Resource ids of the owner-drawn controls and the tip window (controls.rc).

#define IDC_LINK_HAND 178 // the link button's cursor
#define IDD_MSG_TIP 190 // the message tip window: a bare popup, sized by its caller
