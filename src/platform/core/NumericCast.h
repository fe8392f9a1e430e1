#pragma once
// Number conversions that are defined for every input. A plain cast of a float to an integer
// type is undefined when the value does not fit, and saves, scripts and long sessions can hand
// the game any float, so game code converts through these instead.

#include <concepts>
#include <limits>
#include <utility>

namespace eng {

template <class T>
concept CastInteger = std::integral<T> && !std::same_as<T, bool>;

/// True when a plain cast of v to To is defined: v is not NaN and its whole part lies in
/// To's range.
template <CastInteger To, std::floating_point From>
constexpr bool fitsIn(From v) noexcept {
    using L = std::numeric_limits<To>;
    // Both limits are taken as powers of two (or 0), which the float holds exactly: min itself,
    // and max + 1, since max may round up to it (float(INT_MAX) is 2^31). A fraction below min
    // still truncates to min; min - 1 may round to min, so min itself is tested separately.
    constexpr From lo = From(L::min());
    constexpr From above = From(L::max() / 2 + 1) * From(2);
    return (v >= lo || v > lo - From(1)) && v < above;  // false for NaN
}

/// A float as an integer, truncated toward zero like a plain cast, with defined results for
/// every input: NaN gives 0, and a value beyond To's range (infinities included) gives the
/// nearest limit of To.
template <CastInteger To, std::floating_point From>
constexpr To saturateCast(From v) noexcept {
    using L = std::numeric_limits<To>;
    if (fitsIn<To>(v)) return static_cast<To>(v);
    if (v != v) return 0;
    return v < From(0) ? L::min() : L::max();
}

/// An integer as another integer type: the same value when it fits, else the nearest limit.
template <CastInteger To, CastInteger From>
constexpr To saturateCast(From v) noexcept {
    using L = std::numeric_limits<To>;
    if (std::cmp_less(v, L::min())) return L::min();
    if (std::cmp_greater(v, L::max())) return L::max();
    return static_cast<To>(v);
}

/// A float result kept finite: NaN gives 0 and an infinity the largest finite value of its
/// sign, so sums that run past the float's range stop there instead of turning into infinity.
template <std::floating_point F>
constexpr F finiteOrLimit(F v) noexcept {
    if (v != v) return F(0);
    if (v > std::numeric_limits<F>::max()) return std::numeric_limits<F>::max();
    if (v < std::numeric_limits<F>::lowest()) return std::numeric_limits<F>::lowest();
    return v;
}

}  // namespace eng
