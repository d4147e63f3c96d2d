/*
 * Forwards a highlighted grid point to the device; support is checked before the remembered pair
 * is updated, so a refused call does not suppress the same point later.
 */
#include "geometry/GridPointHighlight.h"

void CGridPointHighlighter::Highlight(int board, int first, int second)
{
    if (!m_link || m_link->GetCursorSupport(board) <= 0)
        return;
    if (first == m_lastFirst && second == m_lastSecond)
        return;
    m_lastFirst = first;
    m_lastSecond = second;
    int32_t values[2] = {first, second};
    // The result is not examined: a missed highlight is harmless.
    m_link->SendDeviceCommand("MOVC", values, 2, board, 0, 0);
}

CGridPointHighlighter& TheGridPointHighlighter()
{
    static CGridPointHighlighter highlighter;
    return highlighter;
}
