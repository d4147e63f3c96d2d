#pragma once
// The tab demo's ribbon layout benchmark: a ribbon of 10 tabs of 5 groups of
// 6 buttons laid out with commit and painted whole into a memory DC at
// widths 1200, 800, 400 and 250, in the image-set look and in system
// colours; the median times are printed.

// The process exit code.
int RunRibbonLayoutBenchmark();
