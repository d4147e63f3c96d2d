/*
 * Keeps the input board numbers in the order they are added, without sorting them or dropping
 * duplicates.
 */
#include "core/InputManager.h"

CInputManager* CInputManager::GetInstance()
{
    static CInputManager* const instance = new CInputManager;
    return instance;
}

void CInputManager::ClearInputs()
{
    m_inputs.clear();
}

void CInputManager::AddInput(int board)
{
    m_inputs.push_back(board);
}
