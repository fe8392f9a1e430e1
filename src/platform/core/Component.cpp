/*
 * Connects a component to its object's engine: enabling, delayed calls by method name, and
 * routines. Delayed calls are looked up in the class's method table and handed to the scheduler.
 * Routines are tracked here so that they can all be stopped together. Most of this goes through
 * owner_, so the component must already be attached.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {

Component::~Component() { markDead(); }

Transform& Component::transform() const { return owner_->transform(); }
int Component::objectId() const { return owner_->id(); }

void Component::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    // Prototypes are only built, not run, so their changes stay silent.
    if (owner_ && !owner_->isPrototype()) owner_->engine().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::Invoke(std::string_view method, float delay) {
    InvokeRepeating(method, delay, -1.f);
}

namespace {
const MethodTable::Method* invokable(const Component& c, std::string_view method) {
    const auto* m = c.methods().find(method);
    // The scheduler has no arguments to pass, so only methods without parameters qualify.
    if (!m || m->arity != 0) {
        Log::Error("Trying to Invoke method: " + std::string(c.className()) + "." + std::string(method) +
                   " couldn't be called.");
        return nullptr;
    }
    return m;
}
}  // namespace

void Component::InvokeRepeating(std::string_view method, float firstDelay, float period) {
    auto& engine = owner_->engine();
    const auto* m = invokable(*this, method);
    if (!m) return;
    // A negative period, as Invoke passes, means the call happens once.
    engine.scheduler().invoke(*this, std::string(method), m, engine.clock().time + double(firstDelay),
                              period < 0 ? -1.0 : double(period));
}

void Component::InvokeRealtime(std::string_view method, float delay) {
    auto& engine = owner_->engine();
    const auto* m = invokable(*this, method);
    if (!m) return;
    engine.scheduler().invoke(*this, std::string(method), m, engine.clock().unscaledTime + double(delay), -1.0, true);
}

void Component::CancelInvoke() { owner_->engine().scheduler().cancelAll(*this); }
void Component::CancelInvoke(std::string_view method) {
    owner_->engine().scheduler().cancel(*this, std::string(method));
}
bool Component::IsInvoking(std::string_view method) const {
    return owner_->engine().scheduler().isInvoking(*this, std::string(method));
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // From here the routine's frame is ours: a refused start must destroy it by hand.
    auto state = routine.release();
    if (!state) return {};
    if (!owner_->activeInHierarchy() || !alive()) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner_->name + "' is inactive!");
        state->destroyFrame();
        return {};
    }
    state->engine = &owner_->engine();
    state->owner = life();
    state->started = true;
    // Drops ended routines at each start, or the list would keep growing.
    std::erase_if(routines_, [](const RoutineHandle& h) { return !h.running(); });
    // Listed before the first resume, so that a routine calling StopAllCoroutines in its opening
    // stretch is included.
    routines_.emplace_back(state);
    RoutineHandle handle(state);
    Scheduler::resume(state);  // runs up to its first wait
    return handle;
}

void Component::StopCoroutine(RoutineHandle& handle) { handle.stop(); }

void Component::StopAllCoroutines() {
    // Works on a moved-out list, so that code run while a routine stops can change routines_
    // without upsetting the loop.
    auto list = std::move(routines_);
    routines_.clear();
    for (auto& h : list) h.stop();
}

}  // namespace eng
