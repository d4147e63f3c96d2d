#pragma once
// One warp-generation thread's state and passes: the last-sent copies of
// the geometry planes, the multi-point copy and the buffers, kept from pass
// to pass.

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/DoublePoint.h"
#include "geometry/DoublePointArray.h"
#include "geometry/GridParams.h"

class CQUADRELLEApp;

class CWarpUploader {
public:
    explicit CWarpUploader(CQUADRELLEApp& app);

    // Serves one pending request (1 or 3): compares, and uploads when
    // something changed or the request asks for it.
    void ServeRequest(uint8_t request, uint8_t option);

private:
    // What a pass took under lock A.
    struct Pass {
        GridParams params;
        int channel = 0;
        // The channel's output as the program knows it.
        int width = 0;
        int height = 0;
        int refresh = 0;
        bool multiPoint = false;
        uint8_t option = 0;
    };

    // The answer to "COUT".
    enum class ResolutionCheck { Agree, Differ, Failed };

    // The part under lock A: takes the request, the record and the planes;
    // false when there is nothing to upload.
    bool TakeChanges(uint8_t request, uint8_t option, Pass& pass);
    // Compares the planes with the last-sent copies and stores them there
    // (the pass encodes from them); false (nothing stored) when the
    // channel's planes do not cover the grid.
    bool CompareGeometryPlanes(const GridParams& params, int channel, bool& changed);
    // False when the channel has no multi-point plane.
    bool CopyMultiPointPlane(int channel);
    // True when the upload completed: the processor agreed to the
    // resolutions and took every frame.
    bool Upload(const Pass& pass);
    ResolutionCheck CheckResolutions(int board, int width, int height, int refresh);
    // The table of the pass into m_table; its length, 0 when none is sent.
    std::size_t EncodeTable(const Pass& pass, int board, int& parameter);
    // True when the processor took every frame.
    bool SendTable(int board, bool multiPoint, int width, int height, int parameter, std::size_t length);
    void ReportMismatch(bool wait);
    // Tells the operator that the pass's table could not be made, so the
    // processor keeps the table it has.
    void ReportRefusal();

    CQUADRELLEApp& m_app;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<DoublePoint> m_sentFourPoint;
    std::vector<DoublePoint> m_sentCurve;
    std::vector<DoublePoint> m_sentDensity;
    // Whether the processor took the copies: not after an upload that did
    // not complete, nor after a device initialisation, so that the next
    // comparison finds the planes changed.
    bool m_copiesTaken = false;
    std::unique_ptr<CDoublePointArray> m_multiPoint;
    std::vector<uint8_t> m_table;
    std::vector<uint8_t> m_frame;
    int m_servedChannel = 255;
};
