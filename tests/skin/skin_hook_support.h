#pragma once
// Support for the tests of skinned windows: the program's skin loaded on
// the process-wide manager with the real import hooks installed and new
// windows skinned. Every test removes the hooks and detaches every window
// when it ends, so that one failing test leaves the next one clean.

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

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

// Holds the left button down for GetKeyState while it lives.
class LeftButtonHeld {
public:
    LeftButtonHeld();
    ~LeftButtonHeld();
    LeftButtonHeld(const LeftButtonHeld&) = delete;
    LeftButtonHeld& operator=(const LeftButtonHeld&) = delete;

private:
    BYTE m_saved[256] = {};
};

// Stands between a subclassed window's skin object and the window's own
// procedure while it lives, noting every message that reaches that
// procedure. One at a time.
class OwnProcedureSpy {
public:
    explicit OwnProcedureSpy(CKTKSkinObject* object);
    ~OwnProcedureSpy();
    OwnProcedureSpy(const OwnProcedureSpy&) = delete;
    OwnProcedureSpy& operator=(const OwnProcedureSpy&) = delete;
    bool Saw(UINT message) const;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    CKTKSkinObject* m_object;
    WNDPROC m_ownProc;
    std::vector<UINT> m_messages;
};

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
