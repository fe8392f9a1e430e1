/*
 * Plays the store by itself, through the keys, taps, pointer and look motion a person would give.
 * Each frame step() reads the player's state, refreshes the view of the store when it is old, lets
 * choose() pick a job when none is running, and hands the frame to that job. A job is a state
 * machine: phase_ says where it is and phaseAt_ since when, and timeouts on that clock retry or
 * end what does not succeed. Jobs share box_, shelf_ and order_ as targets, walker_ for movement
 * and avoid_ for targets left alone for a while.
 */
#include "sim/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"

namespace sim {

using content::BoxView;
using content::Game;
using content::ShelfView;
using namespace eng;

namespace {

constexpr double kLookEvery = 0.5;      // seconds between looks round the store
constexpr int kDeliveriesAhead = 2;     // boxes kept on their way: the next one always counts down
constexpr float kPriceOverMarket = 1.1f;  // a tenth above the market price, as the catalogue's own
constexpr float kLicenceReserve = 60;   // kept back for stock when a licence is bought
constexpr float kBoxReach = 1.f;        // how far from a box's middle to stand to pick it up
constexpr float kShelfStand = 0.95f;    // how far in front of a shelf to stand
constexpr float kBinStand = 0.78f;      // from the bin's middle: the box in the hands hangs over it
constexpr float kLaptopStand = 1.15f;
constexpr float kDeskStand = 1.1f;
constexpr double kStepTimeout = 10;     // a step that takes longer has failed
constexpr double kWalkTimeout = 25;
constexpr double kAvoidFor = 20;        // seconds a failed target is left alone
// Plans left alone after a failure, beside the objects (whose ids can be negative too).
constexpr int kLicencePlan = std::numeric_limits<int>::min(), kStockPlan = kLicencePlan + 1;

// Distance over the floor; height is ignored.
float flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The axis direction from a point toward another, along the floor.
Vector3 axisToward(const Vector3& from, const Vector3& to) {
    // The longer of the two axes wins, x on a tie, so a stand point built from it lies squarely to
    // one side: from (0, 0, 0) toward (3, 0, -1) gives +x.
    const float dx = to.x - from.x, dz = to.z - from.z;
    if (std::fabs(dx) >= std::fabs(dz)) return {dx < 0 ? -1.f : 1.f, 0, 0};
    return {0, 0, dz < 0 ? -1.f : 1.f};
}

Vector3 onFloor(Vector3 p) {
    p.y = 0;
    return p;
}

float cents(float v) { return std::round(v * 100.f) / 100.f; }

// Phases of the jobs that carry a box: both start by fetching one lying on the floor.
enum FetchPhase { kToBox, kAimBox, kTake };
// The numbering goes on after kTake, so stock() can switch over the fetch phases and its own in
// one statement. BinPhase reuses the same numbers; job_ tells them apart.
enum StockPhase { kOpen = kTake + 1, kOpening, kToShelf, kAimShelf, kPlace, kPutDown };
enum BinPhase { kToBin = kTake + 1, kFace, kThrown };
enum PricePhase { kPriceWalk, kPriceAim, kPriceOpen, kPriceSlide, kPriceCheck, kPriceClose };
enum OrderPhase { kToLaptop, kAimLaptop, kMarketOpen, kLicenceTab, kLicenceBuy, kLicenceDone, kProducts, kQuantity,
                  kAddToCart, kAdded, kBuy, kClose, kClosed };
enum ServePhase { kCall, kSitting, kSeated, kLeaving };
enum SitPhase { kToDesk, kAimDesk, kSitDown };

}  // namespace

// A player's hands -------------------------------------------------------------------------------

bool Autopilot::shown(UISystem& ui, const char* widget) {
    // The widget is searched by name once and then kept. A name that was not found is searched
    // again at the next call, and step() empties the whole cache when the store starts again.
    Ref<GameObject>& known = widgets_[widget];
    if (!known) known = ui.Find(widget);
    const GameObject* go = known.get();
    return go && ui.IsShown(*go);
}

void Autopilot::press(UISystem& ui, FrameInput& input, const std::string& key) {
    // Sends the key and also taps the on-screen button bound to it. If a key has several bindings,
    // the first one whose button is shown takes the tap and ends the search, so one press works at
    // most one button.
    input.keysDown.push_back(key);
    for (const content::KeyBinding& b : Game::keyBindings()) {
        if (b.key != key) continue;
        if (const GameObject* go = ui.Find(b.button); go && ui.IsShown(*go)) {
            ui.TapWidget(b.button, &input);
            break;
        }
    }
}

bool Autopilot::tap(UISystem& ui, FrameInput& input, const std::string& widget) {
    // The probe lays the widgets out first.
    const UISystem::TapResult r = ui.ProbeTap(widget);
    // A widget that is covered, clipped or missing gets no tap and the caller hears false. True
    // means only that the tap was sent: callers wait in a later phase to see its effect.
    if (r.reach != UISystem::Reach::Reached) return false;
    ui.TapWidget(widget, &input);
    return true;
}

// The frame ---------------------------------------------------------------------------------------

const char* Autopilot::doing() const {
    switch (job_) {
        case Job::None: return "looking round";
        case Job::OpenStore: return "opening the store";
        case Job::Serve: return "serving";
        case Job::Sit: return "going to the desk";
        case Job::Stock: return "stocking";
        case Job::Bin: return "emptying a box into the bin";
        case Job::Price: return "pricing";
        case Job::Order: return "ordering";
    }
    return "";
}

void Autopilot::step(Engine& engine, FrameInput& input) {
    engine.makeCurrent();
    auto* ui = engine.findSystem<UISystem>();
    if (!ui || !Game::storeRunning(engine)) return;
    // The time and the player are read once here, and the timers and jobs below use these copies,
    // so a whole step works on one moment.
    now_ = engine.clock().time;
    player_ = Game::playerView(engine);
    if (!player_.present) return;
    if (player_.id != playerId_) {
        // The store started again: nothing planned in the last one holds.
        playerId_ = player_.id;
        job_ = Job::None;
        walker_.stop();
        cashier_ = Cashier();
        avoid_.clear();
        widgets_.clear();
        catalogue_.clear();
        // A negative time marks the view as stale, which forces a look() before the next job is
        // chosen.
        viewAt_ = -1;
        waitUntil_ = 0;
    }
    // Asked every frame, unlike the view, so a customer reaching the desk is noticed without
    // waiting for the next look.
    Game::deskQueue(engine, &headWaiting_);
    if (Game::dayOver(engine)) {
        // The evening: whatever was under way waits for tomorrow.
        walker_.stop();
        job_ = Job::None;
        if (now_ >= waitUntil_ && tap(*ui, input, "OnSummaryClickOkay")) {
            // Holds the next tap back for 0.2 seconds, so the button is not tapped on every frame
            // while the summary goes away.
            waitUntil_ = now_ + 0.2;
            viewAt_ = -1;
        }
        return;
    }
    // A panel left open (the evening came while the market was up) is closed before anything
    // else: it covers the HUD and stops the walking.
    if (job_ != Job::Order && shown(*ui, "shopPanel")) {
        walker_.stop();
        job_ = Job::None;
        if (now_ >= waitUntil_ && tap(*ui, input, "HideShopPanel")) waitUntil_ = now_ + 0.1;
        return;
    }
    if (job_ != Job::Price && shown(*ui, "pricePanel")) {
        walker_.stop();
        job_ = Job::None;
        if (now_ >= waitUntil_ && tap(*ui, input, "HidePricePanel")) waitUntil_ = now_ + 0.1;
        return;
    }
    // The order matters: the view is refreshed before choose() plans on it, and a job chosen now
    // already runs its first phase in this same step.
    if (viewAt_ < 0 || now_ - viewAt_ >= kLookEvery) look(engine);
    if (job_ == Job::None && now_ >= waitUntil_) choose(engine);
    switch (job_) {
        case Job::None: break;
        case Job::OpenStore:
            if (phase_ == 0) {
                // A button that cannot be tapped ends the job and holds back the next choice for a
                // second; otherwise the same job would be chosen again on the next frame.
                if (!tap(*ui, input, "storeStateBtn")) {
                    done();
                    waitUntil_ = now_ + 1;
                    break;
                }
                setPhase(1);
            } else if (phaseOlderThan(0.1)) {
                viewAt_ = -1;  // look again before deciding anything more on an old view
                done();
            }
            break;
        case Job::Serve: serve(engine, *ui, input); break;
        case Job::Sit: sit(engine, *ui, input); break;
        case Job::Stock: stock(engine, *ui, input); break;
        case Job::Bin: bin(engine, *ui, input); break;
        case Job::Price: price(engine, *ui, input); break;
        case Job::Order: order(engine, *ui, input); break;
    }
}

void Autopilot::look(Engine& engine) {
    view_ = Game::storeView(engine);
    // The catalogue stays; only the prices of what is on the shelves are looked at again.
    if (catalogue_.empty()) catalogue_ = Game::catalogue(engine);
    for (content::ProductInfo& p : catalogue_)
        for (const ShelfView& s : view_.shelves)
            if (s.product == p.name) {
                p.sale = Game::salePrice(engine, p.name);
                break;
            }
    viewAt_ = now_;
    // Expired entries are only tidied away here. avoided() compares the times itself, so an entry
    // that runs out between two looks is ignored at once.
    for (auto it = avoid_.begin(); it != avoid_.end();) it = it->second <= now_ ? avoid_.erase(it) : std::next(it);
}

void Autopilot::start(Job job, int phase) {
    job_ = job;
    // jobAt_ is set once per job while phaseAt_ restarts with every phase; price() needs the
    // former to bound a job that goes back and forth between phases.
    jobAt_ = now_;
    setPhase(phase);
    walker_.stop();
}

void Autopilot::done() {
    job_ = Job::None;
    walker_.stop();
}

void Autopilot::setPhase(int phase) {
    phase_ = phase;
    // Setting the phase a job is already in restarts its clock, which serve() relies on.
    phaseAt_ = now_;
}

bool Autopilot::phaseOlderThan(double seconds) const { return now_ - phaseAt_ >= seconds; }

// Meant to be asked right after walkTo() in the same frame: true when the walker reports itself
// lost, or when the phase has lasted 25 seconds.
bool Autopilot::walkFailed() const { return walker_.state() == Walker::State::Lost || phaseOlderThan(kWalkTimeout); }

void Autopilot::avoid(int id, double seconds) { avoid_[id] = now_ + seconds; }

void Autopilot::giveUp(int id) {
    // The target is put aside before the job ends, so that the next choose() does not pick the
    // same one straight away.
    avoid(id, kAvoidFor);
    done();
}

bool Autopilot::avoided(int id) const {
    const auto it = avoid_.find(id);
    return it != avoid_.end() && it->second > now_;
}

// Deciding ----------------------------------------------------------------------------------------

const content::ProductInfo* Autopilot::product(const std::string& name) const {
    for (const content::ProductInfo& p : catalogue_)
        if (p.name == name) return &p;
    return nullptr;
}

float Autopilot::targetPrice(const std::string& name) const {
    const content::ProductInfo* p = product(name);
    // A market price of 2.00 gives 2.20, under the cap of 2.50. The cap can take effect only at a
    // market price of a few cents, where rounding to a whole cent weighs most. An unknown product
    // gives 0.
    return p ? std::min(cents(p->market * kPriceOverMarket), p->market * 1.25f) : 0.f;
}

bool Autopilot::mispriced(const std::string& name) const {
    const content::ProductInfo* p = product(name);
    // Half a cent of slack absorbs float noise in prices kept to the cent. A product missing from
    // the catalogue counts as priced well enough, so no job starts for it.
    return p && std::fabs(p->sale - targetPrice(name)) > 0.005f;
}

int Autopilot::shelfFor(const std::string& name, int kind) const {
    // A shelf that already holds the product and has a free slot comes first; only then an empty
    // shelf of the right kind. That keeps one product from spreading over several shelves while
    // its own has room. 0 means none, and callers test it as false.
    for (const ShelfView& s : view_.shelves)
        if (s.product == name && s.count < s.slots && !avoided(s.id)) return s.id;
    for (const ShelfView& s : view_.shelves)
        if (s.kind == kind && s.count == 0 && s.slots > 0 && !avoided(s.id)) return s.id;
    return 0;
}

void Autopilot::choose(Engine& engine) {
    if (!view_.present) return;
    // Whatever is in the hands is seen to first.
    if (player_.carried) {
        BoxView b;
        if (Game::boxView(engine, player_.carried, b)) {
            // A carried box comes before everything else, customers included. It is already in the
            // hands, so the job starts past the fetch phases, at kOpen for a box with units left
            // and at kToBin for an empty one.
            box_ = b.id;
            if (b.count > 0) {
                start(Job::Stock, kOpen);
            } else {
                start(Job::Bin, kToBin);
            }
            return;
        }
    }
    // From here the order of the tests is the order of priority: open the store, serve, stock a
    // box, bin an empty one, price, order, and last the desk.
    if (!view_.open && !view_.dayEnded) return start(Job::OpenStore);
    if (headWaiting_) return start(Job::Serve, player_.seated ? kSeated : kCall);
    for (const BoxView& b : view_.boxes) {
        if (b.carried || b.count == 0 || avoided(b.id)) continue;
        const content::ProductInfo* p = product(b.product);
        // A box of an unknown product, or one that no shelf can take now, is passed over; a later
        // choice looks at it again.
        if (!p || !shelfFor(b.product, p->kind)) continue;
        box_ = b.id;
        return start(Job::Stock, kToBox);
    }
    for (const BoxView& b : view_.boxes) {
        if (b.carried || b.count > 0 || avoided(b.id)) continue;
        box_ = b.id;
        return start(Job::Bin, kToBox);
    }
    // Each of these two leaves its find in a member, shelf_ or order_, which the job then works
    // on.
    if (choosePrice()) return start(Job::Price);
    if (chooseOrder()) return start(Job::Order);
    // Nothing to do: wait at the desk for the next customer.
    if (player_.seated) return start(Job::Serve, kSeated);
    start(Job::Sit);
}

bool Autopilot::chorePending() {
    // Tests the same chores that choose() tries after serving. The conditions have to agree: if
    // this found work that choose() then passed over, the player would leave the seat only to walk
    // back to it.
    for (const BoxView& b : view_.boxes) {
        if (b.carried || avoided(b.id)) continue;
        const content::ProductInfo* p = product(b.product);
        if (b.count == 0 || (p && shelfFor(b.product, p->kind))) return true;
    }
    // choosePrice() and chooseOrder() write to shelf_ and order_, so both are saved and put back;
    // asking the question leaves the current plan as it was.
    const int shelf = shelf_;
    const Order plan = order_;
    const bool any = choosePrice() || chooseOrder();
    shelf_ = shelf;
    order_ = plan;
    return any;
}

Vector3 Autopilot::storeMiddle() const {
    // The racks stand in the middle of the floor.
    if (view_.shelves.empty()) return view_.deskAt;
    Vector3 middle(0);
    for (const ShelfView& s : view_.shelves) middle += s.centre;
    return middle / float(view_.shelves.size());
}

bool Autopilot::choosePrice() {
    for (const ShelfView& s : view_.shelves) {
        if (s.product.empty() || avoided(s.id)) continue;
        if (mispriced(s.product)) {
            shelf_ = s.id;
            return true;
        }
    }
    return false;
}

bool Autopilot::chooseOrder() {
    order_ = Order();
    float balance = view_.balance;
    int licence = view_.licence;
    const std::vector<int>& prices = Game::licencePrices();
    // The next licence is planned only if buying it leaves the reserve of 60. At a price of 200, a
    // balance of 259 waits and one of 260 buys; the 200 then comes off the balance that the stock
    // below is planned on.
    if (!avoided(kLicencePlan) && licence + 1 < int(prices.size()) && balance >= float(prices[std::size_t(licence + 1)]) + kLicenceReserve) {
        order_.licence = licence + 1;
        balance -= float(prices[std::size_t(order_.licence)]);
        licence = order_.licence;
    }
    // With one delivery on its way one more box may be ordered, with two or more none.
    const int wanted = kDeliveriesAhead - int(view_.deliveries.size());
    if (wanted > 0 && !avoided(kStockPlan)) {
        // Room on the shelves: what the shelves of each kind can still take, less what is on its
        // way or lying in boxes (of any product: an empty shelf takes whichever comes first).
        std::map<int, int> incoming;
        auto count = [&](const std::string& name, int units) {
            if (const content::ProductInfo* p = product(name)) incoming[p->kind] += units;
        };
        for (const std::string& d : view_.deliveries)
            if (const content::ProductInfo* p = product(d)) count(d, p->boxUnits);
        for (const BoxView& b : view_.boxes) count(b.product, b.count);
        const int listed = std::min(Game::listedProducts(licence), int(catalogue_.size()));
        float best = 0;
        for (int i = 0; i < listed; ++i) {
            const content::ProductInfo& p = catalogue_[std::size_t(i)];
            if (p.boxUnits <= 0) continue;
            // Starts below zero by the units already coming. With 10 coming, an empty shelf of 12
            // slots and this product's own shelf at 8 of 12, room ends at -10 + 12 + 4 = 6, which
            // is one box of 6 units.
            int room = -incoming[p.kind];
            bool shelved = false;
            for (const ShelfView& s : view_.shelves) {
                if (s.kind != p.kind) continue;
                shelved = true;
                if (s.count == 0) room += s.slots;
                else if (s.product == p.name) room += s.slots - s.count;
            }
            const float boxPrice = 6 * p.cost;
            // The smallest of three limits: boxes wanted, boxes that fit, and boxes the balance
            // pays for less one, so that the price of one box stays in hand. A balance of 100 at
            // 30 a box gives 3 - 1 = 2.
            const int boxes = std::min({wanted, room / p.boxUnits, int(balance / boxPrice) - 1});
            if (!shelved || boxes <= 0) continue;
            // Deliveries come one at a time: the box that makes the most is the one to wait for.
            const float profit = float(p.boxUnits) * targetPrice(p.name) - boxPrice;
            // best starts at 0, so a box that would make no profit is not ordered. On a tie the
            // earlier catalogue entry stays.
            if (profit > best) {
                best = profit;
                order_.entry = i;
                order_.boxes = boxes;
            }
        }
    }
    return order_.licence >= 0 || order_.entry >= 0;
}

// Moving about ------------------------------------------------------------------------------------

bool Autopilot::walkTo(Engine& engine, const Vector3& at, float tolerance, FrameInput& input) {
    const Vector3 goal = onFloor(at);
    // Called every frame with the same goal, so a walk already under way to it goes on; only a new
    // goal, or a walker that is not walking, plans a fresh route. This also means that the next
    // call restarts a lost walk, so a caller has to test for failure before then.
    const bool walking = walker_.state() == Walker::State::Walking && flat(walker_.goal(), goal) < 1e-3f;
    if (!walking) {
        if (flat(player_.feet, goal) <= tolerance) return true;
        walker_.goTo(engine, player_, goal, tolerance);
    }
    if (walker_.step(engine, player_, input) == Walker::State::Arrived) {
        walker_.stop();
        return true;
    }
    return false;
}

bool Autopilot::aimAt(Engine& engine, UISystem& ui, int id, const Vector3& point, FrameInput& input,
                      const char* button) {
    GameObject* target = engine.FindById(id);
    if (!target) return false;
    // True only when the game itself reports the target as aimed at and the button is on screen,
    // so that the key pressed next acts on this object. Until then each call turns the view a
    // little and returns false. A missing target or an impossible angle returns false as well, and
    // the caller's timeout ends the attempt.
    if (player_.aimed == id && shown(ui, button)) return true;
    Vector2 look;
    std::string why;
    if (!Game::aimLookAt(engine, *target, point, look, why)) return false;
    // Turned as a hand on the mouse turns it: quickly, not in one jump.
    Walker::turnToward(player_, player_.yaw + look.x * player_.lookScaleX, player_.pitch - look.y * player_.lookScaleY,
                       float(engine.config().fixedStep), input);
    return false;
}

Vector3 Autopilot::shelfFront(const ShelfView& s) const {
    // Just inside the front, level with the middle: the ray meets this shelf before the one above.
    const float half = std::fabs(s.facing.x) * s.size.x / 2 + std::fabs(s.facing.z) * s.size.z / 2;
    // For a shelf facing +z with a depth of 0.6, half is 0.3 and the point lies 0.27 in front of
    // the centre. standBefore() adds 0.95 to that, so the player stands 1.22 from the centre.
    return s.centre + s.facing * (half - 0.03f);
}

Vector3 Autopilot::standBefore(const ShelfView& s) const { return onFloor(shelfFront(s) + s.facing * kShelfStand); }

// The jobs ----------------------------------------------------------------------------------------

void Autopilot::serve(Engine& engine, UISystem& ui, FrameInput& input) {
    switch (phase_) {
        case kCall:
            if (player_.seated) return setPhase(kSeated);
            if (!headWaiting_) return done();
            // The serve button takes the seat from anywhere.
            if (tap(ui, input, "dealCustomersBtn")) setPhase(kSitting);
            else if (phaseOlderThan(1)) done();
            return;
        case kSitting:
            if (player_.seated) return setPhase(kSeated);
            if (phaseOlderThan(2)) done();
            return;
        case kSeated: {
            if (!player_.seated) return done();
            // Each thing the cashier does restarts the phase clock, so the half second tested
            // below is time since its last action and not time in the seat.
            if (cashier_.serve(engine, input)) return setPhase(kSeated);
            if (headWaiting_ || shown(ui, "_cashierChange") || shown(ui, "_cashierCard") || !phaseOlderThan(0.5)) return;
            // Nobody at the desk: open a closed store from the seat, leave it for work elsewhere.
            if (view_.present && !view_.open && !view_.dayEnded) return done();
            // Without other work the player simply stays seated, and this is asked again on later
            // frames.
            if (chorePending()) {
                press(ui, input, "k");
                setPhase(kLeaving);
            }
            return;
        }
        case kLeaving:
            // Both must hold before a new job may walk: out of the seat, and the look working
            // again. After three seconds the job ends anyway.
            if (!player_.seated && player_.lookActive) return done();
            if (phaseOlderThan(3)) done();
            return;
    }
}

void Autopilot::sit(Engine& engine, UISystem& ui, FrameInput& input) {
    if (player_.seated) return done();
    if (headWaiting_) return start(Job::Serve, kCall);
    // Something came up on the way.
    if (viewAt_ == now_ && chorePending()) return done();
    switch (phase_) {
        case kToDesk: {
            Vector3 away = onFloor(view_.seatAt - view_.deskAt);
            // A seat straight above or below the desk's middle gives no direction, and normalizing
            // a zero vector would give NaN; +z is used then.
            if (glm::length(away) < 1e-3f) away = {0, 0, 1};
            if (walkTo(engine, view_.deskAt + glm::normalize(away) * kDeskStand, 0.15f, input)) setPhase(kAimDesk);
            else if (walkFailed()) done(), waitUntil_ = now_ + 2;
            return;
        }
        case kAimDesk:
            if (aimAt(engine, ui, view_.desk, view_.deskAt, input)) {
                press(ui, input, "e");
                setPhase(kSitDown);
            } else if (phaseOlderThan(3)) {
                done();
                waitUntil_ = now_ + 2;
            }
            return;
        case kSitDown:
            // Ends with or without the seat. If the player still stands, choose() sends it to the
            // desk again once nothing more pressing is left.
            if (player_.seated || phaseOlderThan(2)) done();
            return;
    }
}

void Autopilot::stock(Engine& engine, UISystem& ui, FrameInput& input) {
    BoxView b;
    // The box is read afresh each frame, and the job ends when it no longer exists.
    if (!Game::boxView(engine, box_, b)) return done();
    switch (phase_) {
        case kToBox:
        case kAimBox:
        case kTake: return fetch(engine, ui, input, b, kOpen);
        case kOpen: {
            // The job comes back to this phase whenever something stops holding. It checks that
            // the box is still held and open, then picks a shelf anew, so a shelf that was full,
            // gone or put aside leads on to another one.
            if (!b.carried) return done();
            if (!b.open) {
                press(ui, input, "f");
                return setPhase(kOpening);
            }
            const content::ProductInfo* p = product(b.product);
            shelf_ = p ? shelfFor(b.product, p->kind) : 0;
            return setPhase(shelf_ ? kToShelf : kPutDown);
        }
        case kOpening:
            if (b.open) return setPhase(kOpen);
            // Still closed after a second: kOpen presses the key again.
            if (phaseOlderThan(1)) setPhase(kOpen);
            return;
        case kToShelf: {
            ShelfView s;
            if (!Game::shelfView(engine, shelf_, s)) return setPhase(kOpen);
            if (walkTo(engine, standBefore(s), 0.15f, input)) return setPhase(kAimShelf);
            if (walkFailed()) {
                // The box stays in the hands. kOpen then finds another shelf, or has the box put
                // down when none is left.
                avoid(shelf_, kAvoidFor);
                setPhase(kOpen);
            }
            return;
        }
        case kAimShelf: {
            ShelfView s;
            if (!Game::shelfView(engine, shelf_, s)) return setPhase(kOpen);
            if (aimAt(engine, ui, shelf_, shelfFront(s), input)) return setPhase(kPlace);
            if (phaseOlderThan(3)) {
                avoid(shelf_, kAvoidFor);
                setPhase(kOpen);
            }
            return;
        }
        case kPlace: {
            ShelfView s;
            if (!Game::shelfView(engine, shelf_, s)) return setPhase(kOpen);
            // Tested before the room on the shelf, so a last unit that also fills the shelf counts
            // as an emptied box and not as a reason to look for another shelf.
            if (b.count == 0) {
                // Emptied: the price, then the bin.
                viewAt_ = -1;
                // Pricing starts at aiming, because the player already stands before this shelf.
                // The empty box stays in the hands meanwhile, and the next choose() takes it to
                // the bin.
                if (mispriced(s.product)) return start(Job::Price, kPriceAim);
                return start(Job::Bin, kToBin);
            }
            // The shelf may have filled up or taken another product since it was picked.
            if (s.count >= s.slots || (!s.product.empty() && s.product != b.product)) return setPhase(kOpen);
            if (player_.aimed != shelf_ || !shown(ui, "_interractButton")) return setPhase(kAimShelf);
            press(ui, input, "e");
            // The clock runs from the moment placing began, not from the last unit placed. Giving
            // up here keeps the box in the hands, so choose() starts stocking it again with this
            // shelf put aside.
            if (phaseOlderThan(kStepTimeout)) giveUp(shelf_);
            return;
        }
        case kPutDown:
            // No shelf has room for the rest: it waits on the floor until one has.
            press(ui, input, "q");
            // The box is left alone for 20 seconds, even if a shelf gets room sooner.
            avoid(box_, kAvoidFor);
            viewAt_ = -1;
            return done();
    }
}

void Autopilot::fetch(Engine& engine, UISystem& ui, FrameInput& input, const BoxView& b, int next) {
    // Shared by stock() and bin(). The caller passes the box as read in this frame and, in next,
    // its own phase to enter once the box is in the hands.
    switch (phase_) {
        case kToBox: {
            if (b.carried) return setPhase(next);
            Vector3 away = onFloor(player_.feet - b.position);
            // Standing right on the box gives no direction to step back in, so +x is used to keep
            // the normalizing valid.
            if (glm::length(away) < 1e-3f) away = {1, 0, 0};
            const Vector3 stand = b.position + glm::normalize(away) * kBoxReach;
            // The stand point lies 1 from the box on the player's own side, which keeps the walk
            // short. A player already within 1.2 does not walk at all.
            if (flat(player_.feet, b.position) <= kBoxReach + 0.2f || walkTo(engine, stand, 0.2f, input))
                return setPhase(kAimBox);
            if (walkFailed()) giveUp(box_);
            return;
        }
        case kAimBox:
            if (aimAt(engine, ui, box_, b.position, input)) {
                press(ui, input, "e");
                return setPhase(kTake);
            }
            if (phaseOlderThan(3)) giveUp(box_);
            return;
        case kTake:
            if (b.carried) return setPhase(next);
            // Not in the hands a second after the key: aim and press once more.
            if (phaseOlderThan(1)) setPhase(kAimBox);
            return;
    }
}

void Autopilot::bin(Engine& engine, UISystem& ui, FrameInput& input) {
    BoxView b;
    if (!Game::boxView(engine, box_, b)) return done();
    switch (phase_) {
        case kToBox:
        case kAimBox:
        case kTake: return fetch(engine, ui, input, b, kToBin);
        case kToBin: {
            if (!b.carried) return done();
            // Stands 0.78 from the bin, on the side that faces the middle of the store. The
            // tolerance is 0.06 where the other stand points allow 0.15, because the box has to
            // hang over the bin when it is let go.
            const Vector3 stand = view_.binAt + axisToward(view_.binAt, storeMiddle()) * kBinStand;
            if (walkTo(engine, stand, 0.06f, input)) return setPhase(kFace);
            if (walkFailed()) {
                // Thrown where it stands: an empty box on the floor is fetched again later.
                press(ui, input, "q");
                avoid(box_, kAvoidFor);
                done();
            }
            return;
        }
        case kFace: {
            // Level, straight at the bin: the box hangs over it.
            const Vector3 at = view_.binAt;
            // Yaw 0 looks along +z and 90 along +x: a bin 1 away along x gives atan2(1, 0), or 90
            // degrees.
            const float yaw = glm::degrees(std::atan2(at.x - player_.feet.x, at.z - player_.feet.z));
            // After two seconds the box is thrown with whatever facing was reached, so the turn
            // cannot hold up the job.
            if (Walker::turnToward(player_, yaw, 0, float(engine.config().fixedStep), input) || phaseOlderThan(2)) {
                press(ui, input, "q");
                setPhase(kThrown);
            }
            return;
        }
        case kThrown:
            // The short wait after the box has left the hands lets the throw play out before the
            // store is looked at again. A box still held after a second sends the job back to turn
            // and throw again.
            if (!b.carried && phaseOlderThan(0.2)) {
                viewAt_ = -1;
                done();
            } else if (phaseOlderThan(1)) {
                setPhase(kFace);
            }
            return;
    }
}

void Autopilot::price(Engine& engine, UISystem& ui, FrameInput& input) {
    ShelfView s;
    // The shelf is read on every frame. If it has gone or holds no product any more there is
    // nothing to price, and a panel left open is closed on the way out.
    if (!Game::shelfView(engine, shelf_, s) || s.product.empty()) {
        if (shown(ui, "pricePanel")) tap(ui, input, "HidePricePanel");
        return done();
    }
    const float target = targetPrice(s.product);
    switch (phase_) {
        case kPriceWalk:
            if (walkTo(engine, standBefore(s), 0.15f, input)) return setPhase(kPriceAim);
            if (walkFailed()) giveUp(shelf_);
            return;
        case kPriceAim:
            if (!engine.FindById(shelf_)) return done();
            // Waits for the price button and not for the default one, since the key pressed next
            // belongs to it.
            if (aimAt(engine, ui, shelf_, shelfFront(s), input, "priceButton")) {
                press(ui, input, "p");
                return setPhase(kPriceOpen);
            }
            if (phaseOlderThan(3)) setPhase(kPriceWalk);
            // Aiming and walking can alternate, and each change restarts the phase clock. Only the
            // age of the whole job puts an end to that.
            if (now_ - jobAt_ > kWalkTimeout) giveUp(shelf_);
            return;
        case kPriceOpen:
            if (shown(ui, "pricePanel")) return setPhase(kPriceSlide);
            if (phaseOlderThan(1)) setPhase(kPriceAim);
            return;
        case kPriceSlide: {
            // A press on the slider's track puts the value where it is pressed.
            ui.Layout();
            GameObject* go = ui.Find("sliderPrice");
            const auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
            const auto* slider = go ? go->GetComponent<Slider>() : nullptr;
            // Without a range the division below would be by zero. The panel is closed and the
            // shelf put aside.
            if (!rt || !slider || !(slider->maxValue() > slider->minValue())) {
                tap(ui, input, "HidePricePanel");
                return giveUp(shelf_);
            }
            const Rect& r = rt->screenRect();
            // On a slider from 1 to 5 a target of 2.20 gives t = 0.3; a track 200 wide that starts
            // at x = 100 is then pressed at 160. A target outside the range is pressed at the
            // nearer end.
            const float t = std::clamp((target - slider->minValue()) / (slider->maxValue() - slider->minValue()), 0.f, 1.f);
            const float x = r.x + r.width * t, y = r.y + r.height / 2;
            input.pointer.push_back({PointerPhase::Down, x, y, 0, false});
            input.pointer.push_back({PointerPhase::Up, x, y, 0, false});
            return setPhase(kPriceCheck);
        }
        case kPriceCheck: {
            // Looks on every frame of this phase, since the regular view may still hold the price
            // from before the press.
            look(engine);
            const content::ProductInfo* p = product(s.product);
            if (p && std::fabs(p->sale - target) <= 0.015f) {
                if (tap(ui, input, "ConfermEnterPrice")) setPhase(kPriceClose);
            } else if (phaseOlderThan(0.5)) {
                // Off by a rounding: it is near enough; close without trying again and again.
                if (tap(ui, input, "ConfermEnterPrice")) setPhase(kPriceClose);
                // Keeps choosePrice() off this shelf for ten minutes; the price is still not the
                // wanted one, so the shelf would be chosen again at once.
                avoid(shelf_, 600);
            }
            return;
        }
        case kPriceClose:
            if (!shown(ui, "pricePanel")) {
                viewAt_ = -1;
                return done();
            }
            // A second after confirming, the panel is closed by its other button if it is still
            // up.
            if (phaseOlderThan(1)) tap(ui, input, "HidePricePanel");
            return;
    }
}

void Autopilot::order(Engine& engine, UISystem& ui, FrameInput& input) {
    // Serves both for finishing and for giving up. With the panel up it taps the close button and
    // lets kClosed wait for the effect; with the panel gone it ends the job and asks for a fresh
    // look.
    auto close = [&] {
        if (shown(ui, "shopPanel")) {
            tap(ui, input, "HideShopPanel");
            setPhase(kClosed);
        } else {
            viewAt_ = -1;
            done();
        }
    };
    switch (phase_) {
        case kToLaptop: {
            const Vector3 stand = view_.laptopAt + axisToward(view_.laptopAt, storeMiddle()) * kLaptopStand;
            if (walkTo(engine, stand, 0.15f, input)) return setPhase(kAimLaptop);
            if (walkFailed()) giveUp(kStockPlan);
            return;
        }
        case kAimLaptop:
            if (aimAt(engine, ui, view_.laptop, view_.laptopAt, input)) {
                press(ui, input, "e");
                return setPhase(kMarketOpen);
            }
            if (phaseOlderThan(3)) giveUp(kStockPlan);
            return;
        case kMarketOpen:
            // Its entries take taps from the frame after they show.
            if (!shown(ui, "shopPanel")) {
                // The key did not open the market: aim at the laptop and press again.
                if (phaseOlderThan(1)) setPhase(kAimLaptop);
                return;
            }
            // A planned licence comes first, because buying it changes both the balance and the
            // list that the stock is chosen from.
            if (phaseOlderThan(0.05)) setPhase(order_.licence >= 0 ? kLicenceTab : kProducts);
            return;
        case kLicenceTab:
            if (tap(ui, input, "OpenLicencePanel")) return setPhase(kLicenceBuy);
            // A licence that cannot be bought is put aside, but the visit goes on to the products.
            avoid(kLicencePlan, kAvoidFor);
            return setPhase(kProducts);
        case kLicenceBuy:
            if (!phaseOlderThan(0.05)) return;
            if (!tap(ui, input, "BuyLicence" + std::to_string(order_.licence))) {
                avoid(kLicencePlan, kAvoidFor);
                return setPhase(kProducts);
            }
            return setPhase(kLicenceDone);
        case kLicenceDone:
            if (!phaseOlderThan(0.05)) return;
            // chooseOrder() works on view_, so the balance and the licence are read again after
            // the purchase, before it plans.
            look(engine);
            if (view_.licence != order_.licence) avoid(kLicencePlan, kAvoidFor);
            // What to order is planned again on the balance left, from the wider list.
            chooseOrder();
            // The new plan may already name a further licence. It is cleared, so one visit buys
            // one licence at most.
            order_.licence = -1;
            tap(ui, input, "OpenProductPanel");
            return setPhase(kProducts);
        case kProducts: {
            if (!phaseOlderThan(0.05)) return;
            // The visit was for the licence alone, or nothing is worth ordering after it.
            if (order_.entry < 0) return close();
            const std::string entry = "productItemTransform/" + std::to_string(order_.entry);
            const UISystem::TapResult r = ui.ProbeTap(entry);  // laid out, so the rectangles below are current
            if (r.reach == UISystem::Reach::Reached) return setPhase(kQuantity);
            GameObject* go = ui.FindByPath(entry);
            GameObject* view = ui.Find("productScrollView");
            const auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
            const auto* vr = view ? view->GetComponent<RectTransform>() : nullptr;
            // Only an entry clipped by the list can be scrolled into view; any other obstacle, or
            // three seconds without success, puts the stock plan aside. The phase does not change
            // while scrolling, so the three seconds cover the whole search.
            if (r.reach != UISystem::Reach::Clipped || !rt || !vr || phaseOlderThan(3)) {
                avoid(kStockPlan, kAvoidFor);
                return close();
            }
            // Out of view: the wheel over the list brings it in.
            const Rect& e = rt->screenRect();
            const Rect& v = vr->screenRect();
            // One wheel step per frame, with the pointer at the middle of the list. The sign
            // follows the side on which the entry lies: 1 when its y is greater than the list's,
            // otherwise -1.
            input.wheel.push_back({v.x + v.width / 2, v.y + v.height / 2, e.y > v.y ? 1.f : -1.f, false});
            return;
        }
        case kQuantity: {
            // One box is shown when the entry opens; the plus adds the others.
            const std::string entry = "productItemTransform/" + std::to_string(order_.entry);
            GameObject* q = ui.FindByPath(entry + "/productQuantityText");
            const auto text = q ? UISystem::GetText(*q) : std::nullopt;
            // The shown number is read again each frame and corrected by one tap at a time: with
            // two boxes wanted, "1" brings a tap on the plus and "2" ends the phase. Without a
            // text one box is assumed. If a button cannot be tapped, the quantity stays as shown.
            const int have = text ? std::atoi(text->c_str()) : 1;
            if (have < order_.boxes) {
                if (!tap(ui, input, entry + "/addQuantityBtn")) setPhase(kAddToCart);
                return;
            }
            if (have > order_.boxes) {
                if (!tap(ui, input, entry + "/minusQuantityBtn")) setPhase(kAddToCart);
                return;
            }
            return setPhase(kAddToCart);
        }
        case kAddToCart:
            // Tapping the entry itself puts it into the cart.
            if (!tap(ui, input, "productItemTransform/" + std::to_string(order_.entry))) {
                avoid(kStockPlan, kAvoidFor);
                return close();
            }
            return setPhase(kAdded);
        case kAdded:
            // The first line of the cart shows that the entry arrived. If none appears within 0.3
            // seconds, nothing is bought and the plan is put aside.
            if (ui.FindByPath("cartItemTransform/0")) return setPhase(kBuy);
            if (phaseOlderThan(0.3)) {
                avoid(kStockPlan, kAvoidFor);
                close();
            }
            return;
        case kBuy:
            // A failed purchase puts the plan aside, but the panel still has to be closed, so both
            // outcomes go on to kClose.
            if (!tap(ui, input, "BuyFromCart")) avoid(kStockPlan, kAvoidFor);
            return setPhase(kClose);
        case kClose:
            if (phaseOlderThan(0.05)) close();
            return;
        case kClosed:
            // The job ends only once the panel is really gone, as step() would otherwise find it
            // open without an order running and close it itself. After a second the close button
            // is tapped again.
            if (!shown(ui, "shopPanel")) {
                viewAt_ = -1;
                return done();
            }
            if (phaseOlderThan(1)) close();
            return;
    }
}

}  // namespace sim
