#pragma once
// The XML timing files: Boost serialization XML archives holding one
// sequence named "tims" of Serialization_Tim, UTF-8.

#include <list>
#include <vector>

#include "framework/String.h"
#include "timing/SerializationTim.h"

enum class TimingFileRead {
    Loaded,
    NotFound,  // the file does not exist or does not open: not an error
    Malformed, // not an archive of this shape, over 16 MB, or announcing more
               // entries than it could hold; nothing is taken from it
};

// Reads the entries of `path` in file order. On Malformed, `entries` is
// emptied and `problem` says what was wrong.
TimingFileRead ReadTimingFile(const CString& path, std::vector<Serialization_Tim>& entries, CString& problem);

// Creates (truncates) `path` and writes the entries. False when the file
// cannot be created or written.
bool WriteTimingFile(const CString& path, const std::list<Serialization_Tim>& entries);
