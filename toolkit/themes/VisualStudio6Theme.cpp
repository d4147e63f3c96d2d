// The classic look with two gripper bars.

#include "toolkit/themes/VisualStudio6Theme.h"

#include "toolkit/commandbars/CommandBar.h"

// Returns the same size whether or not it draws, so a measuring call reserves exactly what is
// painted later.
CSize CKTKVisualStudio6Theme::DrawCommandBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw)
{
    if (pBar->IsDialogBar())
        return DrawDialogBarGripper(pDC, pBar, bDraw);
    CRect rc;
    pBar->GetClientRect(rc);
    switch (pBar->GetPosition()) {
    case ktkBarTop:
    case ktkBarBottom:
        if (bDraw) {
            // Bars three pixels wide at 3 to 6 and 7 to 10, one pixel apart; their end gives the
            // 10 returned.
            DrawRaisedEdge(pDC, CRect(3, 3, 6, rc.bottom - 3));
            DrawRaisedEdge(pDC, CRect(7, 3, 10, rc.bottom - 3));
        }
        return CSize(10, 0);
    case ktkBarLeft:
    case ktkBarRight:
        if (bDraw) {
            DrawRaisedEdge(pDC, CRect(3, 3, rc.right - 3, 6));
            DrawRaisedEdge(pDC, CRect(3, 7, rc.right - 3, 10));
        }
        return CSize(0, 10);
    case ktkBarFloating:
        return CKTKDefaultTheme::DrawCommandBarGripper(pDC, pBar, bDraw);
    // Other positions, such as popups, have no gripper.
    default:
        return CSize(0, 0);
    }
}
