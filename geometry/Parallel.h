#pragma once

#include <cstddef>
#include <functional>

// The geometry computations split their work into fixed pieces whose results
// do not depend on how many threads run them, so a table is bit-identical on
// one core and on many.

// Number of threads the geometry computations may use (at least 1).
unsigned GeometryWorkerCount();
// Sets that number; 0 means one per hardware thread.
void SetGeometryWorkerCount(unsigned count);

// Runs body(piece) once for every piece in [0, pieceCount), on up to
// GeometryWorkerCount() threads, each taking at least `piecesPerThread`
// pieces: waking a thread costs a good part of a millisecond under Wine, so
// small jobs stay on the calling thread. Pieces must not depend on each other.
void ForEachPiece(std::size_t pieceCount, std::size_t piecesPerThread,
                  const std::function<void(std::size_t piece)>& body);
