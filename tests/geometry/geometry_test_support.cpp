/*
 * Applies each setting on construction and undoes it on destruction: the worker count returns to
 * its saved value, but AVX ends up allowed whatever held before.
 */
#include "tests/geometry/geometry_test_support.h"

#include "geometry/Parallel.h"
#include "geometry/VectorExtensions.h"

AvxScope::AvxScope(bool allowed)
{
    SetGeometryAvxAllowed(allowed);
}

AvxScope::~AvxScope()
{
    SetGeometryAvxAllowed(true);
}

WorkerCountScope::WorkerCountScope(unsigned count) : m_previous(GeometryWorkerCount())
{
    SetGeometryWorkerCount(count);
}

WorkerCountScope::~WorkerCountScope()
{
    SetGeometryWorkerCount(m_previous);
}
