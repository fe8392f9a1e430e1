// Script commands on scene objects against the test scene: find, objects, get along paths of
// every kind of field, call with templates and objects, text of any object, rot, and tapobj
// with each reason a tap would not reach its collider.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/core/MathTypes.h"
#include "sim/Simulator.h"
#include "support/TestScene.h"

namespace {

// Runs script lines one at a time against a started simulator and hands back what each printed.
// The streams are declared before sim because members are built in that order: the simulator is
// given both on construction, and they outlive it on destruction.
struct TestSim {
    std::ostringstream out, err;
    sim::Simulator sim;
    // A test may pass its own setup to register more scenes; otherwise it gets the plain test
    // scene. The simulator is started here, so a test can look up ids right after construction.
    explicit TestSim(sim::GameSetup setup = sim::registerTestScene) : sim({}, std::move(setup), out, err) {
        sim.start();
    }
    /// What a line printed (without the last newline), or "error: " and its error line's reason.
    std::string run(const std::string& line) {
        // Both streams are emptied first, so the result holds the output of this one line and
        // nothing left by an earlier one.
        out.str("");
        err.str("");
        const bool ok = sim.runLine(line, 1);
        // A failed line returns its error text alone; whatever it printed to out before failing is
        // dropped.
        std::string printed = ok ? out.str() : err.str();
        while (!printed.empty() && printed.back() == '\n') printed.pop_back();
        if (!ok) {
            const std::string head = "error: line 1: ";
            if (printed.starts_with(head)) printed = "error: " + printed.substr(head.size());
        }
        return printed;
    }
    /// "@ID" of a live object by name, active or not.
    std::string id(const std::string& name) {
        // Walks the whole object list because the scene holds inactive objects such as 'sleeping',
        // which the find command reports as absent. The first live object with the name wins, so
        // names used in tests should be unique.
        for (const auto& o : sim.engine().objects())
            if (o->alive() && o->name == name) return "@" + std::to_string(o->id());
        // Marks the test failed but lets it run on, so the line goes ahead with "@0" in place of
        // the id.
        ADD_FAILURE() << "no object " << name;
        return "@0";
    }
    /// Replaces every <name> in a line with the object's "@ID", and <#name> with its id.
    std::string with(std::string line) {
        // The loop has no step of its own: each pass replaces the first '<' left, and it ends when
        // none is found. Each '<' therefore needs its '>', and neither a script line nor an
        // expected text can hold a '<' meant literally.
        for (std::size_t open; (open = line.find('<')) != std::string::npos;) {
            const std::size_t close = line.find('>', open);
            // The flag also counts as 0 or 1 in the arithmetic below. For "<#crate>" it is 1: the
            // name starts one character later, and substr(1) drops the "@" from "@7", leaving "7".
            // For "<crate>" it is 0 and "@7" stays whole.
            const bool bare = line[open + 1] == '#';
            const std::string name = line.substr(open + 1 + bare, close - open - 1 - bare);
            line.replace(open, close - open + 1, id(name).substr(bare));
        }
        return line;
    }
};

struct Case {
    std::string line;      // <name> stands for the object's @ID, <#name> for its id
    std::string expected;  // and here
};

// All cases share one simulator and run in order, so a line that changes state affects those after
// it. A mismatch is reported with its script line and the rest still run. The expected text goes
// through the same replacement as the line, so no test depends on actual id numbers.
void runCases(TestSim& s, const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(s.run(s.with(c.line)), s.with(c.expected)) << c.line;
}

}  // namespace

// The objects command prints a count, then one line for each object with its id, its name and 1 or
// 0 for active. 'sleeping' is therefore listed with 0, although find calls it absent. A class
// nobody has gives a count of 0, not an error.
TEST(ObjectCommandsTest, FindAndObjectsListInCreationOrder) {
    TestSim s;
    runCases(s, {
                    {"find crate", "<crate>"},
                    {"find sleeping", "absent"},  // inactive objects are not found
                    {"find nobody", "absent"},
                    {"find \"\"", "error: find: the object name is empty"},
                    {"find", "error: expected 1 argument, got 0; usage: find NAME"},
                    {"objects Camera", "1\n<camera> camera 1"},
                    {"objects Nothing", "0"},
                    {"objects TapCounter",
                     "10\n<crate> crate 1\n<crate2> crate2 1\n<hidden> hidden 1\n<behind> behind 1\n<aside> aside 1\n"
                     "<switchedOff> switchedOff 1\n<sleeping> sleeping 0\n<underPanel> underPanel 1\n"
                     "<turned> turned 1\n<ghost> ghost 1"},
                    {"objects", "error: expected 1 argument, got 0; usage: objects CLASS"},
                });
}

// Lists and maps print their size before their items: "3 3 1 2" is three numbers, 3, 1 and 2, and
// index 2, counted from zero, gives the last. Map entries print as key=value, and whole-number
// keys sort by value, since 2 comes before 10. An empty place in a list prints as absent yet still
// counts, so crowd has size 3. A template prints as its name, a live object or component as an
// @ID.
TEST(ObjectCommandsTest, GetPrintsEveryKindOfField) {
    TestSim s;
    runCases(s, {
                    {"get Specimen.whole", "-7"},
                    {"get Specimen.ratio", "0.1"},
                    {"get Specimen.precise", "0.1"},
                    {"get Specimen.flag", "true"},
                    {"get Specimen.words", "two words"},
                    {"get Specimen.mood", "cross"},
                    {"get Specimen.odd", "7"},    // a value without a name prints as its number
                    {"get Specimen.plain", "1"},  // an enum without names too
                    {"get Specimen.spot", "1.5 -2 0.25"},
                    {"get Specimen.spot.y", "-2"},
                    {"get Specimen.turn", "0 180 0"},
                    {"get Specimen.tint", "1 0.5 0 1"},
                    {"get Specimen.tint.g", "0.5"},
                    {"get Specimen.partner", "<crate>"},
                    {"get Specimen.counter", "<counter>"},
                    {"get Specimen.nobody", "absent"},
                    {"get Specimen.kind", "Crate"},
                    {"get Specimen.anim", "<dancer>"},
                    {"get Specimen.numbers", "3 3 1 2"},
                    {"get Specimen.numbers.2", "2"},
                    {"get Specimen.crowd", "3 <crate> <crate2> absent"},
                    {"get Specimen.crowd.1", "<crate2>"},
                    {"get Specimen.names", "2 a b"},
                    {"get Specimen.names.1", "b"},
                    {"get Specimen.prices", "2 Milk=1.25 Tea=2"},
                    {"get Specimen.prices.Tea", "2"},
                    {"get Specimen.byNumber", "2 2=two 10=ten"},
                    {"get Specimen.byNumber.10", "ten"},
                    {"get Specimen.tag", "{text=sale count=2}"},
                    {"get Specimen.tag.count", "2"},
                    {"get Specimen.tags", "2 {text=a count=1} {text=b c count=2}"},
                    {"get Specimen.tags.1.text", "b c"},
                    {"get Specimen.noTag", "absent"},
                    {"get Specimen.maybe", "absent"},
                    {"get Specimen.either", "text"},
                    {"get Specimen.changed", "0"},
                    {"get Specimen.crowdSize", "3"},
                    // Into referenced objects: a component's own fields, an object's components.
                    {"get Specimen.crowd.0.TapCounter.taps", "0"},
                    {"get Specimen.partner.TapCounter", "<crate>"},
                    {"get Specimen.kind.TapCounter.taps", "0"},  // a template's own components
                    {"get TapCounter@<#crate2>.lastFrame", "-1"},
                    // An animator: its parameters by name and its state.
                    {"get Specimen.anim.Speed", "0.5"},
                    {"get Specimen.anim.Walking", "false"},
                    {"get Specimen.anim.Steps", "3"},
                    {"get Specimen.anim.Jump", "false"},
                    {"get Specimen.anim.state", "Idle"},
                    {"get Animator.state", "Idle"},
                });
}

// Each message names the part of the path that was reached, then what stopped it: in
// crowd.2.TapCounter the fault is that Specimen.crowd.2 is absent. An index made of digits but too
// large, even 99999999999, is reported as beyond the list with its digits intact, while -1 and x
// are not indexes at all. A class name alone works as a target when one live object has it;
// TapCounter has several, so it needs an @ID.
TEST(ObjectCommandsTest, GetSaysWhatIsWrongWithAPath) {
    TestSim s;
    runCases(s, {
                    {"get Specimen.nope", "error: get: Specimen has no field 'nope'"},
                    {"get Specimen", "error: get: expected TARGET.FIELD, got 'Specimen'"},
                    {"get Specimen.", "error: get: expected TARGET.FIELD, got 'Specimen.'"},
                    {"get .whole", "error: get: expected TARGET.FIELD, got '.whole'"},
                    {"get Specimen..whole", "error: get: expected TARGET.FIELD, got 'Specimen..whole'"},
                    {"get Nobody.whole", "error: get: no live 'Nobody' and no asset of that name"},
                    {"get TapCounter.taps", "error: get: more than one live 'TapCounter'; use TapCounter@ID"},
                    {"get Specimen@<#crate>.whole", "error: get: object <#crate> has no 'Specimen'"},
                    {"get", "error: expected 1 argument, got 0; usage: get TARGET.FIELD[.PART...]"},
                    {"get Specimen.numbers.3", "error: get: Specimen.numbers: index 3 is beyond a list of 3"},
                    {"get Specimen.numbers.-1", "error: get: Specimen.numbers is a list of 3; '-1' is not an index"},
                    {"get Specimen.numbers.x", "error: get: Specimen.numbers is a list of 3; 'x' is not an index"},
                    {"get Specimen.numbers.99999999999",
                     "error: get: Specimen.numbers: index 99999999999 is beyond a list of 3"},
                    {"get Specimen.prices.Bread", "error: get: Specimen.prices has no key 'Bread'"},
                    {"get Specimen.whole.x", "error: get: Specimen.whole is a whole number; it has no field 'x'"},
                    {"get Specimen.words.0", "error: get: Specimen.words is a string; it has no field '0'"},
                    {"get Specimen.mood.x", "error: get: Specimen.mood is an enum; it has no field 'x'"},
                    {"get Specimen.spot.w", "error: get: Specimen.spot is a vector; it has no field 'w'"},
                    {"get Specimen.turn.x", "error: get: Specimen.turn is a rotation; it has no field 'x'"},
                    {"get Specimen.changed.x", "error: get: Specimen.changed is an event; it has no field 'x'"},
                    {"get Specimen.nobody.TapCounter", "error: get: Specimen.nobody is absent"},
                    {"get Specimen.crowd.2.TapCounter", "error: get: Specimen.crowd.2 is absent"},
                    {"get Specimen.noTag.text", "error: get: Specimen.noTag is absent"},
                    {"get Specimen.maybe.x", "error: get: Specimen.maybe is absent"},
                    {"get Specimen.tag.nope", "error: get: Specimen.tag (Tag) has no field 'nope'"},
                    {"get Specimen.partner.Camera", "error: get: Specimen.partner has no component 'Camera'"},
                    {"get Specimen.counter.frames", "error: get: Specimen.counter (Counter) has no field 'frames'"},
                    {"get Specimen.anim.Nope", "error: get: Specimen.anim (Animator) has no field 'Nope'"},
                });
}

// The parameter's type decides how an argument is read: a template by name, an object or component
// by @ID. Messages count arguments from 1. Where a message shows an id without its "@", the
// expected text is built with id(...).substr(1). The cases with @99 need the scene to have no live
// object with that id.
TEST(ObjectCommandsTest, CallTakesTemplatesByNameAndObjectsById) {
    TestSim s;
    runCases(s, {
                    {"call Specimen.TemplateName Crate", "Crate"},
                    {"call Specimen.IdOf <crate2>", s.id("crate2").substr(1)},
                    {"call Specimen.TapsOf <crate>", "0"},
                    {"call Specimen.Named <crate2> 4", "crate2 4"},
                    // What a method returns prints as `get` prints a field.
                    {"call Specimen.Kind", "Crate"},
                    {"call Specimen.Partner", "<crate>"},
                    {"call Specimen.Spot", "1.5 -2 0.25"},
                    {"call Specimen.GetMood", "cross"},
                    {"call Specimen.Numbers", "3 3 1 2"},
                    {"call Specimen.TemplateName Nope",
                     "error: call: TemplateName(template) argument 1 'Nope' is not the name of a template"},
                    {"call Specimen.IdOf 5", "error: call: IdOf(object) argument 1 '5' is not an object; expected @ID"},
                    {"call Specimen.IdOf @x", "error: call: IdOf(object) argument 1 '@x' is not an object; expected @ID"},
                    {"call Specimen.IdOf @99", "error: call: IdOf(object) argument 1 '@99': no live object has id 99"},
                    {"call Specimen.TapsOf <counter>",
                     "error: call: TapsOf(TapCounter) argument 1 '<counter>': object " + s.id("counter").substr(1) +
                         " has no TapCounter"},
                    {"call Specimen.Named <crate> x",
                     "error: call: Named(TapCounter, int) argument 2 'x' is not a whole number"},
                });
}

// A tap target such as priceTag need not hold the text itself, as its label is found below it. An
// object with no text is an error, so it cannot be mistaken for an empty label.
TEST(ObjectCommandsTest, TextReadsTheLabelOnAnyObject) {
    TestSim s;
    runCases(s, {
                    {"text <priceTag>", "$1.25"},  // the label below the board
                    {"text <priceText>", "$1.25"},
                    {"text <crate>", "error: text: object " + s.id("crate").substr(1) + " 'crate' has no text"},
                    {"text @99", "error: text: no live object has id 99"},
                    {"text @x", "error: text: 'x' is not an object id; expected a whole number after @"},
                });
}

// First the command's own forms and errors, by name and by @ID, then a round trip: set a rotation,
// print it, build a rotation from the printed angles and compare the two.
TEST(ObjectCommandsTest, RotPrintsEulerAnglesInTheEngineOrder) {
    TestSim s;
    runCases(s, {
                    {"rot turned", "0 180 0"},
                    {"rot <crate>", "0 0 0"},
                    {"rot nobody", "error: rot: no active object named 'nobody'"},
                    {"rot \"\"", "error: rot: the object name is empty"},
                    {"rot @99", "error: rot: no live object has id 99"},
                });
    // Whatever triple names it, rot prints angles in [0, 360) that make the same rotation.
    const eng::Vector3 angles[] = {{0, 360, 0},   {-90, 0, 0}, {0, -1e-5f, 0}, {90, 30, 0},  {270, 0, 0},
                                   {180, 0, 0},   {0, 0, -180}, {30, 45, 60},  {-45, -135, 10}, {89.9f, 10, 20},
                                   {359.99f, 0, 0}, {0, 0, 720}};
    eng::GameObject* turned = s.sim.engine().Find("turned");
    // The pointer is used in the loop below, so the test has to stop here if the object is
    // missing.
    ASSERT_NE(turned, nullptr);
    for (const eng::Vector3& a : angles) {
        // Rotations are compared, not angle triples, because different triples can make the same
        // turn: (180, 0, 0) equals (0, 180, 180).
        const eng::Quaternion q = eng::QuaternionEuler(a);
        turned->transform().setRotation(q);
        std::istringstream in(s.run("rot turned"));
        eng::Vector3 printed;
        // An error text does not parse as three numbers, so a failed command ends the test here.
        ASSERT_TRUE(in >> printed.x >> printed.y >> printed.z) << a.x << " " << a.y << " " << a.z;
        for (int i = 0; i < 3; ++i) {
            // The upper end is excluded, which plain wrapping can break: floats just below 360 lie
            // about 0.00003 apart, so -0.00001 + 360 rounds to exactly 360. The angle -1e-5f in
            // the list covers this.
            EXPECT_GE(printed[i], 0.f) << a.x << " " << a.y << " " << a.z;
            EXPECT_LT(printed[i], 360.f) << a.x << " " << a.y << " " << a.z;
        }
        // A quaternion and its negative are the same rotation, hence the absolute value: a 360
        // degree turn has a half-angle cosine of -1, and the printed 0 gives +1. The tolerance of
        // 1e-5 on the dot product allows about half a degree between the two rotations.
        EXPECT_NEAR(std::fabs(glm::dot(eng::QuaternionEuler(printed), q)), 1.0, 1e-5)
            << a.x << " " << a.y << " " << a.z << " printed as " << printed.x << " " << printed.y << " " << printed.z;
    }
}

TEST(ObjectCommandsTest, TapobjTapsEveryColliderInOneFrame) {
    TestSim s;
    // Two frames run first, so the frame that tapobj adds is number 3, the value lastFrame is
    // checked against below. Before any tap lastFrame is -1.
    ASSERT_EQ(s.run("frames 2"), "");
    ASSERT_EQ(s.run(s.with("tapobj <crate> <crate2> <turned>")), "");
    for (const char* name : {"crate", "crate2", "turned"}) {
        // One tap each and the same lastFrame for all three show that the taps arrived together,
        // not one per frame.
        EXPECT_EQ(s.run(s.with("get TapCounter@<#" + std::string(name) + ">.taps")), "1") << name;
        EXPECT_EQ(s.run(s.with("get TapCounter@<#" + std::string(name) + ">.lastFrame")), "3") << name;
    }
    EXPECT_EQ(s.run("call Counter.Frames"), "3") << "one frame ran";
    EXPECT_EQ(s.run(s.with("tapobj <crate> <crate>")), "") << "two fingers on one object";
    // One tap from the first line and two from the second make 3.
    EXPECT_EQ(s.run(s.with("get TapCounter@<#crate>.taps")), "3");
}

TEST(ObjectCommandsTest, TapobjSaysWhyATapWouldMissAndRunsNoFrame) {
    TestSim s;
    ASSERT_EQ(s.run("frames 1"), "");
    // Builds the way messages name an object, for example "object 7 'crate'", with the id but no
    // "@".
    auto obj = [&s](const char* name) { return "object " + s.id(name).substr(1) + " '" + name + "'"; };
    // The pixels come from a 1280x720 screen whose centre is 640 360, where 'hidden' sits behind
    // the crate. 'underPanel' and 'ghost' lie 187.06146 pixels from the centre on both axes, on
    // opposite sides. Moving the camera or these objects in the scene changes the numbers. The
    // last two cases prove that none of the refused lines tapped the crate or ran a frame: the
    // count is still the 1 from above.
    runCases(s, {
                    {"tapobj <behind>", "error: tapobj: " + obj("behind") + " is behind the camera"},
                    {"tapobj <aside>", "error: tapobj: " + obj("aside") +
                                           " is off-screen, at pixel 6875.382 360 of the 1280x720 screen"},
                    {"tapobj <switchedOff>", "error: tapobj: the collider of " + obj("switchedOff") + " is disabled"},
                    {"tapobj <sleeping>", "error: tapobj: " + obj("sleeping") + " is inactive"},
                    {"tapobj <bare>", "error: tapobj: " + obj("bare") + " has no collider"},
                    {"tapobj <underPanel>", "error: tapobj: " + obj("underPanel") +
                                                " is under widget 'panel' at pixel 827.06146 172.93854"},
                    {"tapobj <hidden>", "error: tapobj: the ray to " + obj("hidden") + " at pixel 640 360 hits " +
                                            obj("crate") + " first"},
                    {"tapobj <ghost>", "error: tapobj: the ray to " + obj("ghost") +
                                           " at pixel 452.93854 547.06146 reaches nothing"},
                    // The first object that would miss stops the whole line: no finger taps.
                    {"tapobj <crate> <behind>", "error: tapobj: " + obj("behind") + " is behind the camera"},
                    {"tapobj crate", "error: tapobj: expected @ID, got 'crate'"},
                    {"tapobj <crate> @99", "error: tapobj: no live object has id 99"},
                    {"tapobj", "error: expected at least 1 argument, got 0; usage: tapobj @ID [@ID ...]"},
                    {"get TapCounter@<#crate>.taps", "0"},
                    {"call Counter.Frames", "1"},
                });
}

TEST(ObjectCommandsTest, TapobjNeedsAMainCamera) {
    // Registers the usual test scene and adds a second one holding a single object and no camera.
    TestSim s([](eng::Engine& engine) {
        sim::registerTestScene(engine);
        engine.RegisterScene("NoCamera", [](eng::Engine& e) { e.CreateGameObject("lonely"); });
    });
    // The object's id is looked up with no frame run in between, so 'lonely' has to exist as soon
    // as LoadScene returns.
    s.sim.engine().LoadScene("NoCamera");
    EXPECT_EQ(s.run(s.with("tapobj <lonely>")), "error: tapobj: there is no main camera (an active, enabled Camera)");
}
