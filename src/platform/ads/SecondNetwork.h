#pragma once
// Stand-in for the phone's second ad network (a mediation SDK): set-up (key, user id, creative
// debugger, consent), one initialisation per run with its completion event, and interstitials
// and rewarded ads loaded, asked for readiness and shown by ad-unit id, each with its events.
// Loads answer after the scripted delay with an ad, an error, or never; a rewarded ad watched to
// its end reports its reward before it closes.

#include <map>
#include <string>

#include "platform/ads/AdKind.h"
#include "platform/core/Event.h"

namespace eng {

class AdStandIns;

class SecondNetwork {
public:
    /// What the network reports with an ad's events.
    struct AdInfo {
        std::string adUnitId;
        std::string networkName = "stand-in";
        double revenue = 0;
    };
    struct ErrorInfo {
        int code = 0;
        std::string message;
    };
    struct Reward {
        std::string label;
        int amount = 0;
    };

    /// The events of one full-screen format.
    struct InterstitialEvents {
        Event<std::string, AdInfo> loaded;
        Event<std::string, ErrorInfo> loadFailed;
        Event<std::string, AdInfo> displayed;
        Event<std::string, ErrorInfo, AdInfo> displayFailed;
        Event<std::string, AdInfo> clicked;
        Event<std::string, AdInfo> hidden;
    };
    struct RewardedEvents : InterstitialEvents {
        Event<std::string, AdInfo> revenuePaid;
        Event<std::string, Reward, AdInfo> rewardReceived;
    };

    explicit SecondNetwork(AdStandIns& host) : host_(host) {}
    /// The current engine's network.
    static SecondNetwork& get();

    // Set-up.
    void SetSdkKey(const std::string& key);
    void SetUserId(const std::string& id);
    void SetCreativeDebuggerEnabled(bool on);
    void SetHasUserConsent(bool consent);
    /// Starts the initialisation; only the first call of a run does anything, and the
    /// completion event fires once.
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    Event<> sdkInitialized;

    // Interstitials.
    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId);
    void ShowInterstitial(const std::string& adUnitId);
    InterstitialEvents interstitial;

    // Rewarded ads.
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId);
    void ShowRewardedAd(const std::string& adUnitId);
    RewardedEvents rewarded;

    const std::string& sdkKey() const { return sdkKey_; }
    const std::string& userId() const { return userId_; }
    bool creativeDebugger() const { return creativeDebugger_; }
    bool consent() const { return consent_; }

private:
    void load(AdKind kind, const std::string& adUnitId, InterstitialEvents& events);
    bool ready(AdKind kind, const std::string& adUnitId) const;
    void showAd(AdKind kind, const std::string& adUnitId, InterstitialEvents& events);

    AdStandIns& host_;
    std::string sdkKey_, userId_;
    bool creativeDebugger_ = true;
    bool consent_ = false;
    bool initStarted_ = false;
    bool initialized_ = false;
    std::map<std::string, int> held_[kAdKinds];  // loaded ads by unit id, with their expiry generation
};

}  // namespace eng
