#pragma once
// The engine: objects and their lifecycle, scenes, templates, the frame loop, and the
// services every component reaches (clock, scheduler, random, log, preferences, application).
//
// Frame order: clock -> pending Start hooks -> systems before update (widget taps, physics and
// contact events, world taps) -> Update -> due delayed calls and routines -> LateUpdate ->
// systems after update -> end-of-frame routines -> systems' end of frame -> destruction ->
// pending scene load. The systems and their order are listed in platform/EngineSystems.h.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/FrameRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/prefs/PrefStore.h"
#include "platform/core/Random.h"
#include "platform/core/Subsystem.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

namespace eng {

struct EngineConfig {
    std::uint64_t seed = 1;
    double fixedStep = 1.0 / 60.0;
    int screenWidth = 1280;
    int screenHeight = 720;
    std::string dataDir;        // empty: preferences in memory
    bool recordOpens = true;    // addresses are recorded, not opened
    bool forceOffline = true;   // tests and the simulator are offline
    bool forceOnline = false;   // reachable whatever the network interfaces say
    bool waitForTransfers = true;  // each frame waits for its downloads, so runs repeat exactly
    bool echoLog = false;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();
    void makeCurrent();

    const EngineConfig& config() const { return config_; }
    /// Tells this engine's run from every other one of the process (never 0).
    std::uint64_t runSerial() const { return runSerial_; }
    /// Counts every change of any transform's pose in this engine: a poll that finds it
    /// unchanged knows that nothing has moved since.
    std::uint64_t poseChanges() const { return poseChanges_; }
    void countPoseChange() { ++poseChanges_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    PrefStore& prefs() { return *prefs_; }
    void setPrefs(std::unique_ptr<PrefStore> p) { prefs_ = std::move(p); }
    Application& application() { return *application_; }
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    void setScreenSize(int w, int h);

    // Objects.
    /// Creates an object; during a scene build it gets an authored id.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Registers a template under its (product-identifying) name.
    Prefab& RegisterTemplate(std::string name, Prefab::Builder build);
    const Prefab* FindTemplate(std::string_view name) const;
    /// Makes an object from a template, named exactly as the template.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    /// Requests destruction at the end of the frame (or after delay seconds); repeats are harmless.
    void Destroy(GameObject* obj, float delay = 0);
    void Destroy(Component* c);
    void DontDestroyOnLoad(GameObject& obj);

    // Scenes.
    /// Adds a scene at the next build index. Its objects get authored ids idBlock * 1000000 + n
    /// (n from 1 in creation order); idBlock 0 or less means build index + 1. A scene whose saved
    /// data is keyed by its ids keeps its block wherever it moves in the build order.
    int RegisterScene(std::string name, SceneBuilder build, int idBlock = 0);
    /// Loads now when asked from outside a frame (a host starting the game); asked during a
    /// frame, a scene's build and awakening or a widget's pointer event (under a SceneLoadHold),
    /// at the end of the frame (of the next frame when none is running), so nothing is torn down
    /// under the code that asked.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    /// While one lives, a scene load asked for waits for the end of the next frame: a tap's
    /// handler must not unload the button it runs on.
    class SceneLoadHold {
    public:
        explicit SceneLoadHold(Engine& e) : e_(e) { ++e_.loadHolds_; }
        ~SceneLoadHold() { --e_.loadHolds_; }
        SceneLoadHold(const SceneLoadHold&) = delete;
        SceneLoadHold& operator=(const SceneLoadHold&) = delete;

    private:
        Engine& e_;
    };
    int activeSceneIndex() const { return activeScene_; }
    /// The build index of the scene with this name, or -1.
    int sceneIndex(std::string_view name) const;
    /// The name of the scene at a build index, or "".
    std::string sceneName(int buildIndex) const;
    std::string activeSceneName() const;
    int sceneCount() const { return int(scenes_.size()); }
    bool sceneLoadPending() const { return pendingScene_ >= 0; }

    // Finders: active objects only, in creation order.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* FindById(int id) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : ofType<T>())
            if (listed(*c, includeInactive)) return ComponentCast::as<T>(*c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : ofType<T>())
            if (listed(*c, includeInactive)) out.push_back(ComponentCast::as<T>(*c));
        return out;
    }
    /// Components whose class name matches, in creation order (live objects, active or not).
    std::vector<Component*> FindComponentsByClass(std::string_view className) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Named assets (catalogues and other data objects outside scenes).
    void RegisterAsset(std::string name, Object* asset) { assets_[std::move(name)] = asset; }
    Object* FindAsset(std::string_view name) const;
    const std::map<std::string, Object*, std::less<>>& assets() const { return assets_; }

    // Frame loop.
    /// One frame of the fixed step.
    void Step(FrameInput input = {});
    /// One frame of realDelta seconds (desktop: the wall clock).
    void StepWithDelta(double realDelta, FrameInput input = {});
    bool inFrame() const { return inFrame_; }
    const FrameInput& input() const { return input_; }
    /// Where the last pointer event of any frame so far was (screen pixels, origin top left).
    Vector2 pointerPosition() const { return pointer_; }
    bool pointerSeen() const { return pointerSeen_; }

    // Application notifications to every live component.
    void SendFocus(bool focus);
    void SendPause(bool paused);
    /// Quitting: focus lost, then pause, then quit.
    void SendQuit();

    // Recording.
    /// Reports this engine's entry points to r from now on (nullptr: to none); the host keeps r.
    void setRecorder(FrameRecorder* r) { recorder_ = r; }
    FrameRecorder* recorder() const { return recorder_; }
    /// The recorder, when what is called now comes from the host: no frame runs and no
    /// reported entry point is running.
    FrameRecorder* hostRecorder() const { return recorder_ && !inFrame_ && !recorder_->muted() ? recorder_ : nullptr; }

    /// The engine's system of type S; every one exists from the engine's construction.
    template <class S>
    S& system() {
        if (S* s = findSystem<S>()) return *s;
        throw std::logic_error("not one of the engine's systems");
    }
    /// The engine's system of type S, or nullptr for a type that is not one.
    template <class S>
    S* findSystem() const {
        auto it = systemByType_.find(std::type_index(typeid(S)));
        return it == systemByType_.end() ? nullptr : static_cast<S*>(it->second);
    }
    /// Every system, in frame order.
    const std::vector<std::unique_ptr<Subsystem>>& systems() const { return systems_; }

    /// Keeps game data (catalogues, textures, sounds) for as long as the engine runs, past
    /// every scene; it goes after the objects and the systems.
    template <class T>
    T& keep(std::unique_ptr<T> data) {
        T& ref = *data;
        keptByType_.emplace(std::type_index(typeid(T)), &ref);
        kept_.push_back(std::shared_ptr<void>(std::move(data)));
        return ref;
    }
    /// The first data of type T kept, or nullptr.
    template <class T>
    T* kept() const {
        const auto it = keptByType_.find(std::type_index(typeid(T)));
        return it == keptByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// Runs a hook, logging (not propagating) what it throws, as engines do.
    template <class F>
    void safeCall(const Object* who, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            logHookError(who, e);
        }
    }
    void logHookError(const Object* who, const std::exception& e);

    // Lifecycle plumbing used by GameObject and Component.
    void componentAttached(Component& c);
    void hierarchyActivated(GameObject& root, bool nowActive);
    void componentEnabledChanged(Component& c);
    GameObject& createPrototype(const Prefab& prefab);

private:
    friend void addEngineSystems(Engine& engine);
    template <class S>
    void addSystem() {
        auto s = std::make_unique<S>(*this);
        systemByType_.emplace(std::type_index(typeid(S)), s.get());
        systems_.push_back(std::move(s));
    }

    struct Scene {
        std::string name;
        SceneBuilder build;
        int idBlock = 0;
    };
    bool listed(const Component& c, bool includeInactive) const;
    /// The components that are a T, in creation order: looked for once, and again only after
    /// the component list has changed (the finders run every frame in places).
    template <class T>
    const std::vector<Component*>& ofType() const {
        TypeList& list = byType_[std::type_index(typeid(T))];
        if (list.version != componentsVersion_) {
            list.items.clear();
            for (Component* c : components_)
                if (ComponentCast::as<T>(*c)) list.items.push_back(c);
            list.version = componentsVersion_;
        }
        return list.items;
    }
    struct TypeList {
        std::uint64_t version = ~std::uint64_t(0);
        std::vector<Component*> items;
    };
    GameObject& instantiate(const Prefab& prefab, Transform* parent, const Vector3* position,
                            const Quaternion* rotation);
    void beginBuild() { ++buildDepth_; }
    void endBuild();
    void awaken(Component& c);
    void runStarts();
    void processDestroys();
    void destroyNow(GameObject& obj);
    void destroyComponentNow(Component& c);
    void doLoadScene(int index);
    void frame(double realDelta, FrameInput&& input);

    EngineConfig config_;
    std::uint64_t runSerial_;
    std::uint64_t poseChanges_ = 0;
    Log log_;
    Random random_;
    Clock clock_;
    Scheduler scheduler_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<Application> application_;
    int screenW_, screenH_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                // creation order
    std::uint64_t componentsVersion_ = 0;               // raised whenever components_ changes
    mutable std::map<std::type_index, TypeList> byType_;
    std::vector<Component*> updaters_, lateUpdaters_;   // those with per-frame hooks, creation order
    std::vector<std::unique_ptr<GameObject>> prototypes_;
    std::map<std::string, std::unique_ptr<Prefab>, std::less<>> templates_;
    std::map<std::string, Object*, std::less<>> assets_;
    std::vector<Component*> pendingAwake_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    std::vector<std::pair<double, Ref<GameObject>>> delayedDestroys_;

    std::vector<Scene> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    int buildDepth_ = 0;
    bool sceneBuilding_ = false;
    bool sceneLoading_ = false;  // a scene is being built or awoken
    int loadHolds_ = 0;
    int prototypeDepth_ = 0;
    int nextAuthoredId_ = 1;
    int nextRuntimeId_ = -1;
    std::uint64_t nextOrder_ = 1;
    bool inFrame_ = false;
    FrameInput input_;
    Vector2 pointer_{0, 0};
    bool pointerSeen_ = false;

    std::vector<std::unique_ptr<Subsystem>> systems_;  // frame order
    std::map<std::type_index, Subsystem*> systemByType_;
    std::vector<std::shared_ptr<void>> kept_;
    std::map<std::type_index, void*> keptByType_;
    Engine* previous_ = nullptr;
    FrameRecorder* recorder_ = nullptr;
};

/// Shorthands as game code writes them.
inline void Destroy(GameObject* obj, float delay = 0) { Engine::current().Destroy(obj, delay); }
inline void Destroy(Component* c) { Engine::current().Destroy(c); }
inline GameObject& Instantiate(const Prefab& p, Transform* parent = nullptr) {
    return Engine::current().Instantiate(p, parent);
}

}  // namespace eng
