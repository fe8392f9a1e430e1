#pragma once
// Stands in for an animated 2D skeleton (a character built of bones and attachments): the
// runtime that animates and draws such skeletons is not part of this engine, so this one
// animates and draws nothing. It keeps what other code reads of a skeleton: the box its drawn
// meshes cover and how a sprite mask cuts it.

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {

class SkeletonAnimation : public Component {
    ENGINE_CLASS(SkeletonAnimation)
public:
    /// The size of the box the skeleton's meshes cover, in its object's units.
    Vector2 size{1, 1};
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    /// The world box the skeleton's renderer covers, around its object's position.
    Bounds bounds() const;
};

}  // namespace eng
