#include "tests/geometry/geometry_test_support.h"

#include "geometry/Parallel.h"

WorkerCountScope::WorkerCountScope(unsigned count) : m_previous(GeometryWorkerCount())
{
    SetGeometryWorkerCount(count);
}

WorkerCountScope::~WorkerCountScope()
{
    SetGeometryWorkerCount(m_previous);
}
