#pragma once
// The phone's ad networks, analytics client and crash and app services client cannot ship on
// the desktop: this system stands in for all four. It holds their scripted behaviour (what a
// load returns and when, whether a shown ad opens, pauses the app and pays its reward, how long
// it stays up), runs their answers on the main thread before Update on the unscaled clock, and
// records every call the game makes to them.
//
// A full-screen ad on show takes the app away as a real one does: focus lost, then pause, then
// its opened event; on close the reward (when earned) and its closed event, and the app's resume
// and focus, in the order set (closed first by default). An ad that opens without pausing sends
// neither. On the desktop the front end draws the ad on screen and closes it from its button.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdKind.h"
#include "platform/core/Subsystem.h"

namespace eng {

class Engine;
class Object;
struct LifeToken;
class SecondNetwork;
class FirstNetwork;
class Analytics;
class AppServices;

class AdStandIns : public Subsystem {
public:
    enum class Fill { Fill, Fail, None };  // a load returns an ad, an error, or nothing at all
    enum class CloseOrder { ClosedFirst, ResumeFirst };
    static constexpr float kDefaultLoadDelay = 1.f;
    static constexpr float kDefaultHold = 1.f;

    explicit AdStandIns(Engine& engine);
    ~AdStandIns() override;
    /// The stand-ins of the current engine.
    static AdStandIns& current();

    /// Runs the answers due by now on the unscaled clock, in the order they fell due.
    void beforeUpdate(FrameInput& input) override;

    // Behaviour ------------------------------------------------------------------------------

    /// What the loads of a kind asked for from now on return (an ad after 1 s by default).
    void setFill(AdNet net, AdKind kind, Fill fill);
    Fill fill(AdNet net, AdKind kind) const;
    /// Seconds a load of the network asked for from now on takes to answer (1 by default).
    void setLoadDelay(AdNet net, float seconds);
    float loadDelay(AdNet net) const;
    /// Seconds the network's initialisation takes; nothing: it never completes (0 by default).
    void setInitTime(AdNet net, std::optional<float> seconds);
    std::optional<float> initTime(AdNet net) const;
    /// A shown ad of the kind fails to open.
    void setShowFails(AdNet net, AdKind kind, bool fails);
    bool showFails(AdNet net, AdKind kind) const;
    /// A shown ad of the kind opens without sending the app to the background.
    void setNoPause(AdNet net, AdKind kind, bool noPause);
    bool noPause(AdNet net, AdKind kind) const;
    /// Seconds a shown ad stays up before it closes by itself (1 by default).
    void setHold(float seconds);
    float hold() const { return hold_; }
    /// Shown ads stay up until closeShown() (the desktop's close button).
    void setManualClose(bool manual) { manualClose_ = manual; }
    bool manualClose() const { return manualClose_; }
    void setOrder(CloseOrder order) { order_ = order; }
    CloseOrder order() const { return order_; }
    /// Whether a rewarded ad watched to its end pays its reward (granted by default).
    void setGrantReward(bool grant) { grant_ = grant; }
    bool grantReward() const { return grant_; }
    /// No network at all: every load fails, every ad is unavailable.
    void setUnavailable(bool off) { unavailable_ = off; }
    bool unavailable() const { return unavailable_; }
    /// The status the crash and app services client's dependency check yields (0: available).
    void setDepsStatus(int status) { depsStatus_ = status; }
    int depsStatus() const { return depsStatus_; }

    /// The ads of the kind loaded so far can no longer be shown; later loads are fresh.
    void expire(AdNet net, AdKind kind);
    /// The expiry generation of a kind: an ad loaded in an older one has expired.
    int generation(AdNet net, AdKind kind) const;
    /// What a load of the kind asked for now gets: with no network, an error.
    Fill requestFill(AdNet net, AdKind kind) const;
    /// Whether an ad loaded in that generation can still be shown: not expired, and a network.
    bool isCurrent(AdNet net, AdKind kind, int generation) const;

    // The call record --------------------------------------------------------------------------

    struct Call {
        double time = 0;  // unscaled seconds
        std::string net;  // first, second, analytics, services
        std::string call;
        std::string args;
    };
    void record(std::string_view net, std::string_view call, std::string args = {});
    /// The calls recorded since the last take.
    std::vector<Call> takeCalls();
    const std::vector<Call>& calls() const { return calls_; }

    // The clients ------------------------------------------------------------------------------

    SecondNetwork& second() { return *second_; }
    FirstNetwork& first() { return *first_; }
    Analytics& analytics() { return *analytics_; }
    AppServices& services() { return *services_; }

    // Main-thread work -------------------------------------------------------------------------

    /// Runs fn seconds of unscaled time from now, before an Update; dropped once owner is gone.
    void after(double seconds, std::function<void()> fn, const Object* owner = nullptr);
    /// Runs fn at the next main-thread update.
    void post(std::function<void()> fn, const Object* owner = nullptr) { after(0, std::move(fn), owner); }

    // The full-screen ad on screen -------------------------------------------------------------

    struct FullScreen {
        AdNet net = AdNet::First;
        AdKind kind = AdKind::Interstitial;
        std::string unitId;
        std::function<void()> opened;
        std::function<void(const std::string&)> failed;  // failed to open, with why
        std::function<void()> clicked;
        std::function<void()> rewarded;  // the reward was earned (rewarded kinds, when granted)
        std::function<void()> closed;
    };
    /// Shows a full-screen ad: it opens at the next update, or fails to open.
    void show(FullScreen ad);
    /// Whether a full-screen ad is up, and which.
    const FullScreen* shown() const { return shown_ ? &*shown_ : nullptr; }
    /// Whether the ad on screen has opened (the app is away behind it).
    bool opened() const { return shown_ && opened_; }
    /// Unscaled seconds since the ad on screen opened.
    double shownFor() const;
    /// Clicks the ad on screen; false when none is up.
    bool click();
    /// Closes the ad on screen now; false when none is up.
    bool closeShown();

private:
    struct Timer {
        std::function<void()> fn;
        std::shared_ptr<LifeToken> owner;
        bool bound = false;
    };
    struct NetKnobs {
        Fill fill[kAdKinds] = {Fill::Fill, Fill::Fill, Fill::Fill, Fill::Fill, Fill::Fill};
        bool showFails[kAdKinds] = {};
        bool noPause[kAdKinds] = {};
        int generation[kAdKinds] = {};
        float loadDelay = kDefaultLoadDelay;
        std::optional<float> initTime = 0.f;
    };
    NetKnobs& knobs(AdNet net) { return nets_[std::size_t(net)]; }
    const NetKnobs& knobs(AdNet net) const { return nets_[std::size_t(net)]; }
    void open();
    void close();
    double now() const;

    Engine& engine_;
    NetKnobs nets_[kAdNets];
    float hold_ = kDefaultHold;
    bool manualClose_ = false;
    CloseOrder order_ = CloseOrder::ClosedFirst;
    bool grant_ = true;
    bool unavailable_ = false;
    int depsStatus_ = 0;
    std::vector<Call> calls_;
    std::size_t taken_ = 0;
    std::map<std::pair<double, std::uint64_t>, Timer> timers_;
    std::uint64_t seq_ = 0;
    std::optional<FullScreen> shown_;
    bool opened_ = false;
    double openedAt_ = 0;
    std::uint64_t showSerial_ = 0;  // a close timer belongs to the ad it was set for
    std::unique_ptr<SecondNetwork> second_;
    std::unique_ptr<FirstNetwork> first_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<AppServices> services_;
};

}  // namespace eng
