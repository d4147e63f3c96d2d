#pragma once
// CQUADRELLEApp: the program's one application object. It owns every piece
// of state that more than one window or thread shares: the grid parameters
// and per-channel correction grids, the device link (transports, connection
// kind, lock B, command log and senders), the device-state block, lock A,
// the correction request that drives the warp-generation thread and the
// crash handler. The link's names are kept here as forwarders, so callers
// reach the senders, the transports and lock B through the application.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "cef/CefApp.h"
#include "core/AppHighlightLink.h"
#include "core/CrashHandler.h"
#include "core/DeviceState.h"
#include "core/ScratchPoints.h"
#include "device/DeviceLink.h"
#include "framework/GeometryTypes.h"
#include "framework/StdioFile.h"
#include "framework/String.h"
#include "framework/Sync.h"
#include "framework/WinApp.h"
#include "geometry/DoublePoint.h"
#include "geometry/DoublePointArray.h"
#include "geometry/GeometryEditSettings.h"
#include "geometry/GridParams.h"

class CT610MainDlg;
class CSplitWindowDlg;

// Correction requests to the warp-generation thread.
constexpr uint8_t kRequestIdle = 0;
constexpr uint8_t kRequestRecompute = 1;
constexpr uint8_t kRequestStop = 2;
constexpr uint8_t kRequestFull = 3;

constexpr int kDriverVersionSlots = 10;
// Points of each of the two large buffers of the multi-point geometry code.
constexpr size_t kScratchPointCount = 2344875;

class CQUADRELLEApp : public CWinApp {
public:
    CQUADRELLEApp();
    ~CQUADRELLEApp() override;

    CQUADRELLEApp(const CQUADRELLEApp&) = delete;
    CQUADRELLEApp& operator=(const CQUADRELLEApp&) = delete;

    // Start-up; always FALSE, so the program ends when its window closes.
    BOOL InitInstance() override;
    int ExitInstance() override;

    // --- grid parameters and grids ---------------------------------------
    CSize GetInputResolution() const;
    // (columns, rows) of the geometry grid.
    CSize GetGridSize() const;
    // (columns, rows) of the multi-point grid.
    CSize GetMultiPointGridSize() const;
    // Pixel position of a grid point: column x input width / (columns - 1),
    // row x input height / (rows - 1).
    DoublePoint GridPointToPixel(int column, int row) const;
    DoublePoint MultiPointToPixel(int column, int row) const;
    // Deletes every grid and empties the grid-file path.
    void ResetGridTables();
    void FreeGridTables();
    // Sets every point of every grid present in the four tables to (0, 0).
    void ClearAllGrids();
    // Every empty entry of the four tables now stands for a plane of these
    // parameters' size (the multi-point table's own size): regular points
    // (GridPointToPixel / MultiPointToPixel of the parameters) or every point
    // (0, 0). GridPlane makes such a plane when it is first asked for, so a
    // run keeps only the planes it uses; FreeGridTables ends this.
    void DeferGridPlanes(const GridParams& params, bool regular);
    // The channel's plane of one of the four tables (m_fourPointGrids,
    // m_curveGrids, m_densityGrids, m_multiPointGrids), made if it stands
    // deferred; null for a channel outside the tables or an empty entry with
    // nothing deferred. Any thread may ask.
    CDoublePointArray* GridPlane(CDoublePointArray** table, int channel);
    // Reads one line of a geometry grid file into `line`. An empty line, or
    // one with any character but white space, digits, '-', '.', 'e' and 'E',
    // throws the archive cause CArchiveException::badSchema (an int).
    void ReadGridNumberLine(CStdioFile& file, CString& line);
    // Writes the record and the first channel's four planes as a geometry
    // grid file (core/GridFile.cpp), whole or not at all: a file that cannot
    // be written keeps its earlier contents, and the operator is told.
    void SaveGridFile(const CString& path, const GridParams& record);
    // Reads a geometry grid file into the record and rebuilds every plane
    // with the first channel's planes from the file. A file that cannot be
    // opened, or a bad one (with its message), changes nothing and gives false;
    // so does one whose multi-point section holds a coordinate no board's
    // flash can store, which the writer never writes.
    bool LoadGridFile(const CString& path, GridParams* record);

    // The wall layout page of the running outer main window.
    CSplitWindowDlg* GetSplitWindowDlg();

    // --- device state ------------------------------------------------------
    // True when any of the first 200 input presence words is non-zero.
    bool AnyChannelEnabled() const;

    // --- start-up helpers ----------------------------------------------------
    virtual bool IsUserAdministrator();
    // The process's handlers, then those of the calling thread.
    virtual void InstallCrashHandlers();
    // The program's skin, read from its own resources (see SetSkinLoader).
    virtual void LoadSkin();

    // --- locks (lock A: correction state; lock B: one device exchange) -------
    // A thread holding lock A may take lock B, never the other way round.
    void LockCorrection();
    void UnlockCorrection();
    void LockDevice() { m_deviceLink.LockDevice(); }
    bool TryLockDevice() { return m_deviceLink.TryLockDevice(); }
    void UnlockDevice() { m_deviceLink.UnlockDevice(); }

    // --- the device link's command log and senders (device/DeviceLink.h) ---
    void AppendCommandLog(const char* text) { m_deviceLink.AppendCommandLog(text); }
    void AppendCommandLog(const wchar_t* text) { m_deviceLink.AppendCommandLog(text); }
    CString BuildCommandLogPath(LPCTSTR deviceCode = nullptr) { return m_deviceLink.BuildCommandLogPath(deviceCode); }
    int SendDeviceCommand(const char* code, std::span<int> values, unsigned count, int board,
                          unsigned char xyFlag, unsigned char blockFlag)
    {
        return m_deviceLink.SendDeviceCommand(code, values, count, board, xyFlag, blockFlag);
    }
    int SendTextCommand(const char* text, std::span<int> values) { return m_deviceLink.SendTextCommand(text, values); }
    std::vector<char> SendFrameGetReply(const char* frame, size_t length)
    {
        return m_deviceLink.SendFrameGetReply(frame, length);
    }
    int SendRawCommand(const char* frame, std::vector<CString>* fields)
    {
        return m_deviceLink.SendRawCommand(frame, fields);
    }
    int SendAddressedCommand(const char* code, std::span<int> values, unsigned count, int board, int addressType)
    {
        return m_deviceLink.SendAddressedCommand(code, values, count, board, addressType);
    }
    void ShowCommandError(CString text) { m_deviceLink.ShowCommandError(text); }
    void SerializeBinaryFrame(BinaryFrame& frame, unsigned char* out, int* length)
    {
        m_deviceLink.SerializeBinaryFrame(frame, out, length);
    }
    bool ParseBinaryFrame(BinaryFrame* frame, const unsigned char* bytes, int count)
    {
        return m_deviceLink.ParseBinaryFrame(frame, bytes, count);
    }
    int SendBinaryCommand(unsigned char code, unsigned int address, void* data, unsigned short length, int board)
    {
        return m_deviceLink.SendBinaryCommand(code, address, data, length, board);
    }
    int SendBinaryCommand(unsigned char code, unsigned int address, void* data, unsigned short length, int board,
                          size_t capacity)
    {
        return m_deviceLink.SendBinaryCommand(code, address, data, length, board, capacity);
    }

    ULONG_PTR m_gdiplusToken = 0;
    CString m_gridFilePath;
    CString m_driverVersions[kDriverVersionSlots];
    GridParams m_gridParams;
    GridParams m_builtGridParams;
    CDoublePointArray* m_fourPointGrids[kChannelTableSize] = {};
    CDoublePointArray* m_curveGrids[kChannelTableSize] = {};
    CDoublePointArray* m_densityGrids[kChannelTableSize] = {};
    CDoublePointArray* m_multiPointGrids[kChannelTableSize] = {};
    // Read them through GridPlane: an empty entry may stand for a plane.
    GeometryEditSettings m_editSettings;
    int m_gw4pFirstValue = 0;
    CDoublePointArray* m_pRegularGrid = nullptr;
    int m_currentChannel = 0;
    // Not owned.
    CWinThread* m_pCorrectionThread = nullptr;
    int m_warpChannel = 0;
    // The connection; installed as the current link while this object lives.
    CDeviceLink m_deviceLink;
    CSerialPort& m_serialPort = m_deviceLink.m_serialPort;
    CEthernetPort& m_ethernetPort = m_deviceLink.m_ethernetPort;
    CUSBHIDPort& m_usbPort = m_deviceLink.m_usbPort;
    int& m_connectKind = m_deviceLink.m_connectKind;
    DeviceState m_deviceState;
    CCriticalSection m_correctionLock;
    CCriticalSection& m_deviceLock = m_deviceLink.m_deviceLock;
    uint8_t m_correctionRequest = kRequestIdle;
    uint8_t m_requestOption = 0;
    // Set under lock A by each device initialisation: the processor now
    // connected may hold any warp table, so the warp-generation thread
    // forgets the planes it last sent before its next comparison.
    bool m_forgetSentWarpPlanes = false;
    // Set by the correction window's pause check box under lock A; the
    // warp-generation thread starts no new pass while it is set, so a pause
    // never catches it inside a device exchange.
    bool m_correctionPaused = false;
    // 1 geometry correction, any other value multi-point correction.
    int m_correctionMode = 1;
    std::vector<int> m_channelFlags;
    CString& m_commandLogPath = m_deviceLink.m_commandLogPath;
    // Read by the correction window and geometry pages as the model code.
    uint32_t m_deviceModelWord = 0;
    // The two point buffers of the multi-point geometry code, allocated when
    // it first asks for them.
    CScratchPoints m_scratchPointsA{kScratchPointCount};
    CScratchPoints m_scratchPointsB{kScratchPointCount};
    // The browser application object: open browser dialogs and the pages'
    // data (set at start-up; the browser library ends with this object).
    CefRefPtr<CefApp> m_browserApp;
    CCrashHandler m_crashHandler;
    // Installed as the grid-point highlighter's link while this object lives.
    CAppHighlightLink m_highlightLink{*this};
    // The running outer main window; not owned.
    CT610MainDlg* m_pMainDlg = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Resumes the warp-generation thread so that it can see the stop
    // request; a handle to wait on it (null without a thread).
    HANDLE ResumeCorrectionThread();

    // The current link before this object installed its own.
    CDeviceLink* m_pPreviousLink = nullptr;
    // What an empty table entry stands for (DeferGridPlanes).
    enum class DeferredPlane { None, Regular, Zero };
    DeferredPlane m_deferredPlane = DeferredPlane::None;
    GridParams m_deferredPlaneParams;
    // Held only while a deferred plane is looked for or made.
    CCriticalSection m_deferredPlaneLock;
};

// The application object of the running program (or test).
CQUADRELLEApp* GetQuadrelleApp();

// Start-up runs the program's outer main window modally through this; the
// program installs it (the application object knows no window class).
using MainWindowRunner = void (*)(CQUADRELLEApp& app);
void SetMainWindowRunner(MainWindowRunner runner);
// Start-up creates the browser application object through this; the program
// installs it (the browser pages sit above this layer).
using BrowserAppFactory = CefRefPtr<CefApp> (*)();
void SetBrowserAppFactory(BrowserAppFactory factory);
// Start-up's skin step hands the program's module to this; the program
// installs it (the skin sits above this layer).
using SkinLoader = void (*)(HINSTANCE instance);
void SetSkinLoader(SkinLoader loader);
