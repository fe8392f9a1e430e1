/*
 * Checks the generated icons, skies and sound clips by measuring their raw pixels and samples
 * instead of comparing them with stored references. Small helpers reduce a PixelImage to a pixel,
 * a colour count or a mean brightness, and PitchOf reduces a stretch of samples to a frequency;
 * the tests then set bounds on those numbers. Several tests also generate the same item twice and
 * demand identical data, so the generators must be deterministic. Sound cues are addressed by
 * index, and kCues fixes which name belongs to which index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/CatalogueData.h"
#include "content/IconArt.h"
#include "content/SkyArt.h"
#include "content/SoundArt.h"

namespace {

struct Px {
    int r, g, b, a;
};

// Rows are stored one after another with four bytes per pixel: in an image 64 wide, x 2, y 1
// starts at byte (64 + 2) * 4 = 264. Nothing checks the range, so callers assert the image size
// first.
Px At(const PixelImage& img, int x, int y) {
    const auto* p = &img.rgba[(std::size_t(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Packs red, green and blue into one 24-bit key, so (1, 2, 3) becomes 0x010203. Alpha is left out,
// so transparent pixels count by their stored colour too.
std::size_t DistinctColours(const PixelImage& img) {
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i < img.rgba.size(); i += 4)
        seen.insert(std::uint32_t(img.rgba[i]) << 16 | std::uint32_t(img.rgba[i + 1]) << 8 | img.rgba[i + 2]);
    return seen.size();
}

float MeanLuma(const PixelImage& img, int y0, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x, ++n) {
            const Px p = At(img, x, y);
            sum += 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
        }
    return float(sum / n / 255);
}

// ---- icons -------------------------------------------------------------------------------

TEST(IconArtTest, EveryProductGetsARoundedTileWithItsShape) {
    for (const auto& p : CatalogueProducts()) {
        SCOPED_TRACE(p.templateName);
        const PixelImage icon = MakeProductIcon(p);
        ASSERT_EQ(icon.width, kIconSize);
        ASSERT_EQ(icon.height, kIconSize);
        ASSERT_EQ(icon.rgba.size(), std::size_t(kIconSize * kIconSize * 4));
        const int last = kIconSize - 1;
        // Transparent corners with an opaque centre are what shows the tile is rounded.
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) EXPECT_EQ(At(icon, x, y).a, 0);
        EXPECT_EQ(At(icon, kIconSize / 2, kIconSize / 2).a, 255);
        EXPECT_GT(DistinctColours(icon), 20u);

        // The product's own colour covers a good part of the tile (shading allowed).
        int near = 0;
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x) {
                const Px q = At(icon, x, y);
                // The worst of the three channels decides: 0.15 allows each one to be off by about
                // 38 of 255 levels.
                const float d = std::max({std::fabs(q.r / 255.f - p.color.r), std::fabs(q.g / 255.f - p.color.g),
                                          std::fabs(q.b / 255.f - p.color.b)});
                near += (q.a == 255 && d < 0.15f);
            }
        EXPECT_GT(near, kIconSize * kIconSize / 80);
    }
}

TEST(IconArtTest, DifferentProductsLookDifferentAndTheSameOneRepeats) {
    // The lookups are dereferenced unchecked, so the products named here must stay in the
    // catalogue.
    const PixelImage milk = MakeProductIcon(*FindProductSpec("Milk"));
    const PixelImage tomato = MakeProductIcon(*FindProductSpec("Tomato"));
    EXPECT_NE(milk.rgba, tomato.rgba);
    EXPECT_EQ(milk.rgba, MakeProductIcon(*FindProductSpec("Milk")).rgba);
    // Same shape, colours and size: only the shelf kind's tile tells them apart.
    const PixelImage cola = MakeProductIcon(*FindProductSpec("Cola"));
    const PixelImage soda = MakeProductIcon(*FindProductSpec("LemonSoda"));
    EXPECT_NE(cola.rgba, soda.rgba);
}

TEST(IconArtTest, OtherSizesScale) {
    const PixelImage big = MakeProductIcon(*FindProductSpec("Cereal"), 128);
    EXPECT_EQ(big.width, 128);
    EXPECT_EQ(big.rgba.size(), std::size_t(128 * 128 * 4));
    EXPECT_EQ(At(big, 64, 64).a, 255);
}

// ---- skies -------------------------------------------------------------------------------

TEST(SkyArtTest, FourOpaqueGradientPanoramas) {
    // The cast from the loop index relies on the sky kinds being numbered from 0 without gaps.
    for (int k = 0; k < kSkyKindCount; ++k) {
        SCOPED_TRACE(k);
        const PixelImage sky = MakeSky(SkyKind(k));
        ASSERT_EQ(sky.width, kSkyWidth);
        ASSERT_EQ(sky.height, kSkyHeight);
        ASSERT_EQ(sky.rgba.size(), std::size_t(kSkyWidth * kSkyHeight * 4));
        // Starts at byte 3 and steps by 4 to visit only alpha; the assert stops at the first
        // failure instead of reporting every pixel.
        for (std::size_t i = 3; i < sky.rgba.size(); i += 4) ASSERT_EQ(sky.rgba[i], 255);
        EXPECT_GT(DistinctColours(sky), 100u);
        EXPECT_EQ(sky.rgba, MakeSky(SkyKind(k)).rgba);
    }
}

TEST(SkyArtTest, EachTimeOfDayReadsAsItself) {
    const PixelImage sunrise = MakeSky(SkyKind::sunrise), day = MakeSky(SkyKind::day),
                     sunset = MakeSky(SkyKind::sunset), night = MakeSky(SkyKind::night);
    const int h = kSkyHeight;
    // Row 0 is the top, so these rows are the sky above the horizon. If day averaged 0.6, night
    // would have to stay below 0.15.
    EXPECT_LT(MeanLuma(night, 0, h / 2), 0.25f * MeanLuma(day, 0, h / 2));
    // Day: blue overhead. Sunrise and sunset: warm at the horizon.
    const Px zenith = At(day, 10, 2);
    EXPECT_GT(zenith.b, zenith.r + 60);
    for (const PixelImage* warm : {&sunrise, &sunset}) {
        const Px horizon = At(*warm, 5, h / 2 - 2);
        EXPECT_GT(horizon.r, horizon.b + 60);
    }
    // The sun: near-white pixels in the day sky, and at sunrise and sunset opposite each other.
    auto brightestColumn = [&](const PixelImage& img) {
        // The strict comparison keeps the first of equally bright pixels, which is the topmost and
        // then the leftmost one.
        int best = 0, bestX = 0;
        for (int y = 0; y < h / 2; ++y)
            for (int x = 0; x < kSkyWidth; ++x) {
                const Px p = At(img, x, y);
                if (p.r + p.g + p.b > best) best = p.r + p.g + p.b, bestX = x;
            }
        return std::pair{best, bestX};
    };
    // Asks for a channel sum above 720 out of a possible 765.
    EXPECT_GT(brightestColumn(day).first, 3 * 240);
    // Half the width is the farthest apart two columns can be on a wrapping panorama, so the plain
    // difference needs no wrap correction.
    const int dx = std::abs(brightestColumn(sunrise).second - brightestColumn(sunset).second);
    EXPECT_NEAR(dx, kSkyWidth / 2, kSkyWidth / 16);
    // Night: scattered single stars much brighter than the sky around them.
    int stars = 0;
    // Column 0 is skipped because each pixel is compared with its left neighbour, and the last
    // rows above the horizon are left out.
    for (int y = 1; y < h / 2 - 10; ++y)
        for (int x = 1; x < kSkyWidth - 1; ++x) {
            const Px p = At(night, x, y), left = At(night, x - 1, y);
            // Only the step from dark to bright counts, so a bright patch several pixels wide adds
            // at most one per row.
            stars += (p.r + p.g + p.b > 300 && left.r + left.g + left.b < 150);
        }
    EXPECT_GT(stars, 30);
}

// ---- sounds ------------------------------------------------------------------------------

constexpr const char* kCues[kSoundCueCount] = {
    "PlayerJump",         "OrderArrival",         "BoxThrow",          "BoxPick",
    "BoxOpening",         "ItemPlacement",        "ItemScan",          "PosButtonTap",
    "CashTrayOpen",       "CurrencyNoteTap",      "CurrencyCoinTap",   "ShopOpenClose",
    "DayEnd",             "TrashThrow",           "CheckOutAlert",     "PriceSliderAdjustment",
    "customerShopEnter",  "ReactionMaleGood",     "ReactionMaleNormal", "ReactionMaleBad",
    "ReactionFeMaleGood", "ReactionFeMaleNormal", "ReactionFeMaleBad", "LevelUp",
    "PromptNegative",     "AlertCompleted",       "BoxDrop",           "StorySound",
    "OvarinSound",        "BirdsChirping",        "PlayerWalk",
};

TEST(SoundArtTest, EveryCueHasAShortAudibleUnclippedClip) {
    int underOneAndHalf = 0;
    std::set<std::vector<float>> distinct;
    for (int i = 0; i < kSoundCueCount; ++i) {
        const SoundClip clip = MakeCueClip(i);
        SCOPED_TRACE(clip.name);
        EXPECT_EQ(clip.name, kCues[i]);
        EXPECT_EQ(SoundCueName(i), kCues[i]);
        const float seconds = float(clip.samples.size()) / kSoundSampleRate;
        EXPECT_GT(seconds, 0.05f);
        EXPECT_LT(seconds, 2.0f);
        underOneAndHalf += seconds < 1.5f;
        float peak = 0;
        double energy = 0;
        for (float v : clip.samples) {
            // Must come before the peak is updated: std::max(peak, NaN) returns peak, so a NaN
            // would go unnoticed there.
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
            energy += double(v) * v;
        }
        EXPECT_LE(peak, 0.9f);
        EXPECT_GT(peak, 0.5f);
        // The root mean square catches clips that are nearly silent apart from a spike: one sample
        // of 0.9 among 1000 zeros gives only about 0.028.
        EXPECT_GT(std::sqrt(energy / clip.samples.size()), 0.03);
        // No click at either end.
        EXPECT_LT(std::fabs(clip.samples.front()), 0.01f);
        EXPECT_LT(std::fabs(clip.samples.back()), 0.01f);
        EXPECT_EQ(clip.samples, MakeCueClip(i).samples);
        distinct.insert(clip.samples);
    }
    EXPECT_EQ(distinct.size(), std::size_t(kSoundCueCount));
    // The table holds 31 names, so at most three clips may last 1.5 seconds or longer.
    EXPECT_GE(underOneAndHalf, 28);
    // An index outside the table, on either side, must give an empty clip instead of reading past
    // the names.
    EXPECT_TRUE(MakeCueClip(kSoundCueCount).samples.empty());
    EXPECT_EQ(MakeCueClip(-1).name, "");
}

// Fundamental of a voiced stretch by autocorrelation: the shortest lag close to the best.
float PitchOf(const std::vector<float>& s, float from, float to) {
    // The window is given in seconds and must lie inside the clip, since the samples are indexed
    // without a check.
    const int i0 = int(from * kSoundSampleRate), i1 = int(to * kSoundSampleRate);
    // Searches pitches from 400 Hz down to 70 Hz; a higher pitch means a shorter lag.
    const int minLag = kSoundSampleRate / 400, maxLag = kSoundSampleRate / 70;
    std::vector<double> r(maxLag + 1, 0);
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double sum = 0, e0 = 0, e1 = 0;
        for (int i = i0; i + lag < i1; ++i) {
            sum += double(s[i]) * s[i + lag];
            e0 += double(s[i]) * s[i];
            e1 += double(s[i + lag]) * s[i + lag];
        }
        // Dividing by the energy of both stretches keeps long lags, which have fewer products to
        // sum, comparable with short ones. The small constant avoids dividing by zero in silence.
        r[lag] = sum / std::sqrt(e0 * e1 + 1e-12);
    }
    const double best = *std::max_element(r.begin(), r.end());
    // A periodic sound matches itself at every multiple of its period: 200 Hz correlates at 5 ms
    // and again at 10 ms. Taking the first local peak within 90 percent of the best reports 200
    // Hz, not 100.
    for (int lag = minLag; lag <= maxLag; ++lag)
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && (lag == maxLag || r[lag] >= r[lag + 1])) return float(kSoundSampleRate) / lag;
    // Reached when every lag in the range correlates negatively.
    return 0;
}

TEST(SoundArtTest, WomenReactInAHigherVoiceThanMen) {
    for (int mood = 0; mood < 3; ++mood) {
        SCOPED_TRACE(mood);
        // In kCues the male reactions are 17 to 19 and the female ones 20 to 22, both in the order
        // good, normal, bad.
        const float male = PitchOf(MakeCueClip(17 + mood).samples, 0.06f, 0.14f);
        const float female = PitchOf(MakeCueClip(20 + mood).samples, 0.06f, 0.14f);
        EXPECT_GT(male, 80.0f);
        EXPECT_LT(male, 180.0f);
        EXPECT_GT(female, 1.5f * male);
    }
}

TEST(SoundArtTest, GoodReactionsRiseAndBadOnesFall) {
    for (int first : {17, 20}) {
        // Adding 2 goes from the good reaction to the bad one of the same voice.
        const auto good = MakeCueClip(first).samples, bad = MakeCueClip(first + 2).samples;
        // Compares a late window with an early one: a start at 100 Hz must end above 120 Hz here,
        // and below 90 Hz for the bad reaction.
        EXPECT_GT(PitchOf(good, 0.36f, 0.43f), 1.2f * PitchOf(good, 0.05f, 0.12f));
        EXPECT_LT(PitchOf(bad, 0.44f, 0.52f), 0.9f * PitchOf(bad, 0.05f, 0.12f));
    }
}

}  // namespace
