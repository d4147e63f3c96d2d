#include "framework/StringResource.h"

#include "framework/ModuleState.h"

namespace {

// The entry as the block found for `language` holds it.
std::wstring_view StringInBlockOf(HINSTANCE module, UINT id, LANGID language)
{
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

} // namespace

std::wstring_view AfxGetStringResource(HINSTANCE module, UINT id, LANGID language)
{
    if (!module || id > 0xFFFF)
        return {};
    const std::wstring_view text = StringInBlockOf(module, id, language);
    // A translated table may lack entries its block's neighbours have;
    // the English text then beats an empty one.
    constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    if (text.empty() && PRIMARYLANGID(language) != LANG_ENGLISH)
        return StringInBlockOf(module, id, kEnglish);
    return text;
}
