// The collection's options in the profile and the commands of intelligent
// menus that were used.

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"

void CKTKCommandBarsCollection::MarkCommandUsed(int nId)
{
    if (!IsHiddenCommand(nId))
        return;
    m_pOptions->mapUsedCommands.SetAt(static_cast<UINT>(nId), TRUE);
    m_pOptions->bDirty = TRUE;
}
