// An image on a bar.

#include "toolkit/commandbars/ControlBitmap.h"

#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"

CKTKImageManagerIcon* CKTKControlBitmap::GetBitmap() const
{
    // Without an image manager or a matching image the result is null, which GetSize and Draw both
    // allow for.
    CKTKImageManager* pImageManager = GetImageManager();
    return pImageManager ? pImageManager->GetImage(static_cast<UINT>(m_nId)) : nullptr;
}

CSize CKTKControlBitmap::GetSize(CDC*)
{
    CKTKImageManagerIcon* pImage = GetBitmap();
    return pImage ? pImage->GetExtent() : CSize(0, 0);
}

void CKTKControlBitmap::Draw(CDC* pDC)
{
    // The image keeps its own extent, however large the control's rectangle is.
    if (CKTKImageManagerIcon* pImage = GetBitmap())
        pImage->Draw(pDC, m_rcControl.TopLeft(), pImage->GetExtent());
}
