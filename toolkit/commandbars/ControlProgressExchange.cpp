// The progress control's persisted values, after those of every control.

#include "toolkit/commandbars/ControlProgress.h"

#include "toolkit/foundation/PropExchange.h"

void CKTKControlProgress::DoPropExchange(CKTKPropExchange* pPX)
{
    CKTKControl::DoPropExchange(pPX);
    PX_Int(pPX, L"Min", m_nMin, 0);
    PX_Int(pPX, L"Max", m_nMax, 100);
    PX_Int(pPX, L"Pos", m_nPos, 0);
    if (pPX->m_bLoading)
        KeepPosInRange();
}
