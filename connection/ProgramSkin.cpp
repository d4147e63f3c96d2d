#include "connection/ProgramSkin.h"

#include "toolkit/markup/StartupRegistrations.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerResourceFile.h"

// The toolkit's start-up registrations run as initialisers of a unit of
// their own, which a program keeps only when something refers to it.
[[gnu::used]] static const int* const s_pToolkitRegistrations = &KTKStartupRegistrations;

void LoadProgramSkin(HINSTANCE instance)
{
    CKTKSkinManager* manager = KTKGetSkinManager();
    manager->GetResourceFile()->SetModuleHandle(instance);
    manager->SetApplyOptions(SKIN_APPLY_METRICS | SKIN_APPLY_FRAME | SKIN_APPLY_COLORS | SKIN_APPLY_MENUS);
    manager->LoadSkin(nullptr, L"NormalBlue.ini");
}
