#pragma once
// The demo's labels bar: a markup label, check boxes and radio buttons
// that toggle themselves, a hyperlink, a hosted window and a drop-down
// grid selector.

class CKTKCommandBarsCollection;
class CKTKToolBar;

// A new tool bar of the collection (docked by the caller).
CKTKToolBar* CreateLabelsBar(CKTKCommandBarsCollection* pCommandBars);
