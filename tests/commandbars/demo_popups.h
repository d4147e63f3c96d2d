#pragma once
// Live popup bars in the demo: a strip of drop-down menus with a cascade,
// a menu that tears off into a floating bar and a colour gallery sized by
// its grip, and a context menu on right clicks of the demo window.

#include <windows.h>

class CKTKPaintManager;

class PopupDemo {
public:
    PopupDemo();
    ~PopupDemo();
    PopupDemo(const PopupDemo&) = delete;
    PopupDemo& operator=(const PopupDemo&) = delete;

    void Create(HWND hParent, POINT ptTopLeft, CKTKPaintManager* pLook);
    // Tracks the context menu at the screen point until it closes.
    void ShowContextMenu(POINT ptScreen);

    // Median times from TrackPopupBar to the popup's first painted frame,
    // for 30 items and for 500 items that scroll.
    static void Benchmark(CKTKPaintManager* pLook, int nRuns);

private:
    struct Parts;
    Parts* m_pParts;
};
