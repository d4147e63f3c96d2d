#include "tab_image_set.h"

#include "toolkit/foundation/ResourceImages.h"

ImageSetChoice::ImageSetChoice(Kind kind)
{
    CKTKResourceImages* pImages = KTKGetResourceImages();
    switch (kind) {
    case kNone:
        pImages->SetHandle(::GetModuleHandleW(nullptr), L"NO_SUCH_INI");
        break;
    case kFallback:
        m_hModule = ::LoadLibraryExW(L"tabs_skin_module.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        pImages->SetHandle(m_hModule, nullptr);
        break;
    default:
        pImages->SetHandle(::GetModuleHandleW(nullptr), nullptr);
        break;
    }
}

ImageSetChoice::~ImageSetChoice()
{
    KTKGetResourceImages()->SetHandle(::GetModuleHandleW(nullptr), nullptr);
    if (m_hModule)
        ::FreeLibrary(m_hModule);
}
