#pragma once
// The request protocol of the geometry pages: change the warp channel's
// planes and raise the correction request while lock A is held; the
// warp-generation thread takes the request within 10 ms.

#include <cstdint>

#include "core/QUADRELLEApp.h"

// Holds lock A (re-entrant) for its lifetime.
class CorrectionLock {
public:
    explicit CorrectionLock(CQUADRELLEApp& app)
        : m_app(app)
    {
        m_app.LockCorrection();
    }
    ~CorrectionLock() { m_app.UnlockCorrection(); }

    CorrectionLock(const CorrectionLock&) = delete;
    CorrectionLock& operator=(const CorrectionLock&) = delete;

private:
    CQUADRELLEApp& m_app;
};

// kRequestRecompute after an edit, kRequestFull to upload the warp channel
// whatever changed, kRequestIdle to drop pending work.
inline void RaiseCorrectionRequest(CQUADRELLEApp& app, uint8_t request)
{
    CorrectionLock lock(app);
    app.m_correctionRequest = request;
}

// A device initialisation begins: pending work is dropped, and the
// warp-generation thread forgets what it sent, so that the first edit
// afterwards reaches the processor now connected.
inline void ResetCorrectionForNewDevice(CQUADRELLEApp& app)
{
    CorrectionLock lock(app);
    app.m_correctionRequest = kRequestIdle;
    app.m_forgetSentWarpPlanes = true;
}

// After an operator's edit: the warp-generation thread sends it, which it
// cannot do while no connection is open, and then the operator is told, once
// for the operation.
inline void RequestEditUpload(CQUADRELLEApp& app)
{
    RaiseCorrectionRequest(app, kRequestRecompute);
    app.m_deviceLink.TellNotConnectedAfterHandlers();
}
