/*
 * Script commands that read or change the running engine: its scene, its time scale and the
 * addresses it was asked to open. Each handler returns false with err filled on bad input, and
 * otherwise prints to the simulator's output or changes the engine. They fetch the engine from the
 * simulator at every call, because a restart replaces it.
 */
#include "sim/StartCommands.h"

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/TextFormat.h"
#include "sim/ScriptArgs.h"
#include "sim/ScriptTargets.h"
#include "sim/Simulator.h"

namespace sim {

using namespace eng;

void addStartCommands(Simulator& simulator) {
    simulator.addCommand("scene", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 0, "scene", err)) return false;
        s.out() << s.engine().activeSceneIndex() << " " << s.engine().activeSceneName() << "\n";
        return true;
    });
    simulator.addCommand("loadscene", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 1, "loadscene NAME", err)) return false;
        const int index = s.engine().sceneIndex(a[0]);
        // The comma expression fills err first and then returns false, before LoadScene can see a
        // negative index.
        if (index < 0)
            return err = "loadscene: no scene " + quotedInput(a[0]) + "; the scenes are " + sceneNames(s.engine()), false;
        s.engine().LoadScene(index);
        return true;
    });
    simulator.addCommand("timescale", [](Simulator& s, const auto& a, std::string& err) {
        if (a.size() > 1) return err = "usage: timescale [X]", false;
        if (a.empty()) {
            s.out() << shortestFloat(s.engine().clock().timeScale) << "\n";
            return true;
        }
        float v = 0;
        std::string why;
        // The clock is set only once the value has passed, so a refused one leaves the old scale.
        if (!readFloatIn(a[0], 0, 100, v, why)) return err = "timescale: " + why + "; expected a scale from 0 to 100", false;
        s.engine().clock().timeScale = v;
        return true;
    });
    simulator.addCommand("opened", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 0, "opened", err)) return false;
        const auto& urls = s.engine().application().openedUrls();
        // The count comes first, so a reader knows how many lines follow.
        s.out() << urls.size() << "\n";
        for (const auto& u : urls) s.out() << u << "\n";
        return true;
    });
}

}  // namespace sim
