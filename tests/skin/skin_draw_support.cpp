/*
 * Builds what the drawing tests need: a loaded skin, images of flat colours, skins written to
 * disk, and a window for a schema to draw. A test takes the shared manager's schema from
 * LoadNormalBlue or makes a TestSkin, which reads into a schema of its own. For a small skin,
 * FlatCells makes the pixels, RgbPng encodes them, and the TestSkin constructor writes the images
 * and the INI text to a folder before Read opens it. TestFrame needs a schema at construction,
 * because its borders are computed there.
 */
#include "skin_draw_support.h"

#include <gtest/gtest.h>

#include "png_fixture.h"
#include "skin_hook_support.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerResourceFile.h"
#include "toolkit/skin/SkinManagerSchema.h"

#include <cstdio>

namespace skin_test {

namespace {

const wchar_t kFrameClass[] = L"SkinDrawTestFrame";

// Runs for each TestFrame. From the second time on the registration fails because the class
// exists, and the first one goes on serving.
void RegisterFrameClass()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kFrameClass;
    ::RegisterClassW(&wc);
}

} // namespace

CKTKSkinManagerSchema* LoadNormalBlue()
{
    CKTKSkinManager* manager = KTKGetSkinManager();
    manager->GetResourceFile()->SetModuleHandle(::GetModuleHandleW(nullptr));
    manager->SetApplyOptions(SKIN_APPLY_METRICS | SKIN_APPLY_FRAME | SKIN_APPLY_COLORS | SKIN_APPLY_MENUS);
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(manager->LoadSkin(nullptr, L"NormalBlue.ini"));
    // Drawing tests read the skin, not the process: no hooks stay behind.
    UnhookSkin();
    return manager->GetSchema();
}

// Two colours in cells 2 wide and 3 high give 2 by 6 pixels when vertical, rows 0 to 2 in the
// first colour and 3 to 5 in the second; side by side they give 4 by 3.
Pixels FlatCells(int cellWidth, int cellHeight, const std::vector<COLORREF>& colors, bool vertical)
{
    const int count = static_cast<int>(colors.size());
    const int width = vertical ? cellWidth : cellWidth * count;
    const int height = vertical ? cellHeight * count : cellHeight;
    Pixels pixels(height, std::vector<COLORREF>(width));
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++)
            pixels[y][x] = colors[vertical ? y / cellHeight : x / cellWidth];
    }
    return pixels;
}

// There must be at least one row, as the width is taken from the first.
std::vector<BYTE> RgbPng(const Pixels& pixels)
{
    std::vector<std::vector<BYTE>> rows;
    for (const auto& line : pixels) {
        std::vector<BYTE> row;
        for (COLORREF color : line)
            row.insert(row.end(), {GetRValue(color), GetGValue(color), GetBValue(color)});
        rows.push_back(row);
    }
    return PngBuilder(static_cast<UINT>(pixels[0].size()), static_cast<UINT>(pixels.size()), 8, 2).Build(rows);
}

TestSkin::TestSkin()
{
    Read(nullptr, L"NormalBlue.ini");
}

TestSkin::TestSkin(const char* ini, const std::map<std::string, std::vector<BYTE>>& images)
{
    const CString folder = m_folder.Path();
    for (const auto& [name, bytes] : images) {
        // The name is widened byte by byte, so it has to be ASCII.
        FILE* file = _wfopen(folder + L"\\" + CString(std::wstring(name.begin(), name.end()).c_str()), L"wb");
        if (!file) {
            ADD_FAILURE() << "cannot write " << name;
            continue;
        }
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }
    FILE* file = _wfopen(folder + L"\\Test.ini", L"wb");
    fwrite(ini, 1, strlen(ini), file);
    fclose(file);
    Read(folder, L"Test.ini");
}

void TestSkin::Read(LPCTSTR path, LPCTSTR iniFileName)
{
    m_reader = new CKTKSkinManagerResourceFile(KTKGetSkinManager());
    if (!path)
        m_reader->SetModuleHandle(::GetModuleHandleW(nullptr));
    if (!m_reader->Open(path, iniFileName)) {
        ADD_FAILURE() << "the test skin does not open";
        return;
    }
    m_schema = new TestSchema(m_reader);
    m_schema->ReadProperties();
    m_schema->RefreshMetrics();
}

TestSkin::~TestSkin()
{
    // The schema was built on the reader, so it is released first; it is null if the skin did not
    // open. m_folder goes after this body, when the reader has been closed.
    if (m_schema)
        m_schema->InternalRelease();
    m_reader->Close();
    m_reader->InternalRelease();
}

CKTKSkinManagerClass* TestSkin::Class(LPCTSTR name) const
{
    return KTKGetSkinManager()->GetSkinClass(name, m_schema);
}

void TestCaptionButton::Draw(CDC* pDC, BOOL bActive)
{
    pDC->FillSolidRect(&m_rcButton, kColor);
    drawCount++;
    drawnActive = bActive;
}

TestFrame::TestFrame(CKTKSkinManagerSchema* schema, DWORD style, DWORD exStyle, int width, int height,
                     LPCTSTR text)
{
    RegisterFrameClass();
    m_hWnd = ::CreateWindowExW(exStyle, kFrameClass, text, WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
    // A hidden top-level window with exactly the styles asked for (the
    // system adds edges of its own to some, and a child needs a parent).
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, style & ~WS_VISIBLE);
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, exStyle);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    schema->CalcFrameBorders(&m_borders, style, exStyle);
    // One brush serves the frame's whole life; callers of GetClientBrush must not delete it.
    m_brush = ::CreateSolidBrush(kClientColor);
}

TestFrame::~TestFrame()
{
    ::DestroyWindow(m_hWnd);
    ::DeleteObject(m_brush);
}

HBRUSH TestFrame::GetClientBrush(CDC*)
{
    return m_brush;
}

// The buttons are held by pointer, so the returned reference stays valid when more are added.
TestCaptionButton& TestFrame::AddButton()
{
    m_buttons.push_back(std::make_unique<TestCaptionButton>());
    return *m_buttons.back();
}

} // namespace skin_test
