#pragma once
// CKTKVisualStudio6Theme: the classic look with a double-bar gripper. It
// reports the classic look's run-time class and theme id.

#include "toolkit/themes/DefaultTheme.h"

class CKTKVisualStudio6Theme : public CKTKDefaultTheme {
public:
    CSize DrawCommandBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw) override;
};
