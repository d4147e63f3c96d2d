#pragma once
// The tab demo's frames drawn by the command bars: one in system colours
// (the frame every look gets unless it makes its own) and one from the
// demo's image set, both titled "Document - Frame looks" with the
// application's part in a colour of its own.

// Runs the two frames until both are closed; the process exit code.
int RunFrameLookDemo();
// Median times of drawing an 800 x 600 frame in both looks, the first
// drawing and repeated ones.
int RunFrameLookBenchmark();
