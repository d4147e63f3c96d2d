#pragma once
// String-table numbers of the device scenes, scene polling and test colours
// dialogs.

#include <windows.h>

// Scene polling columns: "Scene ID", "scene name", "running time", "time left"
constexpr UINT kStringPollSceneId = 155;
constexpr UINT kStringPollSceneName = 156;
constexpr UINT kStringPollRunTime = 157;
constexpr UINT kStringPollTimeLeft = 158;
// Device scenes columns: "Scene number", "Scene Name"
constexpr UINT kStringSceneNumber = 160;
constexpr UINT kStringSceneName = 161;
// "Are you sure to delete?"
constexpr UINT kStringConfirmDelete = 273;
// "set success!"
constexpr UINT kStringSetSuccess = 296;
// "Deleted successfully"
constexpr UINT kStringDeleted = 300;
// "Please check the scene you want to poll"
constexpr UINT kStringNoScenePolled = 384;
// Run-time limits: hours, minutes, seconds, the whole interval.
constexpr UINT kStringHoursTooLarge = 385;
constexpr UINT kStringMinutesTooLarge = 386;
constexpr UINT kStringSecondsTooLarge = 387;
constexpr UINT kStringIntervalTooShort = 388;
// "Modification successful"
constexpr UINT kStringModified = 389;
// "Please enter a scene name!"
constexpr UINT kStringEnterSceneName = 390;
// "Scene ID can only be between 1-15!"
constexpr UINT kStringSceneIdRange = 391;
// "Added successfully!"
constexpr UINT kStringSceneAdded = 392;
// "Deletion failed!"
constexpr UINT kStringDeletionFailed = 393;
// "Please select the scene you want to delete!"
constexpr UINT kStringSelectSceneToDelete = 394;
// "Scene", the start of a proposed scene name
constexpr UINT kStringScenePrefix = 414;
// The polling button: "Start polling", "end poll"
constexpr UINT kStringStartPolling = 415;
constexpr UINT kStringEndPolling = 416;
// "The scene name is too long!"
constexpr UINT kStringSceneNameTooLong = 425;
