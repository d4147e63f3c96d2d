// The warp points of the 4-point, curve and density planes of a channel.

#include <windows.h>

#include "core/BoardQuery.h"
#include "core/OutputChannelReader.h"
#include "core/QUADRELLEApp.h"

namespace {

// The three queries share one buffer: each sends the values the buffer holds
// with only value 0 cleared, so a later query carries the earlier answer.
constexpr size_t kWarpAnswerValues = 50;
constexpr unsigned kFourPointValues = 9;
constexpr unsigned kCurveValues = 19;
constexpr unsigned kDensityValues = 11;
// First answer value of a channel that holds the default geometry.
constexpr int kDefaultGeometry = 255;
// The processor gives points in sixteenths of a pixel.
constexpr double kPointScale = 16.0;

// The plane of a grid of columns x rows, when the channel has one that
// large; points are kept only there.
CDoublePointArray* PlaneFor(CQUADRELLEApp& app, CDoublePointArray** planes, int channel, CSize grid)
{
    if (grid.cx < 1 || grid.cy < 1)
        return nullptr;
    CDoublePointArray* plane = app.GridPlane(planes, channel);
    return plane && plane->xDim >= grid.cx && plane->yDim >= grid.cy ? plane : nullptr;
}

void TraceChannel(const wchar_t* format, int channel)
{
    wchar_t text[96];
    swprintf(text, sizeof text / sizeof text[0], format, channel);
    ::OutputDebugStringW(text);
}

} // namespace

bool COutputChannelReader::ReadWarpPoints(int channel, int /*position*/)
{
    if (channel < 0 || channel >= kPresenceTableSize)
        return false;
    const CSize grid = m_app.GetGridSize();
    const int C = grid.cx, R = grid.cy;
    const int mc = (C - 1) / 2, mr = (R - 1) / 2, qc = (C - 1) / 4, qr = (R - 1) / 4;
    // The frame of the default geometry: the channel's own output size once
    // read (the grid parameters hold the size of the last channel read).
    const __st_timing__& timing = m_state.outputChannels[channel].outputTiming;
    const bool sized = timing.m_Hactive > 0 && timing.m_Vactive > 0;
    const int W = sized ? timing.m_Hactive : m_app.m_gridParams.inputWidth;
    const int H = sized ? timing.m_Vactive : m_app.m_gridParams.inputHeight;
    const int board = channel + 1;
    BoardQuery<kWarpAnswerValues> query(m_app);

    if (HasFeature(channel, kFeatureFourPoint)) {
        query.SetSlot(0, 0);
        query.SendSlots("GW4P", BoardForm::Output, board, kFourPointValues);
        if (!query.Succeeded(kFourPointValues))
            return Failed();
        m_app.m_gw4pFirstValue = query[0];
        if (CDoublePointArray* plane = PlaneFor(m_app, m_app.m_fourPointGrids, channel, grid)) {
            const int columns[4] = {0, C - 1, 0, C - 1};
            const int rows[4] = {0, 0, R - 1, R - 1};
            const double defaults[4][2] = {{0, 0}, {static_cast<double>(W), 0}, {0, static_cast<double>(H)},
                                           {static_cast<double>(W), static_cast<double>(H)}};
            for (size_t p = 0; p < 4; ++p) {
                const bool byDefault = query[0] == kDefaultGeometry;
                plane->GetX(columns[p], rows[p]) = byDefault ? defaults[p][0] : query[1 + 2 * p] / kPointScale;
                plane->GetY(columns[p], rows[p]) = byDefault ? defaults[p][1] : query[2 + 2 * p] / kPointScale;
            }
        }
    }

    if (HasFeature(channel, kFeatureCurve)) {
        query.SetSlot(0, 0);
        query.SendSlots("GW9P", BoardForm::Output, board, kCurveValues);
        if (!query.Succeeded(kCurveValues))
            return Failed();
        if (CDoublePointArray* plane = PlaneFor(m_app, m_app.m_curveGrids, channel, grid)) {
            TraceChannel(L"当前端口:%d========1111111111111111\n", channel);
            plane->DumpToDebugOutput();
            const int columns[3] = {0, mc, C - 1};
            const int rows[3] = {0, mr, R - 1};
            const int xs[3] = {0, W / 2, W};
            const int ys[3] = {0, H / 2, H};
            for (size_t p = 0; p < 9; ++p) {
                const size_t column = p % 3, row = p / 3;
                const bool byDefault = query[0] == kDefaultGeometry;
                plane->GetX(columns[column], rows[row]) = byDefault ? xs[column] : query[1 + 2 * p] / kPointScale;
                plane->GetY(columns[column], rows[row]) = byDefault ? ys[row] : query[2 + 2 * p] / kPointScale;
            }
            TraceChannel(L"当前端口:%d========222222222222222\n", channel);
            plane->DumpToDebugOutput();
        }
    }

    if (HasFeature(channel, kFeatureDensity)) {
        query.SetSlot(0, 0);
        query.SendSlots("GW5P", BoardForm::Output, board, kDensityValues);
        if (!query.Succeeded(kDensityValues))
            return Failed();
        if (CDoublePointArray* plane = PlaneFor(m_app, m_app.m_densityGrids, channel, grid)) {
            for (int k = 0; k < 5; ++k) {
                const bool byDefault = query[0] == kDefaultGeometry;
                // The sizes come from the processor: multiplied as doubles,
                // the largest it may give is no overflow.
                plane->GetX(k * qc, mr) = byDefault ? static_cast<double>(W) * k / 4.0 : query[1 + k] / kPointScale;
                plane->GetY(mc, k * qr) = byDefault ? static_cast<double>(H) * k / 4.0 : query[6 + k] / kPointScale;
            }
        }
    }
    return true;
}
