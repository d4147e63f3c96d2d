#pragma once
// The demo's corpus half: the toolkit's own markup texts drawn by both
// back ends, a scroll viewer of buttons, and the corpus benchmark.

class CKTKMarkupContext;

// Prints the median time to lay out and draw each corpus text into a
// 100 by 30 memory DC through each back end; 0 on success.
int RunCorpusBenchmark(CKTKMarkupContext* pContext);
// Shows the 39 corpus texts, through GDI on the left and GDI+ on the
// right, until the window is closed.
int RunCorpusWindow();
