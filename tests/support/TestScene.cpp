/*
 * Builds a scene of known values and placements for scripts to call, read and tap. Registration
 * hands the engine a crate template, an animator controller and a callback, and the scene's
 * objects come into being when that callback runs. The component classes expose their calls and
 * fields by name through Reflect, so a member left out there is not registered. The callback
 * creates the crates, the counter and the animator before the specimen, because the specimen's
 * references point at them. Positions and start values are test data: moving a crate can change
 * which object a tap reaches.
 */
#include "support/TestScene.h"

#include <map>
#include <optional>
#include <set>
#include <variant>

#include "platform/animation/Animator.h"
#include "platform/core/EnumName.h"
#include "platform/core/Event.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/WidgetTestUtil.h"

namespace sim {

using namespace eng;

namespace {
// Counts its frames and answers a few calls, so scripts have something to talk to.
class Counter : public Component {
    ENGINE_CLASS(Counter)
public:
    int frames = 0;
    void Update() override { ++frames; }
    int Frames() const { return frames; }
    // Divides as float, so an odd argument keeps its fraction: 3 gives 1.5.
    float Half(float v) { return v / 2; }
    void Remember(std::string key, int value) { PlayerPrefs::SetInt(key, value); }
    // The frame count is registered as a call, not as a field; TapCounter does the reverse and
    // registers its data directly.
    static void Reflect(MethodTable& t) {
        t.add("Frames", &Counter::Frames);
        t.add("Half", &Counter::Half);
        t.add("Remember", &Counter::Remember);
    }
};

// Counts the taps its object's collider gets, and the frame of the last one.
class TapCounter : public Component {
    ENGINE_CLASS(TapCounter)
public:
    int taps = 0;
    // Stays -1 until the first tap, which tells "not tapped yet" apart from a real frame number.
    long lastFrame = -1;
    void OnMouseDown() override {
        ++taps;
        // Two taps in one frame raise taps by 2 but leave the same number here.
        lastFrame = long(Engine::current().clock().frameCount);
    }
    static void Reflect(MethodTable& m) {
        m.field("taps", &TapCounter::taps);
        m.field("lastFrame", &TapCounter::lastFrame);
    }
};

enum class Mood { calm = 0, cross = 1 };
constexpr std::string_view EnumName(Mood m) { return EnumNameIn(m, {"calm", "cross"}); }
// Has no EnumName overload, unlike Mood, so it covers an enum whose values come without names.
enum class Plain { first, second };

// A plain struct, not a Component: it supplies its own kClassName and Reflect instead of using
// ENGINE_CLASS.
struct Tag {
    std::string text;
    int count = 0;
    static constexpr const char* kClassName = "Tag";
    static void Reflect(MethodTable& m) {
        m.field("text", &Tag::text);
        m.field("count", &Tag::count);
    }
};

// A field of every kind `get` reads, and methods that take and return templates and objects.
class Specimen : public Component {
    ENGINE_CLASS(Specimen)
public:
    int whole = -7;
    // Neither type holds 0.1 exactly. This float widened to double is about 0.10000000149, so the
    // two fields differ although both are written as 0.1.
    float ratio = 0.1f;
    double precise = 0.1;
    bool flag = true;
    std::string words = "two words";
    Mood mood = Mood::cross;
    // An enum class has int beneath it, so 7 is a valid value even though no enumerator or name
    // matches it.
    Mood odd = Mood(7);
    Plain plain = Plain::second;
    Vector3 spot{1.5f, -2, 0.25f};
    Quaternion turn = QuaternionEuler({0, 180, 0});
    Color tint{1, 0.5f, 0, 1};
    Ref<GameObject> partner;
    Ref<Component> counter;
    Ref<GameObject> nobody;
    const Prefab* kind = nullptr;
    Ref<Animator> anim;
    std::vector<int> numbers{3, 1, 2};
    std::vector<Ref<GameObject>> crowd;
    // A set iterates in sorted order, so this reads a, b, while numbers above keeps its written
    // order 3, 1, 2.
    std::set<std::string> names{"b", "a"};
    std::map<std::string, float> prices{{"Tea", 2.f}, {"Milk", 1.25f}};
    // Integer keys sort by value, 2 before 10; as text "10" would come first.
    std::map<int, std::string> byNumber{{2, "two"}, {10, "ten"}};
    Tag tag{"sale", 2};
    std::vector<Tag> tags{{"a", 1}, {"b c", 2}};
    Tag* noTag = nullptr;
    // Starts empty, which is different from holding 0.
    std::optional<int> maybe;
    std::variant<int, std::string> either = std::string("text");
    Event<> changed;

    std::string TemplateName(const Prefab* p) const { return p->name; }
    int IdOf(GameObject& go) const { return go.id(); }
    int TapsOf(Ref<TapCounter> t) const { return t->taps; }
    // Uses t without a check, so it must point at a live component. For the object "crate" and 3
    // the result is "crate 3".
    std::string Named(TapCounter* t, int n) const { return t->gameObject().name + " " + std::to_string(n); }
    const Prefab* Kind() const { return kind; }
    Ref<GameObject> Partner() const { return partner; }
    Vector3 Spot() const { return spot; }
    Mood GetMood() const { return mood; }
    std::vector<int> Numbers() const { return numbers; }

    static void Reflect(MethodTable& m) {
        m.add("TemplateName", &Specimen::TemplateName);
        m.add("IdOf", &Specimen::IdOf);
        m.add("TapsOf", &Specimen::TapsOf);
        m.add("Named", &Specimen::Named);
        m.add("Kind", &Specimen::Kind);
        m.add("Partner", &Specimen::Partner);
        m.add("Spot", &Specimen::Spot);
        m.add("GetMood", &Specimen::GetMood);
        m.add("Numbers", &Specimen::Numbers);
        m.field("whole", &Specimen::whole);
        m.field("ratio", &Specimen::ratio);
        m.field("precise", &Specimen::precise);
        m.field("flag", &Specimen::flag);
        m.field("words", &Specimen::words);
        m.field("mood", &Specimen::mood);
        m.field("odd", &Specimen::odd);
        m.field("plain", &Specimen::plain);
        m.field("spot", &Specimen::spot);
        m.field("turn", &Specimen::turn);
        m.field("tint", &Specimen::tint);
        m.field("partner", &Specimen::partner);
        m.field("counter", &Specimen::counter);
        m.field("nobody", &Specimen::nobody);
        m.field("kind", &Specimen::kind);
        m.field("anim", &Specimen::anim);
        m.field("numbers", &Specimen::numbers);
        m.field("crowd", &Specimen::crowd);
        m.field("names", &Specimen::names);
        m.field("prices", &Specimen::prices);
        m.field("byNumber", &Specimen::byNumber);
        m.field("tag", &Specimen::tag);
        m.field("tags", &Specimen::tags);
        m.field("noTag", &Specimen::noTag);
        m.field("maybe", &Specimen::maybe);
        m.field("either", &Specimen::either);
        m.field("changed", &Specimen::changed);
        // Bound to a getter instead of a data member, so the size is computed from crowd and no
        // stored count can go stale. The getter can stay private because Reflect is a member too.
        m.property("crowdSize", &Specimen::CrowdSize);
    }

private:
    int CrowdSize() const { return int(crowd.size()); }
};

// Puts the collider and the TapCounter on the same object, since the counter hears only its own
// object's taps. Returns the object so that a caller can turn it, switch it off or change its
// layer.
GameObject& crate(Engine& e, const char* name, Vector3 at) {
    GameObject& go = e.CreateGameObject(name);
    go.transform().setPosition(at);
    go.AddComponent<BoxCollider>();
    go.AddComponent<TapCounter>();
    return go;
}

void fillController(AnimatorController& c) {
    using PT = AnimatorParameterType;
    c.name = "Dancer";
    // The third value is the float default and the fourth the int default, so Steps must write a 0
    // before its 3.
    c.parameters = {{"Speed", PT::Float, 0.5f}, {"Walking", PT::Bool}, {"Steps", PT::Int, 0, 3}, {"Jump", PT::Trigger}};
    c.states = {{"Idle"}, {"Walk"}};
    // The only transition: Walking set to true leads from Idle to Walk, and clearing it again does
    // not lead back.
    c.transitions = {{"Idle", "Walk", {{AnimatorCondition::Mode::If, "Walking"}}}};
}
}  // namespace

void registerTestScene(Engine& engine) {
    engine.RegisterTemplate("Crate", [](GameObject& root) {
        root.AddComponent<BoxCollider>();
        root.AddComponent<TapCounter>();
    });
    // The engine takes ownership because the scene callback captures the controller by reference
    // and runs after this function has returned; a local controller would be gone by then.
    auto& controller = engine.keep(std::make_unique<AnimatorController>());
    fillController(controller);
    engine.RegisterScene("TestScene", [&controller](Engine& e) {
        auto& counter = e.CreateGameObject("counter").AddComponent<Counter>();
        e.CreateGameObject("marker").transform().setPosition({1.5f, 0, -2});

        // A camera at the origin looking along +z, and colliders around its view.
        e.CreateGameObject("camera").AddComponent<Camera>();
        GameObject& first = crate(e, "crate", {0, 0, 5});
        GameObject& second = crate(e, "crate2", {1.5f, 0, 5});
        crate(e, "hidden", {0, 0, 10});  // straight behind crate
        crate(e, "behind", {0, 0, -5});
        // Ten units sideways for each unit of depth, far outside the camera's view.
        crate(e, "aside", {50, 0, 5});
        // Only the collider is disabled; the object and its TapCounter stay active, unlike
        // "sleeping" below, where the whole object is inactive.
        crate(e, "switchedOff", {-1.5f, 0, 5}).GetComponent<BoxCollider>()->setEnabled(false);
        crate(e, "sleeping", {-1.5f, 1.5f, 5}).SetActive(false);
        // Has no collider, so a ray towards it finds nothing to hit.
        e.CreateGameObject("bare").transform().setPosition({0, 1.5f, 5});
        crate(e, "underPanel", {1.5f, 1.5f, 5});  // at pixel 827 173 of 1280x720, under the panel
        crate(e, "turned", {0, -1.5f, 5}).transform().setRotation(QuaternionEuler({0, 180, 0}));
        crate(e, "ghost", {-1.5f, -1.5f, 5}).layer = LayerMask::IgnoreRaycast;

        auto& hud = widgettest::makeCanvas(e, "hud");
        // Keeps one canvas unit to a pixel, so the panel covers x 780 to 880 and y 130 to 230.
        // That takes in underPanel's pixel 827 173; another scale mode could move the panel off
        // it.
        hud.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
        widgettest::box(e, "panel", hud.transform(), {780, 130}, {100, 100});

        // A price tag: a text on a world-space board.
        GameObject& board = e.CreateGameObject("priceTag");
        board.transform().setPosition({0, 1, 4});
        board.AddComponent<RectTransform>().sizeDelta = {100, 40};
        board.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
        CreateWidget(e, "priceText", &board.transform()).gameObject().AddComponent<Text>().text = "$1.25";

        GameObject& dancer = e.CreateGameObject("dancer");
        auto& anim = dancer.AddComponent<Animator>();
        anim.runtimeAnimatorController = &controller;

        auto& s = e.CreateGameObject("specimen").AddComponent<Specimen>();
        s.partner = &first;
        s.counter = &counter;
        // The lookup relies on the Crate template having been registered above, before the scene
        // can run.
        s.kind = e.FindTemplate("Crate");
        s.anim = &anim;
        // The null entry is deliberate data: crowdSize counts it and gives 3, though only two
        // crates are there.
        s.crowd = {&first, &second, nullptr};
    });
}

}  // namespace sim
