// The accelerator table in the application profile.

#include "toolkit/commandbars/ShortcutManager.h"

#include <cstring>
#include <vector>

#include "framework/WinApp.h"

namespace {

// Both entries belong together: LoadShortcuts reads the version first and picks the record layout
// from it, so a change to the stored layout needs a new version number.
constexpr LPCTSTR kAccelerators = L"Accelerators";
constexpr LPCTSTR kAcceleratorsVersion = L"AcceleratorsVersion";
// The 12-byte records; without a version the value holds ACCEL records.
constexpr int kRecordVersion = 1;

// Whole records of the stored bytes (a partial last one is dropped),
// copied out: the buffer carries no alignment.
template <class Record>
std::vector<Record> RecordsOf(const BYTE* pData, UINT nBytes)
{
    // The division drops the partial record: 30 bytes of 12-byte records give 2 records, and the
    // last 6 bytes are ignored.
    std::vector<Record> records(nBytes / sizeof(Record));
    if (!records.empty())
        std::memcpy(records.data(), pData, records.size() * sizeof(Record));
    return records;
}

} // namespace

void CKTKShortcutManager::LoadShortcuts(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (!m_bSaveLoad || !pApp)
        return;
    // A missing entry reads as 0, the layout of plain ACCEL records. An unknown version leaves the
    // present table untouched.
    const int nVersion = static_cast<int>(pApp->GetProfileInt(lpszProfileName, kAcceleratorsVersion, 0));
    if (nVersion != 0 && nVersion != kRecordVersion)
        return;
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (!pApp->GetProfileBinary(lpszProfileName, kAccelerators, &pData, &nBytes))
        return;
    if (nVersion == kRecordVersion) {
        const auto records = RecordsOf<KTK_SHORTCUTMANAGER_ACCEL>(pData, nBytes);
        SetAccelerators(records.data(), static_cast<int>(records.size()));
    } else {
        const auto records = RecordsOf<ACCEL>(pData, nBytes);
        SetAcceleratorsFromAccel(records.data(), static_cast<int>(records.size()));
    }
    // The profile call hands over a new[] buffer. The records were copied out of it, so it can go
    // now.
    delete[] pData;
}

void CKTKShortcutManager::SaveShortcuts(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (!m_bSaveLoad || !pApp)
        return;
    KTK_SHORTCUTMANAGER_ACCEL* pAccels = m_pAccelTable->CopyAccelerators();
    pApp->WriteProfileBinary(lpszProfileName, kAccelerators, reinterpret_cast<const BYTE*>(pAccels),
                             static_cast<UINT>(m_pAccelTable->GetCount() * sizeof(KTK_SHORTCUTMANAGER_ACCEL)));
    // Without this entry LoadShortcuts would take the 12-byte records for 6-byte ACCEL ones and
    // turn 2 shortcuts into 4 wrong ones.
    pApp->WriteProfileInt(lpszProfileName, kAcceleratorsVersion, kRecordVersion);
    delete[] pAccels;
}
