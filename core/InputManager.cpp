#include "core/InputManager.h"

namespace {

CInputManager* g_inputManager = nullptr;

} // namespace

CInputManager* CInputManager::GetInstance()
{
    if (!g_inputManager)
        g_inputManager = new CInputManager;
    return g_inputManager;
}

void CInputManager::ClearInputs()
{
    m_inputs.clear();
}

void CInputManager::AddInput(int board)
{
    m_inputs.push_back(board);
}
