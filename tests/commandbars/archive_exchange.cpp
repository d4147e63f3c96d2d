/*
 * Runs a caller's property exchange over an archive on a CMemFile, either collecting the bytes it
 * stores or feeding it given bytes to load.
 */
#include "archive_exchange.h"

#include <cstdlib>

#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "toolkit/foundation/PropExchangeArchive.h"

std::vector<BYTE> StoreThroughArchive(const ArchiveExchanger& exchange, void* pContext)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    CKTKPropExchangeArchive px(ar);
    px.m_pContext = pContext;
    exchange(&px);
    // Closing flushes the archive's buffer into the file, so the length is right only after it.
    ar.Close();
    const UINT nLength = static_cast<UINT>(file.GetLength());
    // Detach gives up the malloc'ed buffer, which is copied and then freed here.
    BYTE* pData = file.Detach();
    std::vector<BYTE> data(pData, pData + nLength);
    std::free(pData);
    return data;
}

void LoadThroughArchive(const std::vector<BYTE>& data, const ArchiveExchanger& exchange, void* pContext, UINT nBytes)
{
    CMemFile file(const_cast<BYTE*>(data.data()), nBytes ? nBytes : static_cast<UINT>(data.size()));
    CArchive ar(&file, CArchive::load);
    CKTKPropExchangeArchive px(ar);
    px.m_pContext = pContext;
    try {
        exchange(&px);
    } catch (...) {
        ar.Abort();
        throw;
    }
    ar.Close();
}
