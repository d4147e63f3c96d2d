#pragma once

// The geometry computations use AVX where the processor and the system have
// it, unless told not to; every table is the same bit for bit either way.

bool GeometryUsesAvx();
// Allows or forbids AVX (allowed by default).
void SetGeometryAvxAllowed(bool allowed);
