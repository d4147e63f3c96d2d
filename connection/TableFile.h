#pragma once
// Warp and colour tables prepared outside the program: a text file whose
// first line is "A;B" (entries per data line, data lines announced) and
// whose every further line holds exactly A fields separated by ";". A warp
// field is "x,y", a colour field one number. The files come from anywhere,
// so a parse never writes past the table: an overlong line, a header that
// announces more than the table holds or a line that would overfill it
// refuses the whole file, and so does a read that fails part way.
// A header or value field that is not wholly a number ("12px", "abc")
// refuses the file too, rather than counting its leading digits or 0: a file
// with text where numbers belong is not a table, and sending it would
// correct the image by values nobody wrote.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/String.h"

// The bytes one table upload can carry.
inline constexpr std::size_t kTableBufferBytes = 15'000'000;
// Longest line a table file may have.
inline constexpr std::size_t kMaxTableLineLength = 4 * 1024 * 1024;

struct TableParseResult {
    bool ok = false;
    // Not ok because the file could not be opened or read to its end, not
    // because of what it holds.
    bool unreadable = false;
    int entriesPerRow = 0; // warp: A + 1 points, colour: A values
    int rows = 0;          // B as the header announces it
    // Little-endian 16-bit values of the lines read, in file order.
    std::vector<uint8_t> table;
};

// Warp table: per line A + 1 points (x, y), each value trunc(v * scale + 0.5);
// a field without exactly two values gives the point (0, 0); the extra point
// repeats the last field plus 1 on x and y (so that field needs two values).
TableParseResult ParseWarpTable(const CString& path, int scale);
// Colour table: per line A values trunc(v * scale + 0.5); an empty field is 0.
TableParseResult ParseColourTable(const CString& path, int scale);
