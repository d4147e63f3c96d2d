#pragma once
// The tab demo's keyboard-tip benchmark: a ribbon of 10 tabs of 5 groups of
// 6 buttons and 9 quick-access commands; the tips of its tabs and commands
// (Alt) and of the selected tab's groups are made alone and made and shown
// as windows; the median times are printed.

// The process exit code.
int RunRibbonKeyTipsBenchmark();
