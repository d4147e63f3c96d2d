// The accelerator table in the application profile.

#include "toolkit/commandbars/ShortcutManager.h"

void CKTKShortcutManager::LoadShortcuts(LPCTSTR)
{
    if (!m_bSaveLoad)
        return;
}

void CKTKShortcutManager::SaveShortcuts(LPCTSTR)
{
    if (!m_bSaveLoad)
        return;
}
