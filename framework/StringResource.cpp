#include "framework/StringResource.h"

#include "framework/ModuleState.h"

std::wstring_view AfxGetStringResource(HINSTANCE module, UINT id, LANGID language)
{
    if (!module || id > 0xFFFF)
        return {};
    // A string block holds 16 counted strings: ids 16*(n-1) … 16*n-1.
    HRSRC block = AfxFindResourceInLanguage(module, MAKEINTRESOURCEW(id / 16 + 1), RT_STRING, language);
    if (!block)
        return {};
    const auto* data = static_cast<const WCHAR*>(LockResource(LoadResource(module, block)));
    if (!data)
        return {};
    const size_t units = SizeofResource(module, block) / sizeof(WCHAR);
    size_t pos = 0;
    for (UINT skipped = 0; skipped < id % 16; ++skipped) {
        if (pos >= units)
            return {};
        pos += 1 + data[pos];
    }
    if (pos >= units || data[pos] > units - pos - 1)
        return {};
    return {data + pos + 1, data[pos]};
}
