// The software mixer: overlapping one-shots, the null output's clock and record of started
// clips, source settings, and the logged (never fatal) bad clip index.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

using namespace eng;

namespace {

// Sample i is (i + 1) * step, so no sample is zero and no two are alike: 100 frames at 1/256 run
// from 1/256 to 100/256. A skipped, repeated or shifted sample therefore changes the result. With
// power-of-two steps the sums and halvings stay exact, which lets tests compare floats with
// ASSERT_EQ.
std::unique_ptr<AudioClip> ramp(const char* name, int frames, float step, int rate = 44100) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) s[std::size_t(i)] = float(i + 1) * step;  // exact binary fractions
    return std::make_unique<AudioClip>(name, rate, 1, std::move(s));
}

struct AudioFixture : ::testing::Test {
    // Must stay the first member: audio and fx are references into this engine and are set up from
    // it in declaration order.
    Engine e;
    AudioSystem& audio = e.system<AudioSystem>();
    AudioSource& fx = e.CreateGameObject("fx").AddComponent<AudioSource>();
    // Without this call the audio system keeps no record, and takeStartedClips would return an
    // empty list.
    AudioFixture() { audio.recordStartedClips(); }

    // The output is interleaved stereo, two floats a frame, so frame k has its left sample at 2 *
    // k and its right one at 2 * k + 1. The 99 filled in beforehand shows up wherever Mix fails to
    // write.
    std::vector<float> mix(int frames) {
        std::vector<float> out(std::size_t(frames) * 2, 99.f);  // Mix overwrites
        audio.Mix(out.data(), frames);
        return out;
    }
};

}  // namespace

TEST_F(AudioFixture, OverlappingOneShotsOnOneSourceAreBothHeardToTheEnd) {
    audio.setOutput(AudioSystem::Output::Device);
    auto a = ramp("BoxPick", 100, 1.f / 256);
    auto b = ramp("ItemPlacement", 60, 1.f / 1024);
    fx.PlayOneShot(a.get());
    // Takes half of the first clip's 100 frames, so the next block has to go on from sample 50.
    const auto first = mix(50);
    fx.PlayOneShot(b.get(), 0.5f);  // starts while the first still plays
    EXPECT_EQ(audio.voiceCount(), 2u);
    const auto second = mix(100);
    for (int k = 0; k < 50; ++k) {
        // A mono clip goes to both channels at full level, with no split between them.
        ASSERT_EQ(first[2 * k], a->data()[std::size_t(k)]) << k;
        ASSERT_EQ(first[2 * k + 1], first[2 * k]) << k;
    }
    // The block covers the last 50 frames of a, all 60 of b, then 40 of silence. At k = 10 the sum
    // is 61/256 + 11/2048; at k = 55 only b is left, with 56/2048; from k = 60 both parts are
    // zero.
    for (int k = 0; k < 100; ++k) {
        const float wa = k < 50 ? a->data()[std::size_t(50 + k)] : 0.f;
        const float wb = k < 60 ? b->data()[std::size_t(k)] * 0.5f : 0.f;
        ASSERT_EQ(second[2 * k], wa + wb) << k;
        ASSERT_EQ(second[2 * k + 1], wa + wb) << k;
    }
    EXPECT_EQ(audio.voiceCount(), 0u);
    EXPECT_EQ(audio.takeStartedClips(), (std::vector<std::string>{"BoxPick", "ItemPlacement"}));
    EXPECT_TRUE(audio.takeStartedClips().empty()) << "a take empties the record";
}

TEST_F(AudioFixture, NullOutputPlaysVoicesOnByFrameTime) {
    auto tenth = ramp("ShopOpenClose", 4410, 1.f / 8192);  // 0.1 s: six frames of 1/60 s
    fx.PlayOneShot(tenth.get());
    fx.PlayOneShot(tenth.get());  // two cues in one frame
    // At 44100 samples a second one frame of 1/60 s uses 735 of them. Five frames use 3675 of the
    // 4410, so both voices are still there; the sixth reaches the end exactly.
    for (int i = 0; i < 5; ++i) e.Step();
    EXPECT_EQ(audio.voiceCount(), 2u);
    EXPECT_TRUE(fx.isPlaying());
    e.Step();
    EXPECT_EQ(audio.voiceCount(), 0u);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(audio.takeStartedClips(), (std::vector<std::string>{"ShopOpenClose", "ShopOpenClose"}));

    // Time scale 0 (a paused game) does not hold sound back.
    e.clock().timeScale = 0;
    fx.PlayOneShot(tenth.get());
    // The same six frames as before have to finish the clip, though game time stands still.
    for (int i = 0; i < 6; ++i) e.Step();
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioFixture, SourceSettingsShapeTheMix) {
    audio.setOutput(AudioSystem::Output::Device);
    auto c = ramp("CashTrayOpen", 8, 1.f / 16);
    struct Case {
        const char* what;
        // Run after PlayOneShot, so the setting has to reach a voice that is already playing.
        std::function<void()> setUp;
        float gain;  // expected multiple of the clip's samples
    };
    const std::vector<Case> cases = {
        {"full volume", [] {}, 1.f},
        {"source volume", [&] { fx.volume = 0.5f; }, 0.5f},
        {"muted", [&] { fx.mute = true; }, 0.f},
        {"master volume", [&] { audio.setMasterVolume(0.25f); }, 0.25f},
    };
    for (const auto& cs : cases) {
        // Undoes what the previous case set, so that each case changes one setting only.
        fx.volume = 1;
        fx.mute = false;
        audio.setMasterVolume(1);
        fx.PlayOneShot(c.get());
        cs.setUp();
        audio.afterUpdate();  // voices follow their source once a frame
        // Eight frames are the whole clip, so its voice ends here and can't sound into the next
        // case. That includes the muted one: a muted voice still has to move on.
        const auto out = mix(8);
        for (int k = 0; k < 8; ++k) ASSERT_FLOAT_EQ(out[2 * k], c->data()[std::size_t(k)] * cs.gain) << cs.what << " " << k;
    }

    // The last case left the master volume at a quarter, which would scale the exact values
    // expected below.
    audio.setMasterVolume(1);
    fx.volume = 1;

    // A clip at half the output rate is stretched with blending between its samples.
    auto slow = std::make_unique<AudioClip>("BirdsChirping", 22050, 1, std::vector<float>{0.f, 0.5f, 1.f});
    fx.PlayOneShot(slow.get());
    const auto out = mix(6);
    // Each output frame moves half a sample on, through positions 0, 0.5, 1, 1.5, 2 and 2.5.
    // Position 0.5 lies midway between 0 and 0.5 and gives 0.25; position 2.5 is past the last
    // sample, which is held at 1.
    const float want[6] = {0.f, 0.25f, 0.5f, 0.75f, 1.f, 1.f};
    for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(out[2 * k], want[k]) << k;

    // Stereo clips keep their channels apart.
    auto stereo = std::make_unique<AudioClip>("music", 44100, 2, std::vector<float>{0.5f, -0.5f, 0.25f, -0.25f});
    fx.PlayOneShot(stereo.get());
    const auto st = mix(2);
    // Two frames in, the same four floats out. This also needs the stretched clip to have ended,
    // as a leftover voice would add to them.
    EXPECT_EQ(st, (std::vector<float>{0.5f, -0.5f, 0.25f, -0.25f}));
}

TEST_F(AudioFixture, PlayRestartsTheMainVoiceAndLeavesOneShots) {
    // Both clips last a full second, so a voice that disappears in this test was stopped and did
    // not just run out.
    auto music = ramp("music", 44100, 1.f / 65536);
    auto cue = ramp("PosButtonTap", 44100, 1.f / 65536);
    fx.PlayOneShot(cue.get());
    fx.clip = music.get();
    fx.Play();
    fx.Play();
    EXPECT_EQ(audio.voiceCount(), 2u) << "the second Play restarts, the one-shot plays on";
    fx.Stop();
    // Stop ends the one-shot too, not just the voice that Play started.
    EXPECT_EQ(audio.voiceCount(), 0u);

    fx.PlayOneShot(cue.get());
    fx.gameObject().SetActive(false);
    EXPECT_EQ(audio.voiceCount(), 0u) << "a disabled source falls silent";
    // Empties the record of the starts so far, so that the check below sees only the refused one.
    audio.takeStartedClips();
    fx.PlayOneShot(cue.get());
    EXPECT_TRUE(audio.takeStartedClips().empty());
    EXPECT_TRUE(e.log().contains("Can not play a disabled audio source"));

    fx.gameObject().SetActive(true);
    fx.PlayOneShot(cue.get());
    Destroy(&fx.gameObject());
    // Destruction is looked at after a frame has run, not straight after the call.
    e.Step();
    EXPECT_EQ(audio.voiceCount(), 0u) << "a destroyed source's voices stop";
}

// Makes its own engine, since the fixture turns recording on in its constructor and the first
// check needs it off.
TEST(AudioRecordTest, KeptOnlyWhenAskedForAndOnlyTheLast) {
    Engine e;
    AudioSystem& audio = e.system<AudioSystem>();
    AudioSource& fx = e.CreateGameObject("fx").AddComponent<AudioSource>();
    auto a = ramp("BoxPick", 10, 1.f / 64);
    auto b = ramp("ItemScan", 10, 1.f / 64);
    fx.PlayOneShot(a.get());
    EXPECT_TRUE(audio.takeStartedClips().empty()) << "nobody asked: nothing is kept";

    audio.recordStartedClips(3);
    // Five starts against a limit of three: the first two names fall out, leaving the third to the
    // fifth, a, b, b.
    for (const AudioClip* c : {a.get(), b.get(), a.get(), b.get(), b.get()}) fx.PlayOneShot(c);
    EXPECT_EQ(audio.takeStartedClips(), (std::vector<std::string>{"BoxPick", "ItemScan", "ItemScan"}));

    for (const AudioClip* c : {a.get(), b.get(), a.get()}) fx.PlayOneShot(c);
    // The record holds a, b, a at this point. Lowering the limit trims what is already there, down
    // to the last a.
    audio.recordStartedClips(1);
    EXPECT_EQ(audio.takeStartedClips(), std::vector<std::string>{"BoxPick"}) << "a smaller limit drops the oldest";
    audio.recordStartedClips(0);
    fx.PlayOneShot(a.get());
    EXPECT_TRUE(audio.takeStartedClips().empty()) << "stopped";
}

TEST_F(AudioFixture, ClipIndexPastTheEndIsALoggedErrorNotACrash) {
    auto a = ramp("PlayerJump", 10, 1.f / 64);
    auto b = ramp("OrderArrival", 10, 1.f / 64);
    std::vector<AudioClip*> clips{a.get(), b.get()};
    PlayOneShotAt(&fx, clips, 1);
    EXPECT_EQ(audio.takeStartedClips(), std::vector<std::string>{"OrderArrival"});
    // The first index past the end, one far past it, and a negative one, which must not pass as a
    // huge unsigned number.
    for (int bad : {2, 30, -1}) {
        // Each index has to log its own error; without the clear, the first one's line would
        // satisfy the later checks.
        e.log().clear();
        PlayOneShotAt(&fx, clips, bad);
        EXPECT_TRUE(e.log().contains("ArgumentOutOfRangeException")) << bad;
    }
    PlayOneShotAt(static_cast<AudioSource*>(nullptr), clips, 0);
    EXPECT_TRUE(e.log().contains("NullReferenceException"));
    // The index is valid here but the entry is null, so a different message is expected from that
    // for a bad index. The vector holds const pointers, unlike the one above, and both kinds are
    // taken.
    std::vector<const AudioClip*> withHole{a.get(), nullptr};
    PlayOneShotAt(&fx, withHole, 1);
    EXPECT_TRUE(e.log().contains("PlayOneShot was called with a null AudioClip."));
    // The record was emptied after the one good call, so anything found here would come from a
    // call that should have failed.
    EXPECT_TRUE(audio.takeStartedClips().empty());
}
