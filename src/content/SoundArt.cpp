#include "content/SoundArt.h"

// Index: building blocks (tones, bells, noise, thumps, voices), then one recipe per cue.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kRate = float(kSoundSampleRate);
constexpr float kTwoPi = 6.28318530718f;


// Deterministic noise: a fixed-seed generator local to each clip.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_ >> 8) / float(1u << 23) - 1.0f;
    }
    float Unit() { return 0.5f * (Next() + 1.0f); }

private:
    std::uint32_t state_;
};

// Band-pass filter (constant peak gain); the centre can move every sample.
class BandPass {
public:
    float Process(float x, float centre, float q) {
        centre = std::clamp(centre, 20.0f, kRate * 0.45f);
        const float w = kTwoPi * centre / kRate;
        const float alpha = std::sin(w) / (2 * q);
        const float a0 = 1 + alpha;
        const float b0 = alpha / a0, b2 = -alpha / a0;
        const float a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
        const float y = b0 * x + b2 * x2_ - a1 * y1_ - a2 * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

using Buffer = std::vector<float>;

int ToIndex(float seconds) { return int(std::lround(seconds * kRate)); }

// Attack, then exponential decay with time constant tau (0: hold), with a short fade at the end.
float Envelope(float t, float dur, float attack, float tau) {
    float e = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    if (tau > 0) e *= std::exp(-t / tau);
    const float tail = std::min(0.015f, dur * 0.3f);
    if (t > dur - tail) e *= std::max(0.0f, (dur - t) / tail);
    return e;
}

enum class Wave { sine, soft_square, triangle };

float WaveAt(Wave w, float phase) {
    switch (w) {
        case Wave::sine: return std::sin(phase);
        case Wave::soft_square:  // first odd harmonics only: buzzy, not harsh
            return std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5 * 0.6f;
        case Wave::triangle:
            return std::sin(phase) - std::sin(3 * phase) / 9 + std::sin(5 * phase) / 25;
    }
    return 0;
}

// A tone gliding exponentially from f0 to f1.
void Tone(Buffer& b, float start, float dur, float f0, float f1, float amp, float attack, float tau,
          Wave wave = Wave::sine) {
    const int i0 = ToIndex(start), n = ToIndex(dur);
    float phase = 0;
    for (int i = 0; i < n && i0 + i < int(b.size()); ++i) {
        const float t = i / kRate;
        const float f = f0 * std::pow(f1 / f0, t / dur);
        phase += kTwoPi * f / kRate;
        b[i0 + i] += amp * Envelope(t, dur, attack, tau) * WaveAt(wave, phase);
    }
}

// A struck bell or metal: inharmonic partials, the higher ones dying sooner.
void Bell(Buffer& b, float start, float f, float amp, float tau, float brightness = 1.0f) {
    static constexpr float ratios[] = {1.0f, 2.0f, 2.76f, 5.4f};
    static constexpr float gains[] = {1.0f, 0.5f, 0.35f, 0.18f};
    const float dur = std::min(tau * 5, float(b.size()) / kRate - start);
    if (dur <= 0) return;
    for (int k = 0; k < 4; ++k) {
        if (f * ratios[k] > kRate * 0.45f) break;
        const float g = gains[k] * (k == 0 ? 1.0f : brightness);
        Tone(b, start, dur, f * ratios[k], f * ratios[k], amp * g, 0.002f, tau / (1 + k * 0.8f));
    }
}

// Filtered noise with its centre moving from c0 to c1.
void NoiseBurst(Buffer& b, Noise& rng, float start, float dur, float amp, float attack, float tau, float c0,
                float c1, float q) {
    BandPass bp;
    const int i0 = ToIndex(start), n = ToIndex(dur);
    for (int i = 0; i < n && i0 + i < int(b.size()); ++i) {
        const float t = i / kRate;
        const float centre = c0 * std::pow(c1 / c0, t / dur);
        b[i0 + i] += amp * Envelope(t, dur, attack, tau) * bp.Process(rng.Next(), centre, q) * 2.5f;
    }
}

// Noise chopped into tiny random grains: paper, tape, gravel.
void Crackle(Buffer& b, Noise& rng, float start, float dur, float amp, float grainRate, float centre, float q) {
    BandPass bp;
    const int i0 = ToIndex(start), n = ToIndex(dur);
    float grain = 0;
    for (int i = 0; i < n && i0 + i < int(b.size()); ++i) {
        const float t = i / kRate;
        if (rng.Unit() < grainRate / kRate) grain = 0.4f + 0.6f * rng.Unit();
        grain *= 0.995f;
        b[i0 + i] += amp * grain * Envelope(t, dur, 0.01f, 0) * bp.Process(rng.Next(), centre, q) * 3.0f;
    }
}

// A low body hit: a fast downward sine sweep.
void Thump(Buffer& b, float start, float f0, float f1, float amp, float tau) {
    Tone(b, start, std::min(tau * 6, float(b.size()) / kRate - start), f0, f1, amp, 0.002f, tau);
}

struct Vowel {
    float f1, f2, f3;
};
constexpr Vowel kAh{800, 1150, 2900};
constexpr Vowel kOh{450, 800, 2830};
constexpr Vowel kHum{280, 900, 2200};
constexpr Vowel kUh{600, 1040, 2250};

struct Syllable {
    float start, dur;
    float pitch0, pitch1;  // multiples of the speaker's base pitch
    Vowel vowel;
};

// A short voiced sound: harmonics of the pitch shaped by the vowel's three formants.
void Voice(Buffer& b, float basePitch, float formantScale, const Syllable& s, float amp) {
    const int i0 = ToIndex(s.start), n = ToIndex(s.dur);
    const float formants[3] = {s.vowel.f1 * formantScale, s.vowel.f2 * formantScale, s.vowel.f3 * formantScale};
    constexpr float gains[3] = {1.0f, 0.55f, 0.25f};
    constexpr float widths[3] = {90, 110, 160};
    float phase = 0;
    for (int i = 0; i < n && i0 + i < int(b.size()); ++i) {
        const float t = i / kRate;
        const float u = t / s.dur;
        const float vibrato = 1 + 0.012f * std::sin(kTwoPi * 5.5f * t);
        const float f0 = basePitch * (s.pitch0 + (s.pitch1 - s.pitch0) * u) * vibrato;
        phase += kTwoPi * f0 / kRate;
        float v = 0;
        for (int k = 1; k * f0 < 4500; ++k) {
            const float fk = k * f0;
            float g = 0.03f;
            for (int j = 0; j < 3; ++j) {
                const float d = (fk - formants[j]) / (widths[j] * formantScale);
                g += gains[j] / (1 + d * d);
            }
            v += g / std::sqrt(float(k)) * std::sin(k * phase);
        }
        b[i0 + i] += amp * v * Envelope(t, s.dur, 0.025f, 0) * std::min(1.0f, (s.dur - t) / 0.06f);
    }
}

void Reaction(Buffer& b, bool female, int mood) {  // mood: 0 good, 1 normal, 2 bad
    const float pitch = female ? 215.0f : 115.0f;
    const float scale = female ? 1.16f : 1.0f;
    if (mood == 0) {  // "a-ha!": rising, bright
        Voice(b, pitch, scale, {0.02f, 0.14f, 1.0f, 1.12f, kAh}, 1);
        Voice(b, pitch, scale, {0.19f, 0.26f, 1.18f, 1.6f, kAh}, 1);
    } else if (mood == 1) {  // "mm-hm": level, closed
        Voice(b, pitch, scale, {0.02f, 0.17f, 1.0f, 1.0f, kHum}, 1);
        Voice(b, pitch, scale, {0.24f, 0.2f, 1.02f, 1.08f, kHum}, 1);
    } else {  // "uh-oh": falling, dark
        Voice(b, pitch, scale, {0.02f, 0.15f, 1.12f, 1.02f, kUh}, 1);
        Voice(b, pitch, scale, {0.22f, 0.32f, 1.0f, 0.72f, kOh}, 1);
    }
}

// Peak to `target`, short fades at both ends so a clip never clicks in or out.
void Finish(Buffer& b, float target = 0.8f) {
    const int fadeIn = std::min<int>(int(b.size()) / 4, ToIndex(0.003f));
    const int fadeOut = std::min<int>(int(b.size()) / 4, ToIndex(0.012f));
    for (int i = 0; i < fadeIn; ++i) b[i] *= float(i) / fadeIn;
    for (int i = 0; i < fadeOut; ++i) b[b.size() - 1 - i] *= float(i) / fadeOut;
    float peak = 0;
    for (float v : b) peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (float& v : b) v *= target / peak;
}

constexpr float kC5 = 523.25f, kD5 = 587.33f, kE5 = 659.25f, kG5 = 783.99f, kA5 = 880.0f;
constexpr float kC6 = 1046.5f, kD6 = 1174.66f, kE6 = 1318.51f, kG6 = 1567.98f;

Buffer Make(int index) {
    Noise rng(std::uint32_t(index) + 101u);
    auto buffer = [](float seconds) { return Buffer(std::size_t(ToIndex(seconds)), 0.0f); };
    Buffer b;
    switch (index) {
        case 0:  // PlayerJump: push-off thud and a rush of air
            b = buffer(0.35f);
            Thump(b, 0, 150, 60, 1.0f, 0.06f);
            NoiseBurst(b, rng, 0.01f, 0.3f, 0.5f, 0.04f, 0.08f, 500, 1400, 1.2f);
            break;
        case 1:  // OrderArrival: a box lands, then a three-note delivery chime
            b = buffer(1.2f);
            Thump(b, 0, 110, 45, 0.9f, 0.07f);
            NoiseBurst(b, rng, 0, 0.12f, 0.4f, 0.003f, 0.03f, 600, 300, 0.8f);
            Bell(b, 0.25f, kC6, 0.45f, 0.35f, 0.5f);
            Bell(b, 0.42f, kE6, 0.45f, 0.35f, 0.5f);
            Bell(b, 0.59f, kG6, 0.5f, 0.45f, 0.5f);
            break;
        case 2:  // BoxThrow: a whoosh rising then falling away
            b = buffer(0.45f);
            for (int i = 0; i < 1; ++i) {
                BandPass bp;
                for (std::size_t k = 0; k < b.size(); ++k) {
                    const float u = float(k) / b.size();
                    const float centre = 400 + 1400 * std::sin(3.14159f * u);
                    b[k] += std::pow(std::sin(3.14159f * u), 2.0f) * bp.Process(rng.Next(), centre, 1.5f);
                }
            }
            break;
        case 3:  // BoxPick: cardboard scuff and a light lift
            b = buffer(0.25f);
            NoiseBurst(b, rng, 0, 0.2f, 0.7f, 0.005f, 0.045f, 1300, 900, 1.0f);
            Thump(b, 0, 210, 90, 0.6f, 0.04f);
            break;
        case 4:  // BoxOpening: packing tape ripping, then the flaps fall open
            b = buffer(0.6f);
            Crackle(b, rng, 0, 0.36f, 0.9f, 900, 2600, 0.9f);
            NoiseBurst(b, rng, 0, 0.36f, 0.25f, 0.02f, 0, 1800, 3500, 1.0f);
            Thump(b, 0.4f, 160, 70, 0.7f, 0.04f);
            NoiseBurst(b, rng, 0.4f, 0.15f, 0.3f, 0.003f, 0.03f, 900, 700, 1.0f);
            break;
        case 5:  // ItemPlacement: a product set down on a shelf
            b = buffer(0.18f);
            Tone(b, 0, 0.18f, 620, 580, 0.8f, 0.001f, 0.03f);
            Tone(b, 0, 0.1f, 1450, 1400, 0.4f, 0.001f, 0.012f);
            NoiseBurst(b, rng, 0, 0.01f, 0.5f, 0.0005f, 0.003f, 3000, 3000, 0.7f);
            break;
        case 6:  // ItemScan: the checkout scanner's beep
            b = buffer(0.16f);
            Tone(b, 0, 0.13f, 1850, 1850, 1.0f, 0.003f, 0, Wave::soft_square);
            break;
        case 7:  // PosButtonTap: a keypad click
            b = buffer(0.08f);
            NoiseBurst(b, rng, 0, 0.006f, 0.8f, 0.0005f, 0.002f, 4000, 4000, 0.8f);
            Tone(b, 0, 0.07f, 1250, 1200, 0.7f, 0.001f, 0.015f, Wave::triangle);
            break;
        case 8:  // CashTrayOpen: the drawer slides out, knocks open, and the bell rings
            b = buffer(0.85f);
            NoiseBurst(b, rng, 0, 0.3f, 0.7f, 0.03f, 0, 300, 900, 1.2f);
            Tone(b, 0, 0.3f, 70, 90, 0.25f, 0.03f, 0, Wave::triangle);
            Thump(b, 0.29f, 180, 80, 0.8f, 0.035f);
            Bell(b, 0.31f, 2637.0f, 0.55f, 0.22f, 0.8f);
            break;
        case 9:  // CurrencyNoteTap: a banknote's paper rustle
            b = buffer(0.3f);
            Crackle(b, rng, 0, 0.13f, 0.9f, 1500, 4200, 0.8f);
            Crackle(b, rng, 0.15f, 0.13f, 0.7f, 1500, 3600, 0.8f);
            break;
        case 10:  // CurrencyCoinTap: a coin clinks, then settles
            b = buffer(0.4f);
            struct Clink {
                float at, f, a;
            };
            for (const Clink c : {Clink{0.0f, 3150.0f, 1.0f}, Clink{0.09f, 3320.0f, 0.55f}, Clink{0.15f, 3240.0f, 0.3f}}) {
                Tone(b, c.at, 0.25f, c.f, c.f, 0.5f * c.a, 0.001f, 0.08f);
                Tone(b, c.at, 0.2f, c.f * 1.47f, c.f * 1.47f, 0.35f * c.a, 0.001f, 0.06f);
                Tone(b, c.at, 0.15f, c.f * 1.91f, c.f * 1.91f, 0.25f * c.a, 0.001f, 0.045f);
            }
            break;
        case 11:  // ShopOpenClose: the door's ding-dong
            b = buffer(1.3f);
            Bell(b, 0, kE5, 0.8f, 0.45f, 0.35f);
            Bell(b, 0.45f, kC5, 0.8f, 0.5f, 0.35f);
            break;
        case 12:  // DayEnd: a gentle falling phrase
            b = buffer(1.45f);
            Tone(b, 0, 0.4f, kG5, kG5, 0.6f, 0.02f, 0.3f, Wave::triangle);
            Tone(b, 0.35f, 0.4f, kE5, kE5, 0.6f, 0.02f, 0.3f, Wave::triangle);
            Tone(b, 0.7f, 0.75f, kC5, kC5, 0.7f, 0.02f, 0.4f, Wave::triangle);
            break;
        case 13:  // TrashThrow: rubbish hits the bin and rattles
            b = buffer(0.5f);
            Thump(b, 0, 95, 45, 0.8f, 0.07f);
            for (int k = 0; k < 7; ++k) {
                const float at = 0.02f + 0.3f * rng.Unit();
                NoiseBurst(b, rng, at, 0.04f, 0.5f, 0.001f, 0.008f, 1500 + 2500 * rng.Unit(), 1500, 3.0f);
            }
            break;
        case 14:  // CheckOutAlert: two quick attention beeps
            b = buffer(0.4f);
            Tone(b, 0, 0.1f, 1000, 1000, 0.8f, 0.003f, 0, Wave::soft_square);
            Tone(b, 0.2f, 0.1f, 1000, 1000, 0.8f, 0.003f, 0, Wave::soft_square);
            break;
        case 15:  // PriceSliderAdjustment: detent ticks climbing in pitch
            b = buffer(0.3f);
            for (int k = 0; k < 5; ++k)
                Tone(b, 0.01f + 0.05f * k, 0.03f, 1500.0f + 250.0f * k, 1500.0f + 250.0f * k, 0.8f, 0.0005f, 0.006f);
            break;
        case 16:  // customerShopEnter: the little bell over the door jingles
            b = buffer(0.9f);
            Bell(b, 0, 2093.0f, 0.5f, 0.25f, 0.7f);
            Bell(b, 0.07f, 2349.3f, 0.4f, 0.22f, 0.7f);
            Bell(b, 0.14f, 2093.0f, 0.35f, 0.22f, 0.7f);
            Bell(b, 0.22f, 2637.0f, 0.3f, 0.2f, 0.7f);
            break;
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
        case 22:  // the customer reactions: male 17..19, female 20..22; good, normal, bad
            b = buffer(0.6f);
            Reaction(b, index >= 20, (index - 17) % 3);
            break;
        case 23:  // LevelUp: a rising fanfare with sparkle
            b = buffer(1.15f);
            Tone(b, 0, 0.2f, kC5, kC5, 0.5f, 0.005f, 0.12f, Wave::soft_square);
            Tone(b, 0.12f, 0.2f, kE5, kE5, 0.5f, 0.005f, 0.12f, Wave::soft_square);
            Tone(b, 0.24f, 0.2f, kG5, kG5, 0.5f, 0.005f, 0.12f, Wave::soft_square);
            Tone(b, 0.36f, 0.75f, kC6, kC6, 0.6f, 0.005f, 0.35f, Wave::soft_square);
            Bell(b, 0.4f, 3136.0f, 0.2f, 0.15f);
            Bell(b, 0.55f, 4186.0f, 0.15f, 0.12f);
            break;
        case 24:  // PromptNegative: a low falling buzz, "no"
            b = buffer(0.45f);
            Tone(b, 0, 0.16f, 330, 320, 0.7f, 0.005f, 0, Wave::soft_square);
            Tone(b, 0.2f, 0.22f, 247, 230, 0.7f, 0.005f, 0, Wave::soft_square);
            break;
        case 25:  // AlertCompleted: a bright rising two-note ding
            b = buffer(0.8f);
            Bell(b, 0, kG5, 0.6f, 0.25f, 0.4f);
            Bell(b, 0.14f, kD6, 0.7f, 0.35f, 0.4f);
            break;
        case 26:  // BoxDrop: a heavy box hits the floor and bounces once
            b = buffer(0.5f);
            Thump(b, 0, 85, 35, 1.0f, 0.11f);
            NoiseBurst(b, rng, 0, 0.1f, 0.6f, 0.002f, 0.035f, 500, 250, 0.8f);
            Thump(b, 0.18f, 100, 50, 0.35f, 0.05f);
            NoiseBurst(b, rng, 0.18f, 0.06f, 0.25f, 0.002f, 0.02f, 700, 400, 0.8f);
            break;
        case 27:  // StorySound: a soft shimmering chord
            b = buffer(1.45f);
            for (float f : {440.0f, 554.37f, 659.25f}) Tone(b, 0, 1.45f, f, f, 0.3f, 0.35f, 0.9f);
            for (std::size_t k = 0; k < b.size(); ++k) b[k] *= 0.8f + 0.2f * std::sin(kTwoPi * 6.0f * k / kRate);
            for (int k = 0; k < 6; ++k) Bell(b, 0.1f + 0.18f * k, 1760.0f * (1.0f + 0.25f * (k % 3)), 0.12f, 0.15f);
            break;
        case 28: {  // OvarinSound: a breathy ocarina phrase
            b = buffer(1.45f);
            const float notes[] = {kE5, kG5, kA5, kG5, kD5};
            const float starts[] = {0.0f, 0.25f, 0.5f, 0.8f, 1.05f};
            for (int k = 0; k < 5; ++k) {
                const float dur = (k == 4 ? 0.4f : 0.3f);
                const int i0 = ToIndex(starts[k]), n = ToIndex(dur);
                float phase = 0;
                for (int i = 0; i < n && i0 + i < int(b.size()); ++i) {
                    const float t = i / kRate;
                    phase += kTwoPi * notes[k] * (1 + 0.008f * std::sin(kTwoPi * 5.0f * t)) / kRate;
                    const float e = Envelope(t, dur, 0.04f, 0) * std::min(1.0f, (dur - t) / 0.05f);
                    b[i0 + i] += 0.6f * e * (std::sin(phase) + 0.06f * std::sin(2 * phase));
                }
                NoiseBurst(b, rng, starts[k], dur, 0.05f, 0.04f, 0, notes[k], notes[k], 4.0f);
            }
            break;
        }
        case 29: {  // BirdsChirping: groups of quick rising chirps and a trill
            b = buffer(1.8f);
            struct Chirp {
                float at, dur, f0, f1;
            };
            const Chirp chirps[] = {{0.05f, 0.07f, 2800, 4600}, {0.15f, 0.07f, 2900, 4800}, {0.25f, 0.09f, 3000, 5000},
                                    {0.6f, 0.12f, 4200, 3000},  {0.8f, 0.06f, 3200, 4400},  {0.88f, 0.06f, 3300, 4500},
                                    {1.25f, 0.08f, 2600, 4200}, {1.38f, 0.1f, 3000, 4900}};
            for (const auto& c : chirps) Tone(b, c.at, c.dur, c.f0, c.f1, 0.6f, 0.005f, 0);
            // Trill: fast warble around 3.8 kHz.
            const int i0 = ToIndex(1.0f), n = ToIndex(0.2f);
            float phase = 0;
            for (int i = 0; i < n; ++i) {
                const float t = i / kRate;
                phase += kTwoPi * (3800 + 500 * std::sin(kTwoPi * 28 * t)) / kRate;
                b[i0 + i] += 0.4f * Envelope(t, 0.2f, 0.01f, 0) * std::sin(phase);
            }
            break;
        }
        case 30:  // PlayerWalk: two footsteps
            b = buffer(0.62f);
            for (float at : {0.0f, 0.31f}) {
                Thump(b, at, 120, 60, 0.8f, 0.035f);
                NoiseBurst(b, rng, at, 0.09f, 0.45f, 0.003f, 0.025f, 800, 500, 1.0f);
            }
            break;
        default:
            return {};
    }
    Finish(b);
    return b;
}

}  // namespace

std::string_view SoundCueName(int index) {
    if (index < 0 || index >= kSoundCueCount) return {};
    return SoundSystem::Cues()[std::size_t(index)].name;  // one list: the cues name their clips
}

SoundClip MakeCueClip(int index) {
    SoundClip clip;
    clip.name = std::string(SoundCueName(index));
    if (!clip.name.empty()) clip.samples = Make(index);
    return clip;
}
