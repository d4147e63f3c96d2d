#pragma once
// String-table numbers of the wall and routing texts.

#include <windows.h>

// "screen", "Output Port", "Not mapped"
constexpr UINT kStringScreen = 164;
constexpr UINT kStringOutputPort = 165;
constexpr UINT kStringNotMapped = 166;
// "Signal Source"
constexpr UINT kStringSignalSource = 167;
// "Window label", "Stacking sequence number", "Window Position", "Window size"
constexpr UINT kStringWindowLabel = 168;
constexpr UINT kStringStackingNumber = 169;
constexpr UINT kStringWindowPosition = 170;
constexpr UINT kStringWindowSize = 171;
// "Fusion is not initialized, please set up fusion"
constexpr UINT kStringFusionNotSetUp = 172;
// The header buttons: the way back, the device scenes, "Signal source %d".
constexpr UINT kStringHeaderBack = 18921;
constexpr UINT kStringHeaderScenes = 18922;
constexpr UINT kStringHeaderSource = 18923;
// A typed window position or size outside the wall, and the box's caption.
constexpr UINT kStringHorizontalStartOutOfWall = 18924;
constexpr UINT kStringVerticalStartOutOfWall = 18925;
constexpr UINT kStringWidthOutOfWall = 18926;
constexpr UINT kStringHeightOutOfWall = 18927;
constexpr UINT kStringInvalidInput = 18928;
// "Communication timeout!"
constexpr UINT kStringCommunicationTimeout = 283;
// "Command failed!"
constexpr UINT kStringCommandFailed = 284;
// Device scene read and save results.
constexpr UINT kStringDeviceSceneReadFailed = 285;
constexpr UINT kStringDeviceSceneRead = 286;
constexpr UINT kStringDeviceSceneSaveFailed = 287;
constexpr UINT kStringDeviceSceneSaved = 288;
// "Failed to open scene file", "Failed to create scene file"
constexpr UINT kStringSceneFileOpenFailed = 289;
constexpr UINT kStringSceneFileCreateFailed = 290;
// "Save completed!"
constexpr UINT kStringSaveCompleted = 366;
// "No port data mapped!"
constexpr UINT kStringNoPortMapped = 381;
// "Please select channel type"
constexpr UINT kStringSelectChannelType = 406;
// "Data cannot be empty!"
constexpr UINT kStringDataEmpty = 409;
