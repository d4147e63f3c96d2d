#pragma once
// The demo's labels: a markup label, check boxes and a radio button that
// check themselves, a hyperlink and a drop-down grid selector.

class CKTKToolBar;

// Appends them to the bar.
void AddDemoLabels(CKTKToolBar* pBar);
