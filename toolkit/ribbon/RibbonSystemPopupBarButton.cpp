// The system popup's bottom-row button: on the system popup the ribbon
// painter draws it like a tool-bar button; elsewhere it is a plain button.

#include "toolkit/ribbon/RibbonSystemPopupBar.h"

#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/ribbon/RibbonPaintManager.h"

BOOL CKTKRibbonControlSystemPopupBarButton::IsOnSystemPopup() const
{
    return dynamic_cast<CKTKRibbonSystemPopupBar*>(GetParent()) != nullptr;
}

CSize CKTKRibbonControlSystemPopupBarButton::GetSize(CDC* pDC)
{
    if (!IsOnSystemPopup())
        return CKTKControlButton::GetSize(pDC);
    return GetPaintManager()->DrawControlInToolBar(pDC, this, FALSE);
}

void CKTKRibbonControlSystemPopupBarButton::Draw(CDC* pDC)
{
    if (!IsOnSystemPopup()) {
        CKTKControlButton::Draw(pDC);
        return;
    }
    KTKGetSystemPopupPaintManager(this)->DrawSystemPopupBarButton(pDC, this);
}
