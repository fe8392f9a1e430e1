#pragma once
// A good player at the controls. It plays the store only through a player's inputs: the look,
// the walking keys, the keys the game binds and taps on the HUD's widgets at their screen
// points; it reads the store (content/Game.h and the engine's read paths) to decide what to do.
//
// Its day: it opens the store, serves whoever waits at the desk (the built-in Cashier), and
// between customers carries each delivered box to a shelf of its kind, stocks it, sets the
// product's sale price a little above the market price and throws the empty box into the bin;
// it orders stock on the laptop so that a delivery is always on its way while the shelves have
// room and the balance allows, buys the next licence once it can keep a reserve, and confirms
// the summary in the evening. With nothing to do it sits at the desk.

#include <map>
#include <string>
#include <vector>

#include "content/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "sim/Cashier.h"
#include "sim/Walker.h"

namespace eng {
class Engine;
class UISystem;
}  // namespace eng

namespace sim {

class Autopilot {
public:
    /// One frame of play: looks at the store and writes this frame's input.
    void step(eng::Engine& engine, eng::FrameInput& input);
    /// What it is busy with ("serving", "stocking", ...), for whoever watches.
    const char* doing() const;

private:
    enum class Job { None, OpenStore, Serve, Sit, Stock, Bin, Price, Order };
    struct Order {
        int licence = -1;      // licence number to buy first, -1 for none
        int entry = -1;        // market entry of the product, -1 for none
        int boxes = 0;
    };

    // Deciding.
    void look(eng::Engine& engine);
    void choose(eng::Engine& engine);
    /// Whether there is work away from the desk (the plans are left as they were).
    bool chorePending();
    bool choosePrice();
    bool chooseOrder();
    float targetPrice(const std::string& product) const;
    /// Whether the product's sale price is off its target price.
    bool mispriced(const std::string& product) const;
    const content::ProductInfo* product(const std::string& name) const;
    /// A shelf that takes the box's product: the one already holding it with room, else an empty one.
    int shelfFor(const std::string& product, int kind) const;
    void start(Job job, int phase = 0);
    void done();
    void setPhase(int phase);
    bool phaseOlderThan(double seconds) const;
    /// The walk of this phase got lost or took too long.
    bool walkFailed() const;
    void avoid(int id, double seconds);
    /// Leaves the target alone for a while and the job unfinished.
    void giveUp(int id);
    bool avoided(int id) const;

    // The jobs; each returns after queuing this frame's input.
    void serve(eng::Engine& engine, eng::UISystem& ui, eng::FrameInput& input);
    void sit(eng::Engine& engine, eng::UISystem& ui, eng::FrameInput& input);
    void stock(eng::Engine& engine, eng::UISystem& ui, eng::FrameInput& input);
    void bin(eng::Engine& engine, eng::UISystem& ui, eng::FrameInput& input);
    /// Walks to the box on the floor and picks it up; then the phase next.
    void fetch(eng::Engine& engine, eng::UISystem& ui, eng::FrameInput& input, const content::BoxView& box, int next);
    void price(eng::Engine& engine, eng::UISystem& ui, eng::FrameInput& input);
    void order(eng::Engine& engine, eng::UISystem& ui, eng::FrameInput& input);

    // Moving about.
    /// Walks to a standing point; true once there (or as near as the floor goes).
    bool walkTo(eng::Engine& engine, const eng::Vector3& at, float tolerance, eng::FrameInput& input);
    /// Turns the aim onto a point of an object; true once the aim is on it and its button is up.
    bool aimAt(eng::Engine& engine, eng::UISystem& ui, int id, const eng::Vector3& point, eng::FrameInput& input,
               const char* button = "_interractButton");
    eng::Vector3 storeMiddle() const;
    eng::Vector3 shelfFront(const content::ShelfView& shelf) const;
    eng::Vector3 standBefore(const content::ShelfView& shelf) const;

    // A player's hands on the keys and the screen.
    bool shown(eng::UISystem& ui, const char* widget);
    /// A key as the desktop sends it: the key itself, and its HUD button if one is shown.
    static void press(eng::UISystem& ui, eng::FrameInput& input, const std::string& key);
    /// A tap on a widget's middle through the normal hit testing; false when it is not there.
    static bool tap(eng::UISystem& ui, eng::FrameInput& input, const std::string& widget);

    Cashier cashier_;
    Walker walker_;
    content::PlayerView player_;
    content::StoreView view_;
    std::vector<content::ProductInfo> catalogue_;
    bool headWaiting_ = false;
    double now_ = 0;
    double viewAt_ = -1;  // when the store was last looked at, -1 to look at once
    int playerId_ = 0;    // the store the plans belong to

    Job job_ = Job::None;
    int phase_ = 0;
    double phaseAt_ = 0;
    double jobAt_ = 0;
    double waitUntil_ = 0;  // nothing is started before then
    int box_ = 0;           // the box being handled
    int shelf_ = 0;         // the shelf being stocked or priced
    Order order_;
    std::map<int, double> avoid_;  // objects left alone until then (out of reach, in the way)
    std::map<std::string, eng::Ref<eng::GameObject>, std::less<>> widgets_;  // found by name once
};

}  // namespace sim
