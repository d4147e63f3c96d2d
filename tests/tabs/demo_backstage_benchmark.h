#pragma once
// The tab demo's backstage benchmark: the demo ribbon's five-page backstage
// view opened from its system button over a frame (its window made, the
// frame's windows hidden, the default page shown and everything painted)
// and closed again; the median and best opening times are printed.

// The process exit code.
int RunBackstageBenchmark();
