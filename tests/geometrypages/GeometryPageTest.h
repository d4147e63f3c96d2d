#pragma once
// A geometry page on the virtual display over a connected simulator: a
// 1920 x 1080 channel 0 with a regular plane of the page's kind, the page
// shown in a host window, and helpers that type, spin, click and read.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "TempFolder.h"
#include "UiTestSupport.h"
#include "core/OutputManager.h"
#include "geometrypages/CorrectionRequest.h"
#include "simulator.h"

namespace geometry_page_test {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Half the picture size: every even view pixel is a whole picture pixel.
constexpr int kViewWidth = 960;
constexpr int kViewHeight = 540;

// Page: the page class; Planes: the application's plane table of its kind.
template <typename Page, CDoublePointArray* (CQUADRELLEApp::*Planes)[kChannelTableSize]>
class GeometryPageTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    GeometryPageTest(const char* address, UINT templateId)
        : address_(address)
        , templateId_(templateId)
    {
    }

    void SetUp() override
    {
        procsim::SimulatorOptions options;
        options.address = address_;
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        OpenApp(link_test::ShortTcpTimings());
        ConnectAppTcp(address_);
        OutputRecord record;
        record.id = 1;
        record.cursorSupport = 1;
        COutputManager::GetInstance()->ClearOutputs();
        COutputManager::GetInstance()->AddOutput(record);

        GridParams& params = app_->m_gridParams;
        params.inputWidth = params.outputWidth = kWidth;
        params.inputHeight = params.outputHeight = kHeight;
        params.curveViewWidth = params.densityViewWidth = kViewWidth;
        params.curveViewHeight = params.densityViewHeight = kViewHeight;
        SetTiming(0, kWidth, kHeight, 60);
        MakeRegularPlane(0, 17, 17);

        host_ = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(ui_test::ShowModeless(page_, templateId_, CWnd::FromHandle(host_)));
        page_.SetChannel(0);
        ui_test::PumpPending();
        app_->m_correctionRequest = kRequestIdle;
        simulator_.ClearRecord();
    }

    void TearDown() override
    {
        page_.DestroyWindow();
        ::DestroyWindow(host_);
        COutputManager::GetInstance()->ClearOutputs();
        CloseApp();
        simulator_.Stop();
    }

    void SetTiming(int channel, int width, int height, int refresh)
    {
        __st_timing__& timing = app_->m_deviceState.outputChannels[channel].outputTiming;
        timing.m_Hactive = width;
        timing.m_Vactive = height;
        timing.m_Hz = refresh;
    }

    // A regular plane of columns x rows for the channel, also the grid size.
    void MakeRegularPlane(int channel, int columns, int rows)
    {
        app_->m_gridParams.columns = columns;
        app_->m_gridParams.rows = rows;
        delete (app_.get()->*Planes)[channel];
        (app_.get()->*Planes)[channel] = new CDoublePointArray(columns, rows);
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j)
                Plane(channel).GetPoint(i, j) = app_->GridPointToPixel(i, j);
    }

    CDoublePointArray& Plane(int channel = 0) { return *(app_.get()->*Planes)[channel]; }

    CString EditText(int id)
    {
        CString text;
        page_.GetDlgItem(id)->GetWindowText(text);
        return text;
    }

    void LeaveEdit(int id, const wchar_t* text)
    {
        CWnd* edit = page_.GetDlgItem(id);
        edit->SetWindowText(text);
        page_.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(edit->GetSafeHwnd()));
    }

    void Spin(int id, int delta) { ui_test::SendSpinDelta(page_, id, delta); }

    void Click(int id)
    {
        page_.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(page_.GetDlgItem(id)->GetSafeHwnd()));
    }

    // Mouse messages straight to the view, at picture pixel (x, y).
    void Mouse(UINT message, double x, double y)
    {
        const int vx = static_cast<int>(x * kViewWidth / kWidth);
        const int vy = static_cast<int>(y * kViewHeight / kHeight);
        const bool pressed = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK;
        page_.GetView()->SendMessage(message, pressed ? MK_LBUTTON : 0, MAKELPARAM(vx, vy));
    }

    void Drag(double fromX, double fromY, double toX, double toY)
    {
        Mouse(WM_LBUTTONDOWN, fromX, fromY);
        Mouse(WM_MOUSEMOVE, toX, toY);
        Mouse(WM_LBUTTONUP, toX, toY);
    }

    uint8_t Request() const { return app_->m_correctionRequest; }

    std::vector<std::string> AsciiFrames() const
    {
        std::vector<std::string> frames;
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            frames.push_back(frame.bytes);
        return frames;
    }

    static std::vector<std::string> FileLines(const char* name)
    {
        std::ifstream file(name, std::ios::binary);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(file, line))
            lines.push_back(line);
        return lines;
    }

    const char* address_;
    UINT templateId_;
    procsim::Simulator simulator_;
    HWND host_ = nullptr;
    Page page_;
    test_support::TempFolder folder_;
    // The folder holds the point files and is current, for the test's own
    // reads and writes.
    test_support::ProgramFolderScope programFolder_{folder_.Path()};
    test_support::CurrentFolderScope current_{folder_.Path()};
};

} // namespace geometry_page_test
