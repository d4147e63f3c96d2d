#pragma once
// What device initialisation learned about each present output port, kept
// for the pages and the warp-generation thread. Device initialisation
// refills it on the UI thread while the thread may be reading it, so every
// operation runs under the manager's own lock (taken last, held briefly).

#include <cstdint>
#include <mutex>
#include <vector>

#include "framework/Object.h"

// Warp precisions an output can run.
constexpr int kWarpPrecisionHigh = 2;
constexpr int kWarpPrecisionStandard = 4;
constexpr int kWarpPrecisionLow = 16;

struct OutputRecord {
    int32_t id = 0;                 // output port number, from 1
    int32_t warpTableSupport = 0;   // 1: takes a full warp table
    int32_t cursorSupport = 0;      // above 0: can highlight a grid point
    int32_t warpPrecision = 0;      // 2, 4 or 16
    int32_t warpPrecisionAux = 0;   // delivered together with warpPrecision
    int32_t warpMode = 0;           // first "GWPM" value
    std::vector<int> precisionModes; // offered precisions, in the device's order
};

class COutputManager : public CObject {
public:
    // Created on first call, never destroyed.
    static COutputManager* GetInstance();

    void ClearOutputs();
    void AddOutput(OutputRecord record);

    // Setters change every record with the id and return the number of
    // records; getters read the first one and give the stated default when
    // none has the id.
    int SetWarpTableSupport(int id, int value);
    int GetWarpTableSupport(int id) const;            // -1 when absent
    int SetCursorSupport(int id, int value);
    int GetCursorSupport(int id) const;               // -1 when absent
    int SetWarpPrecision(int id, int precision, int aux);
    int GetWarpPrecision(int id) const;               // standard when absent
    int SetWarpMode(int id, int value);
    int SetPrecisionModes(int id, std::vector<int> modes);
    std::vector<int> GetPrecisionModes(int id) const; // empty when absent

private:
    COutputManager() = default;

    template <typename Change>
    int ChangeAll(int id, Change change);
    // The field of the first record with the id, or `absent`.
    template <typename Field>
    Field Read(int id, Field OutputRecord::*field, Field absent) const;

    mutable std::mutex m_lock;
    std::vector<OutputRecord> m_outputs;
};
