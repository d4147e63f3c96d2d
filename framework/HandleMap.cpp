#include "framework/HandleMap.h"

#include <algorithm>
#include <vector>

namespace {

struct ThreadMaps : CNoTrackObject {
    std::vector<afx_handle_detail::TempMapBase*> maps;
};

constinit CThreadLocal<ThreadMaps> t_threadMaps;

} // namespace

afx_handle_detail::TempMapBase::TempMapBase()
{
    t_threadMaps.GetData()->maps.push_back(this);
}

afx_handle_detail::TempMapBase::~TempMapBase()
{
    // The list is made before any map of its thread and so outlives them all.
    auto& maps = t_threadMaps.GetData()->maps;
    maps.erase(std::remove(maps.begin(), maps.end(), this), maps.end());
}

void AfxDeleteTempMaps()
{
    ThreadMaps* threadMaps = t_threadMaps.GetDataNA();
    if (!threadMaps)
        return;
    // Deleting a wrapper can create another map; index rather than iterate.
    auto& maps = threadMaps->maps;
    for (size_t i = 0; i < maps.size(); ++i)
        maps[i]->DeleteTemp();
}
