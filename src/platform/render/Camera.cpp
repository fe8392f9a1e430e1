/*
 * Finds the camera to look through and converts between world space and screen pixels. Cameras
 * enter a list shared by every engine when they wake and leave it when destroyed, so main() has
 * only that list to search. The pixel conversions take the screen size from the current engine and
 * work in camera space, where z runs forward; only viewMatrix() flips z for the renderer.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"

namespace eng {

namespace {
// Awakened cameras of every engine, in creation order: taps and the desk ask for the main camera
// every frame, and a scan of every component for it cost more than the rest of the frame.
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

void Camera::Awake() {
    // Kept in creation order (a camera made inactive wakes later than those after it).
    auto& all = cameras();
    all.insert(std::upper_bound(all.begin(), all.end(), this,
                                [](const Camera* a, const Camera* b) { return a->order() < b->order(); }),
               this);
}

// A camera that never woke is not in the list, and erasing it then does nothing.
Camera::~Camera() { std::erase(cameras(), this); }

Camera* Camera::main() {
    const Engine* current = &Engine::current();
    // The list mixes engines, so each camera is matched to the current one; creation order makes
    // the first match the oldest.
    for (Camera* c : cameras())
        if (&c->gameObject().engine() == current && c->alive() && c->isActiveAndEnabled()) return c;
    return nullptr;
}

glm::mat4 Camera::viewMatrix() const {
    // The engine's world is x right, y up, z forward; the view looks down -z, so flip z.
    const glm::mat4 world = glm::translate(glm::mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    // The flip comes after the inverse: a point 5 units ahead has z 5 in camera space and -5 in
    // view space, where glm's projections expect what is in front.
    return glm::scale(glm::mat4(1), Vector3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const auto& e = Engine::current();
    const float w = float(e.screenWidth()), h = float(e.screenHeight());
    // Pixels become -1 to 1 with y turned upward: on an 800 by 600 screen, (0, 0) gives (-1, 1)
    // and (400, 300) gives (0, 0).
    const float nx = (screen.x / w) * 2.f - 1.f;
    const float ny = 1.f - (screen.y / h) * 2.f;
    const Quaternion rot = transform().rotation();
    if (orthographic) {
        const float halfH = orthographicSize, halfW = halfH * (w / h);
        // Orthographic rays are parallel, so the pixel moves the origin across the camera's plane
        // and leaves the direction alone.
        const Vector3 origin = transform().position() + rot * Vector3(nx * halfW, ny * halfH, 0);
        return {origin, glm::normalize(rot * Vector3(0, 0, 1))};
    }
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vector3 local(nx * tanHalf * (w / h), ny * tanHalf, 1.f);
    return {transform().position(), glm::normalize(rot * local)};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const auto& e = Engine::current();
    const float w = float(e.screenWidth()), h = float(e.screenHeight());
    const float nx = (screen.x / w) * 2.f - 1.f;
    const float ny = 1.f - (screen.y / h) * 2.f;
    const Quaternion rot = transform().rotation();
    if (orthographic) {
        const float halfH = orthographicSize, halfW = halfH * (w / h);
        return transform().position() + rot * Vector3(nx * halfW, ny * halfH, screen.z);
    }
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // The vector has z 1 before scaling, so screen.z is depth along the view, not length along the
    // ray. At 60 degrees and depth 10, the top edge is about 5.77 units up.
    return transform().position() + rot * (Vector3(nx * tanHalf * (w / h), ny * tanHalf, 1.f) * screen.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const auto& e = Engine::current();
    const float w = float(e.screenWidth()), h = float(e.screenHeight());
    const Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    if (orthographic) {
        const float halfH = orthographicSize, halfW = halfH * (w / h);
        return {(local.x / halfW + 1.f) * 0.5f * w, (1.f - local.y / halfH) * 0.5f * h, local.z};
    }
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // At or behind the eye the division below would blow up or mirror the point, so x and y become
    // -1; callers can tell by z.
    if (local.z <= 1e-6f) return {-1, -1, local.z};
    const float nx = local.x / (local.z * tanHalf * (w / h));
    const float ny = local.y / (local.z * tanHalf);
    return {(nx + 1.f) * 0.5f * w, (1.f - ny) * 0.5f * h, local.z};
}

}  // namespace eng
