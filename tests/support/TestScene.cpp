#include "support/TestScene.h"

#include "platform/prefs/PlayerPrefs.h"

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
    float Half(float v) { return v / 2; }
    void Remember(std::string key, int value) { PlayerPrefs::SetInt(key, value); }
    static void Reflect(MethodTable& t) {
        t.add("Frames", &Counter::Frames);
        t.add("Half", &Counter::Half);
        t.add("Remember", &Counter::Remember);
    }
};
}  // namespace

void registerTestScene(Engine& engine) {
    engine.RegisterScene("TestScene", [](Engine& e) {
        auto& go = e.CreateGameObject("counter");
        go.AddComponent<Counter>();
        e.CreateGameObject("marker").transform().setPosition({1.5f, 0, -2});
    });
}

}  // namespace sim
