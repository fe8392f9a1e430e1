#pragma once
// Application services: data folder, platform, reachability, screen awake, opening addresses.

#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    /// Recorder mode: addresses are recorded instead of opened (tests and the simulator).
    explicit Application(std::string dataDir, bool recordOpens, bool forceOffline);

    const std::string& persistentDataPath() const { return dataDir_; }
    /// "LinuxPlayer" on the desktop; the phone build reports "Android".
    std::string platform() const { return platform_; }
    /// Which platform the game believes it runs on (tests of the phone's paths).
    void setPlatform(std::string name) { platform_ = std::move(name); }
    /// True when a non-loopback network interface is up, unless offline or online is forced
    /// (offline wins).
    NetworkReachability internetReachability() const;
    /// Whether the internet is reachable in any way.
    bool online() const { return internetReachability() != NetworkReachability::NotReachable; }
    void setForceOffline(bool off) { forceOffline_ = off; }
    bool forceOffline() const { return forceOffline_; }
    void setForceOnline(bool on) { forceOnline_ = on; }
    bool forceOnline() const { return forceOnline_; }
    /// Online or offline whatever the interfaces say: a run that must not depend on them.
    void forceReachable(bool online) {
        forceOffline_ = !online;
        forceOnline_ = online;
    }
    void setKeepScreenAwake(bool on) { keepAwake_ = on; }
    bool keepScreenAwake() const { return keepAwake_; }

    /// Opens an http, https or market address with the desktop's opener (never via a shell).
    /// Anything else is refused with a log line; returns whether it was accepted.
    bool OpenURL(const std::string& url);
    /// Addresses accepted while recording.
    const std::vector<std::string>& openedUrls() const { return opened_; }
    /// Whether an address would be accepted (scheme check and no control characters).
    static bool isOpenableUrl(const std::string& url);

    /// Asks the front end to quit at the end of the frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    std::string dataDir_;
    bool record_;
    bool forceOffline_;
    bool forceOnline_ = false;
    std::string platform_ = "LinuxPlayer";
    bool keepAwake_ = false;
    bool quitRequested_ = false;
    std::vector<std::string> opened_;
};

}  // namespace eng
