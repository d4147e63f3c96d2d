/*
 * Prints the version word zero-padded to six digits so that the pairs sit at fixed places, then
 * converts each pair; a null pointer counts as 0.
 */
#include "device/VersionText.h"

#include <cstdio>
#include <string>

#include "device/DeviceValues.h"

CString FormatVersionNumber(const int* version)
{
    char digits[16] = {};
    std::snprintf(digits, sizeof(digits), "%06d", version ? *version : 0);
    const std::string text(digits);
    CString result;
    result.Format(L"(V%d.%d.%d)", device_values::LenientInt(text.substr(0, 2)),
                  device_values::LenientInt(text.substr(2, 2)), device_values::LenientInt(text.substr(4, 2)));
    return result;
}
