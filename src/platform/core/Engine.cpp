/*
 * Runs the game: owns objects, scenes, templates and systems, and drives them one frame at a time.
 * New components are collected while a tree is built, awakened when it is complete and started at
 * the beginning of a later frame. Destroy only marks and queues; processDestroys runs the hooks
 * and frees the memory at the frame's end or during a scene load. Scene changes asked for inside a
 * frame wait for its end too. Several engines can exist, and g_current names the one whose code is
 * running.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/EngineSystems.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
std::atomic<std::uint64_t> g_runs{0};
constexpr int kSceneIdSpan = 1'000'000;  // authored ids: (scene index + 1) * span + n
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      runSerial_(++g_runs),
      random_(config_.seed),
      screenW_(config_.screenWidth),
      screenH_(config_.screenHeight) {
    // Remembered so that the destructor can hand the current role back to the engine that had it.
    previous_ = g_current;
    g_current = this;
    log_.setEcho(config_.echoLog);
    // Without a data folder the preferences live in memory only.
    prefs_ = config_.dataDir.empty() ? PrefStore::inMemory() : PrefStore::open(config_.dataDir, log_);
    application_ = std::make_unique<Application>(config_.dataDir, config_.recordOpens, config_.forceOffline);
    application_->setForceOnline(config_.forceOnline);
    addEngineSystems(*this);
}

Engine::~Engine() {
    recorder_ = nullptr;  // the teardown is no host's doing
    Engine* saved = g_current;
    g_current = this;
    inFrame_ = false;
    for (auto& o : objects_)
        if (!o->transform().parent()) Destroy(o.get());
    // The destroy hooks run here, while the systems they may use still exist.
    processDestroys();
    objects_.clear();
    components_.clear();
    ++componentsVersion_;
    byType_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    prototypes_.clear();
    // Last made, first gone, each out of the lookup first; the game's data outlives every
    // system that could point into it.
    while (!systems_.empty()) {
        const Subsystem& last = *systems_.back();
        systemByType_.erase(std::type_index(typeid(last)));
        systems_.pop_back();
    }
    keptByType_.clear();
    while (!kept_.empty()) kept_.pop_back();
    // If this engine was current, the role returns to the one before it; otherwise whichever
    // engine was current stays so.
    g_current = (saved == this) ? previous_ : saved;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}
bool Engine::hasCurrent() { return g_current != nullptr; }
void Engine::makeCurrent() { g_current = this; }

void Engine::setScreenSize(int w, int h) {
    // The recorder gets the size as it was asked for, before it is raised to at least 1 by 1.
    if (FrameRecorder* r = hostRecorder()) r->screenSize(w, h);
    screenW_ = std::max(1, w);
    screenH_ = std::max(1, h);
}

void Engine::logHookError(const Object* who, const std::exception& e) {
    log_.write(LogLevel::Error, std::string(who ? who->className() : "engine") + ": " + e.what());
}

// Objects ------------------------------------------------------------------------------------

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
    // Three kinds of id: prototypes share 0, objects made by a scene's build get numbers from that
    // scene's block, and everything else counts downwards. The fifth object of a scene with
    // idBlock 2 gets 2 * 1000000 + 5 = 2000005.
    const bool proto = prototypeDepth_ > 0;
    int id;
    if (proto) {
        id = 0;
    } else if (sceneBuilding_) {
        id = scenes_[std::size_t(activeScene_)].idBlock * kSceneIdSpan + nextAuthoredId_++;
    } else {
        id = nextRuntimeId_--;
    }
    auto obj = std::make_unique<GameObject>(*this, std::move(name), id, proto);
    GameObject& ref = *obj;
    ref.order_ = nextOrder_++;
    if (proto) {
        prototypes_.push_back(std::move(obj));
    } else {
        objects_.push_back(std::move(obj));
    }
    if (parent) {
        // Linked directly, without any activation hooks: the object has no components yet that
        // could need them.
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
    }
    return ref;
}

Prefab& Engine::RegisterTemplate(std::string name, Prefab::Builder build) {
    auto p = std::make_unique<Prefab>(*this, name, std::move(build));
    Prefab& ref = *p;
    if (templates_.count(name)) log_.write(LogLevel::Error, "Template registered twice: " + name);
    // A second registration under the same name is logged, and then replaces the first.
    templates_[std::move(name)] = std::move(p);
    return ref;
}

const Prefab* Engine::FindTemplate(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

GameObject& Engine::createPrototype(const Prefab& prefab) {
    // While the depth is above 0, CreateGameObject files everything the builder makes under
    // prototypes_, where finders and the frame loop do not look.
    ++prototypeDepth_;
    GameObject& root = CreateGameObject(prefab.name);
    safeCall(&prefab, [&] { prefab.build(root); });
    --prototypeDepth_;
    return root;
}

GameObject& Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    return instantiate(prefab, parent, nullptr, nullptr);
}

GameObject& Engine::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return instantiate(prefab, parent, &position, &rotation);
}

GameObject& Engine::instantiate(const Prefab& prefab, Transform* parent, const Vector3* position,
                                const Quaternion* rotation) {
    // Holds the creation hooks back until the matching endBuild, so Awake does not run on a
    // half-built tree.
    beginBuild();
    GameObject& root = CreateGameObject(prefab.name, parent);
    safeCall(&prefab, [&] { prefab.build(root); });
    root.name = prefab.name;  // products are known by this name
    // Placed before the creation hooks run, so they see where the object stands.
    if (position) root.transform().setPosition(*position);
    if (rotation) root.transform().setRotation(*rotation);
    endBuild();
    return root;
}

void Engine::endBuild() {
    if (--buildDepth_ > 0) return;
    // Creation hooks run once the whole tree has its fields, in creation order.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (c->alive() && !c->awoken_ && !c->destroyRequested_ && c->owner_->activeInHierarchy()) awaken(*c);
    }
    pendingAwake_.clear();
}

void Engine::componentAttached(Component& c) {
    c.order_ = nextOrder_++;
    components_.push_back(&c);
    ++componentsVersion_;
    // The hook flags are read only here, so setFrameHooks has to be called before the component is
    // attached. Appending keeps updates in order of attachment.
    if (c.hasUpdate()) updaters_.push_back(&c);
    if (c.hasLateUpdate()) lateUpdaters_.push_back(&c);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&c);
    } else if (c.owner_->activeInHierarchy()) {
        awaken(c);
    }
}

void Engine::awaken(Component& c) {
    // Set before Awake, so that a hook which toggles the object or the component does not awaken
    // it again.
    c.awoken_ = true;
    Ref<Component> keep(c);
    safeCall(&c, [&] { c.Awake(); });
    // Awake may have destroyed, disabled or deactivated the component, so everything is checked
    // again. If Awake switched it off and on, OnEnable has already run and enabledCalled_ prevents
    // a second call.
    if (keep && c.enabled_ && c.owner_->activeInHierarchy() && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        safeCall(&c, [&] { c.OnEnable(); });
    }
    // Queued even when disabled: runStarts drops such an entry, and enabling the component later
    // queues it again.
    if (keep && !c.started_) pendingStart_.push_back(keep);
}

void Engine::hierarchyActivated(GameObject& root, bool nowActive) {
    // Walk the subtree whose effective state changed (children switched off by themselves stay as they are).
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // Copied first because a hook may attach components, and growing the object's own list
        // would break a direct loop.
        std::vector<Component*> comps;
        for (auto& c : go->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (!c->alive() || c->destroyRequested_) continue;
            if (nowActive) {
                if (!c->awoken_) {
                    if (buildDepth_ == 0) awaken(*c);  // a building tree awakens when it is done
                } else if (c->enabled_ && !c->enabledCalled_) {
                    c->enabledCalled_ = true;
                    safeCall(c, [&] { c->OnEnable(); });
                    // An earlier entry may have been dropped while the object was inactive, so it
                    // is queued again. Duplicates do no harm, as runStarts checks started_.
                    if (!c->started_) pendingStart_.emplace_back(c);
                }
            } else {
                c->StopAllCoroutines();  // routines end with their object's activity
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    safeCall(c, [&] { c->OnDisable(); });
                }
            }
        }
        for (auto* ch : go->transform_.children_)
            if (ch->gameObject().activeSelf_) stack.push_back(&ch->gameObject());
    }
}

void Engine::componentEnabledChanged(Component& c) {
    // A component not yet awakened needs nothing here: awaken reads enabled_ itself. The same
    // holds for an inactive object, whose activation checks the flag.
    if (!c.awoken_ || !c.owner_->activeInHierarchy() || c.destroyRequested_) return;
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        safeCall(&c, [&] { c.OnEnable(); });
        if (!c.started_) pendingStart_.emplace_back(c);
    } else if (!c.enabled_ && c.enabledCalled_) {
        c.enabledCalled_ = false;
        safeCall(&c, [&] { c.OnDisable(); });
    }
}

void Engine::Destroy(GameObject* obj, float delay) {
    if (!obj || !obj->alive() || obj->isPrototype()) return;
    // The delay counts game time, so it stands still at time scale 0. Until it is over the object
    // is not marked, and it may be destroyed sooner by another call.
    if (delay > 0) {
        delayedDestroys_.emplace_back(clock_.time + delay, Ref<GameObject>(obj));
        return;
    }
    if (obj->destroyRequested_) return;
    // The mark stops a second request from queueing the object again before the frame ends.
    obj->destroyRequested_ = true;
    destroyQueue_.emplace_back(obj);
}

void Engine::Destroy(Component* c) {
    if (!c || !c->alive() || c->destroyRequested_) return;
    c->destroyRequested_ = true;
    destroyComponentQueue_.emplace_back(c);
}

void Engine::DontDestroyOnLoad(GameObject& obj) {
    Transform* t = &obj.transform();
    while (t->parent()) t = t->parent();
    // The flag goes on the root because doLoadScene looks only at roots; the whole tree is kept,
    // not just the object passed in.
    t->gameObject().dontDestroyOnLoad_ = true;
}

void Engine::destroyComponentNow(Component& c) {
    if (!c.alive()) return;
    // Pending work is stopped first, so nothing fires during the teardown. OnDisable then runs
    // only if OnEnable did, and OnDestroy only if Awake did.
    c.StopAllCoroutines();
    scheduler_.cancelAll(c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        safeCall(&c, [&] { c.OnDisable(); });
    }
    if (c.awoken_) safeCall(&c, [&] { c.OnDestroy(); });
    // Comes after the hooks, since they may have scheduled new calls.
    scheduler_.forget(c);
    // Marked dead last, so that the component still counts as alive inside its own OnDisable and
    // OnDestroy.
    c.markDeadFromOwner();
}

void Engine::destroyNow(GameObject& obj) {
    if (!obj.alive()) return;
    // Children first go inactive with the parent; hooks run parent first, as the tree is walked.
    std::vector<GameObject*> subtree{&obj};
    // Loops by index since the list grows as it is read. The result is breadth first, with each
    // parent ahead of its children.
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (auto* ch : subtree[i]->transform_.children_) subtree.push_back(&ch->gameObject());
    for (GameObject* go : subtree) {
        go->destroyRequested_ = true;
        for (auto& c : go->components_) destroyComponentNow(*c);
    }
    // Only the top object has a parent outside the subtree that must forget it.
    if (obj.transform_.parent_) obj.transform_.parent_->detachChild(&obj.transform_);
    obj.transform_.parent_ = nullptr;
    // Links are cut after all hooks have run, so a hook can still reach parents and children. The
    // memory itself is freed by processDestroys.
    for (GameObject* go : subtree) {
        go->transform_.children_.clear();
        go->markDead();
    }
}

void Engine::processDestroys() {
    bool any = false;
    // Hooks may destroy further objects, which land in the emptied queues and are handled by the
    // next round. Components go before objects within a round.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        auto comps = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (auto& c : comps)
            if (auto* p = c.rawUnchecked(); p && c.token()->alive) destroyComponentNow(*p), any = true;
        for (auto& o : objs)
            if (auto* p = o.rawUnchecked(); p && o.token()->alive) destroyNow(*p), any = true;
    }
    if (!any) return;
    // The lists of plain pointers are cleaned before any component is freed below, because the
    // test reads the component itself.
    std::erase_if(components_, [](Component* c) { return !c->alive(); });
    ++componentsVersion_;
    std::erase_if(updaters_, [](Component* c) { return !c->alive(); });
    std::erase_if(lateUpdaters_, [](Component* c) { return !c->alive(); });
    std::erase_if(pendingAwake_, [](Component* c) { return !c->alive(); });
    for (auto& o : objects_) {
        // A dead object's components are freed along with it further down.
        if (!o->alive()) continue;
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
}

// Scenes -------------------------------------------------------------------------------------

int Engine::RegisterScene(std::string name, SceneBuilder build, int idBlock) {
    const int index = int(scenes_.size());
    // Without a positive idBlock the scene takes its index plus 1, so the scene at index 0 numbers
    // its objects from 1000001.
    scenes_.push_back({std::move(name), std::move(build), idBlock > 0 ? idBlock : index + 1});
    return index;
}

void Engine::LoadScene(int index) {
    // Reported before the index is checked, so a request that fails is recorded as well.
    if (FrameRecorder* r = hostRecorder()) r->sceneLoad(index);
    FrameRecorder::Mute mute(recorder_);  // the scene's build is the load's own doing
    if (index < 0 || index >= int(scenes_.size())) {
        log_.write(LogLevel::Error, "Scene with build index " + std::to_string(index) + " couldn't be loaded");
        return;
    }
    // A scene that asks for the next one while it is made (a start-up scene moving on from its
    // creation step) gets one frame of its own first.
    if (inFrame_ || sceneLoading_ || loadHolds_ > 0) {
        // Only one request is kept: a later one replaces it. The end of a frame carries it out.
        pendingScene_ = index;
    } else {
        doLoadScene(index);
    }
}

void Engine::LoadScene(std::string_view name) {
    if (const int i = sceneIndex(name); i >= 0) return LoadScene(i);
    log_.write(LogLevel::Error, "Scene '" + std::string(name) + "' couldn't be loaded");
}

int Engine::sceneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return int(i);
    return -1;
}

std::string Engine::sceneName(int buildIndex) const {
    return buildIndex >= 0 && buildIndex < int(scenes_.size()) ? scenes_[std::size_t(buildIndex)].name : std::string();
}

std::string Engine::activeSceneName() const {
    return activeScene_ >= 0 ? scenes_[std::size_t(activeScene_)].name : std::string();
}

void Engine::doLoadScene(int index) {
    // Cleared first, so that a request made during this load survives it and runs after the next
    // frame.
    pendingScene_ = -1;
    // Children are skipped because they go with their root. Destroy only queues, so objects_ does
    // not change during the loop.
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->dontDestroyOnLoad_) Destroy(o.get());
    processDestroys();
    // Forgets components of the old scene that were still waiting for their Start.
    std::erase_if(pendingStart_, [](const Ref<Component>& c) { return !c; });
    activeScene_ = index;
    // Numbering starts over with each load, so a scene that builds its objects in the same order
    // gives them the same ids.
    nextAuthoredId_ = 1;
    sceneLoading_ = true;
    sceneBuilding_ = true;
    beginBuild();
    safeCall(nullptr, [&] { scenes_[std::size_t(index)].build(*this); });
    // Switched off before endBuild, so objects created by Awake hooks get runtime ids and do not
    // use up the scene's numbers. sceneLoading_ stays on until the hooks are done, so a LoadScene
    // called from them is put off.
    sceneBuilding_ = false;
    endBuild();
    sceneLoading_ = false;
    for (auto& s : systems_) s->sceneLoaded();
}

// Finders ------------------------------------------------------------------------------------

bool Engine::listed(const Component& c, bool includeInactive) const {
    return c.alive() && !c.destroyRequested_ && (includeInactive || c.owner_->activeInHierarchy());
}

// Searches in creation order, so among active objects of the same name the oldest is found.
GameObject* Engine::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->alive() && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->alive() && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->alive() && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// Also finds inactive objects. Prototypes, which share id 0, are not in this list.
GameObject* Engine::FindById(int id) const {
    for (auto& o : objects_)
        if (o->alive() && o->id() == id) return o.get();
    return nullptr;
}

// Compares the exact class name, so derived classes with a name of their own are left out;
// inactive components are included.
std::vector<Component*> Engine::FindComponentsByClass(std::string_view className) const {
    std::vector<Component*> out;
    for (auto* c : components_)
        if (c->alive() && !c->destroyRequested_ && className == c->className()) out.push_back(c);
    return out;
}

Object* Engine::FindAsset(std::string_view name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : it->second;
}

// Frame loop ---------------------------------------------------------------------------------

void Engine::Step(FrameInput input) { frame(config_.fixedStep, std::move(input)); }
void Engine::StepWithDelta(double realDelta, FrameInput input) { frame(realDelta, std::move(input)); }

void Engine::runStarts() {
    // Taken out first: components awakened by a Start hook go into the fresh list and start in the
    // next frame.
    auto list = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : list) {
        Component* c = r.get();
        if (!c || c->started_) continue;
        // Dropped rather than kept; enabling or activating the component queues it again.
        if (!c->enabled_ || !c->owner_->activeInHierarchy() || c->destroyRequested_) continue;
        c->started_ = true;
        safeCall(c, [&] { c->Start(); });
    }
}

void Engine::frame(double realDelta, FrameInput&& input) {
    Engine* saved = g_current;
    g_current = this;
    inFrame_ = true;

    // NaN and infinite times count as 0, negative ones too, and a long stall is cut to kMaxDelta.
    const double real = std::clamp(std::isfinite(realDelta) ? realDelta : 0.0, 0.0, Clock::kMaxDelta);
    if (recorder_ && !recorder_->muted()) recorder_->frame(*this, real, input);
    FrameRecorder::Mute mute(recorder_);  // a scene load at the frame's end is the frame's own
    clock_.unscaledDeltaTime = float(real);
    // Only game time is scaled: 0.02 s at time scale 0.5 gives a deltaTime of 0.01, while the
    // unscaled clock still moves by 0.02.
    clock_.deltaTime = float(real * double(clock_.timeScale));
    clock_.unscaledTime += real;
    clock_.time += double(clock_.deltaTime);
    clock_.frameCount++;
    input_ = std::move(input);
    // A frame without pointer samples leaves the last known position as it was.
    if (!input_.pointer.empty()) {
        pointer_ = {input_.pointer.back().x, input_.pointer.back().y};
        pointerSeen_ = true;
    }

    runStarts();
    for (auto& s : systems_) s->beforeUpdate(input_);

    // The count is fixed before the loop, so components attached by an Update wait for the next
    // frame. Access by index survives the list growing.
    const std::size_t n = updaters_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (c->started_ && c->enabledCalled_ && c->alive()) safeCall(c, [&] { c->Update(); });
    }
    // Both clocks are passed because InvokeRealtime calls are due by unscaled time.
    scheduler_.runDue(clock_.time, clock_.unscaledTime);
    const std::size_t m = lateUpdaters_.size();
    for (std::size_t i = 0; i < m; ++i) {
        Component* c = lateUpdaters_[i];
        if (c->started_ && c->enabledCalled_ && c->alive()) safeCall(c, [&] { c->LateUpdate(); });
    }
    for (auto& s : systems_) s->afterUpdate();

    scheduler_.runEndOfFrame();
    for (auto& s : systems_) s->endOfFrame();
    if (!delayedDestroys_.empty()) {
        // Entries that are not due yet are put back; those that are join the queue processed just
        // below, so they go this frame.
        auto due = std::move(delayedDestroys_);
        delayedDestroys_.clear();
        for (auto& [t, obj] : due) {
            if (t <= clock_.time) {
                Destroy(obj.get());
            } else {
                delayedDestroys_.emplace_back(t, obj);
            }
        }
    }
    processDestroys();
    prefs_->pump();
    inFrame_ = false;
    // Runs after the destroy queue is empty and inFrame_ is off, so the old scene's last frame is
    // complete.
    if (pendingScene_ >= 0) doLoadScene(pendingScene_);
    g_current = saved;
}

// Application notifications --------------------------------------------------------------------

namespace {
template <class F>
void broadcast(Engine& e, const std::vector<Component*>& comps, F f) {
    // Holds references instead of plain pointers, because a handler may destroy components or add
    // to the engine's list. Each one is checked again just before its call.
    std::vector<Ref<Component>> list(comps.begin(), comps.end());
    for (auto& r : list)
        if (Component* c = r.get(); c && c->awoken() && c->isActiveAndEnabled()) e.safeCall(c, [&] { f(*c); });
}
}  // namespace

void Engine::SendFocus(bool focus) {
    if (FrameRecorder* r = hostRecorder()) r->focus(focus);
    FrameRecorder::Mute mute(recorder_);
    // Systems learn of the change before the components do.
    for (auto& sys : systems_) sys->focusChanged(focus);
    broadcast(*this, components_, [focus](Component& c) { c.OnApplicationFocus(focus); });
}
void Engine::SendPause(bool paused) {
    if (FrameRecorder* r = hostRecorder()) r->pause(paused);
    FrameRecorder::Mute mute(recorder_);
    broadcast(*this, components_, [paused](Component& c) { c.OnApplicationPause(paused); });
}
void Engine::SendQuit() {
    if (FrameRecorder* r = hostRecorder()) r->quit();
    FrameRecorder::Mute mute(recorder_);
    // Quitting sends loss of focus and pause first, so components that save in those hooks get
    // their chance. The mute keeps both from being recorded as separate calls by the host.
    SendFocus(false);
    SendPause(true);
    broadcast(*this, components_, [](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace eng
