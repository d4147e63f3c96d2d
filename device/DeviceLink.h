#pragma once
// CDeviceLink: what one connection to the processor is. It owns the three
// transports and the connection kind, lock B (one device exchange at a time),
// the command log, and the ASCII and binary senders with their reactions to a
// transport failure. The application object holds one and installs it as the
// process's current link, through which the command layer exchanges.

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

#include "device/BinaryFrame.h"
#include "device/ConnectionWindow.h"
#include "device/EthernetPort.h"
#include "device/SerialPort.h"
#include "device/USBHIDPort.h"
#include "device/UiThreadCaller.h"
#include "framework/StdioFile.h"
#include "framework/String.h"
#include "framework/Sync.h"

// Connection kinds.
constexpr int kConnectSerial = 0;
constexpr int kConnectEthernet = 1;
constexpr int kConnectUsbHid = 2;
constexpr int kConnectNone = -1;

class CDeviceLink {
public:
    // The window that takes part in a transport failure (drops the connection,
    // offers the connection dialog); asked at the time of the failure, as the
    // window changes while the program runs. Null: nothing is shown.
    using ConnectionWindowHook = std::function<IConnectionWindow*()>;

    CDeviceLink() = default;
    CDeviceLink(const CDeviceLink&) = delete;
    CDeviceLink& operator=(const CDeviceLink&) = delete;

    void SetConnectionWindowHook(ConnectionWindowHook hook);
    // The hook's window; null without a hook.
    IConnectionWindow* GetConnectionWindow() const;

    // --- lock B: one device exchange ------------------------------------------
    void LockDevice();
    // Enters lock B only when it is free at once; true when entered.
    bool TryLockDevice();
    void UnlockDevice();
    // The program is closing: every later exchange fails at once with
    // CMD_NOT_CONNECTED, without waiting for lock B or asking anything.
    void StopExchanges();
    // Sets the connection kind to none and closes the transport of `kind`
    // (any other kind: none), inside lock B: an exchange another thread runs
    // on that transport ends first, and the next one finds no connection.
    void CloseTransport(int kind);
    // Whether the transport of the connection kind is open.
    bool IsConnectionOpen() const;

    // --- command log ---------------------------------------------------------
    // Appends "[h:m:s] text" and a line end to the log at m_commandLogPath,
    // one line at a time whatever the thread. The text is as the device
    // exchanges it (code page 936 bytes); the file is UTF-8. A log that
    // cannot be opened drops the line silently.
    void AppendCommandLog(const char* text);
    // The same for a text of the program.
    void AppendCommandLog(const wchar_t* text);
    // The general log path without a device code (or with an empty one), the
    // per-device path with one; creates the missing folders on the way.
    CString BuildCommandLogPath(LPCTSTR deviceCode = nullptr);
    // Changes m_commandLogPath under the log's lock: another thread may be
    // appending.
    void SetCommandLogPath(const CString& path);
    // While a hold lasts, the log stays open between lines (opened again when
    // the path changes) instead of being opened and closed for each line; a
    // burst of exchanges holds it. Every line is in the file when appended.
    void HoldCommandLog();
    void ReleaseCommandLog();

    // --- ASCII senders -------------------------------------------------------
    // `values` is the caller's value buffer: the first `count` slots are sent
    // and the reply's values (or string bytes) come back into it, never past
    // its end. Results are the result words of device/ResultWords.h.

    // A transport failure inside a handler of the user-interface thread ends
    // that operation's exchanges: until that handler invocation has
    // returned, every sender it calls fails at once with the same result
    // word. Other handlers (also those a modal loop runs inside it) exchange.
    // A WorkOperation (below) is such an operation on another thread.
    // The operation's first failure is told whichever sender met it: the
    // text and binary senders drop the connection and show the connection
    // dialog, every other sender asks whether to reconnect.

    // The main sender. Slots are set to 0 once sent. A transport failure asks
    // whether to reconnect, once per operation; outside one (another
    // thread's other work, start-up) at each failure.
    int SendDeviceCommand(const char* code, std::span<int> values, unsigned count, int board,
                          unsigned char xyFlag, unsigned char blockFlag);
    // "<" + text + ">" to the system board; serial and Ethernet only. A
    // transport failure disconnects and shows the connection dialog.
    int SendTextCommand(const char* text, std::span<int> values);
    // The next three ask on a transport failure only inside an operation;
    // outside one they only report it to their caller.
    // A complete frame; the reply bytes as received, empty on any failure.
    std::vector<char> SendFrameGetReply(const char* frame, size_t length);
    // A complete frame; the reply split into text fields (none kept when
    // `fields` is null).
    int SendRawCommand(const char* frame, std::vector<CString>* fields);
    // Address types 2 (X), 3 (Y), 8 (B); slots are not cleared.
    int SendAddressedCommand(const char* code, std::span<int> values, unsigned count, int board, int addressType);
    // Message box with an OK button; "ErrorMsg" shows the communication
    // error string instead, or, with no connection open, what
    // TellNotConnected shows. Nothing is shown while the running operation's
    // exchanges fail because one of them lost the link (that failure was
    // told), nor while the program closes.
    void ShowCommandError(CString text);
    // Whether the running operation's exchanges fail because one of them
    // lost the link (told already), or the program closes: what fails for
    // that reason says nothing more.
    bool OperationLostLink() const { return FailureWithoutExchange() != 0; }
    // A failed command is the link's to tell when the running operation lost
    // the link (the reconnect question told it) or no connection is open
    // (told here, once for the operation): true then, and the caller says
    // nothing more; false leaves the telling to the caller.
    bool TellLinkFailure();
    // Tells the operator that an edit cannot reach the processor because no
    // connection is open: once for each operation of the user-interface
    // thread (a drag, a key, a command), whatever number of frames it had.
    void TellNotConnected();
    // The same for an edit another thread is to send (the warp tables): told
    // when no connection is open, once the running operation has ended, so
    // that no box opens inside the caller's locks.
    void TellNotConnectedAfterHandlers();

    // While a QuestionAfterScope lives on the user-interface thread, the
    // reconnect question waits for its end: the scope's owner holds a lock
    // another thread needs (the correction lock over a refill), and a modal
    // question must not keep it. The operation's exchanges fail unsent as
    // ever once one is lost.
    class QuestionAfterScope {
    public:
        explicit QuestionAfterScope(CDeviceLink& link);
        ~QuestionAfterScope();
        QuestionAfterScope(const QuestionAfterScope&) = delete;
        QuestionAfterScope& operator=(const QuestionAfterScope&) = delete;

    private:
        CDeviceLink& m_link;
    };

    // Work another thread does for one request of the operator (the
    // warp-generation thread's pass over an edit) is one operation while a
    // WorkOperation lives on that thread: its first transport failure is
    // told as the sender tells it, and every later exchange of that work
    // fails unsent with the same word, so nothing the request started
    // overrides the operator's answer; the next request asks again. On the
    // user-interface thread, whose operations are its handlers, it changes
    // nothing.
    class WorkOperation {
    public:
        explicit WorkOperation(CDeviceLink& link);
        ~WorkOperation();
        WorkOperation(const WorkOperation&) = delete;
        WorkOperation& operator=(const WorkOperation&) = delete;

    private:
        friend class CDeviceLink;
        CDeviceLink& m_link;
        WorkOperation* m_outer;
        // The failure word of its first lost exchange; 0 while none.
        int m_failure = 0;
    };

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

    CSerialPort m_serialPort;
    CEthernetPort m_ethernetPort;
    CUSBHIDPort m_usbPort;
    int m_connectKind = kConnectNone;
    CCriticalSection m_deviceLock;
    // Changed through SetCommandLogPath once exchanges may run.
    CString m_commandLogPath;
    // The thread that created the link (the user-interface thread), where
    // the failure reactions show their windows.
    CUiThreadCaller m_uiThread;

private:
    // Writes one line to the held log, opening it when needed; false when it
    // cannot be opened.
    bool AppendToHeldLog(const CString& line);

    // The result word a sender returns without exchanging: the program is
    // closing, or the running operation (of the user-interface thread, or
    // this thread's work) has already lost an exchange; 0 when the exchange
    // may run.
    int FailureWithoutExchange() const;
    // This thread's innermost WorkOperation on this link; null on the
    // user-interface thread and outside one.
    WorkOperation* CurrentWork() const;
    // Records a transport failure of the running operation.
    void NoteTransportFailure(int result);
    // A sender's reaction to a transport failure, after lock B is released:
    // the failure is recorded, and the reconnect question asked when it is
    // the running operation's first; outside an operation only when
    // `outsideOperations`.
    void AskAfterTransportFailure(int result, bool outsideOperations);
    // One exchange on the transport of the connection kind; the caller holds
    // lock B. Any other kind gives `noKind`.
    int ExchangeOnConnection(const char* request, int length, unsigned char* reply, int capacity, int noKind);
    // The transport-failure reactions of the senders (after lock B is
    // released): ask first, or drop the connection at once. Called off the
    // user-interface thread, they run on that thread: the question waits for
    // its answer, the drop is queued once for any number of failures before
    // it runs. One question at a time, and none once the link is dropped;
    // OK drops the connection at once and connects again once the failed
    // operation has ended.
    void AskToReconnect();
    void DisconnectAndOfferConnection();

    ConnectionWindowHook m_connectionWindow;
    std::atomic<bool> m_disconnectPosted{false};
    std::atomic<bool> m_exchangesStopped{false};
    // User-interface thread only: the failure words of running operations
    // (one with none is not listed), and whether the reconnect question is
    // open.
    struct OperationFailure {
        unsigned long long operation;
        int result;
    };
    std::vector<OperationFailure> m_operationFailures;
    bool m_questionOpen = false;
    // A reconnection waits for its operation to end.
    bool m_reconnectQueued = false;
    // Open QuestionAfterScopes, and whether a question waits for them.
    int m_questionDeferrals = 0;
    bool m_questionWaiting = false;
    // The operation last told that no connection is open.
    unsigned long long m_toldNotConnected = 0;
    // The log's lock, held while a line is appended: lines come from any
    // thread, and two appends through handles of their own would both write
    // at the same end of the file, one line over the other. Then the held
    // log: hold count, the open file and its path.
    std::mutex m_logLock;
    int m_logHolds = 0;
    CStdioFile m_heldLog;
    CString m_heldLogPath;
};

// The link of the running program (or test): the one last installed and not
// yet taken back; null without one. Any thread may ask.
// Keeps the link's command log open while it lives.
class CommandLogHold {
public:
    explicit CommandLogHold(CDeviceLink& link) : m_link(link) { m_link.HoldCommandLog(); }
    ~CommandLogHold() { m_link.ReleaseCommandLog(); }
    CommandLogHold(const CommandLogHold&) = delete;
    CommandLogHold& operator=(const CommandLogHold&) = delete;

private:
    CDeviceLink& m_link;
};

CDeviceLink* CurrentDeviceLink();
// Installs `link` (null: none) as the current link; returns the one it
// replaces, for its owner to put back.
CDeviceLink* SetCurrentDeviceLink(CDeviceLink* link);
