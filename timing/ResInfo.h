#pragma once
// One row of the resolution tables: fourteen texts in column order.

#include <array>

#include "framework/String.h"
#include "timing/TimingRecord.h"

struct stResInfo {
    CString h_pix;            // width shown in the lists and sent as active width
    CString v_pix;
    CString update_hz;
    CString h_active_pix;
    CString v_active_pix;
    CString h_front_pix;
    CString v_front_pix;
    CString h_sysc_width_pix;
    CString v_sysc_width_pix;
    CString h_total;
    CString v_total;
    CString h_pol;            // "0" negative, "1" positive
    CString v_pol;
    CString pix_clock;        // MHz: "148.5000" from the editors, "148" from a timing record

    // Fills the record from a timing, the pixel clock in whole MHz (the
    // fraction dropped), and returns a copy.
    stResInfo FromTiming(const __st_timing__& timing);

    // True when everything but h_pix and v_pix agrees with the timing, the
    // texts read as atoi reads them (so "148.5000" matches 14850).
    bool MatchesTiming(const __st_timing__& timing) const;

    friend bool operator==(const stResInfo&, const stResInfo&) = default;
};

struct ResInfoColumn {
    const char* name;
    CString stResInfo::*field;
};

// The columns of the resolution tables, in order.
extern const std::array<ResInfoColumn, 14> kResInfoColumns;

// The integer value of a text as atoi reads it: leading blanks, an optional
// sign and the digits that follow; 0 when there are none. Out-of-range values
// stop at the int limits.
int TextToInt(const CString& text);
