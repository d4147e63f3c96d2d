/*
 * Points the process-wide image set at the module a test chose, and back at the running program on
 * destruction. A module loaded for the choice is freed last, once the set no longer refers to it.
 * Objects must not overlap, because the end of one undoes the other's choice too.
 */
#include "tab_image_set.h"

#include <string>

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
    case kDemo: {
        wchar_t szPath[MAX_PATH];
        const DWORD nLength = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
        std::wstring path(szPath, nLength);
        // The backslash stays: C:\bin\tests.exe gives C:\bin\tabs_demo.exe.
        path = path.substr(0, path.find_last_of(L'\\') + 1) + L"tabs_demo.exe";
        m_hModule = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        pImages->SetHandle(m_hModule, nullptr);
        break;
    }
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
