/*
 * Sends a command and reduces the classified reply to a yes or no, or to three outcomes where
 * silence matters. Everything goes through the command manager, which sends and then classifies,
 * so nothing is kept here between calls.
 */
#include "device/CommandSets.h"

#include "device/CommandManager.h"

bool CCommandOnlySet::SendExpectOk(const std::vector<std::string>& arguments, const std::string& code,
                                   const std::string& address)
{
    CAbstractCommandManager& manager = CAbstractCommandManager::GetInstance();
    // The reply is classified by the same code that was sent.
    return manager.ClassifyReply(manager.SendCommand(arguments, code, address), code).status == REPLY_OK;
}

bool CCommandSupportFunction::IsFunctionSupported(const std::string& code, const std::string& argument,
                                                  const std::string& address)
{
    CAbstractCommandManager& manager = CAbstractCommandManager::GetInstance();
    const CommandResponse response = manager.SendCommand({argument}, code, address);
    // The argument, not the code, is the search key, so for "GFNS" with "531" the values start
    // after the token containing "531".
    return manager.ClassifyReply(response, argument).status == REPLY_SUPPORTED;
}

bool CCommandSupportFunction::IsFunctionNumberSupported(const std::string& number, const std::string& address)
{
    return IsFunctionSupported("GFNS", number, address);
}

FunctionSupport CCommandSupportFunction::AskFunctionNumber(const std::string& number, const std::string& address)
{
    CAbstractCommandManager& manager = CAbstractCommandManager::GetInstance();
    switch (manager.ClassifyReply(manager.SendCommand({number}, "GFNS", address), number).status) {
    case REPLY_SUPPORTED:
        return FunctionSupport::Supported;
    case REPLY_NONE:
        return FunctionSupport::NoAnswer;
    // Refusals, empty replies, plain data and "RTOK" all count as a no, because the processor did
    // answer.
    default:
        return FunctionSupport::NotSupported;
    }
}
