#pragma once
// The one seeded random source of a run, so a seed replays a run exactly.

#include <cstdint>
#include <string>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    /// Float in the closed range [min, max].
    static float Range(float min, float max);
    /// Integer in the half-open range [min, max); an empty range returns min.
    static int Range(int min, int max);
    /// Float in [0, 1].
    static float value();

    float rangeF(float min, float max);
    int rangeI(int min, int max);
    /// Version 4 GUID text, lower case, 8-4-4-4-12.
    std::string guid();
    std::uint64_t next();

private:
    std::uint64_t s_[4];
};

}  // namespace eng
