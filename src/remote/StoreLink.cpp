/*
 * Builds store links from text that may be malformed. For returns nothing for a bad identifier,
 * then gives either the app link, which ignores the host, or the web link, which takes the default
 * host when the given one fails IsWebHost.
 */
#include "remote/StoreLink.h"

namespace {

bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool StoreLink::IsIdentifier(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdentifier) return false;
    int parts = 0;
    bool partStart = true;
    for (char c : id) {
        if (partStart) {
            if (!letter(c)) return false;
            partStart = false;
            ++parts;
        } else if (c == '.') {
            partStart = true;
        } else if (!letter(c) && !digit(c) && c != '_') {
            return false;
        }
    }
    // A trailing dot leaves partStart set, so "com." fails; a lone "game" fails for having one
    // part.
    return !partStart && parts >= 2;
}

bool StoreLink::IsWebHost(std::string_view host) {
    const auto colon = host.find(':');
    const std::string_view name = host.substr(0, colon);
    if (name.empty() || name.size() > 253 || name.front() == '.' || name.front() == '-') return false;
    for (char c : name)
        if (!letter(c) && !digit(c) && c != '.' && c != '-') return false;
    if (colon == std::string_view::npos) return true;
    const std::string_view port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    long value = 0;
    for (char c : port) {
        if (!digit(c)) return false;
        // At most five digits reach this loop, so value stays under 100000 and cannot overflow
        // before the range test.
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

std::string StoreLink::For(std::string_view id, bool android, std::string_view webHost) {
    if (!id.empty() && !IsIdentifier(id)) return {};
    if (android) return "market://details?id=" + std::string(id);
    const std::string_view host = IsWebHost(webHost) ? webHost : std::string_view(kDefaultWebHost);
    return "https://" + std::string(host) + kWebPath + "?id=" + std::string(id);
}
