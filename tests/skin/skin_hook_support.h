#pragma once
// Support for the tests of skinned windows: the program's skin loaded on
// the process-wide manager with the real import hooks installed and new
// windows skinned. Every test removes the hooks and detaches every window
// when it ends, so that one failing test leaves the next one clean.

#include <gtest/gtest.h>

#include <windows.h>

class CKTKSkinManager;
class CKTKSkinObject;

namespace skin_test {

class HookedSkinTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The skin object of a window, or null.
    static CKTKSkinObject* ObjectOf(HWND hWnd);

    CKTKSkinManager* manager = nullptr;
};

// Removes the hooks and stops skinning new windows: the state every test
// outside HookedSkinTest expects.
void UnhookSkin();

// A top-level test window of a class whose procedure passes everything to
// DefWindowProcW through the program's import table (so the skin reaches
// it through the intercepted default procedure). Destroyed with the object.
class PlainWindow {
public:
    PlainWindow(DWORD style, DWORD exStyle, int width, int height, LPCWSTR text = L"Skinned");
    ~PlainWindow();
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;
    HWND hwnd() const { return m_hWnd; }

private:
    HWND m_hWnd = nullptr;
};

} // namespace skin_test
