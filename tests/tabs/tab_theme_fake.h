#pragma once
// Fills the shared visual-style function table (the one the colour
// manager and the native tab colours use) for the life of the object: an
// active Luna style of the given colour scheme and, when asked, "TAB" and
// "TOOLBAR" theme data whose calls are recorded.

#include <windows.h>

#include <vector>

#include "framework/Gdi.h"

struct ThemeCall {
    int theme; // 1 "TAB", 2 "TOOLBAR"
    int part;
    int state;
    CRect rect;
};

class FakeTheme {
public:
    // colorScheme: "NormalColor" blue, "HomeStead" olive, "Metallic"
    // silver; null: visual styles off, whatever the system's. With
    // bThemeData, "TAB" and "TOOLBAR" open and report the
    // application themed.
    FakeTheme(const wchar_t* colorScheme, bool bThemeData);
    ~FakeTheme();

    FakeTheme(const FakeTheme&) = delete;
    FakeTheme& operator=(const FakeTheme&) = delete;

    // What DrawThemeBackground was asked to draw; it fills the rectangle
    // with PartColor(part, state).
    static std::vector<ThemeCall>& Calls();
    static COLORREF PartColor(int part, int state) { return RGB(10 * part, 20 * state, 99); }
    // The text colours GetThemeColor gives for TAB item states 1 to 3.
    static COLORREF TextColor(int state) { return RGB(state, 2 * state, 3 * state); }
    static constexpr COLORREF kPaneHint = RGB(7, 8, 9);
};
