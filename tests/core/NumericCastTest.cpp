// Float-to-integer conversions at and beyond the edges of the target type, where a plain cast
// is undefined; run under the sanitizers, a wrong bound aborts here.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/core/NumericCast.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// Each value goes through both functions: saturateCast gives the truncated or limited result, and
// fitsIn tells whether limiting was needed. NaN has no nearest limit, so it yields 0 and does not
// fit.
TEST(NumericCastTest, FloatToIntTruncatesInRangeAndStopsAtTheLimits) {
    struct Case {
        float v;
        int expected;
        bool fits;
    };
    // Floats are 128 apart just below 2^31 and 256 apart just above it, hence the neighbours
    // 2147483520 and -2147483904 around the two limits.
    const Case cases[] = {
        {0.f, 0, true},
        {-0.f, 0, true},
        {3.99f, 3, true},
        {-3.99f, -3, true},
        {0.5f, 0, true},
        {-0.5f, 0, true},
        {2147483520.f, 2147483520, true},  // the largest float below 2^31
        {2147483648.f, kMax, false},       // float(INT_MAX) rounds up to 2^31
        {-2147483648.f, kMin, true},
        {-2147483904.f, kMin, false},      // the next float below INT_MIN
        {1e38f, kMax, false},
        {-1e38f, kMin, false},
        {kInf, kMax, false},
        {-kInf, kMin, false},
        {kNaN, 0, false},
        {-kNaN, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::saturateCast<int>(c.v), c.expected) << c.v;
        EXPECT_EQ(eng::fitsIn<int>(c.v), c.fits) << c.v;
    }
}

// What must lie in range is the truncated value, not the input, so for an 8-bit unsigned target
// everything strictly between -1 and 256 fits.
TEST(NumericCastTest, OtherWidthsAndDoubles) {
    EXPECT_EQ(eng::saturateCast<std::uint8_t>(255.9f), 255);
    EXPECT_EQ(eng::saturateCast<std::uint8_t>(256.f), 255);
    EXPECT_EQ(eng::saturateCast<std::uint8_t>(-0.9f), 0) << "truncates to 0, in range";
    EXPECT_TRUE(eng::fitsIn<std::uint8_t>(-0.9f));
    EXPECT_EQ(eng::saturateCast<std::uint8_t>(-1.f), 0);
    EXPECT_FALSE(eng::fitsIn<std::uint8_t>(-1.f));
    // A double can hold a fraction beyond the int limits, which a float of this size cannot.
    // 2147483647.9 truncates to the largest int and so still fits.
    EXPECT_EQ(eng::saturateCast<int>(2147483647.9), kMax);
    EXPECT_TRUE(eng::fitsIn<int>(2147483647.9));
    EXPECT_EQ(eng::saturateCast<int>(-2147483648.9), kMin) << "a fraction below INT_MIN truncates to it";
    EXPECT_TRUE(eng::fitsIn<int>(-2147483648.9));
    EXPECT_FALSE(eng::fitsIn<int>(-2147483649.0));
    // The largest signed 64-bit value is about 9.22e18 and the largest unsigned one about
    // 1.845e19, so 9.3e18 and 1.9e19 are limited while 1.8e19 converts exactly.
    EXPECT_EQ(eng::saturateCast<std::int64_t>(9.3e18), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(eng::saturateCast<std::uint64_t>(1.8e19), 18000000000000000000ull);
    EXPECT_EQ(eng::saturateCast<std::uint64_t>(1.9e19), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(eng::saturateCast<long>(double(kNaN)), 0);
}

// These are inputs where a plain narrowing would wrap: 2^40 has 32 zero low bits and would become
// 0, and -1 as unsigned would become 4294967295.
TEST(NumericCastTest, IntegerNarrowingStopsAtTheLimits) {
    EXPECT_EQ(eng::saturateCast<int>(std::int64_t(1) << 40), kMax);
    EXPECT_EQ(eng::saturateCast<int>(-(std::int64_t(1) << 40)), kMin);
    EXPECT_EQ(eng::saturateCast<int>(std::uint32_t(3000000000u)), kMax);
    EXPECT_EQ(eng::saturateCast<std::uint32_t>(-1), 0u);
    EXPECT_EQ(eng::saturateCast<short>(-40000), std::numeric_limits<short>::min());
    EXPECT_EQ(eng::saturateCast<int>(std::int64_t(-12)), -12);
}

TEST(NumericCastTest, FiniteOrLimitKeepsSumsFinite) {
    constexpr float kBig = std::numeric_limits<float>::max();
    // Doubling the largest float overflows to infinity, which is brought back to the largest
    // finite value of the same sign.
    EXPECT_EQ(eng::finiteOrLimit(kBig * 2.f), kBig);
    EXPECT_EQ(eng::finiteOrLimit(-kBig * 2.f), -kBig);
    EXPECT_EQ(eng::finiteOrLimit(kNaN), 0.f);
    EXPECT_EQ(eng::finiteOrLimit(-12.5f), -12.5f);
    EXPECT_EQ(eng::finiteOrLimit(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::max());
}

}  // namespace
