#pragma once

#include <vector>

#include "framework/Object.h"

// The present input boards (numbers from 1), in ascending order.
class CInputManager : public CObject {
public:
    // Created on first call, never destroyed.
    static CInputManager* GetInstance();

    void ClearInputs();
    void AddInput(int board);

private:
    CInputManager() = default;

    std::vector<int> m_inputs;
};
