// Mixing a busy moment: 32 voices into one 10 ms buffer.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace {

void BM_Mix32Voices10ms(benchmark::State& state) {
    const int rate = 44100, frames = rate / 100;
    eng::Engine e;
    auto& audio = e.system<eng::AudioSystem>();
    audio.setOutput(eng::AudioSystem::Output::Device, rate);
    // Clips at both common rates, so half the voices are resampled.
    std::vector<std::unique_ptr<eng::AudioClip>> clips;
    for (int i = 0; i < 4; ++i) {
        const int r = i % 2 ? 22050 : 44100;
        std::vector<float> s(std::size_t(r) * 600);  // ten minutes: the voices never run out
        for (std::size_t k = 0; k < s.size(); ++k) s[k] = float(int(k % 200) - 100) / 200.f;
        clips.push_back(std::make_unique<eng::AudioClip>("clip" + std::to_string(i), r, 1, std::move(s)));
    }
    auto& src = e.CreateGameObject("fx").AddComponent<eng::AudioSource>();
    for (int v = 0; v < 32; ++v) src.PlayOneShot(clips[std::size_t(v % 4)].get(), 0.05f);
    std::vector<float> out(std::size_t(frames) * 2);
    for (auto _ : state) {
        audio.Mix(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    if (audio.voiceCount() != 32) state.SkipWithError("voices ended early");
    state.SetItemsProcessed(state.iterations() * frames * 32);
}
BENCHMARK(BM_Mix32Voices10ms);

}  // namespace
