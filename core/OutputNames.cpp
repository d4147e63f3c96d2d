/*
 * Recognises alone boards by output number and names them by their number less 320: output 321
 * becomes channel 1.
 */
#include "core/OutputNames.h"

namespace {

constexpr UINT kStringAloneOutput = 19001; // "Independent channel %d"

} // namespace

bool IsAloneOutput(int output)
{
    return output > kAloneBoardBase;
}

CString AloneOutputName(int output)
{
    CString text;
    text.Format(CString(MAKEINTRESOURCE(kStringAloneOutput)), output - kAloneBoardBase);
    return text;
}
