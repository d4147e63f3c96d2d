#pragma once
// The tab demo's window of the image-set look (command-bar look 5) over
// the demo's image set: a menu row with its button states, the workspace,
// a message bar, progress bars, a slider, gallery scroll bars and buttons,
// and a status bar with panes and the gripper.

// Runs the window until it is closed; the process exit code.
int RunResourceLookDemo();
