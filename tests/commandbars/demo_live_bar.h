#pragma once
// A real bar window in the demo: buttons laid out with their measured
// sizes, hot-tracked under the pointer and cross-faded when they change.

#include <windows.h>

class CKTKPaintManager;

class LiveBarDemo {
public:
    LiveBarDemo();
    ~LiveBarDemo();
    LiveBarDemo(const LiveBarDemo&) = delete;
    LiveBarDemo& operator=(const LiveBarDemo&) = delete;

    void Create(HWND hParent, POINT ptTopLeft, CKTKPaintManager* pLook);

private:
    class Bar;
    Bar* m_pBar;
};
