#pragma once
// Every control wrapper, the image list, menus and the common dialogs.

#include "framework/ColorButton.h"
#include "framework/CommonCtrls.h"
#include "framework/FileDialog.h"
#include "framework/ImageList.h"
#include "framework/ListCtrl.h"
#include "framework/Menu.h"
#include "framework/StdControls.h"
#include "framework/ToolBar.h"
#include "framework/TreeCtrl.h"
