#pragma once
// Links to a promoted game's page in the store: the store app's "market://details?id=" on the
// phone, the store's secure web page elsewhere. Identifiers come from a downloaded document, so
// only well-formed ones (dotted names of letters, digits and underscores, each part starting
// with a letter, at most 255 characters) are linked; the empty one links the page without one.

#include <cstddef>
#include <string>
#include <string_view>

class StoreLink {
public:
    static constexpr std::size_t kMaxIdentifier = 255;
    static constexpr const char* kDefaultWebHost = "store.example.com";
    static constexpr const char* kWebPath = "/store/apps/details";

    /// Whether id is a well-formed store identifier such as "com.example.game".
    static bool IsIdentifier(std::string_view id);
    /// Whether host is a plain host name, optionally with a port ("store.example.com:8080").
    static bool IsWebHost(std::string_view host);
    /// The link for id (empty or well-formed): "market://details?id=ID" on Android, else
    /// "https://HOST/store/apps/details?id=ID". Empty when id is neither; a host that is not one
    /// falls back to kDefaultWebHost.
    static std::string For(std::string_view id, bool android, std::string_view webHost = kDefaultWebHost);
};
