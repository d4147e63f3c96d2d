/*
 * Puts a bar of five buttons in a parent window without a command bars collection, and times the
 * layout and painting of a bar of any length. Create places the buttons itself from their measured
 * sizes, then makes the window to fit them. Benchmark leaves the placing to CalcDynamicSize and
 * uses a separate bar, so it does not touch the demo's own.
 */
#include "demo_live_bar.h"

#include <cstdio>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarAnimation.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PaintManager.h"

class LiveBarDemo::Bar : public CKTKCommandBar {
public:
    // Visibility is read from the window itself, so the bar counts as hidden until CreateEx has
    // run.
    BOOL IsBarVisible() const override { return m_hWnd && IsWindowVisible(); }
    void FillCommandBarEntry(CDC* pDC) override
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(rc, RGB(236, 233, 216));
    }
};

LiveBarDemo::LiveBarDemo()
    : m_pBar(new Bar)
{
}

LiveBarDemo::~LiveBarDemo()
{
    m_pBar->InternalRelease();
}

void LiveBarDemo::Create(HWND hParent, POINT ptTopLeft, CKTKPaintManager* pLook)
{
    pLook->InternalAddRef();
    m_pBar->SetPaintManager(pLook);
    m_pBar->GetAnimation()->SetAnimationEnabled(TRUE);
    const wchar_t* captions[] = {L"New", L"Open", L"Save", L"Print", L"Help"};
    // The bar has no window yet, so its buttons are measured with the parent's DC.
    CDC dc;
    dc.Attach(::GetDC(hParent));
    int x = 3;
    int nHeight = 0;
    for (int i = 0; i < 5; i++) {
        CKTKControl* pControl = m_pBar->GetControls()->AddByType(ktkControlButton, 200 + i);
        pControl->SetCaption(captions[i]);
        pControl->SetBeginGroup(i == 3);
        const CSize size = pControl->GetSize(&dc);
        pControl->SetRect(CRect(CPoint(x, 3), size));
        // Eight pixels after the third button make room for the group that starts at the fourth.
        // With buttons 40 wide the left edges are 3, 43, 83, 131 and 171, and the window is 214
        // wide.
        x += size.cx + (i == 2 ? 8 : 0);
        nHeight = size.cy;
    }
    ::ReleaseDC(hParent, dc.Detach());
    m_pBar->CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, ptTopLeft.x, ptTopLeft.y, x + 3, nHeight + 6, hParent,
                     nullptr);
}

void LiveBarDemo::Benchmark(CKTKPaintManager* pLook, int nControls, int nRuns, const Median& median)
{
    Bar* pBar = new Bar;
    pLook->InternalAddRef();
    pBar->SetPaintManager(pLook);
    for (int i = 0; i < nControls; i++) {
        CKTKControl* pControl = pBar->GetControls()->AddByType(ktkControlButton, 1000 + i);
        pControl->SetCaption(i % 3 ? L"Item" : L"Longer item");
        pControl->SetBeginGroup(i % 10 == 0);
    }
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    const CRect rcBorder(2, 2, 2, 2);
    CSize size;
    const double fixedWidth = median(nRuns, 1, [&] {
        // Set anew in each run, so that no run starts from the mode of an earlier one.
        DWORD dwMode = LM_HORZDOCK | LM_COMMIT;
        size = pBar->GetControls()->CalcDynamicSize(&dc, 800, dwMode, rcBorder);
    });
    const double lengthY = median(nRuns, 1, [&] {
        DWORD dwMode = LM_LENGTHY | LM_COMMIT;
        pBar->GetControls()->CalcDynamicSize(&dc, 200, dwMode, rcBorder);
    });
    // The runs before this left the buttons laid out for a height of 200. The layout for width 800
    // is committed again so that the window's size matches the buttons it paints.
    DWORD dwMode = LM_HORZDOCK | LM_COMMIT;
    size = pBar->GetControls()->CalcDynamicSize(&dc, 800, dwMode, rcBorder);
    dc.DeleteDC();

    pBar->CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, size.cx, size.cy, nullptr, nullptr);
    const double paint = median(nRuns, 1, [&] {
        // Invalidate only marks the area; UpdateWindow paints it before the run ends.
        pBar->Invalidate(FALSE);
        pBar->UpdateWindow();
    });
    std::printf("%d-button bar, median of %d runs: CalcDynamicSize at width 800 %.1f us, with LM_LENGTHY 200 %.1f us,"
                " WM_PAINT %.1f us (%ld x %ld)\n",
                nControls, nRuns, fixedWidth, lengthY, paint, size.cx, size.cy);
    pBar->DestroyWindow();
    pBar->InternalRelease();
}
