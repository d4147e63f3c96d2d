/*
 * Keeps the process-wide timings in one function-local static, which the scope object overwrites
 * and later restores.
 */
#include "device/LinkTimings.h"

LinkTimings& DeviceLinkTimings()
{
    static LinkTimings timings;
    return timings;
}

LinkTimingsScope::LinkTimingsScope(const LinkTimings& timings) : m_previous(DeviceLinkTimings())
{
    DeviceLinkTimings() = timings;
}

LinkTimingsScope::~LinkTimingsScope()
{
    DeviceLinkTimings() = m_previous;
}
