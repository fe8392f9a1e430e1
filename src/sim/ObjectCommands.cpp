/*
 * Adds the script commands that look up, read, aim at and tap game objects. A command checks its
 * arguments, finds its object, and then either prints an answer or fills the next frame's input
 * and runs that frame. On failure it returns false with the reason in err, mostly with the
 * command's name in front. GetByName and PlanObjectTaps do the longer work, reading a dotted path
 * and finding a pixel for each object to tap.
 */
#include "sim/ObjectCommands.h"

#include <ostream>

#include "content/Game.h"
#include "platform/core/FieldTable.h"
#include "platform/core/MethodTable.h"
#include "platform/core/TextFormat.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/WorldTaps.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"
#include "sim/ScriptLexer.h"
#include "sim/ScriptTargets.h"
#include "sim/Simulator.h"

namespace sim {

using namespace eng;

namespace {

std::string pixelText(const Vector2& p) { return shortestFloat(p.x) + " " + shortestFloat(p.y); }

}  // namespace

// Splits the path at its dots and follows it from the object down: "door.a.b" starts at "door",
// reads a, then b within a. value is written just when the whole path was read.
bool GetByName(Engine& engine, const std::string& path, std::string& value, std::string& err) {
    const auto dot = path.find('.');
    std::vector<std::string> parts;
    for (std::size_t from = dot; from != std::string::npos;) {
        const auto next = path.find('.', from + 1);
        parts.push_back(path.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1));
        from = next;
    }
    bool emptyPart = false;
    // Refuses "door." and "door..a", which split into an empty part; a leading dot is caught by
    // dot == 0.
    for (const auto& p : parts) emptyPart |= p.empty();
    if (dot == std::string::npos || dot == 0 || emptyPart)
        return err = "expected TARGET.FIELD, got " + quotedInput(path), false;
    const std::string targetText = path.substr(0, dot);
    Object* target = resolveTarget(engine, targetText, err);
    if (!target) return false;
    try {
        FieldValue cur;
        // The path walked so far, such as "door.a" before b is read; it is handed to each step and
        // grows after it.
        std::string at = targetText;
        if (!detail::objectStep(*target, parts[0], at, cur, err)) return false;
        at += "." + parts[0];
        for (std::size_t i = 1; i < parts.size(); ++i) {
            FieldValue next;
            if (!cur.kind->step(cur.at, parts[i], at, next, err)) return false;
            if (!next.held) next.held = cur.held;  // a part of a computed value lives with it
            cur = std::move(next);
            at += "." + parts[i];
        }
        value = cur.text();
    } catch (const std::exception& ex) {
        // A std::exception thrown while reading becomes an ordinary error here and does not leave
        // the command.
        return err = std::string("reading failed: ") + ex.what(), false;
    }
    return true;
}

// Finds one pixel per object and queues no input itself. The first object that cannot be tapped
// ends it with false, and pixels may then hold the earlier ones, so the caller must use them just
// on success.
bool PlanObjectTaps(Engine& engine, const std::vector<GameObject*>& objects, std::vector<Vector2>& pixels,
                    std::string& err) {
    Camera* cam = Camera::main();
    if (!cam) return err = "there is no main camera (an active, enabled Camera)", false;
    auto& ui = engine.system<UISystem>();
    // Brings the widgets to their present places before HitTest is asked about them.
    ui.Layout();
    const float w = float(engine.screenWidth()), h = float(engine.screenHeight());
    const std::string screen = std::to_string(engine.screenWidth()) + "x" + std::to_string(engine.screenHeight());
    pixels.clear();
    for (GameObject* go : objects) {
        const std::string who = describeObject(*go);
        if (!go->activeInHierarchy()) return err = who + " is inactive", false;
        const auto colliders = go->GetComponents<Collider>();
        if (colliders.empty()) return err = who + " has no collider", false;
        Collider* col = nullptr;
        // The first enabled collider is the one aimed at; the others are not tried if its centre
        // turns out to be hidden.
        for (Collider* c : colliders)
            if (c->isActiveAndEnabled()) {
                col = c;
                break;
            }
        if (!col) return err = "the collider of " + who + " is disabled", false;
        const Vector3 p = cam->WorldToScreenPoint(col->bounds().center);
        // Written as a negation so that NaN is refused as well; the screen test below does the
        // same.
        if (!(p.z > 0)) return err = who + " is behind the camera", false;
        const Vector2 px(p.x, p.y);
        // Zero is on the screen and the full size is not: at a width of 1280, x = 1279.5 passes
        // and 1280 fails.
        if (!(px.x >= 0 && px.y >= 0 && px.x < w && px.y < h))
            return err = who + " is off-screen, at pixel " + pixelText(px) + " of the " + screen + " screen", false;
        if (GameObject* widget = ui.HitTest(px))
            return err = who + " is under widget " + quotedInput(widget->name) + " at pixel " + pixelText(px), false;
        RaycastHit hit;
        // Follows the ray from the pixel into the world, since something nearer may cover the
        // object even when its centre is on the screen. The first thing hit must be this very
        // object; a hit on another one, even a child of it, is an error.
        if (!WorldTaps::Cast(*cam, px, hit))
            return err = "the ray to " + who + " at pixel " + pixelText(px) + " reaches nothing", false;
        GameObject* first = hit.gameObject();
        if (first != go)
            return err = "the ray to " + who + " at pixel " + pixelText(px) + " hits " +
                         (first ? describeObject(*first) : std::string("something")) + " first",
                   false;
        pixels.push_back(px);
    }
    return true;
}

// The names registered here are the words a script writes; the lambdas get the simulator when the
// command runs and capture nothing.
void addObjectCommands(Simulator& sim) {
    sim.addCommand("find", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 1, "find NAME", err)) return false;
        if (a[0].empty()) return err = "find: the object name is empty", false;
        GameObject* go = s.engine().Find(a[0]);
        // An object that is not found is an answer, not an error, so a script can test for it.
        s.out() << (go ? "@" + std::to_string(go->id()) : std::string("absent")) << "\n";
        return true;
    });
    sim.addCommand("objects", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 1, "objects CLASS", err)) return false;
        const auto live = s.engine().FindComponentsByClass(a[0]);
        // The count comes first, so a reader knows how many lines follow.
        s.out() << live.size() << "\n";
        // One line per component found: id, name, and 1 or 0 for active in the hierarchy.
        for (Component* c : live) {
            const GameObject& go = c->gameObject();
            s.out() << "@" << go.id() << " " << scriptWord(go.name) << " " << (go.activeInHierarchy() ? 1 : 0) << "\n";
        }
        return true;
    });
    sim.addCommand("get", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 1, "get TARGET.FIELD[.PART...]", err)) return false;
        std::string value;
        if (!GetByName(s.engine(), a[0], value, err)) return err = "get: " + err, false;
        s.out() << value << "\n";
        return true;
    });
    sim.addCommand("rot", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 1, "rot NAME|@ID", err)) return false;
        GameObject* go = objectByNameOrId(s.engine(), a[0], err);
        if (!go) return err = "rot: " + err, false;
        s.out() << rotationText(go->transform().rotation()) << "\n";
        return true;
    });
    sim.addCommand("aim", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 1, "aim NAME|@ID", err)) return false;
        GameObject* go = objectByNameOrId(s.engine(), a[0], err);
        if (!go) return err = "aim: " + err, false;
        Vector2 look{0, 0};
        if (!content::Game::aimLook(s.engine(), *go, look, err)) return err = "aim: " + err, false;
        // One frame of look input, as a player's turn of the view would be.
        s.nextInput().lookDx = look.x;
        // These assignments replace look input already queued for this frame.
        s.nextInput().lookDy = look.y;
        s.frames(1);
        return true;
    });
    sim.addCommand("tapobj", [](Simulator& s, const auto& a, std::string& err) {
        if (a.empty()) return err = "expected at least 1 argument, got 0; usage: tapobj @ID [@ID ...]", false;
        std::vector<GameObject*> objects;
        // Turns every word into an object before anything is planned, so one bad id means that no
        // tap is made. Names are refused here, unlike in rot and aim.
        for (const std::string& word : a) {
            if (!word.starts_with("@")) return err = "tapobj: expected @ID, got " + quotedInput(word), false;
            GameObject* go = objectById(s.engine(), std::string_view(word).substr(1), err);
            if (!go) return err = "tapobj: " + err, false;
            objects.push_back(go);
        }
        std::vector<Vector2> pixels;
        if (!PlanObjectTaps(s.engine(), objects, pixels, err)) return err = "tapobj: " + err, false;
        // One finger each, all down and up within the frame.
        FrameInput& in = s.nextInput();
        // The index serves as the finger's number, which pairs each Up with its Down. Two objects
        // give Down 0, Down 1, Up 0, Up 1, so both fingers are down together.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            in.pointer.push_back({PointerPhase::Down, pixels[i].x, pixels[i].y, int(i), false});
        for (std::size_t i = 0; i < pixels.size(); ++i)
            in.pointer.push_back({PointerPhase::Up, pixels[i].x, pixels[i].y, int(i), false});
        s.frames(1);
        return true;
    });
}

}  // namespace sim
