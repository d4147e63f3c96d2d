#pragma once
// The tab demo's ribbon store benchmark: a ribbon of 10 tabs of 5 groups of
// 6 buttons on a frame, stored and loaded through the archive, INI-file and
// registry exchanges; the median times are printed.

// The process exit code.
int RunRibbonStoreBenchmark();
