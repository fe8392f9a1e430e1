#pragma once
// Names of enum values for what the simulator prints: each enum gets an EnumName(E) beside it
// (found by argument-dependent lookup), written with EnumNameIn over its names in value order.

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace eng {

/// names[e], or "" for a value beyond the list (printed as its number).
template <class E>
constexpr std::string_view EnumNameIn(E e, std::initializer_list<std::string_view> names) {
    const auto i = static_cast<std::size_t>(e);
    return i < names.size() ? names.begin()[i] : std::string_view{};
}

}  // namespace eng
