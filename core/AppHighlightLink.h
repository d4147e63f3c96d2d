#pragma once
// The grid-point highlight's way to the processor: the output records' cursor
// support and the application's main sender.

#include "geometry/GridPointHighlight.h"

class CQUADRELLEApp;

class CAppHighlightLink : public GridPointHighlightLink {
public:
    explicit CAppHighlightLink(CQUADRELLEApp& app) : m_app(app) {}

    int GetCursorSupport(int board) override;
    uint32_t SendDeviceCommand(const char* code, int32_t* values, int count, int board, int xyFlag,
                               int pqFlag) override;

private:
    CQUADRELLEApp& m_app;
};
