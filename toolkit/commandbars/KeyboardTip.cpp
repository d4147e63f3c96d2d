#include "toolkit/commandbars/KeyboardTip.h"

CKTKCommandBarKeyboardTip::CKTKCommandBarKeyboardTip(CKTKCommandBarsCollection* pCommandBars, CCmdTarget* pTarget,
                                                     const CString& strCaption, CPoint pt, DWORD dwAlign,
                                                     BOOL bEnabled)
    : m_pCommandBars(pCommandBars)
    , m_pTarget(pTarget)
    , m_strCaption(strCaption)
    , m_pt(pt)
    , m_dwAlign(dwAlign)
    , m_bEnabled(bEnabled)
{
}
