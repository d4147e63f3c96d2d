/*
 * Turns one parsed ASCII request into its reply frame, reading and changing the device profile on
 * the way. AnswerOf tries its sources in a fixed order: the answer table, a computed handler, the
 * stored sets, the commands that are only acknowledged, and last a not-supported reply. A stored
 * set writes into the same table that the first step reads, which is how a later read finds the
 * values without a handler. AnswerAsciiRequest then formats the result by its kind behind the
 * echoed address.
 */
#include "ascii_commands.h"

#include "command_context.h"
#include "fusion_commands.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace procsim {

namespace {

using namespace commands;

// "WPM1" with one value sets the sampling phase, which no read reports: it
// is only acknowledged. With the sampling window's four values it is stored
// for "RPM1" like the other sets.
std::optional<Reply> WriteSampling(Context& c)
{
    // Returning nothing hands the request back to AnswerOf, which stores the values or, without a
    // table, answers kCodeNoSuchTarget. A single value must not get that far: it would replace the
    // window's values under "RPM1".
    if (c.request.values.size() != 1 || !c.Table())
        return std::nullopt;
    return Ok();
}

const std::map<std::string, Handler, std::less<>>& Handlers()
{
    // OPEN, SIZE, SHUT, MOVZ, SOPS and WRTN are also in IsAcknowledged, so a request their handler
    // leaves unanswered can still end as RTOK.
    static const std::map<std::string, Handler, std::less<>> handlers{
        {"RMVR", Handshake},        {"RDFN", ModelAndFunction}, {"GMDS", ModeQuery},
        {"GFNS", NumberedQuery},    {"GFNU", NumberedQuery},    {"GMMG", BoardLists},
        {"GCMG", CardPresence},     {"GCHN", AloneChannels},    {"RCN1", ReadWallConfiguration},
        {"RCN2", ReadWallConfiguration}, {"WCN1", WriteWallConfiguration}, {"WCN2", WriteWallConfiguration},
        {"GOPS", CellOutputs},      {"CALL", CallScene},        {"RSCN", SceneName},
        {"WSCN", WriteSceneName},   {"SAVE", SaveScene},        {"DELE", DeleteScene},
        {"RNET", ReadNetwork},      {"WNET", WriteNetwork},     {"GBMG", BoardMatrix},
        {"RSMG", SlotCard},         {"GDRS", DebugText},        {"COUT", CompareOutput},
        {"OPEN", OpenWindow},       {"SIZE", SizeWindow},       {"SHUT", ShutWindow},       {"MOVZ", StackWindow},
        {"GLKL", LeakPointCounts},  {"RLKW", ReadLeakPoints},   {"WLKW", WriteLeakPoints},
        {"WRTN", WriteRotation},
        {"WBLV", WriteZoneLevels},  {"WLKT", WriteLeakWidths},
        {"SOPS", SetCellOutputs},   {"WPM1", WriteSampling},
    };
    return handlers;
}

// Set commands whose values the matching read returns from then on.
const std::map<std::string, std::string, std::less<>>& StoredSets()
{
    // The second code is the key written into the table: after WTHD with 1 and 2, a plain RTHD
    // returns 1,2. An entry such as "RTHD,5" still wins for a read whose first value is 5.
    static const std::map<std::string, std::string, std::less<>> pairs{
        {"SBDM", "GBDM"}, {"WTHD", "RTHD"}, {"WBDW", "RBDW"}, {"WINT", "RINT"}, {"SW4P", "GW4P"},
        {"SW9P", "GW9P"}, {"SW5P", "GW5P"}, {"WFLI", "RFLI"}, {"WLVT", "RLVT"}, {"WBLE", "RBLE"},
        {"WBDE", "RBDE"}, {"WBDT", "RBDT"}, {"WBLT", "RBLT"}, {"WMAP", "RMAP"}, {"WCMT", "RCMT"},
        {"WPM1", "RPM1"}, {"WPM2", "RPM2"}, {"WPM3", "GPM3"}, {"WP3W", "RP3W"},
        {"WCTE", "RCTE"}, {"WCTH", "RCTH"}, {"WCTM", "RCTM"}, {"WCTP", "RCTP"},
    };
    return pairs;
}

// Commands the processor only acknowledges.
bool IsAcknowledged(std::string_view code)
{
    static constexpr std::string_view codes[] = {
        "SALL", "SWPT", "CWPT", "SETO", "MOVC", "TCLR", "TCRY", "CRBD", "RSTF", "RSTL", "RSTC",
        "WBDP", "WEDI", "OPEN", "SIZE", "SHUT", "MOVZ", "SOPS", "SBGC",
        "SWDC", "WRTN", "WHUE", "WSTN", "WCMS", "WP3S",
    };
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// The answer the addressed board's table holds for the request: under the
// code and first value, else under the code.
std::optional<Reply> TableAnswer(const AnswerTable* table, const AsciiRequest& request)
{
    // Nothing rather than an error, because a handler may still answer a request that has no
    // table.
    if (!table)
        return std::nullopt;
    if (!request.values.empty())
        if (auto it = table->find(request.code + "," + request.values[0]); it != table->end())
            return ValuesOf(it->second);
    if (auto it = table->find(request.code); it != table->end())
        return ValuesOf(it->second);
    return std::nullopt;
}

Reply AnswerOf(Context& c)
{
    const std::string& code = c.request.code;
    AnswerTable* table = c.Table();
    // A profile answer replaces a computed one, so that a profile can make
    // the processor answer presence, channel and list queries wrongly.
    if (std::optional<Reply> stored = TableAnswer(table, c.request))
        return *stored;
    if (auto h = Handlers().find(code); h != Handlers().end())
        if (std::optional<Reply> reply = h->second(c))
            return *reply;

    // Placed after the handlers, which may answer without a table, and before the acknowledged
    // codes, so that a command to an absent board does not get RTOK.
    if (c.AddressesBoard() && !table)
        return Error(kCodeNoSuchTarget);
    if (auto pair = StoredSets().find(code); pair != StoredSets().end()) {
        // The test above stops only requests that address a board; for any other target the table
        // can still be null here.
        if (!table)
            return Error(kCodeNoSuchTarget);
        (*table)[pair->second] = c.request.values;
        return Ok();
    }
    if (IsAcknowledged(code))
        return Ok();
    return NotSupported(kCodeUnknownCommand);
}

} // namespace

std::string ReplyPrefix(const DeviceProfile& profile, const AsciiRequest& request)
{
    // Address "1Y" gives "1Y,"; a request without an address gets no lone comma.
    return profile.echoAddress && !request.address.empty() ? request.address + "," : std::string();
}

std::string AnswerAsciiRequest(DeviceProfile& profile, const AsciiRequest& request)
{
    Context context{profile, request};
    // The command runs here, before any formatting. An Error with kCodeNoSuchTarget for "9Y" then
    // becomes <9Y,RTER,3> with echo on and <RTER,3> with it off.
    const Reply reply = AnswerOf(context);
    const std::string prefix = ReplyPrefix(profile, request);
    switch (reply.kind) {
    case Reply::Kind::Values:
        return ValuesReply(prefix, request.code, reply.values);
    case Reply::Kind::Ok:
        return OkReply(prefix);
    case Reply::Kind::Error:
        return CodeReply(prefix, "RTER", reply.code);
    case Reply::Kind::NotSupported:
        return CodeReply(prefix, "RTNS", reply.code);
    case Reply::Kind::Text:
        return TextReply(prefix, reply.text);
    }
    // Reached only when kind holds none of the listed values.
    return CodeReply(prefix, "RTER", kCodeMalformedFrame);
}

std::string MalformedRequestReply()
{
    // Gives <RTER,2>: with no parsed request there is no address to echo.
    return CodeReply("", "RTER", kCodeMalformedFrame);
}

} // namespace procsim
