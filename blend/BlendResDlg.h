#pragma once
// CBlendResDlg: the resolution record editor of the fusion layout page. It
// works on the added output resolutions and keeps them within what the
// fusion layout can drive: active size at most 2048 x 1200 and a pixel
// clock of at most 165 MHz. A refused or duplicate add leaves it open for
// correction; an update out of range closes it unchanged.

#include "timingdialogs/ResInfoDlg.h"

class CBlendResDlg : public CResInfoDlg {
public:
    static constexpr int kMaxActiveWidth = 2048;
    static constexpr int kMaxActiveHeight = 1200;
    static constexpr double kMaxPixelClockMHz = 165.0;

    CBlendResDlg(IResolutionListOwner& page, CWnd* pParent = nullptr);

protected:
    bool InsertRecord() override;
    bool UpdateRecord() override;

private:
    // Active size and pixel clock within the limits.
    bool WithinLimits(const stResInfo& record) const;
};
