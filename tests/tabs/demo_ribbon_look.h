#pragma once
// The tab demo's window of the ribbon look (command-bar look 6) over the
// demo's image set: a tool bar with its button states in both sizes and
// split buttons, a menu with highlighted, checked, split and submenu items
// and a separator, check and radio boxes, and a status bar with its
// switches and its light and dark parts.

// Runs the window until it is closed; the process exit code.
int RunRibbonLookDemo();
