// Tool bars the collection makes on request (a popup torn off becomes
// one).

#include "toolkit/commandbars/CommandBarsCollection.h"

#include "toolkit/commandbars/ToolBar.h"

CKTKToolBar* CKTKCommandBarsCollection::AddToolBar(LPCTSTR lpszTitle, UINT nBarID, BOOL bTearOff)
{
    auto* pBar = new CKTKToolBar(this);
    pBar->SetTitle(lpszTitle);
    pBar->SetBarID(nBarID);
    pBar->SetTearOff(bTearOff);
    AddCommandBar(pBar);
    if (!FloatCommandBar(pBar)) {
        DeleteCommandBar(pBar);
        return nullptr;
    }
    return pBar;
}
