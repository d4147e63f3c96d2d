/*
 * Fills the shared SpliceModeResolutions map; the two-screen modes 1*2 and 2*1 get the longer
 * list, the other five the shorter.
 */
#include "core/StaticTables.h"
#include "core/Utilities.h"

namespace {

// Only the two-screen layouts run 1920 wide at 60 Hz.
const std::vector<std::string> kWideLayout{"1920*1200*30", "1920*1080*30", "1280*800*60", "1280*720*60",
                                           "1024*768*60"};
const std::vector<std::string> kTwoScreenLayout{"1920*1200*60", "1920*1080*60", "1920*1200*30", "1920*1080*30",
                                                "1280*800*60",  "1280*720*60",  "1024*768*60"};

} // namespace

// Call it after static initialisation, when the map and both lists exist. Repeated calls assign
// the same entries again.
void InitSpliceModeResolutions()
{
    SpliceModeResolutions["1*4"] = kWideLayout;
    SpliceModeResolutions["1*3"] = kWideLayout;
    SpliceModeResolutions["1*2"] = kTwoScreenLayout;
    SpliceModeResolutions["2*2"] = kWideLayout;
    SpliceModeResolutions["2*1"] = kTwoScreenLayout;
    SpliceModeResolutions["3*1"] = kWideLayout;
    SpliceModeResolutions["4*1"] = kWideLayout;
}
