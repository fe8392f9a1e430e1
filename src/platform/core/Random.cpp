/*
 * Holds a seeded generator and the draws built on it. Every draw goes through next(), which
 * advances the four state words, so the same seed replays only if the same calls come in the same
 * order. The static functions draw from the current engine's generator and so share one sequence.
 */
#include "platform/core/Random.h"

#include "platform/core/Engine.h"

namespace eng {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must be 1 to 63, since a shift by 64 is undefined.
inline std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
    // splitmix advances seed through its reference, so the four words all differ. They cannot all
    // be zero, a state xoshiro would never leave.
    for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**: fast, well studied, and its output is fixed across compilers.
std::uint64_t Random::next() {
    // The result and t use the old state, so both come before the updates, whose order matters
    // too.
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

float Random::rangeF(float min, float max) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    const double u = double(next() >> 40) / double((1u << 24) - 1);
    const float v = float(double(min) + (double(max) - double(min)) * u);
    // Rounding back to float can step past an end, hence the clamp. The second line serves
    // reversed bounds, where min is the larger.
    if (min <= max) return v < min ? min : (v > max ? max : v);
    return v > min ? min : (v < max ? max : v);
}

int Random::rangeI(int min, int max) {
    // Returns without drawing, so an empty range leaves the sequence where it was.
    if (max <= min) return min;
    const std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
    // Lemire's unbiased bounded draw.
    std::uint64_t x = next() >> 32;
    std::uint64_t m = x * span;
    std::uint32_t l = std::uint32_t(m);
    if (l < span) {
        // The high half of m is the result and the low half tells which draws to reject. For span
        // 10, t is 2^32 mod 10 = 6, so low halves 0 to 5 are drawn again and each result stays
        // equally likely. As t is below span, the outer test skips the division for most draws.
        const std::uint32_t t = std::uint32_t((0x100000000ull - span) % span);
        while (l < t) {
            x = next() >> 32;
            m = x * span;
            l = std::uint32_t(m);
        }
    }
    return int(std::int64_t(min) + std::int64_t(m >> 32));
}

std::string Random::guid() {
    std::uint64_t a = next(), b = next();
    a = (a & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    static const char* hex = "0123456789abcdef";
    std::string out;
    auto put = [&](std::uint64_t v, int nibbles) {
        for (int i = nibbles - 1; i >= 0; --i) out += hex[(v >> (i * 4)) & 0xF];
    };
    put(a >> 32, 8);
    out += '-';
    put((a >> 16) & 0xFFFF, 4);
    out += '-';
    put(a & 0xFFFF, 4);
    out += '-';
    put(b >> 48, 4);
    out += '-';
    put(b & 0xFFFFFFFFFFFFull, 12);
    return out;
}

float Random::Range(float min, float max) { return Engine::current().random().rangeF(min, max); }
int Random::Range(int min, int max) { return Engine::current().random().rangeI(min, max); }
float Random::value() { return Engine::current().random().rangeF(0.f, 1.f); }

}  // namespace eng
