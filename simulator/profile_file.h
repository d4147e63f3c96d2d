// Device profiles in a small text form, one directive per line, applied to
// the default profile in order:
//
//   # comment
//   clear                         no boards, walls, slots or board lists
//   version 1408 | handshake 5128 | model 0x84000101 | function 0x10203
//   greeting TEXT...              the rest of the line, CR LF added
//   echo-address 0|1
//   mac 0,17,34,51,68,85 | ip 127.0.0.5 | mask 255.255.255.0 | gateway 127.0.0.1
//   input-slots 4 | output-slots 4
//   input N [PRESENCE] | output N [PRESENCE]    a board with default answers
//   remove input|output|wall N
//   wall ID ROWS COLUMNS WIDTH HEIGHT [OUTPUT,OUTPUT,...]
//   slots COLUMNS ROWS TYPE:VALUE,TYPE:VALUE,...
//   board-lists A,A,... B,B,...   ("-" for an empty list)
//   answer ADDRESS KEY VALUES     ADDRESS "-" (system), "3Y", "2W", "1X", "1B";
//                                 KEY "RBDW" or "GMDS,4"; VALUES "1,2,3" or "-";
//                                 it replaces a computed answer ("- GCMG ...")
//   table-start OUTPUT BYTES      the output answers warp-table start frames
//                                 with these bytes ("0,4,0,3")
#pragma once

#include "device_profile.h"

#include <optional>
#include <string>

namespace procsim {

// Nothing, with the line and the reason in `error`, when a line is wrong.
std::optional<DeviceProfile> ParseProfile(const std::string& text, std::string* error);
std::optional<DeviceProfile> LoadProfileFile(const std::wstring& path, std::string* error);

} // namespace procsim
