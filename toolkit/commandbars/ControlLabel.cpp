// Labels: never selected, never run.

#include "toolkit/commandbars/ControlLabel.h"

#include "toolkit/commandbars/CommandBarsCollection.h"

CKTKControlLabel::CKTKControlLabel()
{
    m_controlType = ktkControlLabel;
    // ktkFlagNoMovable is among these flags; ClickForCustomize leaves the decision to
    // IsCustomizeMovable.
    m_dwFlags = kKTKLabelFlags;
}

void CKTKControlLabel::OnClick(BOOL bKeyboard, CPoint point)
{
    ClickForCustomize(this, bKeyboard, point);
}

// Static and given its control, so that kinds not derived from the label can share this click. A
// control without a collection ignores it.
void CKTKControlLabel::ClickForCustomize(CKTKControl* pControl, BOOL bKeyboard, CPoint point)
{
    CKTKCommandBarsCollection* pCommandBars = pControl->GetCollection();
    if (!bKeyboard && pCommandBars && pCommandBars->IsCustomizeMode() && pControl->IsCustomizeMovable())
        pControl->CustomizeStartDrag(point);
}
