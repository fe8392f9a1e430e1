// Runs a fuzz target where libFuzzer is not at hand (g++ builds): the seed files, then inputs
// mutated from them by a seeded random source, so a run repeats exactly. Takes libFuzzer's
// -runs=N and -seed=S and its corpus arguments (folders or files, read, never written).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Tokens that move a mutation into the reader's interesting states.
#define TOKEN(s) std::string(s, sizeof(s) - 1)
const std::vector<std::string> kTokens = {
    TOKEN("{"), TOKEN("}"), TOKEN("["), TOKEN("]"), TOKEN(","), TOKEN(":"), TOKEN("\""), TOKEN("\\"),
    TOKEN("\\u"), TOKEN("\\ud800"), TOKEN("true"), TOKEN("false"), TOKEN("null"), TOKEN("0"), TOKEN("-1"),
    TOKEN("1e30"), TOKEN("2147483648"), TOKEN("1.5"), TOKEN("\"Custom_Ad_Icons_URL\""),
    TOKEN("\"Ad_Priority\""), TOKEN("\"Start_Showing_Ads\""), TOKEN("\xff"), TOKEN("\xc0\xaf"),
    TOKEN("\xed\xa0\x80"), TOKEN("\x89PNG\r\n\x1a\n"), TOKEN("IHDR"), TOKEN("\x00\x00\x00\x0d"),
    TOKEN("\x00\x00\x10\x00"), TOKEN("\x00\x00\x10\x01"), TOKEN("\xff\xff\xff\xff"),
};
#undef TOKEN

void mutate(Bytes& b, std::mt19937_64& rng, const std::vector<Bytes>& seeds) {
    auto pick = [&](std::size_t n) { return n ? std::size_t(rng() % n) : 0; };
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 7) {
            case 0:  // flip a bit
                if (!b.empty()) b[pick(b.size())] ^= std::uint8_t(1u << (rng() % 8));
                break;
            case 1:  // set a byte
                if (!b.empty()) b[pick(b.size())] = std::uint8_t(rng());
                break;
            case 2: {  // insert a token
                const std::string& t = kTokens[pick(kTokens.size())];
                b.insert(b.begin() + std::ptrdiff_t(pick(b.size() + 1)), t.begin(), t.end());
                break;
            }
            case 3: {  // erase a run
                if (b.empty()) break;
                const std::size_t at = pick(b.size()), n = 1 + pick(std::min<std::size_t>(16, b.size() - at));
                b.erase(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + n));
                break;
            }
            case 4: {  // repeat a run
                if (b.empty() || b.size() > 100000) break;
                const std::size_t at = pick(b.size()), n = 1 + pick(std::min<std::size_t>(64, b.size() - at));
                const Bytes run(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + n));
                const int times = 1 + int(rng() % 32);
                for (int t = 0; t < times; ++t) b.insert(b.begin() + std::ptrdiff_t(at), run.begin(), run.end());
                break;
            }
            case 5: {  // splice in part of another seed
                const Bytes& other = seeds[pick(seeds.size())];
                if (other.empty()) break;
                const std::size_t at = pick(other.size()), n = 1 + pick(other.size() - at);
                b.insert(b.begin() + std::ptrdiff_t(pick(b.size() + 1)), other.begin() + std::ptrdiff_t(at),
                         other.begin() + std::ptrdiff_t(at + n));
                break;
            }
            default:  // cut the end off
                if (!b.empty()) b.resize(pick(b.size()));
                break;
        }
    }
    if (b.size() > 200000) b.resize(200000);
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 20000;
    std::uint64_t seed = 1;
    std::vector<Bytes> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("-runs=", 0) == 0) {
            runs = std::strtol(a.c_str() + 6, nullptr, 10);
        } else if (a.rfind("-seed=", 0) == 0) {
            seed = std::strtoull(a.c_str() + 6, nullptr, 10);
        } else if (!a.empty() && a[0] == '-') {
            continue;  // another libFuzzer flag
        } else if (std::filesystem::is_directory(a)) {
            for (const auto& e : std::filesystem::directory_iterator(a))
                if (e.is_regular_file()) seeds.push_back(readFile(e.path()));
        } else {
            seeds.push_back(readFile(a));
        }
    }
    if (seeds.empty()) seeds.emplace_back();
    std::mt19937_64 rng(seed);
    long done = 0;
    for (const Bytes& s : seeds) {
        LLVMFuzzerTestOneInput(s.data(), s.size());
        ++done;
    }
    Bytes input;
    for (; done < runs; ++done) {
        // Mostly mutate the last input further; now and then start again from a seed.
        if (input.empty() || rng() % 8 == 0) input = seeds[std::size_t(rng() % seeds.size())];
        mutate(input, rng, seeds);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("Done %ld runs, seed %llu\n", done, static_cast<unsigned long long>(seed));
    return 0;
}
