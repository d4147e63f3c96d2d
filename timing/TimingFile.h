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
    Malformed, // not an archive of this shape, over 16 MB or of a size that
               // cannot be read, or announcing more entries than it could
               // hold; nothing is taken from it
};

// Reads the entries of `path` in file order. On Malformed, `entries` is
// emptied and `problem` says what was wrong, in the program's language.
TimingFileRead ReadTimingFile(const CString& path, std::vector<Serialization_Tim>& entries, CString& problem);

// Writes the entries to `path`, replacing the file whole: an earlier file
// stays as it was when the new one cannot be written. False then, and for a
// read-only file.
bool WriteTimingFile(const CString& path, const std::list<Serialization_Tim>& entries);
