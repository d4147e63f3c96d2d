#pragma once
// Set commands answered only by an acknowledgement, and function-support
// questions.

#include <string>
#include <vector>

#include "device/ManagerFactory.h"

class CCommandOnlySet : public ManagerFactory<CCommandOnlySet> {
public:
    virtual ~CCommandOnlySet() = default;

    // True exactly when the reply is "RTOK".
    bool SendExpectOk(const std::vector<std::string>& arguments, const std::string& code, const std::string& address);

private:
    friend class ManagerFactory<CCommandOnlySet>;
    CCommandOnlySet() = default;
};

// What a processor says to a function-support question.
enum class FunctionSupport {
    Supported,
    NotSupported, // any other answer
    NoAnswer,     // no connection, or nothing came back
};

class CCommandSupportFunction : public ManagerFactory<CCommandSupportFunction> {
public:
    virtual ~CCommandSupportFunction() = default;

    // `code` with the one argument; true exactly for a support answer "1".
    virtual bool IsFunctionSupported(const std::string& code, const std::string& argument,
                                     const std::string& address);
    // "GFNS" with the function number.
    virtual bool IsFunctionNumberSupported(const std::string& number, const std::string& address);
    // "GFNS" with the function number, telling a processor that says no from
    // one that says nothing: a caller that acts on both sides of the answer
    // must not take silence for either.
    FunctionSupport AskFunctionNumber(const std::string& number, const std::string& address);

private:
    friend class ManagerFactory<CCommandSupportFunction>;
    CCommandSupportFunction() = default;
};
