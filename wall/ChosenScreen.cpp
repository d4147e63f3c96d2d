/*
 * Asks the main window for the chosen screen; without an app or selector, screen 1 and letter A
 * apply.
 */
#include "wall/ChosenScreen.h"

#include "core/QUADRELLEApp.h"
#include "wall/WallScreenSelector.h"

int ChosenScreen()
{
    const CQUADRELLEApp* app = GetQuadrelleApp();
    const auto* selector = app ? dynamic_cast<IWallScreenSelector*>(app->m_pMainWnd) : nullptr;
    return selector && selector->GetCurrentScreen() == 2 ? 2 : 1;
}

char WallLetter(int screen)
{
    return screen == 2 ? 'B' : 'A';
}
