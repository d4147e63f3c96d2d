#include "core/QUADRELLEApp.h"

#include "device/ConnectionWindow.h"
#include "device/LinkTimings.h"
#include "framework/Exceptions.h"

namespace {

// Input presence words AnyChannelEnabled looks at.
constexpr int kEnabledCheckSlots = 200;

// True once the thread has ended (or there is none); closes the handle.
bool WaitForThreadEnd(HANDLE thread, DWORD waitMs)
{
    if (!thread)
        return true;
    const bool ended = ::WaitForSingleObject(thread, waitMs) == WAIT_OBJECT_0;
    ::CloseHandle(thread);
    return ended;
}

template <typename Table>
void ForEachGrid(Table& table, auto&& action)
{
    for (CDoublePointArray*& grid : table)
        action(grid);
}

} // namespace

CQUADRELLEApp* GetQuadrelleApp()
{
    return dynamic_cast<CQUADRELLEApp*>(AfxGetApp());
}

CQUADRELLEApp::CQUADRELLEApp() : CWinApp(nullptr)
{
    ResetGridTables();
    // The senders reach the correction window, once there is one, as the
    // main window.
    m_deviceLink.SetConnectionWindowHook([this] { return dynamic_cast<IConnectionWindow*>(m_pMainWnd); });
    m_pPreviousLink = SetCurrentDeviceLink(&m_deviceLink);
    TheGridPointHighlighter().SetLink(&m_highlightLink);
}

CQUADRELLEApp::~CQUADRELLEApp()
{
    TheGridPointHighlighter().SetLink(nullptr);
    if (m_browserApp)
        CefShutdown();
    const HANDLE thread = ResumeCorrectionThread();
    LockCorrection();
    m_correctionRequest = kRequestStop;
    UnlockCorrection();
    // The grids and the links go only once the warp-generation thread has
    // ended, so an upload under way finishes first. A thread that does not
    // end in time keeps its grids until the process is gone, and its
    // transport is left open: only the connection kind is cleared (after
    // the exchange it may be in), so it starts no further exchange.
    if (WaitForThreadEnd(thread, DeviceLinkTimings().warpThreadStopWaitMs)) {
        for (int kind : {kConnectSerial, kConnectEthernet, kConnectUsbHid})
            m_deviceLink.CloseTransport(kind);
        FreeGridTables();
    } else {
        m_deviceLink.CloseTransport(kConnectNone);
    }
    if (CurrentDeviceLink() == &m_deviceLink)
        SetCurrentDeviceLink(m_pPreviousLink);
}

HANDLE CQUADRELLEApp::ResumeCorrectionThread()
{
    if (!m_pCorrectionThread)
        return nullptr;
    // The duplicate stays valid when the thread object deletes itself on
    // leaving.
    HANDLE thread = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), m_pCorrectionThread->m_hThread, ::GetCurrentProcess(), &thread,
                      SYNCHRONIZE, FALSE, 0);
    m_pCorrectionThread->ResumeThread();
    return thread;
}

int CQUADRELLEApp::ExitInstance()
{
    // The base answers the last message's wParam, which after the main
    // window's modal loop is whatever that loop handled last (2, the cancel
    // command, when the window was closed). The program ends normally only
    // this way, so it reports success.
    CWinApp::ExitInstance();
    return 0;
}

CSize CQUADRELLEApp::GetInputResolution() const
{
    return CSize(m_gridParams.inputWidth, m_gridParams.inputHeight);
}

CSize CQUADRELLEApp::GetGridSize() const
{
    return CSize(m_gridParams.columns, m_gridParams.rows);
}

CSize CQUADRELLEApp::GetMultiPointGridSize() const
{
    return CSize(m_gridParams.multiPointColumns, m_gridParams.multiPointRows);
}

DoublePoint CQUADRELLEApp::GridPointToPixel(int column, int row) const
{
    return DoublePoint(static_cast<double>(column) * m_gridParams.inputWidth / (m_gridParams.columns - 1),
                       static_cast<double>(row) * m_gridParams.inputHeight / (m_gridParams.rows - 1));
}

DoublePoint CQUADRELLEApp::MultiPointToPixel(int column, int row) const
{
    return DoublePoint(static_cast<double>(column) * m_gridParams.inputWidth / (m_gridParams.multiPointColumns - 1),
                       static_cast<double>(row) * m_gridParams.inputHeight / (m_gridParams.multiPointRows - 1));
}

void CQUADRELLEApp::ResetGridTables()
{
    FreeGridTables();
    m_gridFilePath.Empty();
}

void CQUADRELLEApp::FreeGridTables()
{
    CSingleLock lock(&m_deferredPlaneLock, TRUE);
    m_deferredPlane = DeferredPlane::None;
    auto free = [](CDoublePointArray*& grid) {
        delete grid;
        grid = nullptr;
    };
    ForEachGrid(m_fourPointGrids, free);
    ForEachGrid(m_curveGrids, free);
    ForEachGrid(m_densityGrids, free);
    ForEachGrid(m_multiPointGrids, free);
    free(m_pRegularGrid);
}

void CQUADRELLEApp::ClearAllGrids()
{
    CSingleLock lock(&m_deferredPlaneLock, TRUE);
    auto clear = [](CDoublePointArray*& grid) {
        if (grid)
            grid->ClearPoints();
    };
    ForEachGrid(m_fourPointGrids, clear);
    ForEachGrid(m_curveGrids, clear);
    ForEachGrid(m_densityGrids, clear);
    ForEachGrid(m_multiPointGrids, clear);
    if (m_deferredPlane != DeferredPlane::None)
        m_deferredPlane = DeferredPlane::Zero;
}

void CQUADRELLEApp::DeferGridPlanes(const GridParams& params, bool regular)
{
    CSingleLock lock(&m_deferredPlaneLock, TRUE);
    m_deferredPlane = regular ? DeferredPlane::Regular : DeferredPlane::Zero;
    m_deferredPlaneParams = params;
}

CDoublePointArray* CQUADRELLEApp::GridPlane(CDoublePointArray** table, int channel)
{
    if (channel < 0 || channel >= kChannelTableSize)
        return nullptr;
    CSingleLock lock(&m_deferredPlaneLock, TRUE);
    CDoublePointArray*& plane = table[channel];
    if (plane || m_deferredPlane == DeferredPlane::None)
        return plane;
    const GridParams& params = m_deferredPlaneParams;
    const bool multiPoint = table == m_multiPointGrids;
    const int columns = multiPoint ? params.multiPointColumns : params.columns;
    const int rows = multiPoint ? params.multiPointRows : params.rows;
    plane = new CDoublePointArray(columns, rows);
    if (m_deferredPlane == DeferredPlane::Regular)
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j)
                plane->GetPoint(i, j) = DoublePoint(static_cast<double>(i) * params.inputWidth / (columns - 1),
                                                    static_cast<double>(j) * params.inputHeight / (rows - 1));
    return plane;
}

void CQUADRELLEApp::ReadGridNumberLine(CStdioFile& file, CString& line)
{
    line.Empty();
    file.ReadString(line);
    if (line.IsEmpty())
        throw static_cast<int>(CArchiveException::badSchema);
    for (int i = 0; i < line.GetLength(); ++i) {
        const wchar_t ch = line[i];
        const bool space = ch == L' ' || (ch >= L'\t' && ch <= L'\r');
        const bool number = (ch >= L'0' && ch <= L'9') || ch == L'-' || ch == L'.' || ch == L'e' || ch == L'E';
        if (!space && !number)
            throw static_cast<int>(CArchiveException::badSchema);
    }
}

bool CQUADRELLEApp::AnyChannelEnabled() const
{
    for (int i = 0; i < kEnabledCheckSlots; ++i) {
        if (m_deviceState.inputPresent[i] != 0)
            return true;
    }
    return false;
}

void CQUADRELLEApp::LockCorrection()
{
    m_correctionLock.Lock();
}

void CQUADRELLEApp::UnlockCorrection()
{
    m_correctionLock.Unlock();
}

