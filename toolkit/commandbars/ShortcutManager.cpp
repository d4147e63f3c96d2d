/*
 * Holds the accelerator table behind the shortcut manager and the count that suspends it. Both
 * setters empty the table and add one entry per record, with ACCEL records widened first. The
 * manager owns the table, and the table holds a reference to each entry.
 */
#include "toolkit/commandbars/ShortcutManager.h"

KTK_SHORTCUTMANAGER_ACCEL KTKAccelFromACCEL(const ACCEL& accel)
{
    KTK_SHORTCUTMANAGER_ACCEL record = {};
    // Zeroing leaves the second key 0, which marks a single keystroke and not a chord.
    record.cmd = accel.cmd;
    record.key[0].fVirt = accel.fVirt;
    record.key[0].key = accel.key;
    return record;
}

CKTKShortcutManagerAccel* CKTKShortcutManagerAccelTable::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_arrAccels[nIndex];
}

void CKTKShortcutManagerAccelTable::Add(const KTK_SHORTCUTMANAGER_ACCEL& accel)
{
    m_arrAccels.Add(new CKTKShortcutManagerAccel(m_pManager, accel));
}

void CKTKShortcutManagerAccelTable::RemoveAll()
{
    // References are released before the pointers are dropped; an entry someone else still holds
    // lives on.
    for (INT_PTR i = 0; i < m_arrAccels.GetSize(); i++)
        m_arrAccels[i]->InternalRelease();
    m_arrAccels.RemoveAll();
}

void CKTKShortcutManagerAccelTable::SetAccelerators(const ACCEL* pAccels, int nCount)
{
    RemoveAll();
    for (int i = 0; i < nCount; i++)
        Add(KTKAccelFromACCEL(pAccels[i]));
}

KTK_SHORTCUTMANAGER_ACCEL* CKTKShortcutManagerAccelTable::CopyAccelerators() const
{
    if (GetCount() == 0)
        return nullptr;
    auto* pAccels = new KTK_SHORTCUTMANAGER_ACCEL[GetCount()];
    for (int i = 0; i < GetCount(); i++)
        pAccels[i] = m_arrAccels[i]->GetAccel();
    return pAccels;
}

CKTKShortcutManager::CKTKShortcutManager(CKTKCommandBarsCollection* pCommandBars)
    : m_pCommandBars(pCommandBars)
    , m_pAccelTable(new CKTKShortcutManagerAccelTable(this))
{
    InitKeyNames();
}

CKTKShortcutManager::~CKTKShortcutManager()
{
    delete m_pAccelTable;
}

void CKTKShortcutManager::SetAccelerators(const KTK_SHORTCUTMANAGER_ACCEL* pAccels, int nCount)
{
    // The old entries go first, so pAccels must not point into them; CopyAccelerators gives an
    // independent array.
    m_pAccelTable->RemoveAll();
    for (int i = 0; i < nCount; i++)
        m_pAccelTable->Add(pAccels[i]);
}

void CKTKShortcutManager::SetAcceleratorsFromAccel(const ACCEL* pAccels, int nCount)
{
    m_pAccelTable->SetAccelerators(pAccels, nCount);
}

void CKTKShortcutManager::SuspendShortcuts(void* pOwner)
{
    // The owner is only tested for null, not remembered, so each suspending call needs one
    // matching null call. After two owners and one null the count is 1, still suspended.
    m_nSuspended += pOwner ? 1 : -1;
}
