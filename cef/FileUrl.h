#pragma once
// Addresses as the program writes them ("file://C:\Prog//page.html": a
// Windows drive, backslashes, doubled separators) and as the browser process
// needs them (a file URL of the Unix path), and back.

#include <string>

// The URL the browser process can open; other schemes pass unchanged.
std::string ToBrowserUrl(const std::string& programUrl);
// The URL the program sees for a page: file URLs of Unix paths become
// "file:///C:/..." with the escapes decoded.
std::string ToProgramUrl(const std::string& browserUrl);
