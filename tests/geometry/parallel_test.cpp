/*
 * Checks that ForEachPiece runs each piece exactly once for different worker counts, also when a
 * piece calls it again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "geometry/Parallel.h"
#include "tests/geometry/geometry_test_support.h"

namespace {

struct PieceCase {
    unsigned workers;
    std::size_t pieces, piecesPerThread;
};

class ForEachPieceTest : public testing::TestWithParam<PieceCase> {};

TEST_P(ForEachPieceTest, RunsEveryPieceOnce)
{
    const PieceCase c = GetParam();
    WorkerCountScope scope(c.workers);
    std::vector<std::atomic<int>> runs(c.pieces);
    ForEachPiece(c.pieces, c.piecesPerThread, [&](std::size_t piece) {
        // A piece that splits its own work runs it inline.
        std::atomic<int> inner{0};
        ForEachPiece(4, 1, [&](std::size_t) { ++inner; });
        // Adds 1 only if all four inner pieces are done when the nested call returns, so the
        // single check below catches a repeated piece and an incomplete inner run.
        runs[piece] += inner == 4 ? 1 : 100;
    });
    for (std::size_t piece = 0; piece < c.pieces; ++piece)
        EXPECT_EQ(runs[piece], 1) << "piece " << piece;
}

// The cases include fewer pieces than workers, no pieces, and 0 pieces per thread, which must
// still run all 17.
INSTANTIATE_TEST_SUITE_P(Cases, ForEachPieceTest,
                         testing::Values(PieceCase{1, 10, 1}, PieceCase{8, 100, 1}, PieceCase{8, 3, 1},
                                         PieceCase{4, 100, 50}, PieceCase{8, 0, 1}, PieceCase{3, 17, 0}));

} // namespace
