#pragma once

#include "framework/String.h"

// "(V%d.%d.%d)" from the digit pairs of the version word printed with at
// least six digits: 20103 gives (V2.1.3), 1234567 gives (V12.34.56).
CString FormatVersionNumber(const int* version);
