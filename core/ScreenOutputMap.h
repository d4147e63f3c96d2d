#pragma once
// Which output ports feed each screen cell of the fusion layout (cells and
// outputs numbered from 1). The saved map holds the mapping last read from or
// applied to the processor; the working map is the copy the fusion layout
// page edits before applying it. Only the UI thread touches them.

#include <map>
#include <vector>

#include "framework/String.h"

class CScreenOutputMap {
public:
    CScreenOutputMap() = default;

    // This map becomes a copy of `other`; returns a copy of the result.
    CScreenOutputMap Assign(const CScreenOutputMap& other);

    // The cell's outputs; empty for a cell below 1 or without an entry.
    std::vector<int> GetOutputs(int screen) const;
    // Appends the output to the cell's list, creating the entry; duplicates
    // are not checked.
    void AddOutputToScreen(int screen, int output);
    // Removes the output's first occurrence from every cell; emptied cells
    // keep their entry.
    void RemoveOutput(int output);
    // The lowest cell listing the output; 0 when none does.
    int FindScreenOfOutput(int output) const;
    // The cell's outputs in decimal, separated by ","; empty without any.
    CString GetOutputText(int screen) const;
    void Clear();

    // Rebuilds the map from the processor's "GOPS" answers for cells 1 to
    // cellCount, keeping only present output ids 1 to 200; stops at the
    // first cell whose read fails.
    void LoadFromDevice(int cellCount);

private:
    std::map<int, std::vector<int>> m_screens;
};

// Created on first use, destroyed at exit.
CScreenOutputMap* GetSavedScreenOutputMap();
// Created on first use as a copy of the saved map, never destroyed.
CScreenOutputMap* GetScreenOutputMap();
// The saved map becomes a copy of `source`.
void SaveScreenOutputMap(CScreenOutputMap* source);
// The working map becomes a copy of the saved map.
void ResetWorkingScreenOutputMap();
