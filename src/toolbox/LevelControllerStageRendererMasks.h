#pragma once
// A target of a scratch stage: the sprite renderer on its object is what the brush scratches
// away (without one, the scene's animated skeleton stands in).

#include "platform/core/Component.h"
#include "platform/render/SpriteRenderer.h"
#include "toolbox/LevelControllerStage.h"

class LevelController::Stage::RendererMasks : public eng::Component {
    ENGINE_CLASS(LevelController::Stage::RendererMasks)
public:
    /// The sprite renderer on this object, or nullptr.
    eng::SpriteRenderer* target() const;
};
