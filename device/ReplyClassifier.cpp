// Sorting a split reply into a status. Replies of two to four tokens are
// tested for refusals, support answers and "RTOK"; longer ones are always
// data. A support answer is recognised only in its own form, code, function
// number and a flag of exactly 0 or 1, so that a short data answer whose last
// value merely contains the digit is still read as data. A refusal is
// recognised by its tag in the last token or in the code's place, so that
// one carrying its error code ("<3Y,RTER,12>") is not read as data.

#include "device/CommandManager.h"

namespace {

bool Contains(const std::string& token, const char* text)
{
    return token.find(text) != std::string::npos;
}

// A token without the frame's "<" and without ">" and what follows it.
std::string Bare(const std::string& token)
{
    std::string text = token.substr(0, token.find('>'));
    if (!text.empty() && text.front() == '<')
        text.erase(0, 1);
    return text;
}

// "[address,] code, number, flag>": the flag, when the tokens have the form
// of a support answer to `code` ('\0' otherwise). Unaddressed answers have
// three tokens, addressed ones four.
char SupportFlag(const std::vector<std::string>& tokens, const char* code, bool addressed)
{
    const size_t count = addressed ? 4 : 3;
    if (tokens.size() != count || Bare(tokens[count - 3]) != code || tokens.back().find('>') == std::string::npos)
        return '\0';
    const std::string flag = Bare(tokens.back());
    return flag == "0" || flag == "1" ? flag[0] : '\0';
}

bool IsRefusalTag(const std::string& token)
{
    const std::string tag = Bare(token);
    return tag == "RTER" || tag == "RTNS";
}

int StatusOfShortReply(const std::vector<std::string>& tokens)
{
    const std::string& last = tokens.back();
    if (Contains(last, "RTNS") || Contains(last, "RTER") || IsRefusalTag(tokens[0]) || IsRefusalTag(tokens[1]))
        return REPLY_REFUSED;
    const char addressedGfns = SupportFlag(tokens, "GFNS", true);
    if (addressedGfns == '0')
        return REPLY_REFUSED;
    if (addressedGfns == '1' || SupportFlag(tokens, "GFNS", false) == '1' || SupportFlag(tokens, "GFNU", true) == '1')
        return REPLY_SUPPORTED;
    if (Contains(last, "RTOK"))
        return REPLY_OK;
    return REPLY_DATA;
}

std::vector<std::string> DataValues(std::vector<std::string> tokens, const std::string& code)
{
    std::string& first = tokens.front();
    std::erase(first, '<');
    std::string& last = tokens.back();
    last = last.substr(0, last.find('>'));
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].find(code) != std::string::npos) {
            tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            break;
        }
    }
    return tokens;
}

} // namespace

ClassifiedReply CAbstractCommandManager::ClassifyReply(const CommandResponse& response, const std::string& code)
{
    if (!response.ok)
        return {REPLY_NONE, {}};
    const std::vector<std::string>& tokens = response.tokens;
    if (tokens.empty())
        return {REPLY_EMPTY, {}};
    if (tokens.size() == 1)
        return {Contains(tokens[0], "RTOK") ? REPLY_OK : REPLY_EMPTY, {}};
    if (tokens.size() <= 4) {
        const int status = StatusOfShortReply(tokens);
        if (status != REPLY_DATA)
            return {status, {}};
    }
    return {REPLY_DATA, DataValues(tokens, code)};
}
