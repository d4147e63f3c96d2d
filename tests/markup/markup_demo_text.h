#pragma once
// The demo's text window and the benchmark of text documents.

class CKTKMarkupContext;

// Times parse, measure, arrange and render of a 1,000-element text
// document, first and repeated, and the layout of a 2,000-character
// wrapped text block, through the context's back end; 0 on success.
int RunTextBenchmark(CKTKMarkupContext* pContext);
// Shows text, panels, a hyperlink and a markup tooltip until the window
// is closed.
int RunTextWindow();
// Shows a grid of rectangles, ellipses, lines, polygons, polylines and
// paths until the window is closed.
int RunShapesWindow();
// Shows push buttons, check boxes, radio buttons and a scroll viewer until
// the window is closed.
int RunControlsWindow();
