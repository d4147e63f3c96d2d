#pragma once
// Windowless scroll bars in the demo: vertical bars in the flat, classic
// and visual-style looks beside zoom sliders with and without tick marks,
// hot under the pointer and tracked while the left button is held (Shift
// drags the thumb from a page area).

#include <windows.h>

class CKTKPaintManager;

class ScrollDemo {
public:
    ScrollDemo();
    ~ScrollDemo();
    ScrollDemo(const ScrollDemo&) = delete;
    ScrollDemo& operator=(const ScrollDemo&) = delete;

    void Create(HWND hParent, POINT ptTopLeft, CKTKPaintManager* pLook);

private:
    class Window;
    Window* m_pWindow = nullptr;
};
