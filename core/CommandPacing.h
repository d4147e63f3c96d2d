#pragma once
// The pauses the program keeps between device commands that the processor
// needs time to carry out (curing steps, board resets, replayed scenes). They
// all go through PauseBetweenCommands so that tests can record them instead
// of waiting.

#include <windows.h>

#include <functional>

using CommandPauseFunction = std::function<void(DWORD milliseconds)>;

// Waits the given time, or hands it to the function a CommandPacingScope put in force.
void PauseBetweenCommands(DWORD milliseconds);

// Replaces the pause for its lifetime, then restores the previous one.
class CommandPacingScope {
public:
    explicit CommandPacingScope(CommandPauseFunction pause);
    ~CommandPacingScope();

    CommandPacingScope(const CommandPacingScope&) = delete;
    CommandPacingScope& operator=(const CommandPacingScope&) = delete;

private:
    CommandPauseFunction m_previous;
};
