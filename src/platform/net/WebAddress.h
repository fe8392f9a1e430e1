#pragma once
// Which addresses the web client fetches: http or https only (the scheme in any letter case),
// a host after the scheme, no whitespace, control or non-ASCII bytes, and a bounded length.

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

class WebAddress {
public:
    static constexpr std::size_t kMaxLength = 2048;

    /// Whether url may be fetched; why it may not otherwise.
    static bool IsFetchable(std::string_view url, std::size_t maxLength, std::string& why);
    /// The address as a log line shows it: at most 200 bytes, unprintable bytes as \xNN.
    static std::string Shown(std::string_view url);
};

}  // namespace eng
