#include "platform/player/FirstPersonController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace eng {

namespace {

constexpr float kSkin = 0.01f;
constexpr float kAround = 0.1f;  // beyond the queries' own reach: margins of Bullet's shapes

bool held(const FrameInput& in, std::string_view key) {
    for (auto& k : in.keysHeld)
        if (k == key) return true;
    for (auto& k : in.keysDown)
        if (k == key) return true;
    return false;
}

}  // namespace

void FirstPersonController::Awake() {
    Camera* cam = gameObject().GetComponentInChildren<Camera>(true);
    if (!cam) {
        GameObject& go = gameObject().engine().CreateGameObject("Camera", &transform());
        go.transform().setLocalPosition(Vector3(0, eyeHeight, 0));
        cam = &go.AddComponent<Camera>();
    }
    camera_ = Ref<Camera>(cam);
    const Vector3 fwd = transform().forward();
    yaw_ = glm::degrees(std::atan2(fwd.x, fwd.z));
    const Vector3 cf = cam->transform().forward();
    pitch_ = glm::degrees(-std::asin(std::clamp(cf.y, -1.f, 1.f)));
}

void FirstPersonController::applyView() {
    transform().setRotation(glm::angleAxis(glm::radians(yaw_), Vector3(0, 1, 0)));
    Camera* cam = camera_.get();
    // A camera lent elsewhere (the desk seat) is left alone.
    if (!cam || cam->transform().parent() == nullptr) return;
    bool ours = false;
    for (const Transform* t = cam->transform().parent(); t; t = t->parent())
        if (t == &transform()) ours = true;
    if (!ours) return;
    // Pitch is set against the body, whatever lies between.
    const Quaternion parentWorld = cam->transform().parent()->rotation();
    const Quaternion want = transform().rotation() * glm::angleAxis(glm::radians(pitch_), Vector3(1, 0, 0));
    cam->transform().setLocalRotation(glm::inverse(parentWorld) * want);
}

void FirstPersonController::Look(float dx, float dy) {
    if (IsIdle) return;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    yaw_ = std::remainder(yaw_ + dx, 360.f);
    pitch_ = std::clamp(pitch_ - dy, minPitch, maxPitch);
    applyView();
}

void FirstPersonController::AdoptCameraView() {
    Camera* cam = camera_.get();
    if (!cam) return;
    const Vector3 f = cam->transform().forward();
    if (std::fabs(f.x) + std::fabs(f.z) > 1e-6f) yaw_ = glm::degrees(std::atan2(f.x, f.z));
    pitch_ = std::clamp(glm::degrees(-std::asin(std::clamp(f.y, -1.f, 1.f))), minPitch, maxPitch);
    applyView();
}

bool FirstPersonController::inputBlocked() const {
    for (const Ref<GameObject>& b : inputBlockers)
        if (const GameObject* g = b.get(); g && g->activeInHierarchy()) return true;
    return false;
}

bool FirstPersonController::IsWalkKey(std::string_view key) {
    for (const auto& pair : kWalkKeys)
        if (key == pair[0] || key == pair[1]) return true;
    return false;
}

void FirstPersonController::Update() {
    const FrameInput& in = Input::frame();
    Vector2 stick(in.moveX, in.moveY);
    if (!std::isfinite(stick.x) || !std::isfinite(stick.y)) stick = Vector2(0);
    const auto walk = [&](int i) { return held(in, kWalkKeys[i][0]) || held(in, kWalkKeys[i][1]); };
    if (walk(0)) stick.y += 1;
    if (walk(1)) stick.y -= 1;
    if (walk(2)) stick.x += 1;
    if (walk(3)) stick.x -= 1;
    if (GameObject* j = joystick.get(); j && !j->activeInHierarchy()) stick = Vector2(0);
    if (inputBlocked()) stick = Vector2(0);
    if (glm::length(stick) > 1.f) stick = glm::normalize(stick);

    const float dt = Time::deltaTime();
    const float yawRad = glm::radians(yaw_);
    const Vector3 forward(std::sin(yawRad), 0, std::cos(yawRad));
    const Vector3 right(forward.z, 0, -forward.x);
    Vector3 move = (right * stick.x + forward * stick.y) * (walkSpeed * dt);
    if (!grounded_) fallSpeed_ += gravity * dt;
    move.y = -fallSpeed_ * dt;
    const Vector3 before = transform().position();
    Move(move);
    velocity_ = dt > 0 ? (transform().position() - before) / dt : Vector3(0);
}

void FirstPersonController::Move(const Vector3& displacement) {
    Physics& ph = gameObject().engine().system<Physics>();
    const float r = std::max(0.01f, radius);
    const float h = std::max(height, 2.f * r);
    const float lift = std::clamp(stepOffset, 0.f, std::max(0.f, h - 2.f * r));
    const float shortH = h - lift;  // the capsule that walks: same top, bottom a step up
    const Transform* self = &transform();
    Vector3 feet = transform().position();

    // Every query below stays inside this box; what lies in it decides their answers.
    const float across = r + std::hypot(displacement.x, displacement.z) + kAround;
    const float below = lift + std::fabs(displacement.y) + 0.05f + kAround;
    // What lies around is only looked at when the move starts where the last one did: a walking
    // player never repeats a move, and a still one repeats from the second frame it stands.
    const bool sameStart = last_.valid && last_.feet == feet && last_.displacement == displacement &&
                           last_.grounded == grounded_ && last_.radius == radius && last_.height == height &&
                           last_.stepOffset == stepOffset && last_.mask == collisionMask;
    if (sameStart) {
        ph.solidsAround(feet - Vector3(across, below, across),
                        feet + Vector3(across, h + std::fabs(displacement.y) + kAround, across), collisionMask, self,
                        around_);
        if (last_.aroundKnown && last_.around == around_) {
            grounded_ = last_.grounded2;
            if (grounded_) fallSpeed_ = 0;
            transform().setPosition(last_.outcome);
            return;
        }
    }
    last_.valid = false;
    const bool groundedBefore = grounded_;
    const Vector3 start = feet;

    // Out of whatever moved into us (a rack put down on the player, a spawn inside a box).
    bool pushed = false;
    for (int i = 0; i < 4; ++i) {
        const Vector3 push = ph.capsulePenetration(r, h, feet + Vector3(0, h * 0.5f, 0), collisionMask, self);
        if (glm::length(push) < 1e-4f) break;
        feet += push;
        pushed = true;
    }

    // Walk with the capsule lifted a step, so the floor does not catch it; slide along walls.
    Vector3 pos = feet + Vector3(0, lift + shortH * 0.5f, 0);
    Vector3 rest(displacement.x, 0, displacement.z);
    for (int iter = 0; iter < 4 && glm::length(rest) > 1e-6f; ++iter) {
        SweepHit hit;
        if (!ph.sweepCapsule(r, shortH, pos, pos + rest, collisionMask, self, hit)) {
            pos += rest;
            break;
        }
        const float len = glm::length(rest);
        const float safe = std::max(0.f, hit.fraction * len - kSkin) / len;
        pos += rest * safe;
        rest *= 1.f - safe;
        Vector3 n(hit.normal.x, 0, hit.normal.z);
        if (glm::length(n) < 1e-4f) break;
        n = glm::normalize(n);
        rest -= n * glm::dot(rest, n);
    }

    // Then down onto the floor, or falling on.
    const float down = lift + std::max(0.f, -displacement.y) + (grounded_ ? 0.05f : 0.f);
    SweepHit hit;
    grounded_ = false;
    if (down > 0 && ph.sweepCapsule(r, shortH, pos, pos - Vector3(0, down, 0), collisionMask, self, hit) &&
        hit.normal.y > 0.5f) {
        pos.y -= std::max(0.f, hit.fraction * down - kSkin);
        grounded_ = true;
        fallSpeed_ = 0;
    } else {
        pos.y -= down;
    }
    if (displacement.y > 0) pos.y += displacement.y;
    // Down again, the walking capsule's bottom is the feet.
    const Vector3 outcome = pos - Vector3(0, shortH * 0.5f, 0);
    transform().setPosition(outcome);
    // A push moves the queries beyond the box looked at: such a move is not kept.
    if (!pushed) {
        // The print moves in rather than being copied: the next move refills around_ before reading it.
        std::swap(last_.around, around_);
        last_ = {true, start, displacement, groundedBefore, radius, height, stepOffset, collisionMask,
                 std::move(last_.around), outcome, grounded_, sameStart};
    }
}

}  // namespace eng
