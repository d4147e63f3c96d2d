#pragma once
// CQUADRELLEApp: the program's one application object. It owns every piece
// of state that more than one window or thread shares: the grid parameters
// and per-channel correction grids, the transports and the connection kind,
// the device-state block, the two locks, the correction request that drives
// the warp-generation thread and the command-log path. It also holds the
// device senders: every ASCII and binary exchange with the processor goes
// through it, one at a time under the device lock.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/AppHighlightLink.h"
#include "core/CrashHandler.h"
#include "core/DeviceState.h"
#include "device/BinaryFrame.h"
#include "device/EthernetPort.h"
#include "device/SerialPort.h"
#include "device/USBHIDPort.h"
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

// Connection kinds.
constexpr int kConnectSerial = 0;
constexpr int kConnectEthernet = 1;
constexpr int kConnectUsbHid = 2;
constexpr int kConnectNone = -1;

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
    // Reads one line of a geometry grid file into `line`. An empty line, or
    // one with any character but white space, digits, '-', '.', 'e' and 'E',
    // throws the archive cause CArchiveException::badSchema (an int).
    void ReadGridNumberLine(CStdioFile& file, CString& line);

    // The wall layout page of the running outer main window.
    CSplitWindowDlg* GetSplitWindowDlg();

    // --- device state ------------------------------------------------------
    // True when any of the first 200 input presence words is non-zero.
    bool AnyChannelEnabled() const;

    // --- start-up helpers ----------------------------------------------------
    virtual bool IsUserAdministrator();
    // The process's handlers, then those of the calling thread.
    virtual void InstallCrashHandlers();

    // --- locks (lock A: correction state; lock B: one device exchange) -------
    // A thread holding lock A may take lock B, never the other way round.
    void LockCorrection();
    void UnlockCorrection();
    void LockDevice();
    void UnlockDevice();

    // --- command log ---------------------------------------------------------
    // Appends "[h:m:s] text" and a line end to the log at m_commandLogPath.
    // The text is as the device exchanges it (code page 936 bytes); the file
    // is UTF-8. A log that cannot be opened drops the line silently.
    void AppendCommandLog(const char* text);
    // The same for a text of the program.
    void AppendCommandLog(const wchar_t* text);
    // The general log path without a device code (or with an empty one), the
    // per-device path with one; creates the missing folders on the way.
    CString BuildCommandLogPath(LPCTSTR deviceCode = nullptr);

    // --- ASCII senders -------------------------------------------------------
    // `values` is the caller's value buffer: the first `count` slots are sent
    // and the reply's values (or string bytes) come back into it, never past
    // its end. Results are the result words of device/ResultWords.h.

    // The main sender. Slots are set to 0 once sent. A transport failure asks
    // whether to reconnect.
    int SendDeviceCommand(const char* code, std::span<int> values, unsigned count, int board,
                          unsigned char xyFlag, unsigned char blockFlag);
    // "<" + text + ">" to the system board; serial and Ethernet only. A
    // transport failure disconnects and shows the connection dialog.
    int SendTextCommand(const char* text, std::span<int> values);
    // A complete frame; the reply bytes as received, empty on any failure.
    std::vector<char> SendFrameGetReply(const char* frame, size_t length);
    // A complete frame; the reply split into text fields.
    int SendRawCommand(const char* frame, std::vector<CString>* fields);
    // Address types 2 (X), 3 (Y), 8 (B); slots are not cleared.
    int SendAddressedCommand(const char* code, std::span<int> values, unsigned count, int board, int addressType);
    // Message box with an OK button; "ErrorMsg" shows the communication
    // error string instead.
    void ShowCommandError(CString text);

    // --- binary exchange -----------------------------------------------------
    void SerializeBinaryFrame(BinaryFrame& frame, unsigned char* out, int* length);
    bool ParseBinaryFrame(BinaryFrame* frame, const unsigned char* bytes, int count);
    // Sends `length` bytes of `data` in a frame with `code` and `address`,
    // routed to `board`. The reply's payload comes back into `data`, which
    // holds `capacity` bytes (the first form: `length`); a longer reply gives
    // CMD_BAD_FRAME. On any failure `data` is left as it was.
    int SendBinaryCommand(unsigned char code, unsigned int address, void* data, unsigned short length, int board);
    int SendBinaryCommand(unsigned char code, unsigned int address, void* data, unsigned short length, int board,
                          size_t capacity);

    ULONG_PTR m_gdiplusToken = 0;
    CString m_gridFilePath;
    CString m_driverVersions[kDriverVersionSlots];
    GridParams m_gridParams;
    GridParams m_builtGridParams;
    CDoublePointArray* m_fourPointGrids[kChannelTableSize] = {};
    CDoublePointArray* m_curveGrids[kChannelTableSize] = {};
    CDoublePointArray* m_densityGrids[kChannelTableSize] = {};
    CDoublePointArray* m_multiPointGrids[kChannelTableSize] = {};
    GeometryEditSettings m_editSettings;
    int m_gw4pFirstValue = 0;
    CDoublePointArray* m_pRegularGrid = nullptr;
    int m_currentChannel = 0;
    // Not owned.
    CWinThread* m_pCorrectionThread = nullptr;
    int m_warpChannel = 0;
    CSerialPort m_serialPort;
    CEthernetPort m_ethernetPort;
    CUSBHIDPort m_usbPort;
    int m_connectKind = kConnectNone;
    DeviceState m_deviceState;
    CCriticalSection m_correctionLock;
    CCriticalSection m_deviceLock;
    uint8_t m_correctionRequest = kRequestIdle;
    uint8_t m_requestOption = 0;
    // 1 geometry correction, any other value multi-point correction.
    int m_correctionMode = 1;
    std::vector<int> m_channelFlags;
    CString m_commandLogPath;
    // Read by the correction window and geometry pages as the model code.
    uint32_t m_deviceModelWord = 0;
    std::vector<DoublePoint> m_scratchPointsA;
    std::vector<DoublePoint> m_scratchPointsB;
    CCrashHandler m_crashHandler;
    // Installed as the grid-point highlighter's link while this object lives.
    CAppHighlightLink m_highlightLink{*this};
    // The running outer main window; not owned.
    CT610MainDlg* m_pMainDlg = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Whether the transport of the connection kind is open.
    bool IsConnectionOpen() const;
    // One exchange on the transport of the connection kind; the caller holds
    // lock B. Any other kind gives `noKind`.
    int ExchangeOnConnection(const char* request, int length, unsigned char* reply, int capacity, int noKind);
    // The transport-failure reactions of the senders (after lock B is
    // released): ask first, or drop the connection at once.
    void AskToReconnect();
    void DisconnectAndOfferConnection();
    // Resumes the warp-generation thread so that it can see the stop
    // request; a handle to wait on it (null without a thread).
    HANDLE ResumeCorrectionThread();
};

// The application object of the running program (or test).
CQUADRELLEApp* GetQuadrelleApp();

// Start-up runs the program's outer main window modally through this; the
// program installs it (the application object knows no window class).
using MainWindowRunner = void (*)(CQUADRELLEApp& app);
void SetMainWindowRunner(MainWindowRunner runner);
