// ID_HELP: the help file beside the application's module, handed to the help
// viewer, however long the module's path.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "framework/Encoding.h"
#include "framework/ModuleState.h"
#include "framework/WinApp.h"

namespace {

// Stands in for the help viewer: WinHelp hands each request to the window of
// class MS_WINHELP, and this one keeps the help file each request names.
class HelpViewerStandIn {
public:
    HelpViewerStandIn()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &HelpViewerStandIn::Receive;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        ::RegisterClassA(&windowClass);
        m_window = ::CreateWindowA(kClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, windowClass.hInstance,
                                   nullptr);
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&files));
    }
    ~HelpViewerStandIn()
    {
        ::DestroyWindow(m_window);
        ::UnregisterClassA(kClassName, ::GetModuleHandleW(nullptr));
    }
    HelpViewerStandIn(const HelpViewerStandIn&) = delete;
    HelpViewerStandIn& operator=(const HelpViewerStandIn&) = delete;

    std::vector<std::string> files;

private:
    static constexpr const char* kClassName = "MS_WINHELP";

    static LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_COPYDATA)
            return ::DefWindowProcA(window, message, wParam, lParam);
        // The request: size, command, data and a reserved word, then the
        // offset of the help file's name within it.
        const auto* request = static_cast<const char*>(reinterpret_cast<const COPYDATASTRUCT*>(lParam)->lpData);
        WORD fileOffset = 0;
        std::memcpy(&fileOffset, request + 12, sizeof fileOffset);
        reinterpret_cast<std::vector<std::string>*>(::GetWindowLongPtrW(window, GWLP_USERDATA))
            ->push_back(request + fileOffset);
        return TRUE;
    }

    HWND m_window = nullptr;
};

TEST(WinAppHelpTest, HelpNamesTheHelpFileBesideTheModuleAtAnyPathLength)
{
    const struct {
        const char* name;
        int folderDepth; // folders of 100 characters between the temporary folder and the module
        bool helpFile;
    } cases[] = {
        {"short path", 0, true},
        {"path past 260 characters", 3, true},
        {"no help file", 0, false},
    };
    const std::filesystem::path program(AfxGetModuleFilePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder folder;
        const std::filesystem::path beside(folder.Nested(c.folderDepth));
        // A copy of this test program stands in for the application's module.
        const std::filesystem::path module = beside / L"helped.exe";
        std::filesystem::copy_file(program, module);
        const std::filesystem::path help = beside / L"helped.HLP";
        if (c.helpFile)
            std::ofstream(help) << "help\n";
        const HMODULE loaded = ::LoadLibraryExW(module.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(AfxGetModuleFilePath(loaded), module.wstring());

        HelpViewerStandIn viewer;
        {
            CWinApp app(L"Helped");
            app.m_hInstance = loaded;
            app.OnHelp();
        }
        ::FreeLibrary(loaded);
        if (c.helpFile)
            EXPECT_EQ(viewer.files, std::vector<std::string>{Encoding::ToUtf8(help.c_str()).GetString()});
        else
            EXPECT_TRUE(viewer.files.empty());
    }
}

} // namespace
