// processor_simulator.exe [ADDRESS] [--com COMn] [--profile FILE] [--fault SPEC]...
// Serves the simulated processor until Ctrl+C.
#include "profile_file.h"
#include "simulator.h"

#include <winsock2.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Manual-reset event that ends the wait in main. It exists before the console handler is
// registered, so the handler finds a valid handle.
HANDLE g_quit = nullptr;

// Windows calls this on a thread of its own, so it only signals and leaves the shutdown to main.
// The control code is ignored, and TRUE keeps the default handler from ending the process on
// Ctrl+C.
BOOL WINAPI OnConsoleEvent(DWORD)
{
    SetEvent(g_quit);
    return TRUE;
}

// Works per UTF-16 unit: "é" becomes one "?", a surrogate pair becomes two.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

int Usage(const char* problem)
{
    std::fprintf(stderr,
                 "%s\nusage: processor_simulator [ADDRESS] [--com COMn] [--profile FILE] [--fault SPEC]...\n"
                 "  ADDRESS   IPv4 address to listen on (default 127.0.0.1)\n"
                 "  SPEC      KIND[:ARG][@CODE][*COUNT]; KIND silence, close, rter:N, rtns:N, stray:TEXT,\n"
                 "            answer:TEXT, split:PIECES:GAPMS, badcheck[:outer], refuse[:outer]\n",
                 problem);
    return 2;
}

} // namespace

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    // The strings are copied and the program name skipped, so the argument block can be freed at
    // once.
    std::vector<std::wstring> args(argv + 1, argv + argc);
    LocalFree(argv);

    procsim::SimulatorOptions options;
    std::vector<procsim::Fault> faults;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::wstring& a = args[i];
        // An option given last, without its value, matches none of the option branches and ends as
        // an unknown argument because of its leading "-".
        const bool hasValue = i + 1 < args.size();
        if (a == L"--com" && hasValue) {
            options.comPort = Narrow(args[++i]);
        } else if (a == L"--profile" && hasValue) {
            std::string error;
            std::optional<procsim::DeviceProfile> profile = procsim::LoadProfileFile(args[++i], &error);
            if (!profile)
                return Usage(("profile: " + error).c_str());
            options.profile = std::move(*profile);
        } else if (a == L"--fault" && hasValue) {
            std::optional<procsim::Fault> fault = procsim::ParseFault(Narrow(args[++i]));
            if (!fault)
                return Usage("bad fault");
            faults.push_back(*fault);
        } else if (!a.empty() && a[0] != L'-') {
            options.address = Narrow(a);
        } else {
            return Usage(("unknown argument " + Narrow(a)).c_str());
        }
    }

    g_quit = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);

    procsim::Simulator simulator;
    std::string error;
    if (!simulator.Start(options, &error)) {
        std::fprintf(stderr, "processor simulator: %s\n", error.c_str());
        return 1;
    }
    // Faults can be armed only once Start has created the device; before that ArmFault does
    // nothing.
    for (const procsim::Fault& fault : faults)
        simulator.ArmFault(fault);
    std::printf("processor simulator listening on TCP and UDP %s:%u", options.address.c_str(), procsim::kDevicePort);
    if (!options.comPort.empty())
        std::printf(" and on %s", options.comPort.c_str());
    std::printf("\n");
    // Without the flush, a parent process reading a pipe might not see the ready line while main
    // waits.
    std::fflush(stdout);

    WaitForSingleObject(g_quit, INFINITE);
    // Counted before Stop, which destroys the device and its record.
    const std::size_t frames = simulator.Frames().size();
    simulator.Stop();
    std::printf("processor simulator stopped after %zu frames\n", frames);
    return 0;
}
