#pragma once
// Property exchanges through an archive in memory: the values one after
// another, as the saved layout holds them.

#include <windows.h>

#include <functional>
#include <vector>

class CKTKPropExchange;

using ArchiveExchanger = std::function<void(CKTKPropExchange*)>;

// The bytes the exchange stores; pContext travels with the exchange.
std::vector<BYTE> StoreThroughArchive(const ArchiveExchanger& exchange, void* pContext = nullptr);

// The exchange loads from the first nBytes of the data (all of it when 0);
// an exception leaves it with the archive aborted.
void LoadThroughArchive(const std::vector<BYTE>& data, const ArchiveExchanger& exchange, void* pContext = nullptr,
                        UINT nBytes = 0);
