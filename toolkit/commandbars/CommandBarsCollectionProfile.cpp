// The collection's options in the profile and the commands of intelligent
// menus that were used.

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/foundation/PropExchangeSection.h"

namespace {

CString OptionsSection(LPCTSTR lpszProfileName)
{
    CString strSection;
    strSection.Format(L"%s-Options", lpszProfileName);
    return strSection;
}

} // namespace

void CKTKCommandBarsCollection::LoadOptions(LPCTSTR lpszProfileName)
{
    CKTKPropExchangeSectionPtr px(TRUE, OptionsSection(lpszProfileName));
    m_pOptions->DoPropExchange(px, TRUE);
}

void CKTKCommandBarsCollection::SaveOptions(LPCTSTR lpszProfileName)
{
    CKTKPropExchangeSectionPtr px(FALSE, OptionsSection(lpszProfileName));
    // Emptying has to come before the exchange, or it would drop what was just written.
    px->EmptySection();
    m_pOptions->DoPropExchange(px, TRUE);
    // The caller gets no result: a failed commit is only passed on to TellNotStored.
    if (!px.Commit())
        px.TellNotStored();
}

void CKTKCommandBarsCollection::MarkCommandUsed(int nId)
{
    if (!IsHiddenCommand(nId))
        return;
    // The command id is the map's key, so marking the same command again adds no second entry.
    m_pOptions->mapUsedCommands.SetAt(static_cast<UINT>(nId), TRUE);
    m_pOptions->bDirty = TRUE;
}
