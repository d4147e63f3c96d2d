// The edit control's persisted values, after those of every control.

#include "toolkit/commandbars/ControlEdit.h"

#include "toolkit/foundation/PropExchange.h"

// Saving and loading share these schema limits, so both sides agree on which values are present.
// Data of schema 10 carries the values down to ShellAutoCompleteFlags; the edit style and those
// after it keep what the control already had.
void CKTKControlEdit::DoPropExchange(CKTKPropExchange* pPX)
{
    CKTKControl::DoPropExchange(pPX);
    const DWORD dwSchema = pPX->m_dwSchema;
    if (dwSchema >= 6) {
        PX_Bool(pPX, L"HasLabel", m_bHasLabel, FALSE);
        PX_Int(pPX, L"Width", m_nWidth, 0);
    }
    if (dwSchema >= 8)
        PX_Bool(pPX, L"ReadOnly", m_bReadOnly, FALSE);
    if (dwSchema >= 9) {
        PX_String(pPX, L"EditHint", m_strEditHint, L"");
        PX_Int(pPX, L"ShellAutoCompleteFlags", m_nShellAutoCompleteFlags, 0);
    }
    if (dwSchema >= 17) {
        int nEditStyle = static_cast<int>(m_dwEditStyle);
        PX_Int(pPX, L"EditStyle", nEditStyle, 0);
        m_dwEditStyle = static_cast<DWORD>(nEditStyle);
    }
    if (dwSchema >= 19)
        PX_Bool(pPX, L"ShowSpinButtons", m_bShowSpinButtons, FALSE);
    if (dwSchema >= 35)
        PX_Int(pPX, L"TextLimit", m_nTextLimit, 0);
    if (dwSchema >= 37)
        PX_Int(pPX, L"EditIconId", m_nEditIconId, 0);
    if (dwSchema >= 38)
        PX_Int(pPX, L"BuddyButtonId", m_nBuddyButtonId, 0);
    // PX_Int fills the member directly, so after a load the flags are also passed through their
    // setter.
    if (pPX->m_bLoading)
        SetShellAutoComplete(m_nShellAutoCompleteFlags);
}
