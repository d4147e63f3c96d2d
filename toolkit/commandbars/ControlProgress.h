#pragma once
// CKTKControlProgress: a progress bar on a command bar, drawn by its paint
// manager's progress painter. It takes no clicks but the customizing drag.

#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ProgressPaintManager.h"

class CKTKControlProgress : public CKTKControl, public CKTKProgressBase {
    DECLARE_SERIAL(CKTKControlProgress)

public:
    CKTKControlProgress();

    // The width, and the height when set, else the painter's.
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    // After the control's values: Min, Max and Pos.
    void DoPropExchange(CKTKPropExchange* pPX) override;
    // Range and position of another progress control too.
    void Copy(CKTKControl* pControl, BOOL bRecursive = FALSE) override;
    // Only the mouse in customize mode: the control is dragged.
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;

    CRect GetProgressRect() override { return m_rcControl; }
    // The control on its bar, at once.
    void RedrawProgress() override { RedrawParent(FALSE); }
    CKTKProgressPaintManager* GetProgressPaintManager() override;
};
