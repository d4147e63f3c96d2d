#pragma once
// The process-wide records a connection fills, emptied again as in a
// program that has not connected yet, for the tests that follow.

#include "core/InputManager.h"
#include "core/OutputManager.h"
#include "core/ScreenOutputMap.h"
#include "core/ScreenWallManager.h"
#include "core/StaticTables.h"
#include "wall/OutputReMapManager.h"

namespace connection_test {

inline void ForgetDeviceRecords()
{
    for (auto& entry : OutputReMapManagers)
        delete entry.second;
    OutputReMapManagers.clear();
    CScreenWallManager::GetInstance()->ClearWalls();
    COutputManager::GetInstance()->ClearOutputs();
    CInputManager::GetInstance()->ClearInputs();
    GetSavedScreenOutputMap()->Clear();
    GetScreenOutputMap()->Clear();
}

} // namespace connection_test
