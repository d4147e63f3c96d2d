/*
 * Shows and times window frames drawn by a look, once with the system frame and once with the
 * picture frame. Both entry points build a look with MakeLook and give it to a LookFrame, whose
 * collection sees the window's messages before the frame class does. The demo keeps two visible
 * frames open until both are closed. The benchmark leaves its frame hidden and calls the frame
 * painter directly on a memory bitmap.
 */
#include "demo_frame_looks.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "framework/FrameWnd.h"
#include "framework/WinApp.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/FramePaintManager.h"
#include "toolkit/themes/ImageFrameTheme.h"
#include "toolkit/themes/ThemeFactory.h"

namespace {

// A frame whose messages pass through its collection, drawn in the look.
class LookFrame : public CFrameWnd {
public:
    // The window goes first, while the collection still exists, because destroying it sends
    // messages that OnWndMsg passes on to the collection.
    ~LookFrame() override
    {
        if (m_hWnd)
            DestroyWindow();
        if (m_pCommandBars)
            m_pCommandBars->InternalRelease();
    }

    // The look is the caller's; the frame takes a reference of its own.
    BOOL CreateFrame(CKTKPaintManager* pLook, const CRect& rc, DWORD dwStyle)
    {
        if (!Create(nullptr, L"Frame looks", WS_OVERLAPPEDWINDOW | FWS_PREFIXTITLE | dwStyle, rc))
            return FALSE;
        UpdateFrameTitleForDocument(L"Document");
        m_pCommandBars = new CKTKCommandBarsCollection;
        // This reference is for the collection, so the look outlives the caller's own
        // InternalRelease, which the demo makes while the frame is still open.
        pLook->InternalAddRef();
        m_pCommandBars->SetPaintManager(pLook);
        m_pCommandBars->SetSite(this);
        m_pCommandBars->EnableFrameTheme();
        // Success means that the frame theme really took hold; otherwise the callers leave the
        // frame out, although its window exists.
        return m_pCommandBars->IsFrameThemeActive();
    }

    CKTKCommandBarsCollection* m_pCommandBars = nullptr;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // The collection is null while Create runs, so the first messages go straight to
        // CFrameWnd. Later ones reach it only if the collection did not handle them.
        if (m_pCommandBars && m_pCommandBars->OnFrameWndMsg(message, wParam, lParam, pResult))
            return TRUE;
        return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// The classic look with the system frame, or with the picture frame.
CKTKPaintManager* MakeLook(BOOL bImageFrame)
{
    CKTKPaintManager* pLook = KTKCreateTheme(0);
    // Set before RefreshMetrics, so the refresh runs with the picture frame already in place. The
    // caller receives the look's reference and must release it.
    if (bImageFrame)
        pLook->m_pFramePaintManager = new CKTKImageFrameTheme(pLook);
    pLook->RefreshMetrics();
    return pLook;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// GDI may batch drawing calls, so the flush before the second reading makes the time cover the
// drawing itself and not just its queueing.
template <class Work>
double Time(Work work)
{
    LARGE_INTEGER from;
    LARGE_INTEGER to;
    ::QueryPerformanceCounter(&from);
    work();
    ::GdiFlush();
    ::QueryPerformanceCounter(&to);
    return Milliseconds(from, to);
}

} // namespace

int RunFrameLookDemo()
{
    CWinApp app(L"Frame looks");
    struct Row {
        BOOL bImageFrame;
        CRect rc;
    };
    const Row rows[] = {{FALSE, CRect(20, 20, 520, 380)}, {TRUE, CRect(540, 20, 1040, 380)}};
    std::vector<std::unique_ptr<LookFrame>> frames;
    for (const Row& row : rows) {
        CKTKPaintManager* pLook = MakeLook(row.bImageFrame);
        auto pFrame = std::make_unique<LookFrame>();
        if (pFrame->CreateFrame(pLook, row.rc, WS_VISIBLE))
            frames.push_back(std::move(pFrame));
        pLook->InternalRelease();
    }
    auto anyOpen = [&] {
        return std::any_of(frames.begin(), frames.end(), [](const auto& p) { return ::IsWindow(p->m_hWnd); });
    };
    MSG msg;
    // The open windows are checked before each wait, so the loop ends once the last one closes, or
    // at once if no frame could be made. GetMessageW gives 0 on quit and -1 on failure, and both
    // end it too.
    while (anyOpen() && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}

int RunFrameLookBenchmark()
{
    CWinApp app(L"Frame looks");
    constexpr int kRuns = 200;
    const CRect rcFrame(0, 0, 800, 600);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = rcFrame.Width();
    info.bmiHeader.biHeight = rcFrame.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = ::SelectObject(dc, hBitmap);

    std::printf("DrawFrame of an %d x %d frame, median of %d runs\n", rcFrame.Width(), rcFrame.Height(), kRuns);
    std::printf("%-14s %10s %12s\n", "look", "first ms", "repeated ms");
    for (BOOL bImageFrame : {TRUE, FALSE}) {
        CKTKPaintManager* pLook = MakeLook(bImageFrame);
        LookFrame frame;
        if (frame.CreateFrame(pLook, rcFrame, 0)) {
            CKTKCommandBarsFrameHook* pHook = frame.m_pCommandBars->GetFrameHook();
            CKTKFramePaintManager* pPainter = pLook->GetFramePaintManager();
            // Timed apart from the rest, so that anything the painter prepares on its first
            // drawing does not blur the repeated figure.
            const double first = Time([&] { pPainter->DrawFrame(&dc, pHook); });
            std::vector<double> times;
            for (int i = 0; i < kRuns; i++)
                times.push_back(Time([&] { pPainter->DrawFrame(&dc, pHook); }));
            std::sort(times.begin(), times.end());
            // With 200 sorted times, index 100 is the upper of the two middle ones.
            std::printf("%-14s %10.3f %12.3f\n", bImageFrame ? "image-based" : "system", first, times[kRuns / 2]);
        }
        pLook->InternalRelease();
    }
    ::SelectObject(dc, hOld);
    // The bitmap is selected out first, since GDI does not delete one that is still selected into
    // a DC.
    dc.DeleteDC();
    ::DeleteObject(hBitmap);
    return 0;
}
