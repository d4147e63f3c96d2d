#include "framework/HandleMap.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<afx_handle_detail::TempMapBase*>& ThreadMaps()
{
    static thread_local std::vector<afx_handle_detail::TempMapBase*> maps;
    return maps;
}

} // namespace

afx_handle_detail::TempMapBase::TempMapBase()
{
    ThreadMaps().push_back(this);
}

afx_handle_detail::TempMapBase::~TempMapBase()
{
    auto& maps = ThreadMaps();
    maps.erase(std::remove(maps.begin(), maps.end(), this), maps.end());
}

void AfxDeleteTempMaps()
{
    // Deleting a wrapper can create another map; index rather than iterate.
    auto& maps = ThreadMaps();
    for (size_t i = 0; i < maps.size(); ++i)
        maps[i]->DeleteTemp();
}
