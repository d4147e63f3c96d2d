/*
 * Tries the Chinese name, then the Latin one, then clones the generic family, because GDI+ owns
 * the shared instance.
 */
#include "wall/CellLabelFont.h"

std::unique_ptr<Gdiplus::FontFamily> CreateCellLabelFontFamily()
{
    for (const wchar_t* name : {L"宋体", L"SimSun"}) {
        auto family = std::make_unique<Gdiplus::FontFamily>(name);
        if (family->GetLastStatus() == Gdiplus::Ok)
            return family;
    }
    return std::unique_ptr<Gdiplus::FontFamily>(Gdiplus::FontFamily::GenericSansSerif()->Clone());
}
