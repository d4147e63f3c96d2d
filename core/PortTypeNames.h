#pragma once

#include "framework/String.h"

// The name of an input port type: the type's prefix followed by "Port"
// (string 163); "UnKnown" for a code without a prefix.
CString FormatPortTypeName(int code);
