#pragma once
// Stand-in for the phone's crash and app services client: an asynchronous check (and fix) of
// its dependencies whose status is scripted (0: all available), continued on the main thread,
// and the default application object.

#include <functional>
#include <string>

namespace eng {

class AdStandIns;

class AppServices {
public:
    /// The client's application object.
    struct App {
        std::string name;
    };
    static constexpr int kDependenciesAvailable = 0;

    explicit AppServices(AdStandIns& host) : host_(host) {}
    /// The current engine's client.
    static AppServices& get();
    /// Checks the dependencies; continuation gets the status at the main thread's next update.
    void CheckAndFixDependencies(std::function<void(int status)> continuation);
    /// The default application object.
    const App* DefaultInstance() const { return &app_; }
    /// A status's name for log lines ("available", "missing", ..., or "status N").
    static std::string StatusName(int status);

private:
    AdStandIns& host_;
    App app_{"[DEFAULT]"};
};

}  // namespace eng
