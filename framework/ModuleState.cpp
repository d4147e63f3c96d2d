/*
 * Holds the process-wide lookup settings (two module handles, a UI language and a folder override)
 * and finds resources by them. A search by name tries the resource handle, then the instance
 * handle, and in each module goes through AfxFindResourceInLanguage, which wants an exact language
 * match before it ranks the others. Only the language is atomic; the handles and the folder are
 * plain data without a lock.
 */
#include "framework/ModuleState.h"

#include "framework/StringResource.h"

#include <atomic>
#include <utility>

namespace {

// 0 while the application has not selected a language.
std::atomic<LANGID> g_uiLanguage{0};

struct LanguageChoice {
    LANGID wanted;
    int rank = 0; // 3: same primary language, 2: neutral, 1: first listed
    LANGID found = 0;
};

// Called once for each language of the resource. With 0x0C07 wanted and 0x0409, 0 and 0x0407
// listed, the ranks are 1, 2 and 3, so 0x0407 is found.
BOOL CALLBACK RankLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param)
{
    auto* choice = reinterpret_cast<LanguageChoice*>(param);
    int rank = 1;
    if (PRIMARYLANGID(language) == PRIMARYLANGID(choice->wanted))
        rank = 3;
    else if (PRIMARYLANGID(language) == LANG_NEUTRAL)
        rank = 2;
    // Strictly greater, so the first language listed wins among equals.
    if (rank > choice->rank) {
        choice->rank = rank;
        choice->found = language;
    }
    return TRUE;
}

} // namespace

std::wstring AfxGetModuleFilePath(HMODULE module)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        // A truncated path returns the full buffer size, so only a smaller length proves the path
        // complete; otherwise the buffer doubles, from 260 to 520 and on. A failed call returns 0
        // and gives an empty path.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

namespace {

std::wstring& ProgramFilesFolderSet()
{
    static std::wstring folder;
    return folder;
}

} // namespace

std::wstring AfxGetProgramFilesFolder()
{
    if (!ProgramFilesFolderSet().empty())
        return ProgramFilesFolderSet();
    const std::wstring path = AfxGetModuleFilePath();
    // Adding 1 keeps the separator: C:\App\prog.exe gives C:\App\. With no separator, npos + 1 is
    // 0 and the result is empty.
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

std::wstring AfxSetProgramFilesFolder(std::wstring folder)
{
    // Callers append file names directly, so a missing separator is added. An empty folder stays
    // empty, as that means no override.
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    return std::exchange(ProgramFilesFolderSet(), std::move(folder));
}

AFX_MODULE_STATE* AfxGetModuleState()
{
    static AFX_MODULE_STATE state{GetModuleHandleW(nullptr), GetModuleHandleW(nullptr)};
    return &state;
}

HINSTANCE AfxGetInstanceHandle()
{
    return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}

void AfxSetResourceHandle(HINSTANCE resources)
{
    AfxGetModuleState()->m_hCurrentResourceHandle = resources;
}

void AfxSetUILanguage(LANGID language)
{
    g_uiLanguage = language;
}

LANGID AfxGetUILanguage()
{
    // Read once, so the value tested is the value returned even if another thread changes it in
    // between.
    const LANGID selected = g_uiLanguage;
    return selected ? selected : GetUserDefaultUILanguage();
}

HRSRC AfxFindResourceInLanguage(HINSTANCE module, LPCWSTR name, LPCWSTR type, LANGID language)
{
    if (!module)
        return nullptr;
    if (HRSRC exact = FindResourceExW(module, type, name, language))
        return exact;
    LanguageChoice choice{language};
    // The enumeration finishes before it returns, so passing the address of a local is sound. Rank
    // 0 afterwards means that no language was listed.
    EnumResourceLanguagesW(module, type, name, RankLanguage, reinterpret_cast<LONG_PTR>(&choice));
    return choice.rank ? FindResourceExW(module, type, name, choice.found) : nullptr;
}

HRSRC AfxFindUIResource(HINSTANCE module, LPCWSTR name, LPCWSTR type)
{
    return AfxFindResourceInLanguage(module, name, type, AfxGetUILanguage());
}

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type)
{
    for (HINSTANCE module : {AfxGetResourceHandle(), AfxGetInstanceHandle()}) {
        if (AfxFindUIResource(module, name, type))
            return module;
    }
    return nullptr;
}

HINSTANCE AfxFindStringResourceHandle(UINT id)
{
    for (HINSTANCE module : {AfxGetResourceHandle(), AfxGetInstanceHandle()}) {
        // An empty string counts as absent, so the search goes on to the instance handle.
        if (!AfxGetStringResource(module, id, AfxGetUILanguage()).empty())
            return module;
    }
    return nullptr;
}
