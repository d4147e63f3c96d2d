#pragma once
// The window frames of the wall layout page and the window list of a scene
// recall's echo. Rectangles are wall pixels (the caller has taken the canvas
// offset off); the letter is 'A' or 'B' for the sub-screen.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/ScreenWallRecord.h"

// Scene address of the store-all, call and save frames per sub-screen.
constexpr int kSceneAddressA = 8;
constexpr int kSceneAddressB = 7;
// Windows a scene recall's echo carries at most.
constexpr size_t kMaxSceneWindows = 8;

std::string OpenWindowFrame(int windowId, char letter, int source, int portType, const RECT& wall);
std::string SizeWindowFrame(int windowId, char letter, int source, int portType, const RECT& wall);
std::string CloseWindowFrame(int windowId, char letter);
std::string ClearWindowsFrame(char letter);
std::string StackWindowFrame(int windowId, char letter, int zOrder);
std::string StoreAllFrame(int sceneAddress);
std::string CallSceneFrame(int sceneAddress, int scene);
std::string SaveSceneFrame(int sceneAddress, int scene);
// Cell k (from 1) of a sub-screen shows an input at the given rectangle.
std::string OutputPositionFrame(int cell, char letter, int input, const RECT& wall);

// What a window frame's reply says: "RTOK"; a refusal ("RTER", "RTNS") or
// no frame at all; or values (a scene recall's echo among them).
enum class WallReply { Ok, Refused, Values };
WallReply ClassifyWallReply(std::string_view reply);

// Whether a reply is the echo of a scene recall: "<", the scene address
// digit, a comma, then "CALL".
bool IsSceneCallEcho(std::string_view reply);
// The windows of a scene recall's echo: groups of nine values after its
// second comma (flag, id, source, stacking number, 16-bit value, x0, y0, x1,
// y1), at most kMaxSceneWindows; a group without nine whole numbers ends the
// list.
std::vector<SceneWindowEntry> ParseSceneWindowGroups(std::string_view reply);
