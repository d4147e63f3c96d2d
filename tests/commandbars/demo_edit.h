#pragma once
// The demo's text box with spin and buddy buttons and its progress bar.

class CKTKToolBar;

// Appends them to the bar.
void DemoAddEditControls(CKTKToolBar* pBar);
