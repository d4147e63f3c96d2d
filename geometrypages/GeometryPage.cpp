/*
 * Gives the geometry pages their common way to change shared state: take lock A, change a plane or
 * channel, and raise a correction request. Slower follow-up work, such as writing the point file,
 * waits until the lock is released.
 */
#include "geometrypages/GeometryPage.h"

#include "controls/ViewOverFrame.h"
#include "core/QUADRELLEApp.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/GeometryView.h"
#include "geometrypages/PointFile.h"

CGeometryView* CreateGeometryPageView(CWnd& page, int frameId, CRuntimeClass* viewClass)
{
    // A tab stop: the keyboard reaches the view, whose arrow keys move the point.
    return static_cast<CGeometryView*>(CreateViewOverFrame(page, frameId, viewClass, WS_TABSTOP));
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
    // Raised last, so it replaces a recompute request that is still waiting.
    RaiseCorrectionRequest(app, kRequestFull);
    app.m_deviceLink.TellNotConnectedAfterHandlers();
}

void ApplyPlaneEdit(CDoublePointArray** planes, int channel, const char* pointFileSuffix,
                    const std::function<bool()>& edit)
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    {
        CorrectionLock lock(app);
        if (!edit())
            return;
        // This takes lock A again inside the held one, which works because the lock is re-entrant.
        RequestEditUpload(app);
    }
    WriteChannelPointFile(planes, channel, pointFileSuffix);
}

void MakeGeometryChannelCurrent(int channel)
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    // One lock covers both fields, so a thread holding it never sees half the change.
    CorrectionLock lock(app);
    app.m_currentChannel = channel;
    app.m_warpChannel = channel;
}
