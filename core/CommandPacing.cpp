/*
 * Keeps the pause function in one static slot, a plain Sleep at first; nested scopes must end in
 * reverse order, since each destructor restores what its constructor found.
 */
#include "core/CommandPacing.h"

#include <utility>

namespace {
CommandPauseFunction& CurrentPause()
{
    static CommandPauseFunction pause = [](DWORD milliseconds) { ::Sleep(milliseconds); };
    return pause;
}
}

void PauseBetweenCommands(DWORD milliseconds)
{
    CurrentPause()(milliseconds);
}

CommandPacingScope::CommandPacingScope(CommandPauseFunction pause) : m_previous(std::move(CurrentPause()))
{
    CurrentPause() = std::move(pause);
}

CommandPacingScope::~CommandPacingScope()
{
    CurrentPause() = std::move(m_previous);
}
