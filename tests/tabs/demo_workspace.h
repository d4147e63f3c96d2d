#pragma once
// The tabbed MDI workspace in the tab demo: an MDI frame whose children
// show as tabs in groups, and the timing of its relayout.

// The frame with its children; returns when it closes.
int RunWorkspaceWindow();
// Relayout of a workspace of 50 children: median time printed.
void RunWorkspaceBenchmark();
