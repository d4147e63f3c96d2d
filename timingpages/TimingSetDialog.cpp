#include "timingpages/TimingSetDialog.h"

CTimingSetDialog::CTimingSetDialog()
    : CDialog(IDD_TIMING_SET)
{
}
