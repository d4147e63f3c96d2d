#pragma once
// The demo's window and its layout and rendering benchmark.

class CKTKMarkupContext;

// Times measure, arrange and render of a 1,000-element tree with each back
// end and counts the font cache's hits; 0 on success.
int RunRenderBenchmark(CKTKMarkupContext* pContext);
// Shows the demo tree through both back ends until the window is closed.
int RunWindow();
