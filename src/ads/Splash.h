#pragma once
// The splash scene's start-up: on the phone it waits up to three checks for the first ad
// network's app-open ad, shows it when one is loaded, and moves on to the next scene once the
// app is back; elsewhere it moves on at once.

#include "platform/core/Component.h"

class Splash : public eng::Component {
    ENGINE_CLASS(Splash)
public:
    int checkTry = 3;
    float checkDelay = 5.f;
    int checks = 0;
    bool appOpenCalled = false;
    /// Unscaled seconds the splash waits for the app-open ad to take the app away.
    static constexpr float kAwayWait = 7.f;

    void Awake() override;
    /// Back in the foreground after the app-open ad: the next scene 1 s later.
    void OnApplicationPause(bool paused) override;

    /// One check for a loaded app-open ad; also the target of its delayed repeats.
    void CheckForAppOpen();

    static void Reflect(eng::MethodTable& m);

private:
    /// Loads the next scene in build order after t seconds of game time.
    eng::Routine Loading(float t);
    void StartLoading(float t);
    /// Moves on when the app-open ad never took the app away.
    eng::Routine AwayTimeout();
    bool loading_ = false;
    bool wentAway_ = false;
};
