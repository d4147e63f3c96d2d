#include "geometrypages/WarpGeneration.h"

#include "core/QUADRELLEApp.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/WarpUpload.h"

std::atomic<HWND> theCorrectionDlg{nullptr};

namespace {
constexpr DWORD kPollIntervalMs = 10;
}

UINT WarpGenerationThreadProc(LPVOID)
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    CWarpUploader uploader(app);
    for (;;) {
        uint8_t request = kRequestIdle;
        uint8_t option = 0;
        bool paused = false;
        bool identified = false;
        {
            CorrectionLock lock(app);
            request = app.m_correctionRequest;
            option = app.m_requestOption;
            paused = app.m_correctionPaused;
            identified = app.m_deviceState.deviceId != 0;
        }
        if (request == kRequestStop)
            return 0;
        // A pause takes effect here, between passes, never inside an
        // exchange; a request waiting for a processor does not spin.
        if (request == kRequestIdle || paused || !identified) {
            ::Sleep(kPollIntervalMs);
            continue;
        }
        // A pass serves the operator's request: once it has told a lost
        // link, its remaining frames fail unsent, whatever the answer was.
        CDeviceLink::WorkOperation operation(app.m_deviceLink);
        uploader.ServeRequest(request, option);
    }
}
