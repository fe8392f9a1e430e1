// Hook order, activation, destruction and absent references.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

using namespace eng;

namespace {

// The hooks write through this pointer, which is set only between SetUp and TearDown. Each engine
// here is local to a test body, so the hooks that run at its teardown still find a live trace.
std::vector<std::string>* g_trace = nullptr;

// Writes one "name:hook" entry for each lifecycle call, so a test can compare the whole order as a
// list of strings. Updates are left out unless logUpdates is set, as they would add an entry in
// every frame.
class Recorder : public Component {
    ENGINE_CLASS(Recorder)
public:
    explicit Recorder(std::string n) : tagName(std::move(n)) {}
    std::string tagName;
    // The name is read when the hook runs, not when the component is made, so a rename between two
    // hooks shows up in the trace.
    void log(const char* hook) { g_trace->push_back(tagName + ":" + hook); }
    void Awake() override { log("Awake"); }
    void OnEnable() override { log("OnEnable"); }
    void Start() override { log("Start"); }
    void Update() override {
        if (logUpdates) log("Update");
    }
    void OnDisable() override { log("OnDisable"); }
    void OnDestroy() override { log("OnDestroy"); }
    bool logUpdates = false;
};

// The name goes in through the constructor because Awake and OnEnable can run inside AddComponent,
// before the caller gets the reference back and could set a field.
Recorder& addRecorder(GameObject& go, std::string name) { return go.AddComponent<Recorder>(std::move(name)); }

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> trace;
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
};

}  // namespace

TEST_F(LifecycleTest, HookOrderCases) {
    struct Case {
        const char* name;
        std::function<void(Engine&)> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"scene load: every Awake/OnEnable before any Start",
         [](Engine& e) {
             e.RegisterScene("s", [](Engine& en) {
                 addRecorder(en.CreateGameObject("a"), "a");
                 addRecorder(en.CreateGameObject("b"), "b");
             });
             // Outside a frame the scene is built at once, which gives the four Awake and OnEnable
             // entries. Both Starts wait for the Step that follows.
             e.LoadScene(0);
             e.Step();
         },
         {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start"}},
        {"inactive object: Awake waits for first activation",
         [](Engine& e) {
             auto& go = e.CreateGameObject("x");
             // The object must be switched off before the component is added, otherwise Awake
             // would run at once. The "activate" marker then proves that the Step in between
             // logged nothing.
             go.SetActive(false);
             addRecorder(go, "x");
             e.Step();
             g_trace->push_back("activate");
             go.SetActive(true);
             e.Step();
         },
         {"activate", "x:Awake", "x:OnEnable", "x:Start"}},
        {"enable/disable fire on every change, not on repeats",
         [](Engine& e) {
             auto& go = e.CreateGameObject("x");
             addRecorder(go, "x");
             go.SetActive(false);
             // The repeat changes nothing, so the expected list holds a single OnDisable. There is
             // no Start in it because no frame is ever stepped.
             go.SetActive(false);
             go.SetActive(true);
         },
         {"x:Awake", "x:OnEnable", "x:OnDisable", "x:OnEnable"}},
        {"parent deactivation reaches children; a child off by itself stays quiet",
         [](Engine& e) {
             auto& p = e.CreateGameObject("p");
             auto& c1 = e.CreateGameObject("c1", &p.transform());
             auto& c2 = e.CreateGameObject("c2", &p.transform());
             addRecorder(c1, "c1");
             addRecorder(c2, "c2");
             c2.SetActive(false);
             // Drops the creation hooks and c2's own OnDisable, so that what remains comes from
             // the parent alone. As c2 keeps its own off switch, turning the parent on again does
             // not wake it.
             g_trace->clear();
             p.SetActive(false);
             p.SetActive(true);
         },
         {"c1:OnDisable", "c1:OnEnable"}},
        {"runtime object: Start comes at the next frame, after its creator set its fields",
         [](Engine& e) {
             // Creates its child in the middle of a frame, once only. The "spawned" and "frame"
             // markers show that Awake and OnEnable run inside the creating call, while Start
             // waits until the next Step.
             struct Spawner : Component {
                 void Update() override {
                     if (done) return;
                     done = true;
                     auto& r = addRecorder(gameObject().engine().CreateGameObject("child"), "child");
                     r.tagName = "late";  // set after creation hooks, before Start
                     g_trace->push_back("spawned");
                 }
                 bool done = false;
             };
             e.CreateGameObject("s").AddComponent<Spawner>();
             e.Step();
             g_trace->push_back("frame");
             e.Step();
         },
         {"child:Awake", "child:OnEnable", "spawned", "frame", "late:Start"}},
        {"destroy: disable then destroy at the end of the frame",
         [](Engine& e) {
             auto& go = e.CreateGameObject("x");
             addRecorder(go, "x");
             e.Step();
             struct Killer : Component {
                 GameObject* target = nullptr;
                 void Update() override {
                     // The marker is written straight after the request, so finding it ahead of
                     // OnDisable shows that Destroy only queues the object. Clearing the target
                     // afterwards keeps the request to one.
                     if (target) gameObject().engine().Destroy(target), g_trace->push_back("requested");
                     target = nullptr;
                 }
             };
             e.CreateGameObject("k").AddComponent<Killer>().target = &go;
             e.Step();
         },
         {"x:Awake", "x:OnEnable", "x:Start", "requested", "x:OnDisable", "x:OnDestroy"}},
        {"disabled component: Awake yes, OnEnable and Start only once enabled",
         [](Engine& e) {
             auto& go = e.CreateGameObject("x");
             go.SetActive(false);
             auto& r = addRecorder(go, "x");
             // The component is switched off while its object is still inactive, so activating the
             // object brings Awake alone. OnEnable and Start follow from the later setEnabled and
             // Step.
             r.setEnabled(false);
             go.SetActive(true);
             e.Step();
             r.setEnabled(true);
             e.Step();
         },
         {"x:Awake", "x:OnEnable", "x:Start"}},
    };
    for (const auto& c : cases) {
        trace.clear();
        {
            // The inner block ends the engine before the trace is read, so its teardown entries
            // are already at the tail when the comparison is made.
            Engine e;
            c.act(e);
        }
        // Engine teardown may add OnDisable/OnDestroy; compare the prefix the case is about.
        std::vector<std::string> got(trace.begin(), trace.begin() + std::min(trace.size(), c.expected.size()));
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrder) {
    Engine e;
    for (const char* n : {"first", "second", "third"}) addRecorder(e.CreateGameObject(n), n).logUpdates = true;
    e.Step();
    // The first Step also holds Awake, OnEnable and Start. Clearing after it leaves a second frame
    // that contains updates and nothing else.
    trace.clear();
    e.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"first:Update", "second:Update", "third:Update"}));
}

TEST_F(LifecycleTest, DestroyedReferencesReadAbsentEverywhere) {
    Engine e;
    auto& go = e.CreateGameObject("box");
    auto& child = e.CreateGameObject("lid", &go.transform());
    auto& rec = addRecorder(child, "lid");
    Ref<GameObject> field(go);
    std::vector<Ref<Recorder>> list{Ref<Recorder>(rec)};
    // A reference made from another one of a derived type has to follow the same object, so it
    // must turn absent together with list[0].
    Ref<Component> asBase(list[0]);
    // Only the parent is named here, yet the references to the recorder on its child must turn
    // absent too, since destroying an object takes its children along.
    e.Destroy(&go);
    e.Destroy(&go);  // a double destroy is harmless
    EXPECT_TRUE(field) << "destruction takes effect at the end of the frame";
    e.Step();
    EXPECT_FALSE(field);
    EXPECT_EQ(list.size(), 1u) << "lists keep their entries";
    EXPECT_FALSE(list[0]);
    EXPECT_TRUE(list[0] == nullptr);
    EXPECT_FALSE(asBase);
    // Using an absent reference throws instead of reading freed memory, so a forgotten check shows
    // up as an error at the place of use.
    EXPECT_THROW((void)field->name, MissingReferenceError);
    EXPECT_EQ(e.Find("box"), nullptr);
    EXPECT_EQ(e.FindObjectOfType<Recorder>(), nullptr);
}

namespace {
// The static instance outlives every engine and scene. It is a Ref and not a bare pointer, so it
// reads absent once its object is gone, until the next Awake replaces it.
class Single : public Component {
    ENGINE_CLASS(Single)
public:
    static inline Ref<Single> instance;
    void Awake() override { instance = this; }
};
}  // namespace

TEST_F(LifecycleTest, SingleInstanceReadsAbsentAfterItsSceneUnloads) {
    Engine e;
    e.RegisterScene("one", [](Engine& en) { en.CreateGameObject("hub").AddComponent<Single>(); });
    e.RegisterScene("two", [](Engine& en) { en.CreateGameObject("hub2").AddComponent<Single>(); });
    e.LoadScene("one");
    // A copy is needed because the second scene's Awake overwrites the static instance. Without it
    // nothing would be left to show that the old reference went absent.
    Ref<Single> first = Single::instance;
    ASSERT_TRUE(first);
    // No Step follows: a load asked for outside a frame, with nothing holding it back, has
    // unloaded the old scene and built the new one by the time the call returns.
    e.LoadScene(1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(Single::instance);
    EXPECT_EQ(Single::instance->gameObject().name, "hub2");
    EXPECT_EQ(e.activeSceneName(), "two");
    EXPECT_EQ(e.activeSceneIndex(), 1);
}

TEST_F(LifecycleTest, SceneLoadDuringFrameHappensAtItsEndAndKeepsSurvivors) {
    Engine e;
    e.RegisterScene("a", [](Engine& en) {
        auto& keep = en.CreateGameObject("keeper");
        en.DontDestroyOnLoad(keep);
        en.CreateGameObject("local");
    });
    e.RegisterScene("b", [](Engine& en) { en.CreateGameObject("fresh"); });
    e.LoadScene(0);
    struct Loader : Component {
        void Update() override {
            gameObject().engine().LoadScene("b");
            // The object is looked up right after the request, in the same Update. Finding it
            // shows that the old scene stays whole until the frame ends.
            sawLocalAfterRequest = gameObject().engine().Find("local") != nullptr;
        }
        bool sawLocalAfterRequest = false;
    };
    // The loader sits on the object that survives the load, so the reference to it can still be
    // read after the Step.
    auto& loader = e.Find("keeper")->AddComponent<Loader>();
    e.Step();
    EXPECT_TRUE(loader.sawLocalAfterRequest);
    EXPECT_EQ(e.activeSceneName(), "b");
    EXPECT_NE(e.Find("keeper"), nullptr);
    EXPECT_EQ(e.Find("local"), nullptr);
    EXPECT_NE(e.Find("fresh"), nullptr);
}

TEST_F(LifecycleTest, ASceneAskingForTheNextWhileItIsMadeGetsOneFrameFirst) {
    struct MovesOn : Component {
        void Awake() override {
            auto& e = gameObject().engine();
            // The active index must already name the scene being made while its Awake hooks run.
            // Here it is 0, so the request goes to scene 1.
            e.LoadScene(e.activeSceneIndex() + 1);
        }
    };
    Engine e;
    e.RegisterScene("first", [](Engine& en) { en.CreateGameObject("starter").AddComponent<MovesOn>(); });
    e.RegisterScene("second", [](Engine& en) { en.CreateGameObject("second"); });
    e.LoadScene(0);  // outside a frame: the request made from its creation step waits
    EXPECT_EQ(e.activeSceneName(), "first");
    EXPECT_NE(e.Find("starter"), nullptr);
    EXPECT_TRUE(e.sceneLoadPending());
    e.Step();
    EXPECT_EQ(e.activeSceneName(), "second");
    EXPECT_FALSE(e.sceneLoadPending());
    // The second Step shows that the request was used up by the first, so nothing loads again.
    e.Step();
    EXPECT_EQ(e.activeSceneName(), "second");
}

TEST_F(LifecycleTest, ASceneLoadAskedForUnderAHoldWaitsForTheNextFrame) {
    Engine e;
    e.RegisterScene("a", [](Engine& en) { en.CreateGameObject("inA"); });
    e.RegisterScene("b", [](Engine& en) { en.CreateGameObject("inB"); });
    e.LoadScene("a");
    {
        // Outside a frame LoadScene would normally act at once. While the hold lives, the request
        // is only noted, and the end of the hold does not run it either: scene a stays active
        // until the next Step.
        const Engine::SceneLoadHold hold(e);
        e.LoadScene("b");
        EXPECT_NE(e.Find("inA"), nullptr);
    }
    EXPECT_EQ(e.activeSceneName(), "a");
    e.Step();
    EXPECT_EQ(e.activeSceneName(), "b");
}

TEST_F(LifecycleTest, AScenesIdsComeFromItsBlockWhereverItStandsInTheOrder) {
    Engine e;
    // The three scenes share one builder, so a difference between their ids can come only from how
    // each scene was registered.
    auto two = [](Engine& en) {
        en.CreateGameObject("a");
        en.CreateGameObject("b");
    };
    // The last argument is the scene's id block: block 2 starts at 2 * 1000000 + 1 = 2000001. It
    // leaves the order alone, so store keeps index 2 although its block is 1.
    e.RegisterScene("start", two, 2);
    e.RegisterScene("plain", two);
    e.RegisterScene("store", two, 1);
    EXPECT_EQ(e.sceneIndex("store"), 2);
    EXPECT_EQ(e.sceneIndex("nowhere"), -1);
    EXPECT_EQ(e.sceneName(1), "plain");
    // Start and plain both begin at 2000001. Their objects never meet, because each load replaces
    // the scene before it.
    const std::pair<const char*, int> cases[] = {{"store", 1000001}, {"start", 2000001}, {"plain", 2000001}};
    for (const auto& [scene, first] : cases) {
        e.LoadScene(scene);
        EXPECT_EQ(e.Find("a")->id(), first) << scene;
        EXPECT_EQ(e.Find("b")->id(), first + 1) << scene;
    }
}

TEST_F(LifecycleTest, SceneLoadsAskedWhileBuildingOrFromAWidgetWaitForTheFrameEnd) {
    Engine e;
    // The first scene asks for the next one while it is being built.
    e.RegisterScene("first", [](Engine& en) {
        en.CreateGameObject("splash");
        en.LoadScene("menu");
    });
    e.RegisterScene("menu", [](Engine& en) {
        auto& canvas = en.CreateGameObject("canvas");
        canvas.AddComponent<Canvas>();
        auto& rt = CreateWidget(en, "back", &canvas.transform());
        rt.sizeDelta = {200, 200};
        rt.gameObject().AddComponent<Image>();
        // The handler keeps a reference to the engine, which is valid as long as the button
        // because the engine owns the scene the button is in.
        rt.gameObject().AddComponent<Button>().onClick.AddPersistent(nullptr, [&en] { en.LoadScene("first"); });
    });
    e.LoadScene(0);
    EXPECT_EQ(e.activeSceneName(), "first");
    EXPECT_TRUE(e.sceneLoadPending());
    e.Step();
    EXPECT_EQ(e.activeSceneName(), "menu");
    EXPECT_EQ(e.Find("splash"), nullptr);

    // A tap outside a frame (the simulator's) loads at the end of the next frame.
    const auto r = e.system<UISystem>().TapWidget("back");
    EXPECT_EQ(r.reach, UISystem::Reach::Reached);
    EXPECT_EQ(e.activeSceneName(), "menu");
    EXPECT_NE(e.Find("back"), nullptr);
    e.Step();
    // Building this scene asks for the menu again, so it is active for the moment only and one
    // more Step would bring the menu back.
    EXPECT_EQ(e.activeSceneName(), "first");
}

TEST_F(LifecycleTest, TemplatesKeepTheirExactNameAndPrototypesStayOutOfPlay) {
    Engine e;
    auto& milk = e.RegisterTemplate("Milk", [](GameObject& root) {
        // The builder sets another name on purpose: instances must carry the name the template was
        // registered under, whatever the builder wrote.
        root.name = "Milk(Clone)";
        addRecorder(root, "milk");
        root.engine().CreateGameObject("cap", &root.transform());
    });
    auto& parent = e.CreateGameObject("shelf");
    GameObject& a = e.Instantiate(milk, &parent.transform());
    GameObject& b = e.Instantiate(milk);
    EXPECT_EQ(a.name, "Milk");
    EXPECT_EQ(b.name, "Milk");
    EXPECT_EQ(a.transform().parent(), &parent.transform());
    EXPECT_EQ(a.transform().childCount(), 1);
    EXPECT_NE(milk.GetComponent<Recorder>(), nullptr) << "the template's components can be read";
    EXPECT_EQ(e.FindObjectsOfType<Recorder>().size(), 2u) << "the prototype is never listed";
    int awakes = 0;
    for (auto& t : trace) awakes += t == "milk:Awake";
    // The builder also put a recorder on the prototype, so three recorders exist. Two Awakes show
    // that the prototype's hooks never ran.
    EXPECT_EQ(awakes, 2);
}

TEST_F(LifecycleTest, AuthoredIdsAreStableAndRuntimeIdsNeverMeetThem) {
    // Each run builds its own engine from nothing, so equal lists mean that the ids depend on the
    // order of creation alone and not on anything kept between engines.
    auto run = [] {
        Engine e;
        e.RegisterScene("store", [](Engine& en) {
            for (int i = 0; i < 5; ++i) en.CreateGameObject("rack" + std::to_string(i));
        });
        e.CreateGameObject("before");
        e.LoadScene(0);
        std::vector<int> ids;
        for (auto& o : e.objects()) ids.push_back(o->id());
        ids.push_back(e.CreateGameObject("runtime").id());
        return ids;
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first, second);
    std::set<int> unique(first.begin(), first.end());
    EXPECT_EQ(unique.size(), first.size());
    for (std::size_t i = 1; i + 1 < first.size(); ++i) EXPECT_GT(first[i], 0);
    // The last id belongs to the object made after the load. Runtime ids are negative and authored
    // ones positive, so the two ranges cannot meet however many objects are made.
    EXPECT_LT(first.back(), 0);
}

TEST_F(LifecycleTest, FindersSeeActiveObjectsInCreationOrder) {
    Engine e;
    auto& a = e.CreateGameObject("a");
    a.tag = "NPC";
    auto& b = e.CreateGameObject("b");
    b.tag = "NPC";
    auto& c = e.CreateGameObject("c");
    c.tag = "NPC";
    // The inactive object has the matching tag and sits between the other two, so the finder has
    // to skip it without disturbing the order of the rest.
    b.SetActive(false);
    auto found = e.FindGameObjectsWithTag("NPC");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], &a);
    EXPECT_EQ(found[1], &c);
    EXPECT_EQ(e.Find("b"), nullptr);
    EXPECT_EQ(e.FindWithTag("NPC"), &a);
}

namespace {
// Has no tie to Component. The value 7 serves as a probe: a pointer that missed the right part of
// the object would be unlikely to read it.
struct Scannable {
    virtual ~Scannable() = default;
    int code = 7;
};
class Base : public Component {
    ENGINE_CLASS(Base)
};
class Derived : public Base {
    ENGINE_CLASS(Derived)
};
// The interface comes first, so the component part sits at an offset inside the object.
class Tagged : public Scannable, public Component {
    ENGINE_CLASS(Tagged)
};
}  // namespace

// An object's components answer for their own class, their bases and their interfaces, the same
// however often and in whichever order the classes are asked.
TEST_F(LifecycleTest, ComponentsAreFoundByTheirClassBasesAndInterfaces) {
    Engine e;
    auto& plain = e.CreateGameObject("plain");
    Base& base = plain.AddComponent<Base>();
    auto& rich = e.CreateGameObject("rich");
    Tagged& tagged = rich.AddComponent<Tagged>();
    Derived& derived = rich.AddComponent<Derived>();
    // The second round repeats every question after all the others have been asked, so an answer
    // that depended on an earlier lookup would differ here.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(plain.GetComponent<Base>(), &base);
        EXPECT_EQ(plain.GetComponent<Derived>(), nullptr);
        EXPECT_EQ(plain.GetComponent<Scannable>(), nullptr);
        // There is no plain Base on this object, so its Derived has to answer for the base class.
        EXPECT_EQ(rich.GetComponent<Base>(), &derived);
        EXPECT_EQ(rich.GetComponent<Derived>(), &derived);
        EXPECT_EQ(rich.GetComponent<Tagged>(), &tagged);
        // The cast gives the address of the interface part, which differs from that of the
        // component part. The check is an ASSERT because the next line reads through the pointer.
        ASSERT_EQ(rich.GetComponent<Scannable>(), static_cast<Scannable*>(&tagged));
        EXPECT_EQ(rich.GetComponent<Scannable>()->code, 7);
        EXPECT_EQ(rich.GetComponents<Component>().size(), 2u);
        EXPECT_EQ(e.FindObjectsOfType<Base>(), (std::vector<Base*>{&base, &derived}));
    }
}

TEST_F(LifecycleTest, DestroyInsideHooksIsSafe) {
    Engine e;
    // Asks for its own destruction twice from inside its Update, and creates a new object while it
    // is being destroyed. The engine's object list therefore changes while the engine is working
    // through it.
    struct SelfDestruct : Component {
        void Update() override {
            gameObject().engine().Destroy(&gameObject());
            gameObject().engine().Destroy(&gameObject());
        }
        void OnDestroy() override { gameObject().engine().CreateGameObject("debris"); }
    };
    for (int i = 0; i < 10; ++i) e.CreateGameObject("x").AddComponent<SelfDestruct>();
    e.Step();
    e.Step();
    EXPECT_EQ(e.Find("x"), nullptr);
    // The debris keeps the default tag. Ten pieces from ten objects mean that OnDestroy ran once
    // for each, despite the doubled request; running it twice would leave twenty.
    EXPECT_EQ(e.FindGameObjectsWithTag("Untagged").size(), 10u);
}
