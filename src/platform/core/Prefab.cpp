/*
 * Has the engine build the prototype on first use, then returns that same object.
 */
#include "platform/core/Prefab.h"

#include "platform/core/Engine.h"

namespace eng {

GameObject& Prefab::prototype() const {
    if (!prototype_) prototype_ = &engine_->createPrototype(*this);
    return *prototype_;
}

}  // namespace eng
