#include "core/OutputManager.h"

namespace {

COutputManager* g_outputManager = nullptr;

} // namespace

COutputManager* COutputManager::GetInstance()
{
    if (!g_outputManager)
        g_outputManager = new COutputManager;
    return g_outputManager;
}

void COutputManager::ClearOutputs()
{
    m_outputs.clear();
}

void COutputManager::AddOutput(OutputRecord record)
{
    m_outputs.push_back(std::move(record));
}

template <typename Change>
int COutputManager::ChangeAll(int id, Change change)
{
    for (OutputRecord& record : m_outputs)
        if (record.id == id)
            change(record);
    return static_cast<int>(m_outputs.size());
}

const OutputRecord* COutputManager::Find(int id) const
{
    for (const OutputRecord& record : m_outputs)
        if (record.id == id)
            return &record;
    return nullptr;
}

int COutputManager::SetWarpTableSupport(int id, int value)
{
    return ChangeAll(id, [value](OutputRecord& r) { r.warpTableSupport = value; });
}

int COutputManager::GetWarpTableSupport(int id) const
{
    const OutputRecord* record = Find(id);
    return record ? record->warpTableSupport : -1;
}

int COutputManager::SetCursorSupport(int id, int value)
{
    return ChangeAll(id, [value](OutputRecord& r) { r.cursorSupport = value; });
}

int COutputManager::GetCursorSupport(int id) const
{
    const OutputRecord* record = Find(id);
    return record ? record->cursorSupport : -1;
}

int COutputManager::SetWarpPrecision(int id, int precision, int aux)
{
    return ChangeAll(id, [precision, aux](OutputRecord& r) {
        r.warpPrecision = precision;
        r.warpPrecisionAux = aux;
    });
}

int COutputManager::GetWarpPrecision(int id) const
{
    const OutputRecord* record = Find(id);
    return record ? record->warpPrecision : kWarpPrecisionStandard;
}

int COutputManager::SetWarpMode(int id, int value)
{
    return ChangeAll(id, [value](OutputRecord& r) { r.warpMode = value; });
}

int COutputManager::SetPrecisionModes(int id, std::vector<int> modes)
{
    return ChangeAll(id, [&modes](OutputRecord& r) { r.precisionModes = modes; });
}

std::vector<int> COutputManager::GetPrecisionModes(int id) const
{
    const OutputRecord* record = Find(id);
    return record ? record->precisionModes : std::vector<int>();
}
