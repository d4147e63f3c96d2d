// The wall layout page on the virtual display against the simulator: canvas,
// drawing, window frames, mouse and keyboard editing, device and local scenes.

#include <gtest/gtest.h>

#include <windows.h>

#include <gdiplus.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "ImportPatch.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "core/CommandPacing.h"
#include "core/DeviceState.h"
#include "core/FileReplace.h"
#include "core/ScreenWallManager.h"
#include "core/StartupFiles.h"
#include "device/ConnectionWindow.h"
#include "framework/Encoding.h"
#include "framework/ModuleState.h"
#include "framework/StringResource.h"
#include "resources/wall_ids.h"
#include "simulator.h"
#include "wall/CellLabelFont.h"
#include "wall/DialogWndPro.h"
#include "wall/LogicalGridSettings.h"
#include "wall/SplitWindowDlg.h"
#include "wall/WallFrames.h"
#include "wall/WallStrings.h"

namespace wall_page_test {

namespace {

// SetUp starts the simulator at this address and then connects the application to the same one, so
// the two always agree. Changing it here moves both ends of the link together.
const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(84);

// The page size whose drawing area is 1000 x 600: a 2048 x 768 wall gets the
// canvas (244, 160)-(1165, 505) and the canvas offset (543, 356).
constexpr int kPageWidth = 1210;
// With the next two constants this is one set. The drawing area is 210 pixels narrower and 36
// lower than the page. The 2048 wall pixels map to the canvas width 921, and the offset is the
// canvas corner in wall pixels: 244 * 2048 / 921 is 542.6, rounded to 543, and 160 * 2048 / 921 is
// 355.8, rounded to 356. Change one and the others, with the frame numbers written out in the
// tests, must follow.
constexpr int kPageHeight = 636;
constexpr RECT kCanvas{244, 160, 1165, 505};
constexpr POINT kOffset{543, 356};

std::filesystem::path ProgramFile(const wchar_t* name)
{
    return std::filesystem::path(static_cast<LPCTSTR>(GetProgramFolder())) / name;
}

// The stream is opened in binary so that scene records come back byte for byte, without line end
// translation. A file that cannot be opened gives an empty string and no failure of its own, so a
// caller that needs the file has to check the content.
std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The text of string `id` in exactly `language`, as the string table holds it.
CString TableText(UINT id, LANGID language)
{
    const std::wstring_view text = AfxGetStringResource(::GetModuleHandleW(nullptr), id, language);
    return CString(text.data(), static_cast<int>(text.size()));
}

// The sub-screen header button's text for sub-screen `number` (1-based).
CString SourceHeader(int number)
{
    CString text;
    text.Format(CString(MAKEINTRESOURCE(kStringHeaderSource)), number);
    return text;
}

// The settings file and scene files beside the test program, put back or
// removed when the scope ends.
class ProgramFilesScope {
public:
    // Only the settings file is remembered, and only when it exists. An empty optional therefore
    // means there was none, which the destructor answers by removing the file a test has made.
    // Make the scope before the first write to the settings.
    ProgramFilesScope()
    {
        const std::filesystem::path settings = ProgramFile(L"TZQ71X.ini");
        if (std::filesystem::exists(settings))
            m_settings = ReadFileBytes(settings);
    }
    ~ProgramFilesScope()
    {
        // The removals take an error code because many of these files will not exist, and an
        // exception leaving a destructor would end the test program.
        std::error_code error;
        const std::filesystem::path settings = ProgramFile(L"TZQ71X.ini");
        if (m_settings)
            std::ofstream(settings, std::ios::binary | std::ios::trunc) << *m_settings;
        else
            std::filesystem::remove(settings, error);
        // Scene files are removed rather than put back, and the numbers 1 to 8 cover every scene
        // the tests use. A test may leave its scene read-only, so the attribute is cleared before
        // the removal.
        for (int n = 1; n <= 8; ++n) {
            const std::filesystem::path scene = ProgramFile((L"Screen" + std::to_wstring(n) + L".srf").c_str());
            ::SetFileAttributesW(scene.c_str(), FILE_ATTRIBUTE_NORMAL);
            std::filesystem::remove(scene, error);
        }
    }

private:
    std::optional<std::string> m_settings;
};

// The page with its menus and properties dialog answered by the test.
class TestPage : public CSplitWindowDlg {
public:
    // One menu as it was about to be shown: the command ids in menu order and, at the same index,
    // whether each item was checked.
    struct ShownMenu {
        std::vector<UINT> ids;
        std::vector<bool> checked;
    };
    std::vector<ShownMenu> menus;
    // The command every later menu answers with until a test changes it. Zero stands for a menu
    // closed without a choice, as the menu call of the platform reports it.
    UINT menuAnswer = 0;
    // Stands in for the operator in the properties dialog: it may read and set the dialog's
    // values, and its result is the button pressed. While it is unset the dialog counts as
    // cancelled, so a test that forgets it changes nothing.
    std::function<INT_PTR(CDialogWndPro&)> properties;

    CDragDropTreeCtrl& Sources() { return m_sourceTree; }
    using CSplitWindowDlg::HeaderButtonText;

protected:
    UINT TrackMenu(CMenu& popup, POINT) override
    {
        ShownMenu shown;
        // The menu is recorded while it still exists, item by item and by position, so that ids
        // and check marks keep the same index. No real menu opens, which would otherwise wait for
        // a mouse and stop the test.
        for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
            shown.ids.push_back(popup.GetMenuItemID(i));
            shown.checked.push_back((::GetMenuState(popup.GetSafeHmenu(), i, MF_BYPOSITION) & MF_CHECKED) != 0);
        }
        menus.push_back(shown);
        return menuAnswer;
    }
    INT_PTR RunPropertiesDialog(CDialogWndPro& dialog) override
    {
        return properties ? properties(dialog) : IDCANCEL;
    }
};

// Records what the page asks of the connection window.
class FakeConnectionWindow : public IConnectionWindow {
public:
    void Disconnect() override { calls.push_back("Disconnect"); }
    void ShowConnectionDialog() override { calls.push_back("ShowConnectionDialog"); }

    // Tells whether another thread could take the device lock now. The attempt has to run on a
    // thread of its own: a critical section lets the thread that owns it enter again, so a try
    // from the calling thread would succeed even while that thread holds the lock. The try does
    // not wait, so joining the probe cannot hang on the lock.
    static bool LockIsFree(CQUADRELLEApp& app)
    {
        std::atomic<bool> taken{false};
        std::thread probe([&] {
            if (::TryEnterCriticalSection(&app.m_deviceLock.m_sect)) {
                taken = true;
                ::LeaveCriticalSection(&app.m_deviceLock.m_sect);
            }
        });
        probe.join();
        return taken;
    }

    // The calls in the order they came. Nothing is really disconnected or shown, so after an
    // answer of OK the link to the simulator is still there for the next case.
    std::vector<std::string> calls;
};

// Each test gets a running simulator, a connected application and one page of the standard size
// with its layout loaded. The usual course is to post mouse or key messages, let the page handle
// them, and compare the frames the simulator recorded, the message boxes and the shared sub-screen
// data. The application, the recorded boxes and the answer given to them come from the harness
// base.
class WallPageTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    static void SetUpTestSuite()
    {
        // The page and the glyph check draw with GDI+, which must be started before any such
        // object is made and shut down after the last one is gone. Once for the whole suite is
        // enough, because TearDown destroys the pages of each test.
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&gdiplusToken_, &input, nullptr);
    }
    static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(gdiplusToken_); }

    void SetUp() override
    {
        // The sub-screens are reached through a global function and outlive a page, so windows or
        // grid counts of the previous test would still be there. They are reset before anything
        // reads them.
        for (int s = 0; s < kSubScreenCount; ++s)
            GetWallSubScreen(s) = WallSubScreen{};
        // The settings are written before the application and the page exist, because creating a
        // page reads the grid counts from this file.
        WriteSettings("[LOGICSUBSCREEN]\ncols1=2\nrows1=2\nrows2=1\ncols2=2\n");
        // The order matters from here on: the simulator must be listening before the application
        // connects, and the device state must be filled before the page loads its layout from it.
        StartSimulator();
        OpenApp(link_test::ShortTcpTimings());
        ConnectAppTcp(kSimulatorAddress);
        connectionWindow_ = std::make_unique<FakeConnectionWindow>();
        // The hook hands out a plain pointer each time it is asked. The fake therefore has to live
        // until the application is closed, which is the order TearDown keeps.
        app_->m_deviceLink.SetConnectionWindowHook([this] { return connectionWindow_.get(); });

        DeviceState& state = app_->m_deviceState;
        // Wall A has 2 columns of 1024 and 2 rows of 384, which makes the 2048 x 768 wall the
        // canvas constants are made for. Wall B has one row of two 960 x 1080 cells, so tests can
        // tell the two walls apart.
        SetWall(state.wallConfig[0], 1, 1024, 384, 2, 2);
        SetWall(state.wallConfig[1], 1, 960, 1080, 1, 2);
        state.wallScenes[0] = state.wallScenes[1] = 1;
        // This is the 254 found as the fourth field of the frames sent for mouse drags of source
        // 1. Arrow keys, Enter in the position edits and reopened local scenes send 0 in that
        // place.
        state.inputPorts[1].typeCode = 254;
        SetWindowLimit(8);

        page_ = CreatePage(kPageWidth, kPageHeight);
        page_->LoadWallLayout();
        ui_test::PumpPending();
        // Whatever was sent while connecting and loading is forgotten here, so a test can compare
        // the whole record with the frames of its own edits.
        simulator_.ClearRecord();
    }

    void TearDown() override
    {
        // The page objects go before the host windows, while their own windows are still alive.
        // Destroying a host first would take its child windows with it under page objects that
        // still refer to them.
        pages_.clear();
        for (HWND host : hosts_)
            ::DestroyWindow(host);
        hosts_.clear();
        CScreenWallManager::GetInstance()->ClearWalls();
        CloseApp();
        // Only now may the fake go: until the application is closed, its link could still ask the
        // hook for it. The simulator is stopped last, so the closing of the link still finds its
        // other end.
        connectionWindow_.reset();
        simulator_.Stop();
    }

    static void SetWall(WallConfiguration& wall, int leading, int cellWidth, int cellHeight, int rows, int columns)
    {
        wall.values[WallConfiguration::kLeading] = leading;
        wall.values[WallConfiguration::kHActive] = cellWidth;
        wall.values[WallConfiguration::kVActive] = cellHeight;
        wall.values[WallConfiguration::kRows] = rows;
        wall.values[WallConfiguration::kColumns] = columns;
    }

    // The page takes the number of windows a sub-screen may hold from the currentScene field of
    // the wall's record, so that field is set here, whatever its name suggests. Both walls get the
    // same limit, and with 0 a drag opens no window.
    static void SetWindowLimit(int limit)
    {
        CScreenWallManager* walls = CScreenWallManager::GetInstance();
        walls->ClearWalls();
        for (int id : {1, 2}) {
            ScreenWallRecord record;
            record.id = id;
            record.currentScene = limit;
            walls->AddWall(record);
        }
    }

    // The file is cut to nothing first, so the text passed in is all that is left: a key missing
    // from it is missing for the page too.
    void WriteSettings(const std::string& text)
    {
        std::ofstream(ProgramFile(L"TZQ71X.ini"), std::ios::trunc) << text;
    }

    void StartSimulator()
    {
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        std::string error;
        // A failed ASSERT leaves only this helper, not SetUp. A simulator that did not start
        // therefore shows up here first, and the failures after it follow from that.
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
    }

    // Makes one more page in its own borderless host window, so the client size is exactly the
    // size asked for. The returned pointer is owned by the fixture and stays good as more pages
    // are added. The fixture's current page is not changed: a test that wants the mouse and key
    // helpers to act on the new page must assign it itself.
    TestPage* CreatePage(int width, int height)
    {
        const HWND host = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                            height, nullptr, nullptr, nullptr, nullptr);
        hosts_.push_back(host);
        auto page = std::make_unique<TestPage>();
        EXPECT_TRUE(page->Create(IDD_SPLIT_WINDOW, CWnd::FromHandle(host)));
        page->MoveWindow(0, 0, width, height);
        // The page has to be really visible, since several results, such as cell rectangles and
        // grid lines, come from painting. It is shown without activation, so the test takes no
        // focus before it asks for it.
        page->ShowWindow(SW_SHOWNOACTIVATE);
        for (int source = 1; source <= 4; ++source) {
            const HTREEITEM item = page->Sources().InsertItem((L"Input" + std::to_wstring(source)).c_str());
            // The item's data carries the source number and is what identifies a source. The text
            // is only for show, and the number is looked for again when the tree has been filled
            // anew.
            page->Sources().SetItemData(item, static_cast<DWORD_PTR>(source));
        }
        page->UpdateWindow();
        pages_.push_back(std::move(page));
        return pages_.back().get();
    }

    std::vector<std::string> Frames() const
    {
        std::vector<std::string> frames;
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            frames.push_back(frame.bytes);
        return frames;
    }

    // Messages are posted, not sent, so they go through the message loop and the page's handling
    // before dispatch, as real input does. Nothing happens until the test pumps, and the point is
    // in the page's client coordinates.
    void Post(UINT message, POINT p, WPARAM keys = 0) { page_->PostMessage(message, keys, MAKELPARAM(p.x, p.y)); }

    // Left on the source tree, which nudges the selected window.
    void NudgeByArrowKey()
    {
        page_->Sources().SetFocus();
        ui_test::PostKey(page_->Sources().GetSafeHwnd(), VK_LEFT);
        ui_test::PumpPending();
    }

    // A new X typed, then Enter in the width edit, which places the
    // selected window by the edits.
    void PlaceByEnterInEdit()
    {
        // Only X is new; the other three edits keep what they show of the selected window. Without
        // a selected window they would be empty.
        page_->SetDlgItemText(IDC_WALL_X, L"10");
        CWnd* w = page_->GetDlgItem(IDC_WALL_W);
        w->SetFocus();
        ui_test::PostKey(w->GetSafeHwnd(), VK_RETURN);
        ui_test::PumpPending();
    }

    // A press, moves in two steps and a release, then the page handles them.
    void Drag(POINT from, POINT to)
    {
        // The press decides what the drag is: on the canvas it opens a window, inside a window it
        // moves it, near an edge it resizes it. The halfway move makes sure the page follows more
        // than one step. The release is posted without the button flag, as the system reports it.
        Post(WM_LBUTTONDOWN, from, MK_LBUTTON);
        Post(WM_MOUSEMOVE, {(from.x + to.x) / 2, (from.y + to.y) / 2}, MK_LBUTTON);
        Post(WM_MOUSEMOVE, to, MK_LBUTTON);
        Post(WM_LBUTTONUP, to);
        ui_test::PumpPending();
    }

    void Click(POINT p) { Drag(p, p); }

    WallSubScreen& SubScreen() { return page_->CurrentSubScreen(); }
    // The reference points into the sub-screen's list, so opening a window or a scene echo can
    // leave it dangling. Tests that compare before and after therefore take a copy. For an unknown
    // id the test fails and a shared dummy is returned, which keeps the caller from reading
    // through a null pointer.
    stWindowInfo& Window(int id)
    {
        stWindowInfo* window = SubScreen().Find(id);
        EXPECT_TRUE(window) << id;
        static stWindowInfo none;
        return window ? *window : none;
    }

    // Turns a window's wall rectangle, which is kept with the canvas offset added, into the four
    // numbers of a frame by taking the offset off again. It uses the offset of the standard page
    // size, so it is right only while a page of that size was the last to place the windows.
    static std::string WallRect(const RECT& scaled)
    {
        return std::to_string(scaled.left - kOffset.x) + "," + std::to_string(scaled.top - kOffset.y) + "," +
               std::to_string(scaled.right - kOffset.x) + "," + std::to_string(scaled.bottom - kOffset.y);
    }

    static bool SameRect(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != 0; }

    // Windows 1, 2, 3 ... from sources 1, 2, 3 ... side by side.
    void OpenWindows(int count)
    {
        // Each drag is 100 x 100 pixels and starts 150 to the right of the one before, so the
        // windows do not overlap. Window 1 covers 300 to 400 across, window 2 covers 450 to 550,
        // window 3 covers 600 to 700, all from 200 to 300 down. The coordinates in the tests rest
        // on this.
        for (int i = 0; i < count; ++i)
            Drag({300 + 150 * i, 200}, {400 + 150 * i, 300});
        // The count is compared with the whole list, so the sub-screen must be empty before the
        // call.
        ASSERT_EQ(static_cast<size_t>(count), SubScreen().windows.size());
    }

    static inline ULONG_PTR gdiplusToken_ = 0;
    // Declared first among the members and so destroyed last: the settings are put back only when
    // nothing of the fixture is left that could write them.
    ProgramFilesScope files_;
    procsim::Simulator simulator_;
    std::unique_ptr<FakeConnectionWindow> connectionWindow_;
    std::vector<HWND> hosts_;
    // Pages are held through pointers, so the list may grow without moving a page whose window
    // already exists.
    std::vector<std::unique_ptr<TestPage>> pages_;
    TestPage* page_ = nullptr;
};

// The reader takes cols1, rows1, rows2 and cols2 in that order and stops at the first key that is
// not there. A gap therefore leaves that text and all later ones empty. No application or page is
// needed for this, only the settings file.
TEST(LogicalGridSettingsTest, ReadingStopsAtTheFirstMissingKey)
{
    ProgramFilesScope files;
    struct Case {
        const char* file;
        LogicalGridTexts texts;
    };
    const Case cases[] = {
        {"[LOGICSUBSCREEN]\ncols1=3\nrows1=2\nrows2=1\ncols2=4\n", {"3", "2", "1", "4"}},
        // rows2 missing: cols2 is not read although present.
        {"[LOGICSUBSCREEN]\ncols1=3\nrows1=2\ncols2=4\n", {"3", "2", "", ""}},
        {"[OTHER]\nx=1\n", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        std::ofstream(ProgramFile(L"TZQ71X.ini"), std::ios::trunc) << c.file;
        const LogicalGridTexts texts = ReadLogicalGridTexts();
        EXPECT_EQ(c.texts.columns1, texts.columns1) << c.file;
        EXPECT_EQ(c.texts.rows1, texts.rows1) << c.file;
        EXPECT_EQ(c.texts.rows2, texts.rows2) << c.file;
        EXPECT_EQ(c.texts.columns2, texts.columns2) << c.file;
    }
    std::filesystem::remove(ProgramFile(L"TZQ71X.ini"));
    EXPECT_TRUE(ReadLogicalGridTexts().columns1.empty());

    // Writing one sub-screen keeps every other key.
    std::ofstream(ProgramFile(L"TZQ71X.ini"), std::ios::trunc) << "[LASTIP]\nip=1.2.3.4\n";
    // The index is zero-based and the keys are one-based, so sub-screen 1 is written as cols2 and
    // rows2. The cells of the wall the grid belongs to are stored beside it as text, for that
    // sub-screen alone: sub-screen 0 still reads back empty.
    EXPECT_TRUE(WriteLogicalGrid(1, "5", "6", WallCellsText(1, 2)));
    const std::string written = ReadFileBytes(ProgramFile(L"TZQ71X.ini"));
    EXPECT_NE(std::string::npos, written.find("ip=1.2.3.4"));
    EXPECT_NE(std::string::npos, written.find("cols2=5"));
    EXPECT_NE(std::string::npos, written.find("rows2=6"));
    EXPECT_EQ("1x2", ReadLogicalGridWall(1));
    EXPECT_TRUE(ReadLogicalGridWall(0).empty());
}

// --- canvas and drawing ------------------------------------------------------------

TEST_F(WallPageTest, CanvasFollowsTheWallAndPageSize)
{
    // Checks that the constants at the top hold for this page; most later tests build their
    // expected numbers on them.
    EXPECT_TRUE(SameRect(kCanvas, page_->GetCanvas()));
    const POINT offset = page_->GetCanvasOffset();
    EXPECT_EQ(kOffset.x, offset.x);
    EXPECT_EQ(kOffset.y, offset.y);

    OpenWindows(1);
    // A copy, because the resize below changes the window in place.
    const RECT wallBefore = Window(1).rcWall;
    // A smaller page moves the windows by the change of canvas offset.
    page_->MoveWindow(0, 0, 810, 436);
    // Wall rectangles contain the canvas offset, so a page of another size has to shift them by
    // the difference or every window would seem to have moved on the wall. The size in wall pixels
    // stays, while the canvas rectangle is computed anew as the wall rectangle times canvas width
    // over 2048.
    ui_test::PumpPending();
    const RECT canvas = page_->GetCanvas();
    const POINT moved = page_->GetCanvasOffset();
    const stWindowInfo& w = Window(1);
    EXPECT_EQ(wallBefore.left + moved.x - kOffset.x, w.rcWall.left);
    EXPECT_EQ(wallBefore.top + moved.y - kOffset.y, w.rcWall.top);
    EXPECT_EQ(RectWidth(wallBefore), RectWidth(w.rcWall));
    EXPECT_TRUE(SameRect(ScaleRect(w.rcWall, RectWidth(canvas), 2048), w.rcCanvas));

    // A wall without size computes no canvas.
    GetWallSubScreen(0).wallWidth = 0;
    const RECT none = page_->GetCanvas();
    EXPECT_TRUE(::IsRectEmpty(&none));
}

TEST_F(WallPageTest, CanvasShowsOnlyTheHintBeforeFusionSetUp)
{
    const COLORREF canvasColor = RGB(190, 231, 233);
    // With the leading value at 0 the wall counts as not set up, and the page paints its
    // background and a hint instead of the canvas.
    app_->m_deviceState.wallConfig[0].values[WallConfiguration::kLeading] = 0;
    page_->Invalidate(FALSE);
    ui_test::WindowImage before = ui_test::CaptureScreen(page_->GetSafeHwnd());
    // No pixel has the canvas colour, yet the background colour does not fill the area completely
    // either. The rest can only be the hint's letters.
    EXPECT_EQ(0.0, before.ShareOf(canvasColor, kCanvas));
    EXPECT_LT(before.ShareOf(RGB(140, 199, 181), kCanvas), 0.999) << "string 172 is written";

    app_->m_deviceState.wallConfig[0].values[WallConfiguration::kLeading] = 1;
    page_->Invalidate(FALSE);
    ui_test::WindowImage after = ui_test::CaptureScreen(page_->GetSafeHwnd());
    EXPECT_GT(after.ShareOf(canvasColor, kCanvas), 0.9);
    // The label of cell 1 lies at its corner plus 5 px: dark glyph pixels.
    const RECT label{kCanvas.left + 5, kCanvas.top + 5, kCanvas.left + 120, kCanvas.top + 40};
    EXPECT_LT(after.ShareOf(canvasColor, label), 0.97);
    int dark = 0;
    // The canvas colour has a red part of 190, so a red part under 100 can only come from the dark
    // strokes of the label. More than 20 such pixels show that text was drawn and not just a frame
    // line's edge.
    for (int y = label.top; y < label.bottom; ++y)
        for (int x = label.left; x < label.right; ++x)
            dark += GetRValue(after.At(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 20);
    ASSERT_EQ(4u, page_->GetCellRects().size());
    // The second cell begins half the canvas width further right. 921 / 2 is 460 in whole numbers,
    // which puts its left edge at 704.
    EXPECT_EQ(kCanvas.left + 921 / 2, page_->GetCellRects()[1].left);

    // The label font has CJK glyphs.
    const std::unique_ptr<Gdiplus::FontFamily> family = CreateCellLabelFontFamily();
    Gdiplus::Bitmap glyph(40, 40, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&glyph);
    // The bitmap is made opaque white first. Its pixels would otherwise start as zeros, and the
    // count below, which takes a red part under 128 as ink, would find ink everywhere.
    graphics.Clear(Gdiplus::Color(255, 255, 255, 255));
    Gdiplus::Font font(family.get(), 24, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
    graphics.DrawString(L"屏", 1, &font, Gdiplus::PointF(2, 2), &black);
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            Gdiplus::Color c;
            glyph.GetPixel(x, y, &c);
            inked += c.GetR() < 128 ? 1 : 0;
        }
    EXPECT_GT(inked, 20);
}

// The processor's counts reach the page cut to the cells a wall may have,
// and its cell size times the counts is held to 32 bits: a damaged answer
// neither stalls every paint with millions of cell labels nor wraps the
// wall's size. A wall too wide for a canvas has no cells to click, not the
// last wall's.
TEST_F(WallPageTest, TheProcessorsCountsAndSizesAreCut)
{
    struct Case {
        const char* name;
        int cellWidth, rows, columns;
        size_t cells; // placed on the canvas
        int wallWidth;
    };
    // In the first case the 40 columns stay, as the width of 40 * 100 = 4000 shows, and the rows
    // are cut to 12, which gives 480 cells. In the second, 2 * 2000000000 does not fit 32 bits, so
    // the width stops at INT32_MAX and no canvas can be drawn. In the third, the columns alone use
    // up the limit and one row is left.
    const Case cases[] = {
        {"more cells than a wall has", 100, 40, 40, 480, 4000},
        {"huge screens", 2000000000, 1, 2, 0, INT32_MAX},
        {"huge counts", 2, 1000000, 1000000, kMaxWallCells, 2 * kMaxWallCells},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWall(app_->m_deviceState.wallConfig[0], 1, c.cellWidth, 384, c.rows, c.columns);
        page_->LoadWallLayout();
        // The cell rectangles are made while painting, so the page is redrawn at once; otherwise
        // the list would still be that of the case before.
        page_->RedrawWindow();
        ui_test::PumpPending();
        ASSERT_EQ(c.cells, page_->GetCellRects().size());
        EXPECT_EQ(c.wallWidth, GetWallSubScreen(0).wallWidth);
    }
}

// A width or height typed near the integer limit is out of the wall, not a
// wrapped edge sent to the processor.
TEST_F(WallPageTest, TypedSizesNearTheIntegerLimitAreRefused)
{
    OpenWindows(1);
    struct Case {
        const char* name;
        const wchar_t *x, *y, *w, *h;
        int offending;
    };
    // The position of 1 is what makes these cases bite: 1 + 2147483647 is one more than a 32-bit
    // number holds and would wrap to a negative edge that looks as if it were inside the wall.
    const Case cases[] = {
        {"width", L"1", L"0", L"2147483647", L"10", IDC_WALL_W},
        {"height", L"0", L"1", L"10", L"2147483647", IDC_WALL_H},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        page_->SetDlgItemText(IDC_WALL_X, c.x);
        page_->SetDlgItemText(IDC_WALL_Y, c.y);
        page_->SetDlgItemText(IDC_WALL_W, c.w);
        page_->SetDlgItemText(IDC_WALL_H, c.h);
        page_->GetDlgItem(c.offending)->SetFocus();
        // Cleared just before the key, so the empty record afterwards speaks for this Enter alone.
        simulator_.ClearRecord();
        ui_test::PostKey(page_->GetDlgItem(c.offending)->GetSafeHwnd(), VK_RETURN);
        ui_test::PumpPending();
        EXPECT_TRUE(Frames().empty());
        ASSERT_EQ(1u, boxes_.size());
        EXPECT_EQ(CString(L"Invalid input"), boxes_[0].caption);
    }
}

// A typed position outside the wall is told in the program's language, with
// the wall's bounds, and the offending edit is left selected.
TEST_F(WallPageTest, PositionsOutsideTheWallAreToldInTheProgramsLanguage)
{
    OpenWindows(1);
    // The sizes are set directly, so that the horizontal and vertical bounds are clearly different
    // numbers and a message naming the wrong one is noticed.
    GetWallSubScreen(0).wallWidth = 2048;
    GetWallSubScreen(0).wallHeight = 1536;
    struct Case {
        LANGID language;
        const wchar_t *x, *y, *w, *h;
        int offending;
        UINT message;
        int low, high; // the bounds the message names; a one-bound message names `low`
    };
    constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    constexpr LANGID kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
    // Each case is just one pixel too far: 100 + 1949 is 2049 against a width of 2048, and 100 +
    // 1437 is 1537 against a height of 1536. Only one edit is wrong in each, so the message and
    // the focus have a single right answer.
    const Case cases[] = {
        {kEnglish, L"2049", L"0", L"10", L"10", IDC_WALL_X, kStringHorizontalStartOutOfWall, 0, 2048},
        {kEnglish, L"0", L"-1", L"10", L"10", IDC_WALL_Y, kStringVerticalStartOutOfWall, 0, 1536},
        {kEnglish, L"100", L"0", L"1949", L"10", IDC_WALL_W, kStringWidthOutOfWall, 2048, 0},
        {kEnglish, L"0", L"100", L"10", L"1437", IDC_WALL_H, kStringHeightOutOfWall, 1536, 0},
        {kChinese, L"2049", L"0", L"10", L"10", IDC_WALL_X, kStringHorizontalStartOutOfWall, 0, 2048},
        {kChinese, L"0", L"100", L"10", L"1437", IDC_WALL_H, kStringHeightOutOfWall, 1536, 0},
    };
    const LANGID previous = AfxGetUILanguage();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.offending);
        AfxSetUILanguage(c.language);
        boxes_.clear();
        page_->SetDlgItemText(IDC_WALL_X, c.x);
        page_->SetDlgItemText(IDC_WALL_Y, c.y);
        page_->SetDlgItemText(IDC_WALL_W, c.w);
        page_->SetDlgItemText(IDC_WALL_H, c.h);
        // The key is always pressed in the X edit. If another edit has the focus afterwards, the
        // page has moved it there, which is what the last check looks for.
        page_->GetDlgItem(IDC_WALL_X)->SetFocus();
        simulator_.ClearRecord();
        ui_test::PostKey(page_->GetDlgItem(IDC_WALL_X)->GetSafeHwnd(), VK_RETURN);
        ui_test::PumpPending();
        // The language is put back before any check, since a failing ASSERT would leave the test
        // and every later one would run in the wrong language. The expected texts below name their
        // language themselves.
        AfxSetUILanguage(previous);
        EXPECT_TRUE(Frames().empty());
        ASSERT_EQ(1u, boxes_.size());
        CString text;
        // Both bounds are passed for every message. A text with one placeholder uses the first and
        // ignores the second, which is why the one-bound cases keep their bound in `low`.
        text.Format(TableText(c.message, c.language), c.low, c.high);
        EXPECT_EQ(text, boxes_[0].text);
        EXPECT_EQ(TableText(kStringInvalidInput, c.language), boxes_[0].caption);
        EXPECT_EQ(page_->GetDlgItem(c.offending)->GetSafeHwnd(), ::GetFocus());
    }
}

TEST_F(WallPageTest, WithoutGridKeysTheWallsCellsAreItsSubScreens)
{
    // The page of SetUp has already read the grid keys, so a second page is needed to read the
    // settings without them. Loading the layout then fills the counts from the wall's own cells: 2
    // x 2 for wall A, and 2 columns with 1 row for wall B.
    WriteSettings("[OTHER]\nkey=1\n");
    TestPage* page = CreatePage(kPageWidth, kPageHeight);
    page->LoadWallLayout();
    page->RedrawWindow();
    ui_test::PumpPending();
    EXPECT_EQ(2, GetWallSubScreen(0).logicalColumns);
    EXPECT_EQ(2, GetWallSubScreen(0).logicalRows);
    EXPECT_EQ(2, GetWallSubScreen(1).logicalColumns);
    EXPECT_EQ(1, GetWallSubScreen(1).logicalRows);
    CString columns, rows;
    page->GetDlgItemText(IDC_WALL_GRID_COLUMNS, columns);
    page->GetDlgItemText(IDC_WALL_GRID_ROWS, rows);
    EXPECT_EQ(CString(L"2"), columns);
    EXPECT_EQ(CString(L"2"), rows);
}

TEST_F(WallPageTest, WithoutGridKeysFittingDoesNothing)
{
    WriteSettings("[OTHER]\nkey=1\n");
    TestPage* page = CreatePage(kPageWidth, kPageHeight);
    // The mouse helpers act on the fixture's current page, so it is switched to the new one. The
    // layout is deliberately not loaded: creating the page has set the counts to 0, and nothing
    // has replaced them by the wall's cells yet.
    page_ = page;
    ui_test::PumpPending();
    EXPECT_EQ(0, GetWallSubScreen(0).logicalColumns);
    EXPECT_EQ(0, GetWallSubScreen(0).logicalRows);
    OpenWindows(1);
    const RECT before = Window(1).rcWall;
    simulator_.ClearRecord();
    page->SnapWindowToGrid(1);
    EXPECT_TRUE(SameRect(before, Window(1).rcWall));
    EXPECT_TRUE(Frames().empty());
}

// Fitting uses the lines of the canvas last drawn: a wall drawn without one
// leaves none to fit to, not the lines of the wall drawn before.
TEST_F(WallPageTest, AWallDrawnWithoutACanvasLeavesNoLinesToFitTo)
{
    OpenWindows(1);
    struct Case {
        const char* name;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"fusion not set up",
         [this] { app_->m_deviceState.wallConfig[0].values[WallConfiguration::kLeading] = 0; }},
        {"wall without size", [] { GetWallSubScreen(0).wallWidth = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app_->m_deviceState.wallConfig[0].values[WallConfiguration::kLeading] = 1;
        GetWallSubScreen(0).wallWidth = 2048;
        // The wall is first drawn properly, so there are grid lines to remember. Only then is it
        // spoiled and drawn again: if the second painting kept the old lines, the fit would move
        // the window and send a frame.
        page_->RedrawWindow();
        c.set();
        page_->RedrawWindow();
        ui_test::PumpPending();
        const RECT before = Window(1).rcWall;
        simulator_.ClearRecord();
        page_->SnapWindowToGrid(1);
        EXPECT_TRUE(SameRect(before, Window(1).rcWall));
        EXPECT_TRUE(Frames().empty());
    }
}

// --- window frames -------------------------------------------------------------------

TEST_F(WallPageTest, EditsSendFramesInWallPixels)
{
    Drag({300, 200}, {400, 300});
    // The canvas point 300,200 is 667,445 in scaled wall pixels, and less the offset 543,356 that
    // gives 124,89. The far corner 400,300 gives 346,311 in the same way, and the frame names the
    // last pixel inside the window, so it carries 345,310.
    EXPECT_EQ(std::vector<std::string>{"<OPEN,1A,1,254,124,89,345,310>"}, Frames());
    EXPECT_EQ(1, page_->GetSelectedWindowId());
    CString x;
    page_->GetDlgItemText(IDC_WALL_X, x);
    EXPECT_EQ(CString(L"124"), x);

    simulator_.ClearRecord();
    Drag({350, 260}, {360, 270});
    // A move keeps the size in wall pixels and computes only the new corner: 310,210 on the canvas
    // gives 146,111, and adding 221 gives 367,332. Scaling the far corner anew would give 368
    // across, so a window could grow by a pixel as it is moved.
    EXPECT_EQ(std::vector<std::string>{"<SIZE,1A,1,254,146,111,367,332>"}, Frames());
    EXPECT_TRUE(SameRect(RECT{310, 210, 410, 310}, Window(1).rcCanvas));

    simulator_.ClearRecord();
    page_->CloseSelectedWindow(1);
    EXPECT_EQ(std::vector<std::string>{"<SHUT,1A>"}, Frames());
    EXPECT_TRUE(SubScreen().windows.empty());

    simulator_.ClearRecord();
    EXPECT_TRUE(page_->SendStoreAll());
    EXPECT_FALSE(page_->SendCallScene(6));
    EXPECT_TRUE(page_->SendSaveScene(2));
    // The recall that fails has still been sent, as the record shows. The refusal comes from the
    // simulator's answer, not from a check on the page.
    EXPECT_EQ((std::vector<std::string>{"<8,SALL>", "<8,CALL,6>", "<8,SAVE,2>"}), Frames());
    EXPECT_TRUE(BoxTexts().size() == 1 && BoxTexts()[0] == Text(284)) << "scene 6 does not exist";
}

TEST_F(WallPageTest, ShownWindowsComeBackFromSceneZeroAndSave)
{
    OpenWindows(2);
    // Calling scene 0 gathers what the page shows at present into that scene's list. The wall is
    // named by its id 1 there and by its index 0 when the list is read.
    CScreenWallManager::GetInstance()->CallScene(1, 0);
    const std::vector<SceneWindowEntry> shown = CScreenWallManager::GetInstance()->GetSceneWindowsAt(0);
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(2, shown[1].windowId);
    EXPECT_EQ(2, shown[1].source);
    // The entries hold plain wall coordinates, so the canvas offset has to be gone from them.
    EXPECT_EQ(Window(2).rcWall.left - kOffset.x, shown[1].x0);

    page_->OnSaveDeviceScene(ID_DEVICE_SCENE_SAVE_FIRST + 4);
    page_->OnClearWindows();
    simulator_.ClearRecord();
    // The windows were cleared in between, so the two that are there afterwards can only have come
    // from the echo of the recall. The command ids count from the first menu entry, and the fifth
    // entry is scene 4.
    page_->OnLoadDeviceScene(ID_DEVICE_SCENE_LOAD_FIRST + 4);
    EXPECT_EQ(std::vector<std::string>{"<8,CALL,4>"}, Frames());
    ASSERT_EQ(2u, SubScreen().windows.size());
    EXPECT_EQ((std::vector<CString>{Text(288), Text(286)}), BoxTexts());
}

TEST_F(WallPageTest, RefusedRepliesFail)
{
    struct Case {
        const char* name;
        procsim::Fault fault;
    };
    const Case cases[] = {
        {"RTER", procsim::Fault::Error(5).OnCommand("SALL")},
        {"RTNS", procsim::Fault::NotSupported(1).OnCommand("SALL")},
    };
    for (const Case& c : cases) {
        boxes_.clear();
        simulator_.ArmFault(c.fault);
        EXPECT_FALSE(page_->SendStoreAll()) << c.name;
        EXPECT_EQ(std::vector<CString>{Text(284)}, BoxTexts()) << c.name;
        // A refusal is an answer: the link works, so the operator sees the failure text and is not
        // asked to reconnect.
        EXPECT_TRUE(connectionWindow_->calls.empty()) << c.name;
    }
}

// "Clear window" empties the sub-screen on any answer (the processor refuses
// SHUT for a wall it lacks). Without an answer the processor still shows its
// windows: the canvas keeps them and the operator is told once, by the
// reconnect question when the click lost the link.
TEST_F(WallPageTest, ClearWindowEmptiesTheCanvasOnlyWhenTheProcessorAnswers)
{
    struct Case {
        const char* name;
        procsim::Fault fault;
        bool cleared;
        std::vector<UINT> messages;
    };
    const Case cases[] = {
        {"RTER", procsim::Fault::Error(3).OnCommand("SHUT"), true, {}},
        {"RTNS", procsim::Fault::NotSupported(1).OnCommand("SHUT"), true, {}},
        {"echoed data", procsim::Fault::Stray("<SHUT,255A,1>").OnCommand("SHUT"), true, {}},
        {"time-out", procsim::Fault::Silence().OnCommand("SHUT").Times(procsim::kEveryFrame), false, {257}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubScreen().windows.clear();
        OpenWindows(1);
        simulator_.ClearFaults();
        simulator_.ClearRecord();
        simulator_.ArmFault(c.fault);
        boxes_.clear();
        {
            // Makes the call count as one operation of a window, as a real click is. Within such
            // an operation a lost link is told by the reconnect question; outside it the plain
            // failure text is used instead.
            CHandlerInvocation click;
            page_->OnClearWindows();
        }
        simulator_.ClearFaults();
        std::vector<std::string> frames = Frames();
        // A silent processor hears the frame once per attempt.
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        EXPECT_EQ(std::vector<std::string>{"<SHUT,255A>"}, frames);
        EXPECT_EQ(c.cleared ? 0u : 1u, SubScreen().windows.size());
        std::vector<CString> texts;
        for (UINT id : c.messages)
            texts.push_back(Text(id));
        EXPECT_EQ(texts, BoxTexts());
    }
}

TEST_F(WallPageTest, TransportFailureAsksWithTheLockFreeAndDisconnectsOnOK)
{
    bool lockFreeAtBox = false;
    CMessageBoxResponderScope responder([&](const MessageBoxRequest& request) {
        boxes_.push_back(request);
        // The question runs its own message loop, in which other windows go on working and may
        // need the device. If the page still held the lock there, they would be stuck until the
        // operator answers, so the lock is probed at the moment the box is shown.
        lockFreeAtBox = FakeConnectionWindow::LockIsFree(*app_);
        return IDOK;
    });
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("SALL"));
    {
        CHandlerInvocation command;
        EXPECT_FALSE(page_->SendStoreAll());
    }
    EXPECT_EQ(std::vector<CString>{Text(257)}, BoxTexts());
    EXPECT_TRUE(lockFreeAtBox);
    // Only the disconnecting is done within the command itself. Offering the connection dialog
    // comes through a later message, and nothing is pumped here, so one call is the whole list.
    EXPECT_EQ(std::vector<std::string>{"Disconnect"}, connectionWindow_->calls);
}

// A device scene command that loses the link asks whether to reconnect, and
// that is the one telling: no frame of the command follows, no "failed" box,
// and a local scene opens no more windows. Outside a window's operation the
// frame's failure is still told.
TEST_F(WallPageTest, ALostLinkIsToldOnceForEachSceneCommand)
{
    OpenWindows(2);
    // The saved scene has two windows. Opening even one of them after the lost store-all frame
    // would add an OPEN frame to the record.
    ASSERT_TRUE(page_->SaveLocalScene(1));
    struct Case {
        const char* name;
        const char* silent;
        std::function<void()> command;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"save", "SALL", [&] { page_->OnSaveDeviceScene(ID_DEVICE_SCENE_SAVE_FIRST + 2); }, {"<8,SALL>"}},
        {"load", "CALL", [&] { page_->OnLoadDeviceScene(ID_DEVICE_SCENE_LOAD_FIRST + 2); }, {"<8,CALL,2>"}},
        {"local scene", "SALL", [&] { page_->LoadLocalScene(1); }, {"<8,SALL>"}},
    };
    // With Cancel the link is left as it is, so every case starts connected.
    boxAnswer_ = IDCANCEL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        simulator_.ClearFaults();
        simulator_.ArmFault(procsim::Fault::Silence().OnCommand(c.silent).Times(procsim::kEveryFrame));
        simulator_.ClearRecord();
        boxes_.clear();
        {
            CHandlerInvocation command;
            c.command();
        }
        std::vector<std::string> frames = Frames();
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        EXPECT_EQ(c.frames, frames);
        EXPECT_EQ(std::vector<CString>{Text(257)}, BoxTexts());
    }

    simulator_.ClearRecord();
    boxes_.clear();
    // The fault of the last case is still armed and silences SALL, which this part depends on. A
    // case added at the end with another command would make this call succeed. There is no
    // operation scope here, so text 283 comes instead of the question.
    EXPECT_FALSE(page_->SendStoreAll());
    EXPECT_EQ(std::vector<CString>{Text(283)}, BoxTexts());
}

// The clock of the command log, failing: it is read after the frame has
// been exchanged and before its log lines are written, under lock B.
struct StoppedClock {};
// The replacement for the system's clock call has a fixed signature and can capture nothing, so
// the application and the result pass through these two globals. The test sets both before the
// clock is replaced.
CQUADRELLEApp* g_clockApp = nullptr;
bool g_lockHeldAtClock = false;
void WINAPI ReadStoppedClock(LPSYSTEMTIME)
{
    // The lock is probed before throwing. Without that the test could pass with an exception
    // raised at a moment when no lock was held, which would prove nothing.
    g_lockHeldAtClock = !FakeConnectionWindow::LockIsFree(*g_clockApp);
    throw StoppedClock{};
}

// Whatever throws between the exchange and its log lines, lock B is free
// afterwards.
TEST_F(WallPageTest, AnExceptionDuringAnExchangeLeavesTheDeviceLockFree)
{
    g_clockApp = app_.get();
    g_lockHeldAtClock = false;
    {
        // The import is replaced only inside this block, so that later log lines and other tests
        // get the real clock again. If the program did not import the function, the patch would
        // not be set and the test stops at once.
        const ImportPatch clock("kernel32.dll", "GetLocalTime",
                                reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&ReadStoppedClock)));
        ASSERT_TRUE(clock.IsSet());
        EXPECT_THROW(page_->SendWallCommand("<8,SALL>", 8), StoppedClock);
    }
    EXPECT_EQ(std::vector<std::string>{"<8,SALL>"}, Frames());
    EXPECT_TRUE(g_lockHeldAtClock) << "the exception is thrown inside the exchange";
    EXPECT_TRUE(FakeConnectionWindow::LockIsFree(*app_));
}

// Without a connection an edit never reaches the processor: the operator is
// told once for each edit, however many frames it had, and a window keeps
// the place the processor has for it.
TEST_F(WallPageTest, WithoutAConnectionEachEditSaysSoOnceAndTheWindowStays)
{
    OpenWindows(1);
    // A copy of the whole window, used both to compare with and to aim the resize: two pixels
    // inside its right edge is where the page takes hold of that edge.
    const stWindowInfo before = Window(1);
    // Only the application's idea of the connection is changed. The simulator still listens, so a
    // frame sent by mistake would be recorded and fail the test.
    app_->m_connectKind = kConnectNone;
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"move", [&] { Drag({350, 260}, {370, 280}); }},
        {"resize", [&] { Drag({before.rcCanvas.right - 2, 260}, {before.rcCanvas.right + 40, 260}); }},
        {"arrow key",
         [&] { NudgeByArrowKey(); }},
        {"position edits",
         [&] { PlaceByEnterInEdit(); }},
    };
    for (const Case& c : cases) {
        boxes_.clear();
        simulator_.ClearRecord();
        c.edit();
        EXPECT_EQ(std::vector<CString>{Text(346)}, BoxTexts()) << c.name;
        EXPECT_TRUE(Frames().empty()) << c.name;
        EXPECT_TRUE(SameRect(before.rcWall, Window(1).rcWall)) << c.name;
        EXPECT_TRUE(SameRect(before.rcCanvas, Window(1).rcCanvas)) << c.name;
    }
    // Clearing the windows says so as well, and leaves them on the canvas.
    boxes_.clear();
    page_->OnClearWindows();
    EXPECT_EQ(std::vector<CString>{Text(346)}, BoxTexts());
    EXPECT_TRUE(Frames().empty());
    ASSERT_EQ(1u, SubScreen().windows.size());
    EXPECT_TRUE(SameRect(before.rcCanvas, Window(1).rcCanvas));
}

TEST_F(WallPageTest, RefusedFramesLeaveTheCanvasAsItWas)
{
    OpenWindows(1);
    const stWindowInfo before = Window(1);
    const auto unchanged = [&](const char* what) {
        EXPECT_TRUE(SameRect(before.rcCanvas, Window(1).rcCanvas)) << what;
        EXPECT_TRUE(SameRect(before.rcWall, Window(1).rcWall)) << what;
    };
    // Exactly four refusals for the four edits below, each of which sends one SIZE frame. An edit
    // sending a second frame would use up a refusal meant for a later one, which would then
    // succeed and move the window.
    simulator_.ArmFault(procsim::Fault::Error(5).OnCommand("SIZE").Times(4));
    Drag({350, 260}, {370, 280});
    unchanged("move");
    Drag({397, 250}, {500, 250});
    unchanged("resize");
    page_->Sources().SetFocus();
    ui_test::PostKey(page_->Sources().GetSafeHwnd(), VK_RIGHT);
    ui_test::PumpPending();
    unchanged("key");
    page_->properties = [](CDialogWndPro& dialog) {
        dialog.SetValues(L"", L"10", L"10", L"100", L"100");
        return IDOK;
    };
    page_->OnWindowProperties();
    unchanged("properties");
    // One message for each refused edit; the list was never cleared in between.
    EXPECT_EQ(4u, BoxTexts().size());
}

// What the canvas shows of a window: where it is, where it goes back to,
// its zoom and its place in the stack.
std::string Shown(const stWindowInfo& w)
{
    // Everything is put into one line of text, so whole lists of windows can be compared at once
    // and a failure prints both states. A new field that an undone edit must restore has to be
    // added here to be watched.
    std::string text = std::to_string(w.nWindowId) + " z" + std::to_string(w.nZOrder) + " full" +
                       std::to_string(w.nFullWall) + " zoom" + std::to_string(w.nZoomState);
    for (const RECT& r : {w.rcCanvas, w.rcCanvasRestore, w.rcWall, w.rcWallRestore})
        text += " " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                std::to_string(r.bottom);
    return text;
}

// Opening, closing, fitting, full wall, restoring and stacking a window are
// put back as the other edits are when the processor does not take them: the
// canvas, the slots and the source tree keep what they showed, and the
// operator is told once.
TEST_F(WallPageTest, NewWindowsTitleButtonsZoomAndStackingThatFailLeaveTheCanvasAsItWas)
{
    const auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    // A point 10 pixels from the left and 20 from the bottom is inside the window but clear of its
    // title buttons and of the edges that start a resize. It is computed at each use, because the
    // window may have been enlarged first.
    const auto body = [&] { return POINT{Window(1).rcCanvas.left + 10, Window(1).rcCanvas.bottom - 20}; };
    struct Edit {
        const char* name;
        std::function<void()> run;
        bool fullWallFirst = false;
        // A click selects the window it is on; a drag on the canvas does not.
        bool keepsSelection = false;
    };
    const Edit edits[] = {
        {"close button", [&] { Click(centre(Window(1).rcBtnClose)); }},
        {"fit button", [&] { Click(centre(Window(1).rcBtnSnap)); }},
        {"full wall button", [&] { Click(centre(Window(1).rcBtnFull)); }},
        {"double click",
         [&] {
             Post(WM_LBUTTONDBLCLK, body(), MK_LBUTTON);
             Post(WM_LBUTTONUP, body());
             ui_test::PumpPending();
         }},
        {"stacking",
         [&] {
             page_->menuAnswer = ID_WINDOW_TOP;
             Post(WM_RBUTTONDOWN, body());
             ui_test::PumpPending();
         }},
        {"restore button", [&] { Click(centre(Window(1).rcBtnRestore)); }, true},
        {"new window", [&] { Drag({650, 200}, {750, 300}); }, false, true},
    };
    struct Failure {
        const char* name;
        std::function<void()> set;
        UINT told;
    };
    const Failure failures[] = {
        {"refused", [&] { simulator_.ArmFault(procsim::Fault::Error(5).Times(procsim::kEveryFrame)); }, 284},
        {"not connected", [&] { app_->m_connectKind = kConnectNone; }, 346},
        {"link lost",
         [&] {
             simulator_.ArmFault(procsim::Fault::Silence().Times(procsim::kEveryFrame));
             boxAnswer_ = IDCANCEL;
         },
         257},
    };
    const auto shown = [&] {
        std::vector<std::string> windows;
        for (const stWindowInfo& w : SubScreen().windows)
            windows.push_back(Shown(w));
        return windows;
    };
    for (const Edit& edit : edits)
        for (const Failure& failure : failures) {
            SCOPED_TRACE(std::string(edit.name) + ", " + failure.name);
            // Clearing needs a working link, so every failure is taken back at the end of the
            // round before.
            page_->OnClearWindows();
            OpenWindows(2);
            // The restore button has something to do only for a window that fills the wall, so it
            // is enlarged while the processor still answers.
            if (edit.fullWallFirst) {
                page_->FullWallWindow(1);
                ui_test::PumpPending();
                ASSERT_EQ(1, Window(1).nFullWall);
            }
            failure.set();
            // The state is taken after the failure is set up and before the edit runs, so the
            // comparison covers just the edit. After OpenWindows window 2 is the selected one.
            const std::vector<std::string> before = shown();
            const auto slots = SubScreen().slots;
            const HTREEITEM source = page_->Sources().GetSelectedItem();
            const int selected = page_->GetSelectedWindowId();
            CString x;
            page_->GetDlgItemText(IDC_WALL_X, x);
            boxes_.clear();
            edit.run();
            // The simulator, the connection kind and the answer to boxes are all put back before
            // the checks, whichever of them this failure used, so the next round starts from a
            // working link.
            simulator_.ClearFaults();
            app_->m_connectKind = kConnectEthernet;
            boxAnswer_ = IDOK;
            EXPECT_EQ(before, shown());
            EXPECT_TRUE(slots == SubScreen().slots);
            EXPECT_EQ(source, page_->Sources().GetSelectedItem());
            EXPECT_EQ(std::vector<CString>{Text(failure.told)}, BoxTexts());
            // The other edits begin with a press on window 1, which selects it whether or not the
            // processor takes the edit. For them the selection and the position edits may change,
            // so these are compared only for the drag on the empty canvas.
            if (edit.keepsSelection) {
                CString xAfter;
                page_->GetDlgItemText(IDC_WALL_X, xAfter);
                EXPECT_EQ(selected, page_->GetSelectedWindowId());
                EXPECT_EQ(x, xAfter);
            }
        }

    // A close the processor takes offers the closed window's source.
    page_->OnClearWindows();
    OpenWindows(2);
    const DWORD_PTR closedSource = static_cast<DWORD_PTR>(Window(1).nSource);
    Click(centre(Window(1).rcBtnClose));
    EXPECT_EQ(nullptr, SubScreen().Find(1));
    EXPECT_EQ(closedSource, page_->Sources().GetItemData(page_->Sources().GetSelectedItem()));
}

// While a prompt of an edit is open (the properties dialog, the "Command
// failed!" box), the modeless connection dialog may reconnect, and the
// initialisation loads the new processor's windows. What the edit held is
// then the old processor's: nothing of it is sent or put back, and the new
// list stays as it was read, even where a window has the edited one's id.
TEST_F(WallPageTest, AListReadWhileAnEditsPromptIsOpenStaysAsRead)
{
    const auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    const auto body = [&] { return POINT{Window(1).rcCanvas.left + 10, Window(1).rcCanvas.bottom - 20}; };
    const auto shown = [&] {
        std::vector<std::string> windows;
        for (const stWindowInfo& w : SubScreen().windows)
            windows.push_back(Shown(w));
        return windows;
    };
    // The new processor's windows: three, with ids 1 and 2 among them, in
    // another stacking.
    const std::vector<SceneWindowEntry> reloaded = {
        {1, 2, 3, 3, 0, 100, 50, 299, 249}, {1, 1, 4, 1, 0, 400, 60, 599, 259}, {1, 3, 2, 2, 0, 700, 70, 899, 269}};
    std::vector<std::string> reloadedShown;
    const auto reload = [&] {
        // What the page shows right after the loading is the expected result, so later changes by
        // the interrupted edit are what the comparison finds.
        page_->LoadWallWindows(reloaded);
        reloadedShown = shown();
    };
    struct Edit {
        const char* name;
        std::function<void()> run;
        bool fullWallFirst = false;
    };
    const Edit edits[] = {
        {"properties",
         [&] {
             page_->properties = [&](CDialogWndPro& dialog) {
                 // The list is replaced while the dialog is open, and OK is pressed all the same.
                 // The values then belong to a window of the old list and must not reach the new
                 // window 1.
                 reload();
                 dialog.SetValues(L"", L"10", L"20", L"100", L"50");
                 return IDOK;
             };
             page_->OnWindowProperties();
         }},
        {"refused close", [&] { Click(centre(Window(1).rcBtnClose)); }},
        {"refused stacking",
         [&] {
             page_->menuAnswer = ID_WINDOW_BOTTOM;
             Post(WM_RBUTTONDOWN, body());
             ui_test::PumpPending();
         }},
        {"refused fit", [&] { Click(centre(Window(1).rcBtnSnap)); }},
        {"refused full wall", [&] { Click(centre(Window(1).rcBtnFull)); }},
        {"refused restore", [&] { Click(centre(Window(1).rcBtnRestore)); }, true},
        {"refused move", [&] { Drag({350, 260}, {370, 280}); }},
        {"refused new window", [&] { Drag({650, 200}, {750, 300}); }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        page_->OnClearWindows();
        OpenWindows(2);
        if (edit.fullWallFirst) {
            page_->FullWallWindow(1);
            ui_test::PumpPending();
            ASSERT_EQ(1, Window(1).nFullWall);
        }
        // The answer is taken away so that only the case that sets it sees a dialog.
        page_->properties = nullptr;
        simulator_.ArmFault(procsim::Fault::Error(5).Times(procsim::kEveryFrame));
        simulator_.ClearRecord();
        reloadedShown.clear();
        std::vector<CString> told;
        // This responder takes the place of the harness's for one round, so the texts are
        // collected here. Reloading inside it is the point of the test: the new list arrives
        // before the edit learns how its box was answered.
        CMessageBoxResponderScope responder([&](const MessageBoxRequest& request) {
            told.push_back(request.text);
            reload();
            return IDOK;
        });
        edit.run();
        simulator_.ClearFaults();
        // Proves that the prompt did appear and the list was replaced. Without it, an edit that
        // asked nothing would compare an empty list and could hide that the case tested nothing.
        ASSERT_FALSE(reloadedShown.empty());
        EXPECT_EQ(reloadedShown, shown());
        // The properties dialog's values are for a window that is gone.
        const bool dialog = std::string(edit.name) == "properties";
        EXPECT_EQ(dialog ? std::vector<CString>{} : std::vector<CString>{Text(284)}, told);
        if (dialog)
            EXPECT_EQ(std::vector<std::string>{}, Frames());
    }
}

// A refused close offers the source chosen before it again. Its "Command
// failed!" box may stay open while the operator reconnects, which fills the
// source tree anew: the choice is found again by its source, and when the new
// processor's windows were read meanwhile the tree keeps what the reading
// left.
TEST_F(WallPageTest, ARefusedCloseFindsTheChosenSourceInATreeFilledAnew)
{
    const auto fillTree = [&](const std::vector<int>& sources) {
        page_->Sources().DeleteAllItems();
        for (int source : sources) {
            const HTREEITEM item = page_->Sources().InsertItem((L"Input" + std::to_wstring(source)).c_str());
            page_->Sources().SetItemData(item, static_cast<DWORD_PTR>(source));
        }
    };
    // Returns the chosen item's source, or 0 when nothing is chosen. Sources count from 1, so 0
    // cannot be mistaken for one.
    const auto chosenSource = [&] {
        const HTREEITEM item = page_->Sources().GetSelectedItem();
        return item ? static_cast<int>(page_->Sources().GetItemData(item)) : 0;
    };
    struct Case {
        const char* name;
        std::function<void()> whileTold;
        int chosenAfter; // 0: none
    };
    // Filling the tree deletes its items, so an item handle kept from before the box no longer
    // means anything. The reversed order shows that the place in the tree is not used either. In
    // the last case source 3 is not among the new ones, and the new windows were read, so nothing
    // is chosen.
    const Case cases[] = {
        {"the same sources", [&] { fillTree({1, 2, 3, 4}); }, 3},
        {"the same sources in another order", [&] { fillTree({4, 3, 2, 1}); }, 3},
        {"a new processor's windows read",
         [&] {
             fillTree({5, 6, 7, 8});
             page_->LoadWallWindows({{1, 2, 6, 1, 0, 100, 50, 299, 249}});
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillTree({1, 2, 3, 4});
        page_->OnClearWindows();
        OpenWindows(2);
        // Opening a window moves the choice on to the next source: after windows from sources 1
        // and 2, source 3 is offered. Closing window 1 would offer source 1, and the refusal has
        // to bring 3 back.
        ASSERT_EQ(3, chosenSource());
        simulator_.ArmFault(procsim::Fault::Error(5).OnCommand("SHUT"));
        std::vector<CString> told;
        CMessageBoxResponderScope responder([&](const MessageBoxRequest& request) {
            told.push_back(request.text);
            c.whileTold();
            return IDOK;
        });
        const RECT close = Window(1).rcBtnClose;
        Click({(close.left + close.right) / 2, (close.top + close.bottom) / 2});
        simulator_.ClearFaults();
        EXPECT_EQ(std::vector<CString>{Text(284)}, told);
        EXPECT_EQ(c.chosenAfter, chosenSource());
    }
}

// A processor may answer a window frame with a scene recall's echo (a late
// reply, or its own way): the echo replaces the windows, here with more than
// the list held, so its storage moves. The page then shows the recalled
// windows as they came, none selected and the position edits empty, by
// mouse and by key alike.
TEST_F(WallPageTest, AnEchoThatReplacesTheWindowsDuringAnEditLeavesThePageWhole)
{
    // Window 1 comes back at 500,100 to 899,299, far from where any edit puts it. Windows 2 to 5
    // are 50 x 50 pixels in a row below; window 2 lies at 200,400 to 249,449.
    std::string echo = "<8,CALL,1,1,1,1,0,500,100,899,299";
    for (int id = 2; id <= 5; ++id)
        echo += ",1," + std::to_string(id) + "," + std::to_string(id) + "," + std::to_string(id) + ",0," +
                std::to_string(100 * id) + ",400," + std::to_string(100 * id + 49) + ",449";
    echo += ">";
    const auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    const auto positionEdits = [&] {
        std::string text;
        for (int id : {IDC_WALL_X, IDC_WALL_Y, IDC_WALL_W, IDC_WALL_H}) {
            CString value;
            page_->GetDlgItemText(id, value);
            text += std::string(Encoding::ToUtf8(value).GetString()) + ";";
        }
        return text;
    };
    const auto positionOf = [&](int id) {
        const RECT& r = Window(id).rcWall;
        // The stored right and bottom are the last pixels of the window, so one is added to each
        // difference. For window 1 of the echo, 899 - 500 + 1 gives the 400 the check expects.
        return std::to_string(r.left - kOffset.x) + ";" + std::to_string(r.top - kOffset.y) + ";" +
               std::to_string(RectWidth(r) + 1) + ";" + std::to_string(RectHeight(r) + 1) + ";";
    };
    struct Case {
        const char* name;
        const char* frame;
        std::function<void()> run;
        bool fullWallFirst;
        std::function<void(const stWindowInfo& before)> check;
    };
    const Case cases[] = {
        {"double click", "SIZE",
         [&] {
             Post(WM_LBUTTONDBLCLK, {300, 260}, MK_LBUTTON);
             Post(WM_LBUTTONUP, {300, 260});
             ui_test::PumpPending();
         },
         false, [&](const stWindowInfo&) { EXPECT_EQ(0, Window(1).nZoomState); }},
        {"full wall button", "SIZE", [&] { Click(centre(Window(1).rcBtnFull)); }, false, nullptr},
        {"restore button", "SIZE", [&] { Click(centre(Window(1).rcBtnRestore)); }, true, nullptr},
        {"properties", "SIZE",
         [&] {
             page_->properties = [](CDialogWndPro& dialog) {
                 dialog.SetValues(L"", L"10", L"20", L"100", L"50");
                 return IDOK;
             };
             page_->OnWindowProperties();
         },
         false, nullptr},
        {"arrow key", "SIZE",
         [&] {
             page_->Sources().SetFocus();
             ui_test::PostKey(page_->Sources().GetSafeHwnd(), VK_RIGHT);
             ui_test::PumpPending();
         },
         false, nullptr},
        {"new window", "OPEN", [&] { Drag({450, 200}, {550, 300}); }, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page_->OnClearWindows();
        // Room for the one window only: the echo moves the list.
        std::vector<stWindowInfo>().swap(SubScreen().windows);
        OpenWindows(1);
        if (c.fullWallFirst) {
            page_->FullWallWindow(1);
            ui_test::PumpPending();
        }
        const stWindowInfo before = Window(1);
        // The echo answers the very frame the edit sends, so the list changes in the middle of the
        // edit: SIZE for most cases and OPEN for the new window. The enlarging for the restore
        // button is done before this.
        simulator_.ArmFault(procsim::Fault::Answer(echo).OnCommand(c.frame));
        boxes_.clear();
        c.run();
        simulator_.ClearFaults();
        std::vector<int> ids;
        for (const stWindowInfo& w : SubScreen().windows)
            ids.push_back(w.nWindowId);
        EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), ids);
        EXPECT_EQ(0, page_->GetSelectedWindowId());
        EXPECT_EQ(";;;;", positionEdits());
        // Window 1 where the recall put it.
        EXPECT_EQ("500;100;400;200;", positionOf(1));
        if (c.check)
            c.check(before);
        EXPECT_TRUE(BoxTexts().empty());
    }
}

// The arrows and Enter in the position edits reach the page before any
// window's handler. Each key is one operation, as a click is: against a
// silent processor it asks whether to reconnect, and the window stays where
// the processor has it.
TEST_F(WallPageTest, AKeyThatLosesTheLinkAsksWhetherToReconnect)
{
    OpenWindows(1);
    const stWindowInfo before = Window(1);
    struct Case {
        const char* name;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"arrow key",
         [&] { NudgeByArrowKey(); }},
        {"Enter in a position edit",
         [&] { PlaceByEnterInEdit(); }},
    };
    // One fault serves all four rounds. The fake window does not really disconnect, so each key
    // finds the link up and then silent.
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("SIZE").Times(procsim::kEveryFrame));
    for (const Case& c : cases)
        for (const int answer : {IDCANCEL, IDOK}) {
            SCOPED_TRACE(std::string(c.name) + (answer == IDOK ? ", OK" : ", Cancel"));
            boxes_.clear();
            connectionWindow_->calls.clear();
            boxAnswer_ = answer;
            c.press();
            EXPECT_EQ(std::vector<CString>{Text(257)}, BoxTexts());
            if (answer == IDOK)
                EXPECT_TRUE(ui_test::PumpUntil([&] { return connectionWindow_->calls.size() == 2; }, 5000));
            const std::vector<std::string> offered =
                answer == IDOK ? std::vector<std::string>{"Disconnect", "ShowConnectionDialog"}
                               : std::vector<std::string>{};
            EXPECT_EQ(offered, connectionWindow_->calls);
            EXPECT_TRUE(SameRect(before.rcWall, Window(1).rcWall));
            EXPECT_TRUE(SameRect(before.rcCanvas, Window(1).rcCanvas));
        }
}

TEST_F(WallPageTest, SceneEchoBuildsWindows)
{
    simulator_.EditProfile([](procsim::DeviceProfile& p) {
        // The three entries test three things: stacking numbers with gaps, a first field of 255,
        // whose entry makes no window, and the window id 0, which is a valid id.
        p.walls[0].scenes[3].windows = {{1, 2, 1, 2, 0, 0, 0, 99, 49},
                                        {255, 7, 2, 1, 0, 0, 0, 10, 10},
                                        {1, 0, 3, 9, 0, 100, 100, 199, 199}};
    });
    page_->OnLoadDeviceScene(ID_DEVICE_SCENE_LOAD_FIRST + 3);
    EXPECT_EQ(std::vector<CString>{Text(286)}, BoxTexts());
    WallSubScreen& sub = SubScreen();
    ASSERT_EQ(2u, sub.windows.size());
    EXPECT_EQ(2, sub.windows[0].nWindowId);
    EXPECT_EQ(0, sub.windows[1].nWindowId);
    EXPECT_EQ(2, sub.slots[0]);
    // The left-out entry leaves an empty slot, while slot 2 holds window 0. An id of 0 must not be
    // read as "no window", for which there is a separate value.
    EXPECT_EQ(kNoWindow, sub.slots[1]);
    EXPECT_EQ(0, sub.slots[2]);
    // Zero is also what is returned when nothing is selected. Here window 0 exists, and the X edit
    // checked below shows its 100, where it would be empty without a selection.
    EXPECT_EQ(0, page_->GetSelectedWindowId());
    // Stacking numbers 2 and 9 become 1 and 2: both drawn and reachable.
    EXPECT_EQ(1, sub.windows[0].nZOrder);
    EXPECT_EQ(2, sub.windows[1].nZOrder);
    EXPECT_EQ(kOffset.x + 100, sub.windows[1].rcWall.left);
    CString x;
    page_->GetDlgItemText(IDC_WALL_X, x);
    EXPECT_EQ(CString(L"100"), x);
    EXPECT_EQ("Signal Source[3]", std::string(sub.windows[1].szName));

    // A bare echo empties the sub-screen.
    page_->OnClearWindows();
    // The reference taken above is still good: the sub-screen object stays and only its list of
    // windows is replaced.
    page_->OnLoadDeviceScene(ID_DEVICE_SCENE_LOAD_FIRST);
    EXPECT_TRUE(sub.windows.empty());

    boxes_.clear();
    simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("CALL"));
    page_->OnLoadDeviceScene(ID_DEVICE_SCENE_LOAD_FIRST + 1);
    EXPECT_EQ((std::vector<CString>{Text(284), Text(285)}), BoxTexts());
}

// A processor's scene may carry any numbers: the canvas offset is added
// without wrapping, and the edges are held to the range the records keep,
// whether the scene comes as a recall's echo or as the wall's scene list.
TEST_F(WallPageTest, FarEdgesOfADeviceSceneAreHeld)
{
    // 536870912. Held to this range on both sides, an edge can take the canvas offset, and a width
    // can be formed from two edges, without leaving 32 bits.
    constexpr int kFar = 1 << 29;
    struct Case {
        const char* name;
        std::function<void()> load;
    };
    const Case cases[] = {
        {"echo",
         [&] {
             // The largest right edge plus the offset 543 would wrap to a negative number, so the
             // edges have to be held as the offset is added. The echo answers a store-all here,
             // which shows that it is taken from any reply and not from a recall's alone.
             simulator_.ArmFault(
                 procsim::Fault::Answer("<8,CALL,1,1,1,1,0,-2147483648,-2147483648,2147483647,2147483647>")
                     .OnCommand("SALL"));
             EXPECT_TRUE(page_->SendStoreAll());
             simulator_.ClearFaults();
         }},
        {"scene list", [&] { page_->LoadWallWindows({{1, 1, 1, 1, 0, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page_->OnClearWindows();
        c.load();
        ASSERT_EQ(1u, SubScreen().windows.size());
        EXPECT_TRUE(SameRect(RECT{-kFar, -kFar, kFar, kFar}, Window(1).rcWall));
        EXPECT_TRUE(SameRect(RECT{-kFar, -kFar, kFar, kFar}, Window(1).rcWallRestore));
        // Its sizes fit the numbers the page shows them in.
        Post(WM_LBUTTONDOWN, {350, 260}, MK_LBUTTON);
        Post(WM_LBUTTONUP, {350, 260});
        ui_test::PumpPending();
        ASSERT_EQ(1, page_->GetSelectedWindowId());
        for (int id : {IDC_WALL_W, IDC_WALL_H}) {
            CString text;
            page_->GetDlgItemText(id, text);
            // Both edges are counted, so the width shown is 2 * 536870912 + 1 = 1073741825.
            EXPECT_EQ(std::to_wstring(2 * int64_t{kFar} + 1), std::wstring(text.GetString()));
        }
    }
}

// A reply to the reopening of a local scene may echo a scene recall: the
// recalled windows are what the processor shows, so the reopening ends there
// and leaves them as they came, none selected.
TEST_F(WallPageTest, ALocalSceneReopeningAnsweredByARecallEchoEndsThere)
{
    OpenWindows(3);
    ASSERT_TRUE(page_->SaveLocalScene(1));
    const std::string echo = "<8,CALL,1,7,4,1,0,500,100,899,299,1,8,3,2,0,100,400,149,449>";
    struct Case {
        const char* answered;
        std::vector<std::string> frames;
    };
    // Answered at the store-all, the reopening sends no OPEN at all; answered at the first OPEN,
    // it does not go on to the second and third of the three saved windows. The result is still
    // success, as the processor did answer.
    const Case cases[] = {
        {"SALL", {"<8,SALL>"}},
        {"OPEN", {"<8,SALL>", "<OPEN,1A,1,0,124,89,345,310>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answered);
        page_->OnClearWindows();
        simulator_.ClearRecord();
        simulator_.ArmFault(procsim::Fault::Answer(echo).OnCommand(c.answered));
        boxes_.clear();
        {
            // Reopening pauses between its frames. The pauses are replaced by nothing here, so the
            // test does not wait for them.
            CommandPacingScope pacing([](DWORD) {});
            EXPECT_TRUE(page_->LoadLocalScene(1));
        }
        simulator_.ClearFaults();
        EXPECT_EQ(c.frames, Frames());
        std::vector<int> ids;
        for (const stWindowInfo& w : SubScreen().windows)
            ids.push_back(w.nWindowId);
        EXPECT_EQ((std::vector<int>{7, 8}), ids);
        EXPECT_EQ(0, page_->GetSelectedWindowId());
        CString x;
        page_->GetDlgItemText(IDC_WALL_X, x);
        EXPECT_EQ(CString(), x);
        EXPECT_TRUE(BoxTexts().empty());
    }
}

// --- mouse and keyboard editing --------------------------------------------------------

TEST_F(WallPageTest, OnlyDragsTowardsTheLowerRightMakeWindows)
{
    struct Case {
        POINT from, to;
        bool made;
    };
    // The smaller side decides, and it must be more than 5 pixels: 305 - 300 is too narrow and 205
    // - 200 too low, while 6 x 6 is enough. A drag to the upper left is not turned round into a
    // window.
    const Case cases[] = {
        {{300, 200}, {305, 300}, false}, {{300, 200}, {400, 205}, false}, {{300, 200}, {250, 150}, false},
        {{300, 200}, {306, 206}, true},
    };
    for (const Case& c : cases) {
        SubScreen().windows.clear();
        Drag(c.from, c.to);
        EXPECT_EQ(c.made ? 1u : 0u, SubScreen().windows.size()) << c.to.x << "," << c.to.y;
    }
    SubScreen().windows.clear();
    // A limit of 0 refuses even a large drag, and no window from the cases above is there to
    // confuse the count.
    SetWindowLimit(0);
    Drag({300, 200}, {400, 300});
    EXPECT_TRUE(SubScreen().windows.empty());
}

TEST_F(WallPageTest, NewWindowGetsTheSmallestFreeId)
{
    OpenWindows(3);
    page_->CloseSelectedWindow(2);
    // The drag lies below the row of windows, on free canvas. The new window takes the freed id 2,
    // but it is added at the end of the list, so the order of the list is not the order of the
    // ids.
    Drag({300, 350}, {400, 450});
    ASSERT_EQ(3u, SubScreen().windows.size());
    EXPECT_EQ(2, SubScreen().windows.back().nWindowId);
    EXPECT_EQ(4, SubScreen().windows.back().nSource);
}

TEST_F(WallPageTest, ResizingKeepsFivePixelsAndAFullWidthWindowGetsTheWallWidth)
{
    OpenWindows(1);
    Drag({397, 250}, {100, 250});
    // The right edge was dragged far past the left one and stopped 5 pixels from it, so the window
    // now covers 300 to 305.
    EXPECT_EQ(5, RectWidth(Window(1).rcCanvas));

    // In so narrow a window 302 is near both edges, and the left one is taken, so this drag widens
    // the window to the canvas's left side. The next takes the right edge to the other side.
    Drag({302, 250}, {kCanvas.left, 250});
    Drag({Window(1).rcCanvas.right - 2, 250}, {kCanvas.right, 250});
    EXPECT_EQ(RectWidth(kCanvas), RectWidth(Window(1).rcCanvas));
    EXPECT_EQ(2048, RectWidth(Window(1).rcWall));
    EXPECT_EQ("<SIZE,1A,1,254," + WallRect(Window(1).rcWall) + ">", Frames().back());
    EXPECT_EQ(0, Window(1).rcWall.left - kOffset.x);
}

TEST_F(WallPageTest, StackingCommandsRenumberAndSendMovz)
{
    OpenWindows(3);
    struct Case {
        UINT command;
        std::vector<int> stacking; // of windows 1, 2, 3
        std::string frame;
    };
    // The steps build on each other, from the stacking 1, 2, 3 of newly opened windows. Raising
    // window 1 to the top gives it 3 and moves the others down to 1 and 2; a step up from the
    // bottom swaps it with window 2 alone. The frame carries the window's new number, so the
    // numbers must stay without gaps.
    const Case cases[] = {
        {ID_WINDOW_TOP, {3, 1, 2}, "<MOVZ,1A,3>"},
        {ID_WINDOW_BOTTOM, {1, 2, 3}, "<MOVZ,1A,1>"},
        {ID_WINDOW_UP, {2, 1, 3}, "<MOVZ,1A,2>"},
        {ID_WINDOW_DOWN, {1, 2, 3}, "<MOVZ,1A,1>"},
    };
    for (const Case& c : cases) {
        simulator_.ClearRecord();
        page_->menus.clear();
        page_->menuAnswer = c.command;
        Post(WM_RBUTTONDOWN, {350, 260});
        ui_test::PumpPending();
        ASSERT_EQ(1u, page_->menus.size());
        EXPECT_EQ((std::vector<UINT>{ID_WINDOW_TOP, ID_WINDOW_BOTTOM, ID_WINDOW_UP, ID_WINDOW_DOWN,
                                     ID_WINDOW_PROPERTIES, ID_WINDOW_LOCK}),
                  page_->menus[0].ids);
        EXPECT_EQ(c.stacking, (std::vector<int>{Window(1).nZOrder, Window(2).nZOrder, Window(3).nZOrder}));
        EXPECT_EQ(std::vector<std::string>{c.frame}, Frames());
    }

    // Lock: checked in the menu afterwards, and a locked window does not move.
    page_->menuAnswer = ID_WINDOW_LOCK;
    Post(WM_RBUTTONDOWN, {350, 260});
    ui_test::PumpPending();
    EXPECT_EQ(1, Window(1).bLocked);
    page_->menus.clear();
    page_->menuAnswer = 0;
    Post(WM_RBUTTONDOWN, {350, 260});
    ui_test::PumpPending();
    ASSERT_EQ(1u, page_->menus.size());
    // Lock is the sixth item, hence index 5. Only a second opening of the menu can show the mark,
    // as the first was recorded before the command ran.
    EXPECT_TRUE(page_->menus[0].checked[5]);
    const RECT before = Window(1).rcCanvas;
    Drag({350, 260}, {370, 280});
    EXPECT_TRUE(SameRect(before, Window(1).rcCanvas));
}

TEST_F(WallPageTest, DoubleClicksCycleFitFullWallAndRestore)
{
    OpenWindows(1);
    // The frames carry the right and bottom pixels; W and H show the sizes.
    struct Step {
        int state;
        std::string frame;
        const wchar_t* width;
        const wchar_t* height;
    };
    // The grid is 2 x 2 on a 2048 x 768 wall, so fitting gives the first cell, 1024 x 384, whose
    // last pixels are 1023 and 383. The third double click goes back to that fitted place, not to
    // where the window was first opened.
    const Step steps[] = {
        {1, "<SIZE,1A,1,254,0,0,1023,383>", L"1024", L"384"},
        {2, "<SIZE,1A,1,0,0,0,2047,767>", L"2048", L"768"},
        {0, "<SIZE,1A,1,0,0,0,1023,383>", L"1024", L"384"},
    };
    for (const Step& step : steps) {
        simulator_.ClearRecord();
        // The point lies in the window in all three states, so each double click meets the same
        // window. The release is posted as well, because the page waits for it after a double
        // click.
        Post(WM_LBUTTONDBLCLK, {300, 260}, MK_LBUTTON);
        Post(WM_LBUTTONUP, {300, 260});
        ui_test::PumpPending();
        EXPECT_EQ(step.state, Window(1).nZoomState);
        EXPECT_EQ(std::vector<std::string>{step.frame}, Frames());
        CString width, height;
        page_->GetDlgItemText(IDC_WALL_W, width);
        page_->GetDlgItemText(IDC_WALL_H, height);
        EXPECT_EQ(CString(step.width), width) << step.state;
        EXPECT_EQ(CString(step.height), height) << step.state;
    }
}

TEST_F(WallPageTest, KeysMoveTheSelectedWindowByOneWallPixel)
{
    OpenWindows(1);
    const RECT start = Window(1).rcWall;
    page_->Sources().SetFocus();
    struct Case {
        UINT key;
        int dx, dy;
    };
    // The offsets are counted from the start, not from the key before. Each key moves one pixel,
    // so left, up, right and down go round a square and end where they began.
    const Case cases[] = {{VK_LEFT, -1, 0}, {VK_UP, -1, -1}, {VK_RIGHT, 0, -1}, {VK_DOWN, 0, 0}};
    for (const Case& c : cases) {
        simulator_.ClearRecord();
        ui_test::PostKey(page_->Sources().GetSafeHwnd(), c.key);
        ui_test::PumpPending();
        const RECT expected = OffsetRectBy(start, c.dx, c.dy);
        EXPECT_TRUE(SameRect(expected, Window(1).rcWall)) << c.key;
        EXPECT_EQ(std::vector<std::string>{"<SIZE,1A,1,0," + WallRect(expected) + ">"}, Frames());
    }

    // Enter in a position edit places the window; an out-of-range value is refused.
    page_->SetDlgItemText(IDC_WALL_X, L"10");
    page_->SetDlgItemText(IDC_WALL_Y, L"20");
    page_->SetDlgItemText(IDC_WALL_W, L"300");
    page_->SetDlgItemText(IDC_WALL_H, L"200");
    page_->GetDlgItem(IDC_WALL_W)->SetFocus();
    simulator_.ClearRecord();
    ui_test::PostKey(page_->GetDlgItem(IDC_WALL_W)->GetSafeHwnd(), VK_RETURN);
    ui_test::PumpPending();
    // The last pixels are 10 + 300 - 1 = 309 and 20 + 200 - 1 = 219. The width 2100 typed
    // afterwards reaches past the 2048 pixels of the wall.
    EXPECT_EQ(std::vector<std::string>{"<SIZE,1A,1,0,10,20,309,219>"}, Frames()) << "a window 300 x 200 pixels";
    page_->SetDlgItemText(IDC_WALL_W, L"2100");
    page_->GetDlgItem(IDC_WALL_W)->SetFocus();
    simulator_.ClearRecord();
    ui_test::PostKey(page_->GetDlgItem(IDC_WALL_W)->GetSafeHwnd(), VK_RETURN);
    ui_test::PumpPending();
    EXPECT_TRUE(Frames().empty());
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(CString(L"Invalid input"), boxes_[0].caption);

    // With no window selected nothing changes.
    page_->OnClearWindows();
    simulator_.ClearRecord();
    ui_test::PostKey(page_->Sources().GetSafeHwnd(), VK_LEFT);
    ui_test::PumpPending();
    EXPECT_TRUE(Frames().empty());
}

TEST_F(WallPageTest, PositionEditsEmptyWhenNoWindowIsSelected)
{
    const auto shown = [this] {
        std::vector<CString> texts;
        for (int id : {IDC_WALL_X, IDC_WALL_Y, IDC_WALL_W, IDC_WALL_H}) {
            CString text;
            page_->GetDlgItemText(id, text);
            texts.push_back(text);
        }
        return texts;
    };
    const std::vector<CString> empty(4);
    struct Case {
        const char* name;
        std::function<void()> deselect;
    };
    const Case cases[] = {
        {"clear window", [this] { page_->OnClearWindows(); }},
        {"wall read again", [this] { page_->LoadWallLayout(); }},
        {"closed", [this] { page_->CloseSelectedWindow(page_->GetSelectedWindowId()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubScreen().windows.clear();
        OpenWindows(1);
        // The edits must be filled before the selection goes, or finding them empty afterwards
        // would prove nothing. The width is 345 - 124 + 1 = 222.
        ASSERT_EQ((std::vector<CString>{L"124", L"89", L"222", L"222"}), shown());
        c.deselect();
        EXPECT_EQ(empty, shown());
    }
}

TEST_F(WallPageTest, PositionEditsShowTheWindowAClickSelects)
{
    OpenWindows(2);
    const auto shown = [this] {
        std::vector<CString> texts;
        for (int id : {IDC_WALL_X, IDC_WALL_Y, IDC_WALL_W, IDC_WALL_H}) {
            CString text;
            page_->GetDlgItemText(id, text);
            texts.push_back(text);
        }
        return texts;
    };
    const auto positionOf = [this](int id) {
        const RECT& r = Window(id).rcWall;
        std::vector<CString> texts;
        for (int value : {r.left - kOffset.x, r.top - kOffset.y, r.right - r.left + 1, r.bottom - r.top + 1})
            texts.push_back(CString(std::to_wstring(value).c_str()));
        return texts;
    };
    ASSERT_NE(positionOf(1), positionOf(2));
    struct Case {
        const char* name;
        UINT press;
        POINT at;
        int window;
    };
    const Case cases[] = {
        {"click on the first", WM_LBUTTONDOWN, {350, 260}, 1},
        {"click on the second", WM_LBUTTONDOWN, {500, 260}, 2},
        {"right click on the first", WM_RBUTTONDOWN, {350, 260}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The edits are emptied by hand first, so the numbers found later were written by this
        // click and are not left over from an earlier selection.
        for (int id : {IDC_WALL_X, IDC_WALL_Y, IDC_WALL_W, IDC_WALL_H})
            page_->SetDlgItemText(id, L"");
        simulator_.ClearRecord();
        Post(c.press, c.at, c.press == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON);
        // The right click needs no release: its menu is answered with 0, so it selects the window
        // and does nothing more. A left press has to be ended, or the next case would start inside
        // a drag.
        if (c.press == WM_LBUTTONDOWN)
            Post(WM_LBUTTONUP, c.at);
        ui_test::PumpPending();
        EXPECT_EQ(c.window, page_->GetSelectedWindowId());
        EXPECT_EQ(positionOf(c.window), shown());
        EXPECT_TRUE(Frames().empty());
    }
}

TEST_F(WallPageTest, DraggedWindowsStayOnTheWall)
{
    OpenWindows(1);
    // Each drag starts on the window where it lies after the one before.
    struct Case {
        const char* name;
        POINT grip; // from the window's top-left corner
        POINT to;
        bool moved; // else resized
        const char* frame; // null: any frame that keeps the window on the wall
    };
    // The first move would put the window's corner at 10,-40, well outside the canvas, and it
    // stops at the wall's corner with its full 222 x 222 pixels: 0 to 221. The other cases give
    // the place to the loop's checks, which compare the frame with what the page shows.
    const Case cases[] = {
        {"moved past the top left", {50, 60}, {60, 20}, true, "<SIZE,1A,1,254,0,0,221,221>"},
        {"moved past the bottom right", {50, 60}, {1400, 900}, true, nullptr},
        {"left edge past the wall", {1, 50}, {10, 700}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        simulator_.ClearRecord();
        const RECT before = Window(1).rcCanvas;
        Drag({before.left + c.grip.x, before.top + c.grip.y}, c.to);
        const RECT& canvas = Window(1).rcCanvas;
        EXPECT_GE(canvas.left, kCanvas.left);
        EXPECT_GE(canvas.top, kCanvas.top);
        EXPECT_LE(canvas.right, kCanvas.right);
        EXPECT_LE(canvas.bottom, kCanvas.bottom);
        const RECT& wall = Window(1).rcWall;
        EXPECT_GE(wall.left - kOffset.x, 0);
        EXPECT_GE(wall.top - kOffset.y, 0);
        if (c.moved) {
            EXPECT_LE(wall.right - kOffset.x, 2047);
            EXPECT_LE(wall.bottom - kOffset.y, 767);
        }
        EXPECT_EQ(std::vector<std::string>{c.frame ? c.frame : "<SIZE,1A,1,254," + WallRect(wall) + ">"}, Frames());
    }
    EXPECT_EQ(0, Window(1).rcWall.left - kOffset.x) << "the left edge stops at the wall's";
}

// A drag whose release goes elsewhere (Alt+Tab, a message box, a menu) ends
// when the page loses the capture: the mouse then moves, opens and sends
// nothing, a moved window is back where the processor has it, and a pressed
// header button does not run.
TEST_F(WallPageTest, ADragThatLosesTheCaptureEndsWithNothingSent)
{
    OpenWindows(1);
    const stWindowInfo before = Window(1);
    struct Case {
        const char* name;
        POINT press, to;
    };
    const Case cases[] = {
        {"move", {350, 260}, {420, 330}},
        {"resize by the right edge", {397, 250}, {470, 250}},
        {"new window", {700, 300}, {800, 400}},
        {"scene menu button", {170, 10}, {172, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        simulator_.ClearRecord();
        page_->menus.clear();
        Post(WM_LBUTTONDOWN, c.press, MK_LBUTTON);
        Post(WM_MOUSEMOVE, {(c.press.x + c.to.x) / 2, (c.press.y + c.to.y) / 2}, MK_LBUTTON);
        // Pumped here so that the page is truly in the middle of the drag when the capture is
        // taken. With the messages still waiting, the press would come after the loss and start a
        // new drag.
        ui_test::PumpPending();
        ::SetCapture(hosts_[0]);
        // What still reaches the page once the button is up elsewhere.
        Post(WM_MOUSEMOVE, c.to);
        Post(WM_LBUTTONUP, c.to);
        ui_test::PumpPending();
        ::ReleaseCapture();
        EXPECT_TRUE(Frames().empty());
        EXPECT_TRUE(page_->menus.empty());
        EXPECT_EQ(1u, SubScreen().windows.size());
        EXPECT_TRUE(SameRect(before.rcCanvas, Window(1).rcCanvas));
        EXPECT_TRUE(SameRect(before.rcWall, Window(1).rcWall));
    }
}

// The operator lets go of the button to answer the time-out question of a
// double click's frame, so the release the double click waits for never
// comes: the next drag is one of its own and sends its frame.
TEST_F(WallPageTest, ADoubleClickWhoseFrameTimesOutLeavesTheNextDragWhole)
{
    OpenWindows(1);
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("SIZE"));
    // No release is posted, which is the situation under test. The fault meets the frame of this
    // double click, and the question has been answered before the next drag begins.
    Post(WM_LBUTTONDBLCLK, {300, 260}, MK_LBUTTON);
    ui_test::PumpPending();
    ASSERT_EQ(std::vector<CString>{Text(257)}, BoxTexts());
    simulator_.ClearRecord();
    Drag({350, 260}, {370, 280});
    // The place after the drag is read from the page, so the test does not depend on what the
    // double click had done to the window. What counts is that exactly one frame was sent and
    // agrees with the page.
    EXPECT_EQ(std::vector<std::string>{"<SIZE,1A,1,254," + WallRect(Window(1).rcWall) + ">"}, Frames());
}

TEST_F(WallPageTest, PropertiesMoveTheWindowButKeepItsName)
{
    OpenWindows(1);
    std::vector<CString> shown;
    page_->properties = [&](CDialogWndPro& dialog) {
        CString x, y, w, h;
        // The dialog is read before it is changed, which checks what it was opened with. The name
        // given with the new values is dropped, while the place is sent as 10 + 100 - 1 = 109 and
        // 20 + 50 - 1 = 69.
        dialog.GetValues(x, y, w, h);
        shown = {x, y, w, h};
        dialog.SetValues(L"other", L"10", L"20", L"100", L"50");
        return IDOK;
    };
    simulator_.ClearRecord();
    page_->OnWindowProperties();
    EXPECT_EQ((std::vector<CString>{L"124", L"89", L"222", L"222"}), shown);
    EXPECT_EQ(std::vector<std::string>{"<SIZE,1A,1,254,10,20,109,69>"}, Frames());
    EXPECT_EQ("Signal Source[1]", std::string(Window(1).szName));
}

TEST_F(WallPageTest, HeaderButtonsOpenTheSceneAndSubScreenMenus)
{
    EXPECT_EQ((std::vector<CString>{Text(kStringHeaderBack), Text(kStringHeaderScenes), SourceHeader(1)}),
              (std::vector<CString>{page_->HeaderButtonText(0), page_->HeaderButtonText(1),
                                    page_->HeaderButtonText(2)}));
    page_->menuAnswer = ID_SUBSCREEN_B;
    Click({200, 10});
    ui_test::PumpPending();
    ASSERT_EQ(1u, page_->menus.size());
    EXPECT_EQ((std::vector<UINT>{ID_SUBSCREEN_A, ID_SUBSCREEN_B}), page_->menus[0].ids);
    // The sub-screen is counted from 0 on the page and from 1 in the header text. The scene
    // address changes with it, so later scene commands go to the other wall.
    EXPECT_EQ(1, page_->m_currentSubScreen);
    EXPECT_EQ(kSceneAddressB, page_->GetSceneAddress());
    EXPECT_EQ(SourceHeader(2), page_->HeaderButtonText(2));

    // The scene menu opens from the right part of the second button only.
    page_->menus.clear();
    page_->menuAnswer = 0;
    // Two clicks on the same button: the one at 100 hits its left part and opens nothing, the one
    // at 170 hits the part that opens the menu.
    Click({100, 10});
    EXPECT_TRUE(page_->menus.empty());
    Click({170, 10});
    ASSERT_EQ(1u, page_->menus.size());
    EXPECT_EQ(4u, page_->menus[0].ids.size());
}

TEST_F(WallPageTest, BothPagesShareTheSubScreens)
{
    OpenWindows(1);
    // The second page is smaller and so has another canvas offset. As it draws, it moves the
    // shared windows to its own offset, and the frame comes out with the same wall numbers as from
    // the first page.
    TestPage* second = CreatePage(810, 436);
    ui_test::PumpPending();
    ASSERT_EQ(1u, second->CurrentSubScreen().windows.size());
    simulator_.ClearRecord();
    const stWindowInfo& w = *second->CurrentSubScreen().Find(1);
    EXPECT_TRUE(second->SendResizeWindow(w, 0));
    EXPECT_EQ(std::vector<std::string>{"<SIZE,1A,1,0,124,89,345,310>"}, Frames());
    // And back on the first page.
    page_->Invalidate(FALSE);
    ui_test::PumpPending();
    simulator_.ClearRecord();
    EXPECT_TRUE(page_->SendResizeWindow(*page_->CurrentSubScreen().Find(1), 0));
    EXPECT_EQ(std::vector<std::string>{"<SIZE,1A,1,0,124,89,345,310>"}, Frames());
}

TEST_F(WallPageTest, ReviseWritesTheGridOfTheSelectedScreen)
{
    page_->SetDlgItemText(IDC_WALL_GRID_COLUMNS, L"4");
    // An empty count is refused with a message, before anything is stored. Both edits must hold a
    // number for the grid to be revised.
    page_->SetDlgItemText(IDC_WALL_GRID_ROWS, L"");
    page_->OnReviseLogicalGrid();
    EXPECT_EQ(std::vector<CString>{Text(409)}, BoxTexts());

    page_->SetDlgItemText(IDC_WALL_GRID_ROWS, L"3");
    page_->OnReviseLogicalGrid();
    EXPECT_EQ(4, GetWallSubScreen(0).logicalColumns);
    EXPECT_EQ(3, GetWallSubScreen(0).logicalRows);
    const std::string settings = ReadFileBytes(ProgramFile(L"TZQ71X.ini"));
    EXPECT_NE(std::string::npos, settings.find("cols1=4"));
    EXPECT_NE(std::string::npos, settings.find("rows1=3"));
    // The keys of the other sub-screen are left as SetUp wrote them.
    EXPECT_NE(std::string::npos, settings.find("cols2=2"));
}

// The page draws every line of the logical grid and keeps each for
// fitting: a typed or stored count holds at most as many as a wall may have
// cells, while the settings keep the text as typed.
TEST_F(WallPageTest, LogicalGridCountsStopAtTheCellsOfAWall)
{
    struct Case {
        const char* name;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"typed",
         [this] {
             page_->SetDlgItemText(IDC_WALL_GRID_COLUMNS, L"100000");
             page_->SetDlgItemText(IDC_WALL_GRID_ROWS, L"2000000000");
             page_->OnReviseLogicalGrid();
         }},
        {"stored",
         [this] {
             // The counts are shared and still hold the result of the typed case, so they are set
             // to 0 first. Creating a page is what reads the stored ones.
             GetWallSubScreen(0).logicalColumns = GetWallSubScreen(0).logicalRows = 0;
             WriteSettings("[LOGICSUBSCREEN]\ncols1=100000\nrows1=2000000000\nrows2=1\ncols2=2\n");
             page_ = CreatePage(kPageWidth, kPageHeight);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        ASSERT_EQ(kMaxWallCells, GetWallSubScreen(0).logicalColumns);
        ASSERT_EQ(kMaxWallCells, GetWallSubScreen(0).logicalRows);
        page_->RedrawWindow();
        ui_test::PumpPending();
        // The limit applies to the counts in use only. The full number is still in the file, so
        // cutting it does not overwrite what the operator entered.
        EXPECT_NE(std::string::npos, ReadFileBytes(ProgramFile(L"TZQ71X.ini")).find("rows1=2000000000"));
    }
}

TEST_F(WallPageTest, EnterInAGridEditRevisesTheGrid)
{
    page_->SetDlgItemText(IDC_WALL_GRID_COLUMNS, L"5");
    page_->SetDlgItemText(IDC_WALL_GRID_ROWS, L"2");
    CWnd* rows = page_->GetDlgItem(IDC_WALL_GRID_ROWS);
    rows->SetFocus();
    ui_test::PostKey(rows->GetSafeHwnd(), VK_RETURN);
    ui_test::PumpPending();
    EXPECT_EQ(5, GetWallSubScreen(0).logicalColumns);
    EXPECT_EQ(2, GetWallSubScreen(0).logicalRows);
    EXPECT_NE(std::string::npos, ReadFileBytes(ProgramFile(L"TZQ71X.ini")).find("cols1=5"));
}

TEST_F(WallPageTest, TheLogicalGridBelongsToTheWallItWasSetOn)
{
    page_->SetDlgItemText(IDC_WALL_GRID_COLUMNS, L"4");
    page_->SetDlgItemText(IDC_WALL_GRID_ROWS, L"3");
    page_->OnReviseLogicalGrid();
    struct Case {
        const char* name;
        int rows, columns;   // the processor's cells of wall A
        int logicalColumns, logicalRows;
    };
    // The grid of 4 x 3 was set while the wall had 2 x 2 cells. A wall of one row and three
    // columns does not match and uses its own cells, yet the stored grid is kept, as the second
    // case shows when the old wall returns.
    const Case cases[] = {
        {"another processor's wall: its own cells", 1, 3, 3, 1},
        {"the wall the grid was set on", 2, 2, 4, 3},
    };
    DeviceState& state = app_->m_deviceState;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWall(state.wallConfig[0], 1, 1024, 384, c.rows, c.columns);
        page_->LoadWallLayout();
        EXPECT_EQ(c.logicalColumns, GetWallSubScreen(0).logicalColumns);
        EXPECT_EQ(c.logicalRows, GetWallSubScreen(0).logicalRows);
    }
}

// --- local scene files --------------------------------------------------------------------

TEST_F(WallPageTest, LocalScenesRoundTripAndReopenPaced)
{
    OpenWindows(2);
    // The lock is set on the second window only, so it has to survive the round trip in the right
    // record for the second file to equal the first.
    Window(2).bLocked = 1;
    EXPECT_TRUE(page_->SaveLocalScene(1));
    const std::string saved = ReadFileBytes(ProgramFile(L"Screen1.srf"));
    ASSERT_EQ(2 * kWindowRecordSize, saved.size());
    // The file is nothing but records one after the other, without a header, and the window id
    // stands at byte 184 of each. Existing scene files depend on this layout, so fields must not
    // move.
    EXPECT_EQ(0, std::memcmp(saved.data() + kWindowRecordSize + 184, &Window(2).nWindowId, 4));

    SubScreen().windows.clear();
    simulator_.ClearRecord();
    std::vector<DWORD> pauses;
    {
        CommandPacingScope pacing([&](DWORD ms) { pauses.push_back(ms); });
        EXPECT_TRUE(page_->LoadLocalScene(1));
    }
    // One pause of 100 ms for each of the two windows opened; they are recorded instead of waited
    // for.
    EXPECT_EQ((std::vector<DWORD>{100, 100}), pauses);
    const std::vector<std::string> frames = Frames();
    ASSERT_EQ(3u, frames.size());
    EXPECT_EQ("<8,SALL>", frames[0]);
    EXPECT_EQ("<OPEN,1A,1,0,124,89,345,310>", frames[1]);
    EXPECT_EQ(0u, frames[2].find("<OPEN,2A,2,0,"));
    EXPECT_EQ(1, page_->GetSelectedWindowId());

    EXPECT_TRUE(page_->SaveLocalScene(2));
    // Saving what was just loaded gives the same bytes, so nothing in the record is lost or
    // changed by loading.
    EXPECT_EQ(saved, ReadFileBytes(ProgramFile(L"Screen2.srf")));
}

TEST_F(WallPageTest, LocalScenesKeepTheCanvasOffsetOfTheirSaving)
{
    OpenWindows(1);
    page_->SaveLocalScene(1);
    page_->MoveWindow(0, 0, 810, 436);
    ui_test::PumpPending();
    const POINT moved = page_->GetCanvasOffset();
    simulator_.ClearRecord();
    {
        CommandPacingScope pacing([](DWORD) {});
        EXPECT_TRUE(page_->LoadLocalScene(1));
    }
    // The file holds the rectangles with the offset of the page that saved them, and they are not
    // converted on loading. Sending takes off the present offset instead, so the window lands
    // shifted by the difference of the two.
    const RECT sent = OffsetRectBy(RECT{124, 89, 345, 310}, kOffset.x - moved.x, kOffset.y - moved.y);
    EXPECT_EQ((std::vector<std::string>{"<8,SALL>", "<OPEN,1A,1,0," + std::to_string(sent.left) + "," +
                                                      std::to_string(sent.top) + "," + std::to_string(sent.right) +
                                                      "," + std::to_string(sent.bottom) + ">"}),
              Frames());
}

// A save that cannot be written whole (the disk fills part way, the file is
// read-only) keeps the scene saved before and is told.
TEST_F(WallPageTest, ALocalSceneThatCannotBeSavedKeepsTheEarlierOneAndIsTold)
{
    OpenWindows(1);
    ASSERT_TRUE(page_->SaveLocalScene(1));
    const std::string earlier = ReadFileBytes(ProgramFile(L"Screen1.srf"));
    // The window is changed after the first save, so a file that was overwritten after all would
    // differ from the earlier one.
    Window(1).bLocked = 1;
    boxes_.clear();
    {
        // One byte less than the single record needs: the write begins and cannot be finished. The
        // earlier scene survives because the new one goes to a temporary file first, which must
        // not be left behind either.
        const DiskRoomScope full(kWindowRecordSize - 1);
        EXPECT_FALSE(page_->SaveLocalScene(1));
    }
    ::SetFileAttributesW(ProgramFile(L"Screen1.srf").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(page_->SaveLocalScene(1));
    ::SetFileAttributesW(ProgramFile(L"Screen1.srf").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ((std::vector<CString>{Text(290), Text(290)}), BoxTexts());
    EXPECT_EQ(earlier, ReadFileBytes(ProgramFile(L"Screen1.srf")));
    EXPECT_FALSE(std::filesystem::exists(ProgramFile(L"Screen1.srf.tmp")));
}

// A scene file may hold any numbers: its edges are held as typed ones are,
// so the window-open frame carries held edges, not wrapped ones.
TEST_F(WallPageTest, ALocalSceneFilesFarEdgesAreHeldBeforeTheyAreSent)
{
    stWindowInfo distant;
    // The canvas rectangle is made extreme as well, since the file can carry any numbers there
    // too. The other fields keep their defaults.
    distant.rcWall = distant.rcWallRestore = distant.rcCanvas = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    std::ofstream(ProgramFile(L"Screen7.srf"), std::ios::binary)
        .write(reinterpret_cast<const char*>(&distant), kWindowRecordSize);
    {
        CommandPacingScope pacing([](DWORD) {});
        EXPECT_TRUE(page_->LoadLocalScene(7));
    }
    constexpr int kFar = 1 << 29;
    // The edges are held first and the offset is taken off afterwards, so the left edge sent is
    // -536870912 - 543 = -536871455, slightly beyond the held range but far from wrapping.
    const RECT sent{-kFar - kOffset.x, -kFar - kOffset.y, kFar - kOffset.x, kFar - kOffset.y};
    EXPECT_EQ((std::vector<std::string>{"<8,SALL>", "<OPEN,1A,1,0," + std::to_string(sent.left) + "," +
                                                      std::to_string(sent.top) + "," + std::to_string(sent.right) +
                                                      "," + std::to_string(sent.bottom) + ">"}),
              Frames());
    ASSERT_EQ(1u, SubScreen().windows.size());
    EXPECT_TRUE(SameRect(RECT{-kFar, -kFar, kFar, kFar}, Window(1).rcCanvas));
}

TEST_F(WallPageTest, LocalSceneFilesThatAreEmptyCutOrProtected)
{
    std::ofstream(ProgramFile(L"Screen3.srf"), std::ios::binary);
    OpenWindows(1);
    // An empty file is a valid scene with no windows: loading succeeds and the window that was
    // open is gone.
    EXPECT_TRUE(page_->LoadLocalScene(3));
    EXPECT_TRUE(SubScreen().windows.empty());

    simulator_.ClearRecord();
    OpenWindows(1);
    page_->SaveLocalScene(4);
    std::string bytes = ReadFileBytes(ProgramFile(L"Screen4.srf"));
    // One byte short of a whole record. Such a file is refused before the present windows are
    // touched, which the count of 1 below confirms; a scene that was never saved fails as well.
    std::ofstream(ProgramFile(L"Screen5.srf"), std::ios::binary) << bytes.substr(0, bytes.size() - 1);
    boxes_.clear();
    EXPECT_FALSE(page_->LoadLocalScene(5));
    EXPECT_EQ(std::vector<CString>{Text(289)}, BoxTexts());
    EXPECT_EQ(1u, SubScreen().windows.size());
    EXPECT_FALSE(page_->LoadLocalScene(6));

    ::SetFileAttributesW(ProgramFile(L"Screen4.srf").c_str(), FILE_ATTRIBUTE_READONLY);
    // The list is emptied first, so the window found afterwards was read from the read-only file.
    // Loading must therefore not ask for the right to write.
    SubScreen().windows.clear();
    EXPECT_TRUE(page_->LoadLocalScene(4));
    EXPECT_EQ(1u, SubScreen().windows.size());

    // Only the store-all frame for an empty file.
    simulator_.ClearRecord();
    page_->LoadLocalScene(3);
    EXPECT_EQ(std::vector<std::string>{"<8,SALL>"}, Frames());
}

} // namespace

} // namespace wall_page_test
