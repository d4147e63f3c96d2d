/*
 * Parses a timing name by stripping its blanks, scanning the picture and tiling at its front, then
 * letting a single-screen part override the picture's mode.
 */
#include "timing/TimingName.h"

#include <cwchar>
#include <string>

namespace {

std::wstring WithoutBlanks(const wchar_t* text)
{
    std::wstring result;
    for (; *text; ++text) {
        if (*text != L' ')
            result += *text;
    }
    return result;
}

} // namespace

std::optional<TimingNameParts> ReadTimingName(const wchar_t* name)
{
    std::wstring text = WithoutBlanks(name);
    const bool reduced = text.find(L"RDC") != std::wstring::npos || text.find(L"REDUCED") != std::wstring::npos;
    // A leading mark would stop the scan below, which needs the width first.
    if (text.starts_with(L"RDC"))
        text.erase(0, 3);

    TimingNameParts parts;
    if (std::swscanf(text.c_str(), L"%dx%d@%dHz(%dx%dMode", &parts.width, &parts.height, &parts.hz, &parts.rows,
                     &parts.columns) != 5)
        return std::nullopt;
    if (parts.width <= 0 || parts.height <= 0 || parts.hz <= 0 || parts.rows <= 0 || parts.columns <= 0)
        return std::nullopt;

    parts.screen = {parts.width, parts.height, parts.hz, reduced ? Blanking::Reduced : Blanking::Standard};
    // The second scan starts 3 characters on, past the bracket and the two-character label: in
    // "(单屏1024x768@60Hz)" it begins at 1024.
    const size_t single = text.find(L"(单屏");
    if (single != std::wstring::npos &&
        std::swscanf(text.c_str() + single + 3, L"%dx%d@%dHz", &parts.screen.width, &parts.screen.height,
                     &parts.screen.hz) != 3)
        return std::nullopt;
    return parts;
}
