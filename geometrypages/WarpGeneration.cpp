#include "geometrypages/WarpGeneration.h"

#include "core/QUADRELLEApp.h"

namespace {
constexpr DWORD kPollIntervalMs = 10;
}

UINT WarpGenerationThreadProc(LPVOID)
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    for (;;) {
        app->LockCorrection();
        const uint8_t request = app->m_correctionRequest;
        app->UnlockCorrection();
        if (request == kRequestStop)
            return 0;
        ::Sleep(kPollIntervalMs);
    }
}
