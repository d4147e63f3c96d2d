#pragma once
// A real bar window in the demo: buttons laid out with their measured
// sizes, hot-tracked under the pointer and cross-faded when they change.

#include <windows.h>

#include <functional>

class CKTKPaintManager;

class LiveBarDemo {
public:
    LiveBarDemo();
    ~LiveBarDemo();
    LiveBarDemo(const LiveBarDemo&) = delete;
    LiveBarDemo& operator=(const LiveBarDemo&) = delete;

    void Create(HWND hParent, POINT ptTopLeft, CKTKPaintManager* pLook);

    // Median times of laying out a bar of nControls buttons at a fixed
    // width and for a given height, and of painting its window; median(runs,
    // per run, run) times a run.
    using Median = std::function<double(int, int, const std::function<void()>&)>;
    static void Benchmark(CKTKPaintManager* pLook, int nControls, int nRuns, const Median& median);

private:
    class Bar;
    Bar* m_pBar;
};
