#pragma once
// The font family of the wall cells' labels: "宋体" (SimSun). Where the
// system knows the family only by its Latin name, that name serves, and
// where it knows neither, the generic sans-serif family, so that labels are
// never left undrawn.

#include <windows.h>

#include <gdiplus.h>

#include <memory>

std::unique_ptr<Gdiplus::FontFamily> CreateCellLabelFontFamily();
