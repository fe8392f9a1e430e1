#pragma once
// The scratch demo's level script: paints with the round brush every frame and shows
// "STAGE DONE" once the finger has passed over three quarters of the stage's check points.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/render/Sprite.h"
#include "toolbox/LevelController.h"

class ScratchDemoLevel : public eng::Component {
    ENGINE_CLASS(ScratchDemoLevel)
public:
    eng::Ref<LevelController> controller;
    eng::Ref<const eng::Sprite> brush;
    /// The stage's check points, relative to holder.
    std::vector<eng::Vector2> checkPoints;
    eng::Ref<eng::GameObject> holder;
    /// The "STAGE DONE" banner, shown once the stage is done.
    eng::Ref<eng::GameObject> doneBanner;
    bool stageDone = false;

    static constexpr float kBrushSize = 1;
    static constexpr float kBrushRadius = 6;

    static void Reflect(eng::MethodTable& m);
    /// Stamps painted and not yet erased.
    int stamps() const;
    /// Check points passed over so far.
    int passed() const;

    void Start() override;
    void Update() override;
};
