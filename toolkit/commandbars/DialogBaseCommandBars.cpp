// A dialog site's options, bar layout and shortcuts in the profile.

#include "toolkit/commandbars/DialogBase.h"

#include "toolkit/commandbars/ShortcutManager.h"

// Reads or writes a collection's three kinds of profile state under one name, with loading and
// saving going through them in the same sequence; a null collection makes either function return
// at once.
void KTKLoadCommandBars(CKTKCommandBarsCollection* pCommandBars, LPCTSTR lpszProfileName, BOOL bSilent)
{
    if (!pCommandBars)
        return;
    pCommandBars->LoadOptions(lpszProfileName);
    pCommandBars->LoadBarState(lpszProfileName, bSilent);
    pCommandBars->GetShortcutManager()->LoadShortcuts(lpszProfileName);
}

void KTKSaveCommandBars(CKTKCommandBarsCollection* pCommandBars, LPCTSTR lpszProfileName)
{
    if (!pCommandBars)
        return;
    pCommandBars->SaveOptions(lpszProfileName);
    pCommandBars->SaveBarState(lpszProfileName, TRUE);
    pCommandBars->GetShortcutManager()->SaveShortcuts(lpszProfileName);
}
