#pragma once
// The images of owner-drawn menu items: toolbar and bitmap resources, and
// the faded and shadow copies of the flat style.

#include "controls/BCMenu.h"

namespace bcmenu_detail {

// The command's image from the toolbar and bitmap resources of one id, put
// into the shared list; -1 when the bitmap does not exist.
int AddResourceImage(int nResource, UINT_PTR nID);
// The command's image index on the toolbar resource: the count of buttons
// before it; 0 when the toolbar or the command is not there.
int ToolbarImageIndex(int nResource, UINT_PTR nID);
// Adds the bitmap resource to the list with the button face as mask colour
// (a 16-colour bitmap in the current system colours); in the flat style
// also the faded and shadow copies of its first image. FALSE when the
// resource does not exist.
BOOL AddBitmapResource(CImageList& list, int nResource);
// Every pixel that is not the button face moved 30% toward white.
void LightenBitmap(CBitmap& bitmap);
// Every pixel that is not the button face in the shadow colour.
void ShadowBitmap(CBitmap& bitmap);

} // namespace bcmenu_detail
