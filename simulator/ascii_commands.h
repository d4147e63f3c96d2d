// The simulated processor's ASCII command set: computed answers, set commands
// that store what a matching read returns, acknowledged commands, and the
// answer tables of the profile for every other read.
#pragma once

#include "ascii_request.h"
#include "device_profile.h"

#include <string>

namespace procsim {

// The reply frame for one request; set commands change the profile.
std::string AnswerAsciiRequest(DeviceProfile& profile, const AsciiRequest& request);

// The reply to a frame that is not a request at all.
std::string MalformedRequestReply();

// The reply prefix: the request's address and a comma when the profile
// echoes addresses.
std::string ReplyPrefix(const DeviceProfile& profile, const AsciiRequest& request);

} // namespace procsim
