#pragma once
// Upper sizes of the files the program reads whole. The files come from
// anywhere (the file dialogs offer "All files"), so each kind has a limit far
// above any real file of that kind; a larger file is refused, with a message,
// before it is read.

#include <cstdint>

#include "framework/String.h"

inline constexpr std::uint64_t kMebibyte = 1024 * 1024;
// A 65 x 65 multi-point grid file holds about 130 KB.
inline constexpr std::uint64_t kMultiPointFileLimit = 8 * kMebibyte;
// A geometry grid file of four 65 x 65 planes holds about 530 KB.
inline constexpr std::uint64_t kGridFileLimit = 16 * kMebibyte;
// A point file of a 65 x 65 plane holds about 90 KB.
inline constexpr std::uint64_t kPointFileLimit = 8 * kMebibyte;
// A local scene file holds 232 bytes a window; a sub-screen shows tens of
// windows, 1 MB over four thousand.
inline constexpr std::uint64_t kSceneFileLimit = kMebibyte;

// Whether the file is larger than `limit` bytes. A file that cannot be
// measured is not: opening it fails and its reader says so.
bool IsFileLargerThan(const CString& path, std::uint64_t limit);

// True, after "The file ... is larger than ... MB ..." in a message box,
// when the file is larger than `limit` bytes.
bool RefuseOversizedFile(const CString& path, std::uint64_t limit);
