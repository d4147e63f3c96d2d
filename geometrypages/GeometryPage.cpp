#include "geometrypages/GeometryPage.h"

#include "core/QUADRELLEApp.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/GeometryView.h"

namespace {
constexpr int kViewMargin = 3;
}

CGeometryView* CreateGeometryPageView(CWnd& page, int frameId, CRuntimeClass* viewClass)
{
    CWnd* placeholder = page.GetDlgItem(frameId);
    CRect frame;
    placeholder->GetWindowRect(&frame);
    page.ScreenToClient(&frame);
    // The template's frame only marks the place: left visible, it would paint
    // over the view whenever it repaints.
    placeholder->ShowWindow(SW_HIDE);
    frame.InflateRect(kViewMargin, kViewMargin);
    auto* view = static_cast<CGeometryView*>(viewClass->CreateObject());
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, frame, &page, AFX_IDW_PANE_FIRST);
    return view;
}

void ResetGeometryPage(CWnd& page, const std::function<void()>& resetPlane)
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    {
        CorrectionLock lock(app);
        resetPlane();
        app.m_correctionRequest = kRequestRecompute;
    }
    page.Invalidate();
    RaiseCorrectionRequest(app, kRequestFull);
}

void MakeGeometryChannelCurrent(int channel)
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    CorrectionLock lock(app);
    app.m_currentChannel = channel;
    app.m_warpChannel = channel;
}
