#pragma once
// The operator's logical grid of each sub-screen in the settings file
// TZQ71X.ini: "LOGICSUBSCREEN.cols1"/"rows1" for A, "cols2"/"rows2" for B.

#include <string>

// The texts as stored; reading stops at the first key that is missing (the
// order is cols1, rows1, rows2, cols2), leaving it and the later ones empty.
struct LogicalGridTexts {
    std::string columns1;
    std::string rows1;
    std::string rows2;
    std::string columns2;
};
LogicalGridTexts ReadLogicalGridTexts();

// The processor cells ("<rows>x<columns>") of the wall a sub-screen's grid
// was set on (keys "wall1", "wall2"); empty when not stored.
std::string ReadLogicalGridWall(int subScreen);

// Writes one sub-screen's two keys (sub-screen 0 or 1) and the cells of the
// wall they were set on, keeping every other line of the file. False when
// the file could not be written, or could not be read and so is left as it
// is.
bool WriteLogicalGrid(int subScreen, const std::string& columns, const std::string& rows, const std::string& wall);

// The cells of a wall as the "wall" keys hold them.
std::string WallCellsText(int rows, int columns);

// A grid count as stored or typed: its leading number (atoi), at most as
// many as a wall may have cells. The page draws every line of the grid and
// keeps each for fitting, so a typed 2000000000 must not become as many.
int LogicalGridCount(const std::string& text);
