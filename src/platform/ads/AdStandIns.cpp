/*
 * Plays scripted ad behaviour back to the game on the main thread. Deferred work goes through
 * after(), which files it in timers_ by due time and sequence number, and beforeUpdate() runs what
 * has fallen due. A shown ad takes the same path: show() stores it in shown_ and posts open(),
 * then a hold timer or closeShown() leads to close(), which empties shown_ before it calls back.
 * One ad at most occupies shown_.
 */
#include "platform/ads/AdStandIns.h"

#include <cmath>

#include "platform/ads/Analytics.h"
#include "platform/ads/AppServices.h"
#include "platform/ads/FirstNetwork.h"
#include "platform/ads/SecondNetwork.h"
#include "platform/core/Engine.h"
#include "platform/time/Scheduler.h"

namespace eng {

AdStandIns::AdStandIns(Engine& engine)
    : engine_(engine),
      second_(std::make_unique<SecondNetwork>(*this)),
      first_(std::make_unique<FirstNetwork>(*this)),
      analytics_(std::make_unique<Analytics>(*this)),
      services_(std::make_unique<AppServices>(*this)) {}

// Defined here, where the four client types are complete, because the header only forward-declares
// them and unique_ptr needs the full type to delete.
AdStandIns::~AdStandIns() = default;

AdStandIns& AdStandIns::current() { return Engine::current().system<AdStandIns>(); }

double AdStandIns::now() const { return engine_.clock().unscaledTime; }

// Behaviour ------------------------------------------------------------------------------------

void AdStandIns::setFill(AdNet net, AdKind kind, Fill f) { knobs(net).fill[std::size_t(kind)] = f; }
AdStandIns::Fill AdStandIns::fill(AdNet net, AdKind kind) const { return knobs(net).fill[std::size_t(kind)]; }
void AdStandIns::setLoadDelay(AdNet net, float seconds) {
    knobs(net).loadDelay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.f;
}
float AdStandIns::loadDelay(AdNet net) const { return knobs(net).loadDelay; }
void AdStandIns::setInitTime(AdNet net, std::optional<float> seconds) {
    // A negative, NaN or infinite time becomes 0, while an empty optional passes through and keeps
    // its meaning of never completing.
    if (seconds && !(std::isfinite(*seconds) && *seconds > 0)) seconds = 0.f;
    knobs(net).initTime = seconds;
}
std::optional<float> AdStandIns::initTime(AdNet net) const { return knobs(net).initTime; }
void AdStandIns::setShowFails(AdNet net, AdKind kind, bool fails) { knobs(net).showFails[std::size_t(kind)] = fails; }
bool AdStandIns::showFails(AdNet net, AdKind kind) const { return knobs(net).showFails[std::size_t(kind)]; }
void AdStandIns::setNoPause(AdNet net, AdKind kind, bool no) { knobs(net).noPause[std::size_t(kind)] = no; }
bool AdStandIns::noPause(AdNet net, AdKind kind) const { return knobs(net).noPause[std::size_t(kind)]; }
void AdStandIns::setHold(float seconds) { hold_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.f; }
// Raises the count instead of touching loaded ads: one loaded at generation 0 stops matching once
// this makes it 1.
void AdStandIns::expire(AdNet net, AdKind kind) { ++knobs(net).generation[std::size_t(kind)]; }
int AdStandIns::generation(AdNet net, AdKind kind) const { return knobs(net).generation[std::size_t(kind)]; }
AdStandIns::Fill AdStandIns::requestFill(AdNet net, AdKind kind) const {
    return unavailable_ ? Fill::Fail : fill(net, kind);
}
bool AdStandIns::isCurrent(AdNet net, AdKind kind, int gen) const {
    return gen == generation(net, kind) && !unavailable_;
}

// The call record --------------------------------------------------------------------------------

void AdStandIns::record(std::string_view net, std::string_view call, std::string args) {
    calls_.push_back({now(), std::string(net), std::string(call), std::move(args)});
}

std::vector<AdStandIns::Call> AdStandIns::takeCalls() {
    // Copies from taken_ onwards and leaves calls_ whole, so calls() still returns the full
    // history after a take.
    std::vector<Call> out(calls_.begin() + std::ptrdiff_t(taken_), calls_.end());
    taken_ = calls_.size();
    return out;
}

// Main-thread work -------------------------------------------------------------------------------

void AdStandIns::after(double seconds, std::function<void()> fn, const Object* owner) {
    Timer t;
    t.fn = std::move(fn);
    // The bound flag separates work that never had an owner, which runs regardless, from work
    // whose owner may have died.
    if (owner) {
        t.owner = owner->life();
        t.bound = true;
    }
    // The sequence number keeps keys unique and runs work due at the same instant in the order it
    // was filed.
    timers_.emplace(std::make_pair(now() + std::max(0.0, seconds), seq_++), std::move(t));
}

void AdStandIns::beforeUpdate(FrameInput&) {
    // What this pass sets up for now runs at the next update, as posted work does.
    const std::uint64_t cutoff = seq_;
    const double t = now() + Scheduler::kRealSlack;  // as the scheduler's real-time calls
    for (;;) {
        // Rescans from the start each round, since a callback may add timers. With a cutoff of 7,
        // work posted during this pass gets number 7 or more and is stepped over, so a callback
        // that reposts itself cannot loop forever.
        auto it = timers_.begin();
        while (it != timers_.end() && it->first.first <= t && it->first.second >= cutoff) ++it;
        if (it == timers_.end() || it->first.first > t) break;
        // Taken out of the map before it runs, so the callback can change timers_ freely and never
        // runs twice.
        Timer timer = std::move(it->second);
        timers_.erase(it);
        if (timer.bound && !timer.owner->alive) continue;
        engine_.safeCall(nullptr, [&] { timer.fn(); });
    }
}

// The full-screen ad on screen -------------------------------------------------------------------

void AdStandIns::show(FullScreen ad) {
    std::string refused;
    if (shown_) refused = "another ad is on screen";
    else if (unavailable_) refused = "no network";
    else if (showFails(ad.net, ad.kind)) refused = "the ad could not be opened";
    if (!refused.empty()) {
        auto failed = std::move(ad.failed);
        // Even a refusal is posted, so failed never runs inside the caller's own show().
        post([failed = std::move(failed), refused] {
            if (failed) failed(refused);
        });
        return;
    }
    shown_ = std::move(ad);
    opened_ = false;
    // Both timers below carry this number; if the ad closes early and another takes its place, the
    // old timers no longer match and do nothing.
    const std::uint64_t serial = ++showSerial_;
    post([this, serial] {
        if (shown_ && serial == showSerial_) open();
    });
    // It stays up for the hold from the moment it was asked for.
    if (!manualClose_)
        after(hold_, [this, serial] {
            // With a hold of 0 this falls due together with open(), which was filed first and so
            // has already run.
            if (shown_ && opened_ && serial == showSerial_) close();
        });
}

void AdStandIns::open() {
    opened_ = true;
    openedAt_ = now();
    const AdNet net = shown_->net;
    const AdKind kind = shown_->kind;
    if (!noPause(net, kind)) {
        engine_.SendFocus(false);
        engine_.SendPause(true);
    }
    // Checked again because the focus and pause messages above may reach code that closes the ad.
    if (shown_ && shown_->opened) {
        // Called through a copy, since the handler may close the ad and destroy the stored
        // function.
        auto opened = shown_->opened;
        opened();
    }
}

void AdStandIns::close() {
    // Moved out and cleared first, so a callback can show the next ad without being refused.
    FullScreen ad = std::move(*shown_);
    shown_.reset();
    opened_ = false;
    const bool paused = !noPause(ad.net, ad.kind);
    const bool earned = IsRewardedKind(ad.kind) && grant_;
    auto closed = [&] {
        // The reward comes before the closed event in either close order.
        if (earned && ad.rewarded) ad.rewarded();
        if (ad.closed) ad.closed();
    };
    auto resumed = [&] {
        if (!paused) return;
        engine_.SendPause(false);
        engine_.SendFocus(true);
    };
    if (order_ == CloseOrder::ClosedFirst) {
        closed();
        resumed();
    } else {
        resumed();
        closed();
    }
}

double AdStandIns::shownFor() const { return shown_ && opened_ ? now() - openedAt_ : 0.0; }

bool AdStandIns::click() {
    if (!shown_ || !opened_) return false;
    if (shown_->clicked) {
        auto clicked = shown_->clicked;
        clicked();
    }
    return true;
}

bool AdStandIns::closeShown() {
    if (!shown_ || !opened_) return false;
    close();
    return true;
}

}  // namespace eng
