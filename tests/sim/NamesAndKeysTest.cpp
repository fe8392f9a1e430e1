// What a script can name (`names`), and keys: only those the game knows, a bound one pressing
// the first shown of its HUD buttons.
#include <gtest/gtest.h>

#include <sstream>

#include "sim/GameKeys.h"
#include "sim/Simulator.h"
#include "platform/ui/Button.h"
#include "support/WidgetTestUtil.h"

using namespace eng;
using namespace widgettest;

namespace {

// Builds a small shop scene and drives it with script lines to test what `names` lists and what
// `key` presses. ShopSim owns the simulator and hands it shopScene, which registers an asset and
// the scene's widgets and components. Button listeners and a per-frame watch write into one shared
// Presses, which the key test reads back, while the names test compares the printed output. The
// component types exist only to give `names` some reflected methods to list.
class Clerk : public Component {
    ENGINE_CLASS(Clerk)
public:
    int Count() const { return 1; }
    void Greet(std::string) {}
    static void Reflect(MethodTable& t) {
        t.add("Count", &Clerk::Count);
        t.add("Greet", &Clerk::Greet);
    }
};

class Till : public Component {
    ENGINE_CLASS(Till)
public:
    void Open() {}
    static void Reflect(MethodTable& t) { t.add("Open", &Till::Open); }
};

// An Object and not a Component: it hangs on no game object and is reached by its asset name,
// which is why the list shows Books.Total and not Ledger.Total.
class Ledger : public Object {
    ENGINE_CLASS(Ledger)
public:
    float Total() const { return 0; }
    static void Reflect(MethodTable& t) { t.add("Total", &Ledger::Total); }
};

struct Presses {
    std::vector<std::string> heard;
    std::vector<std::string> keys;  // key downs the frames saw
};

// Two HUD buttons that the F key presses, the first shown of them; a watch for key downs.
void shopScene(Engine& engine, Presses& p, Ledger& ledger) {
    // The engine gets a pointer to the caller's ledger, so the ledger has to outlive it.
    engine.RegisterAsset("Books", &ledger);
    engine.RegisterScene("Shop", [&p](Engine& e) {
        e.system<UISystem>();
        auto& hud = makeCanvas(e, "hud");
        float x = 10;
        for (const char* name : {"_openBoxButton", "_closeBoxButton"}) {
            auto& b = box(e, name, hud.transform(), {x, 10}, {40, 40}).gameObject().AddComponent<Button>();
            x += 50;
            // The name is captured as a pointer, which stays good after the loop because it points
            // to a string literal.
            b.onClick.AddListener([&p, name] { p.heard.push_back(name); });
        }
        // Names that the list must leave out: two widgets called "twin", which one name cannot
        // tell apart, and "a/b" with its slash. "two words" stays in, but quoted.
        box(e, "twin", hud.transform(), {100, 10}, {5, 5});
        box(e, "twin", hud.transform(), {110, 10}, {5, 5});
        box(e, "two words", hud.transform(), {120, 10}, {5, 5});
        box(e, "a/b", hud.transform(), {130, 10}, {5, 5});
        struct Watch : Component {
            Presses* p = nullptr;
            void Update() override {
                for (const auto& k : Input::frame().keysDown) p->keys.push_back(k);
            }
        };
        e.CreateGameObject("watch").AddComponent<Watch>().p = &p;
        // Two clerks make the bare type name ambiguous, so their calls are listed with @ID; the
        // single till goes by its type alone.
        e.CreateGameObject("clerk1").AddComponent<Clerk>();
        e.CreateGameObject("clerk2").AddComponent<Clerk>();
        e.CreateGameObject("till").AddComponent<Till>();
    });
}

// The order of the members matters: the simulator's set-up and output refer to the presses, the
// ledger and the streams, so these are built before it and destroyed after it.
struct ShopSim {
    Presses presses;
    Ledger ledger;
    std::ostringstream out, err;
    sim::Simulator sim{{}, [this](Engine& e) { shopScene(e, presses, ledger); }, out, err};
    ShopSim() { sim.start(); }
    bool run(const std::string& line) { return sim.runLine(line, 1); }
};

}  // namespace

TEST(NamesTest, WidgetsCallsAndKeysEachSortedInTheirGroup) {
    ShopSim s;
    ASSERT_TRUE(s.run("names")) << s.err.str();
    const int c1 = s.sim.engine().Find("clerk1")->id(), c2 = s.sim.engine().Find("clerk2")->id();
    // Widgets are sorted as printed: the quote mark comes before the underscore, and that before
    // letters, so "two words" leads although its first letter comes after hud's.
    std::vector<std::string> want = {
        "widget \"two words\"", "widget _closeBoxButton", "widget _openBoxButton", "widget hud",
        "call Books.Total",     "call Clerk@" + std::to_string(c1) + ".Count",
        "call Clerk@" + std::to_string(c1) + ".Greet", "call Clerk@" + std::to_string(c2) + ".Count",
        "call Clerk@" + std::to_string(c2) + ".Greet", "call Till.Open",
    };
    // The keys are expected in the order of the game's own key table.
    for (const auto& k : sim::gameKeys()) want.push_back(std::string("key ") + k.name);
    std::string expected = std::to_string(want.size()) + "\n";
    for (const auto& w : want) expected += w + "\n";
    EXPECT_EQ(s.out.str(), expected);

    // Every listed name works in the command it is for.
    std::istringstream lines(s.out.str());
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        const auto space = line.find(' ');
        // Splits at the first space only, so a quoted name with a space in it stays whole and goes
        // into the command with its quotes.
        const std::string kind = line.substr(0, space), name = line.substr(space + 1);
        std::string command = kind == "widget" ? "shown " + name : kind == "key" ? "key " + name : line;
        // Greet takes a string, so its call needs an argument to succeed.
        if (name.ends_with(".Greet")) command += " hello";
        EXPECT_TRUE(s.run(command)) << command << ": " << s.err.str();
    }
}

TEST(KeysTest, OnlyKnownKeysAndABoundKeyPressesItsFirstShownButton) {
    ShopSim s;
    s.run("frames 1");
    struct Step {
        std::string line;
        std::function<void(Engine&)> before;
        bool ok;
        std::vector<std::string> heard;
    };
    auto hide = [](const char* name) { return [name](Engine& e) { e.system<UISystem>().Find(name)->SetActive(false); }; };
    // The steps build on each other, as a hidden button stays hidden. With both shown F presses
    // the open button; once that is hidden, a small f presses the close button; with both hidden F
    // presses nothing but is still accepted. The unknown z and the empty name are refused.
    const std::vector<Step> steps = {
        {"key F", {}, true, {"_openBoxButton"}},
        {"key f", hide("_openBoxButton"), true, {"_closeBoxButton"}},
        {"key F", hide("_closeBoxButton"), true, {}},
        {"key W", {}, true, {}},
        {"key z", {}, false, {}},
        {"key \"\"", {}, false, {}},
    };
    std::vector<std::string> keys;
    for (const auto& step : steps) {
        if (step.before) step.before(s.sim.engine());
        s.presses.heard.clear();
        EXPECT_EQ(s.run(step.line), step.ok) << step.line;
        EXPECT_EQ(s.presses.heard, step.heard) << step.line;
        // Dropping the four characters of "key " leaves the key's name. Only accepted lines count,
        // so the frames should have seen f, f, f, w, one key down for each.
        if (step.ok) keys.push_back(step.line.substr(4) == "W" ? "w" : "f");
    }
    EXPECT_EQ(s.presses.keys, keys) << "each known key arrived as its frame's key down, lower case";
    // Compares addresses, so the lookup must return the table's own entry and not an equal copy.
    for (const auto& k : sim::gameKeys()) EXPECT_EQ(sim::findGameKey(k.name), &k);
}
