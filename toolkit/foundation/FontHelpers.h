#pragma once
// Font faces and the system's font metrics.

#include <windows.h>

#include "framework/String.h"

// TRUE when a font family of that face is installed (case ignored).
BOOL KTKFontExists(LPCTSTR lpszFaceName);
// The icon-title font, with the resource manager's character set.
BOOL KTKGetIconTitleLogFont(LOGFONT* pLogFont);
// The non-client metrics in the record's form without the padded-border
// field, which every Windows version fills.
BOOL KTKFillNonClientMetrics(NONCLIENTMETRICS* pMetrics);
// "Arial", "Tahoma" (when preferred and installed) or the face of the
// default GUI font where the system's own face suits better.
CString KTKGetDefaultFontFaceName(BOOL bPreferTahoma);
