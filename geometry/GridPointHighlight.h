#pragma once

#include <cstdint>

// What the grid-point highlight needs of the application: the output
// manager's cursor support and the device command sender.
class GridPointHighlightLink {
public:
    virtual ~GridPointHighlightLink() = default;
    // Above 0 when the output (id = board) supports the highlight; -1 when
    // no output record has the id.
    virtual int GetCursorSupport(int board) = 0;
    // Sends an ASCII device command; returns the result word.
    virtual uint32_t SendDeviceCommand(const char* code, int32_t* values, int count, int board, int xyFlag,
                                       int pqFlag) = 0;
};

// Marks a grid point on the processor's output, sending each distinct pair
// once: the last pair sent is shared by all boards.
class CGridPointHighlighter {
public:
    void SetLink(GridPointHighlightLink* link) { m_link = link; }

    // The views pass the point's row index first and its column index second.
    void Highlight(int board, int first, int second);

private:
    GridPointHighlightLink* m_link = nullptr;
    int m_lastFirst = -1;
    int m_lastSecond = -1;
};

// The process-wide highlighter the geometry views use (user-interface
// thread); the application installs its link when it starts.
CGridPointHighlighter& TheGridPointHighlighter();

inline void HighlightGridPoint(int board, int first, int second)
{
    TheGridPointHighlighter().Highlight(board, first, second);
}
