#pragma once
// The legacy clip player: plays one of its named clips on its object (a box lid's "Open" and
// "Close"). Playing the clip that is already playing goes on from where it is; playing another
// one starts that from its beginning. A clip that does not loop ends on its last pose.

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace eng {

class Animation : public Component {
    ENGINE_CLASS(Animation)
public:
    Ref<const AnimationClip> clip;  // the default clip
    std::vector<Ref<const AnimationClip>> clips;
    bool playAutomatically = true;  // plays the default clip when enabled

    /// Plays the default clip; false without one.
    bool Play();
    /// Plays the clip of that name; an unknown name is logged and returns false.
    bool Play(std::string_view name);
    /// Stops the playing clip where it is.
    void Stop();
    /// Whether a clip plays; with a name, whether that one does.
    bool IsPlaying() const { return playing_.get() != nullptr; }
    bool IsPlaying(std::string_view name) const;
    /// The clip of that name among clips and the default clip, or nullptr.
    const AnimationClip* GetClip(std::string_view name) const;
    /// Seconds into the playing clip.
    float time() const { return time_; }

    /// One update of dt seconds (the animation system's; tests may call it).
    void Tick(float dt);

    void Awake() override;
    void OnEnable() override;

private:
    bool start(const AnimationClip* c);
    Ref<const AnimationClip> playing_;
    float time_ = 0;
};

}  // namespace eng
