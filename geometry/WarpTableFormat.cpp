/*
 * Turns a parameter pair into an integer factor by truncating division, so 3 and 16 give 5.
 */
#include "geometry/WarpTableFormat.h"

int FixedPointFactor(WarpParamPair pointPair)
{
    const int defaultFactor = kDefaultWarpParamPair.second / kDefaultWarpParamPair.first;
    if (pointPair.first <= 0)
        return defaultFactor;
    const int factor = pointPair.second / pointPair.first;
    return factor > 0 ? factor : defaultFactor;
}
