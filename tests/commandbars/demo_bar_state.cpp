/*
 * Times saving and loading of command bar state through a temporary INI profile. It builds a
 * hidden frame with docked tool bars, measures both operations, then measures them again with a
 * site that no longer accepts the customize command. The saved sections are read back for the size
 * of the controls before the results are printed and the profile is deleted.
 */
#include "demo_bar_state.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "framework/FrameWnd.h"
#include "framework/WinApp.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/ToolBar.h"

namespace {

constexpr int kBars = 20;
constexpr int kButtonsPerBar = 50;
constexpr UINT kCustomizeCommand = 35001;

// A frame whose collection keeps the bars' controls (it handles the
// customize command).
class BenchmarkFrame : public CFrameWnd {
public:
    // The window goes first, while the collection attached to it is still alive. Both checks
    // matter when Create failed, because then neither exists.
    ~BenchmarkFrame() override
    {
        if (m_hWnd)
            DestroyWindow();
        if (m_pCommandBars)
            m_pCommandBars->InternalRelease();
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // TRUE for code 0 reports the command as handled. With m_bCustomize off the question goes
        // to the base class, which has no handler for it here.
        if (nID == kCustomizeCommand && nCode == 0 && m_bCustomize)
            return TRUE;
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    CKTKCommandBarsCollection* m_pCommandBars = nullptr;
    BOOL m_bCustomize = TRUE;
};

LONGLONG FileSize(const CString& strPath)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(strPath, GetFileExInfoStandard, &data))
        return 0;
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 give 4294967301.
    return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

} // namespace

void BenchmarkBarState(CKTKPaintManager* pLook, int nRuns, const DemoMedian& median)
{
    wchar_t szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    const CString strProfile = CString(szTemp) + L"commandbars_demo_state.ini";
    ::DeleteFileW(strProfile);
    CWinApp app(L"Command Bars Demo State");
    // The old name is released with free, so its replacement comes from _wcsdup, which allocates
    // with malloc. The profile calls then use the temporary file.
    free(const_cast<LPWSTR>(app.m_pszProfileName));
    app.m_pszProfileName = _wcsdup(strProfile);

    BenchmarkFrame frame;
    if (!frame.Create(nullptr, L"Bar state", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 800)))
        return;
    frame.m_pCommandBars = new CKTKCommandBarsCollection;
    // Takes a reference for the collection, so that the caller keeps its own.
    pLook->InternalAddRef();
    frame.m_pCommandBars->SetPaintManager(pLook);
    frame.m_pCommandBars->SetSite(&frame);
    frame.m_pCommandBars->CreateDockBars();
    for (int nBar = 0; nBar < kBars; nBar++) {
        auto* pBar = new CKTKToolBar(frame.m_pCommandBars);
        pBar->SetBarID(1000 + nBar);
        CString strTitle;
        strTitle.Format(L"Bar %d", nBar);
        pBar->SetTitle(strTitle);
        frame.m_pCommandBars->AddCommandBar(pBar);
        // Ids run on from bar to bar without overlap: button 7 of bar 3 gets 20000 + 150 + 7 =
        // 20157.
        for (int i = 0; i < kButtonsPerBar; i++)
            pBar->GetControls()->AddByType(ktkControlButton, 20000 + nBar * kButtonsPerBar + i)->SetCaption(L"Button");
        // Deals the bars out in turn, five to each of the four dock positions.
        frame.m_pCommandBars->DockCommandBar(pBar, nBar % 4);
    }

    // Saving must come first, since the load below reads the section it writes. The medians are in
    // microseconds; the output divides them by 1000.
    const double save = median(nRuns, 1, [&] { frame.m_pCommandBars->SaveBarState(L"Demo"); });
    const double load = median(nRuns, 1, [&] { frame.m_pCommandBars->LoadBarState(L"Demo", TRUE); });
    // The profile's part alone: a site that keeps no saved controls.
    frame.m_bCustomize = FALSE;
    // The site is set again after the flag has changed, so that the collection meets the new
    // answer.
    frame.m_pCommandBars->SetSite(&frame);
    const double saveLayout = median(nRuns, 1, [&] { frame.m_pCommandBars->SaveBarState(L"Layout"); });
    const double loadLayout = median(nRuns, 1, [&] { frame.m_pCommandBars->LoadBarState(L"Layout", TRUE); });
    LONGLONG nBytes = 0;
    // The controls are either in a file named by the profile or in the profile itself as text.
    // Text counts two characters to a byte, so 3000 characters are reported as 1500 bytes.
    if (app.GetProfileInt(L"Demo-Controls", L"LoadFromFile", 0))
        nBytes = FileSize(app.GetProfileString(L"Demo-Controls", L"Controls"));
    else
        nBytes = app.GetProfileString(L"Demo-Controls", L"Controls").GetLength() / 2;
    std::printf("SaveBarState, LoadBarState of %d bars x %d controls: median %.2f ms, %.2f ms over %d runs; "
                "saved controls %lld bytes\n",
                kBars, kButtonsPerBar, save / 1000.0, load / 1000.0, nRuns, nBytes);
    std::printf("the same without saved controls (bar and dock-bar sections only): median %.2f ms, %.2f ms\n",
                saveLayout / 1000.0, loadLayout / 1000.0);
    ::DeleteFileW(strProfile);
}
