#include "toolbox/CorvVectorHolder.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"

using namespace eng;

Vector2 CorvVectorHolder::MouseNow() { return Input::mousePosition(); }

Vector2 CorvVectorHolder::MouseNowToWorld() {
    const Camera* cam = Camera::main();
    if (!cam) return {0, 0};
    // The pointer counts y up from the bottom; the camera's screen points count it down from the top.
    const Vector2 p = MouseNow();
    const Vector3 w = cam->ScreenToWorldPoint({p.x, float(Engine::current().screenHeight()) - p.y, 0});
    return {w.x, w.y};
}
