#include "sim/Simulator.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <ostream>

#include "sim/ScriptLexer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/TextFormat.h"
#include "platform/ui/UISystem.h"

namespace sim {

using namespace eng;

namespace {

std::string makeTempDataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "store-sim-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return {};
    return tmpl;
}

// Fixed-step frames covering secs of frame time.
long framesCovering(Engine& e, double secs) { return long(std::ceil(secs / e.config().fixedStep - 1e-9)); }

bool parsePositiveSeconds(const std::string& s, double& out) {
    float f = 0;
    if (!parseFloatStrict(s, f) || f < 0) return false;
    out = double(f);
    return true;
}

}  // namespace

Simulator::Simulator(SimOptions options, GameSetup setup, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), setup_(std::move(setup)), out_(out), err_(err) {
    if (options_.dataDir.empty()) {
        dataDir_ = makeTempDataDir();
        ownsDataDir_ = !dataDir_.empty();
    } else {
        dataDir_ = options_.dataDir;
    }
    registerCoreCommands();
}

Simulator::~Simulator() {
    engine_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void Simulator::start() {
    EngineConfig cfg;
    cfg.seed = options_.seed;
    cfg.dataDir = dataDir_;
    cfg.screenWidth = options_.screenWidth;
    cfg.screenHeight = options_.screenHeight;
    engine_ = std::make_unique<Engine>(cfg);
    if (setup_) setup_(*engine_);
    if (engine_->sceneCount() > 0) engine_->LoadScene(0);
}

void Simulator::restart() {
    if (engine_) {
        engine_->makeCurrent();
        engine_->SendQuit();
        engine_->prefs().Save();
        engine_.reset();
    }
    pending_ = {};
    start();
}

void Simulator::frames(long n) {
    for (long i = 0; i < n; ++i) {
        engine_->Step(std::move(pending_));
        pending_ = {};
        if (afterFrame) afterFrame(*this);
    }
}

bool Simulator::runLine(std::string_view line, int lineNo) {
    std::vector<std::string> words;
    std::string error;
    if (!splitScriptLine(line, words, error)) {
        err_ << "error: line " << lineNo << ": " << error << std::endl;
        return false;
    }
    if (words.empty()) return true;
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) {
        err_ << "error: line " << lineNo << ": unknown command '" << words[0] << "'" << std::endl;
        return false;
    }
    engine_->makeCurrent();
    std::vector<std::string> args(words.begin() + 1, words.end());
    if (!it->second(*this, args, error)) {
        err_ << "error: line " << lineNo << ": " << error << std::endl;
        return false;
    }
    out_.flush();
    return true;
}

int Simulator::runScript(std::istream& in) {
    int status = 0;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!runLine(line, lineNo)) status = 2;
    }
    return status;
}

namespace {

bool need(const std::vector<std::string>& a, std::size_t n, const char* usage, std::string& error) {
    if (a.size() == n) return true;
    error = std::string("usage: ") + usage;
    return false;
}

// TARGET is CLASS, CLASS@ID, or the name of a registered asset.
Object* resolveTarget(Engine& e, const std::string& target, std::string& error) {
    const auto at = target.find('@');
    if (at != std::string::npos) {
        const std::string cls = target.substr(0, at);
        int id = 0;
        if (!parseIntStrict(target.substr(at + 1), id)) {
            error = "bad object id in '" + target + "'";
            return nullptr;
        }
        GameObject* go = e.FindById(id);
        if (!go) {
            error = "no object with id " + std::to_string(id);
            return nullptr;
        }
        for (auto& c : go->components())
            if (c->alive() && cls == c->className()) return c.get();
        error = "object " + std::to_string(id) + " has no " + cls;
        return nullptr;
    }
    auto live = e.FindComponentsByClass(target);
    if (live.size() == 1) return live[0];
    if (live.size() > 1) {
        error = "more than one live " + target + "; use " + target + "@ID";
        return nullptr;
    }
    if (Object* asset = e.FindAsset(target)) return asset;
    error = "no live " + target;
    return nullptr;
}

}  // namespace

bool CallByName(Engine& engine, const std::vector<std::string>& a, std::optional<std::string>& value,
                std::string& err) {
    if (a.empty()) return err = "usage: call TARGET.METHOD [ARGS]", false;
    const auto dot = a[0].rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == a[0].size())
        return err = "expected TARGET.METHOD, got '" + a[0] + "'", false;
    Object* target = resolveTarget(engine, a[0].substr(0, dot), err);
    if (!target) return false;
    const std::string method = a[0].substr(dot + 1);
    const auto* m = target->methods().find(method);
    if (!m) return err = std::string("no method ") + target->className() + "." + method, false;
    std::vector<std::string> args(a.begin() + 1, a.end());
    CallResult r;
    try {
        r = m->invoke(*target, args);
    } catch (const std::exception& ex) {
        return err = std::string("call failed: ") + ex.what(), false;
    }
    if (!r.ok) return err = r.error, false;
    value = r.value;
    return true;
}

void Simulator::registerCoreCommands() {
    addCommand("advance", [](Simulator& s, const auto& a, std::string& err) {
        double secs = 0;
        if (!need(a, 1, "advance S", err)) return false;
        if (!parsePositiveSeconds(a[0], secs)) return err = "bad seconds '" + a[0] + "'", false;
        s.frames(framesCovering(s.engine(), secs));
        return true;
    });
    addCommand("frames", [](Simulator& s, const auto& a, std::string& err) {
        int n = 0;
        if (!need(a, 1, "frames N", err)) return false;
        if (!parseIntStrict(a[0], n) || n < 0) return err = "bad frame count '" + a[0] + "'", false;
        s.frames(n);
        return true;
    });
    addCommand("pref", [](Simulator& s, const auto& a, std::string& err) {
        if (!need(a, 2, "pref int|float|string KEY", err)) return false;
        auto v = s.engine().prefs().get(a[1]);
        std::string text = "absent";
        if (a[0] == "int") {
            if (v && std::holds_alternative<int>(*v)) text = std::to_string(std::get<int>(*v));
        } else if (a[0] == "float") {
            if (v && std::holds_alternative<float>(*v)) text = shortestFloat(std::get<float>(*v));
        } else if (a[0] == "string") {
            if (v && std::holds_alternative<std::string>(*v)) text = std::get<std::string>(*v);
        } else {
            return err = "type must be int, float or string", false;
        }
        s.out() << text << "\n";
        return true;
    });
    addCommand("setpref", [](Simulator& s, const auto& a, std::string& err) {
        if (!need(a, 3, "setpref int|float|string KEY VALUE", err)) return false;
        auto& p = s.engine().prefs();
        if (a[0] == "int") {
            int v = 0;
            if (!parseIntStrict(a[2], v)) return err = "bad int '" + a[2] + "'", false;
            p.SetInt(a[1], v);
        } else if (a[0] == "float") {
            float v = 0;
            if (!parseFloatStrict(a[2], v)) return err = "bad float '" + a[2] + "'", false;
            p.SetFloat(a[1], v);
        } else if (a[0] == "string") {
            p.SetString(a[1], a[2]);
        } else {
            return err = "type must be int, float or string", false;
        }
        return true;
    });
    addCommand("call", [](Simulator& s, const auto& a, std::string& err) {
        std::optional<std::string> value;
        if (!CallByName(s.engine(), a, value, err)) return false;
        if (value) s.out() << *value << "\n";
        return true;
    });
    auto flag = [](const std::string& v, bool& out) {
        if (v == "0") return out = false, true;
        if (v == "1") return out = true, true;
        return false;
    };
    addCommand("focus", [flag](Simulator& s, const auto& a, std::string& err) {
        bool on = false;
        if (!need(a, 1, "focus 0|1", err) || !flag(a[0], on)) return err = "usage: focus 0|1", false;
        s.engine().SendFocus(on);
        return true;
    });
    addCommand("pause", [flag](Simulator& s, const auto& a, std::string& err) {
        bool on = false;
        if (!need(a, 1, "pause 0|1", err) || !flag(a[0], on)) return err = "usage: pause 0|1", false;
        s.engine().SendPause(on);
        return true;
    });
    addCommand("restart", [](Simulator& s, const auto& a, std::string& err) {
        if (!need(a, 0, "restart", err)) return false;
        s.restart();
        return true;
    });
    addCommand("log", [](Simulator& s, const auto& a, std::string& err) {
        if (!need(a, 0, "log", err)) return false;
        auto lines = s.engine().log().take();
        s.out() << lines.size() << "\n";
        for (auto& l : lines) s.out() << (l.level == LogLevel::Error ? "error: " : "info: ") << l.text << "\n";
        return true;
    });

    // The HUD as the player sees it.
    addCommand("text", [](Simulator& s, const auto& a, std::string& err) {
        if (!need(a, 1, "text NAME", err)) return false;
        auto& ui = s.engine().system<UISystem>();
        GameObject* w = ui.FindByPath(a[0]);
        if (!w) return err = "no widget '" + a[0] + "'", false;
        auto t = UISystem::GetText(*w);
        if (!t) return err = "widget '" + a[0] + "' has no text", false;
        s.out() << *t << "\n";
        return true;
    });
    addCommand("shown", [](Simulator& s, const auto& a, std::string& err) {
        if (!need(a, 1, "shown NAME", err)) return false;
        auto& ui = s.engine().system<UISystem>();
        GameObject* w = ui.FindByPath(a[0]);
        if (!w) return err = "no widget '" + a[0] + "'", false;
        s.out() << (ui.IsShown(*w) ? 1 : 0) << "\n";
        return true;
    });
    addCommand("tap", [](Simulator& s, const auto& a, std::string& err) {
        if (!need(a, 1, "tap NAME", err)) return false;
        auto& ui = s.engine().system<UISystem>();
        ui.Layout();
        auto r = ui.TapWidget(a[0]);
        if (r.reach != UISystem::Reach::Reached) return err = "tap " + a[0] + ": " + r.describe(), false;
        return true;
    });
    addCommand("slide", [](Simulator& s, const auto& a, std::string& err) {
        float v = 0;
        if (!need(a, 2, "slide NAME VALUE", err)) return false;
        if (!parseFloatStrict(a[1], v)) return err = "bad value '" + a[1] + "'", false;
        auto& ui = s.engine().system<UISystem>();
        ui.Layout();
        auto r = ui.Slide(a[0], v);
        if (r.reach != UISystem::Reach::Reached) return err = "slide " + a[0] + ": " + r.describe(), false;
        return true;
    });
    addCommand("sounds", [](Simulator& s, const auto& a, std::string& err) {
        if (!need(a, 0, "sounds", err)) return false;
        auto names = s.engine().system<AudioSystem>().takeStartedClips();
        s.out() << names.size() << "\n";
        for (auto& n : names) s.out() << n << "\n";
        return true;
    });

    // Player input: each command shapes the next frame(s) exactly as the front end would.
    addCommand("move", [](Simulator& s, const auto& a, std::string& err) {
        float x = 0, y = 0;
        double secs = 0;
        if (!need(a, 3, "move X Y S", err)) return false;
        if (!parseFloatStrict(a[0], x) || !parseFloatStrict(a[1], y) || x < -1 || x > 1 || y < -1 || y > 1)
            return err = "stick values must be -1 to 1", false;
        if (!parsePositiveSeconds(a[2], secs)) return err = "bad seconds '" + a[2] + "'", false;
        const long n = framesCovering(s.engine(), secs);
        for (long i = 0; i < n; ++i) {
            s.nextInput().moveX = x;
            s.nextInput().moveY = y;
            s.frames(1);
        }
        return true;
    });
    addCommand("look", [](Simulator& s, const auto& a, std::string& err) {
        float dx = 0, dy = 0;
        if (!need(a, 2, "look DX DY", err)) return false;
        if (!parseFloatStrict(a[0], dx) || !parseFloatStrict(a[1], dy)) return err = "bad degrees", false;
        s.nextInput().lookDx = dx;
        s.nextInput().lookDy = dy;
        s.frames(1);
        return true;
    });
    addCommand("tapat", [](Simulator& s, const auto& a, std::string& err) {
        float x = 0, y = 0;
        if (!need(a, 2, "tapat X Y", err)) return false;
        if (!parseFloatStrict(a[0], x) || !parseFloatStrict(a[1], y)) return err = "bad pixel", false;
        if (x < 0 || y < 0 || x >= float(s.engine().screenWidth()) || y >= float(s.engine().screenHeight()))
            return err = "pixel outside the screen", false;
        s.nextInput().tap(x, y);
        s.frames(1);
        return true;
    });
    addCommand("key", [](Simulator& s, const auto& a, std::string& err) {
        if (!need(a, 1, "key NAME", err)) return false;
        std::string k = a[0];
        for (auto& ch : k) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        s.nextInput().keysDown.push_back(k);
        s.frames(1);
        return true;
    });
    addCommand("pos", [](Simulator& s, const auto& a, std::string& err) {
        if (!need(a, 1, "pos NAME|@ID", err)) return false;
        GameObject* go = nullptr;
        if (!a[0].empty() && a[0][0] == '@') {
            int id = 0;
            if (!parseIntStrict(a[0].substr(1), id)) return err = "bad id '" + a[0] + "'", false;
            go = s.engine().FindById(id);
        } else {
            go = s.engine().Find(a[0]);
        }
        if (!go) return err = "no object '" + a[0] + "'", false;
        const auto p = go->transform().position();
        s.out() << shortestFloat(p.x) << " " << shortestFloat(p.y) << " " << shortestFloat(p.z) << "\n";
        return true;
    });
}

}  // namespace sim
