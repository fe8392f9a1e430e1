/*
 * Plays one clip at a time on its object. Awake registers the player with the animation system,
 * Play picks the clip, and Tick advances the time and poses the object.
 */
#include "platform/animation/Animation.h"

#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& c : clips)
        if (c && c->name == name) return c.get();
    if (clip && clip->name == name) return clip.get();
    return nullptr;
}

// Stop clears playing_, so playing the same clip after a stop starts from zero again.
bool Animation::start(const AnimationClip* c) {
    if (playing_.get() == c) return true;
    playing_ = c;
    time_ = 0;
    return true;
}

bool Animation::Play() {
    if (!clip) return false;
    return start(clip.get());
}

bool Animation::Play(std::string_view name) {
    const AnimationClip* c = GetClip(name);
    if (!c) {
        Log::Error("The animation state " + std::string(name) + " could not be played because it couldn't be found!");
        return false;
    }
    return start(c);
}

void Animation::Stop() {
    playing_.reset();
    time_ = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationClip* c = playing_.get();
    return c && c->name == name;
}

void Animation::Tick(float dt) {
    const AnimationClip* c = playing_.get();
    if (!c) return;
    if (std::isfinite(dt) && dt > 0) time_ += dt;
    // With length 1, time 0.9 and dt 0.2, time reaches 1.1: a Once clip is posed at 1 and stopped.
    // ClampForever never ends here and keeps holding its last pose.
    const bool ends = c->wrapMode == AnimationClip::WrapMode::Once && time_ >= c->length;
    c->SampleAnimation(gameObject(), ends ? c->length : time_);
    if (ends) Stop();
}

void Animation::Awake() {
    gameObject().engine().system<AnimationSystem>().add(*this);
}

void Animation::OnEnable() {
    // A clip already playing is left alone, since Play would switch it to the default one.
    if (playAutomatically && clip && !playing_) Play();
}

}  // namespace eng
