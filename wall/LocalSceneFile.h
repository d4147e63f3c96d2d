#pragma once
// The local scene files "Screen<n>.srf": one sub-screen's window records of
// kWindowRecordSize bytes each, in order, without a header.

#include <vector>

#include "framework/String.h"
#include "wall/WindowInfo.h"

enum class LocalSceneRead {
    Loaded,
    OpenFailed,
    TooLarge, // over kSceneFileLimit; the operator has been told
    Damaged,  // not a sequence of whole records
};

// The records of the file in order; `windows` is changed only when Loaded.
// Each name comes back terminated within its field and each rectangle's
// edges within 2^29 of the origin, whatever the file holds.
LocalSceneRead ReadLocalSceneFile(const CString& path, std::vector<stWindowInfo>& windows);
