// The field table and the call arguments of the method table: how each type prints, how a path
// steps into it, references that outlive their targets, and arguments read as templates and
// objects.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/EnumName.h"
#include "platform/core/FieldTable.h"
#include "platform/core/MethodTable.h"
#include "platform/render/Material.h"

using namespace eng;

namespace {

// The values match the places in the name list below. A value outside that list, such as Size(-1),
// prints as its number.
enum class Size { small = 0, large = 1 };
constexpr std::string_view EnumName(Size s) { return EnumNameIn(s, {"small", "large"}); }

// A plain record with no engine base class; Reflect alone makes its fields known. They print in
// the order listed there, so Point{3, {4}} gives {x=3 ys=1 4}, where the 1 is the length of ys.
struct Point {
    int x = 0;
    std::vector<int> ys;
    static void Reflect(MethodTable& m) {
        m.field("x", &Point::x);
        m.field("ys", &Point::ys);
    }
};

class Base : public Component {
    ENGINE_CLASS(Base)
public:
    // Tests read this default through Derived too, and set another value where they need to tell
    // one from the other.
    int level = 4;
    Ref<GameObject> target;
    static void Reflect(MethodTable& m) {
        m.field("level", &Base::level);
        m.field("target", &Base::target);
    }
};

// Lists no fields of its own: its table is its base's.
class Derived : public Base {
    ENGINE_CLASS(Derived)
};

// An Object that is neither a component nor a game object, so its paths start at its own fields
// and errors call it by its class name.
class Ledger : public Object {
    ENGINE_CLASS(Ledger)
public:
    // Starts with one record, x = 1 and ys = {2, 3}. It prints as "1 {x=1 ys=2 2 3}": one record,
    // whose ys has two items, 2 and 3.
    std::vector<Point> points{{1, {2, 3}}};
    static void Reflect(MethodTable& m) { m.field("points", &Ledger::points); }
};

// Takes what scripts name by @ID and by template name, and changes the real object it gets.
class Mover : public Component {
    ENGINE_CLASS(Mover)
public:
    void Rename(GameObject& go, std::string name) { go.name = std::move(name); }
    // Asks for a Base but is also called on an object that has only a Derived, so the lookup has
    // to accept derived components.
    int LevelOf(Ref<Base> b) const { return b->level; }
    std::string NameOf(const Prefab* p) const { return p->name; }
    // Takes the derived type and returns it as its base, so both the argument and the result go
    // through a component type.
    Base* Pick(Derived* d) const { return d; }
    static void Reflect(MethodTable& m) {
        m.add("Rename", &Mover::Rename);
        m.add("LevelOf", &Mover::LevelOf);
        m.add("NameOf", &Mover::NameOf);
        m.add("Pick", &Mover::Pick);
    }
};

// Walks a path of parts from an object as `get` does; the printed value or the error.
std::string walk(const Object& o, const std::string& name, const std::vector<std::string>& parts) {
    FieldValue cur;
    std::string why, at = name;
    // The first step starts from an object and the later ones from a value, hence the separate
    // call. The path needs at least one part, as at(0) throws on an empty one.
    if (!detail::objectStep(o, parts.at(0), at, cur, why)) return "error: " + why;
    // Grows only after a step has worked, so an error names the last place reached: a bad field
    // under "Ledger.points.0" is reported with that path.
    at += "." + parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) {
        FieldValue next;
        if (!cur.kind->step(cur.at, parts[i], at, next, why)) return "error: " + why;
        // Hands on what the previous value held if the new one holds nothing itself, because cur
        // is overwritten on the next line.
        if (!next.held) next.held = cur.held;
        cur = std::move(next);
        at += "." + parts[i];
    }
    return cur.text();
}

}  // namespace

TEST(FieldTableTest, ValuesPrintByTheirType) {
    Engine e;
    Material mat("Shiny");
    // A plain float keeps its negative zero, unlike the rotation angles further down.
    EXPECT_EQ(fieldText(-0.f), "-0");
    EXPECT_EQ(fieldText(1e-45f), "1e-45");
    // The float and the double print alike, as the shortest text for their own type; a float
    // widened to double first would show extra digits.
    EXPECT_EQ(fieldText(0.1f), "0.1");
    EXPECT_EQ(fieldText(0.1), "0.1");
    EXPECT_EQ(fieldText(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(fieldText(std::uint64_t(18446744073709551615ull)), "18446744073709551615");
    EXPECT_EQ(fieldText(false), "false");
    EXPECT_EQ(fieldText(std::string("")), "");
    EXPECT_EQ(fieldText(Size::large), "large");
    EXPECT_EQ(fieldText(Size(-1)), "-1");
    EXPECT_EQ(fieldText(Vector2(0.5f, -1)), "0.5 -1");
    // Rotations print as three angles in degrees, not as four components; the identity gives
    // zeros. Angles are brought into the range from 0 up to 360, so -90 comes out as 270.
    EXPECT_EQ(fieldText(Quaternion(1, 0, 0, 0)), "0 0 0");
    EXPECT_EQ(fieldText(QuaternionEuler({0, 180, 0})), "0 180 0") << "never -0, never 360";
    EXPECT_EQ(fieldText(QuaternionEuler({0, -90, 0})), "0 270 0");
    EXPECT_EQ(fieldText(std::vector<int>{}), "0");
    // Each list prints its length before its items: 2 lists, the first with 2 items, 1 and 2, the
    // second with 0. The lengths keep an empty inner list visible.
    EXPECT_EQ(fieldText(std::vector<std::vector<int>>{{1, 2}, {}}), "2 2 1 2 0");
    EXPECT_EQ(fieldText(std::map<std::string, bool>{}), "0");
    // An optional or a variant prints just the value inside it, with no sign of the wrapper.
    EXPECT_EQ(fieldText(std::optional<float>(2.5f)), "2.5");
    EXPECT_EQ(fieldText(std::variant<int, Size>(Size::small)), "small");
    EXPECT_EQ(fieldText(Point{3, {4}}), "{x=3 ys=1 4}");
    EXPECT_EQ(fieldText(static_cast<const Point*>(nullptr)), "absent");
    EXPECT_EQ(fieldText(&mat), "Shiny") << "an asset with a name";
    // Two objects of one class, of which only one is registered, so the difference in text comes
    // from the registration alone.
    Ledger unnamed, named;
    e.RegisterAsset("Books", &named);
    EXPECT_EQ(fieldText(&named), "Books") << "a registered asset by its name";
    EXPECT_EQ(fieldText(&unnamed), "Ledger") << "else by its class";
    const Prefab& crate = e.RegisterTemplate("Crate", [](GameObject&) {});
    EXPECT_EQ(fieldText(&crate), "Crate");
}

TEST(FieldTableTest, ReferencesPrintTheirObjectUntilItIsGone) {
    Engine e;
    GameObject& a = e.CreateGameObject("a");
    GameObject& b = e.CreateGameObject("b");
    // The object is a Derived despite the variable's name, so the walks below reach Base's fields
    // through a class that lists none.
    auto& base = a.AddComponent<Derived>();
    base.target = &b;
    const Ref<Component> asComponent(&base);
    EXPECT_EQ(fieldText(base.target), "@" + std::to_string(b.id()));
    EXPECT_EQ(fieldText(asComponent), "@" + std::to_string(a.id())) << "a component is its object's id";
    EXPECT_EQ(walk(base, "Derived", {"target"}), "@" + std::to_string(b.id()));
    EXPECT_EQ(walk(base, "Derived", {"level"}), "4") << "the base's fields through the derived class";
    e.Destroy(&b);
    // The reference is read after a frame has run, by which time the destroyed object must be
    // gone.
    e.Step();
    EXPECT_EQ(fieldText(base.target), "absent");
    // The step fails at the dead reference, so the error names target and never gets to looking
    // for Base.
    EXPECT_EQ(walk(base, "Derived", {"target", "Base"}), "error: Derived.target is absent");
}

TEST(FieldTableTest, PathsStepIntoListsRecordsAndObjects) {
    Engine e;
    Ledger ledger;
    GameObject& go = e.CreateGameObject("holder");
    // Pointing the object at itself lets a path go round through target and Base more than once
    // before it ends at level.
    go.AddComponent<Base>().target = &go;
    const std::string id = "@" + std::to_string(go.id());
    struct Case {
        const Object* from;
        std::vector<std::string> parts;
        std::string expected;
    };
    // Numbers in a path are list places counted from 0, so in a list of one record "1" is already
    // too far. From a game object the next part names a component, which prints as its object's
    // id; from a record it names a field.
    const Case cases[] = {
        {&ledger, {"points"}, "1 {x=1 ys=2 2 3}"},
        {&ledger, {"points", "0", "ys", "1"}, "3"},
        {&ledger, {"points", "1"}, "error: Ledger.points: index 1 is beyond a list of 1"},
        {&ledger, {"points", "0", "z"}, "error: Ledger.points.0 (record) has no field 'z'"},
        {&ledger, {"points", "0", "x", "y"}, "error: Ledger.points.0.x is a whole number; it has no field 'y'"},
        {&ledger, {"total"}, "error: Ledger has no field 'total'"},
        {go.GetComponent<Base>(), {"target", "Base", "target", "Base", "level"}, "4"},
        {&go, {"Base"}, id},
        {&go, {"Mover"}, "error: holder has no component 'Mover'"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& p : c.parts) joined += "." + p;
        // The label that errors begin with: the game object's own name, or the class name for
        // other objects.
        const std::string name = dynamic_cast<const GameObject*>(c.from) ? "holder" : c.from->className();
        EXPECT_EQ(walk(*c.from, name, c.parts), c.expected) << joined;
    }
}

TEST(FieldTableTest, CallsReadTemplatesAndObjectsAndChangeTheRealObject) {
    Engine e;
    e.makeCurrent();
    e.RegisterTemplate("Crate", [](GameObject&) {});
    GameObject& a = e.CreateGameObject("a");
    auto& mover = a.AddComponent<Mover>();
    // A level other than the default 4, so the 9 that LevelOf returns must have been read from
    // this component.
    a.AddComponent<Derived>().level = 9;
    GameObject& plain = e.CreateGameObject("plain");
    const std::string at = "@" + std::to_string(a.id()), atPlain = "@" + std::to_string(plain.id());
    // The table belongs to the class, not to one object; invoke below is given the object to act
    // on.
    const auto& table = MethodTable::of<Mover>();
    struct Case {
        const char* method;
        std::vector<std::string> args;
        bool ok;
        std::string printed;  // the value, or the error
    };
    // Argument errors begin with the method's signature and count arguments from 1. An object's
    // name, such as "plain", does not stand for its @ID, and template names are matched with their
    // case, so "crate" does not find "Crate". The substr(1) drops the @, since the message gives
    // the bare id.
    const Case cases[] = {
        {"Rename", {atPlain, "renamed"}, true, ""},
        {"LevelOf", {at}, true, "9"},
        {"NameOf", {"Crate"}, true, "Crate"},
        {"Pick", {at}, true, at},
        {"Rename", {"plain", "x"}, false, "Rename(object, string) argument 1 'plain' is not an object; expected @ID"},
        {"LevelOf", {atPlain}, false,
         "LevelOf(Base) argument 1 '" + atPlain + "': object " + atPlain.substr(1) + " has no Base"},
        {"Pick", {"@-99"}, false, "Pick(Derived) argument 1 '@-99': no live object has id -99"},
        {"NameOf", {"crate"}, false, "NameOf(template) argument 1 'crate' is not the name of a template"},
    };
    for (const Case& c : cases) {
        const auto* m = table.find(c.method);
        // Stops here if the name is unknown, as the next line goes through the pointer.
        ASSERT_NE(m, nullptr) << c.method;
        const CallResult r = m->invoke(mover, c.args);
        EXPECT_EQ(r.ok, c.ok) << c.method;
        // Rename returns nothing, so its value is absent and counts as empty text. For a failed
        // call the error text is compared instead.
        EXPECT_EQ(r.ok ? r.value.value_or("") : r.error, c.printed) << c.method;
    }
    // The first row of the table made this change; the later Rename row failed on its argument and
    // must not have touched the name.
    EXPECT_EQ(plain.name, "renamed") << "an object taken by reference is the object itself";
}
