#pragma once
// The text of the settings file TZQ71X.ini, read and changed key by key the
// way the Windows profile calls do, so that whatever else the file holds
// (other pages' sections, duplicate keys, comments, lines outside any
// section) stays as it was:
// - "[name]" opens a section; "key=value" inside one gives a value;
// - names compare without regard to ASCII case, blanks (space, tab) around
//   names and values do not count;
// - the first line of a key counts, later ones are kept but not read;
// - lines starting with ';' are comments; lines before the first section and
//   lines without '=' are kept and not read;
// - a UTF-8 byte-order mark at the start is kept and not read.
// The bytes of names and values are not interpreted (the program writes UTF-8).

#include <optional>
#include <string>
#include <string_view>

// The key's value; nothing when no section of that name holds the key.
std::optional<std::string> FindSettingsValue(std::string_view text, std::string_view section, std::string_view key);

// The text with the key set to `value`: the key's first line rewritten, or a
// line added at the end of the first section of that name, or the section
// added at the end of the text. Every other line stays as it was; new lines
// end as the text's lines do (CR LF when it has none). Line breaks in the
// value are dropped, so that a value never makes lines of its own.
std::string SetSettingsValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);
