#pragma once
// The bridge between this Windows process and the Unix system it runs on
// under Wine: path translation in both directions.

#include <string>

// Unix path of a Windows path; empty when not under Wine or not mappable.
std::string UnixPathOf(const std::wstring& windowsPath);
// Windows path of a Unix path (without a long-path prefix); empty when not
// mappable.
std::wstring WindowsPathOf(const std::string& unixPath);
