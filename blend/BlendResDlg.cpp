/*
 * Edits added output resolutions under size and clock limits, checking each add or update before
 * it goes on to the resolution database or the base editor.
 */
#include "blend/BlendResDlg.h"

#include <cstdlib>

#include "resources/resinfo_ids.h"

CBlendResDlg::CBlendResDlg(IResolutionListOwner& page, CWnd* pParent)
    : CResInfoDlg(pParent)
{
    m_tableMode = 1;
    SetResolutionOwner(&page);
}

bool CBlendResDlg::WithinLimits(const stResInfo& record) const
{
    const auto number = [](const CString& text) { return std::wcstod(static_cast<LPCTSTR>(text), nullptr); };
    // The limits are inclusive; the sizes are read from the controls, the clock from the record.
    return ReadInt(IDC_RES_H_ACTIVE) <= kMaxActiveWidth && ReadInt(IDC_RES_V_ACTIVE) <= kMaxActiveHeight &&
           number(record.pix_clock) <= kMaxPixelClockMHz;
}

bool CBlendResDlg::InsertRecord()
{
    const stResInfo entered = ReadControls();
    if (!WithinLimits(entered)) {
        ShowText(IDS_RES_OUT_OF_RANGE);
        return false;
    }
    if (IsDuplicate(entered)) {
        ShowText(IDS_RES_BLEND_DUPLICATE);
        return false;
    }
    return ReportChange(CResolutionDatabase::GetDefault().InsertResolution(AddedResolutions::Output, entered),
                        IDS_RES_ADDED);
}

bool CBlendResDlg::UpdateRecord()
{
    if (!WithinLimits(ReadControls())) {
        ShowText(IDS_RES_OUT_OF_RANGE);
        // True ends the edit as if done, without reaching the base update, whereas a refused add
        // returns false.
        return true;
    }
    return CResInfoDlg::UpdateRecord();
}
