#pragma once
// A camera: perspective for the store, orthographic for 2D scenes. Turns screen points into rays.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace eng {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
};

class Camera : public Component {
    ENGINE_CLASS(Camera)
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.05f;
    float farClipPlane = 200.f;
    bool orthographic = false;
    float orthographicSize = 5.f;  // half the view height in world units
    Color backgroundColor{0.4f, 0.6f, 0.9f, 1.f};

    /// The camera drawn and tapped through: the first enabled, active one created.
    static Camera* main();

    /// Ray through a screen pixel (origin top left) of a screen of the engine's size.
    Ray ScreenPointToRay(const Vector2& screen) const;
    /// World point to screen pixels (origin top left); z is the distance along the view.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Screen pixels (origin top left) to the world point z units along the view from the
    /// camera's plane (from the eye for a perspective camera): WorldToScreenPoint undone.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;

    void Awake() override;
    ~Camera() override;
};

}  // namespace eng
