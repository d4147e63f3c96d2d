#pragma once
// Support for the skin drawing tests: the program's NormalBlue skin loaded
// from the test program's resources, small skins written into a temporary
// folder, images of flat colours, and a frame object over a hidden window.

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "framework/String.h"
#include "toolkit/skin/SkinFrame.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinScrollBarInfo.h"

class CKTKSkinManagerClass;
class CKTKSkinManagerResourceFile;

namespace skin_test {

// Loads NormalBlue from the test program's resources with every apply
// option; the schema of the process-wide manager.
CKTKSkinManagerSchema* LoadNormalBlue();

// The colours of a strip image: one list of pixel rows, top to bottom.
using Pixels = std::vector<std::vector<COLORREF>>;
// Rows of cells of one flat colour each: cells stacked (vertical) or side by
// side.
Pixels FlatCells(int cellWidth, int cellHeight, const std::vector<COLORREF>& colors, bool vertical);
// An 8-bit RGB PNG of the pixels.
std::vector<BYTE> RgbPng(const Pixels& pixels);

// A schema that shows its cache of frame geometries.
class TestSchema : public CKTKSkinManagerSchema {
public:
    using CKTKSkinManagerSchema::CKTKSkinManagerSchema;
    const CArray<FRAMEREGION*, FRAMEREGION*>& FrameRegions() const { return m_arrFrameRegions; }
};

// A skin read into a schema of its own (the process-wide manager keeps
// its skin): NormalBlue from the test program's resources, or a skin in a
// temporary folder from an INI text (UTF-8) and PNG images by file name.
class TestSkin {
public:
    TestSkin();
    TestSkin(const char* ini, const std::map<std::string, std::vector<BYTE>>& images);
    ~TestSkin();
    TestSkin(const TestSkin&) = delete;
    TestSkin& operator=(const TestSkin&) = delete;

    TestSchema* Schema() const { return m_schema; }
    CKTKSkinManagerClass* Class(LPCTSTR name) const;

private:
    void Read(LPCTSTR path, LPCTSTR iniFileName);

    test_support::TempFolder m_folder;
    CKTKSkinManagerResourceFile* m_reader = nullptr;
    TestSchema* m_schema = nullptr;
};

// A caption button that fills its rectangle with one colour and records
// how it was drawn.
class TestCaptionButton : public IKTKSkinFrame::CCaptionButton {
public:
    static constexpr COLORREF kColor = RGB(11, 222, 33);
    void Draw(CDC* pDC, BOOL bActive) override;

    int drawCount = 0;
    BOOL drawnActive = FALSE;
};

// A skinned window as the schema sees it: a hidden window of the styles,
// its borders as the schema computes them, a background brush of one
// colour and any number of caption buttons.
class TestFrame : public IKTKSkinFrame {
public:
    TestFrame(CKTKSkinManagerSchema* schema, DWORD style, DWORD exStyle, int width, int height,
              LPCTSTR text = L"");
    ~TestFrame() override;
    TestFrame(const TestFrame&) = delete;
    TestFrame& operator=(const TestFrame&) = delete;

    HWND GetFrameHwnd() const override { return m_hWnd; }
    CRect GetFrameBorders() const override { return m_borders; }
    BOOL IsFrameActive() const override { return active; }
    int GetCaptionButtonCount() const override { return static_cast<int>(m_buttons.size()); }
    CCaptionButton* GetCaptionButton(int index) const override { return m_buttons[index].get(); }
    HBRUSH GetClientBrush(CDC* pDC) override;
    CString GetSkinClassName() const override { return L"WINDOW"; }
    KTK_SKINSCROLLBAR_TRACKINFO* GetScrollBarTrackInfo() const override { return trackInfo; }

    TestCaptionButton& AddButton();
    TestCaptionButton& Button(int index) { return *m_buttons[index]; }

    BOOL active = TRUE;
    KTK_SKINSCROLLBAR_TRACKINFO* trackInfo = nullptr;
    static constexpr COLORREF kClientColor = RGB(7, 8, 9);

private:
    HWND m_hWnd = nullptr;
    CRect m_borders;
    HBRUSH m_brush = nullptr;
    std::vector<std::unique_ptr<TestCaptionButton>> m_buttons;
};

} // namespace skin_test
