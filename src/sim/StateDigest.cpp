/*
 * Folds game state into one 64-bit hash and returns it as hex text. Both digests feed their fields
 * through the same small hasher in a fixed sequence, so reordering, adding or dropping a field
 * changes the results and breaks comparison with digests recorded earlier.
 */
#include "sim/StateDigest.h"

#include <bit>
#include <cstdint>
#include <cstdio>

#include "platform/ui/RectTransform.h"

namespace sim {

namespace {

// FNV-1a, 64 bits: small, and the same on every machine.
class Hash {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h_ ^= p[i];
            h_ *= 0x100000001b3ull;
        }
    }
    // The length goes in first, so that "ab" then "c" hashes differently from "a" then "bc".
    void text(const std::string& s) {
        word(std::uint32_t(s.size()));
        bytes(s.data(), s.size());
    }
    // Splits the value low byte first whatever the machine's byte order: 0x01020304 is fed as 04
    // 03 02 01.
    void word(std::uint32_t v) {
        const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        bytes(b, 4);
    }
    // Hashes the bits, not the value, so 0 and -0 differ.
    void number(float v) { word(std::bit_cast<std::uint32_t>(v)); }
    std::string hex() const {
        char out[17];
        std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h_));
        return out;
    }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::string StateDigest::prefs(const eng::PrefValues& values) {
    Hash h;
    for (const auto& [key, value] : values) {
        h.text(key);
        // The type index keeps an int 0 and a float 0 apart, since both feed the same zero word.
        h.word(std::uint32_t(value.index()));
        if (const int* i = std::get_if<int>(&value)) h.word(std::uint32_t(*i));
        if (const float* f = std::get_if<float>(&value)) h.number(*f);
        if (const std::string* s = std::get_if<std::string>(&value)) h.text(*s);
    }
    return h.hex();
}

std::string StateDigest::poses(const eng::Engine& engine) {
    Hash h;
    for (const auto& o : engine.objects()) {
        if (!o->alive()) continue;
        h.word(std::uint32_t(o->id()));
        h.text(o->name);
        h.word(o->activeSelf() ? 1 : 0);
        const eng::Transform& t = o->transform();
        // Local values mean that moving a parent changes its own numbers, not its children's.
        const eng::Vector3 p = t.localPosition(), s = t.localScale();
        const eng::Quaternion q = t.localRotation();
        for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z, s.x, s.y, s.z}) h.number(v);
        if (const auto* rt = o->GetComponent<eng::RectTransform>())
            for (const eng::Vector2& v : {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta}) {
                h.number(v.x);
                h.number(v.y);
            }
    }
    return h.hex();
}

}  // namespace sim
