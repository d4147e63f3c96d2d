/*
 * Forwards the grid-point highlight's two requests, one to the output manager singleton and one to
 * the application's sender, converting only the argument and result types.
 */
#include "core/AppHighlightLink.h"

#include <span>

#include "core/OutputManager.h"
#include "core/QUADRELLEApp.h"

int CAppHighlightLink::GetCursorSupport(int board)
{
    return COutputManager::GetInstance()->GetCursorSupport(board);
}

uint32_t CAppHighlightLink::SendDeviceCommand(const char* code, int32_t* values, int count, int board, int xyFlag,
                                              int pqFlag)
{
    // The span refers to the caller's array without copying it, so `values` must hold at least
    // `count` elements for the whole call.
    return static_cast<uint32_t>(m_app.SendDeviceCommand(code, std::span<int>(values, static_cast<size_t>(count)),
                                                         static_cast<unsigned>(count), board,
                                                         static_cast<unsigned char>(xyFlag),
                                                         static_cast<unsigned char>(pqFlag)));
}
