/*
 * Translates file addresses by stripping the scheme, decoding percent escapes, mapping the path
 * through Wine and building the address again. When Wine offers no mapping, both directions fall
 * back to the path text itself. The scheme is recognised in upper or lower case.
 */
#include "cef/FileUrl.h"

#include <cctype>

#include "cef/CefBase.h"
#include "cef/WineHost.h"

namespace {
const std::string kFileScheme = "file:";

bool StartsWithFileScheme(const std::string& url)
{
    if (url.size() < kFileScheme.size())
        return false;
    for (size_t i = 0; i < kFileScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kFileScheme[i])
            return false;
    return true;
}

std::string Escaped(const std::string& path)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~' || c == ':') {
            escaped += static_cast<char>(c);
        } else {
            // The high four bits give the first digit and the low four the second: a space, 0x20,
            // becomes "%20".
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
    }
    return escaped;
}

std::string Unescaped(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // A percent sign without two hex digits after it is kept as plain text, so "50%" stays
        // "50%".
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            plain += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}
} // namespace

std::string ToBrowserUrl(const std::string& programUrl)
{
    if (!StartsWithFileScheme(programUrl))
        return programUrl;
    // One separator throughout, no doubles, and a Windows path.
    std::string path;
    for (char c : programUrl.substr(kFileScheme.size())) {
        char separator = c == '/' ? '\\' : c;
        if (separator == '\\' && !path.empty() && path.back() == '\\')
            continue;
        path += separator;
    }
    if (!path.empty() && path.front() == '\\')
        path.erase(0, 1);
    std::string unixPath = UnixPathOf(CefString(Unescaped(path)).ToWString());
    if (unixPath.empty()) {
        for (char& c : path)
            if (c == '\\')
                c = '/';
        unixPath = "/" + path;
    }
    return "file://" + Escaped(unixPath);
}

std::string ToProgramUrl(const std::string& browserUrl)
{
    if (!StartsWithFileScheme(browserUrl))
        return browserUrl;
    std::string unixPath = Unescaped(browserUrl.substr(kFileScheme.size()));
    // Reduces the slashes in front to one: "///home/a" becomes "/home/a".
    while (unixPath.size() > 1 && unixPath[0] == '/' && unixPath[1] == '/')
        unixPath.erase(0, 1);
    std::wstring windowsPath = WindowsPathOf(unixPath);
    if (windowsPath.empty())
        return "file://" + unixPath;
    std::string path = CefString(windowsPath).ToString();
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return "file:///" + path;
}
