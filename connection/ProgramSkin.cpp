#include "connection/ProgramSkin.h"

#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerResourceFile.h"

void LoadProgramSkin(HINSTANCE instance)
{
    CKTKSkinManager* manager = KTKGetSkinManager();
    manager->GetResourceFile()->SetModuleHandle(instance);
    manager->SetApplyOptions(SKIN_APPLY_METRICS | SKIN_APPLY_FRAME | SKIN_APPLY_COLORS | SKIN_APPLY_MENUS);
    manager->LoadSkin(nullptr, L"NormalBlue.ini");
}
