// Times the program's start-up from outside and weighs it: a copy of the
// built program against a simulator on loopback, the administrator question
// answered with "No". Prints, from one run:
//   the time from start to the question, from the answer to the connected
//   main window (outputs listed, initialisation read to its last command),
//   and from the close to the end of the process;
//   the device initialisation's exchange count and time beside its floor,
//   as many round trips of a minimal exchange measured here on loopback;
//   the resident memory (working set) at the question, connected and idle,
//   and after every tab has been shown, beside Wine's notepad.
// Run by hand: scripts/wine-run build/tests/program/startup_benchmark.exe

#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "LoopbackAddress.h"
#include "OtherProcessWindows.h"
#include "ProgramCopy.h"
#include "ProgramWindows.h"
#include "RunningProgram.h"
#include "simulator.h"

namespace {

using namespace program_test;
using Clock = std::chrono::steady_clock;

const char* const kAddress = QUADRELLE_TEST_ADDRESS(171);
constexpr unsigned short kPort = 62452;
// The initialisation's last command: the connection dialog's network settings.
const char* const kLastInitialisationFrame = "<RNET>";
constexpr int kRoundTrips = 301;
constexpr DWORD kPollMs = 5;
constexpr DWORD kBoundMs = 60000;
// Quiet time before memory is read, and after each tab is shown.
constexpr DWORD kSettleMs = 2000;
constexpr DWORD kTabSettleMs = 700;

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double ResidentMegabytes(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(process, &counters, sizeof counters))
        return -1.0;
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

// Polls `find` until it gives a window; null after kBoundMs or when the
// program ends.
HWND Poll(const RunningProgram& program, const std::function<HWND()>& find)
{
    const auto start = Clock::now();
    while (Milliseconds(start, Clock::now()) < kBoundMs && !program.Ended()) {
        if (HWND found = find())
            return found;
        ::Sleep(kPollMs);
    }
    return nullptr;
}

// The median time of a minimal ASCII exchange on a connection of its own.
double MedianRoundTripMilliseconds()
{
    SOCKET link = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = ::htons(kPort);
    to.sin_addr.s_addr = ::inet_addr(kAddress);
    if (link == INVALID_SOCKET || ::connect(link, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        if (link != INVALID_SOCKET)
            ::closesocket(link);
        return -1.0;
    }
    const int noDelay = 1;
    ::setsockopt(link, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
    const std::string request = "<RDID>";
    std::vector<double> times;
    for (int i = 0; i < kRoundTrips; ++i) {
        const auto before = Clock::now();
        if (::send(link, request.data(), static_cast<int>(request.size()), 0) != static_cast<int>(request.size()))
            break;
        std::string reply;
        char chunk[256];
        while (reply.empty() || reply.back() != '>') {
            const int got = ::recv(link, chunk, sizeof chunk, 0);
            if (got <= 0)
                break;
            reply.append(chunk, got);
        }
        if (reply.empty() || reply.back() != '>')
            break;
        times.push_back(Milliseconds(before, Clock::now()));
    }
    ::closesocket(link);
    if (times.empty())
        return -1.0;
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// Wine's notepad, started, weighed once idle, and closed.
double NotepadMegabytes()
{
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    RunningProgram notepad;
    std::string problem;
    if (!notepad.Start(std::wstring(system) + L"\\notepad.exe", &problem)) {
        std::printf("notepad: %s\n", problem.c_str());
        return -1.0;
    }
    HWND window = Poll(notepad, [&] { return notepad.Find([](HWND w) { return ClassOf(w) == L"Notepad"; }); });
    if (!window)
        return -1.0;
    ::Sleep(kSettleMs);
    const double megabytes = ResidentMegabytes(notepad.Process());
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD exitCode = 0;
    notepad.WaitForExit(10000, &exitCode);
    return megabytes;
}


// Shows each tab of `tab` in turn, letting every page settle.
void VisitTabs(const RunningProgram& program, HWND tab)
{
    const std::size_t count = TabTexts(program.Process(), tab).size();
    for (std::size_t i = 0; i < count; ++i) {
        ClickTab(program.Process(), tab, static_cast<int>(i));
        ::Sleep(kTabSettleMs);
    }
}

// The start of a frame, printable.
std::string FrameLabel(const std::string& bytes)
{
    std::string label;
    for (char c : bytes.substr(0, 12))
        label += c >= 0x20 && c < 0x7f ? c : '.';
    return label;
}

// Where the initialisation's time goes: the time from one request to the
// next (a round trip plus the program's own work in between), its median and
// 90th percentile, the time above the median summed, and the longest steps
// with the request they follow.
void PrintRequestSteps(const std::vector<procsim::RecordedFrame>& frames)
{
    struct Step {
        double ms;
        std::string after;
    };
    std::vector<Step> steps;
    for (std::size_t i = 1; i < frames.size(); ++i)
        steps.push_back({Milliseconds(frames[i - 1].received, frames[i].received), FrameLabel(frames[i - 1].bytes)});
    if (steps.empty())
        return;
    std::vector<double> times;
    for (const Step& step : steps)
        times.push_back(step.ms);
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    double above = 0;
    for (double t : times)
        above += std::max(0.0, t - median);
    std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.ms > b.ms; });
    std::printf("request to request (ms)          median %.2f  90th %.2f  above the median %.0f in all; longest:",
                median, times[times.size() * 9 / 10], above);
    for (std::size_t i = 0; i < std::min<std::size_t>(6, steps.size()); ++i)
        std::printf(" %.1f after %s;", steps[i].ms, steps[i].after.c_str());
    std::printf("\n");
}

int Fail(const char* what, const RunningProgram& program)
{
    std::printf("failed: %s; the program shows %s\n", what, program.Describe().c_str());
    return 1;
}

} // namespace

int main()
{
    procsim::Simulator simulator;
    procsim::SimulatorOptions options;
    options.address = kAddress;
    std::string error;
    if (!simulator.Start(options, &error)) {
        std::printf("simulator: %s\n", error.c_str());
        return 1;
    }
    const double roundTrip = MedianRoundTripMilliseconds();
    const std::size_t framesBefore = simulator.Frames().size();
    const double notepad = NotepadMegabytes();

    ProgramCopy copy(kAddress);
    if (!copy.Problem().empty()) {
        std::printf("%s\n", copy.Problem().c_str());
        return 1;
    }
    RunningProgram program;
    std::vector<procsim::RecordedFrame> initialisationFrames;
    const auto started = Clock::now();
    if (!program.Start(copy.Program(), &error)) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    HWND question = Poll(program, [&] {
        HWND box = program.Find(IsMessageBox);
        return box && MessageBoxText(box).find(kAdministratorQuestion) != std::wstring::npos ? box : nullptr;
    });
    if (!question)
        return Fail("no administrator question", program);
    const auto asked = Clock::now();
    const double atQuestion = ResidentMegabytes(program.Process());

    const auto answered = Clock::now();
    if (!ClickButton(MessageBoxButton(question, IDNO)))
        return Fail("the question's No button does not answer", program);

    // The initialisation, followed frame by frame as the simulator receives
    // them. Its first request comes from the finished main window: its
    // windows are looked up then, while the initialisation runs, so that the
    // look-up (a server call per window) is not counted in the program's time.
    Clock::time_point firstFrame{}, lastFrame{};
    std::size_t exchanges = 0;
    HWND main = nullptr, tree = nullptr;
    for (std::size_t seen = framesBefore; exchanges == 0;) {
        if (!simulator.WaitForFrames(seen + 1, std::chrono::milliseconds(kBoundMs)))
            return Fail("the initialisation did not reach its last command", program);
        const std::vector<procsim::RecordedFrame> frames = simulator.Frames();
        if (seen == framesBefore) {
            firstFrame = frames[seen].received;
            main = Poll(program, [&] { return program.Find([](HWND w) { return TextOf(w) == kMainTitle; }); });
            HWND correction = main ? Poll(program, [&] { return CorrectionWindow(main); }) : nullptr;
            tree = correction ? ChildWithId(correction, kOutputTreeId, L"SysTreeView32") : nullptr;
            if (!tree)
                return Fail("no output tree in the main window", program);
        }
        for (; seen < frames.size(); ++seen)
            if (frames[seen].bytes == kLastInitialisationFrame) {
                lastFrame = frames[seen].received;
                exchanges = seen + 1 - framesBefore;
                initialisationFrames.assign(frames.begin() + static_cast<std::ptrdiff_t>(framesBefore),
                                            frames.begin() + static_cast<std::ptrdiff_t>(seen + 1));
            }
    }
    // Connected: the output tree lists the outputs and the window answers
    // again (the initialisation runs on its thread).
    const bool listed = Poll(program, [&] {
        DWORD_PTR count = 0;
        return ::SendMessageTimeoutW(tree, TVM_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, kBoundMs, &count) && count > 0
            ? tree
            : nullptr;
    }) != nullptr;
    if (!listed)
        return Fail("no connected main window", program);
    const auto connected = Clock::now();

    ::Sleep(kSettleMs);
    const double idle = ResidentMegabytes(program.Process());

    HWND mainTab = ChildWithId(main, kMainTabId, L"SysTabControl32");
    HWND correction = CorrectionWindow(main);
    HWND featureTab = correction ? ChildWithId(correction, kFeatureTabId, L"SysTabControl32") : nullptr;
    if (!mainTab || !featureTab)
        return Fail("no tab strips", program);
    VisitTabs(program, mainTab);
    ClickTab(program.Process(), mainTab, 2);
    ::Sleep(kTabSettleMs);
    VisitTabs(program, featureTab);
    ::Sleep(kSettleMs);
    const double everyTab = ResidentMegabytes(program.Process());

    const auto closing = Clock::now();
    ::PostMessageW(main, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    if (!program.WaitForExit(kBoundMs, &exitCode))
        return Fail("still running after its close", program);
    const auto ended = Clock::now();
    simulator.Stop();

    const double initialisation = Milliseconds(firstFrame, lastFrame);
    const double floor = roundTrip * static_cast<double>(exchanges);
    std::printf("start -> question                %8.0f ms\n", Milliseconds(started, asked));
    std::printf("answer -> connected main window  %8.0f ms   (goal 2000 ms)\n", Milliseconds(answered, connected));
    std::printf("close -> exit                    %8.0f ms   (exit code %lu)\n", Milliseconds(closing, ended),
                exitCode);
    std::printf("device initialisation            %8zu exchanges  %.0f ms  floor %.0f ms (median round trip "
                "%.3f ms)  ratio %.2f (goal 1.5)\n",
                exchanges, initialisation, floor, roundTrip, floor > 0 ? initialisation / floor : 0.0);
    PrintRequestSteps(initialisationFrames);
    std::printf("resident memory (MB)             question %.1f  connected idle %.1f  every tab %.1f  "
                "notepad %.1f  idle/notepad %.2f (goals 90 MB, 2.5)\n",
                atQuestion, idle, everyTab, notepad, notepad > 0 ? idle / notepad : 0.0);
    return 0;
}
