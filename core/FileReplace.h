#pragma once
// Files the program writes whole (the settings file, the grid files): the
// new contents go to a temporary file beside the old one, which a rename
// then replaces, so a write that fails part way (a full disk, a network
// folder gone) leaves the earlier file whole and readable.

#include <cstddef>
#include <string_view>

#include "framework/String.h"

// Whether a write waits until the disk holds it. A file written at every
// point moved leaves that to the system: the next move writes it again.
enum class DiskWait { UntilWritten, None };

// Writes `bytes` to `path` + ".tmp", then renames it over `path`. False, with
// `path` as it was and no temporary file left, when either step fails or
// `path` is a read-only file.
bool ReplaceFileContents(const CString& path, std::string_view bytes, DiskWait wait = DiskWait::UntilWritten);

// Tells the operator that the file could not be written and that any
// earlier copy of it is kept.
void TellFileNotWritten(const CString& path);

// ReplaceFileContents for a file the program writes without being asked (at
// closing, at every point moved): a failure is told to the operator, once
// until that file is written again.
bool ReplaceFileOrTell(const CString& path, std::string_view bytes, DiskWait wait = DiskWait::UntilWritten);

// A file whose contents were refused before writing (they could not be read
// back): told as a write that failed, once until that file is written
// again. The earlier file stays.
void TellFileRefused(const CString& path);
// The same, told with the reason the contents were refused.
void TellFileRefused(const CString& path, const CString& reason);

// Tests: counts the writes that waited until the disk held them, from its
// making on. Counters do not nest.
class DiskWaitCounter {
public:
    DiskWaitCounter();
    ~DiskWaitCounter();

    DiskWaitCounter(const DiskWaitCounter&) = delete;
    DiskWaitCounter& operator=(const DiskWaitCounter&) = delete;

    int Count() const;
};

// Tests: while it lives, the disk has room for `room` more bytes of a
// temporary file: a write beyond them stops there and fails, as on a full
// disk. Scopes do not nest.
class DiskRoomScope {
public:
    explicit DiskRoomScope(std::size_t room);
    ~DiskRoomScope();

    DiskRoomScope(const DiskRoomScope&) = delete;
    DiskRoomScope& operator=(const DiskRoomScope&) = delete;
};
