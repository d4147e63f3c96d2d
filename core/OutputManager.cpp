/*
 * Keeps the output records in a vector behind one mutex. Setters go through ChangeAll and getters
 * through Read, and both take the lock themselves. The mutex is not recursive, so a change passed
 * to ChangeAll must not call back into the manager. Getters return copies, so nothing a caller
 * holds points into the vector once the lock is free.
 */
#include "core/OutputManager.h"

COutputManager* COutputManager::GetInstance()
{
    static COutputManager* const instance = new COutputManager;
    return instance;
}

void COutputManager::ClearOutputs()
{
    std::lock_guard hold(m_lock);
    m_outputs.clear();
}

void COutputManager::AddOutput(OutputRecord record)
{
    std::lock_guard hold(m_lock);
    // The id is not checked for duplicates; a later record with the same id is changed by the
    // setters but hidden from the getters.
    m_outputs.push_back(std::move(record));
}

template <typename Change>
int COutputManager::ChangeAll(int id, Change change)
{
    std::lock_guard hold(m_lock);
    for (OutputRecord& record : m_outputs)
        if (record.id == id)
            change(record);
    // Counts all records, matching or not, so it does not tell whether the id was found.
    return static_cast<int>(m_outputs.size());
}

template <typename Field>
Field COutputManager::Read(int id, Field OutputRecord::*field, Field absent) const
{
    std::lock_guard hold(m_lock);
    for (const OutputRecord& record : m_outputs)
        if (record.id == id)
            return record.*field;
    return absent;
}

int COutputManager::SetWarpTableSupport(int id, int value)
{
    return ChangeAll(id, [value](OutputRecord& r) { r.warpTableSupport = value; });
}

int COutputManager::GetWarpTableSupport(int id) const
{
    return Read(id, &OutputRecord::warpTableSupport, -1);
}

int COutputManager::SetCursorSupport(int id, int value)
{
    return ChangeAll(id, [value](OutputRecord& r) { r.cursorSupport = value; });
}

int COutputManager::GetCursorSupport(int id) const
{
    return Read(id, &OutputRecord::cursorSupport, -1);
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
    // The default covers only a missing id. A record whose precision was never set gives its own
    // initial 0.
    return Read(id, &OutputRecord::warpPrecision, kWarpPrecisionStandard);
}

int COutputManager::SetWarpMode(int id, int value)
{
    return ChangeAll(id, [value](OutputRecord& r) { r.warpMode = value; });
}

int COutputManager::SetPrecisionModes(int id, std::vector<int> modes)
{
    // Copied, not moved, because a second record with the same id needs the list too.
    return ChangeAll(id, [&modes](OutputRecord& r) { r.precisionModes = modes; });
}

std::vector<int> COutputManager::GetPrecisionModes(int id) const
{
    return Read(id, &OutputRecord::precisionModes, std::vector<int>());
}
