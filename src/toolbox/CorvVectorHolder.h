#pragma once
// The scratch painter's pointer state, shared by everything that paints: the stamps painted
// since the last full erase, the check points already passed over, and where the pointer was
// at the last stamp.

#include <vector>

#include "platform/core/MathTypes.h"

class CorvVectorHolder {
public:
    CorvVectorHolder() = delete;

    /// Centres of the stamps painted since the last full erase, in painting order (screen
    /// pixels, origin bottom left).
    static inline std::vector<eng::Vector2> MousePositionStored;
    /// Check points already passed over (world units).
    static inline std::vector<eng::Vector2> CheckedAreas;
    /// Pointer position of the last accepted stamp.
    static inline eng::Vector2 MousePrev{0, 0};
    /// Pointer position read by the last stamp.
    static inline eng::Vector2 MouseDelay{0, 0};

    /// The pointer position in screen pixels (Input::mousePosition: origin bottom left, y up).
    static eng::Vector2 MouseNow();
    /// The pointer position in world x and y through the main camera, on the camera's plane;
    /// (0, 0) without a main camera.
    static eng::Vector2 MouseNowToWorld();
};
