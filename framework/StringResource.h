#pragma once
// Reads one entry of a module's string table.

#include <windows.h>

#include <string_view>

// The text of string `id` in `language` (with the fallbacks of
// AfxFindResourceInLanguage), or its English text when that language's
// table lacks it: empty when the module, its string block or the entry is
// missing in both, or the block is malformed. The view points into the
// module's resource data and stays valid while the module is loaded.
std::wstring_view AfxGetStringResource(HINSTANCE module, UINT id, LANGID language);
