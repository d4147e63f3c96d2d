#pragma once
// How a part's image is found and cut into state cells: the rules that the
// part drawing, the caption-button size and the frame regions share.

#include <windows.h>

#include "framework/GeometryTypes.h"
#include "framework/String.h"

class CKTKSkinImage;
class CKTKSkinManagerClass;

struct KTKSkinCellLayout {
    int nCount = 1; // ImageCount, at least 1
    BOOL bHorizontal = TRUE; // ImageLayout: cells side by side
    CSize szCell; // the image's size divided along the layout
};

// ImageFile, or ImageFile1 (when not empty) for a part that selects its
// image and has no glyph.
CString KTKSkinPartImageFile(CKTKSkinManagerClass* pClass, int nPart, int nState);
KTKSkinCellLayout KTKSkinPartCellLayout(CKTKSkinManagerClass* pClass, int nPart, int nState, CSize szImage);
// The class's image of that file name from its package, through the
// class's cache; null for an empty name or an image that does not load.
CKTKSkinImage* KTKSkinClassImage(CKTKSkinManagerClass* pClass, const CString& strFile);
// The cell of a state; a state of 0 or beyond the count is the first.
CRect KTKSkinPartCellRect(const KTKSkinCellLayout& layout, int nState);
