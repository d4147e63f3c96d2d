#pragma once
// What the walk test asks the running demo about its command bars, so that
// it knows where to click and which key reaches what: the demo's frame
// answers a registered message naming a question (the low word of wParam),
// a bar window (lParam) and a control of the bar (the high word); the
// questions about the whole demo name no bar. While input waits unread in
// the demo's queue every answer is kBusy, so that an answer always tells
// what the input sent before it did.

#include <windows.h>

namespace demo_walk {

constexpr wchar_t kProbeMessageName[] = L"QuadrelleCommandBarsDemoWalkProbe";

enum Question : WORD {
    kBarKind,      // 0 for a window that is no command bar, else kIsBar with the bits below
    kControlCount, // the bar's controls
    kSelected,     // the bar's selected control and its kind (PackSelected)
    kControl,      // the control's rectangle on the screen and its kind (PackControl)
    kOpenPopups,   // the popup bars on the screen
    kTopPopup,     // the one of them on top, 0 for none
    kTrackingBar,  // the bar that tracks the keyboard or its popups, not a popup itself; 0 for none
};

constexpr LRESULT kBusy = static_cast<LRESULT>(0x4000000000000000);

// Bits of kBarKind.
constexpr LRESULT kIsBar = 0x1;
constexpr LRESULT kIsPopup = 0x2;
constexpr LRESULT kIsMenuBar = 0x4;
constexpr LRESULT kIsTracking = 0x8;
constexpr LRESULT kIsDisplayed = 0x10;
constexpr LRESULT kIsVertical = 0x20;
// A popup that lays its controls out and takes its keys as a tool bar.
constexpr LRESULT kIsPopupToolBar = 0x40;

// A control's kind: its type in the low byte, with these bits.
constexpr LRESULT kVisible = 0x100;
constexpr LRESULT kEnabled = 0x200;
constexpr LRESULT kOpensLink = 0x400;
// It shows a drop-down (a dialog bar's caption only when it has a menu).
constexpr LRESULT kDropsDown = 0x800;
// It hides its bar.
constexpr LRESULT kHidesBar = 0x1000;
constexpr LRESULT kKindMask = 0xFFFF;

// The selected control's index (-1 for none) and kind.
inline LRESULT PackSelected(int nIndex, LRESULT nKind)
{
    return static_cast<LRESULT>(static_cast<WORD>(static_cast<SHORT>(nIndex))) | (nKind & kKindMask) << 16;
}

inline int SelectedIndex(LRESULT nPacked)
{
    return static_cast<SHORT>(nPacked & 0xFFFF);
}

inline LRESULT SelectedKind(LRESULT nPacked)
{
    return nPacked >> 16 & kKindMask;
}

// A rectangle on the screen (12 bits for each coordinate, off-screen ones
// clamped to 0) and the control's kind.
inline LRESULT PackControl(const RECT& rc, LRESULT nKind)
{
    const auto coordinate = [](LONG n) { return static_cast<LRESULT>(n < 0 ? 0 : n > 0xFFF ? 0xFFF : n); };
    return coordinate(rc.left) | coordinate(rc.top) << 12 | coordinate(rc.right) << 24 |
           coordinate(rc.bottom) << 36 | (nKind & kKindMask) << 48;
}

inline RECT ControlRect(LRESULT nPacked)
{
    const auto coordinate = [nPacked](int nShift) { return static_cast<LONG>(nPacked >> nShift & 0xFFF); };
    return RECT{coordinate(0), coordinate(12), coordinate(24), coordinate(36)};
}

inline LRESULT ControlKind(LRESULT nPacked)
{
    return nPacked >> 48 & kKindMask;
}

// The demo's side: the message, and its answer.
UINT ProbeMessage();
LRESULT AnswerProbe(WPARAM wParam, LPARAM lParam);

} // namespace demo_walk
