/*
 * Checks an address before it is fetched and makes a printable form of one for the log. The check
 * looks only at the text and resolves nothing.
 */
#include "platform/net/WebAddress.h"

namespace eng {

namespace {

// prefix must be in lower case, as only the letters of s are folded.
bool startsNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool WebAddress::IsFetchable(std::string_view url, std::size_t maxLength, std::string& why) {
    if (url.empty()) return why = "no address", false;
    if (url.size() > maxLength)
        return why = "the address has " + std::to_string(url.size()) + " characters, over " + std::to_string(maxLength),
               false;
    // A non-ASCII byte could hide a space of another script; addresses on the wire are ASCII.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return why = "the address holds whitespace, a control or a non-ASCII byte", false;
    std::size_t rest = 0;
    if (startsNoCase(url, "http://"))
        rest = 7;
    else if (startsNoCase(url, "https://"))
        rest = 8;
    else
        return why = "only http and https addresses are fetched", false;
    if (rest == url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
        return why = "the address names no host", false;
    return true;
}

std::string WebAddress::Shown(std::string_view url) {
    // Limits the bytes read, not the length returned: an escaped byte takes four characters.
    static constexpr std::size_t kMax = 200;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : url.substr(0, kMax)) {
        // The backslash is escaped too, so "\x" in the result always starts an escape. A newline,
        // 0x0a, becomes \x0a.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += char(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (url.size() > kMax) out += "...";
    return out;
}

}  // namespace eng
