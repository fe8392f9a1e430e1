/*
 * Static accessors read the clock of whichever engine is current at the call; the running times
 * are doubles there and narrow to float on return.
 */
#include "platform/time/Time.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace eng {

float Time::deltaTime() { return Engine::current().clock().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::current().clock().unscaledDeltaTime; }
float Time::time() { return float(Engine::current().clock().time); }
float Time::unscaledTime() { return float(Engine::current().clock().unscaledTime); }
float Time::timeScale() { return Engine::current().clock().timeScale; }
// NaN is stored as 0 too, since max keeps its first argument when the comparison fails.
void Time::setTimeScale(float s) { Engine::current().clock().timeScale = std::max(0.f, s); }
long Time::frameCount() { return Engine::current().clock().frameCount; }

}  // namespace eng
