/*
 * Keeps a parameter pair per channel in two maps, one for points and one for tables, both guarded
 * by m_lock. ToParamPair turns a typed read into the optional pair that the setters take, so a
 * failed read passes through and leaves the stored pair unchanged.
 */
#include "device/CommandHandleToUI.h"

boost::optional<ParamPair> CCommandHandleToUI::CWarpTable::ToParamPair(const boost::optional<boost::any>& values)
{
    if (!values)
        return boost::none;
    // The pointer form of any_cast gives null on another type instead of throwing.
    const auto* numbers = boost::any_cast<std::vector<int>>(&*values);
    if (!numbers || numbers->size() != 2)
        return boost::none;
    return ParamPair((*numbers)[0], (*numbers)[1]);
}

bool CCommandHandleToUI::CWarpTable::SetPointParams(int channel, const boost::optional<ParamPair>& params)
{
    if (!params)
        return false;
    std::lock_guard hold(m_lock);
    m_pointParams[channel] = *params;
    return true;
}

bool CCommandHandleToUI::CWarpTable::SetTableParams(int channel, const boost::optional<ParamPair>& params)
{
    if (!params)
        return false;
    std::lock_guard hold(m_lock);
    m_tableParams[channel] = *params;
    return true;
}

// The copy is made while the lock is held, so the caller can search it without locking.
ParamMap CCommandHandleToUI::CWarpTable::GetPointParamMap() const
{
    std::lock_guard hold(m_lock);
    return m_pointParams;
}

ParamMap CCommandHandleToUI::CWarpTable::GetTableParamMap() const
{
    std::lock_guard hold(m_lock);
    return m_tableParams;
}

// Works on the caller's copy and takes no lock. A channel with no entry gets kDefaultParams.
boost::optional<ParamPair> CCommandHandleToUI::CWarpTable::FindParams(int channel, ParamMap params)
{
    auto it = params.find(channel);
    return it == params.end() ? kDefaultParams : it->second;
}
