/*
 * Stores the number from Value(0), as text and twice over, under "RRTN" in the context's answer
 * table; without a table or a number it changes nothing and returns no reply.
 */
#include "command_context.h"

namespace procsim::commands {

std::optional<Reply> WriteRotation(Context& c)
{
    AnswerTable* table = c.Table();
    const std::optional<int> rotation = c.Value(0);
    if (!table || !rotation)
        return std::nullopt;
    const std::string value = std::to_string(*rotation);
    (*table)["RRTN"] = {value, value};
    return Ok();
}

} // namespace procsim::commands
